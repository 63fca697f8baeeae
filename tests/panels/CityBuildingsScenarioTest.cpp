// The city-wide buildings played in-process against the local server,
// headless at 1920 x 1080 in English: a new city's town hall panel; roads
// laid until prosperity reaches 200; the town hall's upgrade to level 2 with
// the seven kinds it opens rising as tips; the bank's 50000 collected from
// its panel; the warehouse's panel; the save, the stored bank coins and the
// server's copy after a second start. Then a prepared save with a museum pays
// two sets of a collection and the warehouse lists its goods.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "city/BuoyancyPromptManager.h"
#include "city/MapBuildingManager.h"
#include "city/MuseumItemData.h"
#include "city/Structure.h"
#include "core/GameDataManager.h"
#include "core/GameMain.h"
#include "core/LocalDataManager.h"
#include "core/PlayerData.h"
#include "data/BuildingTemplate.h"
#include "data/GameMuseumTemplate.h"
#include "engine/Engine.h"
#include "engine/input/InputScript.h"
#include "engine/records/RecordJson.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Text.h"
#include "support/CityGame.h"
#include "support/LocalServer.h"
#include "support/SaveHalves.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Start time passed to game.Start. The second starts pass 600 or 60 more, so the saved city is
// reopened at a later time than it was left.
constexpr int32_t kClock = 1700000000;
constexpr int32_t kMuseumTemplate = 100237;
// These prefixes end with a slash, so child names are appended directly, and Children depends on
// that ending for kWarehouse.
const std::string kBar = "UIRoot/MainUI/UI_MainMenu_Bottom/";
const std::string kHall = "UIRoot/UI_build_townhall/Body/";
const std::string kBank = "UIRoot/UI_build_bank/Body/";
const std::string kWarehouse = "UIRoot/UI_build_warehouse/Body/";
const std::string kMuseum = "UIRoot/UI_build_museum/Body/";

// The reference-screen point (y up) of a cell's centre, the camera on the town hall's (30, 30).
std::string CellPoint(int x, int y) {
    // One step in x moves the point 54 right and 27 up; one step in y moves it 54 right and 27
    // down. Cell (30, 29) gives 960 - 54 = 906 and 540 + 27 + 27 = 594. The result holds just
    // while the camera stays where it started, so the scripts must not move the view before using
    // it.
    return std::to_string(960 + 54 * ((x + y) - 60)) + " " + std::to_string(540 + 27 * (x - y) + 27);
}

std::pair<json, json> Halves(const std::string& save) { return testsupport::SaveJsonHalves(save); }

// The building of a kind by its first level's template id (later levels append two digits).
const json* OfKind(const json& city, int firstLevel) {
    // The result points into the city passed in, so that json must outlive it. With several
    // buildings of one kind the first in the save wins.
    for (const auto& b : city["buildings"]) {
        const int id = b["id"].get<int>();
        // Integer division drops the two level digits: 10021002 / 100 is 100210, so one lookup
        // finds the town hall before and after its upgrade.
        if (id == firstLevel || id / 100 == firstLevel) return &b;
    }
    return nullptr;
}

// Sums over the grids because one item may fill several; an item that is absent gives 0.
int Count(const json& store, int id) {
    int n = 0;
    for (const auto& g : store["Grids"])
        if (g["id"] == id) n += g["count"].get<int>();
    return n;
}

class CityBuildingsScenarioTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running without a server.
    void SetUp() override { ASSERT_TRUE(server.running()); }

    // Plays the script to its end (at most `seconds` of frames), drawing nothing.
    void Play(const std::string& script, int seconds) {
        // An assertion that fails in this helper returns from Play alone; the calling test goes on
        // to its own checks.
        engine::InputScriptRunner* runner =
            engine::InputScriptRunner::Install(script, "city buildings scenario");
        ASSERT_NE(runner, nullptr);
        // The game has to outlive the script, since the tests go on to read live state, run more
        // frames and play a second script.
        runner->quitWhenDone = false;
        engine::Engine::SetDrawing(false);
        // The budget counts 60 frames to a second, so 40 allows 2400 frames. The loop leaves early
        // when the script ends; a script stuck on a wait uses up the budget and fails the
        // finished() check below.
        for (int i = 0; i < 60 * seconds && !runner->finished(); ++i) game.Frames(1);
        EXPECT_TRUE(runner->finished());
        EXPECT_FALSE(runner->failed()) << runner->error();
    }
    json DumpFile(const std::string& name) const {
        // The file exists once Play has passed the matching dump command, so read it afterwards
        // under the same name. Unparsable content throws.
        return json::parse(testsupport::ReadFile(folder.path() / (name + ".json")));
    }
    std::string DumpCommand(const std::string& name) const {
        // The line carries its own newline, so the next command can follow directly; the command
        // before it must end with one too.
        return "dump-scene " + (folder.path() / (name + ".json")).string() + "\n";
    }
    static std::string TextAt(const json& dump, const std::string& path) {
        // An object that is missing, inactive or without text gives "(none)", so a failed
        // comparison shows that marker instead of throwing.
        for (const auto& o : dump["objects"])
            if (o["path"] == path && o.contains("text") && o["active"].get<bool>()) return o["text"];
        return "(none)";
    }
    static bool Shows(const json& dump, const std::string& path) {
        for (const auto& o : dump["objects"])
            if (o["path"] == path) return o["active"].get<bool>();
        return false;
    }
    static int Children(const json& dump, const std::string& parent) {
        int n = 0;
        for (const auto& o : dump["objects"]) {
            const std::string path = o["path"];
            // Counts active direct children. The parent must end with a slash: after "Content/",
            // "item0" has no further slash and counts, while "item0/0" is rejected as a
            // grandchild. Without that ending, the separator itself would rule out the children.
            if (path.rfind(parent, 0) == 0 && path.find('/', parent.size()) == std::string::npos &&
                o["active"].get<bool>())
                ++n;
        }
        return n;
    }
    std::vector<std::string> HallFigures(const json& dump) const {
        // Index 0 is the level and indexes 1 to 5 are the info rows 0 to 4, so prosperity, in row
        // 0, is read as element 1.
        std::vector<std::string> v{TextAt(dump, kHall + "Txt_Level")};
        for (int i = 0; i < 5; ++i)
            v.push_back(TextAt(dump, kHall + "Grid_CityInfos/" + std::to_string(i) + "/Value"));
        return v;
    }
    std::string StoredKeys() const {
        return testsupport::ReadFile(folder.path() / ".engine" / "keyvalues.json");
    }

    // Declaration order matters: game is built from folder's path, and destruction runs in
    // reverse, so the game goes first, then the server, then the directory.
    testsupport::TempDir folder{"quorvane-citybuildings"};
    testsupport::LocalServer server;
    testsupport::CityGame game{folder.path(), 1920, 1080};
};

