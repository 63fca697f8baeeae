// Panels by name, the building-tap lock, close actions, toasts, gain tips and the double-coin tick.
#include <gtest/gtest.h>

#include "city/BuoyancyPromptManager.h"
#include "core/ui/PanelTestSupport.h"
#include "data/GameConfig.h"
#include "engine/Scene.h"
#include "mainscreen/UI_Guide.h"
#include "support/LogCapture.h"

using namespace engine;
using testsupport::LogCapture;

namespace {

// Each case opens, closes or shows something through the fixture's ui object, steps time with
// Frames, and reads back the manager's state and the objects under it. A frame is a sixtieth of a
// second, so frame counts stand for times: 15 frames are 0.25 s. Small templates registered under
// GameConfig::UIPath before each case take the place of the real panels, and the counter here
// tells a fresh build from the reuse of a panel that is already open. Timed effects need frames to
// pass before their result can be read.
int builds = 0;

class UIManagerTest : public testsupport::PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        // The counter outlives the fixture, so without this reset a case would also count the
        // builds of the cases that ran before it.
        builds = 0;
        for (const char* name : {"PanelA", "PanelB"})
            Templates::Register(GameConfig::UIPath + name, [](GameObject&) { ++builds; });
        // The component has to be on the root, because cases reach the guide through
        // UI_Guide::Instance().
        Templates::Register(GameConfig::UIPath + "UI_Guide",
                            [](GameObject& root) { root.AddComponent<UI_Guide>(); });
        // The tip layer uses its real builder, so the gain-tip case can read real rows.
        Templates::Register(GameConfig::UIPath + UIManager::HINT_LAYER_UI, BuoyancyPromptManager::Build);
    }
};

TEST_F(UIManagerTest, OpensAPanelOnceAndSetsTheLockEveryTime) {
    ui->OpenUI("PanelA");
    EXPECT_EQ(builds, 1);
    EXPECT_TRUE(ui->IsUIOpen("PanelA"));
    EXPECT_TRUE(ui->isOpen);
    GameObject* panel = ui->GetUI("PanelA");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->parent(), ui->gameObject());
    EXPECT_EQ(panel->name(), "PanelA");

    // Freed by hand: the first open already took the lock, so the check below could not otherwise
    // tell that the second open takes it again.
    ui->CanClickBuilding = true;
    ui->OpenUI("PanelA");
    EXPECT_EQ(builds, 1);
    EXPECT_FALSE(ui->CanClickBuilding);
    EXPECT_EQ(ui->GetUI("PanelA"), panel);
}

// The guide opens first so that it exists when PanelA opens. Its own open must leave building taps
// free, while the later open has to reach it, which the log line shows.
TEST_F(UIManagerTest, TheTutorialPanelLeavesTheLockAloneAndHearsEveryOpen) {
    LogCapture log;
    ui->OpenUI("UI_Guide");
    EXPECT_TRUE(ui->CanClickBuilding);
    ASSERT_NE(UI_Guide::Instance(), nullptr);
    ui->OpenUI("PanelA");
    EXPECT_TRUE(log.Contains("RefreshOpenUIState name = PanelA WaitUIOpenType = 0"));
}

TEST_F(UIManagerTest, AMissingTemplateSaysNotYetLeavesBuildingTapsFreeAndRecordsNothing) {
    LogCapture log;
    int closed = 0;
    // Both forms of the call are tried, because the one with close actions could leave them
    // recorded under a name that never opened.
    for (bool withActions : {false, true}) {
        if (withActions)
            ui->OpenUI("UI_NoSuchPanel", {[&closed] { ++closed; }});
        else
            ui->OpenUI("UI_NoSuchPanel");
        EXPECT_TRUE(log.Contains("can not load UI UI_NoSuchPanel"));
        EXPECT_FALSE(ui->IsUIOpen("UI_NoSuchPanel"));
        EXPECT_FALSE(ui->isOpen);
        EXPECT_TRUE(ui->CanClickBuilding);  // no close would ever release a lock taken here
        EXPECT_FALSE(ui->actions.count("UI_NoSuchPanel"));
        ASSERT_NE(ui->go_Remind.Get(), nullptr);
        EXPECT_TRUE(ui->go_Remind->activeSelf());
        EXPECT_EQ(TextOfChild(ui->go_Remind.Get(), 0), "Not in the game yet.");
    }
    // The panel that later opens under that name gets its own close actions.
    Templates::Register(GameConfig::UIPath + "UI_NoSuchPanel", [](GameObject&) {});
    // This action adds 10 where the earlier one adds 1, so a result of 10 proves that the action
    // from the failed open was dropped; had both run, it would be 11.
    ui->OpenUI("UI_NoSuchPanel", {[&closed] { closed += 10; }});
    EXPECT_FALSE(ui->CanClickBuilding);
    ui->CloseUI("UI_NoSuchPanel");
    EXPECT_EQ(closed, 10);
}

