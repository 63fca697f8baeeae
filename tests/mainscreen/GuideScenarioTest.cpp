// The tutorial played through the program itself, headless, against the local
// server, one program start a phase.
//
// A newcomer: the first start opens the tutorial, the opening runs to its last
// words, the farm guide lights only Build, a tap on Roads and one on the map
// change nothing, and the back key leaves the tutorial with its place stored.
// The next start resumes the farm guide: Build, the Farm card, Create, the
// marked cell, OK, the new farm and its Speed Up, then the roads guide up to
// its marked cells, where the game is quit. The start after that begins the
// roads guide again and lays the three tiles; the last one goes on with the
// hero lodge guide and uploads the farm and the roads.
//
// A city the first eight guides have built, stored in the right-hand menu's
// guide: its last words end the tutorial with the welcome hint; a restart
// opens nothing, the map button starts the battle guide, and once the hero
// lodge is demolished the map button only asks for one.
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "city/RoadNodeSerialize.h"
#include "city/StructureData.h"
#include "core/GameDataManager.h"
#include "core/GameMain.h"
#include "core/LaunchTestSupport.h"
#include "core/LocalDataManager.h"
#include "core/PlayerData.h"
#include "data/BuildingTemplate.h"
#include "mainscreen/GuideProgress.h"
#include "panels/UI_build_townhall.h"
#include "support/CityGame.h"
#include "support/GameRun.h"
#include "support/LocalServer.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const std::string kBar = "UIRoot/MainUI/UI_MainMenu_Bottom/";
const std::string kGoMap = kBar + "btn_main/BtnGoMap";
const std::string kMarkers = "TileMapParent/mapTileHintParent/mapTile_";
constexpr int kFarm = 100011, kLodge = 100227, kTavern = 100259, kBarracks = 100027;

// Waits long enough for the launch and the login without drawing (frames are quick then).
const std::string kGuideOpens = "wait-for UIRoot/UI_Guide 200000\nwait 30\n";
const std::string kCityRuns =
    "wait-for GameMain 200000\nwait-for UIRoot/UI_Loading 200000\nwait-gone UIRoot/UI_Loading 200000\nwait "
    "30\n";
// Taps anywhere, as a player taps a dialog away.
const std::string kBoard = "tap 960 540\nwait 30\n";
// The start's upload gets a moment to be answered before the program quits.
const std::string kUploaded = "sleep 1\nwait 30\n";

std::string TapObject(const std::string& path, int frames = 30) {
    return "tap-object " + path + "\nwait " + std::to_string(frames) + "\n";
}

// A point in the script's reference coordinates (1920 x 1080, y up).
struct Point {
    double x = 0, y = 0;
    std::string Text() const { return std::to_string(std::lround(x)) + " " + std::to_string(std::lround(y)); }
};

// A scene dump: every object in order (several may share a path, as two farms do).
struct Dump {
    struct Object {
        std::string path;
        bool active = false;
        bool hasRect = false;
        Point centre;  // of its screen rectangle, in reference coordinates
        double left = 0, right = 0, bottom = 0, top = 0;
        std::string text;
    };
    std::vector<Object> objects;
    explicit Dump(const fs::path& file) {
        const json dump = json::parse(testsupport::ReadFile(file), nullptr, false);
        if (dump.is_discarded()) {
            ADD_FAILURE() << "no scene dump " << file;
            return;
        }
        const double k = 1080.0 / dump["screen"][1].get<double>();
        for (const auto& o : dump["objects"]) {
            Object obj;
            obj.path = o["path"];
            obj.active = o["active"];
            if (o["rect"].is_array()) {
                obj.hasRect = true;
                obj.left = o["rect"][0].get<double>() * k;
                obj.bottom = o["rect"][1].get<double>() * k;
                obj.right = obj.left + o["rect"][2].get<double>() * k;
                obj.top = obj.bottom + o["rect"][3].get<double>() * k;
                obj.centre = {(obj.left + obj.right) / 2, (obj.bottom + obj.top) / 2};
            }
            if (o.contains("text") && o["text"].is_string()) obj.text = o["text"];
            objects.push_back(std::move(obj));
        }
    }
    const Object* Find(const std::string& path) const {
        for (const Object& o : objects)
            if (o.path == path) return &o;
        return nullptr;
    }
    bool Shows(const std::string& path) const {
        const Object* o = Find(path);
        return o && o->active;
    }
    std::string Text(const std::string& path) const {
        const Object* o = Find(path);
        return o ? o->text : "<none>";
    }
    // What the tutorial stands at and waits for; "" while it is not open.
    std::string Guide() const { return Shows("UIRoot/UI_Guide") ? Text("UIRoot/UI_Guide") : ""; }
    // The screen centre of an object that has a rectangle, failing the test without one.
    Point Centre(const std::string& path) const {
        const Object* o = Find(path);
        EXPECT_TRUE(o && o->hasRect) << path;
        return o && o->hasRect ? o->centre : Point{};
    }
};

