// The rising gain tips: the tips panel's queue and its five tip objects, a
// tip's growth, wait, rise and fade, the next tip starting once the one
// before has risen past its own height, the names' colours and layouts, and
// the panel closing once every tip is idle and none waits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "city/BuoyancyPromptManager.h"
#include "city/RoadTestSupport.h"
#include "data/BuildingTemplate.h"
#include "engine/ui/Canvas.h"

namespace {

using engine::GameObject;
using State = TipItem::tipState;

class RisingTipsTest : public testsupport::RoadTest {
protected:
    void SetUp() override {
        RoadTest::SetUp();
        ui_ = PlaceUI();
        ASSERT_NE(ui_, nullptr);
    }
    static std::string TextAt(const TipItem& tip, const std::string& path) {
        GameObject* o = tip.itemTrans.Get() ? tip.itemTrans->Find(path) : nullptr;
        auto* t = o ? o->GetComponent<engine::ui::Text>() : nullptr;
        return t ? t->text() : "(none)";
    }
    static float Y(const TipItem& tip) { return tip.itemTrans->position().y; }
    static float Alpha(const TipItem& tip) { return tip.cgroup->alpha; }
    bool PanelOpen() const { return ui_->IsUIOpen(BuoyancyPromptManager::UINAME); }

    UIManager* ui_ = nullptr;
};

TEST_F(RisingTipsTest, ATipGrowsInNineFramesToOneAndAThirdWaitsThenRisesAndFades) {
    ui_->ShowGetItemTip(1, "item_gold", "Gold", 500, 0);
    BuoyancyPromptManager* tips = BuoyancyPromptManager::Instance();
    ASSERT_NE(tips, nullptr);
    ASSERT_EQ(tips->tipItemsList.size(), 1u);
    TipItem& tip = *tips->tipItemsList[0];
    EXPECT_EQ(tip.currState, State::Change);
    EXPECT_FLOAT_EQ(tip.itemTrans->localScale().x, 0);
    EXPECT_FLOAT_EQ(Y(tip), tips->StarPos.y);
    EXPECT_FLOAT_EQ(tip.ChangeY, tips->StarPos.y + 64 + 5);  // "bg" is 64 high
    EXPECT_GT(tips->EndY, tip.ChangeY);
    EXPECT_EQ(TextAt(tip, "type_1/gold_number"), "<color=#ffe400>Gold</color> x500");
    EXPECT_EQ(TextAt(tip, "type_1/ui_acquisition"), "Obtained");
    EXPECT_FALSE(tip.itemTrans->Find("type_2")->activeSelf());

    for (int frame = 1; frame <= 9; ++frame) {
        Frames(1);
        EXPECT_NEAR(tip.itemTrans->localScale().x, 0.15f * static_cast<float>(frame), 1e-4f) << frame;
        EXPECT_EQ(tip.currSubState, TipItem::SubState::largen);
    }
    Frames(1);
    EXPECT_NEAR(tip.itemTrans->localScale().y, 1.35f, 1e-4f);
    EXPECT_EQ(tip.currSubState, TipItem::SubState::wait);
    Frames(11);
    EXPECT_EQ(tip.currSubState, TipItem::SubState::wait);
    Frames(1);  // 0.2 s waited
    EXPECT_EQ(tip.currSubState, TipItem::SubState::move1);
    EXPECT_FLOAT_EQ(Y(tip), tips->StarPos.y);
    Frames(10);  // 7 units a frame, fading by the frame time
    EXPECT_NEAR(Y(tip), tips->StarPos.y + 70, 1e-3f);
    EXPECT_EQ(tip.currState, State::Change);
    Frames(1);  // past its change height: the next tip may start
    EXPECT_EQ(tip.currState, State::Move);
    EXPECT_NEAR(Y(tip), tips->StarPos.y + 70, 1e-3f);
    Frames(19);
    EXPECT_NEAR(Y(tip), tips->StarPos.y + 7 * 29, 1e-3f);
    EXPECT_NEAR(Alpha(tip), 1 - 29 / 60.0f, 1e-3f);
    EXPECT_GT(Alpha(tip), 0);
    Frames(31);  // past a second of rising it is fully transparent
    EXPECT_NEAR(Alpha(tip), 0, 1e-5f);
    // A second tip, started now, keeps the panel open while the first goes idle.
    ui_->ShowGetItemTip(2, "item_diamond", "Diamonds", 3, 0);
    ASSERT_EQ(tips->tipItemsList.size(), 2u);
    TipItem& second = *tips->tipItemsList[1];
    EXPECT_EQ(second.currState, State::Change);
    for (int i = 0; i < 600 && tip.currState != State::Null; ++i) Frames(1);
    ASSERT_EQ(tip.currState, State::Null);
    EXPECT_FLOAT_EQ(Alpha(tip), 1);  // idle again: whole, hidden and back at the start
    EXPECT_FLOAT_EQ(Y(tip), tips->StarPos.y);
    EXPECT_FALSE(tip.itemTrans->activeSelf());
    EXPECT_TRUE(PanelOpen());
    for (int i = 0; i < 600 && PanelOpen(); ++i) Frames(1);
    EXPECT_FALSE(PanelOpen());  // the last tip went idle: the panel closes
    EXPECT_EQ(BuoyancyPromptManager::Instance(), nullptr);
}

TEST_F(RisingTipsTest, TipsTogetherStartInTurnEachWhenTheOneBeforeReachesItsChangeHeight) {
    ui_->ShowGetItemTip(2, "item_diamond", "Diamonds", 20, 0);
    ui_->ShowGetItemTip(4, "item_gear", "Gear", 2, 0);
    ui_->ShowGetItemTip(3, "equip_sword", "Sword", 1, 0);
    BuoyancyPromptManager* tips = BuoyancyPromptManager::Instance();
    ASSERT_NE(tips, nullptr);
    ASSERT_EQ(tips->tipItemsList.size(), 3u);
    auto& list = tips->tipItemsList;
    EXPECT_EQ(list[0]->currState, State::Change);
    EXPECT_EQ(list[1]->currState, State::Ready);
    EXPECT_EQ(list[2]->currState, State::Ready);
    EXPECT_EQ(TextAt(*list[0], "type_1/gold_number"), "<color=#ffe400>Diamonds</color> x20");
    EXPECT_EQ(TextAt(*list[1], "type_1/gold_number"), "<color=#ffffff>Gear</color> x2");
    EXPECT_EQ(TextAt(*list[2], "type_1/gold_number"), "<color=#ffffff>Sword</color> x1");

    for (size_t next = 1; next < 3; ++next) {
        int frames = 0;
        while (list[next]->currState == State::Ready && frames < 600) {
            Frames(1);
            ++frames;
            if (list[next]->currState == State::Ready) {
                EXPECT_EQ(list[next - 1]->currState, State::Change) << "tip " << next << " waits";
            }
        }
        EXPECT_EQ(list[next]->currState, State::Change) << next;
        EXPECT_GE(Y(*list[next - 1]), list[next - 1]->ChangeY);
        EXPECT_EQ(list[next - 1]->currState, State::Move);
        EXPECT_FLOAT_EQ(Y(*list[next]), tips->StarPos.y);
    }
}

TEST_F(RisingTipsTest, TheTownHallsSecondLevelAnnouncesSevenKindsAndThePanelClosesAfterTheLast) {
    Structure* hall = Building(kTownHall, 2, 2);
    ASSERT_NE(hall, nullptr);
    std::vector<std::string> kinds;
    for (const BuildingTemplate* t : GameDataManager::GetStructureOpenByCityTownLevel(2))
        kinds.push_back(t->GetName());
    ASSERT_EQ(kinds.size(), 7u);
    hall->SetUpgradeSucc();
    ASSERT_EQ(hall->Data().level, 2);
    BuoyancyPromptManager* tips = BuoyancyPromptManager::Instance();
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(tips->tipItemsList.size(), BuoyancyPromptManager::Max_Tips_Count);
    EXPECT_EQ(tips->queueInfo.size(), 2u);

    // Each tip's texts as it starts to grow, in the order they start.
    std::vector<std::string> left, right;
    std::vector<State> before(tips->tipItemsList.size(), State::Null);
    auto note = [&] {
        EXPECT_LE(tips->tipItemsList.size(), BuoyancyPromptManager::Max_Tips_Count);
        for (size_t i = 0; i < tips->tipItemsList.size(); ++i) {
            const TipItem& tip = *tips->tipItemsList[i];
            if (tip.currState == State::Change && before[i] != State::Change) {
                left.push_back(TextAt(tip, "type_2/text_left"));
                right.push_back(TextAt(tip, "type_2/text_right"));
                EXPECT_FALSE(tip.itemTrans->Find("type_1")->activeSelf());
            }
            before[i] = tip.currState;
        }
    };
    note();
    for (int frame = 0; frame < 3000 && PanelOpen(); ++frame) {
        Frames(1);
        if (PanelOpen()) note();
    }
    EXPECT_EQ(right, kinds);
    EXPECT_EQ(left, std::vector<std::string>(7, "New building unlocked"));
    EXPECT_FALSE(PanelOpen());  // and with it the manager: `tips` is not read again
    Frames(1);
    EXPECT_EQ(BuoyancyPromptManager::Instance(), nullptr);
    // A later gain opens a new panel with a manager of its own.
    ui_->ShowGetItemTip(1, "item_gold", "Gold", 5, 0);
    ASSERT_NE(BuoyancyPromptManager::Instance(), nullptr);
    EXPECT_EQ(BuoyancyPromptManager::Instance()->tipItemsList.size(), 1u);
}

TEST_F(RisingTipsTest, TheTipsPanelIsDrawnOverEveryOtherPanel) {
    ui_->ShowGetItemTip(5, "item_vase", "Vase", 1, 0);
    GameObject* panel = ui_->GetUI(BuoyancyPromptManager::UINAME);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->parent(), nullptr);
    EXPECT_EQ(panel->parent()->GetChild(panel->parent()->childCount() - 1), panel);
    BuoyancyPromptManager* tips = BuoyancyPromptManager::Instance();
    EXPECT_EQ(TextAt(*tips->tipItemsList[0], "type_1/gold_number"), "Vase x1");  // a museum piece as named
}

}  // namespace