// The close starts a timed release of 0.3 s. After 15 frames the lock still holds, and after 20 it
// is gone. The panel's entry is looked up last, one frame later.
TEST_F(UIManagerTest, TheLockReleasesAFifthAndATenthOfASecondAfterAClose) {
    ui->OpenUI("PanelA");
    ui->CloseUI("PanelA");
    EXPECT_FALSE(ui->CanClickBuilding);
    Frames(15);  // 0.25 s
    EXPECT_FALSE(ui->CanClickBuilding);
    Frames(5);  // 0.33 s
    EXPECT_TRUE(ui->CanClickBuilding);
    EXPECT_FALSE(ui->isOpen);
    Frames(1);
    EXPECT_EQ(ui->GetUI("PanelA"), nullptr);
}

// Opening PanelB takes the lock again but does not cancel the release that PanelA's close began.
// That release ends 0.3 s after the close, and the check comes at 6 + 15 = 21 frames.
TEST_F(UIManagerTest, AReleaseStartedBeforeAnOpenStillUnlocksWhileTheNewPanelIsOpen) {
    ui->OpenUI("PanelA");
    ui->CloseUI("PanelA");
    Frames(6);
    ui->OpenUI("PanelB");
    EXPECT_FALSE(ui->CanClickBuilding);
    Frames(15);  // 0.35 s after the close
    EXPECT_TRUE(ui->IsUIOpen("PanelB"));
    EXPECT_TRUE(ui->CanClickBuilding);
}

TEST_F(UIManagerTest, CloseWithoutDelayKeepsTheLockAndIsOpenFollowsTheLastPanel) {
    ui->OpenUI("PanelA");
    ui->OpenUI("PanelB");
    ui->CloseUIWithOutDelayClick("PanelA");
    EXPECT_TRUE(ui->isOpen);
    ui->CloseUIWithOutDelayClick("PanelB");
    EXPECT_FALSE(ui->isOpen);
    // Half a second is well past the 0.3 s of a normal release, so a lock still held here shows
    // that none was started. DelayClick then starts one by itself.
    Frames(30);
    EXPECT_FALSE(ui->CanClickBuilding);
    ui->DelayClick();
    Frames(20);
    EXPECT_TRUE(ui->CanClickBuilding);
}

TEST_F(UIManagerTest, CloseActionsRunOnceAndTheFirstRecordedWins) {
    int first = 0, second = 0;
    ui->OpenUI("PanelA", {[&] { ++first; }});
    // The panel is already open, so nothing is built and this action is dropped in favour of the
    // one recorded first.
    ui->OpenUI("PanelA", {[&] { ++second; }});
    EXPECT_EQ(builds, 1);
    ui->CloseUI("PanelA");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    ui->CloseUI("PanelA");
    EXPECT_EQ(first, 1);
    // Actions belong to the name: a close runs them whether or not the panel is open.
    ui->OpenUI("PanelB", {[&] { ++second; }});
    ui->CloseUI("PanelB");
    ui->CloseUI("PanelB");
    EXPECT_EQ(second, 1);
}

