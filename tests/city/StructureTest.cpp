// The building base: the construction and upgrade countdown and its
// speed-ups, completion and level-up, the catch-up of time away, and the
// records it saves.
#include <gtest/gtest.h>

#include "city/BuildingHintFullTechDiamond.h"
#include "city/BuildingTestSupport.h"
#include "city/MapControl.h"
#include "city/StructureData.h"
#include "core/EventCenter.h"
#include "core/MathTools.h"
#include "core/TextFormat.h"
#include "core/ui/UI_hint_common.h"
#include "data/BuildingTemplate.h"
#include "data/GameItemTemplate.h"
#include "data/TextConstant.h"
#include "engine/Camera.h"
#include "engine/Templates.h"
#include "engine/input/GestureRecognizer.h"
#include "engine/platform/RewardedAds.h"
#include "engine/ui/Builder.h"
#include "mainscreen/QuestionManager.h"
#include "panels/UI_build_SpeedupAndEnter.h"
#include "panels/UI_build_production.h"
#include "panels/UI_build_submenu_speedup.h"
#include "panels/UI_building_time.h"
#include "panels/heroes/UI_Ads_Button.h"
#include "support/LogCapture.h"
#include "support/QuestProbe.h"

namespace {

constexpr int32_t kFarm = 100011;
constexpr int32_t kFarmLevel2 = 10001102;
constexpr int32_t kFlowers = 100289;  // a decoration

// Tests drive a building in two ways: through Frames, where the whole game steps, or by calling
// TimerForBuildOrUpdate and TimeOver directly, where no frame passes and the countdown moves by
// exactly what the test feeds it. Use the second way where the number of seconds matters.
class StructureTest : public testsupport::BuildingTest {
protected:
    // Runs frames until the building's state is `state` (at most `seconds` of play).
    bool RunUntilState(Structure* s, int32_t state, double seconds) {
        // Sixty frames stand for one second, so 1.05 s gives 63 frames. The state is tested before
        // each frame: a building already in it costs no frame, and the return reads it again so
        // that a change in the last frame still counts.
        for (int i = 0; i < static_cast<int>(seconds * 60) && s->Data().State_Animation != state; ++i)
            Frames(1);
        return s->Data().State_Animation == state;
    }
    // An empty string means no hint, no text or a hidden hint object. The active check matters
    // because a hidden popup can still hold the text of its last message.
    static std::string HintText() {
        UI_hint_common* hint = UI_hint_common::Instance();
        return hint && hint->leveUpText && hint->gameObject()->activeSelf() ? hint->leveUpText->text()
                                                                            : std::string();
    }
    static bool AnyActive(const std::vector<engine::Handle<engine::GameObject>>& objs) {
        for (const auto& o : objs)
            if (o && o->activeSelf()) return true;
        return false;
    }
};

TEST_F(StructureTest, ACountdownOfNSecondsEndsAfterNStepsAndALongFrameCountsOneSecond) {
    EnterCity();
    struct Case {
        int32_t seconds;
        std::vector<float> frames;  // frame times fed to the countdown
        int32_t leftAfter;          // seconds left after them
        bool done;
    };
    // Time gathers until it reaches one second, then one step takes one off and the gathered time
    // starts over: 2.5 s at once moves 5 to 4, not to 3, and 0.99 s moves nothing.
    const std::vector<Case> cases = {
        {3, {1, 1}, 1, false},
        {3, {1, 1, 1}, 0, true},
        {5, {2.5f}, 4, false},              // the fraction over one second is dropped
        {5, {0.4f, 0.4f, 0.4f}, 4, false},  // 1.2 s gathered: one second
        {1, {0.99f}, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        Structure* farm = PlaceBuilding(kFarm, 9, 9);
        ASSERT_NE(farm, nullptr);
        farm->Data().BuildingTime = c.seconds;
        // The time must be in the record first: entering the creating state keeps the seconds it
        // finds there and takes them as maxtime, the full length of the countdown.
        farm->SetBuildingState(Structure::STATE_ANIM_CREATING);
        EXPECT_EQ(farm->maxtime, c.seconds);
        for (float dt : c.frames) farm->TimerForBuildOrUpdate(dt);
        EXPECT_EQ(farm->Data().BuildingTime, c.leftAfter);
        EXPECT_EQ(farm->IsNormalAnimState(), c.done);
        EXPECT_EQ(farm->isTimeUpdate, !c.done);
        GameDataManager::DestroyBuilding(farm);
        Frames(1);
    }
}

TEST_F(StructureTest, TheDiamondPriceOfTheRestIsOnePerStartedTwoMinutes) {
    EnterCity();
    // The price rounds up to whole blocks of 120 s: 121 s is one full block and one started, so 2
    // diamonds, and 0 s costs nothing.
    for (auto [seconds, diamonds] :
         std::vector<std::pair<int32_t, int32_t>>{{120, 1}, {121, 2}, {0, 0}, {1, 1}}) {
        EXPECT_EQ(MathTools::GetDiamondsSpeedup(seconds), diamonds) << seconds;
    }
    Structure* farm = PlaceBuilding(kFarm, 9, 9, Structure::STATE_ANIM_CREATING);
    farm->Data().BuildingTime = 121;
    // SpeedUp opens the pay dialog here and finishes nothing yet; the diamonds go when OK is
    // pressed, so 200 less the price of 2 leaves 198 and the construction ends in the same call.
    farm->SpeedUp();
    UI_build_submenu_speedup* pay = UI_build_submenu_speedup::Instance();
    ASSERT_NE(pay, nullptr);
    EXPECT_TRUE(pay->IsShown());
    EXPECT_EQ(pay->Cost(), 2);
    EXPECT_EQ(pay->CostItemId(), GameConfig::DIAMONDID);
    EXPECT_EQ(pay->text_cost->text(), "2");
    pay->btnClick_Ok();
    EXPECT_EQ(GameMain::player->diamond, 198);
    EXPECT_TRUE(farm->IsNormalAnimState());
    EXPECT_FALSE(pay->IsShown());
}

TEST_F(StructureTest, AnAdvertTakesAMinuteOffAndTheSixthOfADayGoesToTheDiamondDialog) {
    EnterCity();
    Structure* farm = PlaceBuilding(kFarm, 9, 9, Structure::STATE_ANIM_CREATING);
    farm->Data().BuildingTime = 40;
    // Adverts may need some frames to become ready, so the wait is capped at 300 of them and the
    // result asserted; an advert that never loads fails the test instead of hanging it.
    for (int i = 0; i < 300 && !GameMain::Instance()->IsAdsReady(); ++i) Frames(1);
    ASSERT_TRUE(GameMain::Instance()->IsAdsReady());

    UI_build_SpeedupAndEnter* bubble = UI_build_SpeedupAndEnter::Instance();
    ASSERT_NE(bubble, nullptr);
    farm->OpenUI();
    ASSERT_TRUE(bubble->IsShown());
    EXPECT_FALSE(bubble->BtnEnterBuilding->gameObject()->activeSelf());  // under construction: no Enter
    EXPECT_TRUE(bubble->BtnSpeedUp->gameObject()->activeSelf());
    bubble->ClickSpeedUp();
    EXPECT_FALSE(bubble->IsShown());
    // The countdown may go on during these frames and during the wait above, so the time left once
    // the 60 s come off is checked as at most 40 - 60 = -20, not as an exact number.
    for (int i = 0; i < 600 && engine::RewardedAds::isShowing(); ++i) Frames(1);
    // 40 - 60: below zero, and the construction ends at its next step.
    EXPECT_LE(farm->Data().BuildingTime, -20);
    EXPECT_EQ(farm->Data().AdsCanSpeedupCreateAndUpgrade, 1);
    // A time below zero does not end the construction by itself; the next one-second step does.
    // The limit of 1.05 s, 63 frames, leaves room for one such step and little more.
    EXPECT_TRUE(RunUntilState(farm, Structure::STATE_ANIM_NORMAL, 1.05));

    // A building that had its five adverts today goes to the pay dialog instead.
    Structure* second = PlaceBuilding(100040, 12, 12, Structure::STATE_ANIM_CREATING);
    second->Data().BuildingTime = 300;
    // With the day's count already at the limit, the same click must open the pay dialog. No frame
    // runs between setting 300 s and reading the price, so it is 300 / 120 = 2.5, rounded up to 3.
    second->Data().AdsCanSpeedupCreateAndUpgrade = GameConfig::AdsSpeedupUpgradeMaxcount;
    second->OpenUI();
    bubble->ClickSpeedUp();
    EXPECT_FALSE(engine::RewardedAds::isShowing());
    UI_build_submenu_speedup* pay = UI_build_submenu_speedup::Instance();
    EXPECT_TRUE(pay->IsShown());
    EXPECT_EQ(pay->Cost(), 3);
    pay->btnClick_Cancel();
    EXPECT_EQ(GameMain::player->diamond, 200);
    EXPECT_TRUE(second->IsCreatingAnimState());
}

TEST_F(StructureTest, ProducersFactoriesAndShopsCarryTheirFamilysMapAdvertWhichSelectsNoBuilding) {
    struct Case {
        const char* model;
        int32_t family;  // 0: no advert button
    };
    const Case cases[] = {
        {"building_farm", 1},     {"building_mine", 1},   {"building_ranch", 1}, {"building_sawmill", 1},
        {"building_smeltery", 2}, {"building_bakery", 3}, {"building_house", 0}, {"building_tavern", 0},
    };
    EnterCity();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        Structure* s = Structure::CreateModel(c.model);
        ASSERT_NE(s, nullptr);
        engine::GameObject* advert = s->gameObject()->Find(AdsSpeedupBtn::RESNAME);
        if (c.family == 0) {
            EXPECT_EQ(advert, nullptr);
        } else {
            ASSERT_NE(advert, nullptr);
            EXPECT_EQ(advert->GetComponent<AdsSpeedupBtn>()->structureType, c.family);
        }
        engine::GameObject::Destroy(s->gameObject());
    }
    Frames(1);

    // A tap on the farm's button, through the real input: the advert, the produce buff, no selection.
    Structure* farm = PlaceBuilding(kFarm, 9, 9);
    for (int i = 0; i < 300 && !GameMain::Instance()->IsAdsReady(); ++i) Frames(1);
    ASSERT_TRUE(GameMain::Instance()->IsAdsReady());
    engine::GameObject* advert = farm->gameObject()->Find(AdsSpeedupBtn::RESNAME);
    ASSERT_NE(advert, nullptr);
    ASSERT_TRUE(advert->activeInHierarchy());
    // The tap needs screen coordinates, so the button's place in the world goes through the main
    // camera. Pick then confirms that this point hits the button and not the farm; otherwise the
    // tap would test something else.
    const engine::Vector3 at = engine::Camera::main()->WorldToScreenPoint(advert->position());
    ASSERT_EQ(engine::GestureRecognizer::Pick({at.x, at.y}), advert) << "nearer than the farm beneath it";
    MapControl::Instance().CurrentSelBuild(nullptr);
    Tap({at.x, at.y});
    EXPECT_TRUE(engine::RewardedAds::isShowing());
    for (int i = 0; i < 600 && engine::RewardedAds::isShowing(); ++i) Frames(1);
    EXPECT_TRUE(GameMain::player->IsProduceBuffRun(1));
    EXPECT_EQ(GameMain::player->GetProcudeBuffTime(1), GameConfig::adsSpeedup[1]);
    EXPECT_EQ(MapControl::Instance().CurrentSelBuild(), nullptr);
    EXPECT_FALSE(UIManager::Instance()->IsUIOpen(UI_build_production::UINAME));
}

TEST_F(StructureTest, AnUpgradingBuildingOffersEnterAndTheBubbleClosesAfterTenSeconds) {
    EnterCity();
    Structure* farm = PlaceBuilding(kFarm, 9, 9);
    // No time is set here: the upgrading state brings its own 20 s. That outlasts the 10 s of the
    // bubble, so the bubble closes by its own clock and not because the upgrade ended.
    farm->SetBuildingState(Structure::STATE_ANIM_UPGRADING);
    UI_build_SpeedupAndEnter* bubble = UI_build_SpeedupAndEnter::Instance();
    farm->OpenUI();
    ASSERT_TRUE(bubble->IsShown());
    EXPECT_TRUE(bubble->BtnEnterBuilding->gameObject()->activeSelf());
    EXPECT_TRUE(bubble->BtnSpeedUp->gameObject()->activeSelf());
    Frames(9 * 60);
    EXPECT_TRUE(bubble->IsShown());
    Frames(62);
    EXPECT_FALSE(bubble->IsShown());
}

TEST_F(StructureTest, AConstructionEndsWithFireworksAndThePopupADecorationAtOnceWithNeither) {
    EnterCity();
    // The probes have to exist before the construction ends, since they count the quest events
    // that arrive while they listen. One finished farm must reach three keys, once each.
    testsupport::QuestProbe atLevel1(QuestionManager::BuildingKey(14, 20, 1)),
        atAnyLevel(QuestionManager::BuildingKey(14, 20, 0)), made(MathTools::GetInt(36, 20));
    Structure* farm = PlaceBuilding(kFarm, 9, 9, Structure::STATE_ANIM_CREATING);
    EXPECT_TRUE(farm->building_CreatingObj->activeSelf());
    EXPECT_FALSE(farm->buildingObject->activeSelf());
    farm->TimeOver();
    EXPECT_TRUE(farm->IsNormalAnimState());
    EXPECT_TRUE(farm->buildingObject->activeSelf());
    EXPECT_FALSE(farm->building_CreatingObj->activeSelf());
    EXPECT_TRUE(AnyActive(farm->Fireworks));
    EXPECT_EQ(HintText(), FormatText(Text("CommHint_CreateOK"), "Farm"));
    // Constructed farms of small type 20: at level 1, at any level, and one made.
    EXPECT_EQ(atLevel1.heard(), 1);
    EXPECT_EQ(atAnyLevel.heard(), 1);
    EXPECT_EQ(made.heard(), 1);
    Frames(2 * 60 + 5);
    EXPECT_FALSE(AnyActive(farm->Fireworks));

    // A decoration is finished the moment it is put down: no popup, no fireworks, no walls.
    if (UI_hint_common* hint = UI_hint_common::Instance()) hint->gameObject()->SetActive(false);
    Structure* flowers = PlaceBuilding(kFlowers, 12, 3, Structure::STATE_ANIM_PREVIEW);
    flowers->PutDown();
    EXPECT_TRUE(flowers->IsNormalAnimState());
    EXPECT_FALSE(flowers->isTimeUpdate);
    EXPECT_EQ(HintText(), "");
    EXPECT_FALSE(AnyActive(flowers->Fireworks));
    EXPECT_FALSE(AnyActive(flowers->walls));
    EXPECT_EQ(Flag(12, 3), EnumValue(GameConfig::TileFlag::MAPFLAG_HOUSE));
}

TEST_F(StructureTest, AnUpgradeMovesTheRecordToTheNextLevelAndKeepsItsCell) {
    EnterCity();
    Structure* farm = PlaceBuilding(kFarm, 9, 9);
    ASSERT_TRUE(farm->Data().CanUpgrade());
    EXPECT_EQ(GameMain::player->goldCoin, 50000 - 2700);
    farm->SetBuildingState(Structure::STATE_ANIM_UPGRADING);
    EXPECT_EQ(farm->Data().BuildingTime, 20);
    EXPECT_TRUE(farm->isTimeUpdate);
    // Nineteen steps leave 1 of the 20 s and the building still upgrading; the twentieth brings it
    // to zero and levels it up within the same step.
    for (int i = 0; i < 19; ++i) farm->TimerForBuildOrUpdate(1);
    EXPECT_TRUE(farm->IsUpgradingAnimState());
    farm->TimerForBuildOrUpdate(1);
    EXPECT_TRUE(farm->IsNormalAnimState());
    EXPECT_EQ(farm->Data().id, kFarmLevel2);
    EXPECT_EQ(farm->Data().level, 2);
    EXPECT_EQ(farm->Template()->id, kFarmLevel2);
    // The store's limit belongs to the level, so it has to be refreshed together with the id;
    // otherwise the farm would keep its level 1 capacity.
    EXPECT_EQ(farm->Data().depot.limitCapacity(), farm->Template()->stock);
    EXPECT_EQ(HintText(), FormatText(Text("CommHint_Levelup"), "Farm", 2));
    EXPECT_EQ(Flag(9, 9), EnumValue(GameConfig::TileFlag::MAPFLAG_DOORRIGHT));
}

TEST_F(StructureTest, ATownHallLevelUpAnnouncesEachNewlyOpenedKindOnce) {
    EnterCity();
    Structure* hall = TownHall();
    ASSERT_NE(hall, nullptr);
    // The expected list is taken from the templates before the level-up. Tips and saved ids are
    // compared with it in this order below, so both the set and its order are checked.
    std::vector<const BuildingTemplate*> opened = GameDataManager::GetStructureOpenByCityTownLevel(2);
    ASSERT_FALSE(opened.empty());
    testsupport::QuestProbe hallAt2(MathTools::GetInt(19, 2));
    hall->SetBuildingState(Structure::STATE_ANIM_UPGRADING);
    hall->TimeOver();
    EXPECT_EQ(hall->Data().level, 2);
    // One two-text tip per kind: those on the tip objects, then those waiting for one.
    BuoyancyPromptManager* tips = BuoyancyPromptManager::Instance();
    ASSERT_NE(tips, nullptr);
    std::vector<std::pair<std::string, std::string>> shown;
    // Not every tip has to be on screen at once: those without a tip object wait in queueInfo.
    // Both lists are joined, shown ones first, which gives the full sequence without running
    // frames.
    for (const auto& tip : tips->tipItemsList) {
        auto text = [&](const char* path) {
            engine::GameObject* o = tip->itemTrans->Find(path);
            return o->GetComponent<engine::ui::Text>()->text();
        };
        EXPECT_EQ(tip->itemType, 6);
        shown.emplace_back(text("type_2/text_left"), text("type_2/text_right"));
    }
    // A waiting tip holds the title in its icon field and the kind's name in name, which is why
    // these two make up the same pair as the left and right texts.
    for (const auto& waiting : tips->queueInfo) shown.emplace_back(waiting.icon, waiting.name);
    std::vector<std::pair<std::string, std::string>> expected;
    for (const BuildingTemplate* kind : opened)
        expected.emplace_back(Text("common_openstructuretitle"), kind->GetName());
    EXPECT_EQ(shown, expected);
    std::vector<int32_t> ids;
    for (const BuildingTemplate* kind : opened) ids.push_back(kind->id);
    EXPECT_EQ(LocalDataManager::OpenStructures(), ids);
    EXPECT_EQ(hallAt2.heard(), 1);  // the town hall at level 2
}

TEST_F(StructureTest, TheCatchUpShortensACountdownOrFinishesItWithinASecond) {
    EnterCity();
    struct Case {
        int32_t state, left, away;
        int32_t leftAfter;
    };
    // The time left is the old time less the time away, but not below one second: 100 - 40 = 60,
    // while 100 - 5000 becomes 1. The catch-up itself completes nothing in these cases; the normal
    // step that follows does.
    const std::vector<Case> cases = {
        {Structure::STATE_ANIM_CREATING, 100, 40, 60},
        {Structure::STATE_ANIM_CREATING, 100, 100, 1},  // equal: one more second
        {Structure::STATE_ANIM_CREATING, 100, 5000, 1},
        {Structure::STATE_ANIM_UPGRADING, 20, 20, 1},
        {Structure::STATE_ANIM_CREATING, 100, -50, 100},  // a clock that went back lengthens nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.state) + " " + std::to_string(c.left) + " " + std::to_string(c.away));
        Structure* farm = PlaceBuilding(kFarm, 9, 9, c.state);
        StructureData& data = farm->Data();
        data.BuildingTime = c.left;
        data.LogoutTime = kClock;
        data.LoginTime = kClock + c.away;
        data.ComputeOfflineGain();
        EXPECT_EQ(data.BuildingTime, c.leftAfter);
        EXPECT_EQ(data.State_Animation, c.state);
        EXPECT_TRUE(farm->isTimeUpdate);
        if (c.leftAfter == 1) {
            farm->TimerForBuildOrUpdate(1);
            EXPECT_TRUE(farm->IsNormalAnimState());
        }
        GameDataManager::DestroyBuilding(farm);
        Frames(1);
    }
}

TEST_F(StructureTest, WithTheTutorialSwitchedOffTheCatchUpFinishesNothingFree) {
    for (bool tutorial : {false, true}) {
        SCOPED_TRACE(tutorial);
        // The switch works together with isGuided = 0: with the tutorial on, ten seconds away
        // finish a construction of 500 s at once; with it off, the same record stays under
        // construction.
        GameConfig::OpenGuide = tutorial;
        EnterCity({}, [](PlayerData& p) { p.isGuided = 0; });
        ASSERT_EQ(GameMain::player->isGuided, 0);
        Structure* farm = PlaceBuilding(kFarm, 9, 9, Structure::STATE_ANIM_CREATING);
        farm->Data().BuildingTime = 500;
        farm->Data().LogoutTime = kClock;
        farm->Data().LoginTime = kClock + 10;
        farm->Data().ComputeOfflineGain();
        EXPECT_EQ(farm->IsNormalAnimState(), tutorial);
        EXPECT_EQ(farm->IsCreatingAnimState(), !tutorial);
        // OpenGuide is global and outlives the test, so it is put back. Forgetting the game and
        // loading the empty scene lets the second pass enter a new city without anything of the
        // first.
        GameConfig::OpenGuide = false;
        LoadedGame::Forget();
        engine::SceneManager::LoadScene(kEmptyScene);
        Frames(2);
    }
}

TEST_F(StructureTest, AnUpgradeWithoutANextLevelStartsNothingAndFinishesNothing) {
    EnterCity();
    Structure* flowers = PlaceBuilding(kFlowers, 12, 3);  // one level only
    ASSERT_LE(flowers->Template()->nextLevelId, 0);
    testsupport::LogCapture log;
    // The state is written into the record directly, without SetBuildingState, so that
    // SetUpgradeSucc is the first code to meet the absent next level.
    flowers->Data().State_Animation = Structure::STATE_ANIM_UPGRADING;
    flowers->SetUpgradeSucc();
    EXPECT_EQ(flowers->Data().id, kFlowers);
    EXPECT_EQ(flowers->Data().level, 1);
    EXPECT_TRUE(flowers->IsNormalAnimState());
    EXPECT_TRUE(log.Contains("without a next level"));
}

TEST_F(StructureTest, TheCountdownBarFollowsTheBuildingAndShowsHoursMinutesSeconds) {
    struct Case {
        int32_t time, maxTime;
        const char* text;
        float fill;
    };
    // The fill is the part already done, 1 - time / maxTime: 1 - 3725 / 7200 = 0.4826. A time
    // below zero reads as zero, and hours run past 24 without turning into days: 90061 s is 25 h,
    // 1 min and 1 s.
    for (const Case& c : std::vector<Case>{{3725, 7200, "01:02:05", 0.48263f},
                                           {0, 20, "00:00:00", 1},
                                           {20, 20, "00:00:20", 0},
                                           {5, 0, "00:00:05", 1},  // no length: a full bar
                                           {5, -3, "00:00:05", 1},
                                           {-20, 20, "00:00:00", 1},
                                           {90061, 100000, "25:01:01", 0.09939f}}) {
        EXPECT_EQ(UI_building_time::TimeText(c.time), c.text) << c.time;
        EXPECT_NEAR(UI_building_time::Fill(c.time, c.maxTime), c.fill, 1e-4) << c.time << " " << c.maxTime;
    }
    EnterCity();
    Structure* farm = PlaceBuilding(kFarm, kHallX, kHallY + 3, Structure::STATE_ANIM_CREATING);
    Frames(2);
    UI_building_time* bar = farm->timer.Get();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->gameObject()->parent(), UIManager::Instance()->HudParent.Get());
    EXPECT_EQ(bar->text_name->text(), "Farm");
    EXPECT_EQ(bar->text_time->text(), "00:00:20");
    EXPECT_FALSE(bar->text_time->raycastTarget);
    farm->TimeOver();
    // The farm lets go of its bar, while the object itself is pooled and not destroyed; that is
    // why the raw pointer can still be read below.
    EXPECT_EQ(farm->timer.Get(), nullptr);
    EXPECT_FALSE(bar->gameObject()->activeSelf());  // back in the pool
}

