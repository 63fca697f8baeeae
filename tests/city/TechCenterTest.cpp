// The technology centre: its list of technologies, the research rules and
// countdowns, the catch-up of the time away, the bonus a farm reads, and the
// two panels (research for gold, finish for diamonds through the pay dialog).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "city/BuildingTestSupport.h"
#include "city/TechCenter.h"
#include "core/GameDataManager.h"
#include "core/GameMain.h"
#include "core/LoadedGame.h"
#include "core/MyTimer.h"
#include "core/ui/UIManager.h"
#include "data/TechnologyTemplate.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/motion/Skeleton.h"
#include "engine/ui/Canvas.h"
#include "panels/UI_build_TechCenter.h"
#include "panels/UI_build_submenu_speedup.h"
#include "support/LogCapture.h"
#include "support/QuestProbe.h"

namespace {

constexpr int32_t kCentre = 100247;
constexpr int32_t kFarm = 100011;
constexpr int32_t kYield = 10020;  // the farm's "Yield Process": 60 s, then 10021 -> 10022 (300 s)
constexpr int32_t kFarmCoin = 10030;

// The centre has instance id 2 and the farm 3, and Farm() relies on that 3. Centre(), Yield() and
// Farm() look their object up anew at each call, so they stay right after a test loads another
// city, but Yield() needs a centre to be there.
class TechCenterTest : public testsupport::BuildingTest {
protected:
    // A city with a technology centre at (9, 9) and a farm at (9, 3).
    void EnterTechCity(const std::function<void(TechnologyInstance&)>& shape = {}) {
        auto centre = Record(kCentre, 9, 9, 2);
        centre->LogoutTime = kClock;  // saved just now: no time away at the login
        centre->techList = TechCenter::InitTechnologyInstances();
        if (shape)
            for (auto& t : centre->techList)
                if (t.instanceId == kYield) shape(t);
        EnterCity({centre, Record(kFarm, 9, 3, 3)}, [](PlayerData& p) { p.goldCoin = 50000; });
    }
    static TechCenter* Centre() {
        StructureData* d = GameDataManager::GetTechCenter();
        return d ? dynamic_cast<TechCenter*>(d->GetStructure()) : nullptr;
    }
    static TechnologyInstance& Yield() { return *Centre()->GetTechnologyInstance(kYield); }
    static Structure* Farm() {
        StructureData* d = GameDataManager::GetStructureDataByInsId(3);
        return d ? d->GetStructure() : nullptr;
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60)); }
};

TEST_F(TechCenterTest, TheListHoldsEveryChainOfTheEighteenBuildingsAndTheirTabs) {
    const auto list = TechCenter::InitTechnologyInstances();
    EXPECT_EQ(list.size(), 36u);
    for (const auto& t : list) {
        // The two ids agree only at level 0: instanceId names the chain for good, while templateId
        // moves on with the level, as from 10020 to 10021 in the next test.
        EXPECT_EQ(t.templateId, t.instanceId);
        EXPECT_EQ(t.level, 0);
        EXPECT_EQ(t.upgradeSeconds, 0);
    }
    EXPECT_EQ(list[0].instanceId, kYield);  // the farm comes first, slot 2 then slot 3
    EXPECT_EQ(list[1].instanceId, kFarmCoin);
    // A row has four slots, with -1 for an empty one; a building id without technologies gives a
    // row of four -1, not an error.
    EXPECT_EQ(TechCenter::GetTechnologyInstances(kFarm), (TechCenter::Row{-1, -1, kYield, kFarmCoin}));
    EXPECT_EQ(TechCenter::GetTechnologyInstances(1), (TechCenter::Row{-1, -1, -1, -1}));
    const auto types = TechCenter::GetTechTypes();
    ASSERT_EQ(types.size(), 18u);
    EXPECT_EQ(types[0], EnumValue(GameConfig::BUILDINGTYPE::Produce));
}

