// The hero buildings played through the program itself, headless at the
// reference size, against the local server, from the prepared city: a hero
// bought in the tavern and three refreshes, the new hero in the empty lodge,
// the resting foreman put to work in the Food Works, an infantryman trained
// at the level-2 barracks and an Iron Sword forged. A second start keeps and
// uploads it all; a start a day later brings a new offer and a free refresh.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <utility>

#include "army/Bag.h"
#include "army/GameItem.h"
#include "core/LaunchTestSupport.h"
#include "core/PlayerData.h"
#include "engine/records/RecordJson.h"
#include "support/GameRun.h"
#include "support/HeroBuildingsCity.h"
#include "support/LocalServer.h"
#include "support/SaveHalves.h"
#include "support/SaveRecordsTest.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using City = testsupport::HeroBuildingsCity;

// The prepared city and CellPoint both take this cell, so the saved layout and the taps agree.
// Changing it in one place only would send the taps to other cells.
constexpr int kHallX = 30, kHallY = 30;  // the map's town hall, where the camera starts
// The server's clock is held here and the city and player are prepared with the same second, so
// the first start sees no time passed since the save. The value still fits the int32_t it is cast
// to.
constexpr long long kStart = 1700000000;

// The reference-screen point (y up) of a cell's centre with the camera on the town hall.
std::string CellPoint(int x, int y) {
    // A step in x goes 54 right and 27 up, a step in y 54 right and 27 down. Cell (32, 29) has sum
    // 61 against 60 and difference 3 against 0, so it gives 960 + 54 = 1014 and 540 + 81 + 27 =
    // 648, the text "1014 648".
    const int px = 960 + 54 * ((x + y) - (kHallX + kHallY));
    // The last 27 is half a cell's height, lifting the point from the cell's lower corner to its
    // centre; the town hall's own cell gives "960 567".
    const int py = 540 + 27 * ((x - y) - (kHallX - kHallY)) + 27;
    return std::to_string(px) + " " + std::to_string(py);
}

