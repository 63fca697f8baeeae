// The town view played through the program itself, headless, against the
// local server: after a first start the save's bag holds 5 manuals, 10 rivets
// and a new sword; a script opens the bag, sells three manuals, buys the
// extension, closes the bag, unfolds the right menu, taps the shop and folds it
// again. The screen, the save and, after a restart, the server's copy agree.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "core/LaunchTestSupport.h"
#include "support/GameProgram.h"
#include "support/LocalServer.h"
#include "support/SceneDump.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Runs the game once as a separate process and returns what std::system reports, which callers
// compare with 0. The call blocks until the program has exited, so dumps and saves can be read
// straight afterwards. One local server plays both the file server and the game server, and both
// output streams go to the log, which a failed assertion prints.
int RunGame(const testsupport::LocalServer& server, const fs::path& data, const std::string& args,
            const fs::path& log) {
    std::string command = testsupport::GameProgram() + " --headless --size 640x360 --persistent-dir " +
                          data.string() + " --file-server " + server.baseUrl() + " --game-server " +
                          server.baseUrl() + " " + args + " > " + log.string() + " 2>&1";
    return std::system(command.c_str());
}

// The texts of a scene dump by path, and the paths of its active objects.
using Dump = testsupport::SceneDump;

// The save is two JSON texts joined by a bar, the city first and the player second; text with no
// bar is parsed whole. The first bar found is the cut, so the city half must not hold one inside a
// string. Malformed JSON throws.
json PlayerHalf(const std::string& save) {
    size_t bar = save.find('|');
    return json::parse(bar == std::string::npos ? save : save.substr(bar + 1));
}

// Builds one occupied bag slot in the save's own JSON shape, with all ten properties at zero. A
// mark of 0 means the item is not new.
json Slot(int type, int id, int templateId, int count, double mark) {
    return {{"item",
             {{"itemType", type},
              {"InstanceId", id},
              {"templateId", templateId},
              {"properties", json::array({0, 0, 0, 0, 0, 0, 0, 0, 0, 0})}}},
            {"count", count},
            {"timeMark", mark}};
}

// What the save and the server's copy hold after the script.
void ExpectPlayedBag(const json& player, const std::string& where) {
    SCOPED_TRACE(where);
    // The 50000 gold of a first start plus 75 for three manuals; the 200 diamonds less 50 for the
    // extension leave 150.
    EXPECT_EQ(player["goldCoin"], 50075);
    EXPECT_EQ(player["diamond"], 150);
    const json& bag = player["bag"];
    EXPECT_EQ(bag["extendsCount"], 1);
    // The 40 starting slots plus the 10 bought. A failed ASSERT here leaves only this helper, and
    // the calling test goes on.
    ASSERT_EQ(bag["grids"].size(), 50u);
    int manuals = 0, rivets = 0, swords = 0;
    for (const auto& g : bag["grids"]) {
        // Checked before empty slots are skipped, so those must be unmarked too. The sword went in
        // with a mark of 1700000000, which has to be gone by now.
        EXPECT_EQ(g["timeMark"], 0);
        if (g["item"].is_null()) continue;
        int id = g["item"]["templateId"];
        (id == 401 ? manuals : id == 421 ? rivets : swords) += g["count"].get<int>();
    }
    EXPECT_EQ(manuals, 2);
    EXPECT_EQ(rivets, 10);
    EXPECT_EQ(swords, 1);
}

