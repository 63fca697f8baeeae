// Time away counted once, played in-process with an input script: the city
// runs on while its window is away, so a return hands the buildings and the
// stages no catch-up for the seconds it stepped; when the platform held the
// game (the script's sleep: the clocks jump, no frame runs) they get them all.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "army/MapcopyLevelInstance.h"
#include "core/GameDataManager.h"
#include "core/GameMain.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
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
        // Whole seconds away are counted as the clock's whole seconds: start early in a second,
        // so the frames around the focus reports never cross one.
        while (engine::Time::realtimeSinceStartupAsDouble() -
                   std::floor(engine::Time::realtimeSinceStartupAsDouble()) >
               0.5)
            game.Frames(1);
        engine::Engine::SetDrawing(false);  // a minute of play, none of it looked at
        // Each building says what it was handed as it catches up (a save right after stamps it anew).
        testsupport::LogCapture log;
        // The script starts only now, so none of it runs while the frames above align.
        engine::InputScriptRunner* runner = engine::InputScriptRunner::Install(script, "focus test");
        EXPECT_NE(runner, nullptr);
        if (!runner) return {};
        runner->quitWhenDone = false;
        for (int i = 0; i < 60 * 70 && !runner->finished(); ++i) {
            game.Frames(1);
            // The same frames, stepped by hand on a copy nobody catches up.
            shadow.updateStateOnhooking(engine::Time::deltaTime());
        }
        EXPECT_TRUE(runner->finished());
        EXPECT_FALSE(runner->failed()) << runner->error();
        std::vector<int32_t> away;
        for (const std::string& line : log.lines()) {
            int id = 0;
            long long login = 0, logout = 0;
            if (std::sscanf(line.c_str(), "building %d LoginTime %lld LogoutTime %lld", &id, &login,
                            &logout) == 3)
                away.push_back(static_cast<int32_t>(login - logout));
        }
        return away;
    }

    MapcopyLevelInstance shadow;
    testsupport::TempDir folder{"quorvane-focus"};
    testsupport::LocalServer server;
    testsupport::CityGame game{folder.path()};
};

TEST_F(FocusScenarioTest, TenSecondsOfPlayAwayIsNoCatchUpAndTenSecondsHeldAreCountedOnce) {
    ASSERT_TRUE(game.Start(&server, 1700000000));
    ASSERT_TRUE(game.RunUntilRunning());
    ASSERT_EQ(GameDataManager::buildings().size(), 5u);
    // A long idle battle on stage 1, and a copy of it that only the frames step.
    auto stage = GameMain::player->GetMapcopy(1);
    ASSERT_NE(stage, nullptr);
    stage->lockState = MapcopyLevelInstance::LOCKSTATE_PASSLEVEL;
    stage->SetOnhookState(MapcopyLevelInstance::ONHOOKSTATE_ONHOOKING, 36000, {});
    shadow = *stage;
    shadow.SetTimers(stage->Delay(), stage->DropTimer());

    // Focus lost, 600 frames of play in the background, focus back: the frames count, the return adds
    // nothing.
    auto stepped = PlayAway("focus lost\nwait 600\nfocus gained\nwait 2\n");
    EXPECT_EQ(stepped, (std::vector<int32_t>{0, 0, 0, 0, 0}));
    EXPECT_LT(stage->time, 36000 - 5);
    EXPECT_EQ(stage->time, shadow.time);
    EXPECT_FLOAT_EQ(stage->DropTimer(), shadow.DropTimer());

    // Ten seconds with the game held: every building and the stage catch up 10 s, once.
    auto held = PlayAway("focus lost\nwait 1\nsleep 10\nfocus gained\nwait 2\n");
    EXPECT_EQ(held, (std::vector<int32_t>{10, 10, 10, 10, 10}));
    EXPECT_EQ(stage->time, shadow.time - 10);
    game.Stop();
}

}  // namespace
