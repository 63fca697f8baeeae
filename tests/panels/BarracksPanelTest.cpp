// The barracks: amounts and their field, training for gold, class levels
// that follow the barracks, the class view and the army panel's bars.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "army/SoldierData.h"
#include "army/SoldierUpgradeInstance.h"
#include "data/GameSoldierUpgradeTemplate.h"
#include "engine/ui/Builder.h"
#include "mainscreen/UI_Guide.h"
#include "panels/HeroBuildingsTestSupport.h"
#include "panels/UI_build_barracks.h"

using engine::ui::FindIn;
using testsupport::LogCapture;
using testsupport::QuestProbe;

namespace {

// The tests prepare player or city data through EnterPrepared, open the barracks panel on the
// city's own building, and press its handlers with a row object as a click would. Results are read
// from three places: the panel's amounts and texts, the player's soldier records, and the quest
// steps or log lines produced. Class numbers index the rows, amounts, prices and soldier records
// alike: 0 is infantry, 1 archers, 3 cavalry.
class BarracksPanelTest : public testsupport::HeroBuildingsTest {
protected:
    UI_build_barracks* OpenBarracks() {
        UIManager::Instance()->OpenUI(UI_build_barracks::UINANME);
        UI_build_barracks* panel = UI_build_barracks::Instance();
        // EXPECT is used because a fatal ASSERT cannot return from a function with a result. The
        // panel may therefore come back null, and the next line guards for that.
        EXPECT_NE(panel, nullptr);
        // Opening the UI does not name a building, so Init binds the panel to the barracks
        // afterwards.
        if (panel) panel->Init(Building(City::kBarracks));
        Frames(1);
        return panel;
    }
    static engine::GameObject* Row(UI_build_barracks* panel, int type) {
        return panel->drill_dismiss_pnls[static_cast<size_t>(type)].Get();
    }
    // Returns the live record, so writing through it changes the player. The index is unchecked:
    // the four records must exist first.
    static SoldierUpgradeInstance& Soldiers(int type) {
        return GameMain::player->soldierUpgradeInstances[static_cast<size_t>(type)];
    }
};

TEST_F(BarracksPanelTest, TypedAmountsStayWithinOneAndNineHundredNinetyNine) {
    EnterPrepared();
    UI_build_barracks* panel = OpenBarracks();
    ASSERT_NE(panel, nullptr);
    engine::ui::InputField* field = panel->inputNums[0].Get();
    ASSERT_NE(field, nullptr);
    struct Case {
        const char* typed;
        int32_t amount;
    };
    // The cases run in order on one field and some rely on the one before. "abc" is no number and
    // keeps the 37, "" keeps the 999, and the eleven-digit entry, too large for 32 bits, still
    // ends at 999 instead of wrapping.
    for (const Case& c : {Case{"5000", 999}, Case{"0", 1}, Case{"-3", 1}, Case{"37", 37}, Case{"abc", 37},
                          Case{"99999999999", 999}, Case{"", 999}}) {
        SCOPED_TRACE(c.typed);
        panel->OnInputChanged(0, c.typed);
        EXPECT_EQ(panel->drillUnitNum[0], c.amount);
        EXPECT_EQ(field->text(), std::to_string(c.amount));
        // Infantry costs 10 here, so the row shows the price of the whole amount: 37 gives "370"
        // and 999 gives "9990".
        EXPECT_EQ(Shown(panel->txtPrices[0].Get()), std::to_string(c.amount * 10));
    }
    // The field itself reaches the same rule.
    field->SetText("5000");
    EXPECT_EQ(panel->drillUnitNum[0], 999);
    // Reduce never goes below 1; add stops at 999.
    panel->Click_DrillReduce(Row(panel, 1));
    EXPECT_EQ(panel->drillUnitNum[1], 1);
    panel->Click_DrillAdd(Row(panel, 0));
    EXPECT_EQ(panel->drillUnitNum[0], 999);
}

TEST_F(BarracksPanelTest, TheMaximumAndTrainingChargeTheClassesOwnPrice) {
    EnterPrepared([](PlayerData& p) { p.goldCoin = 1000; });
    UI_build_barracks* panel = OpenBarracks();
    ASSERT_NE(panel, nullptr);
    const int32_t archer = Soldiers(1).GetTemplate()->price;
    const int32_t cavalry = Soldiers(3).GetTemplate()->price;
    // The price is a divisor below, so zero must stop the test here.
    ASSERT_GT(archer, 0);
    panel->Click_DrillMax(Row(panel, 1));
    // The division drops the remainder. At a price of 30, for example, 1000 gold would buy 33
    // soldiers and leave 10.
    EXPECT_EQ(panel->drillUnitNum[1], 1000 / archer);
    // Pressing a button in a row also makes that row's class the current one.
    EXPECT_EQ(panel->CurrentTabIndex, 1);
    // The probes are created before the press, because they count the steps heard from then on.
    QuestProbe drills(Key(7, 1)), trained(Key(6, 1));
    panel->Click_Drill(Row(panel, 1));
    EXPECT_EQ(GameMain::player->goldCoin, 1000 - (1000 / archer) * archer);
    EXPECT_EQ(Soldiers(1).soldierCount, 1000 / archer);
    EXPECT_EQ(Shown(panel->txtTotalCounts[1].Get()), std::to_string(1000 / archer));
    // One drill step per press, the amount as soldiers trained.
    EXPECT_EQ(drills.heard(), 1);
    EXPECT_EQ(trained.heard(), 1000 / archer);

    // Ten cavalry; the add button tests the cavalry's own price.
    GameMain::player->goldCoin = 10 * cavalry;
    // Starting at 9 with gold for ten, the first add is affordable and reaches 10; the second
    // would need an eleventh price and leaves the amount alone.
    panel->OnInputChanged(3, "9");
    panel->Click_DrillAdd(Row(panel, 3));
    EXPECT_EQ(panel->drillUnitNum[3], 10);
    panel->Click_DrillAdd(Row(panel, 3));
    EXPECT_EQ(panel->drillUnitNum[3], 10);
    panel->Click_Drill(Row(panel, 3));
    EXPECT_EQ(GameMain::player->goldCoin, 0);
    EXPECT_EQ(Soldiers(3).soldierCount, 10);
    // Short of gold: refused, nothing trained.
    ClearToast();
    // The amount is still 10 but the purse is empty after the last training.
    panel->Click_Drill(Row(panel, 3));
    EXPECT_EQ(ToastText(), Text("NotEnoughCoin"));
    EXPECT_EQ(Soldiers(3).soldierCount, 10);
    // No gold: the maximum is 1.
    GameMain::player->goldCoin = 0;
    panel->Click_DrillMax(Row(panel, 0));
    EXPECT_EQ(panel->drillUnitNum[0], 1);
}

TEST_F(BarracksPanelTest, ClassLevelsFollowTheBarracksAndTheViewShowsTheNewTemplates) {
    // Upgraded while the panel was closed: the records still at level 1.
    EnterPrepared({}, [](GameData& city) {
        // This edits the building's record directly, so no upgrade code runs that could raise the
        // soldier records along with it.
        for (auto& b : city.buildings)
            if (b->instanceId == City::kBarracks) {
                // The template id and the level are changed together so that the record stays
                // consistent.
                b->id = 10002702;
                b->level = 2;
            }
    });
    UI_build_barracks* panel = OpenBarracks();
    ASSERT_NE(panel, nullptr);
    // Opening the panel is what lifts the four classes to the barracks' level.
    for (int t = 0; t < 4; ++t) EXPECT_EQ(Soldiers(t).Level, 2) << t;
    // The raised levels must also reach the save, not just the records in memory.
    EXPECT_NE(SaveText().find("\"Level\":2"), std::string::npos);
    const GameSoldierUpgradeTemplate* infantry = Soldiers(0).GetTemplate();
    ASSERT_NE(infantry, nullptr);
    EXPECT_EQ(infantry->id, 2);
    EXPECT_EQ(Shown(panel->txtHp.Get()), std::to_string(infantry->hp));
    EXPECT_EQ(Shown(panel->txtPower.Get()), std::to_string(infantry->GetSoldierData().power()));
    EXPECT_EQ(Shown(panel->txtPrices[0].Get()), std::to_string(infantry->price));
    EXPECT_EQ(panel->soldierModelPos->childCount(), 1);
    // The class view: the cavalry figure at 0.8.
    panel->OccupationTabSelectHandler(3);
    Frames(1);
    ASSERT_GE(panel->soldierModelPos->childCount(), 1);
    EXPECT_FLOAT_EQ(
        panel->soldierModelPos->GetChild(panel->soldierModelPos->childCount() - 1)->localScale().x, 0.8f);
    EXPECT_TRUE(panel->occBgArr[3]->activeSelf());
    EXPECT_FALSE(panel->occBgArr[0]->activeSelf());

    // A class level without a template: "--", and training refused.
    Soldiers(2).Level = 99;
    panel->OccupationTabSelectHandler(2);
    EXPECT_EQ(Shown(panel->txtHp.Get()), "--");
    const int32_t gold = GameMain::player->goldCoin;
    // Capturing starts after the class view was drawn, so the single line counted below comes from
    // the refused training.
    LogCapture log;
    panel->Click_Drill(Row(panel, 2));
    EXPECT_EQ(GameMain::player->goldCoin, gold);
    EXPECT_EQ(Soldiers(2).soldierCount, 0);
    EXPECT_EQ(log.Count("has no template at level 99"), 1);
}

TEST_F(BarracksPanelTest, DuringTheTutorialTrainingIsFree) {
    EnterPrepared([](PlayerData& p) { p.goldCoin = 0; });
    engine::GameObject* host = engine::GameObject::Create("guide");
    UI_Guide* guide = host->AddComponent<UI_Guide>();
    // The flag is set before the panel opens, so the panel works under tutorial rules from the
    // start.
    guide->isGuide = true;
    UI_build_barracks* panel = OpenBarracks();
    panel->Click_DrillMax(Row(panel, 0));
    // With no gold the ordinary maximum would be 1; in the tutorial it is 50.
    EXPECT_EQ(panel->drillUnitNum[0], 50);
    panel->Click_Drill(Row(panel, 0));
    EXPECT_EQ(Soldiers(0).soldierCount, 50);
    EXPECT_EQ(GameMain::player->goldCoin, 0);
    // The test made this guide itself, so it removes it and runs a frame, keeping the tutorial
    // from lasting beyond the test.
    engine::GameObject::Destroy(host);
    Frames(1);
}

TEST_F(BarracksPanelTest, TheArmyBarsStackTheClassesAndStayEmptyWithoutSoldiers) {
    struct Case {
        std::array<int32_t, 4> counts;
        std::array<float, 4> fills;
    };
    // A bar covers its own class and those after it, as a share of all soldiers. For 5, 3, 2, 0
    // the total is 10: 10/10, 5/10, 2/10 and 0. With soldiers in the last class alone all four
    // bars are full, and a total of zero gives empty bars instead of a division by zero.
    for (const Case& c : {Case{{5, 3, 2, 0}, {1, 0.5f, 0.2f, 0}}, Case{{0, 0, 0, 0}, {0, 0, 0, 0}},
                          Case{{0, 0, 0, 4}, {1, 1, 1, 1}}}) {
        // Fills needs nothing but the counts, so it is checked before a city exists.
        const auto fills = UI_build_barracks_info::Fills(c.counts);
        for (size_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(fills[i], c.fills[i]) << i;
    }
    EnterPrepared([](PlayerData& p) {
        const int32_t counts[] = {5, 3, 2, 0};
        for (size_t i = 0; i < 4; ++i) p.soldierUpgradeInstances[i].soldierCount = counts[i];
    });
    UI_build_barracks* panel = OpenBarracks();
    panel->Click_HelpButton();
    Frames(1);
    UI_build_barracks_info* info = UI_build_barracks_info::Instance();
    ASSERT_NE(info, nullptr);
    // The same 5, 3, 2, 0 through the real panel: the second bar must match the value computed
    // above.
    EXPECT_FLOAT_EQ(info->bars[1]->fillAmount, 0.5f);
    EXPECT_EQ(Shown(info->numbers[0].Get()), "5");
    EXPECT_FALSE(info->barracks_number_Text->gameObject()->activeSelf());
}

TEST_F(BarracksPanelTest, MissingSoldierRecordsAreMadeAsANewBarracksMakesThem) {
    // Keeps the first two classes and drops the others, as if the save held too few records.
    EnterPrepared([](PlayerData& p) { p.soldierUpgradeInstances.resize(2); });
    LogCapture log;
    UI_build_barracks* panel = OpenBarracks();
    ASSERT_NE(panel, nullptr);
    // This must hold before Soldiers(3) is read, since that index is not checked.
    ASSERT_EQ(GameMain::player->soldierUpgradeInstances.size(), 4u);
    EXPECT_EQ(Soldiers(3).templateId, 199);
    EXPECT_EQ(log.Count("the player has 2 soldier records"), 1);
    // Without a barracks the panel closes.
    panel->Init(nullptr);
    Frames(1);
    EXPECT_FALSE(UIManager::Instance()->IsUIOpen(UI_build_barracks::UINANME));
}

}  // namespace
