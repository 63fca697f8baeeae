// The common hint popup: made hidden on first use, its rows, its guard and the tutorial's event.
#include <gtest/gtest.h>

#include "core/EventCenter.h"
#include "core/ui/PanelTestSupport.h"
#include "core/ui/UI_hint_common.h"
#include "data/GameConfig.h"
#include "engine/Resources.h"
#include "panels/heroes/UI_map.h"

using namespace engine;

namespace {

// Asks for the hint popup through UI_hint_common::Instance(), which opens it hidden as a panel of
// the ui object, then fills it with Show or Show2 and reads its rows. Show looks at which other
// panels are open before it lets the popup appear, while the Show2 case runs without that
// question. The shown popup also sends an event to the tutorial and hides itself, so the last case
// listens on EventCenter and steps frames.
class UI_hint_commonTest : public testsupport::PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        // Both panels are empty; only the names matter, because the guard behind Show tells panels
        // apart by name.
        Templates::Register(GameConfig::UIPath + "OtherPanel", [](GameObject&) {});
        Templates::Register(GameConfig::UIPath + UIManager::HINT_LAYER_UI, [](GameObject&) {});
    }
    UI_hint_common* Popup() {
        UI_hint_common* popup = UI_hint_common::Instance();
        EXPECT_NE(popup, nullptr);
        return popup;
    }
    void ShowGold() { Popup()->Show("Obtained", {"Gold"}, {Resources::LoadSprite("ui_coin")}, {500}); }
};

// Keeps the arrays it receives in order, so a case can check the content of an event as well as
// how often it came.
struct EventLog : Object {
    std::vector<EventCenter::IntArray> got;
    void On(EventCenter::IntArray a) { got.push_back(std::move(a)); }
};

TEST_F(UI_hint_commonTest, FirstUseOpensThePopupHiddenAsAPanel) {
    UI_hint_common* popup = Popup();
    EXPECT_TRUE(ui->IsUIOpen(UI_hint_common::UINAME));
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_EQ(UI_hint_common::Instance(), popup);
    EXPECT_EQ(popup->propertyItems.size(), 4u);
}

TEST_F(UI_hint_commonTest, RowsFollowTheNamesAndAnOpenedRowNamesWhatOpened) {
    UI_hint_common* popup = Popup();
    // The lists are read side by side by index. A value of 500 becomes "+500", while -1 marks
    // something unlocked: its row is labelled "Unlocks" and the name moves to the value's place.
    // The empty heading hides its text.
    popup->Show2("", {"Gold", "Bakery"},
                 {Resources::LoadSprite("ui_coin"), Resources::LoadSprite("ui_diamond")}, {500, -1});
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_FALSE(popup->leveUpText->gameObject()->activeSelf());
    EXPECT_TRUE(popup->propertyObj->activeSelf());
    GameObject* r0 = popup->propertyItems[0].Get();
    GameObject* r1 = popup->propertyItems[1].Get();
    EXPECT_TRUE(r0->activeSelf());
    EXPECT_TRUE(r1->activeSelf());
    EXPECT_FALSE(popup->propertyItems[2]->activeSelf());
    EXPECT_FALSE(popup->propertyItems[3]->activeSelf());
    EXPECT_EQ(TextOfChild(r0, 0), "Gold");
    EXPECT_EQ(TextOfChild(r0, 6), "+500");
    EXPECT_EQ(r0->GetChild(1)->GetComponent<ui::Image>()->sprite, Resources::LoadSprite("ui_coin"));
    EXPECT_EQ(TextOfChild(r1, 0), "Unlocks");
    EXPECT_EQ(TextOfChild(r1, 6), "Bakery");

    // The reverse case: a heading without rows shows the text and hides the row block.
    popup->Show2("Level 3", {}, {}, {});
    EXPECT_TRUE(popup->leveUpText->gameObject()->activeSelf());
    EXPECT_EQ(popup->leveUpText->text(), "Level 3");
    EXPECT_FALSE(popup->propertyObj->activeSelf());
}

// The popup counts as open itself, so ui->isOpen cannot serve as the guard. Another panel blocks
// Show, the tip layer opened on top lifts that block, and an active UI_map under the root blocks
// it again even though it was not opened by name.
TEST_F(UI_hint_commonTest, TheGuardCountsOtherPanelsOnly) {
    UI_hint_common* popup = Popup();
    ASSERT_TRUE(ui->isOpen);  // the popup is a panel of its own
    ShowGold();
    EXPECT_TRUE(popup->gameObject()->activeSelf());

    // Hidden by hand before each new try; otherwise the popup would still be active from the last
    // Show and the check would prove nothing.
    popup->gameObject()->SetActive(false);
    ui->OpenUI("OtherPanel");
    ShowGold();
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    ui->OpenUI(UIManager::HINT_LAYER_UI);
    ShowGold();
    EXPECT_TRUE(popup->gameObject()->activeSelf());

    popup->gameObject()->SetActive(false);
    ui->CloseUI("OtherPanel");
    ui->CloseUI(UIManager::HINT_LAYER_UI);
    GameObject* map = GameObject::Create("ChapterMap", ui->gameObject());
    map->AddComponent<UI_map>();
    ShowGold();
    EXPECT_FALSE(popup->gameObject()->activeSelf());
}

TEST_F(UI_hint_commonTest, TheTutorialHearsOfTheCloseAfterAMomentAndThePopupHidesItself) {
    EventLog log;
    auto listener = EventCenter::CallBack<EventCenter::IntArray>::Member(&log, &EventLog::On);
    EventCenter::AddListener(EventCenter::EventType::ChooseSoldierForGuide, listener);
    UI_hint_common* popup = Popup();
    ShowGold();
    // The event falls between 66 frames (1.1 s) and 78 frames (1.3 s). The popup is still active
    // then and hides by itself before 138 frames.
    Frames(66);  // 1.1 s
    EXPECT_TRUE(log.got.empty());
    Frames(12);  // 1.3 s
    ASSERT_EQ(log.got.size(), 1u);
    EXPECT_EQ(log.got[0], (EventCenter::IntArray{2, 1}));
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    Frames(60);  // past the animation's end
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_EQ(log.got.size(), 1u);
    // The listener points at a local object, so it has to be removed before the case returns.
    EventCenter::RemoveListener(EventCenter::EventType::ChooseSoldierForGuide, listener);
}

}  // namespace
