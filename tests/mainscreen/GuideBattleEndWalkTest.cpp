// The battle tutorial's second half walked in-process by the real input path,
// from a prepared city where the main tutorial is over and guide 14's choice
// has left the stored place at guide 15: stage 1's set-up from the map button
// (the stage row, the preview's Enter, the infantry slider, Start), the battle
// won and its result left, the bag, an idle battle on stage 1, the hero's
// experience item and the closing words. Each wait is answered as a player
// would answer it. Then the save; and restarts either side of each threshold,
// at each stored step of the bag guide and inside the last guide.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "army/ActorsManager.h"
#include "army/HeroData.h"
#include "army/MapcopyLevelInstance.h"
#include "army/SoldierUpgradeInstance.h"
#include "city/RoadNodeSerialize.h"
#include "city/StructureData.h"
#include "core/GameDataManager.h"
#include "core/GameMain.h"
#include "core/LoadedGame.h"
#include "core/LocalDataManager.h"
#include "core/PlayerData.h"
#include "data/GameConfig.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/input/InputScript.h"
#include "engine/records/JsonText.h"
#include "engine/records/RecordJson.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Slider.h"
#include "mainscreen/GuideProgress.h"
#include "mainscreen/UI_Guide.h"
#include "support/CityGame.h"
#include "support/GuideWalker.h"
#include "support/LocalServer.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using engine::Vector2;
using nlohmann::json;

constexpr int32_t kClock = 1700000000;
constexpr int32_t kLodge = 100227, kTavern = 100259, kBarracks = 100027, kFarm = 100011;
constexpr int32_t kHeroKind = 1000;
constexpr int32_t kInfantry = 50;
constexpr int32_t kExpItem = 401;  // what stage 1 pays besides gold
const std::string kGoMap = "UIRoot/MainUI/UI_MainMenu_Bottom/btn_main/BtnGoMap";

class GuideBattleEndWalkTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.running());
        ASSERT_NO_FATAL_FAILURE(WritePreparedCity());
        game.SetTutorial(true);
        game.SetDrawing(false);  // checked by its logic: frames go undrawn
    }
    void TearDown() override { game.Stop(); }

    // A new player's city, the main tutorial over: the farm and roads it builds, the hero
    // lodge with hero 1000 resting in it, the tavern, the barracks with 50 infantry, and the
    // place guide 14's first choice stores.
    void WritePreparedCity() {
        game.SetTutorial(false);
        ASSERT_TRUE(game.Start(&server, kClock));
        ASSERT_TRUE(game.RunUntilRunning());
        LoadedGame& loaded = LoadedGame::Current();
        PlayerData& player = *loaded.player;
        auto add = [&](int32_t templateId, int32_t x, int32_t y) {
            auto b = std::make_shared<StructureData>();
            b->InitBuildData(templateId);
            b->mapX = x;
            b->mapY = y;
            b->BuildingTime = 0;
            b->State_Animation = StructureData::STATE_ANIM_NORMAL;
            b->LoginTime = b->LogoutTime = kClock;
            loaded.city.buildings.push_back(b);
            return b;
        };
        add(kFarm, 42, 30);
        auto lodge = add(kLodge, 34, 35);
        add(kTavern, 37, 35);
        add(kBarracks, 40, 35);
        ASSERT_FALSE(loaded.city.roadList.empty());
        const std::shared_ptr<RoadNodeSerialize> road = loaded.city.roadList.front();
        for (int32_t x = 41; x <= 43; ++x)
            loaded.city.roadList.push_back(std::make_shared<RoadNodeSerialize>(
                RoadNodeSerialize::Make(x, 31, road->level, road->resourceName)));
        std::shared_ptr<HeroData> hero = ActorsManager::SpawnGuideHero();
        ASSERT_NE(hero, nullptr);
        hero->instanceId = ActorsManager::GetHeroNewInstanceId();
        hero->SetHeroHouse(lodge->instanceId);
        lodge->EnterHeroInsId = hero->instanceId;
        hero->SetHeroState(GameConfig::HeroWorkState::Rest);
        if (hero->strengthMax <= 0) hero->strengthMax = 30;
        hero->strength = hero->strengthMax;
        player.herosData.push_back(hero);
        heroId_ = hero->instanceId;
        ASSERT_FALSE(player.soldierUpgradeInstances.empty());
        player.soldierUpgradeInstances.at(0).soldierCount = kInfantry;
        player.isGuided = 1;
        player.isFightGuided = 0;
        const std::string save =
            engine::RecordJson::Write(loaded.city) + "|" + engine::RecordJson::Write(player);
        game.Stop();
        testsupport::WriteFile(game.SavePath(), save);
        StoreAt(15, 0);
    }
    // The stored place, written as the game writes it (between starts, through a start).
    void StoreAt(int32_t guide, int32_t step) { stored_ = {guide, step}; }
    // A start on the save with the stored place; the first map-button tap opens the tutorial.
    testing::AssertionResult StartAndTapMap() {
        if (!game.Start(&server, kClock + 60)) return testing::AssertionFailure() << "no start";
        if (!game.RunUntilRunning()) return testing::AssertionFailure() << "not running";
        GuideProgress p;
        p.currentGuideId = stored_.first;
        p.currentGuideStepIndex = stored_.second;
        p.stepIndexes = std::vector<int32_t>(40, 0);
        LocalDataManager::SaveGuideFile(&p);
        // The loading window lifts before the town takes taps.
        if (!game.RunUntil([] {
                engine::GameObject* w = engine::SceneManager::FindObject("UIRoot/UI_Loading");
                return !w || !w->activeInHierarchy();
            }))
            return testing::AssertionFailure() << "the loading window stays";
        game.Frames(30);
        Vector2 at;
        engine::GameObject* map = engine::SceneManager::FindObject(kGoMap);
        if (!map || !testsupport::GuideWalker::CentreOf(map, at))
            return testing::AssertionFailure() << "no map button";
        walker.Tap(at);
        if (!UI_Guide::Instance())
            return testing::AssertionFailure() << "no tutorial after the map button" << Recent();
        return testing::AssertionSuccess();
    }

    static std::string Wait() { return testsupport::GuideWalker::Wait(); }
    static std::pair<int, int> Place() { return testsupport::GuideWalker::Place(); }
    // One answer as a player gives it; a lit slider is pulled to its right end.
    bool Answer() {
        const std::string wait = Wait();
        const size_t lit = wait.find(": lit ");
        engine::GameObject* target =
            lit == std::string::npos ? nullptr : engine::SceneManager::FindObject(wait.substr(lit + 6));
        engine::Rect r;
        if (target && target->GetComponent<engine::ui::Slider>() &&
            engine::InputScript::ObjectScreenRect(target, r)) {
            walker.Drag({r.x + 2, r.center().y}, {r.xMax() + 10, r.center().y});
            game.Frames(5);
            return true;
        }
        return walker.Answer();
    }
    // Answers until the tutorial has left `guide`; false (with the wait) when it is stuck.
    testing::AssertionResult WalkThrough(int guide, int maxAnswers = 400) {
        for (int i = 0; i < maxAnswers && UI_Guide::Instance() && Place().first == guide; ++i)
            if (!Answer()) return testing::AssertionFailure() << "stuck at " << Wait() << Recent();
        if (UI_Guide::Instance() && Place().first == guide)
            return testing::AssertionFailure() << "still in guide " << guide << " at " << Wait() << Recent();
        return testing::AssertionSuccess();
    }
    // The last log lines, for a failure's message.
    std::string Recent() const {
        std::string out;
        const auto& lines = log_.lines();
        for (size_t i = lines.size() > 25 ? lines.size() - 25 : 0; i < lines.size(); ++i)
            out += "\n  " + lines[i];
        return out;
    }
    static json PlayerHalf(const std::string& save) {
        const size_t bar = engine::JsonText::FindOutsideStrings(save, '|');
        return json::parse(bar == std::string::npos ? save : save.substr(bar + 1), nullptr, false);
    }

    testsupport::LogCapture log_;
    testsupport::LocalServer server;
    testsupport::TempDir folder{"quorvane-guidebattle"};
    testsupport::CityGame game{folder.path(), 1280, 720};
    testsupport::GuideWalker walker{game};
    std::pair<int32_t, int32_t> stored_{15, 0};
    int32_t heroId_ = 0;
};