// A text of the shipped English table ("key=text" lines).
std::string English(const std::string& key) {
    std::istringstream in(launchtest::ContentFile("English.txt"));
    for (std::string line; std::getline(in, line);)
        if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
    ADD_FAILURE() << "no English text " << key;
    return "";
}

class GuideScenarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.running());
        launchtest::CopyContent(server.contentDir());
    }

    // One start of the program with the tutorial on; `drawn` draws every frame (the launch
    // with its update question runs on the clock), else only the last one.
    ::testing::AssertionResult Run(const std::string& name, const std::string& script, bool drawn = false) {
        testsupport::GameRunOptions run;
        run.size = "640x360";
        run.drawEvery = drawn ? -1 : 0;
        run.tutorial = true;
        run.extra = "--set movieSeconds=0.2";
        return testsupport::RunGame(dir.path(), data, server.baseUrl(), name, script, run);
    }
    std::string Dumped(const std::string& name) const {
        return "dump-scene " + (dir / (name + ".json")).string() + "\n";
    }
    Dump Scene(const std::string& name) const { return Dump(dir / (name + ".json")); }

    // The stored tutorial progress ("" for none).
    std::string Stored() const {
        const json store = json::parse(testsupport::ReadFile(data / ".engine" / "keyvalues.json"));
        const json& texts = store["strings"];
        return texts.contains("guidesaveflag") ? texts["guidesaveflag"].get<std::string>() : "";
    }
    std::pair<int, int> StoredPlace() const {
        const json progress = json::parse(Stored(), nullptr, false);
        if (!progress.is_object()) return {0, 0};
        return {progress["currentGuideId"].get<int>(), progress["currentGuideStepIndex"].get<int>()};
    }
    // The local save's halves: city, player.
    std::pair<json, json> Save() const {
        const std::string save = testsupport::ReadFile(data / "playerdata");
        const size_t bar = save.find('|');
        return {json::parse(save.substr(0, bar)), json::parse(save.substr(bar + 1))};
    }
    // The server's copy of one half ("city" or "player").
    json ServerHalf(const std::string& kind) const {
        const std::string id = testsupport::ReadFile(data / "username");
        return json::parse(testsupport::ReadFile(server.storeDir() / (id + "." + kind + ".json")));
    }
    static std::vector<const json*> BuildingsOf(const json& city, int templateId) {
        std::vector<const json*> out;
        for (const auto& b : city["buildings"])
            if (b["id"] == templateId) out.push_back(&b);
        return out;
    }
    static int RoadsAt(const json& city, int x, int y) {
        int n = 0;
        for (const auto& r : city["roadList"]) n += r["mapX"] == x && r["mapY"] == y ? 1 : 0;
        return n;
    }
    // The city and purse as the farm and the roads guides leave them.
    static void ExpectFarmAndRoads(const json& city, const json& player) {
        const auto farms = BuildingsOf(city, kFarm);
        ASSERT_EQ(farms.size(), 2u);
        const json& farm = *farms.back();
        EXPECT_EQ(farm["mapX"], 42);
        EXPECT_EQ(farm["mapY"], 30);
        EXPECT_EQ(farm["State_Animation"], StructureData::STATE_ANIM_NORMAL);  // finished
        EXPECT_EQ(city["roadList"].size(), 14u);
        for (int x = 41; x <= 43; ++x) EXPECT_EQ(RoadsAt(city, x, 31), 1) << x;
        EXPECT_EQ(player["goldCoin"], 49850);
        EXPECT_EQ(player["diamond"], 200);
        EXPECT_EQ(player["isGuided"], 0);
    }

    testsupport::LocalServer server;
    testsupport::TempDir dir;
    fs::path data = dir / "data";
};

