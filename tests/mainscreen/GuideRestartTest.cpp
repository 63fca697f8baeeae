// The main tutorial resumed at a start, with the shipped guides: the game is
// forgotten and its save loaded again beside a stored place in the tutorial,
// as a quit there would leave them. Each row checks where the tutorial opens
// (the guide, the step and what it waits for) and that the city the save holds
// comes back whole, a building a quit left under construction finished.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "city/StructureData.h"
#include "core/GameData.h"
#include "core/GameDataManager.h"
#include "core/GameMain.h"
#include "core/LoadedGame.h"
#include "core/LocalDataManager.h"
#include "core/PlayerData.h"
#include "data/BuildingTemplate.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/records/JsonText.h"
#include "engine/records/RecordJson.h"
#include "engine/storage/KeyValueStore.h"
#include "mainscreen/GuideProgress.h"
#include "mainscreen/UI_Guide.h"
#include "support/CityGame.h"
#include "support/GuideWalker.h"
#include "support/LocalServer.h"
#include "support/TempDir.h"

namespace {

constexpr int32_t kClock = 1700000000;
constexpr const char* kTownName = "Brassford";

// What each guide of the main tutorial leaves in the city: a building on its cell, the
// three road tiles, the town's name; and the stored step from which a restart moves on.
struct Change {
    int32_t guide, templateId, x, y, threshold;
};
constexpr Change kChanges[] = {
    {2, 100011, 42, 30, 17}, {3, 0, 0, 0, 18}, {4, 100227, 34, 35, 17}, {5, 100259, 37, 35, 17},
    {6, 0, 0, 0, 10},        {7, 0, 0, 0, 7},  {8, 100027, 40, 35, 10}, {9, 0, 0, 0, 9},
};
constexpr int32_t kRoadY = 31, kRoadFirstX = 41, kRoadLastX = 43;

class GuideRestartTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.running());
        engine::Settings::Set("movieSeconds", "0.2");
        game.SetTutorial(true);
        game.SetDrawing(false);  // checked by its logic: frames go undrawn
        ASSERT_TRUE(game.Start(&server, kClock));
        // The new player's city as its first start makes it, the opening under way.
        ASSERT_TRUE(game.RunUntil([] { return UI_Guide::Instance() && UI_Guide::Instance()->isGuide; }, 20));
        baseCity = GameDataManager::GetStructuresJson();
        basePlayer = engine::RecordJson::Write(*GameMain::player);
        ASSERT_GT(GameDataManager::roadList().size(), 0u);
        roadResource = GameDataManager::roadList().front()->resourceName;
    }
    void TearDown() override {
        game.Stop();
        engine::Settings::Set("movieSeconds", "");
    }

    // The city a player has when a quit comes at `step` of `guide`: what the guides before it
    // built, and this guide's change too when the step is at or past its threshold (a building
    // then still under construction, as the OK leaves it).
    GameData CityAt(int32_t guide, int32_t step) const {
        GameData city;
        EXPECT_TRUE(engine::RecordJson::ReadInto(baseCity, city).ok());
        int32_t next = city.GetStructureNewInstanceId();
        for (const Change& c : kChanges) {
            const bool done = c.guide < guide, changed = c.guide == guide && step >= c.threshold;
            if (!done && !changed) continue;
            if (c.templateId != 0) {
                auto b = std::make_shared<StructureData>();
                const BuildingTemplate* t = StructureTemplateManager::GetBuildingData(c.templateId);
                EXPECT_NE(t, nullptr) << c.templateId;
                b->id = c.templateId;
                b->instanceId = next++;
                b->mapX = c.x;
                b->mapY = c.y;
                b->level = t ? t->Level : 1;
                b->resourceName = t ? t->sceneModel : "";
                b->LoginTime = b->LogoutTime = kClock;
                if (changed) {
                    b->State_Animation = StructureData::STATE_ANIM_CREATING;
                    b->BuildingTime = t ? t->upgradeTime : 60;
                }
                city.buildings.push_back(std::move(b));
            } else if (c.guide == 3) {
                for (int32_t x = kRoadFirstX; x <= kRoadLastX; ++x)
                    city.roadList.push_back(std::make_shared<RoadNodeSerialize>(
                        RoadNodeSerialize::Make(x, kRoadY, 0, roadResource)));
            } else if (c.guide == 7) {
                if (StructureData* hall = city.GetTownHall()) hall->StructurName = kTownName;
            }
        }
        return city;
    }

    // Quits the running game, leaves the save and the stored place as a quit there would have
    // left them and starts the game again, up to the tutorial's first wait.
    void RestartAt(const GameData& city, int32_t guide, int32_t step) {
        // The place as the runner stores it: every step up to the stored one marked done.
        GuideProgress stored;
        stored.currentGuideId = guide;
        stored.currentGuideStepIndex = step;
        auto unit = GameDataManager::guideUnits.find(guide);
        ASSERT_NE(unit, GameDataManager::guideUnits.end()) << guide;
        std::vector<int32_t> flags(unit->second.steps.size(), 0);
        for (int32_t i = 0; i <= step && i < static_cast<int32_t>(flags.size()); ++i)
            flags[static_cast<size_t>(i)] = 1;
        stored.stepIndexes = flags;
        const std::string save = engine::RecordJson::Write(city) + "|" + basePlayer;
        game.Stop();
        testsupport::WriteFile(game.SavePath(), save);
        ASSERT_TRUE(engine::KeyValueStore::Load((folder.path() / ".engine" / "keyvalues.json").string()));
        LocalDataManager::SaveGuideFile(&stored);
        ASSERT_TRUE(engine::KeyValueStore::Save());
        engine::KeyValueStore::Close();
        ASSERT_TRUE(game.Start(&server, kClock));
        ASSERT_TRUE(
            game.RunUntil([] { return UI_Guide::Instance() && UI_Guide::Instance()->stepsRun() > 0; }, 20))
            << "no tutorial at the start";
    }

    static std::string Wait() { return testsupport::GuideWalker::Wait(); }
    static std::pair<int, int> Place() { return testsupport::GuideWalker::Place(); }
    static std::pair<int, int> StoredPlace() {
        std::optional<GuideProgress> p = LocalDataManager::GetGuideProgress();
        return p ? std::pair{p->currentGuideId, p->currentGuideStepIndex} : std::pair{0, 0};
    }
    // The running city holds what the save held: every building on its cell, finished, and
    // nothing else; the roads and the town's name; the player's gold untouched.
    void ExpectCityOf(const GameData& written) const {
        // Read back afresh: the records of the last run point at the templates it forgot.
        GameData saved;
        ASSERT_TRUE(engine::RecordJson::ReadInto(engine::RecordJson::Write(written), saved).ok());
        EXPECT_EQ(GameDataManager::buildings().size(), saved.buildings.size());
        for (const auto& b : saved.buildings) {
            const StructureData* now = GameDataManager::GetBuildingByMapXY(b->mapX, b->mapY);
            ASSERT_NE(now, nullptr) << b->id << " at " << b->mapX << "," << b->mapY;
            EXPECT_EQ(now->id, b->id);
            EXPECT_EQ(now->State_Animation, StructureData::STATE_ANIM_NORMAL) << b->id;
        }
        EXPECT_EQ(GameDataManager::roadList().size(), saved.roadList.size());
        for (int32_t x = kRoadFirstX; x <= kRoadLastX; ++x) {
            const bool laid = std::any_of(saved.roadList.begin(), saved.roadList.end(),
                                          [&](const auto& r) { return r->mapX == x && r->mapY == kRoadY; });
            EXPECT_EQ(GameDataManager::GetRoadNode(x, kRoadY) != nullptr, laid) << x;
        }
        const StructureData* hall = GameDataManager::GetTownHall();
        ASSERT_NE(hall, nullptr);
        ASSERT_NE(saved.GetTownHall(), nullptr);
        EXPECT_EQ(hall->StructurName, saved.GetTownHall()->StructurName);
        PlayerData player;
        ASSERT_TRUE(engine::RecordJson::ReadInto(basePlayer, player).ok());
        EXPECT_EQ(GameMain::player->goldCoin, player.goldCoin);
        EXPECT_EQ(GameMain::player->isGuided, 0);
    }

    std::string baseCity, basePlayer, roadResource;
    testsupport::LocalServer server;
    testsupport::TempDir folder{"quorvane-guiderestart"};
    testsupport::CityGame game{folder.path()};
    testsupport::GuideWalker walker{game};
};