// One server and one data directory serve a whole test, so each Run goes on from the save and the
// uploads the run before it left. Checks read three sources: scene dumps, the local save, and the
// server's copy.
class HeroBuildingsScenarioTest : public testsupport::SaveRecordsTest {
protected:
    void SetUp() override {
        SaveRecordsTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no script is played
        // without a server.
        ASSERT_TRUE(server.running());
        launchtest::CopyContent(server.contentDir());
        ASSERT_TRUE(server.HoldClock(kStart));
    }
    // The prepared city at the map's town hall, its barracks at level 2 (the soldier records
    // still at 1), the materials of an Iron Sword in the bag.
    void WritePreparedSave() {
        City prepared(kHallX, kHallY);
        GameData city = prepared.City(static_cast<int32_t>(kStart));
        for (auto& b : city.buildings)
            if (b->instanceId == City::kBarracks) {
                // The id and the level change together, while the player's soldier records stay as
                // prepared. The test later expects Level 2 in the first four records, so the
                // program itself has to raise them.
                b->id = 10002702;
                b->level = 2;
            }
        PlayerData player = prepared.Player(static_cast<int32_t>(kStart));
        // These two slots are the whole cost in materials: after the forging the test expects the
        // sword as the bag's single item, so both stacks must be used up.
        player.bag.grids.at(0) = BagGrid{std::make_shared<GameItem>(GameConfig::ITEMTYPE_ITEM, 1, 421), 2, 0};
        player.bag.grids.at(1) = BagGrid{std::make_shared<GameItem>(GameConfig::ITEMTYPE_ITEM, 2, 424), 1, 0};
        fs::create_directories(data);
        // The save is the city, a bar, then the player. Save() hands the halves back in the same
        // order.
        testsupport::WriteFile(data / "playerdata",
                               engine::RecordJson::Write(city) + "|" + engine::RecordJson::Write(player));
    }
    ::testing::AssertionResult Run(const std::string& name, const std::string& script) {
        testsupport::GameRunOptions run;
        run.drawEvery = 10;
        return testsupport::RunGame(dir.path(), data, server.baseUrl(), name, script, run);
    }
    json Dump(const std::string& name) const {
        return json::parse(testsupport::ReadFile(dir / (name + ".json")));
    }
    // The path must match the one Dump reads. A dump can be read once the Run holding its command
    // has ended; parsing throws if the file has no valid JSON.
    std::string DumpCommand(const std::string& name) const {
        return "dump-scene " + (dir / (name + ".json")).string() + "\n";
    }
    // Inactive objects are left out, so looking up a hidden or absent text with [] gives an empty
    // string. Where two active objects share a path, the later one wins.
    static std::map<std::string, std::string> Texts(const json& dump) {
        std::map<std::string, std::string> texts;
        for (const auto& o : dump["objects"])
            if (o.contains("text") && o["text"].is_string() && o["active"].get<bool>())
                texts[o["path"]] = o["text"];
        return texts;
    }
    // The first object at the path decides, and a path not in the scene counts as inactive.
    static bool Active(const json& dump, const std::string& path) {
        for (const auto& o : dump["objects"])
            if (o["path"] == path) return o["active"].get<bool>();
        return false;
    }
    // Counts objects strictly below the prefix, active or not. With "a/b/", the path "a/b/c"
    // counts and "a/b/" itself does not.
    static int Under(const json& dump, const std::string& prefix) {
        int n = 0;
        for (const auto& o : dump["objects"]) {
            const std::string path = o["path"];
            n += path.rfind(prefix, 0) == 0 && path.size() > prefix.size() ? 1 : 0;
        }
        return n;
    }
    static std::pair<json, json> Halves(const std::string& save) { return testsupport::SaveJsonHalves(save); }
    std::pair<json, json> Save() const { return Halves(testsupport::ReadFile(data / "playerdata")); }
    json ServerHalf(const std::string& kind) const {
        // The server names its files after the id in this file. WritePreparedSave does not create
        // it, so ask for a server half after a Run.
        const std::string id = testsupport::ReadFile(data / "username");
        return json::parse(testsupport::ReadFile(server.storeDir() / (id + "." + kind + ".json")));
    }
    // The pointer leads into the json passed in, so that json must outlive it; null means no such
    // building.
    static const json* Building(const json& city, int instanceId) {
        for (const auto& b : city["buildings"])
            if (b["instanceId"] == instanceId) return &b;
        return nullptr;
    }
    static const json* Hero(const json& player, int instanceId) {
        for (const auto& h : player["herosData"])
            if (h["instanceId"] == instanceId) return &h;
        return nullptr;
    }
    static std::string Tap(int32_t instanceId) {
        // Built from the same hall cell as the save, so the positions match without keeping the
        // city in the fixture.
        const City prepared(kHallX, kHallY);
        return "tap " + CellPoint(prepared.X(instanceId), prepared.Y(instanceId)) + "\nwait 10\n";
    }

    testsupport::LocalServer server;
    testsupport::TempDir dir;
    fs::path data = dir / "data";
};

