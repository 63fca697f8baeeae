// Random numbers, weighted picks, quest keys and speed-up prices.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

#include "core/MathTools.h"
#include "engine/Random.h"

namespace {

// The price is the wait divided by 120 and rounded up. 120 s cost 1, 121 s already cost 2, and
// 3601 s make 30.008 and so cost 31.
TEST(MathToolsTest, DiamondPriceOfAWaitRoundsUpPerTwoMinutes) {
    for (auto [seconds, diamonds] : {std::pair{0, 0}, std::pair{1, 1}, std::pair{120, 1}, std::pair{121, 2},
                                     std::pair{3600, 30}, std::pair{3601, 31}})
        EXPECT_EQ(MathTools::GetDiamondsSpeedup(seconds), diamonds) << seconds << " s";
    // The fraction is not cut off before rounding, or half a second would be free.
    EXPECT_EQ(MathTools::GetDiamondsSpeedup(0.5), 1);
}

TEST(MathToolsTest, QuestKeysPackTheTriggerAboveTheParameterWithoutMasking) {
    EXPECT_EQ(MathTools::GetInt(26, 3), 26 * 65536 + 3);
    EXPECT_EQ(MathTools::GetInt(24, 0), 24 * 65536);
    // A parameter of -1 has all 32 bits set, so joining it to the trigger with OR leaves -1.
    // Adding would give 65535.
    EXPECT_EQ(MathTools::GetInt(1, -1), -1);
    // 70000 is 65536 + 4464, so its upper bit runs into the trigger's half and the key equals that
    // of trigger 47 with parameter 4464. Parameters must stay within 0 to 65535 for keys to be
    // distinct.
    EXPECT_EQ(MathTools::GetInt(46, 70000), 46 * 65536 | 70000);
}

TEST(MathToolsTest, WeightedPickSkipsZeroWeightsAndFollowsTheWeights) {
    engine::Random::Seed(7);
    for (int i = 0; i < 200; ++i) {
        ASSERT_EQ(MathTools::Inder({0, 5, 0}), 1);
        // With a total weight of zero the last index comes back, not -1.
        ASSERT_EQ(MathTools::Inder({0, 0}), 1);
        ASSERT_EQ(MathTools::Inder({7}), 0);
    }
    // Only an empty list gives -1, so a caller must check for it before using the result as an
    // index.
    EXPECT_EQ(MathTools::Inder(std::vector<int32_t>{}), -1);

    std::map<int, int> counts;
    for (int i = 0; i < 4000; ++i) ++counts[MathTools::Inder({3, 1})];
    EXPECT_EQ(counts.size(), 2u);
    // About 3000 picks against 1000 are expected; the tolerance leaves room for chance.
    EXPECT_NEAR(static_cast<double>(counts[0]) / counts[1], 3.0, 0.4);
    engine::Random::Unseed();
}

TEST(MathToolsTest, WeightedPickUsesTheSharedGeneratorAndGetRandomTheCryptographicOne) {
    // Outside a seeded run the two sources are apart; the shared generator alone replays the pick.
    engine::Random::Unseed();
    engine::Random::InitState(99);
    std::vector<int32_t> picks;
    for (int i = 0; i < 20; ++i) picks.push_back(MathTools::Inder({1, 1, 1, 1}));
    engine::Random::InitState(99);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(MathTools::Inder({1, 1, 1, 1}), picks[i]);

    // Reseeding the shared generator does not replay GetRandom.
    engine::Random::InitState(99);
    std::vector<int32_t> draws;
    for (int i = 0; i < 8; ++i) draws.push_back(MathTools::GetRandom(1000000));
    engine::Random::InitState(99);
    std::vector<int32_t> again;
    for (int i = 0; i < 8; ++i) again.push_back(MathTools::GetRandom(1000000));
    // Eight draws out of a million values each would match by chance about once in 10^48 runs.
    EXPECT_NE(draws, again);
}

TEST(MathToolsTest, AWeightedPickFromAnOwnGeneratorFollowsTheSameRuleAndLeavesTheSharedOneAlone) {
    std::mt19937 generator(5);
    for (int i = 0; i < 200; ++i) {
        ASSERT_EQ(MathTools::Inder({0, 5, 0}, generator), 1);
        ASSERT_EQ(MathTools::Inder({0, 0}, generator), 1);
        ASSERT_EQ(MathTools::Inder({100, 0}, generator), 0);
    }
    std::map<int, int> counts;
    for (int i = 0; i < 4000; ++i) ++counts[MathTools::Inder({3, 1}, generator)];
    EXPECT_NEAR(static_cast<double>(counts[0]) / counts[1], 3.0, 0.4);
    // one seed, one series, whatever the shared generator does meanwhile
    std::mt19937 a(77), b(77);
    for (int i = 0; i < 50; ++i) {
        int32_t first = MathTools::Inder({1, 2, 3}, a);
        // This draw falls between the picks from a and b, so a pick that read the shared generator
        // would break the match.
        engine::Random::Range(0, 10);
        ASSERT_EQ(MathTools::Inder({1, 2, 3}, b), first);
    }
}

TEST(MathToolsTest, GetRandomStaysInItsHalfOpenRange) {
    EXPECT_EQ(MathTools::GetRandom(0), 0);
    EXPECT_EQ(MathTools::GetRandom(5, 5), 5);
    // An empty or reversed range answers its lower bound.
    EXPECT_EQ(MathTools::GetRandom(5, 2), 5);
    std::map<int, int> seen;
    for (int i = 0; i < 600; ++i) {
        int v = MathTools::GetRandom(60, 90);
        ASSERT_GE(v, 60);
        ASSERT_LT(v, 90);
        ++seen[v];
    }
    EXPECT_GT(seen.size(), 25u);  // all 30 values are about equally likely
    for (int i = 0; i < 50; ++i) ASSERT_EQ(MathTools::GetRandom(1), 0);
}

TEST(MathToolsTest, SortDepthFactorIsTheTangentOf36Degrees) {
    EXPECT_NEAR(MathTools::m_tan30, 0.7265425, 1e-7);
}

}  // namespace
