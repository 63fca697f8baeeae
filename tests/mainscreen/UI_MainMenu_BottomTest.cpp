// The bottom bar: its bag group's fold, the bag button and its red tip, the build button.
#include <gtest/gtest.h>

#include "army/MapcopyLevelInstance.h"
#include "core/EventCenter.h"
#include "core/GameDataManager.h"
#include "core/LocalDataManager.h"
#include "engine/ui/Builder.h"
#include "mainscreen/MainScreenTestSupport.h"
#include "mainscreen/UI_Guide.h"
#include "mainscreen/UI_MainMenu_Bottom.h"
#include "panels/UI_BuildingList.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

// Drives the bottom bar through its own buttons, toggle and methods and through broadcast events,
// then reads back animator states, active flags, label texts and open panels. Most tests work on
// the bar that bar() looks up anew on each call; the map button test builds a bar of its own for
// each case.
class UI_MainMenu_BottomTest : public testsupport::MainScreenTest {
protected:
    UI_MainMenu_Bottom* bar() const { return UI_MainMenu_Bottom::Instance(); }
    // Gives the state the animator is in at this moment. The tests compare it with no frame run in
    // between, so a fold has to switch state within the call that causes it.
    std::string GroupState() const { return bar()->animatorBagAndExtendArea->GetCurrentStateInfo().name; }
};

TEST_F(UI_MainMenu_BottomTest, TheToggleFoldsTheGroupAndOpeningTheBagFoldsItInFirst) {
    EXPECT_EQ(bar()->gameObject()->Path(), "UIRoot/MainUI/UI_MainMenu_Bottom");
    EXPECT_EQ(GroupState(), bar()->baghide);
    EXPECT_EQ(TextOf(bar()->showBagBtn->gameObject()->GetChild(1)), "Bag");
    bar()->bagToggle->SetIsOn(true);
    EXPECT_EQ(GroupState(), bar()->bagshow);
    EXPECT_TRUE(bar()->btnExtendArea->gameObject()->activeSelf());
    // The bag button is pressed while the group is out. It must turn the toggle off as well as
    // fold the group, otherwise the toggle would read on over a folded group.
    bar()->showBagBtn->onClick.Invoke();
    EXPECT_EQ(GroupState(), bar()->baghide);
    EXPECT_FALSE(bar()->bagToggle->isOn());
    ASSERT_TRUE(ui->IsUIOpen(UI_bag::UINAME));
    EXPECT_EQ(UI_bag::Instance()->CurrBagType(), UI_bag::BagType::ALL);
    // Closing the bag hides the title again.
    UI_bag::Instance()->ClickClose();
    EXPECT_EQ(ui->titleAnim->GetCurrentStateInfo().name, UIManager::ANIM_HIDETITLE);
}

TEST_F(UI_MainMenu_BottomTest, TheRedTipFollowsTheNewEquipmentEvent) {
    EXPECT_FALSE(bar()->bagRedTip());
    // The last value is true so that the tip is showing when the bag check below runs; ending on
    // false would let that check pass without doing anything.
    for (bool shown : {true, false, true}) {
        EventCenter::Broadcast(EventCenter::EventType::GetNewEquip, shown);
        EXPECT_EQ(bar()->bagRedTip(), shown);
    }
    PlayerBag().CheckBagIsHasNewEquip();  // no slot is marked
    EXPECT_FALSE(bar()->bagRedTip());
}