TEST_F(StructureTest, StoreAndBroadcastSignsKeepTheirPathsApart) {
    // The starting farm of a city is often instance 4; a warehouse broadcast is key 4.
    EnterCity({Record(kFarm, 9, 9, 4), Record(100225, 12, 12, 5), Record(100237, 12, 6, 6)});
    Structure* farm = GameDataManager::GetStructureByInsId(4);
    Structure* warehouse = GameDataManager::GetStructureByInsId(5);
    Structure* museum = GameDataManager::GetStructureByInsId(6);
    ASSERT_TRUE(farm && warehouse && museum);
    // A sign that was taken down may still exist, moved far off the map, so a position below -900
    // counts as not shown, the same as no sign at all. Otherwise the result is the index of the
    // picture on show.
    auto shown = [](Structure* s) {
        engine::GameObject* sign = s->UI_hintnew.Get();
        if (!sign || sign->position().x < -900) return -1;
        return sign->GetComponent<BuildingHintFullTechDiamond>()->Shown();
    };
    EventCenter::Broadcast(EventCenter::EventType::ChangeStructureState, EventCenter::IntArray{4, 1});
    EXPECT_EQ(shown(warehouse), 2);  // the full crate
    EXPECT_EQ(shown(farm), -1);      // instance 4 is no warehouse
    // The first number is a broadcast key, not an instance id: key 5 raises the museum's sign
    // although instance 5 is the warehouse. The second number switches the sign on or off.
    EventCenter::Broadcast(EventCenter::EventType::ChangeStructureState, EventCenter::IntArray{5, 1});
    EXPECT_EQ(shown(museum), 0);  // the diamond
    EXPECT_EQ(shown(warehouse), 2);
    EventCenter::Broadcast(EventCenter::EventType::ChangeStructureState, EventCenter::IntArray{4, 0});
    EXPECT_EQ(shown(warehouse), -1);

    // The farm's own store: its current product at capacity raises its sign, one less takes it down.
    StructureData& data = farm->Data();
    const int32_t wheat = farm->maxBuildTemp->produceItems[0]->id;
    data.AddDepot(999, 5);  // another item leaves the sign alone
    EXPECT_EQ(shown(farm), -1);
    data.AddDepot(wheat, data.depot.limitCapacity());
    EXPECT_EQ(shown(farm), 2);
    // One below capacity is enough to take the sign down, although the five of item 999 are still
    // in the store.
    data.DeleteDepot(wheat, 1);
    EXPECT_EQ(shown(farm), -1);
}

