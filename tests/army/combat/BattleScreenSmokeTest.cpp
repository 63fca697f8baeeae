#include <gtest/gtest.h>

#include "army/combat/CombatTestSupport.h"
#include "engine/Engine.h"


namespace {

class BattleScreenSmokeTest : public combattest::CombatTest {};

TEST_F(BattleScreenSmokeTest, AdaAndTenInfantryWinTheFirstStageOnScreen) {
    Soldiers({10, 0, 0, 0});
    AddAda();
    UI_pve_tuitu* screen = OpenScreen(1, {1}, {{0, 10}});
    ASSERT_NE(screen, nullptr);
    engine::Engine::SetDrawing(false);
    int shot = 0;
    for (const char* step : {"round", "ready", "animate"}) {
        ASSERT_TRUE(RunUntilStep(step));
        Frames(step == std::string("animate") ? 150 : 5);
        engine::Engine::TakeScreenshotNow("/tmp/bv_shot" + std::to_string(shot++) + ".png");
    }
    ASSERT_TRUE(RunUntilFinished());
    Frames(60);
    engine::Engine::TakeScreenshotNow("/tmp/bv_shot9.png");
    CombatSceneManager* director = screen->Director();
    ASSERT_NE(director, nullptr);
    EXPECT_TRUE(director->battle->IsVictory());
    EXPECT_EQ(director->battle->CurrFigfhtIndex(), 11);
    for (const auto& s : steps) std::printf("%s %.3f %lld\n", s.name.c_str(), s.time, (long long)s.frame);
}

}  // namespace
