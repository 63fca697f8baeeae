// The starting farm's first day, in-process against the local server with
// input scripts: a tap on the farm opens its panel; play runs past the first
// autosave, which holds Wheat in the warehouse; a day later the restart
// leaves every cycle with 2 s and the cars and stores as they were saved;
// a minute of play in the background moves the timers by the seconds
// stepped, no more.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "city/Structure.h"
#include "core/GameDataManager.h"
#include "core/GameMain.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/input/InputScript.h"
#include "support/CityGame.h"
#include "support/LocalServer.h"
#include "support/SaveHalves.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int32_t kClock = 1700000000;
constexpr int kWheat = 111;
constexpr int kFarmId = 4;  // the starting farm's instance id

// The reference-screen point (y up) of a cell's centre, the camera on the town hall's (30, 30).
std::string CellPoint(int x, int y) {
    const int px = 960 + 54 * ((x + y) - 60);
    const int py = 540 + 27 * (x - y) + 27;
    return std::to_string(px) + " " + std::to_string(py);
}

std::pair<json, json> Halves(const std::string& save) { return testsupport::SaveJsonHalves(save); }

const json* Record(const json& city, int instanceId) {
    for (const auto& b : city["buildings"])
        if (b["instanceId"] == instanceId) return &b;
    return nullptr;
}

int Count(const json& store, int id) {
    int n = 0;
    for (const auto& g : store["Grids"])
        if (g["id"] == id) n += g["count"].get<int>();
    return n;
}

class ProductionScenarioTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.running()); }

    // Plays the script to its end (at most `seconds` of frames), drawing nothing.
    void Play(const std::string& script, int seconds) {
        engine::InputScriptRunner* runner = engine::InputScriptRunner::Install(script, "production scenario");
        ASSERT_NE(runner, nullptr);
        runner->quitWhenDone = false;
        engine::Engine::SetDrawing(false);
        for (int i = 0; i < 60 * seconds && !runner->finished(); ++i) game.Frames(1);
        EXPECT_TRUE(runner->finished());
        EXPECT_FALSE(runner->failed()) << runner->error();
    }
    json DumpFile(const std::string& name) const {
        return json::parse(testsupport::ReadFile(folder.path() / (name + ".json")));
    }
    std::string DumpCommand(const std::string& name) const {
        return "dump-scene " + (folder.path() / (name + ".json")).string() + "\n";
    }
    static std::string TextAt(const json& dump, const std::string& path) {
        for (const auto& o : dump["objects"])
            if (o["path"] == path && o.contains("text") && o["active"].get<bool>()) return o["text"];
        return "(none)";
    }

    testsupport::TempDir folder{"quorvane-production"};
    testsupport::LocalServer server;
    testsupport::CityGame game{folder.path()};
};

TEST_F(ProductionScenarioTest, TheStartingFarmFillsTheWarehouseAndADayAwayLeavesEachCycleTwoSeconds) {
    // ---- the first launch: the farm's panel, then play past the first autosave
    ASSERT_TRUE(game.Start(&server, kClock));
    ASSERT_TRUE(game.RunUntilRunning());
    Play("wait-gone UIRoot/UI_Loading 600\nwait 60\ntap " + CellPoint(39, 29) + "\nwait 3\n" +
             DumpCommand("panel") + "tap-object UIRoot/UI_build_production/Plate/btnClose_Back\nwait 2\n",
         10);
    const json panel = DumpFile("panel");
    const std::string root = "UIRoot/UI_build_production/Plate/";
    EXPECT_EQ(TextAt(panel, root + "current/text_name"), "WheatX5");
    EXPECT_EQ(TextAt(panel, root + "current/productState/running"), "Producing");
    const std::string left = TextAt(panel, root + "current/text_progress/plain");
    EXPECT_EQ(left.substr(0, 6), "00:00:") << left;
    EXPECT_GE(std::stoi(left.substr(6)), 25) << left;
    EXPECT_EQ(TextAt(panel, root + "car/info_state"), "Standing by");
    EXPECT_EQ(TextAt(panel, root + "scrollView/Content/item0/name"), "Wheat");

    // The autosave comes 60 to 90 s in (quests finished on the way save too).
    engine::Engine::SetDrawing(false);
    game.Frames(95 * 60);
    const auto [city, player] = Halves(game.SaveText());
    const json* farm = Record(city, kFarmId);
    ASSERT_NE(farm, nullptr);
    const int warehouse = Count(player["wareHouseDepot"], kWheat);
    const int store = Count((*farm)["depot"], kWheat);
    const int cargo = Count((*farm)["car"]["depot"], kWheat);
    EXPECT_GT(warehouse, 0);
    EXPECT_EQ(warehouse % 5, 0);
    EXPECT_EQ((warehouse + store + cargo) % 5, 0) << warehouse << " " << store << " " << cargo;
    game.Frames(30);
    game.Stop();
    const std::string atQuit = game.SaveText();

    // ---- a day later: the clock moved on, the city rebuilt and caught up
    ASSERT_TRUE(server.SetClockOffset(86400));
    ASSERT_TRUE(game.Start(&server, kClock + 86400));
    ASSERT_TRUE(game.RunUntilRunning());
    const auto [before, beforePlayer] = Halves(atQuit);
    for (const std::string& copy : {game.SaveText(), testsupport::CityGame::ServerCity(server)}) {
        SCOPED_TRACE(copy.substr(0, 40));
        const json after = copy.find('|') == std::string::npos ? json::parse(copy) : Halves(copy).first;
        int producing = 0;
        for (const auto& b : after["buildings"]) {
            const json* saved = Record(before, b["instanceId"].get<int>());
            ASSERT_NE(saved, nullptr);
            EXPECT_EQ(b["car"], (*saved)["car"]) << b["instanceId"];
            EXPECT_EQ(b["depot"], (*saved)["depot"]) << b["instanceId"];
            if (b["curItemProduceTimeMax"].get<double>() <= 0) continue;  // not a producer
            ++producing;
            EXPECT_EQ(b["curItemProduceTime"].get<double>(), 2.0) << b["instanceId"];
        }
        EXPECT_GE(producing, 1);
    }

    // ---- a minute of play in the background: only the seconds stepped count
    Structure* farmNow = GameDataManager::GetStructureByInsId(kFarmId);
    ASSERT_NE(farmNow, nullptr);
    StructureData& data = farmNow->Data();
    data.curItemProduceTimeMax = data.curItemProduceTime = 100;  // a long cycle to watch
    data.produceState = Structure::PRODUCESTATE_RUN;
    Play("focus lost\nwait-seconds 60\nfocus gained\nwait 2\n", 70);
    for (const auto& b : GameDataManager::buildings()) EXPECT_EQ(b->GetOfflineTime(), 0) << b->instanceId;
    EXPECT_TRUE(farmNow->IsProduceRun());
    EXPECT_GE(data.curItemProduceTime, 38);  // about 59 ticks in 60 s; a second count would end it
    EXPECT_LE(data.curItemProduceTime, 42);
    game.Stop();
}

}  // namespace