// The first toast's timer decides when the object hides. The checks fall at 54 frames (0.9 s), 63
// frames (1.05 s) and 93 frames (1.55 s); the second toast, shown at 0.5 s, would by itself have
// lasted until 1.5 s.
TEST_F(UIManagerTest, ASecondToastShowsItsTextAtOnceAndTheObjectHidesASecondAfterTheFirst) {
    GameObject* toast = ui->go_Remind.Get();
    ASSERT_NE(toast, nullptr);
    EXPECT_FALSE(toast->activeSelf());
    ui->ShowRemind("first");
    EXPECT_TRUE(toast->activeSelf());
    EXPECT_EQ(TextOfChild(toast, 0), "first");
    Frames(30);  // 0.5 s
    ui->ShowRemind("second");
    EXPECT_EQ(TextOfChild(toast, 0), "second");
    Frames(24);  // 0.9 s after the first
    EXPECT_TRUE(toast->activeSelf());
    Frames(9);  // 1.05 s
    EXPECT_FALSE(toast->activeSelf());
    Frames(30);  // past the second's own end: still hidden
    EXPECT_FALSE(toast->activeSelf());
}

TEST_F(UIManagerTest, TextAndProductionToastsFillTheirChildren) {
    // The argument holds a backslash followed by the letter n, two characters, which the toast
    // must turn into a real line break.
    ui->ShowTextRemind("one\\ntwo");
    EXPECT_EQ(TextOfChild(ui->textRemindAuto.Get(), 0), "one\ntwo");
    GameObject* produce = ui->remind_factory_Buss.Get();
    ui->ShowRemind_Produce("Farm", "", "wheat\\nmilk", {320, 200, 0});
    EXPECT_TRUE(produce->activeSelf());
    EXPECT_EQ(TextOfChild(produce, 0), "Farm");
    EXPECT_FALSE(produce->GetChild(1)->activeSelf());  // an empty line is hidden
    EXPECT_EQ(TextOfChild(produce, 2), "wheat\nmilk");
    EXPECT_FLOAT_EQ(produce->position().x, 320);
    Frames(65);
    EXPECT_FALSE(produce->activeSelf());
    EXPECT_FALSE(ui->textRemindAuto->activeSelf());
}

TEST_F(UIManagerTest, GainTipsWaitForTheTwelfthTutorialStep) {
    ui->OpenUI("UI_Guide");
    UI_Guide* guide = UI_Guide::Instance();
    ASSERT_NE(guide, nullptr);
    guide->isGuide = true;
    // The progress gets a value before its step index is set through the arrow below.
    guide->guideProgress = GuideProgress{};
    guide->guideProgress->currentGuideStepIndex = 11;
    ui->ShowGetItemTip(4, "icon_1", "Gear", 2, 3);
    EXPECT_FALSE(ui->IsUIOpen(UIManager::HINT_LAYER_UI));
    EXPECT_EQ(BuoyancyPromptManager::Instance(), nullptr);
    // Step 12 is the first that lets tips through: the same call at 11 opened no layer and made no
    // tip manager.
    guide->guideProgress->currentGuideStepIndex = 12;
    ui->ShowGetItemTip(4, "icon_1", "Gear", 2, 3);
    EXPECT_TRUE(ui->IsUIOpen(UIManager::HINT_LAYER_UI));
    BuoyancyPromptManager* tips = BuoyancyPromptManager::Instance();
    ASSERT_NE(tips, nullptr);
    ASSERT_EQ(tips->tipItemsList.size(), 1u);
    EXPECT_EQ(TextOfPath(tips->tipItemsList[0]->itemTrans.Get(), "type_1/gold_number"),
              "<color=#00eaff>Gear</color> x2");
    // With the guide off the step no longer counts, so index 0 does not hold back the next tip.
    guide->isGuide = false;
    guide->guideProgress->currentGuideStepIndex = 0;
    ui->ShowTwoTextTip("left", "right");
    ASSERT_EQ(tips->tipItemsList.size(), 2u);
    EXPECT_EQ(TextOfPath(tips->tipItemsList[1]->itemTrans.Get(), "type_2/text_left"), "left");
    EXPECT_EQ(TextOfPath(tips->tipItemsList[1]->itemTrans.Get(), "type_2/text_right"), "right");
}

