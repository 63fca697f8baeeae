// Roads played through the program itself, headless at 1920 x 1080, against
// the local server: a first start removes the starting road between the
// warehouse and the farm, which then shows its stop sign; the second start
// lays that tile again and three more beyond the road's end, which pays 200
// gold, parks the sign and leaves the walker on the roads; a restart finds
// the same fourteen roads on the map, in the save and in the server's copy.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>

#include "core/LaunchTestSupport.h"
#include "support/GameRun.h"
#include "support/LocalServer.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const std::string kBar = "UIRoot/MainUI/UI_MainMenu_Bottom/";
const std::string kFarmBubble = "build_productionStates_4";  // the farm is the city's fourth building

// The reference-screen point (y up) of a cell's centre with the camera where a start puts it,
// on the town hall's standing point (30, 30): 54 x 27 pixels a half tile.
std::string CellPoint(int x, int y) {
    return std::to_string(960 + 54 * ((x + y) - 60)) + " " + std::to_string(540 + 27 * (x - y) + 27);
}

struct Dump {
    struct Object {
        bool active = false;
        bool hasRect = false;
        double x = 0, y = 0, w = 0, h = 0;
        std::string text;
    };
    std::map<std::string, Object> objects;
    explicit Dump(const fs::path& file) {
        const json dump = json::parse(testsupport::ReadFile(file));
        for (const auto& o : dump["objects"]) {
            Object& obj = objects[o["path"]];
            obj.active = o["active"];
            if (o["rect"].is_array()) {
                obj.hasRect = true;
                obj.x = o["rect"][0];
                obj.y = o["rect"][1];
                obj.w = o["rect"][2];
                obj.h = o["rect"][3];
            }
            if (o.contains("text") && o["text"].is_string()) obj.text = o["text"];
        }
    }
    // The object whose path ends with `leaf`, or null.
    const Object* Ending(const std::string& leaf) const {
        for (const auto& [path, o] : objects)
            if (path.size() >= leaf.size() && path.compare(path.size() - leaf.size(), leaf.size(), leaf) == 0)
                return &o;
        return nullptr;
    }
    bool OnScreen(const std::string& leaf) const {
        const Object* o = Ending(leaf);
        return o && o->active && o->hasRect && o->x + o->w > 0 && o->x < 1920 && o->y + o->h > 0 &&
               o->y < 1080;
    }
    bool Shows(const std::string& path) const {
        auto it = objects.find(path);
        return it != objects.end() && it->second.active;
    }
    // The walker's cell as it tells it ("walker at (x, y)"); (-1, -1) without a walker.
    std::pair<int, int> WalkerCell() const {
        static const std::regex cell(R"(walker at \((\d+), (\d+)\))");
        for (const auto& [path, o] : objects) {
            std::smatch m;
            if (std::regex_search(o.text, m, cell)) return {std::stoi(m[1]), std::stoi(m[2])};
        }
        return {-1, -1};
    }
};

class RoadScenarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.running());
        launchtest::CopyContent(server.contentDir());
    }
    ::testing::AssertionResult Run(const std::string& name, const std::string& script) {
        return testsupport::RunGame(dir.path(), data, server.baseUrl(), name, script);
    }
    std::string DumpCommand(const std::string& name) const {
        return "dump-scene " + (dir / (name + ".json")).string() + "\n";
    }
    Dump Scene(const std::string& name) const { return Dump(dir / (name + ".json")); }
    json SaveHalf(bool city) const {
        const std::string save = testsupport::ReadFile(data / "playerdata");
        const size_t bar = save.find('|');
        return json::parse(city ? save.substr(0, bar) : save.substr(bar + 1));
    }
    static int RoadsAt(const json& roads, int x, int y) {
        int n = 0;
        for (const auto& r : roads) n += r["mapX"] == x && r["mapY"] == y ? 1 : 0;
        return n;
    }

    testsupport::LocalServer server;
    testsupport::TempDir dir;
    fs::path data = dir / "data";
};

