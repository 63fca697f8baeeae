// The weighted pick of the skill pools and the tavern's quality roll.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "army/ActorsManager.h"
#include "engine/Random.h"

namespace {

class ActorsManagerTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Random::Seed(20240501); }
    void TearDown() override { engine::Random::Unseed(); }
    static std::map<int32_t, int> Draws(const std::vector<int32_t>& weights, int times) {
        std::map<int32_t, int> counts;
        for (int i = 0; i < times; ++i) ++counts[ActorsManager::GetRandomNum(weights)];
        return counts;
    }
};

TEST_F(ActorsManagerTest, TheFirstIndexWhoseRunningSumReachesTheDrawWins) {
    // r is 0 or 1 and the first running sum is already 1: index 1 is never drawn
    EXPECT_EQ(Draws({1, 1}, 200), (std::map<int32_t, int>{{0, 200}}));
    // r = 0 takes index 0 despite its weight 0; r = 1..9 take index 1
    auto counts = Draws({0, 10}, 2000);
    EXPECT_EQ(counts.size(), 2u);
    EXPECT_NEAR(counts[0], 200, 60);
    EXPECT_NEAR(counts[1], 1800, 60);
    // the first entry wins one value of r more than its share, the last one fewer
    counts = Draws({2, 2, 2}, 3000);
    EXPECT_NEAR(counts[0], 1500, 120);
    EXPECT_NEAR(counts[1], 1000, 120);
    EXPECT_NEAR(counts[2], 500, 120);
}

TEST_F(ActorsManagerTest, NoWeightsOrOnlyZerosGiveTheFirstIndex) {
    EXPECT_EQ(ActorsManager::GetRandomNum(std::vector<int32_t>{}), 0);
    EXPECT_EQ(ActorsManager::GetRandomNum(std::vector<int32_t>{0, 0, 0}), 0);
    EXPECT_EQ(ActorsManager::GetRandomNum(std::vector<int32_t>{5}), 0);
}

}  // namespace