TEST_F(TechCenterTest, AResearchTakesItsLevelsTimeEndsOnceAndTheFarmsBatchGrows) {
    EnterTechCity();
    testsupport::QuestProbe quests(22);
    ASSERT_NE(Centre(), nullptr);
    ASSERT_NE(Farm(), nullptr);
    EXPECT_EQ(Farm()->GetItemProcudeCount(), 5);
    EXPECT_EQ(Centre()->GetTechValue(kYield), 0);  // level 0 adds nothing

    ASSERT_TRUE(Centre()->CanUpgrade(kYield));
    Centre()->StartUpgradeTech(kYield);
    // The first research takes the time of the chain's first template. After it the next template
    // counts: at level 1 the record holds 10021, and the research that follows takes the 300 s of
    // 10022.
    EXPECT_EQ(Yield().upgradeSeconds, 60);  // level 0: 10020's own time
    ASSERT_NE(TechCenter::GetMyTimerByTechInsId(kYield), nullptr);
    EXPECT_EQ(TechCenter::GetMyTimerByTechInsId(kYield)->gameObject()->name(), "techupgrade_10020");
    // A set blocks only itself: the farm's other technology waits, other buildings' do not.
    EXPECT_FALSE(Centre()->CanUpgrade(kFarmCoin));
    const int32_t other = TechCenter::GetTechnologyInstances(100030)[2];
    EXPECT_TRUE(Centre()->CanUpgrade(other));
    // An id in no row shares its set with no running research, so this check has nothing to
    // refuse.
    EXPECT_TRUE(Centre()->CanUpgrade(424242));  // in no row

    // The two waits sit on either side of the 60 s mark: nothing may change at 59.5 s, and
    // everything must have changed at 60.5 s.
    Seconds(59.5);
    EXPECT_EQ(Yield().level, 0);
    Seconds(1);
    EXPECT_EQ(Yield().level, 1);
    EXPECT_EQ(Yield().templateId, 10021);
    EXPECT_EQ(Yield().upgradeSeconds, 0);
    EXPECT_EQ(quests.heard(), 1);
    EXPECT_EQ(Farm()->GetItemProcudeCount(), 6);
    EXPECT_TRUE(Centre()->CanUpgrade(kFarmCoin));

    // From level 1 the next template's time: 10022's 300 s.
    Centre()->StartUpgradeTech(kYield);
    EXPECT_EQ(Yield().upgradeSeconds, 300);
}

TEST_F(TechCenterTest, NoTimeEndsAtOnceAndTheWorkCheckFollowsAMinute) {
    EnterTechCity();
    // A level without time ends as it starts.
    auto& table = TechnologyTemplateManager::technologys;
    // The templates are one shared table, so the changed time reaches every reader of it and has
    // to be put back before the test ends, or later tests would run with it.
    TechnologyTemplate* first = const_cast<TechnologyTemplate*>(table.Find(kFarmCoin));
    ASSERT_NE(first, nullptr);
    const int32_t saved = first->mergetime;
    first->mergetime = 0;
    Centre()->StartUpgradeTech(kFarmCoin);
    Frames(1);
    EXPECT_EQ(Centre()->GetTechnologyInstance(kFarmCoin)->level, 1);
    first->mergetime = saved;

    // Starting does not switch the animation; the work check, once a minute, does.
    TechnologyTemplate* yield = const_cast<TechnologyTemplate*>(table.Find(kYield));
    const int32_t yieldTime = yield->mergetime;
    // 200 s keep the research running past the 62 s waited below. The template can be restored
    // right after the start, because the start has copied the time into upgradeSeconds.
    yield->mergetime = 200;
    engine::Skeleton* fig = Centre()->buildingArmature.Get();
    ASSERT_NE(fig, nullptr);
    Centre()->StartUpgradeTech(kYield);
    yield->mergetime = yieldTime;
    Frames(2);
    EXPECT_NE(fig->currentAnimation(), "act_B_TechCenter_working");
    Seconds(62);
    EXPECT_EQ(fig->currentAnimation(), "act_B_TechCenter_working");
    // StartUpgradeTech takes a full time only when none is left; with upgradeSeconds above zero it
    // goes on from there. The research then ends after a second, and the next work check puts the
    // normal animation back.
    Yield().upgradeSeconds = 1;
    Centre()->StartUpgradeTech(kYield);  // goes on with the one second left
    Seconds(62);
    EXPECT_EQ(Yield().upgradeSeconds, 0);
    EXPECT_EQ(fig->currentAnimation(), "act_B_TechCenter_normal");
}

