// The technology centre, the salvage boxes and the building navigator played
// through the program itself, headless at 1920 x 1080, against the local
// server. A prepared city with a centre researches the farm's "Yield Process"
// for 2000 gold and is quit mid-countdown; ten minutes later on the server's
// clock the research has ended once, the farm makes six a batch, and the save
// and the server's copy agree; the next level is finished for 5 diamonds. A new city salvages one floating
// box (reached by dragging the camera): its rewards paid once, the box gone, the day's count stored. The
// right menu opens the navigator; a tap through its dim opens nothing; a row moves the camera to its building
// and selects it, and a tap there opens that building's panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "city/PiaoFuXiangZiManager.h"
#include "city/RoadNodeSerialize.h"
#include "city/Structure.h"
#include "city/TechCenter.h"
#include "core/LaunchTestSupport.h"
#include "core/PlayerData.h"
#include "data/BuildingTemplate.h"
#include "data/GameConfig.h"
#include "data/PiaoFuBoxRandomTemplate.h"
#include "engine/records/RecordJson.h"
#include "support/GameRun.h"
#include "support/HeroBuildingsCity.h"
#include "support/LocalServer.h"
#include "support/SaveHalves.h"
#include "support/SaveRecordsTest.h"
#include "support/SceneDump.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using City = testsupport::HeroBuildingsCity;

constexpr int kHallX = 30, kHallY = 30;  // the map's town hall, where the camera starts
constexpr long long kStart = 1700000000;
constexpr int32_t kCentre = 100247, kFarm = 100011;
constexpr int32_t kCentreId = 8, kFarmId = 9;
constexpr int32_t kYield = 10020;  // the farm's "Yield Process": 2000 gold, 60 s, then 10021
constexpr int kStartGold = 50000;
// Undrawn frames pass far quicker than the server answers: the waits on it allow many of them.
const std::string kReady =
    "wait-for UIRoot/MainUI/UI_MainMenu_Bottom/btn_main/btnStructure 3000000\n"
    "wait 120\nwait-gone UIRoot/UI_Loading 600\nwait 30\n";
const std::string kFirstLaunch =
    "wait-for GameInit/RetryConfirm/BtnRetry 3000000\ntap-object GameInit/RetryConfirm/BtnRetry\n" + kReady;

// The reference-screen point (y up) of a cell's centre with the camera on the town hall.
std::string CellPoint(int x, int y) {
    const int px = 960 + 54 * ((x + y) - (kHallX + kHallY));
    const int py = 540 + 27 * ((x - y) - (kHallX - kHallY)) + 27;
    return std::to_string(px) + " " + std::to_string(py);
}

// A scene dump's texts, activity and screen rectangles (x, y up, width, height) by path.
// Only a shown object's text counts here.
struct Dump : testsupport::SceneDump {
    using SceneDump::SceneDump;
    std::string Text(const std::string& path) const {
        return Shows(path) && texts.count(path) ? texts.at(path) : "<none>";
    }
};

class CityServicesScenarioTest : public testsupport::SaveRecordsTest {
protected:
    void SetUp() override {
        SaveRecordsTest::SetUp();
        ASSERT_TRUE(server.running());
        launchtest::CopyContent(server.contentDir());
        ASSERT_TRUE(server.HoldClock(kStart));
    }

    ::testing::AssertionResult Run(const std::string& name, const std::string& script,
                                   const std::string& options = "") {
        testsupport::GameRunOptions run;
        run.drawEvery = 0;
        run.extra = options;
        return testsupport::RunGame(dir.path(), data, server.baseUrl(), name, script, run);
    }
    std::string Dumped(const std::string& name) const {
        return "dump-scene " + (dir / (name + ".json")).string() + "\n";
    }
    Dump Read(const std::string& name) const { return Dump(dir / (name + ".json")); }