TEST_F(UI_MainMenu_BottomTest, TheBuildButtonOpensTheMenuAndHidingTheBarFoldsTheBagGroupIn) {
    ASSERT_NE(bar()->btnStructure.Get(), nullptr);
    EXPECT_EQ(bar()->btnStructure->gameObject()->Path(),
              "UIRoot/MainUI/UI_MainMenu_Bottom/btn_main/btnStructure");
    EXPECT_EQ(TextOf(LabelOf(bar()->btnStructure.Get())), "Build");
    // The mark follows the stored list of newly opened kinds.
    LocalDataManager::OpenStructures({100011});
    EXPECT_TRUE(bar()->redPoint_Structures->activeSelf());
    LocalDataManager::OpenStructures({});
    EXPECT_FALSE(bar()->redPoint_Structures->activeSelf());
    // Hidden with the bag group out: the group folds in, and Show brings the buttons back folded.
    bar()->bagToggle->SetIsOn(true);
    // Hide has to switch the toggle off, not just deactivate it, or Show would bring back a toggle
    // that is on beside a folded group.
    bar()->Hide();
    EXPECT_FALSE(bar()->btnStructure->gameObject()->activeInHierarchy());
    EXPECT_FALSE(bar()->bagToggle->gameObject()->activeSelf());
    EXPECT_FALSE(bar()->bagToggle->isOn());
    EXPECT_EQ(GroupState(), bar()->baghide);
    bar()->Show();
    EXPECT_TRUE(bar()->btnStructure->gameObject()->activeInHierarchy());
    EXPECT_TRUE(bar()->bagToggle->gameObject()->activeSelf());
    EXPECT_EQ(GroupState(), bar()->baghide);
    // The button itself: the build menu with the title, the bar hidden.
    bar()->btnStructure->onClick.Invoke();
    EXPECT_TRUE(ui->IsUIOpen(UI_BuildingList::uiname));
    EXPECT_EQ(ui->text_title->text(), "Build");
    EXPECT_FALSE(bar()->btnStructure->gameObject()->activeInHierarchy());
}

// Each case taps the map button twice on a fresh bar. With the guide pending and a hero house
// built, the first tap starts guide 10; it is still waiting at its first step when the second tap
// comes, and that tap opens the map.
TEST_F(UI_MainMenu_BottomTest, TheMapButtonStartsThePendingBattleGuideOnceAStartThenOpensTheMap) {
    struct Case {
        const char* what;
        bool openGuide, fightGuided, heroHouse;
        // Each entry is "map", "guide" or "hint". All three outcomes are compared after every tap,
        // so a tap that does two of them at once fails.
        std::vector<std::string> taps;  // what each of two taps does
    };
    const Case cases[] = {
        {"tutorial off", false, false, true, {"map", "map"}},
        {"battle guide pending, no hero house", true, false, false, {"hint", "hint"}},
        {"battle guide pending", true, false, true, {"guide", "map"}},
        {"battle guide done", true, true, false, {"map", "map"}},
    };
    // Guide 10 waits on its first step for a tap of the board.
    GuideUnit battle;
    battle.id = 10;
    GuideStepUnit wait;
    wait.stepType = 5;
    wait.stepAfterCondition = 3;
    battle.steps = {wait};
    // The key has to equal the unit's id, because the check below looks for a running guide whose
    // current id is 10.
    GameDataManager::guideUnits[10] = battle;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameConfig::OpenGuide = c.openGuide;
        GameMain::player->isFightGuided = c.fightGuided ? 1 : 0;
        // Built only for the cases that need it, and before the first tap, since its presence
        // decides between the hint and the guide.
        std::shared_ptr<StructureData> house = c.heroHouse ? Build(100227) : nullptr;
        UI_MainMenu_Bottom* b = UI_MainMenu_Bottom::Build(bar()->gameObject()->parent());
        Frames(1);
        for (const std::string& expected : c.taps) {
            // A new capture for each tap keeps a map line logged by the first tap from counting
            // for the second.
            testsupport::LogCapture log;
            // Read before the click: a guide left running by the first tap must not count as
            // started by the second.
            const bool wasRunning = UI_Guide::Instance() != nullptr;
            b->ClickGoMap();
            // Either the open panel or a log line naming it counts as the map being opened.
            const bool map = ui->IsUIOpen("UI_map") || log.Contains("UI UI_map");
            UI_Guide* g = UI_Guide::Instance();
            const bool guide =
                !wasRunning && g && g->isGuide && g->guideProgress && g->guideProgress->currentGuideId == 10;
            engine::GameObject* remind = ui->textRemindAuto.Get();
            // The text is compared too, so another message in the same reminder does not pass for
            // the hero house hint.
            const bool hint = remind && remind->activeSelf() &&
                              TextOf(remind->GetChild(0)) == "Build a Hero House before you set out.";
            // The map and the reminder are put away before the next tap, or they would be counted
            // again. The guide is left running on purpose, as the second tap depends on it.
            ui->CloseUI("UI_map");
            if (remind) remind->SetActive(false);
            EXPECT_EQ(map, expected == "map");
            EXPECT_EQ(guide, expected == "guide");
            EXPECT_EQ(hint, expected == "hint");
        }
        // Removes the last building, which is the hero house only as long as nothing is added to
        // the list after it.
        if (house) GameDataManager::buildings().pop_back();
        engine::GameObject::DestroyImmediate(b->gameObject());
        // The guide panel and the saved progress are reset so that the next case does not begin
        // with this one's guide.
        ui->CloseUI(UI_Guide::UINAME);
        LocalDataManager::SaveGuideFile(nullptr);
        Frames(1);
    }
    // The guide table and the switch are static and outlive this test, so they are put back for
    // the tests that follow.
    GameDataManager::guideUnits.clear();
    GameConfig::OpenGuide = false;
}

