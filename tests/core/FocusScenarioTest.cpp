// Time away counted once, played in-process with an input script: the city
// runs on while its window is away, so a return hands the buildings and the
// stages no catch-up for the seconds it stepped; when the platform held the
// game (the script's sleep: the clocks jump, no frame runs) they get them all.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/GameDataManager.h"
#include "core/GameMain.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/input/InputScript.h"
#include "support/CityGame.h"
#include "support/LocalServer.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

class FocusScenarioTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.running()); }

    // Plays the script to its end and answers the catch-up each building got on the return.
    std::vector<int32_t> PlayAway(const std::string& script) {
        engine::InputScriptRunner* runner = engine::InputScriptRunner::Install(script, "focus test");
        EXPECT_NE(runner, nullptr);
        if (!runner) return {};
        runner->quitWhenDone = false;
        // Whole seconds away are counted as the clock's whole seconds: start early in a second,
        // so the frames around the focus reports never cross one.
        while (engine::Time::realtimeSinceStartupAsDouble() -
                   std::floor(engine::Time::realtimeSinceStartupAsDouble()) >
               0.5)
            game.Frames(1);
        engine::Engine::SetDrawing(false);  // a minute of play, none of it looked at
        for (int i = 0; i < 60 * 70 && !runner->finished(); ++i) game.Frames(1);
        EXPECT_TRUE(runner->finished());
        EXPECT_FALSE(runner->failed()) << runner->error();
        std::vector<int32_t> away;
        for (const auto& b : GameDataManager::buildings()) away.push_back(b->GetOfflineTime());
        return away;
    }

    testsupport::TempDir folder{"quorvane-focus"};
    testsupport::LocalServer server;
    testsupport::CityGame game{folder.path()};
};

TEST_F(FocusScenarioTest, AMinuteOfPlayAwayIsNoCatchUpAndAMinuteHeldIsSixtySeconds) {
    ASSERT_TRUE(game.Start(&server, 1700000000));
    ASSERT_TRUE(game.RunUntilRunning());
    ASSERT_EQ(GameDataManager::buildings().size(), 5u);
    // One stage at least, whatever the new player holds.
    GameMain::player->mapcopylevels.push_back(std::make_shared<MapcopyLevelInstance>(9001));
    const int stages = static_cast<int>(GameMain::player->mapcopylevels.size());

    testsupport::LogCapture log;
    // Focus lost, a minute of play in the background, focus back.
    auto stepped = PlayAway("focus lost\nwait-seconds 60\nfocus gained\nwait 2\n");
    EXPECT_EQ(stepped, (std::vector<int32_t>{0, 0, 0, 0, 0}));
    EXPECT_EQ(log.Count(" s away"), stages);
    EXPECT_EQ(log.Count(": 0 s away"), stages);

    // The same minute with the game held: every building and stage catches up 60 s.
    auto held = PlayAway("focus lost\nwait 1\nsleep 60\nfocus gained\nwait 2\n");
    EXPECT_EQ(held, (std::vector<int32_t>{60, 60, 60, 60, 60}));
    EXPECT_EQ(log.Count(" s away"), 2 * stages);
    EXPECT_EQ(log.Count(": 60 s away"), stages);
    game.Stop();
}

}  // namespace
