// The pay dialog's general form: it checks the balance, asks or (with its
// switch ticked, or in the tutorial) pays at once, and runs the action once.
#include <gtest/gtest.h>

#include "mainscreen/MainScreenTestSupport.h"
#include "panels/UI_build_submenu_speedup.h"
#include "support/LogCapture.h"
#include "support/QuestProbe.h"

namespace {

// The tests drive the dialog directly through Open, Ok and Cancel, without a building or shop
// behind it. Open hands over an action that only adds one to runs, so runs tells whether a
// purchase went through and how often.
class UI_build_submenu_speedupTest : public testsupport::MainScreenTest {
protected:
    UI_build_submenu_speedup* pay() const { return UI_build_submenu_speedup::Instance(); }
    void Open(int32_t item, int32_t cost) {
        pay()->Open(item, cost, "Buy it?", [this] { ++runs; });
    }
    int runs = 0;
};

TEST_F(UI_build_submenu_speedupTest, TheTickedSwitchPaysAtOnceWhenThePurseAllows) {
    testsupport::QuestProbe speedups(2);
    pay()->toggle_noPopup->SetIsOn(true);
    EXPECT_FALSE(pay()->IsShowHint());
    struct Case {
        int32_t diamonds, left, runs;
        std::string toast;
    };
    // With 40 diamonds and a price of 30 the purse drops to 10 and the action runs once. With 20
    // it stays at 20, the action does not run and the toast says why. Neither case may leave the
    // dialog open.
    for (const Case& c : {Case{40, 10, 1, ""}, Case{20, 20, 0, "Not enough diamonds."}}) {
        SCOPED_TRACE(c.diamonds);
        GameMain::player->diamond = c.diamonds;
        runs = 0;
        ui->go_Remind->SetActive(false);
        Open(GameConfig::DIAMONDID, 30);
        EXPECT_FALSE(pay()->IsShown());
        EXPECT_EQ(GameMain::player->diamond, c.left);
        EXPECT_EQ(runs, c.runs);
        EXPECT_EQ(Toast(), c.toast);
    }
    // The probe listens across both cases, so the refused purchase must not add a second report.
    EXPECT_EQ(speedups.heard(), 1);
    // Unticked, it asks again.
    pay()->toggle_noPopup->SetIsOn(false);
    Open(GameConfig::DIAMONDID, 5);
    EXPECT_TRUE(pay()->IsShown());
}

TEST_F(UI_build_submenu_speedupTest, AskingShowsThePriceAndOnlyOkPays) {
    GameMain::player->goldCoin = 600;
    Open(GameConfig::GOLDCOINID, 500);
    ASSERT_TRUE(pay()->IsShown());
    EXPECT_EQ(TextOf(pay()->text_cost.Get()), "500");
    EXPECT_EQ(TextOf(pay()->TxtHint.Get()), "Buy it?");
    EXPECT_EQ(TextOf(pay()->txtTitle.Get()), "Notice");
    EXPECT_EQ(runs, 0);
    pay()->btnClick_Cancel();
    EXPECT_FALSE(pay()->IsShown());
    EXPECT_EQ(GameMain::player->goldCoin, 600);
    EXPECT_EQ(runs, 0);

    Open(GameConfig::GOLDCOINID, 500);
    // The balance is tested when Ok is pressed, not only when the dialog opens. 400 is short of
    // 500, so the dialog stays open with its action still pending; at 600 the same dialog pays and
    // leaves 100.
    GameMain::player->goldCoin = 400;  // spent elsewhere meanwhile
    pay()->btnClick_Ok();
    EXPECT_TRUE(pay()->IsShown());
    EXPECT_EQ(Toast(), "Not enough gold.");
    EXPECT_EQ(runs, 0);
    GameMain::player->goldCoin = 600;
    pay()->btnClick_Ok();
    EXPECT_FALSE(pay()->IsShown());
    EXPECT_EQ(GameMain::player->goldCoin, 100);
    EXPECT_EQ(TextOf(ui->TxtCoin.Get()), "100");
    EXPECT_EQ(runs, 1);
    pay()->btnClick_Ok();  // nothing is pending any more
    EXPECT_EQ(runs, 1);
}

TEST_F(UI_build_submenu_speedupTest, ItStaysInTheSceneHiddenAndLetsTapsThroughUntilItAsks) {
    EXPECT_EQ(pay()->gameObject()->Path(), "UIRoot/UI_build_submenu_speedup");
    EXPECT_FALSE(pay()->IsShown());
    EXPECT_FALSE(pay()->canvasGroup->blocksRaycasts);
    Open(GameConfig::DIAMONDID, 1);
    EXPECT_TRUE(pay()->canvasGroup->blocksRaycasts);
    EXPECT_EQ(pay()->gameObject()->GetSiblingIndex(), ui->gameObject()->childCount() - 1);  // in front
    // Hidden from the moment it is made, before its first frame.
    UI_build_submenu_speedup* fresh = UI_build_submenu_speedup::Build(ui->gameObject());
    // No frame runs between Build and these checks, so Build itself has to leave the dialog
    // transparent and open to taps.
    EXPECT_FALSE(fresh->canvasGroup->blocksRaycasts);
    EXPECT_EQ(fresh->canvasGroup->alpha, 0);
    engine::GameObject::Destroy(fresh->gameObject());
}

}  // namespace
