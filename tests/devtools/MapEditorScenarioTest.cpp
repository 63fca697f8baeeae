// From the editor to the city: the editor, headless, opens the shipped map,
// box-fills water by the town hall, marks it blocked and publishes it into a
// copy of the content that the local server serves; the game then asks the
// update question, downloads the map and lays out the water with its tiles
// blocked. With the developer switch the city has the console, whose
// "gold 100" reaches the top bar, the save and, after an upload, the server.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "city/MapBuildingManager.h"
#include "city/MapData.h"
#include "core/GameMain.h"
#include "core/LaunchTestSupport.h"
#include "data/GameConfig.h"
#include "engine/storage/Files.h"
#include "support/CityGame.h"
#include "support/GameProgram.h"
#include "support/LocalServer.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

int RunGame(const std::string& args, const fs::path& log) {
    std::string command =
        testsupport::GameProgram() + " --headless --size 640x360 " + args + " > " + log.string() + " 2>&1";
    return std::system(command.c_str());
}

std::map<std::string, std::string> Texts(const fs::path& dump) {
    std::map<std::string, std::string> texts;
    const nlohmann::json j = nlohmann::json::parse(testsupport::ReadFile(dump));
    for (const auto& o : j["objects"])
        if (o.contains("text") && o["text"].is_string()) texts[o["path"]] = o["text"];
    return texts;
}

// The 3 x 3 cells around (36, 25), beside the town hall's block.
constexpr int kX = 36, kY = 25;

TEST(MapEditorScenarioTest, APublishedMapReachesTheCityThroughTheUpdate) {
    testsupport::LocalServer server;
    ASSERT_TRUE(engine::Files::CopyFolder(QUORVANE_DEFAULT_CONTENT_DIR, server.contentDir().string()));
    testsupport::TempDir dir;

    // The editor: pick water, a 3 x 3 fill at the centre of the view, then colliders, then publish.
    const std::string centre = "tap 960 540\n";
    testsupport::WriteFile(dir / "editor.script",
                           "wait-for EditorUI/tilePanel/Content/map_tile_water_1\n"
                           "tap-object EditorUI/tilePanel/Content/map_tile_water_1\n"
                           "tap-object EditorUI/toolbar/btnFill\n"
                           "key right\nkey right\nkey up\nkey up\n" +
                               centre +
                               "tap-object EditorUI/layers/toggle_collider\n"
                               "key right\nkey right\nkey up\nkey up\n" +
                               centre +
                               "tap-object EditorUI/toolbar/btnPublish\n"
                               "wait 2\n"
                               "dump-scene " +
                               (dir / "editor.json").string() + "\n");
    ASSERT_EQ(RunGame("--persistent-dir " + (dir / "editor-data").string() +
                          " --scene mapeditor --set mapeditor.open=" +
                          (fs::path(QUORVANE_DEFAULT_CONTENT_DIR) / "map.xml").string() +
                          " --set mapeditor.publish=" + server.contentDir().string() +
                          " --set mapeditor.dir=" + (dir / "maps").string() +
                          " --set mapeditor.cell=" + std::to_string(kX) + "," + std::to_string(kY) +
                          " --set mapeditor.zoom=8 --script " + (dir / "editor.script").string(),
                      dir / "editor.log"),
              0)
        << testsupport::ReadFile(dir / "editor.log");
    EXPECT_EQ(Texts(dir / "editor.json")["EditorUI/statusbar/status"],
              "published map.xml into " + server.contentDir().string());
    const std::string published = testsupport::ReadFile(server.contentDir() / "map.xml");
    auto map = MapData::Read(published);
    ASSERT_TRUE(map) << map.error();
    for (int x = kX - 1; x <= kX + 1; ++x)
        for (int y = kY - 1; y <= kY + 1; ++y) {
            EXPECT_EQ((*map->map)[x][y].spriteName, "map_tile_water_1") << x << "," << y;
            EXPECT_EQ((*map->colliders)[x][y], 1) << x << "," << y;
        }
    EXPECT_EQ((*map->map)[kX + 2][kY].spriteName,
              MapData::Read(testsupport::ReadFile(fs::path(QUORVANE_DEFAULT_CONTENT_DIR) / "map.xml"))
                  ->map->at(kX + 2)[kY]
                  .spriteName);
    std::string list = testsupport::ReadFile(server.contentDir() / "datafilelist.txt");
    EXPECT_EQ(list.substr(0, list.find('\n')), launchtest::NewerVersion());

    // The game: the update question is answered, the city comes in with the new map.
    const fs::path data = dir / "data";
    testsupport::WriteFile(dir / "city.script",
                           "wait-for GameInit/RetryConfirm/BtnRetry 100000\n"
                           "tap-object GameInit/RetryConfirm/BtnRetry\n"
                           "wait-for GameMain 100000\n"
                           "wait 300\n"
                           "dump-scene " +
                               (dir / "city.json").string() +
                               "\n"
                               "tap-object UIRoot/CheatManager/inputField\n"
                               "type gold 100\n"
                               "tap-object UIRoot/CheatManager/btnOk\n"
                               "wait 5\n"
                               "dump-scene " +
                               (dir / "console.json").string() + "\n");
    ASSERT_EQ(RunGame("--persistent-dir " + data.string() + " --file-server " + server.baseUrl() +
                          " --game-server " + server.baseUrl() + " --set developerConsole=1 --script " +
                          (dir / "city.script").string(),
                      dir / "city.log"),
              0)
        << testsupport::ReadFile(dir / "city.log");
    EXPECT_EQ(testsupport::ReadFile(data / "map.xml"), published);
    EXPECT_EQ(testsupport::ReadFile(data / "datafilelist.txt"), list);
    EXPECT_EQ(Texts(dir / "city.json")["UIRoot/MainUI/GoldCounter/Value"], "50000");
    EXPECT_EQ(Texts(dir / "console.json")["UIRoot/MainUI/GoldCounter/Value"], "50100");
    EXPECT_NE(testsupport::ReadFile(data / "playerdata").find("\"goldCoin\":50100"), std::string::npos);

    // The city laid out from those files: the water on the ground, its tiles blocked.
    // The second start uploads the save at the end of its login.
    testsupport::CityGame game(data);
    ASSERT_TRUE(game.Start(&server, 1700000000));
    // Generous waits: a loaded machine running other test programs beside this one is slow.
    ASSERT_TRUE(game.RunUntilRunning(60));
    EXPECT_EQ(GameMain::player->goldCoin, 50100);
    const std::string id = testsupport::ReadFile(data / "username");
    ASSERT_TRUE(game.RunUntil([&] { return fs::exists(server.storeDir() / (id + ".player.json")); }, 60));
    EXPECT_NE(testsupport::ReadFile(server.storeDir() / (id + ".player.json")).find("\"goldCoin\":50100"),
              std::string::npos);
    MapBuildingManager& city = MapBuildingManager::Instance();
    const int32_t blocked = static_cast<int32_t>(GameConfig::TileFlag::MAPFLAG_COLLIDER);
    for (int x = kX - 1; x <= kX + 1; ++x)
        for (int y = kY - 1; y <= kY + 1; ++y) {
            EXPECT_EQ(city.mapData[x][y].spriteName, "map_tile_water_1") << x << "," << y;
            EXPECT_EQ(city.mapTileFlag[x][y], blocked) << x << "," << y;
            EXPECT_FALSE(city.CanBuild({static_cast<float>(x), static_cast<float>(y)}));
        }
    game.Stop();
}

}  // namespace