TEST_F(TechCenterTest, TheCatchUpEndsAResearchOnceOrLetsItEndAfterTheSecondsLeft) {
    struct Case {
        int32_t left, away;
        int32_t levelAtReturn;
        int32_t endsAfter;  // seconds after the return; -1 when it ended away
    };
    // A time away equal to the time left ends the research at once, unlike the countdown of a
    // building, which keeps one second. With 30 of 40 s away, 10 s are left and must then run down
    // by themselves.
    for (const Case c : {Case{40, 100, 1, -1}, Case{40, 40, 1, -1}, Case{40, 30, 0, 10}}) {
        SCOPED_TRACE(std::to_string(c.left) + " s left, " + std::to_string(c.away) + " s away");
        EnterTechCity();
        testsupport::QuestProbe quests(22);
        ASSERT_NE(Centre(), nullptr);
        // Only the number is set and nothing is started, as in a record read from a save;
        // CheckOffline has to finish the research or start its countdown.
        Yield().upgradeSeconds = 40;
        TechCenter::CheckOffline(Centre()->Data(), c.away);
        EXPECT_EQ(Yield().level, c.levelAtReturn);
        if (c.endsAfter < 0) {
            EXPECT_EQ(Yield().upgradeSeconds, 0);
            Seconds(5);
            EXPECT_EQ(Yield().level, 1);  // exactly one level
            // A research that ended during the time away raises its level without sending the
            // quest event.
            EXPECT_EQ(quests.heard(), 0);
        } else {
            Seconds(c.endsAfter - 0.5);
            EXPECT_EQ(Yield().level, 0);
            Seconds(1);
            EXPECT_EQ(Yield().level, 1);
        }
        LoadedGame::Forget();
        engine::SceneManager::LoadScene(kEmptyScene);
        Frames(2);
    }
}

TEST_F(TechCenterTest, ACentreLoadedWhileUpgradingGoesOnWithItsResearch) {
    auto centre = Record(kCentre, 9, 9, 2);
    centre->techList = TechCenter::InitTechnologyInstances();
    centre->LogoutTime = kClock;
    // Entry 0 is kYield. The centre's own upgrade has 5000 s to go, so 21 s end the research but
    // not the upgrade: the two countdowns do not wait for each other.
    centre->techList[0].upgradeSeconds = 20;
    centre->State_Animation = Structure::STATE_ANIM_UPGRADING;
    centre->BuildingTime = 5000;
    EnterCity({centre});
    ASSERT_NE(Centre(), nullptr);
    Seconds(21);
    EXPECT_EQ(Yield().level, 1);
    EXPECT_EQ(Yield().upgradeSeconds, 0);
}

TEST_F(TechCenterTest, AGameForgottenMidResearchLeavesNoCountdown) {
    EnterTechCity();
    Centre()->StartUpgradeTech(kYield);
    Seconds(2);
    MyTimer* timer = TechCenter::GetMyTimerByTechInsId(kYield);
    ASSERT_NE(timer, nullptr);
    // The handle turns null when the timer object is destroyed; the raw pointer would say nothing
    // about that.
    engine::Handle<MyTimer> handle(timer);
    LoadedGame::Forget();
    Seconds(3);
    EXPECT_EQ(handle.Get(), nullptr);
    EXPECT_EQ(TechCenter::GetMyTimerByTechInsId(kYield), nullptr);
}