    static std::pair<json, json> Halves(const std::string& save) { return testsupport::SaveJsonHalves(save); }
    std::pair<json, json> Save() const { return Halves(testsupport::ReadFile(data / "playerdata")); }
    json ServerHalf(const std::string& kind) const {
        const std::string id = testsupport::ReadFile(data / "username");
        return json::parse(testsupport::ReadFile(server.storeDir() / (id + "." + kind + ".json")));
    }
    json KeyValues() const {
        return json::parse(testsupport::ReadFile(data / ".engine" / "keyvalues.json"), nullptr, false);
    }
    static const json* Building(const json& city, int instanceId) {
        for (const auto& b : city["buildings"])
            if (b["instanceId"] == instanceId) return &b;
        return nullptr;
    }
    static json Technology(const json& city, int32_t id) {
        if (const json* centre = Building(city, kCentreId))
            for (const auto& t : (*centre)["techList"])
                if (t["instanceId"] == id) return t;
        return {};
    }

    // The hero-buildings city with a technology centre and a farm below the Food Works, both on
    // the road that runs under it; 50000 gold.
    void WriteTechCity() {
        const City prepared(kHallX, kHallY);
        GameData city = prepared.City(static_cast<int32_t>(kStart));
        const int32_t row = prepared.Y(City::kFoodWorks) + 3;
        auto place = [](int32_t instanceId, int32_t templateId, int32_t x, int32_t y) {
            auto b = std::make_shared<StructureData>();
            const BuildingTemplate* t = StructureTemplateManager::GetBuildingData(templateId);
            EXPECT_NE(t, nullptr) << templateId;
            b->id = templateId;
            b->instanceId = instanceId;
            b->mapX = x;
            b->mapY = y;
            b->level = t ? t->Level : 1;
            b->resourceName = t ? t->sceneModel : "";
            b->LoginTime = b->LogoutTime = static_cast<int32_t>(kStart);
            if (t) b->SetBuildingTemplate(t);
            return b;
        };
        auto centre = place(kCentreId, kCentre, prepared.X(City::kFoodWorks) + 3, row);
        centre->techList = TechCenter::InitTechnologyInstances();
        auto farm = place(kFarmId, kFarm, prepared.X(City::kFoodWorks), row);
        city.buildings.insert(city.buildings.end(), {centre, farm});
        const int32_t roadY = prepared.Y(City::kFoodWorks) + 1;
        for (int32_t x = prepared.X(City::kFoodWorks) - 1; x <= prepared.X(City::kFoodWorks) + 5; ++x)
            city.roadList.push_back(std::make_shared<RoadNodeSerialize>(
                RoadNodeSerialize::Make(x, roadY, 0, "road_normal_br2tl_1")));
        PlayerData player = prepared.Player(static_cast<int32_t>(kStart));
        player.goldCoin = kStartGold;
        fs::create_directories(data);
        testsupport::WriteFile(data / "playerdata",
                               engine::RecordJson::Write(city) + "|" + engine::RecordJson::Write(player));
    }

    // What the player holds of an item: the purse, the bag and the warehouse.
    static int Held(const json& player, int32_t id) {
        if (id == GameConfig::GOLDCOINID) return player["goldCoin"];
        if (id == GameConfig::DIAMONDID) return player["diamond"];
        int n = 0;
        for (const auto& g : player["bag"]["grids"])
            if (g["item"].is_object() && g["item"]["templateId"] == id) n += g["count"].get<int>();
        for (const auto& g : player["wareHouseDepot"]["Grids"])
            if (g["id"] == id) n += g["count"].get<int>();
        return n;
    }

    testsupport::LocalServer server;
    testsupport::TempDir dir;
    fs::path data = dir / "data";
};