// Just below its threshold a guide starts again; at it the next guide starts, stored before it
// runs, and the building the quit left under construction stands finished.
TEST_F(GuideRestartTest, EachGuideOfTheCityResumesByItsThreshold) {
    struct Row {
        int32_t guide, step;
        std::pair<int, int> opens;
        const char* waits;  // how the first wait begins
    };
    const std::string build = "lit UIRoot/MainUI/UI_MainMenu_Bottom/btn_main/btnStructure";
    const Row rows[] = {
        {2, 16, {2, 0}, "board"},      {2, 17, {3, 2}, "board"}, {3, 17, {3, 2}, "board"},
        {3, 18, {4, 0}, "board"},      {4, 16, {4, 0}, "board"}, {4, 17, {5, 0}, "board"},
        {5, 16, {5, 0}, "board"},      {5, 17, {6, 0}, "board"}, {6, 9, {6, 0}, "board"},
        {6, 10, {7, 0}, "board"},      {7, 6, {7, 0}, "board"},  {7, 7, {8, 1}, build.c_str()},
        {8, 9, {8, 1}, build.c_str()}, {8, 10, {9, 0}, "board"}, {9, 8, {9, 0}, "board"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.guide) + "@" + std::to_string(row.step));
        const GameData city = CityAt(row.guide, row.step);
        RestartAt(city, row.guide, row.step);
        EXPECT_EQ(Place(), row.opens) << Wait();
        EXPECT_EQ(Wait().substr(Wait().find(": ") + 2), row.waits);
        EXPECT_EQ(StoredPlace().first, row.opens.first);
        ExpectCityOf(city);
        // What the restart found is saved as it stands.
        GameData saved;
        const std::string text = game.SaveText();
        const size_t bar = engine::JsonText::FindOutsideStrings(text, '|');
        ASSERT_NE(bar, std::string::npos);
        ASSERT_TRUE(engine::RecordJson::ReadInto(std::string_view(text).substr(0, bar), saved).ok());
        for (const auto& b : saved.buildings) EXPECT_EQ(b->State_Animation, 0) << b->id;
    }
}

