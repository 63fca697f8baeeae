/*
 * Plays stage 1 through the real battle screen, from opening to victory, with one hero and ten
 * infantry.
 */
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
    // RunUntilStep looks only at steps recorded after it is called, so this list must keep the
    // order in which the director reaches them.
    for (const char* step : {"round", "ready", "animate"}) ASSERT_TRUE(RunUntilStep(step)) << step;
    ASSERT_TRUE(RunUntilFinished());
    CombatSceneManager* director = screen->Director();
    ASSERT_NE(director, nullptr);
    EXPECT_TRUE(director->battle->IsVictory());
    EXPECT_EQ(director->battle->CurrFigfhtIndex(), 11);
}

}  // namespace
