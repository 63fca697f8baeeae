// A new player's city, in-process against the local server with input
// scripts: the starting producers show their kinds' animations in the scene
// dump (the farm's machine at its product's working animation, its crop at a
// growth stage, the worker at a job), and a gain of gold rises as a tip that
// the dump shows until the tips panel closes; the save holds the gold and
// the server's copy the farm.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "core/GameMain.h"
#include "engine/Engine.h"
#include "engine/input/InputScript.h"
#include "support/CityGame.h"
#include "support/LocalServer.h"
#include "support/TempDir.h"

namespace {

using nlohmann::json;

constexpr int32_t kClock = 1700000000;

bool EndsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

class KindsScenarioTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.running()); }

    void Play(const std::string& script, int seconds) {
        engine::InputScriptRunner* runner = engine::InputScriptRunner::Install(script, "kinds scenario");
        ASSERT_NE(runner, nullptr);
        runner->quitWhenDone = false;
        engine::Engine::SetDrawing(false);
        for (int i = 0; i < 60 * seconds && !runner->finished(); ++i) game.Frames(1);
        EXPECT_TRUE(runner->finished());
        EXPECT_FALSE(runner->failed()) << runner->error();
    }
    std::string DumpCommand(const std::string& name) const {
        return "dump-scene " + (folder.path() / (name + ".json")).string() + "\n";
    }
    json DumpFile(const std::string& name) const {
        return json::parse(testsupport::ReadFile(folder.path() / (name + ".json")));
    }
    // The texts of the active objects whose path ends so.
    static std::vector<std::string> TextsEndingIn(const json& dump, const std::string& end) {
        std::vector<std::string> texts;
        for (const auto& o : dump["objects"])
            if (o["active"].get<bool>() && EndsWith(o["path"].get<std::string>(), end))
                texts.push_back(o.contains("text") ? o["text"].get<std::string>() : "(no text)");
        return texts;
    }

    testsupport::TempDir folder{"quorvane-kinds"};
    testsupport::LocalServer server;
    testsupport::CityGame game{folder.path()};
};

TEST_F(KindsScenarioTest, TheStartingFarmAnimatesItsProductAndAGainRisesAsATipUntilThePanelCloses) {
    ASSERT_TRUE(game.Start(&server, kClock));
    ASSERT_TRUE(game.RunUntilRunning());
    Play("wait-gone UIRoot/UI_Loading 600\nwait 120\n" + DumpCommand("city"), 10);
    const json city = DumpFile("city");
    EXPECT_EQ(TextsEndingIn(city, "/building_farm_armature"),
              std::vector<std::string>{"skeleton: act_Build_farm_wheat_working"});
    // Only the current product's crop shows, at a stage of its growth; the worker is at a job.
    const auto crops = TextsEndingIn(city, "/crop_wheat");
    ASSERT_EQ(crops.size(), 3u);
    for (const std::string& crop : crops)
        EXPECT_EQ(crop.rfind("skeleton: crop_wheat_working_", 0), 0u) << crop;
    EXPECT_TRUE(TextsEndingIn(city, "/crop_vegetable").empty());
    const auto workers = TextsEndingIn(city, "/farm_worker");
    ASSERT_EQ(workers.size(), 1u);
    EXPECT_EQ(workers[0].rfind("skeleton: farmer_", 0), 0u) << workers[0];

    ASSERT_NE(GameMain::player, nullptr);
    const int32_t gold = GameMain::player->goldCoin;
    GameMain::player->AddGoldCoin(500, false, true);
    Play("wait 12\n" + DumpCommand("tip") + "wait-gone UIRoot/ui_build_hint_common 600\n" +
             DumpCommand("after"),
         15);
    const auto tips =
        TextsEndingIn(DumpFile("tip"), "ui_build_hint_common/CenterBg/tip_0/type_1/gold_number");
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0], "Gold x500");  // shown in the gold colour
    EXPECT_TRUE(TextsEndingIn(DumpFile("after"), "/gold_number").empty());

    const std::string save = game.SaveText();
    EXPECT_NE(save.find("\"goldCoin\":" + std::to_string(gold + 500)), std::string::npos);
    const std::string serverCity = testsupport::CityGame::ServerCity(server);
    EXPECT_NE(serverCity.find("\"resourceName\":\"building_farm\""), std::string::npos)
        << serverCity.substr(0, 300);
    game.Stop();
}

}  // namespace
