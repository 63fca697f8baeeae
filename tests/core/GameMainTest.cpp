// The city scene's main object on a small map, started from a local save
// with the game clock held: the autosave and its uploads, focus loss and
// return, the tutorial step, screen points to tiles, centring a tile, the
// game states, and the rewarded adverts with their rewards.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "city/BuildControl.h"
#include "city/CameraControl.h"
#include "city/ControlManager.h"
#include "city/MapBuildingManager.h"
#include "city/MapControl.h"
#include "city/MapData.h"
#include "city/RoadControl.h"
#include "core/CityScene.h"
#include "core/EventCenter.h"
#include "core/GameDataManager.h"
#include "core/GameMain.h"
#include "core/GameSetup.h"
#include "core/GameTools.h"
#include "core/LocalDataManager.h"
#include "core/MathTools.h"
#include "core/NetworkManager.h"
#include "core/ResourcesManager.h"
#include "core/TextFormat.h"
#include "core/ui/UIManager.h"
#include "core/ui/UI_Loading.h"
#include "core/ui/UI_hint_common.h"
#include "data/AreaExtend.h"
#include "data/GameConfig.h"
#include "data/TextConstant.h"
#include "devtools/DemoScenes.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "engine/platform/RewardedAds.h"
#include "engine/records/RecordJson.h"
#include "mainscreen/UI_Guide.h"
#include "mainscreen/UI_HeadInfo.h"
#include "support/LogCapture.h"
#include "support/QuestProbe.h"
#include "support/SaveRecordsTest.h"

using engine::Vector2;
using engine::Vector3;

namespace {

// A map of 12 x 12 grass tiles, all open, its first building at (5, 5).
std::string SmallMapXml() {
    const int n = 12;
    MapData m;
    auto grid = [&](int32_t v) { return MapData::Grid<int32_t>(n, std::vector<int32_t>(n, v)); };
    m.map = MapData::Grid<TileInfo>(n, std::vector<TileInfo>(n, TileInfo("map_tile_ground_1", 0)));
    m.areaData = grid(0);
    m.wallsData = std::vector<MapData::Grid<int32_t>>(1, grid(-1));
    m.colliders = grid(0);
    m.buildings = "100210,5,5";
    m.zhuangshi = grid(-1);
    return m.Write();
}

class GameMainTest : public testsupport::SaveRecordsTest {
protected:
    void SetUp() override {
        SaveRecordsTest::SetUp();
        settings.emplace_back("gameServer", engine::Settings::GetString("gameServer"));
        engine::Settings::Set("gameServer", "http://127.0.0.1:9");  // the server is never asked here
        engine::Settings::Set("adsSeconds", "1");
        engine::Settings::Set("adsAutoCloseSeconds", "0.5");
        core::RegisterGame();
        devtools::RegisterDeveloperScenes();
        ResourcesManager::Clear();
        MapBuildingManager::ResetInstance();
        AreaExtendTemplateManager::areaextends.Clear();
        testsupport::WriteFile(engine_->dir() / "map.xml", SmallMapXml());
        ASSERT_TRUE(ResourcesManager::LoadResources());
        ASSERT_TRUE(ResourcesManager::LoadMapInitData());
        MapBuildingManager& map = MapBuildingManager::Instance();
        map.CreateMapParent();
        ASSERT_TRUE(map.LoadMapEditorData());
        ASSERT_TRUE(map.GenerateTileMap());
        NetworkManager::GameStartTime = kClock;
    }
    void TearDown() override {
        for (auto& [key, value] : settings) engine::Settings::Set(key, value);
        engine::Settings::Set("adsMode", "ready");
        GameConfig::OpenGuide = false;
        ResourcesManager::Clear();
        MapBuildingManager::ResetInstance();
        NetworkManager::GameStartTime = 0;
        SaveRecordsTest::TearDown();
    }