TEST_F(RoadScenarioTest, ARoadCutAndLaidAgainReachesTheSaveTheMapAndTheServer) {
    // A first start; then Roads, remove, the tile between the warehouse and the farm, OK.
    ASSERT_TRUE(Run("first",
                    "wait-for GameInit/RetryConfirm/BtnRetry 600\n"
                    "tap-object GameInit/RetryConfirm/BtnRetry\n"
                    "wait-for " +
                        kBar +
                        "btn_main/btnRoad 2400\n"
                        "wait 200\n" +
                        DumpCommand("start") + "tap-object " + kBar + "btn_main/btnRoad\n" + "wait 30\n" +
                        "tap-object " + kBar + "roadPanel/btn_delroad\n" + "wait 30\n" +
                        "tap-object TileMapParent/road_35_31\n" + "wait 2\n" + DumpCommand("picked") +
                        "tap-object " + kBar + "btn_createroad_ok\n" + "wait 90\n" + DumpCommand("cut")));
    {
        SCOPED_TRACE("the first start");
        Dump start = Scene("start");
        EXPECT_TRUE(start.Shows(kBar + "btn_main/btnRoad"));
        EXPECT_FALSE(start.OnScreen(kFarmBubble));  // the starting road reaches the warehouse
        EXPECT_NE(start.WalkerCell().first, -1);    // the cottage has sent its walker out
        Dump picked = Scene("picked");
        EXPECT_EQ(picked.objects[kBar + "deleteRoadPanel/txtDelPro"].text, "-2");
        Dump cut = Scene("cut");
        EXPECT_TRUE(cut.OnScreen(kFarmBubble));
        EXPECT_FALSE(cut.Shows("TileMapParent/road_35_31"));
        const json city = SaveHalf(true);
        EXPECT_EQ(city["roadList"].size(), 10u);
        EXPECT_EQ(RoadsAt(city["roadList"], 35, 31), 0);
        EXPECT_EQ(SaveHalf(false)["goldCoin"], 50000);
    }

    // Dirt Road, a tap on the cut, OK; Dirt Road, a drag from (41, 31) to (43, 31), OK.
    const std::string dirt = "tap-object " + kBar + "roadPanel/roadbtn_0\nwait 30\n";
    const std::string ok = "tap-object " + kBar + "btn_createroad_ok\nwait 30\n";
    ASSERT_TRUE(Run("second", "wait-for " + kBar +
                                  "btn_main/btnRoad 2400\n"
                                  "wait 200\n" +
                                  DumpCommand("again") + "tap-object " + kBar +
                                  "btn_main/btnRoad\nwait 30\n" + dirt + "tap " + CellPoint(35, 31) +
                                  "\nwait 2\n" + ok + dirt + "drag " + CellPoint(41, 31) + " " +
                                  CellPoint(43, 31) + " 24\nwait 2\n" + DumpCommand("drawn") + ok +
                                  "wait 90\n" + DumpCommand("laid")));
    json laidRoads;
    {
        SCOPED_TRACE("the second start");
        EXPECT_TRUE(Scene("again").OnScreen(kFarmBubble));  // still cut after the rebuild
        Dump drawn = Scene("drawn");
        EXPECT_EQ(drawn.objects[kBar + "createRoadPanel/createroad_hint/txtTotalGold"].text, "150");
        EXPECT_EQ(drawn.objects[kBar + "createRoadPanel/createroad_hint/txtTotalProsperity"].text, "+6");
        Dump laid = Scene("laid");
        EXPECT_FALSE(laid.OnScreen(kFarmBubble));
        for (int x : {35, 41, 42, 43})
            EXPECT_TRUE(laid.Shows("TileMapParent/road_" + std::to_string(x) + "_31")) << x;
        const json city = SaveHalf(true);
        laidRoads = city["roadList"];
        EXPECT_EQ(laidRoads.size(), 14u);
        EXPECT_EQ(laidRoads[10]["mapX"], 35);
        EXPECT_EQ(laidRoads[13]["mapX"], 43);
        for (const auto& r : laidRoads) EXPECT_EQ(r["level"], 0);
        EXPECT_EQ(SaveHalf(false)["goldCoin"], 49800);
        const auto [wx, wy] = laid.WalkerCell();
        EXPECT_EQ(RoadsAt(laidRoads, wx, wy), 1) << wx << "," << wy;
    }

    // A restart: the same fourteen records and tiles, also in the server's copy.
    ASSERT_TRUE(server.Reset());
    ASSERT_TRUE(
        Run("restart", "wait-for " + kBar + "btn_main/btnRoad 2400\nwait 200\n" + DumpCommand("restart")));
    EXPECT_EQ(SaveHalf(true)["roadList"], laidRoads);
    Dump restart = Scene("restart");
    for (const auto& r : laidRoads)
        EXPECT_TRUE(restart.Shows("TileMapParent/" + r["roadName"].get<std::string>()));
    const std::string id = testsupport::ReadFile(data / "username");
    const json copy = json::parse(testsupport::ReadFile(server.storeDir() / (id + ".city.json")));
    EXPECT_EQ(copy["roadList"], laidRoads);
}

}  // namespace