TEST_F(UIManagerTest, TheDoubleCoinTickCountsDownOncePerSecond) {
    GameConfig::DoubleCoinsTime(1);
    ui->ImgDoubleCoinTime->fillAmount = 0.5f;
    // One frame more than a second, so one tick has surely run and taken the remaining time from 1
    // to 0.
    Frames(61);
    EXPECT_EQ(GameConfig::DoubleCoinsTime(), 0);
    EXPECT_FLOAT_EQ(ui->ImgDoubleCoinTime->fillAmount, 0);
    // A value the tick would overwrite if it still ran: at zero seconds left it must leave the bar
    // alone, so 0.5 stays.
    ui->ImgDoubleCoinTime->fillAmount = 0.5f;
    Frames(61);
    EXPECT_EQ(GameConfig::DoubleCoinsTime(), 0);
    EXPECT_FLOAT_EQ(ui->ImgDoubleCoinTime->fillAmount, 0.5f);
}

TEST_F(UIManagerTest, TheRootSurvivesASceneChangeWithItsPanels) {
    ui->OpenUI("PanelA");
    SceneManager::LoadScene("demo");
    Frames(2);
    EXPECT_EQ(UIManager::Instance(), ui);
    // Place has to hand back the root that is already there and not make a second one.
    EXPECT_EQ(UIManager::Place(), ui);
    EXPECT_NE(ui->GetUI("PanelA"), nullptr);
}

TEST_F(UIManagerTest, TheEditModeButtonsAndLabels) {
    GameObject* show = ui->btn_showbuildings.Get();
    EXPECT_FALSE(show->activeSelf());
    EXPECT_EQ(TextOfChild(show, 0), "Hide Buildings");
    EXPECT_EQ(TextOfChild(show, 1), "Show Buildings");
    ui->ShowBuilingBtns();
    Frames(40);
    EXPECT_TRUE(show->activeSelf());
    EXPECT_NEAR(show->localScale().x, 1, 1e-4);
    ui->Click_ShowHideBuildings();
    EXPECT_FALSE(ui->isShowBuildings);
    EXPECT_FALSE(show->GetChild(0)->activeSelf());
    EXPECT_TRUE(show->GetChild(1)->activeSelf());
    ui->HideBuilingBtns();
    Frames(40);
    // Hiding shrinks the button to scale 0 and leaves the object active, so activeSelf alone does
    // not tell whether it can be seen.
    EXPECT_TRUE(show->activeSelf());
    EXPECT_NEAR(show->localScale().x, 0, 1e-4);

    ui->ShowTitle("Edit the map");
    Frames(30);
    EXPECT_EQ(ui->text_title->text(), "Edit the map");
    EXPECT_TRUE(ui->titleAnim->GetCurrentStateInfo().IsName(UIManager::ANIM_SHOWTITLE));
    auto* group = ui->titleAnim->gameObject()->GetComponent<ui::CanvasGroup>();
    EXPECT_NEAR(group->alpha, 1, 1e-3);
    ui->HideTitle();
    Frames(30);
    EXPECT_NEAR(group->alpha, 0, 1e-3);
}

TEST_F(UIManagerTest, TheHudAndTheMainCanvasGoAwayAndComeBack) {
    ui->SetHudEnabled(false);
    auto* hud = ui->HudParent->GetComponent<ui::CanvasGroup>();
    EXPECT_FLOAT_EQ(hud->alpha, 0);
    EXPECT_FALSE(hud->blocksRaycasts);
    // Passing true brings the HUD back: the alpha that SetHudEnabled(false) took to 0 is 1 again.
    ui->SetBattleNeedHideUI(true);
    EXPECT_FLOAT_EQ(hud->alpha, 1);
    // The index picks the text that is filled, here the second, and the first one is hidden.
    // Meanwhile the main canvas moves to display 1, and HidePreviewText must bring it back to
    // display 0.
    ui->ShowPreviewText("Welcome", 1);
    EXPECT_EQ(ui->myCanvas->targetDisplay, 1);
    EXPECT_TRUE(ui->previewCanvas->gameObject()->activeSelf());
    EXPECT_FALSE(ui->text_Preview[0]->gameObject()->activeSelf());
    EXPECT_EQ(ui->text_Preview[1]->text(), "Welcome");
    ui->HidePreviewText();
    EXPECT_EQ(ui->myCanvas->targetDisplay, 0);
    EXPECT_FALSE(ui->previewCanvas->gameObject()->activeSelf());
}

}  // namespace
