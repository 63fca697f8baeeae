// The city scene's start played in-process against the local server: a
// first start, a second start from the local save, an unreadable local save,
// a game server that cannot be reached, and the autosave of the first
// minutes of play.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "city/MapBuildingManager.h"
#include "city/Structure.h"
#include "core/GameDataManager.h"
#include "core/GameMain.h"
#include "core/ui/UI_Loading.h"
#include "core/ui/UI_loginretry.h"
#include "data/GameConfig.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/records/RecordJson.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/RectTransform.h"
#include "support/CityGame.h"
#include "support/LocalServer.h"
#include "support/SaveHalves.h"
#include "support/TempDir.h"

using engine::RecordJson;
using testsupport::CityGame;

namespace {

constexpr int32_t kClock = 1700000000;  // 2023-11-14 22:13:20 UTC

std::pair<std::string, std::string> Halves(const std::string& save) { return testsupport::SaveHalves(save); }

class LoginScenarioTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.running()); }

    PlayerData& Player() { return *GameMain::player; }
    // Taps a button of the interface through the input queue.
    void Tap(engine::ui::Button* button) {
        ASSERT_NE(button, nullptr);
        engine::Rect r;
        ASSERT_TRUE(button->gameObject()->GetComponent<engine::ui::RectTransform>()->ScreenRect(r));
        engine::InputQueue::Push(engine::InputEvent(engine::InputEventType::PointerDown, r.center(), 1));
        engine::InputQueue::Push(engine::InputEvent(engine::InputEventType::PointerUp, r.center(), 1));
        game.Frames(2);
    }

    testsupport::TempDir folder{"quorvane-city"};
    testsupport::LocalServer server;
    CityGame game{folder.path()};
};

TEST_F(LoginScenarioTest, AFirstStartMakesANewPlayerAndCitySavesAndUploadsBothHalves) {
    ASSERT_TRUE(game.Start(&server, kClock));
    ASSERT_TRUE(game.RunUntilRunning());
    EXPECT_EQ(server.Count("login"), 1);

    PlayerData& player = Player();
    EXPECT_EQ(player.goldCoin, 50000);
    EXPECT_EQ(player.diamond, 200);
    // The town hall, then the warehouse, bank, farm and workers' cottage of the configuration, and its
    // starting roads.
    auto& buildings = GameDataManager::buildings();
    ASSERT_EQ(buildings.size(), 5u);
    EXPECT_EQ(buildings[0]->id, 100210);
    EXPECT_EQ(buildings[1]->id, 100225);
    EXPECT_EQ(buildings[2]->id, 100249);
    EXPECT_EQ(buildings[3]->id, 100011);
    EXPECT_EQ(buildings[4]->id, 100001);
    for (size_t i = 0; i < buildings.size(); ++i) {
        EXPECT_EQ(buildings[i]->instanceId, static_cast<int32_t>(i) + 1);
        EXPECT_NE(buildings[i]->GetStructure(), nullptr);
    }
    ASSERT_EQ(GameDataManager::roadList().size(), GameConfig::initRoads.size() / 2);
    // The bank's starting coins, in its store and in the stored key.
    EXPECT_EQ(engine::KeyValueStore::GetInt(GameConfig::TempCoinSaveCount), 50000);
    EXPECT_EQ(buildings[2]->depot.GetItemCount(GameConfig::TEMPCOINID), 50000);

    // The grids: footprints, doors and roads on the map; roads open for path search.
    MapBuildingManager& map = MapBuildingManager::Instance();
    EXPECT_EQ(map.mapTileFlag[30][30], EnumValue(GameConfig::TileFlag::MAPFLAG_DOORRIGHT));
    EXPECT_EQ(map.mapTileFlag[31][29], EnumValue(GameConfig::TileFlag::MAPFLAG_HOUSE));
    for (const auto& road : GameDataManager::roadList()) {
        EXPECT_EQ(map.mapTileFlag[road->mapX][road->mapY], EnumValue(GameConfig::TileFlag::MAPFLAG_ROAD));
        EXPECT_NE(GameDataManager::gridArray[road->mapX][road->mapY], 1);  // open (0, or -1 once searched)
        EXPECT_NE(road->GetRoadNode(), nullptr);
    }
    EXPECT_EQ(GameDataManager::gridArray[30][30], 1);
    // The first tile turns into the town hall's door.
    EXPECT_EQ(GameDataManager::roadList()[0]->resourceName, map.GetRoadSpriteName(0, "1100"));

    // The save: both records as they are now, "|" between, nothing else.
    std::string save = game.SaveText();
    EXPECT_EQ(save, RecordJson::Write(GameDataManager::gameData) + "|" + RecordJson::Write(player));
    EXPECT_EQ(save.rfind(R"({"buildings":[{"mapX":30,"mapY":30,"instanceId":1,)", 0), 0u);
    EXPECT_NE(save.find(R"(]}|{"bag":{)"), std::string::npos);
    EXPECT_EQ(player.lastSaveTime, kClock);
    // Both halves reached the server, the same as the local save.
    auto [city, playerHalf] = Halves(save);
    EXPECT_EQ(CityGame::ServerCity(server), city);
    EXPECT_EQ(CityGame::ServerPlayer(server), playerHalf);
}

