// The hero helpers: the weighted pick of the skill pools and the tavern's
// quality roll, instance ids, adding heroes, the tavern roll with its quality
// cap and fallbacks, the tutorial's hero and the tavern's offer.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "army/ActorsManager.h"
#include "army/HeroData.h"
#include "city/BuildingKinds.h"
#include "core/GameMain.h"
#include "data/RolePropertyTemplate.h"
#include "engine/Random.h"
#include "support/LogCapture.h"
#include "support/QuestProbe.h"
#include "support/SaveRecordsTest.h"

namespace {

using testsupport::LogCapture;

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
    EXPECT_EQ(ActorsManager::GetRandom(0), 0);
    EXPECT_EQ(ActorsManager::GetRandom(1), 0);
}

class HeroHelpersTest : public testsupport::SaveRecordsTest {
protected:
    static std::shared_ptr<HeroData> Hero(int32_t id) {
        auto hero = std::make_shared<HeroData>();
        hero->instanceId = id;
        return hero;
    }
    // A tavern refreshed `refreshes` times.
    void Tavern(int32_t refreshes) {
        auto tavern = Build(100259, 8, 8);
        tavern->jiuguanData.refreshCount = refreshes;
    }
    // Weights that always draw quality 5 (r = 0, the one draw of index 0, is one in a million).
    static inline const std::vector<int32_t> kFive{0, 0, 0, 0, 1000000};
};

TEST_F(HeroHelpersTest, InstanceIdsFollowTheLargestAndAddingTwiceDoesNothing) {
    PlayerData& player = NewPlayer();
    EXPECT_EQ(ActorsManager::GetHeroNewInstanceId(), 1);
    for (int32_t id : {1, 4, 2}) player.herosData.push_back(Hero(id));
    EXPECT_EQ(ActorsManager::GetHeroNewInstanceId(), 5);
    EXPECT_EQ(ActorsManager::GetHeroData(4), player.herosData[1]);
    EXPECT_EQ(ActorsManager::GetHeroData(3), nullptr);
    EXPECT_EQ(ActorsManager::GetHero(4), nullptr);  // no figure

    testsupport::QuestProbe gained(21), heroes((24 << 16) | 0);
    ActorsManager::AddHero(Hero(4));  // the id is taken
    EXPECT_EQ(player.herosData.size(), 3u);
    EXPECT_EQ(gained.heard(), 0);
    EXPECT_EQ(heroes.heard(), 0);
    ActorsManager::AddHero(Hero(5));
    EXPECT_EQ(player.herosData.size(), 4u);
    EXPECT_EQ(gained.heard(), 1);
    EXPECT_GE(heroes.heard(), 1);  // once for its quality and once for any (the same key for quality 0)
    EXPECT_EQ(LocalDataManager::AddHeroInsIds(), (std::vector<int32_t>{5}));
}

TEST_F(HeroHelpersTest, TheTavernOffersQualityFiveOnlyAfterFourRefreshes) {
    NewPlayer();
    Tavern(3);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(ActorsManager::SpawnHero(1, kFive)->quality, 4);
    GameDataManager::GetJiuguan()->jiuguanData.refreshCount = 5;
    for (int i = 0; i < 10; ++i) EXPECT_EQ(ActorsManager::SpawnHero(1, kFive)->quality, 5);
}

TEST_F(HeroHelpersTest, ARolledHeroHasAClassOfItsRaceAndANameOfItsSex) {
    NewPlayer();
    std::map<int32_t, std::set<int32_t>> classes;
    for (int i = 0; i < 200; ++i) {
        auto hero = ActorsManager::SpawnHero(1, std::vector<int32_t>{10, 10, 10, 10});
        const RolePropertyTemplate* kind = RolePropertyTemplateManager::GetRoleInfoTemplate(hero->templateId);
        ASSERT_NE(kind, nullptr);
        EXPECT_EQ(hero->personType, kind->personType);
        EXPECT_NE(hero->name.value_or("").find("·"), std::string::npos);
        classes[hero->personType].insert(hero->clazz);
    }
    EXPECT_EQ(classes[2], (std::set<int32_t>{2}));  // a Sprite is always an archer
    EXPECT_EQ(classes[3], (std::set<int32_t>{3, 4}));
    for (int32_t c : classes[1]) EXPECT_TRUE(c == 0 || c == 1 || c == 5);
}

TEST_F(HeroHelpersTest, WithoutAFittingKindTheClassAndThenTheRaceAreLetGo) {
    NewPlayer();
    Tavern(9);
    // Quality 6 exists only as one human knight.
    RolePropertyTemplate knight = *RolePropertyTemplateManager::GetRoleInfoTemplate(1000);
    knight.id = 29999;
    knight.quality = 6;
    knight.clazz = 5;
    RolePropertyTemplateManager::roleinfos.TryAdd(knight.id, std::move(knight));
    LogCapture log;
    for (int i = 0; i < 30; ++i) {
        auto hero = ActorsManager::SpawnHero(1, std::vector<int32_t>{0, 0, 0, 0, 0, 1000000});
        ASSERT_NE(hero, nullptr);
        EXPECT_EQ(hero->templateId, 29999);
    }
    EXPECT_GT(log.Count("any class of the race will do"), 0);  // a human, not a knight
    EXPECT_GT(log.Count("any race will do"), 0);               // another race
    // No kind of the quality at all: any kind, still a hero.
    auto hero = ActorsManager::SpawnHero(1, std::vector<int32_t>{0, 0, 0, 0, 0, 0, 1000000});
    ASSERT_NE(hero, nullptr);
    EXPECT_NE(RolePropertyTemplateManager::GetRoleInfoTemplate(hero->templateId), nullptr);
    EXPECT_TRUE(log.Contains("any kind will do"));
}

TEST_F(HeroHelpersTest, TheTutorialsHeroAndTheTavernsOffer) {
    PlayerData& player = NewPlayer();
    auto guide = ActorsManager::SpawnGuideHero();
    EXPECT_EQ(guide->templateId, 1000);
    EXPECT_EQ(guide->name, "Ada Brasswheel");
    EXPECT_EQ(guide->stars, 1);
    EXPECT_EQ(guide->GetHeroPowerValue(), 759);

    for (int32_t id : {1, 4}) player.herosData.push_back(Hero(id));
    Tavern(0);
    StructureData& tavern = *GameDataManager::GetJiuguan();
    tavern.jiuguanData.currentTime = 17;
    Jiuguan::RandomHeros(tavern);
    ASSERT_EQ(tavern.jiuguanData.heros.size(), 3u);
    std::vector<int32_t> ids;
    for (const auto& h : tavern.jiuguanData.heros) ids.push_back(h->instanceId);
    EXPECT_EQ(ids, (std::vector<int32_t>{5, 6, 7}));
    EXPECT_EQ(tavern.jiuguanData.currentTime, 1200);
    Jiuguan::RandomHeros(tavern);  // a new offer replaces the old one
    EXPECT_EQ(tavern.jiuguanData.heros.size(), 3u);
}

}  // namespace