// The opening goes on with the step after the stored one; its last steps hand over to guide 2.
TEST_F(GuideRestartTest, TheOpeningGoesOnAfterTheStoredStep) {
    const GameData city = CityAt(1, 0);
    for (int32_t step = -1; step <= 9; ++step) {
        SCOPED_TRACE(step);
        RestartAt(city, 1, step);
        // Its first step (the interface hidden) goes on at once to the movie.
        const std::pair<int, int> opens = step < 1   ? std::pair{1, 1}
                                          : step < 8 ? std::pair{1, step + 1}
                                                     : std::pair{2, 0};
        EXPECT_EQ(Place(), opens) << Wait();
        // The movie, the eyes and the full-screen texts are timed; the last words wait for a tap.
        EXPECT_EQ(Wait().substr(Wait().find(": ") + 2), step >= 7 ? "board" : "time");
        ExpectCityOf(city);
    }
}

// The top bar's and the right menu's guides are shown by pairs: a restart runs the first pair
// again, then goes on after the pairs already seen; at the threshold the next guide starts.
TEST_F(GuideRestartTest, ThePairedGuidesSkipThePairsAlreadySeen) {
    struct Row {
        int32_t guide, step;
        std::pair<int, int> then;  // after the first pair's tap
    };
    const Row rows[] = {
        {6, 0, {6, 2}}, {6, 3, {6, 2}}, {6, 4, {6, 4}}, {6, 5, {6, 4}}, {6, 6, {6, 6}},
        {6, 7, {6, 6}}, {6, 8, {6, 8}}, {6, 9, {6, 8}}, {9, 0, {9, 3}}, {9, 3, {9, 3}},
        {9, 4, {9, 4}}, {9, 5, {9, 4}}, {9, 6, {9, 6}}, {9, 7, {9, 6}}, {9, 8, {9, 6}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.guide) + "@" + std::to_string(row.step));
        const GameData city = CityAt(row.guide, row.step);
        RestartAt(city, row.guide, row.step);
        EXPECT_EQ(Place(), (std::pair{row.guide, 0})) << Wait();
        ASSERT_EQ(Wait().substr(Wait().find(": ") + 2), "board");
        walker.Tap({320, 180});  // the board
        EXPECT_EQ(Place(), row.then) << Wait();
        ExpectCityOf(city);
    }
    // Past the right menu's last pair the battle tutorial's first guide follows, on the chapter map.
    const GameData city = CityAt(9, 9);
    RestartAt(city, 9, 9);
    EXPECT_EQ(Place().first, 10) << Wait();
    EXPECT_EQ(StoredPlace().first, 10);
    ExpectCityOf(city);
}

}  // namespace