TEST_F(LoginScenarioTest, ASecondStartRestoresTheLocalSaveAndDropsTheServersAnswer) {
    ASSERT_TRUE(game.Start(&server, kClock));
    ASSERT_TRUE(game.RunUntilRunning());
    Player().AddGoldCoin(777, false, false);  // saved locally at once, not uploaded
    std::string before = RecordJson::Write(GameDataManager::gameData);
    game.Stop();
    ASSERT_TRUE(server.Reset());
    // What a save killed half-way left beside the file; a device id's leftover is not the save's.
    testsupport::WriteFile(game.folder() / ".playerdata.tmp-4242-0", "{\"buildings\":[{\"mapX\"");
    testsupport::WriteFile(game.folder() / ".username.tmp-4242-1", "dev");

    ASSERT_TRUE(game.Start(&server, kClock + 600));
    ASSERT_TRUE(game.RunUntilRunning());
    EXPECT_EQ(server.Count("login"), 1);  // still asked, its answer not used
    EXPECT_EQ(Player().goldCoin, 50777);
    EXPECT_FALSE(std::filesystem::exists(game.folder() / ".playerdata.tmp-4242-0"));
    EXPECT_TRUE(std::filesystem::exists(game.folder() / ".username.tmp-4242-1"));
    // The same city, every building and road tile on the map again, nothing laid out twice.
    auto& buildings = GameDataManager::buildings();
    ASSERT_EQ(buildings.size(), 5u);
    for (const auto& b : buildings) {
        EXPECT_NE(b->GetStructure(), nullptr);
        EXPECT_EQ(b->LoginTime, kClock + 600);
    }
    for (const auto& road : GameDataManager::roadList()) EXPECT_NE(road->GetRoadNode(), nullptr);
    EXPECT_EQ(GameDataManager::roadList().size(), GameConfig::initRoads.size() / 2);
    EXPECT_EQ(GameDataManager::OfflineTime(), 600);
    // The bank's coins come back from the stored key.
    EXPECT_EQ(GameDataManager::GetBank()->depot.GetItemCount(GameConfig::TEMPCOINID), 50000);
    // The farm's cycle caught up on the 600 s away: its timer ends 2 s after the return.
    EXPECT_EQ(GameDataManager::GetStructureDataByInsId(4)->curItemProduceTime, 2.0f);
    // Apart from the times the city reads back as it was saved.
    for (auto& b : buildings) b->LoginTime = b->LogoutTime = 0;
    auto saved = RecordJson::Read<GameData>(before);
    ASSERT_TRUE(saved);
    for (auto& b : saved->buildings) b->LoginTime = b->LogoutTime = 0;
    for (auto& b : saved->buildings)
        b->curItemProduceTime = GameDataManager::GetStructureDataByInsId(b->instanceId)->curItemProduceTime;
    EXPECT_EQ(RecordJson::Write(GameDataManager::gameData), RecordJson::Write(*saved));
    // The loading window had as many reports as its count and has closed.
    EXPECT_TRUE(game.RunUntil([] { return UI_Loading::Instance() == nullptr; }, 5));
}

TEST_F(LoginScenarioTest, AnUnreadableLocalSaveIsKeptAsideAndTheServersCopyIsUsed) {
    ASSERT_TRUE(game.Start(&server, kClock));
    ASSERT_TRUE(game.RunUntilRunning());
    std::string uploaded = CityGame::ServerPlayer(server);
    ASSERT_FALSE(uploaded.empty());
    game.Stop();
    const std::string broken = R"({"buildings":[{"mapX":30,"mapY":|{"bag":{"extendLevel")";
    testsupport::WriteFile(game.SavePath(), broken);

    ASSERT_TRUE(game.Start(&server, kClock + 60));
    ASSERT_TRUE(game.RunUntilRunning());
    std::vector<std::filesystem::path> kept;
    for (const auto& entry : std::filesystem::directory_iterator(game.folder()))
        if (entry.path().filename().string().rfind("playerdata.unreadable-", 0) == 0)
            kept.push_back(entry.path());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(testsupport::ReadFile(kept[0]), broken);  // kept whole
    // The game went on from the server's copy and saved anew.
    EXPECT_EQ(GameDataManager::buildings().size(), 5u);
    EXPECT_EQ(Player().goldCoin, 50000);
    EXPECT_NE(game.SaveText(), broken);
    EXPECT_EQ(Halves(game.SaveText()).second, RecordJson::Write(Player()));
}