TEST_F(HeroBuildingsScenarioTest, ATavernHeroALodgeAWorkerSoldiersAndASwordLastAcrossStartsAndDays) {
    WritePreparedSave();
    const std::string ui = "UIRoot/";
    const std::string tavern = ui + "UI_build_tavern/";
    const std::string close = "wait 30\n";  // the building-tap lock lifts 0.3 s after a close
    // The order carries the checks: the hero is bought before the lodge is opened, and "pay" is
    // dumped while the diamond question is still up. The assert stops the test here, since
    // everything below reads what this run wrote.
    ASSERT_TRUE(
        Run("first",
            "wait-for GameInit/RetryConfirm/BtnRetry 600\n"
            "tap-object GameInit/RetryConfirm/BtnRetry\n"
            "wait-for UIRoot/MainUI/UI_MainMenu_Bottom/btn_main/btnStructure 2400\n"
            "wait 200\n" +
                Tap(City::kTavern) + "wait-for " + tavern + "Body/heroItems/2/BtnBuy 60\n" +
                DumpCommand("tavern") + "tap-object " + tavern + "Body/heroItems/2/BtnBuy\nwait 5\n" +
                DumpCommand("bought") + "tap-object " + tavern + "HeroInfoPopup/BtnOk\nwait 5\n" +
                "tap-object " + tavern + "Body/BtnRefresh\nwait 5\n" +  // free
                "tap-object " + tavern + "Body/BtnRefresh\nwait 5\n" +  // 2000 gold
                "tap-object " + tavern + "Body/BtnRefresh\nwait 5\n" +  // 10 diamonds, asked
                DumpCommand("pay") + "tap-object " + ui + "UI_build_submenu_speedup/Panel/btn_ok\nwait 5\n" +
                DumpCommand("refreshed") + "tap-object " + tavern + "Body/btnClose_Back\n" + close +
                Tap(City::kLodgeB) + "wait-for " + ui + "UI_build_herohouse/Body/txt_title 60\n" +
                DumpCommand("lodge") + "tap-object " + ui + "UI_build_herohouse/Body/btnClose_Back\n" +
                close + Tap(City::kFoodWorks) + "wait-for " + ui +
                "UI_build_factory/Plate/BtnAddHeroModel/0 60\n" + "tap-object " + ui +
                "UI_build_factory/Plate/BtnAddHeroModel/0\nwait 5\n" + DumpCommand("picker") + "tap-object " +
                ui + "UI_build_select_hero/Body/List/Content/0/BtnState\nwait 5\n" + "tap-object " + ui +
                "UI_build_select_hero/Body/BtnCancel\nwait 5\n" + "tap-object " + ui +
                "UI_build_factory/Plate/btnClose_Back\n" + close + Tap(City::kBarracks) + "wait-for " + ui +
                "UI_build_barracks/Body/Rows/0/BtnDrill 60\n" + DumpCommand("barracks") + "tap-object " + ui +
                "UI_build_barracks/Body/Rows/0/BtnDrill\nwait 5\n" + "tap-object " + ui +
                "UI_build_barracks/Body/btnClose_Back\n" + close + Tap(City::kSmithy) + "wait-for " + ui +
                "UI_build_smithy/Body/scrollView/Content/2001/mergebtn2001 60\n" + "tap-object " + ui +
                "UI_build_smithy/Body/scrollView/Content/2001/mergebtn2001\nwait 5\n" + "tap-object " + ui +
                "UI_build_smithy/Body/btnClose_Back\n" + close +
                "tap-object UIRoot/MainUI/UI_MainMenu_Bottom/bagToggle\nwait 10\n"
                "tap-object UIRoot/MainUI/UI_MainMenu_Bottom/BagAndExtendArea/showBagBtn\nwait 10\n" +
                DumpCommand("bag") + "wait 30\n"));

    // The tavern as it opened: level 1, three heroes, a free refresh, 20 minutes.
    auto texts = Texts(Dump("tavern"));
    EXPECT_EQ(texts[tavern + "Body/txtLevel"], "1");
    EXPECT_EQ(texts[tavern + "Body/BtnRefresh/TxtFree"], "Free Refresh");
    // The countdown starts from 20 minutes (a second may have gone by the dump).
    const std::string timer = texts[tavern + "Body/txtTimer"];
    // The prefix takes 19m50 to 19m59, which leaves some ten seconds for opening the panel.
    EXPECT_TRUE(timer == "20m" || timer.rfind("19m5", 0) == 0) << timer;
    for (const char* id : {"2", "3", "4"})
        EXPECT_TRUE(Active(Dump("tavern"), tavern + "Body/heroItems/" + id + "/BtnBuy")) << id;
    const std::string price = texts[tavern + "Body/heroItems/2/BtnBuy/TxtPrice"];
    // The offer varies, so any of the three prices will do. This is an assert because std::stoi
    // below would throw on the empty text of a missing label.
    ASSERT_TRUE(price == "1000" || price == "3000" || price == "8000") << price;
    EXPECT_TRUE(Active(Dump("bought"), tavern + "HeroInfoPopup"));
    EXPECT_EQ(Texts(Dump("pay"))[ui + "UI_build_submenu_speedup/Panel/text_cost"], "10");
    // The new hero rests in the empty lodge with its figure.
    EXPECT_GT(Under(Dump("lodge"), ui + "UI_build_herohouse/Body/heroPos/"), 0);
    EXPECT_EQ(Texts(Dump("barracks"))[ui + "UI_build_barracks/Body/Rows/0/TxtPrice"], "12");
    EXPECT_TRUE(Active(Dump("bag"), ui + "UI_bag/Body/List/Content/0/Slot/NewMark"));

    auto [city, player] = Save();
    ASSERT_EQ(player["herosData"].size(), 2u);
    const json* bought = Hero(player, 2);
    ASSERT_NE(bought, nullptr);
    // State 1 is a hero resting in a lodge, state 2 one at work. The link is stored on both sides,
    // heroHouseInsId on the hero and EnterHeroInsId on the building, and both must agree.
    EXPECT_EQ((*bought)["state"], 1);
    EXPECT_EQ((*bought)["heroHouseInsId"], City::kLodgeB);
    EXPECT_EQ((*Building(city, City::kLodgeB))["EnterHeroInsId"], 2);
    EXPECT_EQ((*Hero(player, City::kHero))["state"], 2);
    EXPECT_EQ((*Building(city, City::kFoodWorks))["EnterHeroInsId"], City::kHero);
    // This refers into city, which stays untouched by the later runs, so the first day's offer can
    // still be compared at the end.
    const json& offer = (*Building(city, City::kTavern))["jiuguanData"];
    // Free, gold and diamond refreshes all count.
    EXPECT_EQ(offer["refreshCount"], 3);
    // Taken off are the hero, the second refresh, the soldier's 12 and the forging's 500. A hero
    // at 3000 leaves 50000 - 3000 - 2000 - 12 - 500 = 44488.
    EXPECT_EQ(player["goldCoin"], 50000 - std::stoi(price) - 2000 - 12 - 500);
    EXPECT_EQ(player["diamond"], 190);
    EXPECT_EQ(player["soldierUpgradeInstances"][0]["soldierCount"], 1);
    for (int t = 0; t < 4; ++t) EXPECT_EQ(player["soldierUpgradeInstances"][t]["Level"], 2) << t;
    // A multiset, so a sword forged twice would show. Empty slots have no item object and are
    // skipped.
    std::multiset<int> bag;
    for (const auto& g : player["bag"]["grids"])
        if (g["item"].is_object()) bag.insert(g["item"]["templateId"].get<int>());
    EXPECT_EQ(bag, (std::multiset<int>{2001}));

    // A second start keeps it all and uploads it.
    ASSERT_TRUE(
        Run("second", "wait-for UIRoot/MainUI/UI_MainMenu_Bottom/btn_main/btnStructure 2400\nwait 300\n"));
    auto [city2, player2] = Save();
    EXPECT_EQ(player2["herosData"].size(), 2u);
    EXPECT_EQ((*Building(city2, City::kTavern))["jiuguanData"]["refreshCount"], 3);
    const json serverPlayer = ServerHalf("player");
    EXPECT_EQ(serverPlayer["herosData"].size(), 2u);
    EXPECT_EQ(serverPlayer["goldCoin"], player["goldCoin"]);
    // The temporary server json lives until the comparison is done; keeping the pointer beyond
    // this statement would leave it dangling.
    EXPECT_EQ((*Building(ServerHalf("city"), City::kFoodWorks))["EnterHeroInsId"], City::kHero);

    // A day on by the server's clock: no refreshes made, a fresh countdown and offer.
    ASSERT_TRUE(server.HoldClock(kStart + 86400));
    // The clock must be moved before this start, as the day's change is seen when the program
    // loads the save.
    ASSERT_TRUE(
        Run("third", "wait-for UIRoot/MainUI/UI_MainMenu_Bottom/btn_main/btnStructure 2400\nwait 120\n"));
    auto [city3, player3] = Save();
    const json& fresh = (*Building(city3, City::kTavern))["jiuguanData"];
    EXPECT_EQ(fresh["refreshCount"], 0);
    // The countdown is in seconds: 1200 is the full 20 minutes, and 100 seconds are allowed for
    // the run.
    EXPECT_GE(fresh["currentTime"].get<int>(), 1100);
    EXPECT_LE(fresh["currentTime"].get<int>(), 1200);
    // An assert, because an empty offer would pass the loop below without comparing anything.
    ASSERT_EQ(fresh["heros"].size(), 3u);
    // Whole records are compared, each new hero against each one left after the third refresh, so
    // a hero differing in a single field counts as new.
    for (const auto& hero : fresh["heros"])
        for (const auto& earlier : offer["heros"]) EXPECT_NE(hero, earlier);
}

}  // namespace