TEST_F(TechCenterTest, TheDiamondPriceIsOnePerWholeMinuteAndAtLeastOne) {
    // The seconds are divided by 60 and rounded down, but not below 1: 119 s cost 1 and 120 s cost
    // 2. Buildings price differently, by started blocks of two minutes.
    for (const auto& [seconds, diamonds] :
         std::vector<std::pair<int32_t, int32_t>>{{1, 1}, {59, 1}, {60, 1}, {119, 1}, {120, 2}, {300, 5}})
        EXPECT_EQ(TechCenter::SpeedUpCost(seconds), diamonds) << seconds;
    // The part up to and including the full-width comma is cut off; a text without that comma
    // comes back whole.
    EXPECT_EQ(TechFormats::LastLevelDescription("每批产量，{0}"), "{0}");
    EXPECT_EQ(TechFormats::LastLevelDescription("Output per batch {0}"), "Output per batch {0}");
}

TEST_F(TechCenterTest, TimeInTheBackgroundIsCountedOnce) {
    EnterTechCity();
    Centre()->StartUpgradeTech(kYield);
    Frames(2);
    const int32_t before = Yield().upgradeSeconds;
    // The desktop game keeps stepping while unfocused: the return adds nothing to it.
    GameMain::Instance()->OnApplicationFocus(false);
    Seconds(30);
    GameMain::Instance()->OnApplicationFocus(true);
    Frames(2);
    // If the return added the 30 s once more, the 60 s research would have ended and the level
    // would be 1.
    EXPECT_EQ(Yield().upgradeSeconds, before - 30);
    EXPECT_EQ(Yield().level, 0);
}

class TechPanelsTest : public TechCenterTest {
protected:
    // Goes from the centre's panel to the study panel through child 2 of the first row, which is
    // the farm's. The frames let each panel fill itself before it is read.
    void OpenStudy() {
        Centre()->OpenStructureUI();
        Frames(2);
        ASSERT_NE(UI_build_TechCenter::Instance(), nullptr);
        UI_build_TechCenter::Instance()->ClickStudy(
            UI_build_TechCenter::Instance()->TabList[0].Get()->GetChild(2));
        Frames(2);
        ASSERT_NE(UI_build_TechCenter_study::Instance(), nullptr);
    }
    // In a slot, child 0 is the gold button and child 1 the diamond button. They are reached by
    // position, so a new order of children in the panel breaks these helpers.
    static engine::GameObject* Slot(int k) { return UI_build_TechCenter_study::Instance()->Teches[k].Get(); }
    static engine::ui::Button* Gold(int k) {
        return Slot(k)->GetChild(0)->GetComponent<engine::ui::Button>();
    }
    static engine::ui::Button* Speed(int k) {
        return Slot(k)->GetChild(1)->GetComponent<engine::ui::Button>();
    }
};