TEST(HudScenarioTest, TheBagIsBrowsedSoldFromAndExtendedAndTheMenuFolds) {
    testsupport::LocalServer server;
    launchtest::CopyContent(server.contentDir());
    testsupport::TempDir dir;
    // All three runs share this directory, which is how each one picks up the save the last one
    // left.
    const fs::path data = dir / "data";

    // A first start: the update is answered, the city comes, the new player is saved.
    testsupport::WriteFile(dir / "first.script",
                           "wait-for GameInit/RetryConfirm/BtnRetry 100000\n"
                           "tap-object GameInit/RetryConfirm/BtnRetry\n"
                           "wait-for GameMain 100000\n"
                           "wait 300\n"
                           "dump-scene " +
                               (dir / "first.json").string() + "\n");
    ASSERT_EQ(RunGame(server, data, "--script " + (dir / "first.script").string(), dir / "first.log"), 0)
        << testsupport::ReadFile(dir / "first.log");
    {
        Dump first(dir / "first.json");
        const std::string head = "UIRoot/MainUI/UI_HeadInfo/";
        EXPECT_EQ(first.texts["UIRoot/MainUI/GoldCounter/Value"], "50000");
        EXPECT_EQ(first.texts["UIRoot/MainUI/DiamondCounter/Value"], "200");
        EXPECT_EQ(first.texts[head + "ProsperityPanel/prosperityValue"], "162");
        EXPECT_EQ(first.texts[head + "btnWater/goWaterPanel/Value"], "0");
        EXPECT_EQ(first.texts[head + "btnSteam/goSteamPanel/Value"], "0");
        // Nav shown while mail is hidden is how a folded menu is recognised; the last dump is
        // checked by the same pair.
        EXPECT_TRUE(first.Shows("UIRoot/MainUI/UI_Folder_Right/Grid/Btn_Nav"));
        EXPECT_FALSE(first.Shows("UIRoot/MainUI/UI_Folder_Right/Grid/Btn_mail"));
    }

    // The save's bag: 5 manuals, 10 rivets and a sword with its "new" mark.
    const fs::path savePath = data / "playerdata";
    // The save is edited between two runs, while no game process is there to overwrite it.
    std::string save = testsupport::ReadFile(savePath);
    const size_t bar = save.find('|');
    ASSERT_NE(bar, std::string::npos);
    json player = json::parse(save.substr(bar + 1));
    json& grids = player["bag"]["grids"];
    ASSERT_EQ(grids.size(), 40u);
    grids[0] = Slot(0, 1, 401, 5, 0);
    grids[1] = Slot(0, 2, 421, 10, 0);
    grids[2] = Slot(1, 3, 2001, 1, 1700000000.0);
    // The city half and its bar go back byte for byte; only the player half is serialised anew.
    testsupport::WriteFile(savePath, save.substr(0, bar + 1) + player.dump());

    // Rows are numbered by display order, not by save slot: the manuals sit in grid 0 of the save
    // but are shown in row 2, so that is the row the script taps.
    const std::string bag = "UIRoot/UI_bag/Body/", row = bag + "List/Content/";
    const std::string sell = "UIRoot/UI_BuyorSell_other/Body/";
    const std::string menu = "UIRoot/MainUI/UI_Folder_Right/";
    auto dump = [&dir](const char* name) { return "dump-scene " + (dir / name).string() + "\n"; };
    // Each dump is taken before the tap that changes what it records. The sale starts at one
    // manual, so two taps on BtnAddOne make three. The bag is closed before the menu is unfolded.
    testsupport::WriteFile(
        dir / "play.script",
        "wait-for GameMain 100000\n"
        "wait 300\n"
        "tap-object UIRoot/MainUI/UI_MainMenu_Bottom/bagToggle\n"
        "wait 20\n"
        "tap-object UIRoot/MainUI/UI_MainMenu_Bottom/BagAndExtendArea/showBagBtn\n"
        "wait-for " +
            row + "2/Slot 60\n" + dump("bag.json") + "tap-object " + row +
            "2/Slot\n"
            "wait-for " +
            sell + "BtnOk 60\n" + "tap-object " + sell + "BtnAddOne\n" + "tap-object " + sell +
            "BtnAddOne\n" + dump("sell.json") + "tap-object " + sell + "BtnOk\n" +
            "wait 10\n"
            "tap-object " +
            bag + "BtnAddGrid\n" +
            "wait 5\n"
            "tap-object UIRoot/UI_build_submenu_speedup/Panel/btn_ok\n"
            "wait 5\n" +
            dump("extended.json") + "tap-object " + bag + "BtnClose\n" +
            "wait 30\n"
            "tap-object " +
            menu + "Back/BtnShowOrHide\n" + "wait 30\n" + "tap-object " + menu + "Grid/Btn_mall\n" +
            "wait 2\n" + dump("menu.json") + "tap-object UIRoot/UI_shop_item/Plate/close_Button\n" +
            "wait 30\n" + "tap-object " + menu + "Back/BtnShowOrHide\n" + "wait 30\n" + dump("end.json"));
    ASSERT_EQ(RunGame(server, data, "--script " + (dir / "play.script").string(), dir / "play.log"), 0)
        << testsupport::ReadFile(dir / "play.log");

    {
        SCOPED_TRACE("the bag opened on All, the new sword first");
        Dump d(dir / "bag.json");
        EXPECT_EQ(d.texts[row + "0/Slot/Count"], "X1");
        EXPECT_TRUE(d.Shows(row + "0/Slot/NewMark"));
        EXPECT_EQ(d.texts[row + "1/Slot/Count"], "X10");
        EXPECT_EQ(d.texts[row + "2/Slot/Count"], "X5");
        // Rows count from 0, so 39 is the last of 40 slots; after the extension the last is 49.
        EXPECT_TRUE(d.Shows(row + "39/Slot"));
        EXPECT_EQ(d.texts[bag + "TxtCapacity0"], "Capacity: 3/40");
    }
    {
        SCOPED_TRACE("three manuals chosen");
        Dump d(dir / "sell.json");
        EXPECT_EQ(d.texts[sell + "Input/Text"], "3");
        // Three manuals at 25 gold each.
        EXPECT_EQ(d.texts[sell + "TxtTotalPrice"], "75");
    }
    {
        SCOPED_TRACE("sold and extended");
        Dump d(dir / "extended.json");
        EXPECT_EQ(d.texts["UIRoot/MainUI/GoldCounter/Value"], "50075");
        EXPECT_EQ(d.texts["UIRoot/MainUI/DiamondCounter/Value"], "150");
        EXPECT_EQ(d.texts[bag + "TxtCapacity0"], "Capacity: 3/50");
        // Five manuals less the three sold.
        EXPECT_EQ(d.texts[row + "2/Slot/Count"], "X2");
        EXPECT_TRUE(d.Shows(row + "49/Slot"));
    }
    {
        SCOPED_TRACE("the menu unfolded, the shop open on its limited goods");
        Dump d(dir / "menu.json");
        EXPECT_FALSE(d.Shows("UIRoot/UI_bag"));
        EXPECT_TRUE(d.Shows(menu + "Grid/Btn_setting"));
        EXPECT_TRUE(d.Shows("UIRoot/UI_shop_item"));
        EXPECT_EQ(d.texts["UIRoot/UI_shop_item/Plate/limitTimeShopTimeText"], "30m 0s");
    }
    {
        SCOPED_TRACE("folded again");
        Dump d(dir / "end.json");
        EXPECT_TRUE(d.Shows(menu + "Grid/Btn_Nav"));
        EXPECT_FALSE(d.Shows(menu + "Grid/Btn_mail"));
    }
    ExpectPlayedBag(PlayerHalf(testsupport::ReadFile(savePath)), "the local save");

    // After a restart the game uploads what it read: the server's copy holds the bag as left.
    ASSERT_TRUE(server.Reset());
    // No script this time: the game just runs 500 frames on the same data directory and exits.
    ASSERT_EQ(RunGame(server, data, "--frames 500", dir / "restart.log"), 0)
        << testsupport::ReadFile(dir / "restart.log");
    // The server's copy is named after the id the game keeps in its username file.
    const std::string id = testsupport::ReadFile(data / "username");
    const fs::path copy = server.storeDir() / (id + ".player.json");
    ASSERT_TRUE(fs::exists(copy));
    // This file is the player record alone, so it is parsed whole, without PlayerHalf.
    ExpectPlayedBag(json::parse(testsupport::ReadFile(copy)), "the server's copy");
}

}  // namespace
