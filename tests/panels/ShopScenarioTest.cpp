// A new player's gift and first shopping, in-process against the local server
// with input scripts: the gift button, its panel and Claim (the server files
// one gift mail and the flag is saved), a limited good and the Builder's
// Supplies pack bought; a restart shows no gift button, keeps the draw and the
// server's copy agrees with the save.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "core/GameMain.h"
#include "core/LocalDataManager.h"
#include "core/NetworkManager.h"
#include "core/ui/UIManager.h"
#include "engine/Engine.h"
#include "engine/input/InputScript.h"
#include "engine/records/JsonText.h"
#include "support/CityGame.h"
#include "support/LocalServer.h"
#include "support/TempDir.h"

namespace {

using nlohmann::json;

constexpr int32_t kClock = 1700000000;

json PlayerHalf(const std::string& save) {
    const size_t bar = engine::JsonText::FindOutsideStrings(save, '|');
    EXPECT_NE(bar, std::string::npos);
    return bar == std::string::npos ? json() : json::parse(save.substr(bar + 1));
}

int BagCount(const json& player, int id) {
    int n = 0;
    for (const auto& g : player["bag"]["grids"])
        if (!g["item"].is_null() && g["item"]["templateId"] == id) n += g["count"].get<int>();
    return n;
}

class ShopScenarioTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.running()); }

    void Play(const std::string& script, int seconds) {
        engine::InputScriptRunner* runner = engine::InputScriptRunner::Install(script, "shop scenario");
        ASSERT_NE(runner, nullptr);
        runner->quitWhenDone = false;
        engine::Engine::SetDrawing(false);
        for (int i = 0; i < 60 * seconds && !runner->finished(); ++i) game.Frames(1);
        EXPECT_TRUE(runner->finished());
        EXPECT_FALSE(runner->failed()) << runner->error();
    }
    std::string Dump(const std::string& name) const {
        return "dump-scene " + (folder.path() / (name + ".json")).string() + "\n";
    }
    json DumpFile(const std::string& name) const {
        return json::parse(testsupport::ReadFile(folder.path() / (name + ".json")));
    }
    static bool Shows(const json& dump, const std::string& path) {
        for (const auto& o : dump["objects"])
            if (o["path"] == path) return o["active"].get<bool>();
        return false;
    }
    static std::string TextAt(const json& dump, const std::string& path) {
        for (const auto& o : dump["objects"])
            if (o["path"] == path && o.contains("text") && o["active"].get<bool>()) return o["text"];
        return "(none)";
    }

    testsupport::TempDir folder{"quorvane-shop"};
    testsupport::LocalServer server;
    testsupport::CityGame game{folder.path()};
};