TEST_F(CityBuildingsScenarioTest, TheTownHallUpgradesOnRoadsProsperityAndTheBanksCoinsAreCollected) {
    ASSERT_TRUE(game.Start(&server, kClock));
    ASSERT_TRUE(game.RunUntilRunning());
    // The town hall's panel, then 19 tiles of dirt road along row 26 (2 prosperity each).
    const std::string dirt = "tap-object " + kBar + "roadPanel/roadbtn_0\nwait 30\n";
    // The drag covers x = 25 to 43, both ends included, which makes 19 tiles. "drawn" is dumped
    // before the OK tap, while the road is still a priced proposal. The hall is opened twice at
    // the same point, before and after the road, and the upgrade is confirmed from the second
    // visit.
    Play("wait-gone UIRoot/UI_Loading 600\nwait 60\ntap " + CellPoint(30, 29) + "\nwait 3\n" +
             DumpCommand("hall") + "tap-object UIRoot/UI_build_townhall/Body/BtnClose\nwait 30\n" +
             "tap-object " + kBar + "btn_main/btnRoad\nwait 30\n" + dirt + "drag " + CellPoint(25, 26) + " " +
             CellPoint(43, 26) + " 60\nwait 2\n" + DumpCommand("drawn") + "tap-object " + kBar +
             "btn_createroad_ok\nwait 90\ntap-object " + kBar + "roadPanel/btn_returnmainmenu\nwait 30\n" +
             "tap " + CellPoint(30, 29) + "\nwait 3\n" + DumpCommand("hall2") + "tap-object " + kHall +
             "Btn_Upgrade\nwait 3\ntap-object UIRoot/UI_build_hh_update/btn_Ok\nwait 3\n" +
             DumpCommand("upgrading") + "tap-object " + kHall + "BtnClose\nwait 30\n",
         40);
    // 19 tiles at 50 gold each.
    EXPECT_EQ(TextAt(DumpFile("drawn"), kBar + "createRoadPanel/createroad_hint/txtTotalGold"), "950");
    const json hall = DumpFile("hall");
    EXPECT_EQ(TextAt(hall, kHall + "txtTitle"), "Town Hall");
    EXPECT_EQ(TextAt(hall, kHall + "Txt_CityName"), "Steamhaven");
    EXPECT_EQ(HallFigures(hall), (std::vector<std::string>{"1", "162", "0", "0", "0", "0"}));
    EXPECT_EQ(TextAt(hall, kHall + "Grid_CityInfos/0/Label"), "Prosperity");
    // 162 at the start plus 19 x 2 from the road.
    EXPECT_EQ(HallFigures(DumpFile("hall2"))[1], "200");
    // Read after both the road and the upgrade are paid for: 50000 - 950 - 5000 = 44050. The later
    // checks on the bank's coins build on this value.
    const int32_t gold = GameMain::player->goldCoin;
    EXPECT_EQ(gold, 50000 - 19 * 50 - 5000);
    StructureData* town = GameDataManager::GetTownHall();
    ASSERT_NE(town, nullptr);
    EXPECT_EQ(town->State_Animation, Structure::STATE_ANIM_UPGRADING);

    // 120 s of upgrade; the kinds level 2 opens rise as tips one after another, each seen
    // showing on one of the looks every 10 frames.
    std::vector<std::string> opened, tips;
    // The expected names come from the building templates, the seen ones from the screen, so the
    // two lists are independent.
    for (const BuildingTemplate* t : GameDataManager::GetStructureOpenByCityTownLevel(2))
        opened.push_back(t->GetName());
    ASSERT_EQ(opened.size(), 7u);
    engine::Engine::SetDrawing(false);
    // 7500 frames are 125 s at 60 a second, a little more than the upgrade takes, which leaves
    // time for the tips to rise and their panel to close.
    for (int frame = 0; frame < 7500; frame += 10) {
        game.Frames(10);
        // Fetched anew at each look, because the panel may not exist yet or may already have
        // closed.
        BuoyancyPromptManager* rising = BuoyancyPromptManager::Instance();
        if (!rising) continue;
        for (const auto& tip : rising->tipItemsList) {
            engine::GameObject* shown = tip ? tip->itemTrans.Get() : nullptr;
            if (!shown || !shown->activeInHierarchy()) continue;
            auto* right = engine::ui::FindIn<engine::ui::Text>(shown, "type_2/text_right");
            auto* left = engine::ui::FindIn<engine::ui::Text>(shown, "type_2/text_left");
            // A tip stays up over several looks, so a name already noted is skipped; otherwise the
            // lists would differ in length.
            if (right && left && left->text() == "New building unlocked" &&
                std::find(tips.begin(), tips.end(), right->text()) == tips.end())
                tips.push_back(right->text());
        }
    }
    EXPECT_EQ(town->id, 10021002);
    EXPECT_EQ(town->level, 2);
    // Both lists are sorted, so the order in which the tips rise is not part of the test.
    std::sort(opened.begin(), opened.end());
    std::sort(tips.begin(), tips.end());
    EXPECT_EQ(tips, opened);
    EXPECT_EQ(BuoyancyPromptManager::Instance(), nullptr);  // the tips' panel closed after the last

    // The bank's panel, Collect, and the warehouse's panel.
    // The bank's lowest tile on screen, away from its coin sign above it.
    Play("tap " + CellPoint(36, 30) + "\nwait 3\n" + DumpCommand("bank") + "tap-object " + kBank +
             "BtnTackout\nwait 3\n" + DumpCommand("collected") +
             "tap-object UIRoot/UI_build_bank/Body/BtnClose\nwait 30\ntap " + CellPoint(33, 29) +
             "\nwait 3\n" + DumpCommand("warehouse") +
             "tap-object UIRoot/UI_build_warehouse/Body/BtnClose\nwait 30\n",
         20);
    const json bank = DumpFile("bank");
    EXPECT_EQ(TextAt(bank, kBank + "TxtMoney"), "50000");
    EXPECT_EQ(TextAt(bank, kBank + "LimitCount0"), "60000");
    EXPECT_EQ(TextAt(DumpFile("collected"), kBank + "TxtMoney"), "0");
    const json warehouse = DumpFile("warehouse");
    EXPECT_EQ(TextAt(warehouse, kWarehouse + "txtTitle"), "Warehouse");
    const std::string list = kWarehouse + "scrollView/Content/";
    EXPECT_GE(Children(warehouse, list), 1);  // the farm's wheat has arrived

    game.Frames(10);
    const auto [city, player] = Halves(game.SaveText());
    const json* savedHall = OfKind(city, 100210);
    ASSERT_NE(savedHall, nullptr);
    EXPECT_EQ((*savedHall)["id"], 10021002);
    // 44050 + 50000 = 94050: the coins reached the purse once, and the bank's depot below must
    // hold none of them.
    EXPECT_EQ(player["goldCoin"], gold + 50000);
    const json* savedBank = OfKind(city, 100249);
    ASSERT_NE(savedBank, nullptr);
    EXPECT_EQ(Count((*savedBank)["depot"], 600), 0);
    const json keys = json::parse(StoredKeys());
    // The default of -1 tells a key that was never stored from a stored 0.
    EXPECT_EQ(keys["ints"].value("TempCoins", -1), 0) << keys.dump();
    game.Stop();

    // A second start uploads what the first saved.
    ASSERT_TRUE(server.Reset());
    // The game still uses the same folder, so this start finds the files the first one saved.
    ASSERT_TRUE(game.Start(&server, kClock + 600));
    ASSERT_TRUE(game.RunUntilRunning());
    const json copy = json::parse(testsupport::CityGame::ServerCity(server));
    const json* uploadedHall = OfKind(copy, 100210);
    ASSERT_NE(uploadedHall, nullptr);
    EXPECT_EQ((*uploadedHall)["id"], 10021002);
    EXPECT_EQ(json::parse(testsupport::CityGame::ServerPlayer(server))["goldCoin"], gold + 50000);
    game.Stop();
}