    // A saved city of one town hall and a player with two stage records, then the city scene.
    GameMain& EnterCity() {
        auto hall = std::make_shared<StructureData>();
        hall->InitBuildData(100210);
        hall->mapX = hall->mapY = 5;
        hall->resourceName = "building_townhall";
        GameData city;
        city.buildings.push_back(hall);
        PlayerData player;
        player.bag.InitBagGrids();
        player.lastSaveTime = kClock;
        player.mapcopylevels = {std::make_shared<MapcopyLevelInstance>(3),
                                std::make_shared<MapcopyLevelInstance>(4)};
        GameDataManager::WaitForSaveWrite();  // else the last city's write may land over this one
        LocalDataManager::SaveFile(engine::RecordJson::Write(city) + "|" + engine::RecordJson::Write(player),
                                   "playerdata");
        engine::SceneManager::LoadScene(CityScene::NAME);
        for (int i = 0;
             i < 60 && !(GameMain::Instance() && Main().GameStep() == GameMain::GAMESTEP_GAMERUNNING); ++i)
            Frames(1);
        EXPECT_EQ(Main().GameStep(), GameMain::GAMESTEP_GAMERUNNING);
        // The loading window closes a moment later; until then it holds the hint popup back.
        for (int i = 0; i < 300 && UI_Loading::Instance(); ++i) Frames(1);
        EXPECT_EQ(UI_Loading::Instance(), nullptr);
        return Main();
    }
    static GameMain& Main() { return *GameMain::Instance(); }
    // Frames until `seconds` of real time have passed since the start.
    void RunUntilSecond(double seconds) {
        while (engine::Time::realtimeSinceStartupAsDouble() + 1e-6 < seconds) Frames(1);
    }
    static void Focus(bool gained) {
        engine::Engine::DispatchEvent(engine::InputEvent(gained ? engine::InputEventType::FocusGained
                                                                : engine::InputEventType::FocusLost));
    }
    // Runs frames until the advert has loaded.
    void WaitForAdvert() {
        for (int i = 0; i < 300 && !Main().IsAdsReady(); ++i) Frames(1);
        ASSERT_TRUE(Main().IsAdsReady());
    }
    // Shows an advert and runs frames until it has closed by itself.
    void WatchAdvert(int32_t type, std::function<void()> action = {}) {
        WaitForAdvert();
        Main().ShowAds(std::move(action), type);
        for (int i = 0; i < 600 && engine::RewardedAds::isShowing(); ++i) Frames(1);
        Frames(3);  // the closing callbacks
    }

    // What the common hint popup and the toast show now.
    static std::string HintText() {
        UI_hint_common* hint = UI_hint_common::Instance();
        return hint && hint->leveUpText ? hint->leveUpText->text() : std::string();
    }
    static std::string ToastText() {
        engine::GameObject* toast = UIManager::Instance()->go_Remind.Get();
        engine::GameObject* text = toast ? GameTools::GetChildTrans(toast, 0) : nullptr;
        auto* t = text ? text->GetComponent<engine::ui::Text>() : nullptr;
        return t ? t->text() : std::string();
    }
    // The quests' ears for the advert kinds 0..3.
    static std::vector<std::unique_ptr<testsupport::QuestProbe>> WatchProbes() {
        std::vector<std::unique_ptr<testsupport::QuestProbe>> probes;
        for (int kind = 0; kind < 4; ++kind)
            probes.push_back(std::make_unique<testsupport::QuestProbe>(
                MathTools::GetInt(EnumValue(GameConfig::QuestTrigger::WatchAds), kind)));
        return probes;
    }

