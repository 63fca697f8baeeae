// Buying land played through the program itself, headless at 1920 x 1080,
// against the local server: a new city taps the sign over area 1, sees its
// price and twelve still effects, and buys it for 10000 gold; area 2's sign
// turns active and its OK is refused for the town hall's level; a restart
// shows the same walls and masks, and the server's copy holds the index.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "core/LaunchTestSupport.h"
#include "support/GameRun.h"
#include "support/LocalServer.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const std::string kHud = "UIRoot/HudParent/";
const std::string kPanel = "UIRoot/UI_map_extend/Plate/";
// The first area lies up to the right of the town hall, under the top bar: the camera is dragged there.
const std::string kToArea = "drag 1200 640 700 340 24\nwait 60\n";

struct Dump {
    std::multiset<std::string> active;  // paths of the active objects (effects share one name)
    std::map<std::string, std::string> texts;
    explicit Dump(const fs::path& file) {
        const json dump = json::parse(testsupport::ReadFile(file));
        for (const auto& o : dump["objects"]) {
            if (!o["active"].get<bool>()) continue;
            active.insert(o["path"].get<std::string>());
            if (o.contains("text") && o["text"].is_string()) texts[o["path"]] = o["text"];
        }
    }
    bool Shows(const std::string& path) const { return active.count(path) > 0; }
    bool ShowsText(const std::string& text) const {
        for (const auto& [path, t] : texts)
            if (t == text) return true;
        return false;
    }
    // The active objects under `prefix` whose own names start with `name`.
    std::set<std::string> Named(const std::string& prefix, const std::string& name) const {
        std::set<std::string> out;
        for (const auto& p : active)
            if (p.rfind(prefix + name, 0) == 0 && p.find('/', prefix.size()) == std::string::npos)
                out.insert(p);
        return out;
    }
    size_t Count(const std::string& prefix, const std::string& name) const {
        size_t n = 0;
        for (const auto& p : active)
            n += p.rfind(prefix + name, 0) == 0 && p.find('/', prefix.size()) == std::string::npos ? 1 : 0;
        return n;
    }
};

class AreaScenarioTest : public ::testing::Test {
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
    json PlayerHalf() const {
        const std::string save = testsupport::ReadFile(data / "playerdata");
        return json::parse(save.substr(save.find('|') + 1));
    }

    testsupport::LocalServer server;
    testsupport::TempDir dir;
    fs::path data = dir / "data";
};

TEST_F(AreaScenarioTest, ANewCityBuysTheFirstAreaAndARestartShowsTheSameLand) {
    const std::string running = "wait-for UIRoot/MainUI/UI_MainMenu_Bottom/btn_main 2400\nwait 200\n";
    ASSERT_TRUE(Run("buy",
                    "wait-for GameInit/RetryConfirm/BtnRetry 600\n"
                    "tap-object GameInit/RetryConfirm/BtnRetry\n" +
                        running + DumpCommand("start") + kToArea + "tap-object " + kHud +
                        "UI_extendpanel1/normalButton\nwait 30\n" + DumpCommand("panel") + "tap-object " +
                        kPanel + "BtnOK\nwait 10\n" + DumpCommand("playing") + "wait 200\n" +
                        DumpCommand("bought") + "tap-object " + kHud +
                        "UI_extendpanel2/normalButton\nwait 30\n" + "tap-object " + kPanel +
                        "BtnOK\nwait 10\n" + DumpCommand("refused") + "wait 30\n"));
    {
        SCOPED_TRACE("the purchase");
        Dump start = Scene("start");
        EXPECT_EQ(start.texts[kHud + "UI_extendpanel1/Wenzi"], "Needs Town Hall Lv1");
        EXPECT_TRUE(start.Shows(kHud + "UI_extendpanel1/normalButton"));
        EXPECT_TRUE(start.Shows(kHud + "UI_extendpanel2/grayButton"));
        EXPECT_FALSE(start.Shows(kHud + "UI_extendpanel2/normalButton"));
        Dump panel = Scene("panel");
        EXPECT_EQ(panel.texts[kPanel + "TxtGoldValue"], "10000");
        EXPECT_EQ(panel.Count("TileMapParent/", "effect_extendarea"), 12u);
        EXPECT_EQ(Scene("playing").Count("TileMapParent/", "effect_extendarea"), 12u);
        Dump bought = Scene("bought");
        EXPECT_EQ(bought.Count("TileMapParent/", "effect_extendarea"), 0u);
        EXPECT_FALSE(bought.Shows("UIRoot/UI_map_extend"));
        EXPECT_FALSE(bought.Shows(kHud + "UI_extendpanel1"));
        EXPECT_TRUE(bought.Shows(kHud + "UI_extendpanel2/normalButton"));
        // Area 1 (x 44..51, y 22..37) lost its masks; the new ring stands.
        EXPECT_FALSE(bought.Shows("TileMapParent/TreesObjs/mask_47_29"));
        EXPECT_GT(bought.Count("TileMapParent/", "wall_"), 0u);
        EXPECT_NE(bought.Named("TileMapParent/", "wall_"), start.Named("TileMapParent/", "wall_"));
        EXPECT_TRUE(start.Shows("TileMapParent/TreesObjs/mask_47_29"));
        Dump refused = Scene("refused");
        EXPECT_TRUE(refused.Shows("UIRoot/UI_map_extend"));
        EXPECT_TRUE(refused.ShowsText("Requires Town Hall Lv4."));
        const json player = PlayerHalf();
        EXPECT_EQ(player["goldCoin"], 40000);
        EXPECT_EQ(player["OpenAreaIndex"], 1);
    }

    // A restart: the same walls and masks, and the server's copy holds index 1.
    const Dump bought = Scene("bought");
    ASSERT_TRUE(Run("restart", running + DumpCommand("restart")));
    const Dump restart = Scene("restart");
    EXPECT_EQ(restart.Named("TileMapParent/", "wall_"), bought.Named("TileMapParent/", "wall_"));
    EXPECT_EQ(restart.Named("TileMapParent/TreesObjs/", "mask_"),
              bought.Named("TileMapParent/TreesObjs/", "mask_"));
    EXPECT_FALSE(restart.Shows(kHud + "UI_extendpanel1"));
    EXPECT_EQ(PlayerHalf()["OpenAreaIndex"], 1);
    EXPECT_EQ(PlayerHalf()["goldCoin"], 40000);
    const std::string id = testsupport::ReadFile(data / "username");
    const json copy = json::parse(testsupport::ReadFile(server.storeDir() / (id + ".player.json")));
    EXPECT_EQ(copy["OpenAreaIndex"], 1);
}

}  // namespace