TEST_F(GuideScenarioTest, ANewcomerBuildsTheFarmAndLaysTheRoadsUnderTheMaskAcrossQuits) {
    // The first start: the opening, the farm guide's lit Build; Roads and the map take nothing.
    ASSERT_TRUE(Run("first",
                    "wait-for GameInit/RetryConfirm/BtnRetry 100000\n"
                    "tap-object GameInit/RetryConfirm/BtnRetry\n"
                    "wait-for UIRoot/UI_Guide 100000\n"
                    "wait 60\n" +
                        Dumped("opening") +
                        // The movie, the eyes and the two timed texts, to the last words.
                        "wait 1200\n" + Dumped("words") + kBoard + Dumped("farm") + kBoard + Dumped("build") +
                        TapObject(kBar + "btn_main/btnRoad") + "tap 300 500\nwait 30\n" + Dumped("masked") +
                        "key escape\nwait 30\n" + Dumped("left") + "wait 10\n",
                    true));
    EXPECT_EQ(Scene("opening").Guide().rfind("guide 1 step ", 0), 0u);
    EXPECT_EQ(Scene("words").Guide(), "guide 1 step 8: board");
    EXPECT_EQ(Scene("farm").Guide(), "guide 2 step 0: board");
    const std::string lit = "guide 2 step 3: lit " + kBar + "btn_main/btnStructure";
    EXPECT_EQ(Scene("build").Guide(), lit);
    {
        // Roads and the map took nothing: the same wait, no road menu.
        Dump masked = Scene("masked");
        EXPECT_EQ(masked.Guide(), lit);
        EXPECT_FALSE(masked.Shows(kBar + "roadPanel/roadbtn_0"));
        EXPECT_TRUE(masked.Shows("UIRoot/UI_Guide/maskMode"));
    }
    EXPECT_FALSE(Scene("left").Find("UIRoot/UI_Guide"));
    EXPECT_EQ(StoredPlace(), (std::pair{2, 3}));
    // The new player is saved and uploaded, the tutorial not finished.
    EXPECT_EQ(Save().second["isGuided"], 0);
    EXPECT_GE(server.Count("postplayer"), 1);

    // The next start resumes the farm guide from its beginning (its threshold not reached).
    // The camera slides to the marked cell, so it stands in the middle of the screen; the
    // focused farm then stands there too, a tile higher.
    const std::string menu = "UIRoot/UI_BuildingList/";
    ASSERT_TRUE(
        Run("farm", kGuideOpens + Dumped("again") + kBoard + TapObject(kBar + "btn_main/btnStructure") +
                        TapObject(menu + "Tabs/Tab1") + Dumped("card") + TapObject(menu + "List/Content/0") +
                        TapObject(menu + "BtnCreate", 90) + Dumped("cell") + TapObject(kMarkers + "0", 60) +
                        Dumped("placed") + TapObject("UIRoot/UI_BuildingOption/btn_ok", 90) +
                        Dumped("focus") + "tap 960 594\nwait 30\n" + Dumped("speedup") +
                        TapObject("UIRoot/UI_build_SpeedupAndEnter/btnsTran/BtnSpeedUp") + kBoard +
                        Dumped("roads") + kBoard + kBoard + TapObject(kBar + "btn_main/btnRoad") +
                        TapObject(kBar + "roadPanel/roadbtn_0", 90) + Dumped("tiles")));
    EXPECT_EQ(Scene("again").Guide(), "guide 2 step 0: board");
    {
        SCOPED_TRACE("the build menu");
        const Dump d = Scene("card");
        EXPECT_EQ(d.Guide(), "guide 2 step 8: lit " + menu + "List/Content/0");
        EXPECT_EQ(d.Text(menu + "List/Content/0/title_name"), "Farm");
    }
    {
        SCOPED_TRACE("the marked cell");
        const Dump d = Scene("cell");
        EXPECT_EQ(d.Guide(), "guide 2 step 12: tiles 42,30");
        // The camera slid to the cell: its marker stands on the middle of the screen.
        const Dump::Object* marker = d.Find(kMarkers + "0");
        ASSERT_TRUE(marker && marker->hasRect);
        EXPECT_NEAR(marker->centre.x, 960, 3);
        EXPECT_NEAR(marker->bottom, 540, 3);
        EXPECT_FALSE(d.Shows(kMarkers + "1"));
    }
    EXPECT_EQ(Scene("placed").Guide(), "guide 2 step 16: lit UIRoot/UI_BuildingOption/btn_ok");
    {
        SCOPED_TRACE("the new farm in focus");
        const Dump d = Scene("focus");
        EXPECT_EQ(d.Guide(), "guide 2 step 18: building TileMapParent/building_farm");
        // The farm under construction is the second of that name; the tap went on it.
        std::vector<const Dump::Object*> farms;
        for (const auto& o : d.objects)
            if (o.path == "TileMapParent/building_farm") farms.push_back(&o);
        ASSERT_EQ(farms.size(), 2u);
        const Dump::Object& farm = *farms.back();
        EXPECT_TRUE(farm.hasRect && farm.left < 960 && 960 < farm.right && farm.bottom < 594 &&
                    594 < farm.top)
            << farm.left << ".." << farm.right << " x " << farm.bottom << ".." << farm.top;
    }
    EXPECT_EQ(Scene("speedup").Guide(),
              "guide 2 step 20: lit UIRoot/UI_build_SpeedupAndEnter/btnsTran/BtnSpeedUp");
    EXPECT_EQ(Scene("roads").Guide(), "guide 3 step 2: board");
    const Dump tiles = Scene("tiles");
    EXPECT_EQ(tiles.Guide(), "guide 3 step 13: tiles 41,31 42,31 43,31");
    {
        // Quit before the roads' OK: the farm stands finished and free, the roads guide is stored.
        SCOPED_TRACE("the save after the farm");
        const auto [city, player] = Save();
        const auto farms = BuildingsOf(city, kFarm);
        ASSERT_EQ(farms.size(), 2u);
        EXPECT_EQ((*farms.back())["mapX"], 42);
        EXPECT_EQ((*farms.back())["mapY"], 30);
        EXPECT_EQ((*farms.back())["State_Animation"], StructureData::STATE_ANIM_NORMAL);
        EXPECT_EQ(city["roadList"].size(), 11u);
        EXPECT_EQ(player["goldCoin"], 50000);
        EXPECT_EQ(player["diamond"], 200);
        EXPECT_EQ(StoredPlace().first, 3);
    }

    // The roads guide starts over: a tap on the first marker and a drag on to the last, where
    // the last start marked the cells, lay the road.
    const Point first = tiles.Centre(kMarkers + "0"), last = tiles.Centre(kMarkers + "2");
    ASSERT_TRUE(Run("roads", kGuideOpens + Dumped("again3") + kBoard + kBoard +
                                 TapObject(kBar + "btn_main/btnRoad") +
                                 TapObject(kBar + "roadPanel/roadbtn_0", 90) + TapObject(kMarkers + "0", 25) +
                                 "drag " + first.Text() + " " + last.Text() + " 12\nwait 60\n" +
                                 Dumped("laid") + TapObject(kBar + "btn_createroad_ok") +
                                 TapObject(kBar + "roadPanel/btn_returnmainmenu") + Dumped("joined") +
                                 kBoard + Dumped("lodge")));
    EXPECT_EQ(Scene("again3").Guide(), "guide 3 step 2: board");
    {
        SCOPED_TRACE("the three tiles");
        const Dump d = Scene("laid");
        EXPECT_EQ(d.Guide(), "guide 3 step 17: lit " + kBar + "btn_createroad_ok");
        for (int x = 41; x <= 43; ++x)
            EXPECT_TRUE(d.Shows("TileMapParent/road_" + std::to_string(x) + "_31")) << x;
        EXPECT_FALSE(d.Find("TileMapParent/road_44_31"));
        // Each marker covered its cell as the tile laid there does.
        for (int i = 0; i < 3; ++i) {
            const Dump::Object* marker = tiles.Find(kMarkers + std::to_string(i));
            const Dump::Object* tile = d.Find("TileMapParent/road_" + std::to_string(41 + i) + "_31");
            ASSERT_TRUE(marker && tile && marker->hasRect && tile->hasRect) << i;
            EXPECT_NEAR(marker->left, tile->left, 1) << i;
            EXPECT_NEAR(marker->right, tile->right, 1) << i;
            EXPECT_NEAR(marker->bottom, tile->bottom, 1) << i;
            EXPECT_NEAR(marker->top, tile->top, 1) << i;
        }
        EXPECT_EQ(d.Text(kBar + "createRoadPanel/createroad_hint/txtTotalGold"), "150");
    }
    EXPECT_EQ(Scene("joined").Guide(), "guide 3 step 21: board");
    EXPECT_EQ(Scene("lodge").Guide(), "guide 4 step 0: board");
    {
        SCOPED_TRACE("the save after the roads");
        const auto [city, player] = Save();
        ExpectFarmAndRoads(city, player);
        EXPECT_EQ(StoredPlace().first, 4);
    }

    // A start after the roads' OK goes on with the hero lodge; its upload carries the farm and the roads.
    const long posts = server.Count("postplayer");
    ASSERT_TRUE(Run("uploaded", kGuideOpens + Dumped("resumed") + kUploaded));
    EXPECT_EQ(Scene("resumed").Guide(), "guide 4 step 0: board");
    EXPECT_GT(server.Count("postplayer"), posts);
    {
        SCOPED_TRACE("the server's copy");
        ExpectFarmAndRoads(ServerHalf("city"), ServerHalf("player"));
    }
}

