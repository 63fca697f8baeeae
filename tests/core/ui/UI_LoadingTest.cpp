// The loading window: its bar follows the reports and it closes once all of them are shown.
#include <gtest/gtest.h>

#include "core/ui/PanelTestSupport.h"
#include "core/ui/UI_Loading.h"
#include "data/GameConfig.h"

using namespace engine;

namespace {

// Shows the loading window for a number of items, reports them one by one with
// UpdateLoadingWindow, and steps frames while the shown count moves towards the reported one. The
// close callback may run only after that count reaches the total, so the cases count its calls
// before and after the last report. The tip list is global, so the fixture swaps in a list of one
// and puts the old one back.
class UI_LoadingTest : public testsupport::PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        savedTips_ = GameConfig::loadingTipStr;
        // A single tip makes the draw predictable, so the cases can compare the exact text.
        GameConfig::loadingTipStr = {"Steam rises where the boilers burn."};
    }
    void TearDown() override {
        GameConfig::loadingTipStr = savedTips_;
        PanelTest::TearDown();
    }
    std::vector<std::string> savedTips_;
};

TEST_F(UI_LoadingTest, ShownForTenItemsItClosesAfterTheTenthReport) {
    int closed = 0;
    ui->ShowLoadingWindow(10, [&] { ++closed; });
    UI_Loading* window = UI_Loading::Instance();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(ui->IsUIOpen(UI_Loading::UINAME));
    EXPECT_EQ(window->txtLoadingLabel->text(), "Loading...");
    EXPECT_EQ(window->TextTip->text(), "Steam rises where the boilers burn.");
    EXPECT_FLOAT_EQ(window->speed, 10);
    for (int i = 0; i < 9; ++i) {
        ui->UpdateLoadingWindow();
        Frames(1);
    }
    // Two seconds are far more than nine items need at speed 10, so the window is still open
    // because a report is missing, not because time is short.
    Frames(120);
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(ui->IsUIOpen(UI_Loading::UINAME));
    EXPECT_FLOAT_EQ(window->curCount, 9);  // the bar never runs ahead of the reports
    EXPECT_NEAR(window->ImageFill->fillAmount, 0.9f, 1e-5);
    ui->UpdateLoadingWindow();
    Frames(8);  // a tenth of a second to catch up, then it closes
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(ui->IsUIOpen(UI_Loading::UINAME));
    EXPECT_EQ(UI_Loading::Instance(), nullptr);
    Frames(30);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(ui->CanClickBuilding);
}

TEST_F(UI_LoadingTest, ShownForOneItemItClosesOnceThatItemIsShown) {
    int closed = 0;
    ui->ShowLoadingWindow(1, [&] { ++closed; });
    Frames(30);
    EXPECT_EQ(closed, 0);
    ui->UpdateLoadingWindow();
    // One item at 5 a second takes 12 frames, which leaves 8 to spare.
    Frames(20);  // speed 5: 0.2 s to show one item
    EXPECT_EQ(closed, 1);
}

TEST_F(UI_LoadingTest, ANewShowingStartsTheWindowOver) {
    ui->ShowLoadingWindow(4, nullptr);
    UI_Loading* window = UI_Loading::Instance();
    ui->UpdateLoadingWindow();
    ui->UpdateLoadingWindow();
    Frames(60);
    EXPECT_FLOAT_EQ(window->curCount, 2);
    int closed = 0;
    // The second call comes while the window is still open with 2 of 4 shown. It must reuse the
    // same object, clear both counts and the bar, and take the new total of 2.
    ui->ShowLoadingWindow(2, [&] { ++closed; });
    EXPECT_EQ(UI_Loading::Instance(), window);
    EXPECT_FLOAT_EQ(window->curCount, 0);
    EXPECT_FLOAT_EQ(window->targetCount, 0);
    EXPECT_FLOAT_EQ(window->ImageFill->fillAmount, 0);
    ui->UpdateLoadingWindow();
    ui->UpdateLoadingWindow();
    Frames(40);
    EXPECT_EQ(closed, 1);
}

TEST_F(UI_LoadingTest, TheTipChangesEveryThreeSeconds) {
    ui->ShowLoadingWindow(5, nullptr);
    UI_Loading* window = UI_Loading::Instance();
    ASSERT_NE(window, nullptr);
    // A marker text: it stays until the window next draws a tip, which makes the moment of the
    // draw visible even though the list holds one tip.
    window->TextTip->SetText("stale");
    Frames(170);  // 2.83 s
    EXPECT_EQ(window->TextTip->text(), "stale");
    Frames(16);  // past 3 s: a new tip is drawn
    EXPECT_EQ(window->TextTip->text(), "Steam rises where the boilers burn.");
    window->TextTip->SetText("stale");
    Frames(170);
    EXPECT_EQ(window->TextTip->text(), "stale");  // the timer started over
    Frames(16);
    EXPECT_EQ(window->TextTip->text(), "Steam rises where the boilers burn.");
}

}  // namespace
