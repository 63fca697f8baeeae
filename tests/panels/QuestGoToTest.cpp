// A quest goal's Go in a city that has the buildings: the panel of the goal's
// building opens bound to it and the quest panel closes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "mainscreen/QuestUIItemMain.h"
#include "mainscreen/QuestionInstance.h"
#include "mainscreen/QuestionManager.h"
#include "mainscreen/UI_task.h"
#include "panels/HeroBuildingsTestSupport.h"
#include "panels/UI_build_barracks.h"
#include "panels/UI_build_hh_update.h"
#include "panels/UI_build_smithy.h"
#include "panels/UI_build_tavern.h"

namespace {

// Walks quest goals from the quest panel to the panel of a city building. Each case gives the
// player a quest, registers it with the quest manager, sets one goal's state by hand and clicks
// that goal's row in the quest panel. The building panel must then be open and hold the same
// Structure pointer the fixture returns for that building. The player, the managers and the panels
// are shared by all cases, so each turn ends by closing its panel and removing its quest.
class QuestGoToTest : public testsupport::HeroBuildingsTest {};

TEST_F(QuestGoToTest, AGoalsGoOpensThePanelOfItsBuildingBoundToIt) {
    struct Case {
        int32_t quest, goal;
        std::string panel;
        int32_t building;
    };
    const Case cases[] = {
        {6, 2, UI_build_barracks::UINANME, City::kBarracks},  // train infantry
        {8, 2, UI_build_smithy::UINAME, City::kSmithy},       // forge a weapon
        {5, 2, UI_build_tavern::UINAME, City::kTavern},       // recruit a hero
        {6, 0, UI_build_hh_update::UINAME, City::kHall},      // raise the town hall
    };
    EnterPrepared();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        auto quest = std::make_shared<QuestionInstance>(c.quest);
        GameMain::player->AddQuestion(quest);
        // The player must hold this very instance, not a copy, because the goal's state is changed
        // below through the local pointer.
        ASSERT_EQ(GameMain::player->GetQuestion(c.quest), quest);
        QuestionManager::Instance()->GetQeust(quest);
        quest->questConditions[static_cast<size_t>(c.goal)].isFinish = 1;
        UI_task* tasks = UI_task::Instance();
        ASSERT_NE(tasks, nullptr);
        QuestUIItemMain* item = tasks->QuestionItemMain.Get();
        item->SetChildItemState(c.goal);
        tasks->SetUIEnabled(true);
        item->ClickGetChildReward(c.goal);
        ASSERT_TRUE(UIManager::Instance()->IsUIOpen(c.panel));
        // The panels keep their building in differently named fields, so each is read by its own
        // line. A case for a further panel needs a line here too, or bound stays null.
        Structure* bound = nullptr;
        if (c.panel == UI_build_barracks::UINANME) bound = UI_build_barracks::Instance()->curStructure.Get();
        if (c.panel == UI_build_smithy::UINAME) bound = UI_build_smithy::Instance()->curStructure.Get();
        if (c.panel == UI_build_tavern::UINAME) bound = UI_build_tavern::Instance()->tavern.Get();
        if (c.panel == UI_build_hh_update::UINAME)
            bound = UI_build_hh_update::Instance()->currentStructure.Get();
        EXPECT_EQ(bound, Building(c.building));
        EXPECT_FALSE(tasks->IsShown());
        UIManager::Instance()->CloseUI(c.panel);
        // Quest 6 appears in the first and the last case, so the earlier instance has to be gone
        // before a new one is added under the same id.
        QuestionManager::Instance()->RemoveQuestionInstance(c.quest);
    }
}

}  // namespace
