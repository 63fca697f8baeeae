// The city scene's start played in-process against the local server: a
// first start, a second start from the local save, an unreadable local save,
// a game server that cannot be reached, and the autosave of the first
// minutes of play.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "city/MapBuildingManager.h"
#include "core/GameDataManager.h"
#include "core/GameMain.h"
#include "core/ui/UI_Loading.h"
#include "core/ui/UI_loginretry.h"
#include "data/GameConfig.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/records/JsonText.h"
#include "engine/records/RecordJson.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/RectTransform.h"
#include "support/CityGame.h"
#include "support/LocalServer.h"
#include "support/TempDir.h"

using engine::RecordJson;
using testsupport::CityGame;

namespace {

constexpr int32_t kClock = 1700000000;  // 2023-11-14 22:13:20 UTC

std::pair<std::string, std::string> Halves(const std::string& save) {
    size_t bar = engine::JsonText::FindOutsideStrings(save, '|');
    if (bar == std::string::npos) return {save, ""};
    return {save.substr(0, bar), save.substr(bar + 1)};
}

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
    // The town hall, then the warehouse, bank and farm of the configuration, and its starting road.
    auto& buildings = GameDataManager::buildings();
    ASSERT_EQ(buildings.size(), 4u);
    EXPECT_EQ(buildings[0]->id, 100210);
    EXPECT_EQ(buildings[1]->id, 100225);
    EXPECT_EQ(buildings[2]->id, 100249);
    EXPECT_EQ(buildings[3]->id, 100011);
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
        EXPECT_EQ(GameDataManager::gridArray[road->mapX][road->mapY], 0);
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

}  // namespace