TEST_F(TechPanelsTest, ResearchForGoldThenTheNextLevelFinishedForDiamonds) {
    EnterTechCity();
    PlayerData& p = *GameMain::player;
    OpenStudy();
    UI_build_TechCenter* centrePanel = UI_build_TechCenter::Instance();
    // Tab 0 shows the raw-material rows only.
    int shown = 0;
    for (auto& row : centrePanel->TabList) shown += row.Get()->activeSelf() ? 1 : 0;
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, 18);
    // The path goes from the row to its slot holder (child 1), then slot 2, then its bonus text.
    // At level 0 the bonus is +0.
    EXPECT_EQ(centrePanel->TabList[0]
                  .Get()
                  ->GetChild(1)
                  ->GetChild(2)
                  ->GetChild(0)
                  ->GetComponent<engine::ui::Text>()
                  ->text(),
              "+0");
    // Holding a slot shows its technology's hint; letting go hides it.
    engine::GameObject* yieldSlot = centrePanel->TabList[0].Get()->GetChild(1)->GetChild(2);
    EXPECT_EQ(yieldSlot->name(), "10020");
    centrePanel->OnPointerDown(yieldSlot);
    engine::GameObject* hint = centrePanel->HintIns.Get();
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->GetComponent<engine::ui::CanvasGroup>()->alpha, 1);
    EXPECT_EQ(hint->GetChild(0)->GetComponent<engine::ui::Text>()->text(), "Yield Process");
    EXPECT_EQ(hint->GetChild(1)->GetComponent<engine::ui::Text>()->text(), "+0");
    // The hint's children from index 3 on stand for the slots, so slot 2 lights child 5, while
    // child 3, for slot 0, stays dark.
    EXPECT_TRUE(hint->GetChild(3 + 2)->activeSelf());
    EXPECT_FALSE(hint->GetChild(3)->activeSelf());
    centrePanel->OnPointerUp(yieldSlot);
    EXPECT_EQ(hint->GetComponent<engine::ui::CanvasGroup>()->alpha, 0);
    EXPECT_NE(yieldSlot->GetComponent<TechSlotPress>(), nullptr);
    EXPECT_FALSE(Slot(0)->activeSelf());  // the farm has no technology in slots 0 and 1
    EXPECT_TRUE(Slot(2)->activeSelf());
    EXPECT_TRUE(Gold(2)->gameObject()->activeSelf());
    EXPECT_FALSE(Speed(2)->gameObject()->activeSelf());

    TapButton(Gold(2));
    EXPECT_EQ(p.goldCoin, 48000);
    EXPECT_EQ(Yield().upgradeSeconds, 60);
    EXPECT_FALSE(Gold(2)->gameObject()->activeSelf());
    EXPECT_FALSE(Gold(3)->gameObject()->activeSelf());  // the set researches one at a time
    EXPECT_TRUE(Speed(2)->gameObject()->activeSelf());
    Seconds(61);
    EXPECT_EQ(Yield().level, 1);
    EXPECT_TRUE(Gold(2)->gameObject()->activeSelf());  // the panel filled itself again
    GameDataManager::FlushSave();
    EXPECT_NE(SaveText().find(R"({"instanceId":10020,"level":1,"templateId":10021,"upgradeSeconds":0})"),
              std::string::npos);

    // Level 1 -> 2 takes 300 s; 5 diamonds finish it, counted as a research, no sign.
    TapButton(Gold(2));
    EXPECT_EQ(Yield().upgradeSeconds, 300);
    // Made only now, so that the first research, which ended by its own countdown, is not in the
    // count.
    testsupport::QuestProbe quests(22);
    const int32_t diamonds = p.diamond;
    TapButton(Speed(2));
    UI_build_submenu_speedup* dialog = UI_build_submenu_speedup::Instance();
    ASSERT_TRUE(dialog->IsShown());
    EXPECT_EQ(dialog->Cost(), 5);  // 300 s left: five whole minutes
    TapButton(dialog->btn_ok.Get());
    EXPECT_EQ(p.diamond, diamonds - 5);
    EXPECT_EQ(Yield().level, 2);
    EXPECT_EQ(Yield().templateId, 10022);
    EXPECT_EQ(Yield().upgradeSeconds, 0);
    EXPECT_EQ(quests.heard(), 1);
    Seconds(2);
    EXPECT_EQ(Yield().level, 2);  // the stopped countdown adds nothing
}

TEST_F(TechPanelsTest, AResearchThatEndsUnderAnOpenPayDialogChargesNothing) {
    EnterTechCity();
    PlayerData& p = *GameMain::player;
    OpenStudy();
    TapButton(Gold(2));
    TapButton(Speed(2));
    UI_build_submenu_speedup* dialog = UI_build_submenu_speedup::Instance();
    ASSERT_TRUE(dialog->IsShown());
    const int32_t diamonds = p.diamond;
    // The research needs 60 s, so it has ended by the time OK is tapped. The tap must then neither
    // charge nor raise the level to 2: the purchase has nothing left to finish.
    Seconds(61);  // it ends by itself while the dialog asks
    EXPECT_EQ(Yield().level, 1);
    TapButton(dialog->btn_ok.Get());
    EXPECT_EQ(p.diamond, diamonds);
    EXPECT_EQ(Yield().level, 1);
}

}  // namespace