TEST_F(StructureTest, ARecordWithoutTemplateOrModelStaysInTheSaveAsReadOffTheMap) {
    auto unknown = Record(kFarm, 9, 9, 2);
    unknown->id = 4242;  // no such template
    auto noModel = Record(kFarm, 12, 12, 3);
    noModel->resourceName = "building_nowhere";
    testsupport::LogCapture log;
    EnterCity({unknown, noModel});
    // Both records stay in the list beside the town hall, which makes three; what they lack is a
    // building on the map.
    EXPECT_EQ(GameDataManager::buildings().size(), 3u);
    EXPECT_EQ(unknown->GetStructure(), nullptr);
    EXPECT_EQ(noModel->GetStructure(), nullptr);
    EXPECT_TRUE(log.Contains("no building template"));
    EXPECT_TRUE(log.Contains("no building model \"building_nowhere\""));
    EXPECT_EQ(Flag(12, 12), 0);
    GameDataManager::FlushSave();
    const std::string save = SaveText();
    EXPECT_NE(save.find("\"id\":4242"), std::string::npos);
    EXPECT_NE(save.find("\"resourceName\":\"building_nowhere\""), std::string::npos);
}

TEST_F(StructureTest, ABarracksGivesOnlyTheSoldierTypesThePlayerLacks) {
    EnterCity();
    PlayerData& player = *GameMain::player;
    StructureData cursor;
    cursor.InitBuildData(100027);
    // A second barracks record finds all four soldier types present and adds none, so the count
    // stays at 4.
    StructureData barracks;
    barracks.InitBuildData(100027);
    ASSERT_EQ(player.soldierUpgradeInstances.size(), 4u);
    // Removes the third type, so the next barracks has exactly one gap to fill. The new entry goes
    // to the end of the list, yet its InstanceId is 2, the same as its index in SoldierIds, and
    // not its place in the list, 3.
    player.soldierUpgradeInstances.erase(player.soldierUpgradeInstances.begin() + 2);
    StructureData third;
    third.InitBuildData(100027);
    ASSERT_EQ(player.soldierUpgradeInstances.size(), 4u);
    EXPECT_EQ(player.soldierUpgradeInstances.back().templateId, GameConfig::SoldierIds[2]);
    EXPECT_EQ(player.soldierUpgradeInstances.back().InstanceId, 2);
}