TEST_F(CityServicesScenarioTest,
       AResearchPaidOnceEndsWhileAwayTheFarmMakesSixABatchAndDiamondsFinishTheNext) {
    WriteTechCity();
    const City prepared(kHallX, kHallY);
    const int32_t row = prepared.Y(City::kFoodWorks) + 3;
    const std::string farmCell = CellPoint(prepared.X(City::kFoodWorks), row);
    const std::string centreCell = CellPoint(prepared.X(City::kFoodWorks) + 3, row);
    const std::string production = "UIRoot/UI_build_production/Plate/";
    const std::string centre = "UIRoot/UI_build_TechCenter/Plate/";
    const std::string farmRow = centre + "List/Content/row0/";
    const std::string study = "UIRoot/UI_build_TechCenter_study/Plate/";
    const std::string slot = study + "tech2/";  // the farm's batch technology is of kind 2
    const std::string yield = std::to_string(kYield);
    auto openFarm = [&](const std::string& name) {
        return "tap " + farmCell + "\nwait-for " + production + "current/text_name 60\nwait 5\n" +
               Dumped(name) + "tap-object " + production + "btnClose_Back\nwait 30\n";
    };
    auto openCentre = [&](const std::string& name) {
        return "tap " + centreCell + "\nwait-for " + farmRow + "0 60\nwait 5\n" + Dumped(name);
    };
    // The farm's batch; the centre's factories tab and back; the farm's row; Research; 2.5 s of it.
    ASSERT_TRUE(Run("research", kFirstLaunch + openFarm("farm") + openCentre("centre") + "tap-object " +
                                    centre + "Togglegroup/1\nwait 5\n" + Dumped("factories") + "tap-object " +
                                    centre + "Togglegroup/0\nwait 5\ntap-object " + farmRow + "0\nwait-for " +
                                    slot + yield + " 60\nwait 5\n" + Dumped("study") + "tap-object " + slot +
                                    yield + "\nwait 150\n" + Dumped("running")));
    {
        SCOPED_TRACE("the research started");
        EXPECT_EQ(Read("farm").Text(production + "current/text_name"), "WheatX5");
        const Dump opened = Read("centre"), factories = Read("factories");
        EXPECT_EQ(opened.Text(farmRow + "info/name"), "Farm");
        EXPECT_EQ(opened.Text(farmRow + "techs/" + yield + "/Label"), "+0");
        EXPECT_FALSE(opened.Shows(farmRow + "info/onstudy"));
        // The tabs answer taps: the factories' tab hides the farm's row and shows the Food Works'.
        EXPECT_FALSE(factories.Shows(farmRow));
        EXPECT_TRUE(factories.Shows(centre + "List/Content/row5"));
        const Dump asked = Read("study");
        EXPECT_EQ(asked.Text(study + "TxtTitle"), "Farm");
        EXPECT_EQ(asked.Text(slot + yield + "/price"), "2000");
        EXPECT_EQ(asked.Text(slot + "info/duration"), "1m");
        EXPECT_EQ(asked.Text(slot + "current"), "+0");
        EXPECT_EQ(asked.Text(slot + "next"), "+1");
        EXPECT_FALSE(asked.Shows(slot + "info/timeleft"));
        // The countdown runs: the time left in the panel, the research's own timer object.
        const Dump running = Read("running");
        EXPECT_EQ(running.Text(slot + "info/timeleft"), "58s");
        EXPECT_FALSE(running.Shows(slot + "info/duration"));
        EXPECT_EQ(running.Text(slot + yield + "/Label"), "Speed Up");
        EXPECT_TRUE(running.Shows("TimerParent/techupgrade_" + yield));
        const auto [city, player] = Save();
        EXPECT_EQ(player["goldCoin"], kStartGold - 2000);
        const json tech = Technology(city, kYield);
        EXPECT_EQ(tech["level"], 0);
        EXPECT_GT(tech["upgradeSeconds"].get<int>(), 50);
        EXPECT_LE(tech["upgradeSeconds"].get<int>(), 60);
    }

    // Ten minutes after the last save (undrawn frames spent waiting on the server count as play
    // time): the research ended once, while away; the farm makes six a batch.
    ASSERT_TRUE(server.HoldClock(Save().second["lastSaveTime"].get<long long>() + 600));
    // Then the next level (5000 gold, 300 s) is bought and finished at once for 5 diamonds. The
    // speed-up button shares its name with the hidden Research button: it is tapped where the
    // first run's dump, which lists shown objects only, had it.
    const std::string pay = "UIRoot/UI_build_submenu_speedup/Panel/";
    const auto [speedX, speedY] = Read("running").Centre(slot + yield);
    const std::string speedUp =
        std::to_string(static_cast<int>(speedX)) + " " + std::to_string(static_cast<int>(speedY));
    ASSERT_TRUE(Run("return", kReady + openFarm("farm6") + openCentre("centre6") + "tap-object " + farmRow +
                                  "0\nwait-for " + slot + yield + " 60\nwait 5\ntap-object " + slot + yield +
                                  "\nwait 10\n" + Dumped("level2") + "tap " + speedUp + "\nwait-for " + pay +
                                  "btn_ok 60\nwait 5\n" + Dumped("pay") + "tap-object " + pay +
                                  "btn_ok\nwait 10\n" + Dumped("finished") + "tap-object " + study +
                                  "BtnCancel\nwait 10\ntap-object " + centre + "BtnClose\nwait 30\n" +
                                  openFarm("farm7")));
    EXPECT_EQ(Read("farm6").Text(production + "current/text_name"), "WheatX6");
    const Dump after = Read("centre6");
    EXPECT_EQ(after.Text(farmRow + "techs/" + yield + "/Label"), "+1");
    EXPECT_FALSE(after.Shows(farmRow + "info/onstudy"));
    const json serverCity = ServerHalf("city"), serverPlayer = ServerHalf("player");
    const json ended = {{"instanceId", kYield}, {"level", 1}, {"templateId", 10021}, {"upgradeSeconds", 0}};
    EXPECT_EQ(Technology(serverCity, kYield), ended);
    EXPECT_EQ(serverPlayer["goldCoin"], kStartGold - 2000);
    int untouched = 0;
    for (const auto& t : (*Building(serverCity, kCentreId))["techList"])
        untouched += t["instanceId"] != kYield && t["level"] == 0 && t["upgradeSeconds"] == 0;
    EXPECT_EQ(untouched, 35);

    EXPECT_EQ(Read("level2").Text(slot + "info/timeleft"), "5m");
    EXPECT_EQ(Read("pay").Text(pay + "text_cost"), "5");
    const Dump finished = Read("finished");
    EXPECT_EQ(finished.Text(slot + "current"), "+2");
    EXPECT_FALSE(finished.Shows(slot + "info/timeleft"));
    EXPECT_EQ(Read("farm7").Text(production + "current/text_name"), "WheatX7");
    const auto [city, player] = Save();
    EXPECT_EQ(player["goldCoin"], kStartGold - 2000 - 5000);
    EXPECT_EQ(player["diamond"], serverPlayer["diamond"].get<int>() - 5);
    const json bought = {{"instanceId", kYield}, {"level", 2}, {"templateId", 10022}, {"upgradeSeconds", 0}};
    EXPECT_EQ(Technology(city, kYield), bought);
}