// The game server cannot be reached, or answers with an error: no new game is
// made, nothing is written or uploaded, and the player may try again.
TEST_F(LoginScenarioTest, AFailedLoginShowsTheRetryDialogAndUploadsNothing) {
    ASSERT_TRUE(server.SetMode("login", "error"));
    ASSERT_TRUE(game.Start(&server, kClock));
    ASSERT_TRUE(game.RunUntil([] { return UI_loginretry::Instance() != nullptr; }));
    game.Frames(30);
    EXPECT_EQ(CityGame::Main()->GameStep(), GameMain::GAMESTEP_SPAWNMAPSTRUCTURES);
    EXPECT_FALSE(game.SaveExists());
    EXPECT_EQ(server.Count("postdata"), 0);
    EXPECT_EQ(server.Count("postplayer"), 0);
    EXPECT_EQ(GameMain::player, nullptr);

    // Retry once the server answers again.
    ASSERT_TRUE(server.SetMode("login", "normal"));
    Tap(UI_loginretry::Instance()->btnRetry.Get());
    ASSERT_TRUE(game.RunUntilRunning());
    EXPECT_EQ(UI_loginretry::Instance(), nullptr);
    EXPECT_EQ(server.Count("login"), 2);
    EXPECT_TRUE(game.SaveExists());
    EXPECT_EQ(GameDataManager::buildings().size(), 5u);
}

// Uploads the server refuses or never answers cost the player nothing: the city runs on its local save.
TEST_F(LoginScenarioTest, RefusedUploadsLeaveTheLocalSaveAndTheGameRunning) {
    for (const char* mode : {"error", "close"}) {
        SCOPED_TRACE(mode);
        testsupport::TempDir dataFolder{"quorvane-city"};
        CityGame city{dataFolder.path()};
        ASSERT_TRUE(server.Reset());
        ASSERT_TRUE(server.SetMode("postdata", mode));
        ASSERT_TRUE(server.SetMode("postplayer", mode));
        ASSERT_TRUE(city.Start(&server, kClock));
        ASSERT_TRUE(city.RunUntilRunning());
        city.Frames(30);
        EXPECT_EQ(CityGame::Main()->GameStep(), GameMain::GAMESTEP_GAMERUNNING);
        ASSERT_TRUE(city.SaveExists());
        EXPECT_EQ(city.SaveText(),
                  RecordJson::Write(GameDataManager::gameData) + "|" + RecordJson::Write(Player()));
        EXPECT_EQ(CityGame::ServerPlayer(server), "");
        city.Stop();
    }
}

TEST_F(LoginScenarioTest, WithNoGameServerCancelQuits) {
    ASSERT_TRUE(game.Start(nullptr, kClock));
    ASSERT_TRUE(game.RunUntil([] { return UI_loginretry::Instance() != nullptr; }));
    EXPECT_FALSE(game.SaveExists());
    EXPECT_FALSE(engine::Application::quitRequested());
    Tap(UI_loginretry::Instance()->btnCancel.Get());
    EXPECT_TRUE(engine::Application::quitRequested());
    EXPECT_FALSE(game.SaveExists());
}

// 110 s of play at the fixed step: the autosave rewrites the save once, between 60 and 89 s into the game.
TEST_F(LoginScenarioTest, TheAutosaveRewritesTheSaveBetweenOneAndOneAndAHalfMinutesIn) {
    ASSERT_TRUE(game.Start(&server, kClock));
    engine::Engine::SetDrawing(false);  // the logic alone
    int frames = 1;
    double runningSince = -1;
    for (; frames < 6600 && runningSince < 0; ++frames) {
        game.Frames(1);
        if (CityGame::Main()->GameStep() == GameMain::GAMESTEP_GAMERUNNING)
            runningSince = engine::Time::realtimeSinceStartupAsDouble();
    }
    ASSERT_GE(runningSince, 0);
    // The farm's batches would finish quests, which save at once: here it stands idle.
    if (StructureData* farm = GameDataManager::GetStructureDataByInsId(4))
        if (Structure* s = farm->GetStructure()) s->maxBuildTemp = nullptr;
    const std::string first = game.SaveText();
    const int32_t firstSave = Player().lastSaveTime;
    double savedAt = -1;
    int saves = 0;
    std::string atSave;  // the game as it stood when the autosave wrote it (production runs on)
    for (; frames < 6600; ++frames) {
        game.Frames(1);
        if (Player().lastSaveTime != firstSave && savedAt < 0) {
            savedAt = engine::Time::realtimeSinceStartupAsDouble();
            atSave = RecordJson::Write(GameDataManager::gameData) + "|" + RecordJson::Write(Player());
            ++saves;
        }
    }
    EXPECT_NEAR(engine::Time::realtimeSinceStartupAsDouble(), 110, 0.05);
    ASSERT_GT(savedAt, 0) << "no autosave in 110 s";
    EXPECT_GE(savedAt - runningSince, 60 - 0.02);
    EXPECT_LT(savedAt - runningSince, 90);
    EXPECT_EQ(saves, 1);
    std::string second = game.SaveText();
    EXPECT_NE(second, first);
    EXPECT_EQ(second, atSave);
    EXPECT_EQ(Player().lastSaveTime, kClock + static_cast<int32_t>(savedAt));
    // A local save only: the first upload of the period comes with the fourth.
    EXPECT_TRUE(game.RunUntil([&] { return server.Count("postplayer") >= 1; }, 2));
    EXPECT_EQ(server.Count("postplayer"), 1);
}

}  // namespace