TEST_F(GuideBattleEndWalkTest, StageOneIsWonTheBagShownAnIdleBattleStartedAndTheHeroFedToTheEnd) {
    ASSERT_TRUE(StartAndTapMap());
    ASSERT_EQ(Place().first, 15) << Wait();
    PlayerData& player = *GameMain::player;
    const int32_t heroLevel = player.GetHero(heroId_)->level;
    const int32_t heroExp = player.GetHero(heroId_)->exp;

    // Guide 15: the map button, chapter 1, the stage row, Enter, every infantryman, Start.
    ASSERT_TRUE(WalkThrough(15));
    ASSERT_EQ(Place().first, 16) << Wait();
    // Guide 16: the battle, won, and its result left.
    ASSERT_TRUE(WalkThrough(16, 2000));
    ASSERT_EQ(Place().first, 17) << Wait();
    auto stage = player.GetMapcopy(1);
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->lockState, MapcopyLevelInstance::LOCKSTATE_PASSLEVEL);
    EXPECT_EQ(player.bag.GetItemCountByTemplateId(kExpItem), 1);
    // Guides 17 and 18: the bag; an idle battle on stage 1 started and its view closed.
    ASSERT_TRUE(WalkThrough(17));
    ASSERT_EQ(Place().first, 18) << Wait();
    ASSERT_TRUE(WalkThrough(18));
    ASSERT_EQ(Place().first, 19) << Wait();
    // Guide 19: the experience item fed to the hero; guide 20: the last words and the end.
    ASSERT_TRUE(WalkThrough(19));
    ASSERT_EQ(Place().first, 20) << Wait();
    ASSERT_TRUE(WalkThrough(20));
    game.Frames(5);
    EXPECT_EQ(UI_Guide::Instance(), nullptr);

    // The battle tutorial's end: its flag set and saved, the stored place left as it was.
    EXPECT_EQ(player.isFightGuided, 1);
    const auto hero = player.GetHero(heroId_);
    EXPECT_EQ(player.bag.GetItemCountByTemplateId(kExpItem), 0);
    EXPECT_EQ(hero->level * 100000 + hero->exp, heroLevel * 100000 + heroExp + 100);  // one item's 100
    EXPECT_TRUE(hero->IsOnhookState());
    ASSERT_TRUE(game.SaveExists());
    const json saved = PlayerHalf(game.SaveText());
    EXPECT_EQ(saved["isFightGuided"], 1);
    EXPECT_EQ(saved["isGuided"], 1);
    json stage1, savedHero;
    for (const auto& s : saved["mapcopylevels"])
        if (s["templateId"] == 1) stage1 = s;
    for (const auto& h : saved["herosData"])
        if (h["instanceId"] == heroId_) savedHero = h;
    EXPECT_EQ(stage1["lockState"], 2);
    EXPECT_EQ(stage1["onhookState"], 1);  // the idle battle runs on
    EXPECT_EQ(stage1["heroIds"], json::array({heroId_}));
    EXPECT_EQ(savedHero["exp"], heroExp + 100);
    EXPECT_EQ(savedHero["level"], heroLevel);
    EXPECT_EQ(
        json::parse(engine::KeyValueStore::GetString(LocalDataManager::guidesaveflag))["currentGuideId"], 20);

    // The next start: the map button opens the chapter map, no tutorial.
    game.Stop();
    game.SetTutorial(true);
    ASSERT_TRUE(game.Start(&server, kClock + 120));
    ASSERT_TRUE(game.RunUntilRunning());
    ASSERT_TRUE(game.RunUntil([] {
        engine::GameObject* w = engine::SceneManager::FindObject("UIRoot/UI_Loading");
        return !w || !w->activeInHierarchy();
    }));
    game.Frames(30);
    Vector2 at;
    ASSERT_TRUE(testsupport::GuideWalker::CentreOf(engine::SceneManager::FindObject(kGoMap), at));
    walker.Tap(at);
    EXPECT_EQ(UI_Guide::Instance(), nullptr);
    EXPECT_NE(engine::SceneManager::FindObject("UIRoot/UI_map"), nullptr);
}

}  // namespace

namespace {

// A quit with the place stored at a step, then a new start and the map button: where the
// tutorial opens and what it waits for first (for the bag's pairs, also after the first
// words, which shows the pairs skipped).
TEST_F(GuideBattleEndWalkTest, ARestartResumesByTheThresholdsAndSkipsTheBagsPairsSeen) {
    const std::string goMap = "lit " + kGoMap;
    struct Row {
        int32_t guide, step;
        std::string first, afterWords;  // the waits, "" for not checked
    };
    const Row rows[] = {
        {15, 9, "guide 15 step 1: " + goMap, ""},  // before Start: stage 1's set-up again
        {15, 10, "guide 16 step 5: event", ""},    // after it: the battle's wait
        {16, 33, "guide 16 step 5: event", ""},
        {16, 34, "guide 17 step 0: board", "guide 17 step 3: board"},
        {17, 3, "guide 17 step 0: board", "guide 17 step 3: board"},
        {17, 4, "guide 17 step 0: board", "guide 17 step 5: board"},
        {17, 5, "guide 17 step 0: board", "guide 17 step 5: board"},
        {17, 6, "guide 17 step 0: board", "guide 17 step 7: board"},
        {17, 7, "guide 17 step 0: board", "guide 17 step 7: board"},
        {17, 8, "guide 17 step 0: board", "guide 18 step 10: board"},
        {17, 9, "guide 17 step 0: board", "guide 18 step 10: board"},
        {17, 10, "guide 18 step 10: board", ""},
        {18, 21, "guide 18 step 10: board", ""},
        {18, 22, "guide 19 step 7: board", ""},
        {19, 16, "guide 19 step 7: board", ""},
        {19, 17, "guide 20 step 0: board", ""},
        {20, 1, "guide 20 step 0: board", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("stored guide " + std::to_string(row.guide) + " step " + std::to_string(row.step));
        StoreAt(row.guide, row.step);
        ASSERT_TRUE(StartAndTapMap());
        EXPECT_EQ(Wait(), row.first);
        if (!row.afterWords.empty()) {
            ASSERT_TRUE(Answer());
            EXPECT_EQ(Wait(), row.afterWords);
        }
        game.Stop();
    }
}

}  // namespace
