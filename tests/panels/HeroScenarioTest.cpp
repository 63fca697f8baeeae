// A hero played through the program itself, headless at 1920 x 1080 in
// English, against the local server. A new city gets the tutorial's hero from
// the developer console; the next start finds it homeless under its marker on
// the roads, shows it in the hero list and detail with Level Up locked, and
// closing the list clears its new mark. A prepared save then lodges it at its
// cap with an almost full bar: the picker wears a Brass Sabre and swaps it for
// a Steam Sword, the quick level-up fills the bar and Star Up gives the second
// star; the hero walks the roads, and a restart keeps the records, locally
// and in the server's copy.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "core/LaunchTestSupport.h"
#include "support/GameRun.h"
#include "support/LocalServer.h"
#include "support/SceneDump.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const std::string kBar = "UIRoot/MainUI/UI_MainMenu_Bottom/";
const std::string kList = "UIRoot/UI_hero_mainmenu/Body/";
const std::string kDetail = "UIRoot/UI_hero_individual/CanvasGroupMain/Body/";
const std::string kPicker = "UIRoot/UI_hero_equip_select/Body/";
const std::string kFigure = "TileMapParent/hero_1";
constexpr int32_t kLodgeId = 6;  // the starting city holds five buildings

// An object without a text reads as "", one missing from the scene as "<none>".
struct Dump : testsupport::SceneDump {
    using SceneDump::SceneDump;
    std::string Text(const std::string& path) const {
        if (!Has(path)) return "<none>";
        return texts.count(path) ? texts.at(path) : "";
    }
    // The text of the toast showing now ("" for none).
    std::string Toast() const {
        for (const auto& [path, text] : texts)
            if (Shows(path) && path.size() > 11 && path.compare(path.size() - 11, 11, "Remind/Text") == 0)
                return text;
        return "";
    }
};

class HeroScenarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.running());
        launchtest::CopyContent(server.contentDir());
    }
    ::testing::AssertionResult Run(const std::string& name, const std::string& script) {
        testsupport::GameRunOptions run;
        run.drawEvery = 0;
        run.extra = "--set developerConsole=1";
        return testsupport::RunGame(dir.path(), data, server.baseUrl(), name, script, run);
    }
    std::string DumpCommand(const std::string& name) const {
        return "dump-scene " + (dir / (name + ".json")).string() + "\n";
    }
    Dump Scene(const std::string& name) const { return Dump(dir / (name + ".json")); }
    static std::string Tap(const std::string& path, int wait = 20) {
        return "tap-object " + path + "\nwait " + std::to_string(wait) + "\n";
    }
    static std::string Console(const std::string& command) {
        return Tap("UIRoot/CheatManager/inputField", 2) + "type " + command + "\n" +
               Tap("UIRoot/CheatManager/btnOk", 5);
    }
    static std::string Started() {
        return "wait-for " + kBar + "btn_main/btnHeros 3000000\nwait 200\nsleep 1\n";
    }

    std::pair<json, json> Save() const {
        const std::string save = testsupport::ReadFile(data / "playerdata");
        const size_t bar = save.find('|');
        return {json::parse(save.substr(0, bar)), json::parse(save.substr(bar + 1))};
    }
    void WriteSave(const json& city, const json& player) const {
        testsupport::WriteFile(data / "playerdata", city.dump() + "|" + player.dump());
    }
    // The stored list of heroes gained since the hero list last closed.
    std::string NewHeroIds() const {
        const json kv = json::parse(testsupport::ReadFile(data / ".engine" / "keyvalues.json"));
        for (const auto& [key, value] : kv.items())
            if (value.is_object() && value.contains("addHeroInsIds")) return value["addHeroInsIds"];
        return kv.value("addHeroInsIds", "<none>");
    }
    // How many of that template the bag holds.
    static int Held(const json& player, int32_t templateId) {
        int n = 0;
        for (const auto& g : player["bag"]["grids"])
            if (g["item"].is_object() && g["item"]["templateId"] == templateId) n += g["count"].get<int>();
        return n;
    }
    // The hero record without what the time of a run changes (strength and its timer).
    static json Settled(json hero) {
        for (const char* key : {"strength", "restTimer"}) hero.erase(key);
        return hero;
    }

    testsupport::LocalServer server;
    testsupport::TempDir dir;
    fs::path data = dir / "data";
};