TEST_F(UI_MainMenu_BottomTest, TheBarsPartsAreNamedAfterTheirFieldsAndLabelled) {
    const std::string root = "UIRoot/MainUI/UI_MainMenu_Bottom/";
    EXPECT_EQ(bar()->btnRoad->gameObject()->Path(), root + "btn_main/btnRoad");
    EXPECT_EQ(bar()->roadBtnItem[2]->gameObject()->Path(), root + "roadPanel/roadbtn_2");
    EXPECT_EQ(bar()->txtTotalGold->gameObject()->Path(),
              root + "createRoadPanel/createroad_hint/txtTotalGold");
    EXPECT_EQ(bar()->DelProText()->gameObject()->Path(), root + "deleteRoadPanel/txtDelPro");
    // Labels are read by child index, 0 for the roads button and 1 for the heroes button, so a
    // child inserted before a label breaks these checks.
    EXPECT_EQ(TextOf(bar()->btnRoad->gameObject()->GetChild(0)), "Roads");
    EXPECT_EQ(TextOf(bar()->btnHeros->gameObject()->GetChild(1)), "Heroes");
    EXPECT_EQ(TextOf(bar()->txtgoldprice.Get()), "Price");
    EXPECT_EQ(TextOf(bar()->txtPropsLabel.Get()), "Prosperity");
    EXPECT_EQ(TextOf(bar()->txtDelRoadPropsSubTitle.Get()), "Prosperity lost");
    // The two texts are compared with each other, so the wording may change as long as both change
    // together.
    EXPECT_EQ(TextOf(bar()->BtnGoMap->gameObject()->GetChild(0)), TextOf(bar()->txtGomapWarn.Get()));
    EXPECT_FALSE(bar()->deleteRoadPanel->activeSelf());
    EXPECT_FALSE(bar()->btn_createroad_ok->gameObject()->activeSelf());
    EXPECT_TRUE(bar()->btn_showmenu->gameObject()->activeSelf());
    EXPECT_FALSE(bar()->btn_hidemenu->gameObject()->activeSelf());
    EXPECT_FALSE(bar()->OnhookTip->activeSelf());

    bar()->btnRoad->onClick.Invoke();
    EXPECT_TRUE(bar()->roadPanel->activeSelf()) << "road menu";
    // The menu toggle folds the building kinds out and in.
    bar()->btn_showmenu->onClick.Invoke();
    EXPECT_EQ(bar()->animator_mainmenu->GetCurrentStateInfo().name, UI_MainMenu_Bottom::showmainmenu);
    EXPECT_TRUE(bar()->btn_hidemenu->gameObject()->activeSelf());
    bar()->btn_hidemenu->onClick.Invoke();
    EXPECT_EQ(bar()->animator_mainmenu->GetCurrentStateInfo().name, UI_MainMenu_Bottom::hidemainmenu);

    // The idle-battle tip shows while a stage's rewards wait.
    GameMain::player->mapcopylevels.push_back(std::make_shared<MapcopyLevelInstance>(1));
    // Index 0 is the stage just added only because the list was empty before. The state is set
    // before the broadcast, as the tip is expected to follow it when the event arrives.
    GameMain::player->mapcopylevels[0]->onhookState = MapcopyLevelInstance::ONHOOKSTATE_ONHOOKOVER;
    EventCenter::Broadcast<int32_t>(EventCenter::EventType::OnhookFinish, 0);
    EXPECT_TRUE(bar()->OnhookTip->activeSelf());
    GameMain::player->mapcopylevels.clear();
    // The event carries 0 both times, yet the tip now hides: it follows the player's stages and
    // not the event's value.
    EventCenter::Broadcast<int32_t>(EventCenter::EventType::OnhookFinish, 0);
    EXPECT_FALSE(bar()->OnhookTip->activeSelf());
}

}  // namespace