TEST_F(CityServicesScenarioTest, ABoxReachedByDraggingTheCameraIsSalvagedOnceAndGone) {
    const std::string boxes = "TileMapParent/TreesObjs/";
    ASSERT_TRUE(Run("new", kFirstLaunch + Dumped("new")));
    const Dump fresh = Read("new");
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(fresh.Shows(boxes + "PiaoFuBox" + std::to_string(i))) << i;

    // Later starts with one seed float the boxes on the same spots: the first shows where they are.
    const std::string seed = " --seed 5";
    ASSERT_TRUE(Run("look", kReady + Dumped("look"), seed));
    const Dump look = Read("look");
    // The box the camera brings nearest the middle, at 30 px a world unit: the camera stops a
    // half view (32 x 18 units) inside the map's bounds (0..212 x -53..53; the hall at 108, 0).
    int best = -1;
    float bestLeft = 1e9f, dx = 0, dy = 0;
    for (int i = 0; i < 10; ++i) {
        const auto [x, y] = look.Centre(boxes + "PiaoFuBox" + std::to_string(i));
        const float wx = 108 + (x - 960) / 30, wy = (y - 540) / 30;
        const float cx = std::clamp(wx, 34.0f, 178.0f), cy = std::clamp(wy, -33.0f, 33.0f);
        const float left = std::hypot(wx - cx, wy - cy);
        if (left < bestLeft) best = i, bestLeft = left, dx = x - 960, dy = y - 540;
    }
    ASSERT_GE(best, 0);
    const std::string box = boxes + "PiaoFuBox" + std::to_string(best);
    const std::string display = "UIRoot/HudParent/salvage_time_PiaoFuBox" + std::to_string(best) + "/";
    // Drags from the middle of the map view, each short enough to start and end on it.
    const int steps =
        static_cast<int>(std::max(std::ceil(std::fabs(dx) / 700), std::ceil(std::fabs(dy) / 400)));
    std::string drags;
    for (int s = 0; s < steps; ++s) {
        const int sx = static_cast<int>(-dx / static_cast<float>(steps)),
                  sy = static_cast<int>(-dy / static_cast<float>(steps));
        drags += "drag " + std::to_string(960 - sx / 2) + " " + std::to_string(540 - sy / 2) + " " +
                 std::to_string(960 + sx / 2) + " " + std::to_string(540 + sy / 2) + " 24\nwait 10\n";
    }
    const json before = Save().second;

    // The tap, the countdown, and the first frame past 5 s.
    ASSERT_TRUE(Run("salvage",
                    kReady + drags + "wait 20\n" + Dumped("reached") + "tap-object " + box + "\nwait 30\n" +
                        Dumped("salvaging") + "wait 220\n" + Dumped("ticking") + "wait 80\n" +
                        Dumped("salvaged"),
                    seed));
    const Dump reached = Read("reached");
    const auto [bx, by] = reached.Centre(box);
    EXPECT_TRUE(bx > 500 && bx < 1400 && by > 250 && by < 800) << box << " at " << bx << ", " << by;
    const Dump salvaging = Read("salvaging"), ticking = Read("ticking"), salvaged = Read("salvaged");
    EXPECT_EQ(salvaging.Text(display + "time"), "00:05");
    EXPECT_EQ(salvaging.Text(display + "label"), "Salvaging");
    EXPECT_TRUE(salvaging.Shows(box));
    EXPECT_EQ(ticking.Text(display + "time"), "00:01");
    EXPECT_TRUE(ticking.Shows(box));
    EXPECT_FALSE(salvaged.Shows(box));
    EXPECT_FALSE(salvaged.Shows(display + "time"));
    int others = 0;
    for (int i = 0; i < 10; ++i)
        others += i != best && salvaged.Shows(boxes + "PiaoFuBox" + std::to_string(i));
    EXPECT_EQ(others, 9);

    // Three draws of the chapter's loot, paid once: every gain is whole draws of its item.
    const PiaoFuBoxRandomTemplate* loot = PiaoFuBoxRandomTemplateManager::GetRandomTemplate(1);
    ASSERT_NE(loot, nullptr);
    auto draws = [&](const json& now) {
        int n = 0;
        for (size_t i = 0; i < loot->itemarrayList.size() && i < loot->erveryitemcountLst.size(); ++i) {
            const int gain = Held(now, loot->itemarrayList[i]) - Held(before, loot->itemarrayList[i]);
            const int each = loot->erveryitemcountLst[i];
            EXPECT_EQ(gain % each, 0) << loot->itemarrayList[i];
            n += gain / each;
        }
        return n;
    };
    const json player = Save().second;
    EXPECT_EQ(draws(player), PiaoFuXiangZiManager::MAX_GET_COUNT);
    EXPECT_EQ(KeyValues()["ints"].value("PiaoFuBoxTodayGetNum", -1), 3);

    // The next start uploads what the box paid; the day's count stays.
    ASSERT_TRUE(Run("upload", kReady, seed));
    const json copy = ServerHalf("player");
    for (const int32_t id : loot->itemarrayList) EXPECT_EQ(Held(copy, id), Held(player, id)) << id;
    EXPECT_EQ(KeyValues()["ints"].value("PiaoFuBoxTodayGetNum", -1), 3);
}

