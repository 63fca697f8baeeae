// A newcomer builds, upgrades and moves a farm: the program itself, headless
// (a small window: scripts speak in 1920 x 1080 reference points), against the
// local server, driven by input scripts. The
// first start builds a second farm from the build menu, waits out its
// construction, upgrades it; the second finds it again and moves it; the
// third uploads the moved city and pays a speed-up in diamonds while no
// advert loads.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <utility>

#include "core/LaunchTestSupport.h"
#include "support/GameRun.h"
#include "support/LocalServer.h"
#include "support/SaveHalves.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The town hall's cell, where the camera starts, and the cell the build menu's cursor steps to.
constexpr int kStartX = 30, kStartY = 30;
constexpr int kCursorX = 29, kCursorY = 29;

// The reference-screen point (y up) of a cell's centre with the camera on the standing point of
// (cx, cy) at the city's zoom: 54 x 27 pixels a half tile.
std::string CellPoint(int x, int y, int cx, int cy) {
    const int px = 960 + 54 * ((x + y) - (cx + cy));
    const int py = 540 + 27 * ((x - y) - (cx - cy)) + 27;
    return std::to_string(px) + " " + std::to_string(py);
}

class BuildingScenarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.running());
        launchtest::CopyContent(server.contentDir());
    }
    // Runs the program with a script (and extra arguments); false with its log on failure.
    ::testing::AssertionResult Run(const std::string& name, const std::string& script,
                                   const std::string& args = "") {
        testsupport::GameRunOptions run;
        run.size = "640x360";
        run.extra = args;
        return testsupport::RunGame(dir.path(), data, server.baseUrl(), name, script, run);
    }
    json Dump(const std::string& name) const {
        return json::parse(testsupport::ReadFile(dir / (name + ".json")));
    }
    std::string DumpCommand(const std::string& name) const {
        return "dump-scene " + (dir / (name + ".json")).string() + "\n";
    }
    static std::map<std::string, std::string> Texts(const json& dump) {
        std::map<std::string, std::string> texts;
        for (const auto& o : dump["objects"])
            if (o.contains("text") && o["text"].is_string() && o["active"].get<bool>())
                texts[o["path"]] = o["text"];
        return texts;
    }
    static bool Active(const json& dump, const std::string& path) {
        for (const auto& o : dump["objects"])
            if (o["path"] == path) return o["active"].get<bool>();
        return false;
    }
    static int Count(const json& dump, const std::string& path) {
        int n = 0;
        for (const auto& o : dump["objects"]) n += o["path"] == path ? 1 : 0;
        return n;
    }
    // The two halves of a save text.
    static std::pair<json, json> Halves(const std::string& save) { return testsupport::SaveJsonHalves(save); }
    json Save() const { return Halves(testsupport::ReadFile(data / "playerdata")).first; }
    json Player() const { return Halves(testsupport::ReadFile(data / "playerdata")).second; }
    // The town hall and the starting buildings take the instance ids before it.
    static constexpr int kFirstBuilt = 6;
    static const json* Building(const json& city, int instanceId) {
        for (const auto& b : city["buildings"])
            if (b["instanceId"] == instanceId) return &b;
        return nullptr;
    }

    testsupport::LocalServer server;
    testsupport::TempDir dir;
    fs::path data = dir / "data";
};