TEST_F(StructureTest, DestroyingABuildingSetsEveryHeroTiedToItFree) {
    EnterCity();
    Structure* house = PlaceBuilding(100227, 9, 9);
    const int32_t id = house->Data().instanceId;
    PlayerData& player = *GameMain::player;
    // Three heroes cover the cases: one who lives in the house, one who works in it, and one who
    // lives in another building and must stay untouched.
    auto resident = SampleHero();
    resident->heroHouseInsId = id;
    resident->SetHeroState(GameConfig::HeroWorkState::Rest);
    auto worker = SampleHero();
    worker->instanceId = 2;
    worker->stayStructureInsId = id;
    worker->SetHeroState(GameConfig::HeroWorkState::Work);
    auto other = SampleHero();
    other->instanceId = 3;
    other->heroHouseInsId = id + 7;
    other->SetHeroState(GameConfig::HeroWorkState::Rest);
    player.herosData = {resident, worker, other};
    house->Data().EnterHeroInsId = 1;
    EXPECT_FALSE(house->CanDestroy());  // its resident still lives there
    // CanDestroy goes by the house's own EnterHeroInsId: the resident still names this house as
    // home, and the house can nevertheless go.
    house->Data().EnterHeroInsId = -1;
    ASSERT_TRUE(house->CanDestroy());
    testsupport::QuestProbe demolished(20);
    GameDataManager::DestroyBuilding(house);
    Frames(1);
    EXPECT_EQ(GameDataManager::GetStructureDataByInsId(id), nullptr);
    // Both links are cleared to -1. A hero who kept the old number would belong to the next
    // building that gets it, and the new house below does get it.
    EXPECT_EQ(resident->heroHouseInsId, -1);
    EXPECT_EQ(worker->stayStructureInsId, -1);
    EXPECT_EQ(resident->state, EnumValue(GameConfig::HeroWorkState::NONE));
    EXPECT_EQ(worker->state, EnumValue(GameConfig::HeroWorkState::NONE));
    EXPECT_EQ(other->heroHouseInsId, id + 7);
    EXPECT_EQ(other->state, EnumValue(GameConfig::HeroWorkState::Rest));
    EXPECT_EQ(demolished.heard(), 1);
    // The id is handed out again and brings no hero.
    Structure* next = PlaceBuilding(100227, 9, 9);
    EXPECT_EQ(next->Data().instanceId, id);
    EXPECT_EQ(GameDataManager::FindNoHouseHero(), resident);
}

}  // namespace