TEST_F(CityServicesScenarioTest, TheNavigatorsRowsTakeTheCameraToTheirBuildingsAndATapThereOpensIt) {
    const std::string nav = "UIRoot/UI_BuildingNav/Body/";
    const std::string rows = nav + "List/Content/";
    const std::string openNav =
        "tap-object UIRoot/MainUI/UI_Folder_Right/Grid/Btn_Nav\nwait-for " + rows + "item0 60\nwait 5\n";
    // The hall's cell, in the middle of the screen at the start and under the navigator's dim.
    const std::string middle = CellPoint(kHallX, kHallY);
    ASSERT_TRUE(Run("navigate", kFirstLaunch + openNav + Dumped("tab0") + "tap " + middle + "\nwait 30\n" +
                                    Dumped("dim") + "tap-object " + nav + "toggleGroup/3\nwait 5\n" +
                                    Dumped("tab3") + "tap-object " + rows + "item1\nwait 10\n" +
                                    Dumped("moving") + "wait 80\n" + Dumped("bank") + openNav +
                                    "tap-object " + rows + "item0\nwait 90\n" + Dumped("farm") + "tap " +
                                    middle + "\nwait-for UIRoot/UI_build_production 60\nwait 5\n" +
                                    Dumped("panel")));
    const Dump tab0 = Read("tab0"), dim = Read("dim"), tab3 = Read("tab3");
    EXPECT_EQ(tab0.Text(nav + "txtTitle"), "Building Guide");
    EXPECT_EQ(tab0.Text(rows + "item0/name"), "Farm(1) Lv1");
    EXPECT_FALSE(tab0.Shows(rows + "item1"));
    // A tap on the hall through the navigator's dim opens nothing and leaves the navigator open.
    EXPECT_TRUE(dim.Shows("UIRoot/UI_BuildingNav"));
    EXPECT_FALSE(dim.Shows("UIRoot/UI_build_townhall"));
    EXPECT_FALSE(dim.Shows("TileMapParent/building_townhall/effect_click"));
    EXPECT_EQ(tab3.Text(rows + "item0/name"), "Town Hall(1) Lv1");
    EXPECT_EQ(tab3.Text(rows + "item1/name"), "Bank(1) Lv1");

    // The row's building comes to the middle in a second, selected; the navigator closes.
    const auto start = tab0.Centre("TileMapParent/building_townhall");
    const Dump moving = Read("moving"), bank = Read("bank"), farm = Read("farm");
    EXPECT_FALSE(moving.Shows("UIRoot/UI_BuildingNav"));
    EXPECT_NE(moving.Centre("TileMapParent/building_bank"), start) << "still on the way";
    auto near = [](std::pair<float, float> a, std::pair<float, float> b) {
        return std::fabs(a.first - b.first) < 2 && std::fabs(a.second - b.second) < 2;
    };
    EXPECT_TRUE(near(bank.Centre("TileMapParent/building_bank"), start));
    EXPECT_TRUE(bank.Shows("TileMapParent/building_bank/effect_click"));
    EXPECT_FALSE(bank.Shows("TileMapParent/building_townhall/effect_click"));
    EXPECT_FALSE(bank.Shows("UIRoot/UI_build_bank"));
    // Opened again, tab 0's first row (the row object that showed the hall) acts for the farm.
    EXPECT_TRUE(near(farm.Centre("TileMapParent/building_farm"), start));
    EXPECT_TRUE(farm.Shows("TileMapParent/building_farm/effect_click"));
    EXPECT_FALSE(farm.Shows("TileMapParent/building_bank/effect_click"));
    EXPECT_FALSE(farm.Shows("UIRoot/UI_BuildingNav"));
    EXPECT_FALSE(farm.Shows("UIRoot/UI_build_production"));
    // A tap in the middle now opens the farm's panel.
    EXPECT_EQ(Read("panel").Text("UIRoot/UI_build_production/Plate/current/text_name"), "WheatX5");
}

}  // namespace