TEST_F(BuildingScenarioTest, ANewcomerBuildsUpgradesAndMovesAFarmThatLastsAcrossStarts) {
    // ---- the first start: the build menu, a farm placed and paid, its construction, its upgrade
    const std::string farmCell = CellPoint(26, 28, kCursorX, kCursorY);
    ASSERT_TRUE(Run("first",
                    "wait-for GameInit/RetryConfirm/BtnRetry 600\n"
                    "tap-object GameInit/RetryConfirm/BtnRetry\n"
                    "wait-for UIRoot/MainUI/UI_MainMenu_Bottom/btn_main/btnStructure 2400\n"
                    "wait 200\n"
                    "tap-object UIRoot/MainUI/UI_MainMenu_Bottom/btn_main/btnStructure\n"
                    "wait 5\n"
                    "tap-object UIRoot/UI_BuildingList/Tabs/Tab1\n"
                    "wait 5\n" +
                        DumpCommand("menu") +
                        "tap-object UIRoot/UI_BuildingList/BtnCreate\n"
                        "wait 80\n" +
                        DumpCommand("cursor") + "tap " + farmCell +
                        "\n"
                        "wait 5\n"
                        "tap-object UIRoot/UI_BuildingOption/btn_ok\n"
                        "wait 20\n" +
                        DumpCommand("building") + "tap " + farmCell + "\nwait 5\n" + DumpCommand("bubble") +
                        "wait-for UIRoot/UI_hint_common/Ribbon/Title 1500\n" + DumpCommand("complete") +
                        "wait 10\n"
                        "tap " +
                        farmCell +
                        "\n"
                        "wait-for UIRoot/UI_build_production/Plate/btn_Upgrade 60\n"
                        "tap-object UIRoot/UI_build_production/Plate/btn_Upgrade\n"
                        "wait-for UIRoot/UI_build_hh_update/btn_Ok 60\n" +
                        DumpCommand("upgrade") +
                        "tap-object UIRoot/UI_build_hh_update/btn_Ok\n"
                        "wait 5\n"
                        "tap-object UIRoot/UI_build_production/Plate/btnClose_Back\n"
                        "wait 1300\n" +
                        DumpCommand("upgraded")));

    auto menu = Texts(Dump("menu"));
    EXPECT_EQ(menu["UIRoot/EditMode/EditTitle/Plate/Text"], "Build");
    EXPECT_EQ(menu["UIRoot/UI_BuildingList/List/Content/0/title_name"], "Farm");
    EXPECT_EQ(menu["UIRoot/UI_BuildingList/List/Content/0/title_count"], "1/2");
    EXPECT_EQ(menu["UIRoot/UI_BuildingList/List/Content/0/Properties/cell2/amount"], "1500");
    EXPECT_TRUE(Active(Dump("menu"), "UIRoot/UI_BuildingList/List/Content/0/updat_present_panel"));
    // The cursor: markers shown, the toolbar along the bottom edge.
    const json cursor = Dump("cursor");
    EXPECT_TRUE(Active(cursor, "UIRoot/UI_BuildingOption/btn_ok"));
    EXPECT_EQ(Texts(cursor)["UIRoot/EditMode/EditTitle/Plate/Text"], "Edit Mode");
    int markers = 0;
    for (const auto& o : cursor["objects"]) {
        const std::string path = o["path"];
        const size_t at = path.rfind("/okHint_");
        if (at != std::string::npos && path.find('/', at + 1) == std::string::npos && o["active"].get<bool>())
            ++markers;
    }
    EXPECT_EQ(markers, 4);
    // Paid, under construction with its countdown; the toolbar gone as the farms reach their limit.
    const json building = Dump("building");
    auto texts = Texts(building);
    EXPECT_EQ(texts["UIRoot/MainUI/GoldCounter/Value"], "48500");
    EXPECT_EQ(texts["UIRoot/HudParent/UI_building_time/text_time"], "00:00:20");
    EXPECT_FALSE(Active(building, "UIRoot/UI_BuildingOption"));
    const json bubble = Dump("bubble");
    EXPECT_TRUE(Active(bubble, "UIRoot/UI_build_SpeedupAndEnter/btnsTran/BtnSpeedUp"));
    EXPECT_FALSE(Active(bubble, "UIRoot/UI_build_SpeedupAndEnter/btnsTran/BtnEnterBuilding"));
    EXPECT_EQ(Texts(Dump("complete"))["UIRoot/UI_hint_common/Ribbon/Title"], "Farm is complete!");
    auto upgrade = Texts(Dump("upgrade"));
    EXPECT_EQ(upgrade["UIRoot/UI_build_hh_update/currentLevel"], "Lv1");
    EXPECT_EQ(upgrade["UIRoot/UI_build_hh_update/nextLevel"], "Lv2");
    EXPECT_EQ(upgrade["UIRoot/UI_build_hh_update/txt_needCitycenterLevel"], "Requires Town Hall Lv1.");
    EXPECT_EQ(upgrade["UIRoot/UI_build_hh_update/269/enough"], "2700");
    EXPECT_EQ(Texts(Dump("upgraded"))["UIRoot/MainUI/GoldCounter/Value"], "45800");

    // The save: the farm at level 2, standing, clear of every other building and road.
    json city = Save();
    const json* farm = Building(city, kFirstBuilt);
    ASSERT_NE(farm, nullptr) << city.dump();
    EXPECT_EQ((*farm)["id"], 10001102);
    EXPECT_EQ((*farm)["level"], 2);
    EXPECT_EQ((*farm)["State_Animation"], 0);
    EXPECT_EQ((*farm)["State_Control"], 0);
    EXPECT_EQ((*farm)["resourceName"], "building_farm");
    auto footprint = [](const json& b) {
        std::set<std::pair<int, int>> cells;
        const int x = b["mapX"], y = b["mapY"];
        for (int dx = 0; dx < 2; ++dx)
            for (int dy = -1; dy <= 0; ++dy) cells.insert({x + dx, y + dy});
        return cells;
    };
    const auto cells = footprint(*farm);
    for (const auto& b : city["buildings"]) {
        if (b["instanceId"] == kFirstBuilt) continue;
        for (const auto& c : footprint(b)) EXPECT_EQ(cells.count(c), 0u) << b["instanceId"];
    }
    for (const auto& r : city["roadList"])
        EXPECT_EQ(cells.count({r["mapX"].get<int>(), r["mapY"].get<int>()}), 0u);
    EXPECT_EQ(Player()["goldCoin"], 45800);

    // ---- the second start: both farms stand again; a long press, a tap and OK move the new one
    ASSERT_TRUE(Run("second",
                    "wait-for UIRoot/MainUI/UI_MainMenu_Bottom/btn_main/btnStructure 2400\n"
                    "wait 200\n" +
                        DumpCommand("again") + "longpress " +
                        CellPoint((*farm)["mapX"], (*farm)["mapY"], kStartX, kStartY) +
                        "\n"
                        "wait 10\n"
                        "tap " +
                        CellPoint(28, 26, kStartX, kStartY) +
                        "\n"
                        "wait 10\n"
                        "tap-object UIRoot/UI_BuildingOption/btn_ok\n"
                        "wait 10\n"));
    EXPECT_EQ(Count(Dump("again"), "TileMapParent/building_farm"), 2);
    city = Save();
    farm = Building(city, kFirstBuilt);
    ASSERT_NE(farm, nullptr);
    EXPECT_EQ((*farm)["mapX"], 28);
    EXPECT_EQ((*farm)["mapY"], 26);
    EXPECT_EQ((*farm)["level"], 2);

    // ---- the third start uploads the moved city; no advert loads, so the speed-up asks 1 diamond
    ASSERT_TRUE(server.Reset());
    const std::string sawmillCell = CellPoint(33, 27, kCursorX, kCursorY);
    ASSERT_TRUE(Run("third",
                    "wait-for UIRoot/MainUI/UI_MainMenu_Bottom/btn_main/btnStructure 2400\n"
                    "wait 200\n"
                    "tap-object UIRoot/MainUI/UI_MainMenu_Bottom/btn_main/btnStructure\n"
                    "wait 5\n"
                    "tap-object UIRoot/UI_BuildingList/Tabs/Tab1\n"
                    "wait 5\n" +
                        DumpCommand("sawmillmenu") +
                        "tap-object UIRoot/UI_BuildingList/BtnCreate\n"
                        "wait 80\n"
                        "tap " +
                        sawmillCell +
                        "\n"
                        "wait 5\n"
                        "tap-object UIRoot/UI_BuildingOption/btn_ok\n"
                        "wait 20\n"
                        "tap " +
                        sawmillCell +
                        "\n"
                        "wait 5\n"
                        "tap-object UIRoot/UI_build_SpeedupAndEnter/btnsTran/BtnSpeedUp\n"
                        "wait 5\n" +
                        DumpCommand("pay") +
                        "tap-object UIRoot/UI_build_submenu_speedup/Panel/btn_ok\n"
                        "wait 90\n",
                    "--set adsMode=fail-load"));
    const std::string id = testsupport::ReadFile(data / "username");
    const json serverCity = json::parse(testsupport::ReadFile(server.storeDir() / (id + ".city.json")));
    const json* uploaded = Building(serverCity, kFirstBuilt);
    ASSERT_NE(uploaded, nullptr);
    EXPECT_EQ((*uploaded)["mapX"], 28);
    EXPECT_EQ((*uploaded)["mapY"], 26);
    EXPECT_EQ(Texts(Dump("sawmillmenu"))["UIRoot/UI_BuildingList/List/Content/0/title_name"], "Sawmill");
    EXPECT_EQ(Texts(Dump("pay"))["UIRoot/UI_build_submenu_speedup/Panel/text_cost"], "1");
    EXPECT_EQ(Player()["diamond"], 199);
    EXPECT_EQ(Player()["goldCoin"], 45800 - 1500);
    const json last = Save();
    const json* sawmill = Building(last, kFirstBuilt + 1);
    ASSERT_NE(sawmill, nullptr);
    EXPECT_EQ((*sawmill)["id"], 100040);
    EXPECT_EQ((*sawmill)["State_Animation"], 0);
}

}  // namespace