TEST_F(HeroScenarioTest, AHeroIsShownLockedThenLodgedEquippedLevelledStarredAndWalks) {
    // A new city; the console hands it the tutorial's hero.
    ASSERT_TRUE(Run("recruit", "wait-for GameInit/RetryConfirm/BtnRetry 3000000\n" +
                                   Tap("GameInit/RetryConfirm/BtnRetry", 2) + Started() +
                                   Console("addguidehero") + DumpCommand("recruited")));
    {
        SCOPED_TRACE("recruited");
        const auto [city, player] = Save();
        ASSERT_EQ(player["herosData"].size(), 1u);
        const json& hero = player["herosData"][0];
        EXPECT_EQ(hero["instanceId"], 1);
        EXPECT_EQ(hero["templateId"], 1000);
        EXPECT_EQ(hero["name"], "Ada Brasswheel");
        EXPECT_EQ(hero["state"], 0);
        EXPECT_EQ(hero["heroHouseInsId"], -1);
        EXPECT_EQ(NewHeroIds(), "1");
        EXPECT_TRUE(Scene("recruited").Shows(kBar + "btn_main/btnHeros/redPoint_Hero"));
    }

    // The next start: after its wait the homeless hero stands on a road under the marker.
    // Heroes, its row, its detail; Level Up is locked; both panels closed.
    ASSERT_TRUE(Run("homeless", Started() + "wait 2450\n" + DumpCommand("standing") +
                                    Tap(kBar + "btn_main/btnHeros", 30) + DumpCommand("list") +
                                    Tap(kList + "List/GoList/0", 30) + DumpCommand("detail") +
                                    Tap(kDetail + "Tabs/1", 2) + DumpCommand("locked") +
                                    Tap(kDetail + "BtnClose") + Tap(kList + "BtnClose")));
    {
        SCOPED_TRACE("homeless");
        const Dump standing = Scene("standing");
        EXPECT_TRUE(standing.Shows(kFigure));
        EXPECT_TRUE(standing.Shows(kFigure + "/houseTip"));
        const Dump list = Scene("list");
        const std::string row = kList + "List/GoList/0/";
        EXPECT_EQ(list.Text(row + "TxtName"), "Ada Brasswheel");
        EXPECT_EQ(list.Text(row + "TxtState"), "Homeless");
        EXPECT_EQ(list.Text(row + "TxtStrength"), "140/140");
        EXPECT_EQ(list.Text(row + "TxtPower"), "Power:759");
        EXPECT_EQ(list.Text(row + "TxtLevel"), "1");
        EXPECT_EQ(list.Text(row + "TxtClazz"), "Swordsman");
        EXPECT_EQ(list.Text(row + "TxtSpecial"), "Foreman (Adept)");
        EXPECT_TRUE(list.Shows(row + "New"));
        EXPECT_EQ(list.Text(kList + "TxtHeroCount"), "Heroes: 1");
        const Dump detail = Scene("detail");
        EXPECT_EQ(detail.Text(kDetail + "TxtExp"), "0/900");
        EXPECT_EQ(detail.Text(kDetail + "TxtAttackPower"), "759+0");
        const std::string attribs = kDetail + "CanvasGroupHeroInfoanel/TxtAttribs/";
        for (auto [i, value] :
             std::map<int, std::string>{{0, "609+0"}, {1, "49+0"}, {2, "32+0"}, {3, "14+0"}, {4, "12+0"}})
            EXPECT_EQ(detail.Text(attribs + std::to_string(i) + "/Value"), value) << i;
        EXPECT_EQ(Scene("locked").Toast(), "House this hero in a Hero House first.");
        EXPECT_EQ(NewHeroIds(), "");  // closing the list cleared the new mark
    }

    // A prepared save: a Hero Lodge that took the hero in, the hero at its cap (level 35)
    // 150 experience short of a full bar and below full strength.
    {
        auto [city, player] = Save();
        json lodge = city["buildings"].back();
        ASSERT_EQ(city["buildings"].size(), 5u);
        lodge["id"] = 100227;
        lodge["instanceId"] = kLodgeId;
        lodge["mapX"] = 35;
        lodge["mapY"] = 34;
        lodge["resourceName"] = "building_herohouse_1";
        lodge["EnterHeroInsId"] = 1;
        city["buildings"].push_back(lodge);
        json& hero = player["herosData"][0];
        hero["level"] = 35;
        hero["exp"] = 3960 - 150;
        hero["heroHouseInsId"] = kLodgeId;
        hero["state"] = 1;
        hero["strength"] = 100;
        hero["recoverStrengthTime"] = 60;
        hero["recoverStrengthValue"] = 5;
        WriteSave(city, player);
    }
    // Gear and items from the console; the picker (it stays open after a choice) wears the
    // Brass Sabre, then swaps it for the Steam Sword; the quick level-up fills the bar; Star Up; the panels
    // closed, the hero walks.
    const std::string mainHand = kDetail + "CanvasGroupHeroInfoanel/2";
    ASSERT_TRUE(Run(
        "lodged", Started() + "wait 30\n" + Console("equip 2002 1") + Console("equip 2003 1") +
                      Console("item 401 20") + Console("item 411 2") + Tap(kBar + "btn_main/btnHeros", 30) +
                      Tap(kList + "List/GoList/0", 30) + DumpCommand("resting") + Tap(mainHand, 30) +
                      DumpCommand("picker") + Tap(kPicker + "List/EquipList/1", 5) +
                      Tap(kPicker + "BtnOk", 30) + DumpCommand("sabre") + Tap(kPicker + "BtnCanale") +
                      Tap(mainHand, 30) + DumpCommand("swap") + Tap(kPicker + "List/EquipList/0", 5) +
                      Tap(kPicker + "BtnOk", 30) + DumpCommand("sword") + Tap(kPicker + "BtnCanale") +
                      Tap(kDetail + "Tabs/1", 10) +
                      Tap(kDetail + "CanvasGroupHeroUpgradePanel/BtnUpgrade", 240) + DumpCommand("levelled") +
                      Tap(kDetail + "Tabs/2", 10) + Tap(kDetail + "CanvasGroupBreakPanel/BtnBreak", 240) +
                      DumpCommand("starred") + Tap(kDetail + "BtnClose") + Tap(kList + "BtnClose") +
                      "wait 2000\n" + DumpCommand("walk1") + "wait 40\n" + DumpCommand("walk2")));
    json settled;
    {
        SCOPED_TRACE("lodged");
        const Dump resting = Scene("resting");
        EXPECT_EQ(resting.Text(kDetail + "TxtState"), "Resting");
        const Dump picker = Scene("picker");
        EXPECT_EQ(picker.Text(kPicker + "TxtTitle_Part"), "Main Hand");
        EXPECT_TRUE(picker.Shows(kPicker + "List/EquipList/0/Quality/q3"));  // the Steam Sword first
        EXPECT_TRUE(picker.Shows(kPicker + "List/EquipList/1/Quality/q2"));
        const std::string power = Scene("resting").Text(kDetail + "TxtAttackPower");
        const std::string base = power.substr(0, power.find('+'));
        EXPECT_EQ(Scene("sabre").Text(kDetail + "TxtAttackPower"), base + "+9");
        EXPECT_TRUE(Scene("swap").Shows(kPicker + "List/EquipList/worn"));
        EXPECT_EQ(Scene("sword").Text(kDetail + "TxtAttackPower"), base + "+14");
        EXPECT_EQ(Scene("levelled").Text(kDetail + "TxtExp"), "3960/3960");
        EXPECT_EQ(Scene("starred").Text(kDetail + "TxtLevel"), "36");

        const auto [city, player] = Save();
        ASSERT_EQ(player["herosData"].size(), 1u);
        const json& hero = player["herosData"][0];
        EXPECT_EQ(hero["level"], 36);
        EXPECT_EQ(hero["stars"], 2);
        EXPECT_EQ(hero["exp"], 0);
        EXPECT_EQ(hero["heroHouseInsId"], kLodgeId);
        EXPECT_EQ(hero["state"], 1);
        ASSERT_TRUE(hero["equipIds"][2].is_object());
        EXPECT_EQ(hero["equipIds"][2]["templateId"], 2003);
        EXPECT_EQ(hero["skill3"], 3201);   // the Steam Sword's skill
        EXPECT_EQ(Held(player, 2002), 1);  // the sabre went back to the bag
        EXPECT_EQ(Held(player, 2003), 0);
        EXPECT_EQ(Held(player, 401), 18);  // two manuals filled the bar
        EXPECT_EQ(Held(player, 411), 0);
        EXPECT_EQ(player["goldCoin"], 50000 - 5000);
        settled = Settled(hero);

        // Resting in its lodge it walks: a figure without the marker that moves over the roads.
        const Dump walk1 = Scene("walk1"), walk2 = Scene("walk2");
        ASSERT_TRUE(walk1.Shows(kFigure));
        EXPECT_FALSE(walk1.Shows(kFigure + "/houseTip"));
        const auto& a = walk1.rects.at(kFigure + "/Body");
        const auto& b = walk2.rects.at(kFigure + "/Body");
        EXPECT_TRUE(a[0] != b[0] || a[1] != b[1]) << a[0] << "," << a[1];
    }

    // A restart: the same records, one hero, also in the server's copy uploaded at the login.
    ASSERT_TRUE(server.Reset());
    ASSERT_TRUE(Run("restart", Started() + "wait 120\n" + DumpCommand("restart")));
    const auto [city, player] = Save();
    ASSERT_EQ(player["herosData"].size(), 1u);
    EXPECT_EQ(Settled(player["herosData"][0]), settled);
    EXPECT_EQ(city["buildings"].back()["EnterHeroInsId"], 1);
    const std::string id = testsupport::ReadFile(data / "username");
    const json copy = json::parse(testsupport::ReadFile(server.storeDir() / (id + ".player.json")));
    ASSERT_EQ(copy["herosData"].size(), 1u);
    EXPECT_EQ(Settled(copy["herosData"][0]), settled);
}

}  // namespace
