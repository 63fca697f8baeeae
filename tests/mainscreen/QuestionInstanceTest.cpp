// A quest made from its template: keys, targets, the amounts it starts with
// from the city and the player, its states, and the reset of a new day.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "core/MathTools.h"
#include "data/GameQuestTemplate.h"
#include "mainscreen/QuestionInstance.h"
#include "support/SaveRecordsTest.h"

namespace {

class QuestionInstanceTest : public testsupport::SaveRecordsTest {
protected:
    // A quest template of the test's own with one condition per (trigger, parameter, value, relation).
    static int32_t AddQuest(int32_t id, int32_t type, const std::vector<std::array<int32_t, 4>>& conditions) {
        GameQuestTemplate quest;
        quest.id = id;
        quest.questType = type;
        quest.preQuestId = -1;
        quest.nameEn = quest.nameCn = quest.nameCt = "Quest {0}";
        for (const auto& c : conditions) {
            quest.triggers.push_back(c[0]);
            quest.childQuestParams.push_back(c[1]);
            quest.childQuestValues.push_back(c[2]);
            quest.childQuestRelations.push_back(c[3]);
            quest.childQuestNams.push_back("step");
        }
        MapCopyOwn reward;
        reward.id = 270;
        reward.count = 5;
        quest.rewardItems.push_back(reward);
        GameQuestTemplateManager::questtemplates.TryAdd(id, std::move(quest));
        return id;
    }
};

TEST_F(QuestionInstanceTest, ConditionsStartAtWhatTheCityAlreadyHas) {
    PlayerData& player = NewPlayer();
    auto townHall = Build(100210);
    Build(100225);
    Build(100225);
    player.OpenAreaIndex = 2;
    int32_t prosperity = GameDataManager::ProsperityValue();
    int32_t id = AddQuest(990001, 0,
                          {{14, 4, 5 << 8 | 0, -1},       // warehouses of any level, five wanted
                           {40, 13, 1, 0},                // the town hall at level 1, after the first
                           {40, 13, 1, -1},               // the same without a predecessor
                           {43, 0, prosperity + 10, -1},  // prosperity
                           {48, 0, 1, -1},                // areas opened
                           {29, 101, 50, -1},             // materials gathered
                           {2, 0, 0, -1}});               // a target of 0
    QuestionInstance quest(id);
    ASSERT_EQ(quest.questConditions.size(), 7u);
    const auto& c = quest.questConditions;
    EXPECT_EQ(c[0].id, 14 | 4 << 8);
    EXPECT_EQ(c[0].targetAmount, 5);
    EXPECT_EQ(c[0].nowAmount, 2);
    EXPECT_EQ(c[0].isFinish, GameConfig::QUESTSTATE_UNFINISHED);
    EXPECT_EQ(c[1].id, 40 | 13 << 8 | 1 << 16);
    EXPECT_EQ(c[1].nowAmount, 0);  // waits for its predecessor: no catch-up
    EXPECT_EQ(c[1].isFinish, GameConfig::QUESTSTATE_UNACCEPT);
    EXPECT_EQ(c[2].nowAmount, 1);
    EXPECT_EQ(c[2].isFinish, GameConfig::QUESTSTATE_FINISHED);
    EXPECT_EQ(c[3].id, 43);
    EXPECT_EQ(c[3].nowAmount, prosperity);
    EXPECT_EQ(c[4].nowAmount, 1);  // at most the target
    EXPECT_EQ(c[5].id, MathTools::GetInt(29, 101));
    EXPECT_EQ(c[6].isFinish, GameConfig::QUESTSTATE_FINISHED);
    EXPECT_EQ(c[6].name, "step");
    EXPECT_FALSE(c[6].reward);
    // the material's name goes into the quest's name
    EXPECT_EQ(quest.questName, "Quest <color=#ffff00>Copper Ore</color>");
    ASSERT_EQ(quest.questRewards.size(), 1u);
    EXPECT_EQ(quest.questRewards[0].id, 270);
    EXPECT_EQ(quest.isFinish, GameConfig::QUESTSTATE_UNFINISHED);  // a main quest starts in progress
    (void)townHall;
}

TEST_F(QuestionInstanceTest, AOneConditionGrowingQuestAlreadyReachedStartsClaimable) {
    NewPlayer();
    QuestionInstance growing(AddQuest(990002, 2, {{48, 0, 0, -1}}));
    EXPECT_EQ(growing.isFinish, GameConfig::QUESTSTATE_FINISHED);
    QuestionInstance daily(AddQuest(990003, 1, {{48, 0, 0, -1}}));
    EXPECT_EQ(daily.isFinish, GameConfig::QUESTSTATE_UNFINISHED);
}

TEST_F(QuestionInstanceTest, AResetStartsEveryConditionOver) {
    NewPlayer();
    QuestionInstance quest(AddQuest(990004, 1, {{42, 0, 3, -1}, {16, 0, 2, 0}}));
    quest.questConditions[0].nowAmount = 3;
    quest.questConditions[0].isFinish = GameConfig::QUESTSTATE_HADGET;
    quest.questConditions[1].nowAmount = 1;
    quest.questConditions[1].isFinish = GameConfig::QUESTSTATE_UNFINISHED;
    quest.isFinish = GameConfig::QUESTSTATE_HADGET;
    quest.ResetQuestion();
    EXPECT_EQ(quest.isFinish, GameConfig::QUESTSTATE_UNFINISHED);
    EXPECT_EQ(quest.questConditions[0].nowAmount, 0);
    EXPECT_EQ(quest.questConditions[0].isFinish, GameConfig::QUESTSTATE_UNFINISHED);
    EXPECT_EQ(quest.questConditions[1].nowAmount, 0);
    EXPECT_EQ(quest.questConditions[1].isFinish, GameConfig::QUESTSTATE_UNACCEPT);
}

TEST_F(QuestionInstanceTest, AQuestWithoutTemplateIsEmpty) {
    NewPlayer();
    QuestionInstance quest(424242);
    EXPECT_EQ(quest.questId, 424242);
    EXPECT_TRUE(quest.questConditions.empty());
    EXPECT_EQ(quest.isFinish, GameConfig::QUESTSTATE_UNFINISHED);
}

}  // namespace