TEST_F(CityBuildingsScenarioTest, APreparedMuseumPaysTwoSetsAndTheWarehouseListsItsGoods) {
    // The first start makes the city; a museum, a collection of two sets and goods are put in and saved.
    ASSERT_TRUE(game.Start(&server, kClock));
    ASSERT_TRUE(game.RunUntilRunning());
    const GameMuseumTemplate& collection = *MuseumTemplateManager::gameMuseumTemplates.begin();
    // The five counts given to the record below must match the collection's items one for one.
    ASSERT_EQ(collection.itemIds.size(), 5u);
    {
        const BuildingTemplate* museum = StructureTemplateManager::GetBuildingData(kMuseumTemplate);
        ASSERT_NE(museum, nullptr);
        Structure* s = Structure::CreateModel(museum->sceneModel);
        ASSERT_NE(s, nullptr);
        s->InitBuildData(kMuseumTemplate);
        s->gameObject()->SetParent(MapBuildingManager::Instance().GetMapParent());
        // The tile is set before the grid flags are updated, and the finished structure data is
        // then added to the game data so that the save includes the museum.
        s->MoveToTile({35, 24});
        s->SetBuildingState(Structure::STATE_ANIM_NORMAL);
        s->UpdateGridFlag();
        GameDataManager::AddBuilding(s->structureData);
        MuseumItemData record = MuseumItemData::Make(collection);
        // The smallest count limits the full sets: two can be claimed, and the third item of the
        // last kind is left over.
        record.itemHadCount = {2, 2, 2, 2, 3};
        GameMain::player->museumItems = {record};
        // Emptied first, so the warehouse list can be checked for exactly the two goods added
        // here.
        GameMain::player->wareHouseDepot.ClearDepot();
        GameMain::player->wareHouseDepot.Add(101, 30);
        GameMain::player->wareHouseDepot.Add(201, 100);
        GameDataManager::SavePlayerData();
    }
    game.Frames(10);
    game.Stop();

    ASSERT_TRUE(game.Start(&server, kClock + 60));
    ASSERT_TRUE(game.RunUntilRunning());
    const std::string row = kMuseum + "scrollView/Content/0/";
    // The reward button is tapped three times for two full sets. "claimed" is dumped after the
    // second tap and "refused" after the third, which must pay nothing.
    Play("wait-gone UIRoot/UI_Loading 600\nwait 60\ntap " + CellPoint(35, 23) + "\nwait 3\n" +
             DumpCommand("museum") + "tap-object " + row + "BtnReward\nwait 3\ntap-object " + row +
             "BtnReward\nwait 3\n" + DumpCommand("claimed") + "tap-object " + row + "BtnReward\nwait 3\n" +
             DumpCommand("refused") + "tap-object " + kMuseum + "btnClose\nwait 30\ntap " +
             CellPoint(33, 30) + "\nwait 3\n" + DumpCommand("goods"),
         20);
    const json museum = DumpFile("museum");
    EXPECT_EQ(TextAt(museum, kMuseum + "TxtTitle"), "Museum");
    EXPECT_EQ(TextAt(museum, row + "BtnReward/Amount"), "50");
    EXPECT_EQ(TextAt(museum, row + "Count4/Text"), "3");
    // The amount offered changes with the claims: 50 before the first, 20 after the second.
    EXPECT_EQ(TextAt(DumpFile("claimed"), row + "BtnReward/Amount"), "20");
    EXPECT_EQ(TextAt(DumpFile("refused"), row + "Names/Rewarded"), "Claimed 2 times");
    EXPECT_EQ(GameMain::player->diamond, 270);
    // Still 2 after the third tap; the saved record is checked for the same count at the end.
    EXPECT_EQ(GameMain::player->museumItems[0].hadGetCount, 2);
    const json goods = DumpFile("goods");
    const std::string list = kWarehouse + "scrollView/Content/";
    EXPECT_EQ(Children(goods, list), 2);
    EXPECT_EQ(TextAt(goods, list + "item0/0/Count"), "x30");
    EXPECT_EQ(TextAt(goods, list + "item1/1/Count"), "x100");  // at the limit (red: the panel's own test)
    game.Frames(10);
    const auto [city, player] = Halves(game.SaveText());
    EXPECT_EQ(player["diamond"], 270);
    EXPECT_EQ(player["museumItems"][0]["hadGetCount"], 2);
    game.Stop();
}

}  // namespace