TEST_F(ShopScenarioTest, ANewPlayerClaimsTheGiftBuysAGoodAndAPackAndARestartKeepsItAll) {
    ASSERT_TRUE(game.Start(&server, kClock));
    ASSERT_TRUE(game.RunUntilRunning());
    const std::string gift = "UIRoot/UI_GiftPackage/Body/";
    Play("wait-gone UIRoot/UI_Loading 600\nwait 10\n" + Dump("start") +
             "tap-object UIRoot/MainUI/UI_HeadInfo/NoviceGiftGo\nwait 3\n" + Dump("gift") + "tap-object " +
             gift + "btnBuy\nwait 60\n",
         20);
    const json start = DumpFile("start"), panel = DumpFile("gift");
    EXPECT_TRUE(Shows(start, "UIRoot/MainUI/UI_HeadInfo/NoviceGiftGo"));
    EXPECT_EQ(TextAt(panel, gift + "btnBuy/Label"), "Claim");
    EXPECT_EQ(TextAt(panel, gift + "grid/0/Texts/Count"), "x20000");
    EXPECT_EQ(TextAt(panel, gift + "grid/5/Texts/Count"), "x1");
    ASSERT_NE(GameMain::player, nullptr);
    EXPECT_EQ(GameMain::player->noviceGiftGot, 1);
    const json box = server.MailBox(testsupport::CityGame::kPlayerId)["mailbox"];
    ASSERT_EQ(box.size(), 1u);
    EXPECT_EQ(box[0]["mailType"], 2);
    EXPECT_EQ(box[0]["mailState"], 2);
    EXPECT_EQ(box[0]["attachmentItems"].size(), 6u);

    // A known draw, then an Apprentice Manual (3000 gold) and the Builder's Supplies (60 diamonds). The
    // cells of tab 0 are named by the goods they show (-1 for the sold one, hidden), and keep those
    // names on the pack tabs: the first pack sits in the cell named -1.
    const int32_t now = NetworkManager::GetCurrentTime();
    const std::vector<int32_t> draw = {now, 401, 402, 403, 404, 411, 412, 413, 421, 422, 423, 424, 425};
    LocalDataManager::TimelimitedShop(draw);
    const int32_t gold = GameMain::player->goldCoin, diamonds = GameMain::player->diamond;
    const std::string menu = "UIRoot/MainUI/UI_Folder_Right/", shop = "UIRoot/UI_shop_item/";
    const std::string ok = "tap-object UIRoot/UI_build_hh_submenu_warm/btn_ok\nwait 5\n";
    Play("tap-object " + menu + "Back/BtnShowOrHide\nwait 30\ntap-object " + menu +
             "Grid/Btn_mall\nwait 5\n" + Dump("shop"),
         10);
    ASSERT_TRUE(UIManager::Instance()->IsUIOpen("UI_shop_item"));
    Play("tap-object " + shop + "Plate/content_Grid/Content/row0/401/PriceTag\nwait 5\n" + ok +
             Dump("bought") + "tap-object " + shop + "Plate/toggleGroup/Toggle1\nwait 5\ntap-object " + shop +
             "Plate/content_Grid/Content/row0/-1/PriceTag\nwait 5\n" + Dump("pack") + "tap-object " + shop +
             "item_buy_Obj/Window/item_Buy_Diamond_Button\nwait 5\n" + ok + "tap-object " + shop +
             "Plate/close_Button\nwait 30\n",
         30);
    // A second or so of play since the draw was stored.
    const std::string left = TextAt(DumpFile("shop"), shop + "Plate/limitTimeShopTimeText");
    EXPECT_TRUE(left == "30m 0s" || left.rfind("29m 5", 0) == 0) << left;
    EXPECT_FALSE(Shows(DumpFile("bought"), shop + "Plate/content_Grid/Content/row0/-1"));
    EXPECT_TRUE(Shows(DumpFile("bought"), shop + "Plate/content_Grid/Content/row0/402"));
    EXPECT_EQ(TextAt(DumpFile("pack"), shop + "item_buy_Obj/Window/item_Buy_Diamond_Button/Label"), "60");
    EXPECT_EQ(GameMain::player->goldCoin, gold - 3000 + 30000);
    EXPECT_EQ(GameMain::player->diamond, diamonds - 60);
    std::vector<int32_t> sold = draw;
    sold[1] = -1;
    EXPECT_EQ(LocalDataManager::TimelimitedShop(), sold);
    game.Frames(120);
    const json saved = PlayerHalf(game.SaveText());
    EXPECT_EQ(saved["noviceGiftGot"], 1);
    EXPECT_EQ(BagCount(saved, 401), 1);
    EXPECT_EQ(BagCount(saved, 451), 1);
    game.Stop();

    // ---- a restart: no gift button, the same draw, the server's copy as the save
    ASSERT_TRUE(game.Start(&server, kClock + 60));
    ASSERT_TRUE(game.RunUntilRunning());
    Play("wait-gone UIRoot/UI_Loading 600\nwait 10\n" + Dump("restart"), 20);
    EXPECT_FALSE(Shows(DumpFile("restart"), "UIRoot/MainUI/UI_HeadInfo/NoviceGiftGo"));
    EXPECT_EQ(LocalDataManager::TimelimitedShop(), sold);
    const json copy = json::parse(testsupport::CityGame::ServerPlayer(server));
    EXPECT_EQ(copy["noviceGiftGot"], 1);
    EXPECT_EQ(BagCount(copy, 401), 1);
    EXPECT_EQ(copy["diamond"], GameMain::player->diamond);
    game.Stop();
}

}  // namespace