class GuideEndScenarioTest : public GuideScenarioTest {
protected:
    // A new city as the first eight guides leave it: the farm, the roads, the hero lodge, the
    // tavern, the barracks (with its soldier records) and the town's name, the roads and the
    // name paid for, the tutorial stored in the right-hand menu's guide at step 8. Made
    // in-process: the game makes the new city, the records go in, the game saves and stops.
    void PrepareTheLastGuide() {
        const int32_t clock = static_cast<int32_t>(std::time(nullptr));
        testsupport::CityGame game(data);
        ASSERT_TRUE(game.Start(&server, clock));
        ASSERT_TRUE(game.RunUntilRunning());
        const std::pair<int, std::pair<int, int>> placed[] = {
            {kFarm, {42, 30}}, {kLodge, {34, 35}}, {kTavern, {37, 35}}, {kBarracks, {40, 35}}};
        for (const auto& [templateId, cell] : placed) {
            auto b = std::make_shared<StructureData>();
            b->InitBuildData(templateId);
            b->mapX = cell.first;
            b->mapY = cell.second;
            const BuildingTemplate* t = StructureTemplateManager::GetBuildingData(templateId);
            ASSERT_NE(t, nullptr) << templateId;
            b->resourceName = t->sceneModel;
            b->LoginTime = b->LogoutTime = clock;
            GameDataManager::AddBuilding(b);
        }
        for (int x = 41; x <= 43; ++x)
            GameDataManager::AddRoadNode(std::make_shared<RoadNodeSerialize>(
                RoadNodeSerialize::Make(x, 31, 0, "road_normal_bl2tr_1")));
        StructureData* hall = GameDataManager::GetTownHall();
        ASSERT_NE(hall, nullptr);
        hall->StructurName = "Brassford";
        GameMain::player->goldCoin = 49850;
        GameMain::player->diamond -= UI_build_townhall_rename::kRenamePrice;
        GuideProgress progress;
        progress.currentGuideId = 9;
        progress.currentGuideStepIndex = 8;
        progress.stepIndexes = std::vector<int32_t>{1, 1, 1, 1, 1, 1, 1, 1, 1, 0};
        LocalDataManager::SaveGuideFile(&progress);
        GameDataManager::SavePlayerData();
        ASSERT_TRUE(GameDataManager::FlushSave());
        game.Stop();
        ASSERT_EQ(StoredPlace(), (std::pair{9, 8}));
        ASSERT_EQ(Save().second["soldierUpgradeInstances"].size(), 4u);
    }
    // The analytics events the program sent of that kind and name.
    int Events(const std::string& kind, const std::string& name) const {
        std::istringstream in(testsupport::ReadFile(data / ".engine" / "analytics.jsonl"));
        int n = 0;
        for (std::string line; std::getline(in, line);) {
            const json e = json::parse(line, nullptr, false);
            n += e.is_object() && e["kind"] == kind && e["name"] == name ? 1 : 0;
        }
        return n;
    }
};