    std::vector<std::pair<std::string, std::string>> settings;
};

TEST_F(GameMainTest, AutosavesComeOnTheirPeriodAndEveryFourthIsUploaded) {
    GameMain& main = EnterCity();
    engine::Engine::SetDrawing(false);
    EXPECT_GE(main.autoSaveSeconds, 60);
    EXPECT_LE(main.autoSaveSeconds, 89);
    main.autoSaveSeconds = 75;
    main.autoSaveTime = 0;
    testsupport::LogCapture log;
    const double start = engine::Time::realtimeSinceStartupAsDouble();
    std::vector<double> saves, uploads;
    while (saves.size() < 8) {
        Frames(1);
        if (log.Count("SavePlayerData") > static_cast<int>(saves.size()))
            saves.push_back(engine::Time::realtimeSinceStartupAsDouble() - start);
        if (log.Count("SaveGameData_Net") > static_cast<int>(uploads.size())) uploads.push_back(saves.back());
    }
    // The first in the frame in which 75 whole seconds have passed, then every 75 s.
    EXPECT_NEAR(saves[0], 75, 1.5 / 60);
    EXPECT_NEAR(saves[7], 8 * 75, 8 * 1.5 / 60);
    ASSERT_EQ(uploads.size(), 2u);
    EXPECT_EQ(uploads[0], saves[3]);
    EXPECT_EQ(uploads[1], saves[7]);
}

TEST_F(GameMainTest, FocusAwayStampsTheBuildingsAndAReturnCatchesUpOnce) {
    // The start-up report of the platform is the one ignored.
    GameMain& main = EnterCity();
    StructureData& hall = *GameDataManager::buildings()[0];
    const int32_t period = main.autoSaveSeconds;
    testsupport::LogCapture log;
    engine::Time::Jump(120.7 - engine::Time::realtimeSinceStartupAsDouble());
    Frames(1);
    PlayerDataHooks::HoldClock(kClock + 120);
    Focus(false);
    Focus(false);  // minimised while unfocused: one state
    EXPECT_EQ(hall.LogoutTime, kClock + 120);
    EXPECT_EQ(main.offlineNetTime, 120);
    EXPECT_FALSE(log.Contains("SavePlayerData"));  // nothing is saved on the way out

    // Idle battles on both stages, of 1000 s and 200 s.
    for (const auto& stage : GameMain::player->mapcopylevels) {
        stage->lockState = MapcopyLevelInstance::LOCKSTATE_PASSLEVEL;
        stage->onhookState = MapcopyLevelInstance::ONHOOKSTATE_ONHOOKING;
        stage->time = stage->templateId == 3 ? 1000 : 200;
    }
    engine::Time::Jump(420.2 - engine::Time::realtimeSinceStartupAsDouble());
    Focus(true);
    Focus(true);
    EXPECT_EQ(main.autoSaveSeconds, period + 100);
    EXPECT_EQ(hall.LoginTime, kClock + 420);
    EXPECT_EQ(GameMain::player->mapcopylevels[0]->time, 700);
    EXPECT_EQ(GameMain::player->mapcopylevels[1]->onhookState, MapcopyLevelInstance::ONHOOKSTATE_ONHOOKOVER);
    EXPECT_EQ(log.Count("building 1 LoginTime " + std::to_string(kClock + 420) + " LogoutTime " +
                        std::to_string(kClock + 120)),
              1);

    // A second return adds another 100 s to the period.
    Focus(false);
    Focus(true);
    EXPECT_EQ(main.autoSaveSeconds, period + 200);
}

TEST_F(GameMainTest, TheFirstFocusReportOfANewObjectChangesNothing) {
    GameMain& main = EnterCity();
    GameMain* fresh = engine::GameObject::Create("Another")->AddComponent<GameMain>();
    EXPECT_TRUE(fresh->IsFirst);
    int32_t period = fresh->autoSaveSeconds;
    fresh->OnApplicationFocus(true);
    EXPECT_FALSE(fresh->IsFirst);
    EXPECT_EQ(fresh->autoSaveSeconds, period);
    engine::GameObject::DestroyImmediate(fresh->gameObject());
    EXPECT_FALSE(main.IsFirst);
}

TEST_F(GameMainTest, DuringTheTutorialBuffsBoxesAndTheAutosaveStandStill) {
    GameMain& main = EnterCity();
    PlayerData& player = *GameMain::player;
    player.StartProduceBuff(1);
    const int32_t buffSeconds = player.produceBuffs[0].SpeedupSeconds;
    // The player has not finished the tutorial, whose first guide waits for a tap.
    GuideUnit first;
    first.id = 1;
    GuideStepUnit wait;
    wait.stepType = UI_Guide::GUIDE_STEP_REMOVEBTN;
    wait.stepAfterCondition = 3;
    first.steps = {wait};
    GameDataManager::guideUnits[1] = first;
    GameConfig::OpenGuide = true;
    GameDataManager::FlushSave();  // the buff's own save
    testsupport::LogCapture log;
    main.SetGameStep2Guide();
    EXPECT_EQ(main.GameStep(), GameMain::GAMESTEP_GUIDE);
    ASSERT_NE(UI_Guide::Instance(), nullptr);
    EXPECT_EQ(UI_Guide::Instance()->guideProgress->currentGuideId, 1);
    EXPECT_TRUE(UI_Guide::Instance()->isGuide);
    engine::Engine::SetDrawing(false);
    Frames(100 * 60);
    EXPECT_EQ(player.produceBuffs[0].SpeedupSeconds, buffSeconds);
    EXPECT_FALSE(log.Contains("SavePlayerData"));
    EXPECT_FALSE(log.Contains("floating boxes"));
    // Running again: the buff counts down, one second per 60 or 61 frames (the rest is dropped).
    main.SetGameStep(GameMain::GAMESTEP_GAMERUNNING);
    Frames(10 * 61);
    EXPECT_EQ(player.produceBuffs[0].SpeedupSeconds, buffSeconds - 10);
    GameDataManager::guideUnits.clear();
}

TEST_F(GameMainTest, WithTheTutorialOffOrDoneTheGuideStepRunsAtOnce) {
    GameMain& main = EnterCity();
    main.SetGameStep2Guide();
    EXPECT_EQ(main.GameStep(), GameMain::GAMESTEP_GAMERUNNING);
    GameConfig::OpenGuide = true;
    GameMain::player->isGuided = 1;
    main.SetGameStep2Guide();
    EXPECT_EQ(main.GameStep(), GameMain::GAMESTEP_GAMERUNNING);
}

TEST_F(GameMainTest, ScreenPointsTurnIntoTilesRoundingHalvesToEven) {
    EnterCity();
    engine::Camera* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    Vector3 root = MapBuildingManager::Instance().MapPosition();
    const Vector2 centre{engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f};
    struct Case {
        Vector2 world;  // relative to the map root
        Vector2 tile;
    };
    const Case cases[] = {
        {{(10 + 3) * 1.8f, (10 - 3) * 0.9f}, {10, 3}},  // a tile's centre
        {{37.8f, 0}, {10, 10}},                         // 10.5 and 10.5: down to the even 10
        {{41.4f, 0}, {12, 12}},                         // 11.5 and 11.5: up to the even 12
        {{-7.2f, -1.8f}, {3, 1}},                       // tile (-3, -1) beyond the origin: its mirror
    };
    for (const Case& c : cases) {
        cam->gameObject()->SetPosition({root.x + c.world.x, root.y + c.world.y, -10});
        Vector2 tile = GameMain::MouseGridCoOrds(centre);
        EXPECT_EQ(tile.x, c.tile.x) << c.world.x << ", " << c.world.y;
        EXPECT_EQ(tile.y, c.tile.y) << c.world.x << ", " << c.world.y;
    }
}

TEST_F(GameMainTest, CentringATileMovesTheCameraThereInASecond) {
    GameMain& main = EnterCity();
    MapBuildingManager& map = MapBuildingManager::Instance();
    engine::GameObject* camera = CameraControl::Instance()->mTransform.Get();
    bool done = false;
    main.MoveMap2ScreenCenter(Vector2{10.9f, 3.2f}, [&] { done = true; });
    EXPECT_TRUE(map.IsDragMap);
    Frames(30);
    EXPECT_FALSE(done);
    Frames(32);
    EXPECT_TRUE(done);
    EXPECT_FALSE(map.IsDragMap);
    Vector3 target = map.GetWorldPosByMapXY(10, 3);
    EXPECT_NEAR(camera->position().x, target.x, 1e-4);
    EXPECT_NEAR(camera->position().y, target.y, 1e-4);
    EXPECT_FLOAT_EQ(camera->position().z, -10);
}

TEST_F(GameMainTest, EachGameStateAttachesItsInputMode) {
    GameMain& main = EnterCity();
    EXPECT_TRUE(main.IsNormalState());
    ControlManager* hub = ControlManager::Instance();
    ASSERT_NE(hub, nullptr);
    EXPECT_TRUE(hub->IsCurrentControl(&MapControl::Instance()));
    testsupport::LogCapture log;
    main.SetGameState(GameMain::GAMESTATE_EDIT, nullptr);
    EXPECT_TRUE(main.IsEditState());
    EXPECT_TRUE(hub->IsCurrentControl(&BuildControl::Instance()));
    EXPECT_EQ(BuildControl::Instance().CurrentSelBuild(), nullptr);
    main.GameState(GameMain::GAMESTATE_EDITROAD);
    EXPECT_EQ(main.GameState(), GameMain::GAMESTATE_EDITROAD);
    EXPECT_TRUE(hub->IsCurrentControl(&RoadControl::Instance()));
    main.GameState(7);  // no such state: the mode stays
    EXPECT_EQ(main.GameState(), 7);
    EXPECT_TRUE(hub->IsCurrentControl(&RoadControl::Instance()));
    main.GameState(GameMain::GAMESTATE_NORMAL);
    EXPECT_TRUE(hub->IsCurrentControl(&MapControl::Instance()));
}

// ---------------------------------------------------------------- adverts

TEST_F(GameMainTest, AnAdvertWatchedToItsEndRunsTheActionAndPaysTheMainObjectsPart) {
    GameMain& main = EnterCity();
    PlayerData& player = *GameMain::player;
    auto watched = WatchProbes();
    int actions = 0;
    WatchAdvert(2, [&] { ++actions; });
    EXPECT_EQ(actions, 1);
    EXPECT_TRUE(player.IsProduceBuffRun(2));
    EXPECT_EQ(player.GetProcudeBuffTime(2), GameConfig::adsSpeedup[3]);
    EXPECT_EQ(HintText(), TextConstant::adshint_factoryhint().value_or("?"));
    EXPECT_EQ(watched[0]->heard(), 1);
    // The next advert loads at once.
    WaitForAdvert();
    EXPECT_TRUE(main.IsAdsReady());
}

TEST_F(GameMainTest, EachAdvertTypePaysItsOwnPart) {
    GameMain& main = EnterCity();
    PlayerData& player = *GameMain::player;
    auto tabs = TextConstant::buildmenu_tabLabels();

    ASSERT_GE(tabs.size(), 4u);
    for (auto [type, tab] : {std::pair{1000, 1}, {1001, 2}, {1002, 3}}) {
        // A family's delivery time: half for 120 s, named by the family's build-menu tab.
        main.AdsCallback(type);
        EXPECT_TRUE(player.IsProduceBuffRun(type));
        EXPECT_EQ(player.GetProcudeBuffTime(type), 120);
        EXPECT_FLOAT_EQ(player.GetProduceBuffRatio(type), 0.5f);
        EXPECT_EQ(HintText(), FormatText(TextConstant::adshint_opencartimebuff().value_or(""), tabs[tab]));
    }
    EXPECT_EQ(HintText(), "Shops: delivery time halved!");

    auto watched = WatchProbes();
    struct Case {
        int32_t type;
        std::optional<std::string> hint;
        int watchKind;  // -1: none counted
    };
    const Case cases[] = {
        {1, TextConstant::adshint_producehint(), 0},
        {3, TextConstant::adshint_bushint(), 0},
        {99, TextConstant::adshint_itemspeeduphint(), 2},
        {999, TextConstant::adshint_creatingspeeduphint(), 1},
        {397, TextConstant::adshint_battlerewardhint(), -1},
        {398, TextConstant::adshint_recoverystrengthhint(), -1},
        {399, TextConstant::adshint_onhookspeeduphint(), -1},  // the view counts its own
    };
    for (const Case& c : cases) {
        std::vector<int32_t> before;
        for (const auto& p : watched) before.push_back(p->heard());
        main.AdsCallback(c.type);
        EXPECT_EQ(HintText(), c.hint.value_or("?")) << c.type;
        for (size_t kind = 0; kind < 4; ++kind)
            EXPECT_EQ(watched[kind]->heard() - before[kind], static_cast<int>(kind) == c.watchKind ? 1 : 0)
                << c.type;
    }
    EXPECT_TRUE(player.IsProduceBuffRun(1));
    EXPECT_TRUE(player.IsProduceBuffRun(3));

    // Double coins for 300 s, whatever was left.
    GameConfig::DoubleCoinsTime(17);
    main.AdsCallback(777);
    EXPECT_EQ(GameConfig::DoubleCoinsTime(), 300);

    // Types whose askers pay themselves, and unknown types: nothing here.
    std::string before = engine::RecordJson::Write(player);
    const std::string hint = HintText();
    for (int32_t type : {1099, -1, 5, 0}) main.AdsCallback(type);
    EXPECT_EQ(engine::RecordJson::Write(player), before);
    EXPECT_EQ(HintText(), hint);
}

TEST_F(GameMainTest, AnAdvertClosedBeforeItsRewardPaysNothing) {
    GameMain& main = EnterCity();
    engine::Settings::Set("adsMode", "close-early");
    int actions = 0;
    int closedEvents = 0;
    struct Listener {
        int* count;
        void On(int32_t) { ++*count; }
    } listener{&closedEvents};
    EventCenter::AddListener(EventCenter::EventType::RewardedAdClosed, &listener, &Listener::On);
    const std::string hint = HintText();
    testsupport::LogCapture log;
    auto watched = WatchProbes();
    WatchAdvert(99, [&] { ++actions; });
    EXPECT_EQ(HintText(), hint);
    EXPECT_FALSE(log.Contains("广告回调类型"));
    for (const auto& probe : watched) EXPECT_EQ(probe->heard(), 0);
    EventCenter::RemoveListener(EventCenter::EventType::RewardedAdClosed, &listener, &Listener::On);
    EXPECT_EQ(actions, 0);
    EXPECT_EQ(closedEvents, 0);
    EXPECT_FALSE(main.isAdsRewardedOk);
}

TEST_F(GameMainTest, AnAdvertNotReadyShowsTheToastAndKeepsNothing) {
    engine::Settings::Set("adsMode", "fail-load");
    GameMain& main = EnterCity();
    bool ran = false;
    main.ShowAds([&] { ran = true; }, 2);
    EXPECT_EQ(ToastText(), TextConstant::adsnotreadyhint().value_or("?"));
    EXPECT_FALSE(main.IsAdsReady());
    EXPECT_EQ(main.adsCallback, nullptr);
    EXPECT_NE(main.adsType, 2);
    EXPECT_FALSE(ran);
}

TEST_F(GameMainTest, AFailingAdvertServiceIsAskedAgainLessAndLessOften) {
    engine::Settings::Set("adsMode", "fail-load");
    GameMain& main = EnterCity();
    engine::Engine::SetDrawing(false);
    testsupport::LogCapture log;
    // The wait after the next failure; one or two failures may have come while the city opened.
    const double first = main.AdsRetrySeconds();
    ASSERT_LE(first, 8);
    std::vector<double> loads;
    const double until = engine::Time::realtimeSinceStartupAsDouble() + 200;
    while (engine::Time::realtimeSinceStartupAsDouble() < until) {
        Frames(1);
        if (log.Count("HandleRewardedAdFailedToLoad") > static_cast<int>(loads.size()))
            loads.push_back(engine::Time::realtimeSinceStartupAsDouble());
    }
    // Each wait twice the last (2, 4, 8, 16, 32 s), then 60 s at most, plus the service's own load time.
    ASSERT_GE(loads.size(), 6u);
    double wait = first;
    for (size_t i = 0; i + 1 < loads.size(); ++i, wait = std::min(wait * 2, 60.0))
        EXPECT_NEAR(loads[i + 1] - loads[i], wait + 0.25, 0.3) << i;
    EXPECT_LE(loads.size(), 8u);
    // Once the service answers again the next failure waits 2 s.
    engine::Settings::Set("adsMode", "ready");
    for (int i = 0; i < 70 * 60 && !main.IsAdsReady(); ++i) Frames(1);
    ASSERT_TRUE(main.IsAdsReady());
    EXPECT_EQ(main.AdsRetrySeconds(), GameMain::kAdsRetryFirstSeconds);
}

TEST_F(GameMainTest, WithAdvertsSwitchedOffNoAdvertIsReadyAndNoneIsHeard) {
    GameConfig::ShowAds = false;
    int before = EventCenter::ListenerCount(EventCenter::EventType::RewardedAdClosed);
    GameMain& main = EnterCity();
    EXPECT_EQ(main.rewardedAd, nullptr);
    EXPECT_FALSE(main.IsAdsReady());
    // The main object does not listen; the top bar always does, for its day flag, and so
    // does every building, for its effect.
    ASSERT_NE(UI_HeadInfo::Instance(), nullptr);
    int buildings = 0;
    for (const auto& b : GameDataManager::buildings()) buildings += b && b->GetStructure() ? 1 : 0;
    EXPECT_EQ(EventCenter::ListenerCount(EventCenter::EventType::RewardedAdClosed), before + 1 + buildings);
    main.ShowAds(nullptr, 777);
    EXPECT_EQ(ToastText(), TextConstant::adsnotreadyhint().value_or("?"));
    GameConfig::ShowAds = true;
}

}  // namespace