TEST_F(GuideEndScenarioTest, TheLastWordsEndTheTutorialAndTheMapButtonThenStartsTheBattleGuide) {
    ASSERT_NO_FATAL_FAILURE(PrepareTheLastGuide());
    const long newPlayerPosts = server.Count("postplayer");

    // Stored at step 8, the guide runs its first words again and skips the menu's pairs to its last.
    ASSERT_TRUE(Run("end", kGuideOpens + Dumped("resumed") + kBoard + Dumped("mail") + kBoard +
                               Dumped("last") + kBoard + Dumped("ended")));
    EXPECT_EQ(Scene("resumed").Guide(), "guide 9 step 0: board");
    EXPECT_EQ(Scene("mail").Guide(), "guide 9 step 6: board");
    EXPECT_EQ(Scene("last").Guide(), "guide 9 step 8: board");
    {
        SCOPED_TRACE("the end of the tutorial");
        const Dump d = Scene("ended");
        EXPECT_FALSE(d.Find("UIRoot/UI_Guide"));
        EXPECT_TRUE(d.Shows("UIRoot/UI_hint_common"));
        EXPECT_EQ(d.Text("UIRoot/UI_hint_common/Ribbon/Title"), English("guide_welcomehint"));
        const json player = Save().second;
        EXPECT_EQ(player["isGuided"], 1);
        EXPECT_EQ(player["isFightGuided"], 0);
        EXPECT_EQ(Stored(), "");
        EXPECT_EQ(Events("end", "BeginGuide1"), 1);
    }

    // A restart opens no tutorial; its upload carries the finished tutorial. The map button
    // then starts the battle guide on the chapter map.
    ASSERT_TRUE(Run("battle", kCityRuns + Dumped("quiet") + TapObject(kGoMap) + Dumped("map") + kUploaded));
    EXPECT_EQ(Scene("quiet").Guide(), "");
    EXPECT_FALSE(Scene("quiet").Find("UIRoot/UI_Guide"));
    {
        SCOPED_TRACE("the battle guide");
        const Dump d = Scene("map");
        EXPECT_EQ(d.Guide(), "guide 10 step 1: board");
        EXPECT_TRUE(d.Shows("UIRoot/UI_map"));
        EXPECT_EQ(StoredPlace().first, 10);
        EXPECT_EQ(Events("begin", "BeginGuide2"), 1);
    }
    EXPECT_GT(server.Count("postplayer"), newPlayerPosts);
    {
        SCOPED_TRACE("the server's copy");
        const json player = ServerHalf("player");
        EXPECT_EQ(player["isGuided"], 1);
        EXPECT_EQ(player["isFightGuided"], 0);
        EXPECT_EQ(player["goldCoin"], 49850);
        EXPECT_EQ(player["diamond"], 200 - UI_build_townhall_rename::kRenamePrice);
        const json city = ServerHalf("city");
        for (int id : {kLodge, kTavern, kBarracks}) EXPECT_EQ(BuildingsOf(city, id).size(), 1u) << id;
        EXPECT_EQ(BuildingsOf(city, kFarm).size(), 2u);
    }

    // The hero lodge demolished, the map button asks for a hero house and opens nothing.
    const std::string confirm = "UIRoot/UI_build_hh_submenu_warm/";
    ASSERT_TRUE(Run("nolodge", kCityRuns + Dumped("start") + TapObject("TileMapParent/building_herohouse_1") +
                                   TapObject("UIRoot/UI_build_herohouse/Body/BtnDestroy") +
                                   TapObject(confirm + "btn_ok") + TapObject(kGoMap, 10) + Dumped("toast")));
    EXPECT_FALSE(Scene("start").Find("UIRoot/UI_Guide"));
    {
        SCOPED_TRACE("no hero house");
        const Dump d = Scene("toast");
        EXPECT_FALSE(d.Find("TileMapParent/building_herohouse_1"));
        EXPECT_TRUE(d.Shows("UIRoot/TextRemindAuto"));
        EXPECT_EQ(d.Text("UIRoot/TextRemindAuto/Text"), English("noherohousehint"));
        EXPECT_FALSE(d.Find("UIRoot/UI_Guide"));
        EXPECT_FALSE(d.Shows("UIRoot/UI_map"));
        EXPECT_TRUE(BuildingsOf(Save().first, kLodge).empty());
        // The battle guide's place stays stored for a map tap with a hero house.
        EXPECT_EQ(StoredPlace().first, 10);
        EXPECT_EQ(Events("begin", "BeginGuide2"), 1);
    }
}

}  // namespace
