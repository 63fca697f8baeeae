// The quests counting the player's reports, without a panel: amounts kept
// between nothing and the target, totals kept at the largest, goals unlocked
// after the one before (caught up with the city), claims, follow-ups and
// resets, the start-up, and the key every progress method sends.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/GameDataManager.h"
#include "core/GameMain.h"
#include "core/MathTools.h"
#include "data/GameConfig.h"
#include "data/GameEquipTemplate.h"
#include "data/GameQuestTemplate.h"
#include "mainscreen/QuestEventArgs.h"
#include "mainscreen/QuestMesManager.h"
#include "mainscreen/QuestNotification.h"
#include "mainscreen/QuestionInstance.h"
#include "mainscreen/QuestionManager.h"
#include "support/LogCapture.h"
#include "support/QuestProbe.h"
#include "support/SaveRecordsTest.h"

namespace {

// Values of questType. Tests that run through all three add the value to a base id (990100 + 2 =
// 990102), so each kind gets a template id of its own.
constexpr int32_t kMain = 0, kDaily = 1, kGrowup = 2;
constexpr int32_t kRoad = 16;         // PutRoad: the trigger alone, counts add up
constexpr int32_t kProsperity = 43;   // a total: the largest heard is kept
constexpr int32_t kGoldReward = 100;  // every test goal pays this much gold

// Each test follows the same path: AddTemplate registers a quest template, Give turns it into a
// live quest that is both in the player's list and registered, Report sends progress, and Claim or
// ClaimGoal collects the reward. The expected balances start from a new player's 50000 gold and
// 200 diamonds, so a changed starting purse breaks the claim tests.
class QuestProgressTest : public testsupport::SaveRecordsTest {
protected:
    // One goal of a test template. relation is the index of the goal that must be reached first,
    // -1 for none: {kRoad, 0, 5, 1} stays locked until goal 1 is reached. value is the amount to
    // collect, except for triggers that carry a level, such as 40 and 19 here, where it is the
    // level wanted and a single count finishes the goal.
    struct Goal {
        int32_t trigger, param, value, relation = -1;
    };
    void SetUp() override {
        SaveRecordsTest::SetUp();
        NewPlayer();
        QuestNotification::Instance();  // hands rewards over, as in the city scene
    }
    static PlayerData& Player() { return *GameMain::player; }
    static QuestionManager& Quests() { return *QuestionManager::Instance(); }

    // A quest template of the test's own; its final reward is 5 diamonds.
    static int32_t AddTemplate(int32_t id, int32_t type, const std::vector<Goal>& goals, int32_t pre = -1,
                               int32_t repeat = 0) {
        // The child vectors run in parallel, so each goal has to push exactly one entry into every
        // one of them; a goal's position there is the index that relation and RewardChild use. The
        // id is returned so that the call can be nested inside Give or a QuestionInstance
        // constructor.
        GameQuestTemplate quest;
        quest.id = id;
        quest.questType = type;
        quest.preQuestId = pre;
        quest.canRepeat = repeat;
        quest.nameEn = quest.nameCn = quest.nameCt = "Test quest " + std::to_string(id);
        for (const Goal& g : goals) {
            quest.triggers.push_back(g.trigger);
            quest.childQuestParams.push_back(g.param);
            quest.childQuestValues.push_back(g.value);
            quest.childQuestRelations.push_back(g.relation);
            quest.childQuestNams.push_back("goal");
            QuestReward reward;
            reward.id = GameConfig::GOLDCOINID;
            reward.amount = kGoldReward;
            quest.childQuestRewards.push_back(reward);
        }
        MapCopyOwn diamonds;
        diamonds.id = GameConfig::DIAMONDID;
        diamonds.count = 5;
        quest.rewardItems.push_back(diamonds);
        GameQuestTemplateManager::questtemplates.TryAdd(id, std::move(quest));
        return id;
    }
    // The quest of that template, in the player's list and registered.
    static std::shared_ptr<QuestionInstance> Give(int32_t id) {
        // Two separate steps: AddQuestion puts the quest in the player's list, GetQeust registers
        // it with the manager. Tests about unregistered or saved quests leave out the second step
        // on purpose and call AddQuestion alone.
        auto quest = std::make_shared<QuestionInstance>(id);
        Player().AddQuestion(quest);
        Quests().GetQeust(quest);
        return quest;
    }
    // Sends the amount under a ready-made key. Tests that need to read back which quest became
    // claimable call QuestMesManager::Check with their own QuestEventArgs instead.
    static void Report(int32_t key, int32_t amount) { Quests().AddQuestEvent(key, amount); }
    // The whole quest claimed as the panel claims it.
    static void Claim(QuestionInstance& quest) {
        // The state is set to claimed before Reward runs, and the kinds other than main have their
        // first goal marked along with the quest. A main quest's goals are left alone here because
        // they are claimed one by one through ClaimGoal beforehand.
        quest.isFinish = GameConfig::QUESTSTATE_HADGET;
        if (quest.questType != kMain && !quest.questConditions.empty())
            quest.questConditions[0].isFinish = GameConfig::QUESTSTATE_HADGET;
        quest.Reward();
    }
    static void ClaimGoal(QuestionInstance& quest, int32_t index) {
        // As in Claim, the state changes first and the payment follows. For a main quest the claim
        // of the last open goal is also what turns the whole quest claimable.
        quest.questConditions[static_cast<size_t>(index)].isFinish = GameConfig::QUESTSTATE_HADGET;
        quest.RewardChild(index);
    }
};

// ---------------------------------------------------------------- counting

TEST_F(QuestProgressTest, AmountsStayBetweenNothingAndTheTargetInEveryKind) {
    for (int32_t type : {kMain, kDaily, kGrowup}) {
        SCOPED_TRACE(type);
        auto quest = Give(AddTemplate(990100 + type, type, {{kRoad, 0, 10}}));
        QuestCondition& c = quest->questConditions[0];
        struct Step {
            int32_t amount, now;
        };
        // Traced from 0: 0 + 5 = 5, 5 - 7 = -2 is held at 0, 0 - 1 stays at 0, and 0 + 3 = 3. The
        // last step shows that the lost part of a lowering report is not owed: without the lower
        // limit the sum would be 0 here, not 3.
        for (Step s : {Step{5, 5}, Step{-7, 0}, Step{-1, 0}, Step{3, 3}}) {
            Report(kRoad, s.amount);
            EXPECT_EQ(c.nowAmount, s.now) << s.amount;
            EXPECT_EQ(c.isFinish, GameConfig::QUESTSTATE_UNFINISHED);
        }
        // A sum past the 32-bit range still just reaches the target.
        Report(kRoad, std::numeric_limits<int32_t>::max());
        EXPECT_EQ(c.nowAmount, 10);
        EXPECT_EQ(c.isFinish, GameConfig::QUESTSTATE_FINISHED);
        // Main quests are claimable only once their goals are claimed; the others at once.
        EXPECT_EQ(quest->isFinish,
                  type == kMain ? GameConfig::QUESTSTATE_UNFINISHED : GameConfig::QUESTSTATE_FINISHED);
        // Ends this kind's quest before the next round gives another one listening to the same
        // trigger.
        Quests().RemoveQuestionInstance(quest->questId);
    }
}

TEST_F(QuestProgressTest, TotalsKeepTheLargestHeardInEveryKind) {
    const int32_t start = GameDataManager::ProsperityValue();
    // The checks below need a city that starts under both reports. With a start of 500 or more,
    // the first report could not be told apart from the amount the quest caught up with.
    ASSERT_LT(start, 300);
    for (int32_t type : {kMain, kDaily, kGrowup}) {
        SCOPED_TRACE(type);
        auto quest = Give(AddTemplate(990110 + type, type, {{kProsperity, 0, 1000}}));
        QuestCondition& c = quest->questConditions[0];
        EXPECT_EQ(c.nowAmount, start);  // caught up with the city
        Report(kProsperity, 500);
        // The smaller total after the larger one must change nothing: adding would give 800 and
        // overwriting 300, while keeping the largest leaves 500. The 1200 that follows is cut to
        // the target of 1000.
        Report(kProsperity, 300);
        EXPECT_EQ(c.nowAmount, 500);
        Report(kProsperity, 1200);
        EXPECT_EQ(c.nowAmount, 1000);
        EXPECT_EQ(c.isFinish, GameConfig::QUESTSTATE_FINISHED);
        Quests().RemoveQuestionInstance(quest->questId);
    }
}

TEST_F(QuestProgressTest, AClaimableQuestIgnoresEveryReportAndAClaimedDailyOneWaitsForTheNewDay) {
    auto growing = Give(AddTemplate(990120, kGrowup, {{kRoad, 0, 2}}));
    auto daily = Give(AddTemplate(990121, kDaily, {{kRoad, 0, 2}}));
    Report(kRoad, 2);
    for (auto* q : {growing.get(), daily.get()}) ASSERT_EQ(q->isFinish, GameConfig::QUESTSTATE_FINISHED);
    Report(kRoad, -2);  // a lowering report does not reach a claimable quest
    EXPECT_EQ(growing->questConditions[0].nowAmount, 2);
    EXPECT_EQ(daily->questConditions[0].nowAmount, 2);

    Claim(*daily);
    // 200 diamonds at the start plus the template's 5.
    EXPECT_EQ(Player().diamond, 205);
    // Both reports must be dropped. Had they been counted, the amount would have gone from 2 to 0
    // and then to 1, so the 2 checked below rules out either one slipping through.
    Report(kRoad, -2);
    Report(kRoad, 1);
    EXPECT_EQ(daily->isFinish, GameConfig::QUESTSTATE_HADGET);
    EXPECT_EQ(daily->questConditions[0].nowAmount, 2);
    ASSERT_NE(Player().GetQuestion(990121), nullptr);  // a daily quest stays, claimed

    daily->ResetQuestion();  // the new day
    EXPECT_EQ(daily->isFinish, GameConfig::QUESTSTATE_UNFINISHED);
    EXPECT_EQ(daily->questConditions[0].nowAmount, 0);
    Report(kRoad, 1);
    EXPECT_EQ(daily->questConditions[0].nowAmount, 1);
}

TEST_F(QuestProgressTest, ReachingAGoalUnlocksTheNextInTheSameReportCaughtUpWithTheCity) {
    // Built before the quest exists, so no later report announces it; goal 1 can be reached only
    // by looking at the city when it unlocks.
    Build(10021003);  // the town hall at level 3
    const int32_t hallAt3 = QuestionManager::BuildingKey(40, 13, 3);
    auto quest = Give(AddTemplate(990130, kMain,
                                  {{kRoad, 0, 1},
                                   {40, 13, 3, 0},    // the town hall at level 3: caught up at unlocking
                                   {kRoad, 0, 5, 1},  // counts reports from its unlocking on
                                   {27, 4, 1, 2}}));  // stage 4 won: caught up too
    const auto& c = quest->questConditions;
    // The level is part of the goal's key, not its target, which is why the finished goal below
    // stands at 1 and not at 3.
    EXPECT_EQ(c[1].id, hallAt3);
    for (size_t i = 1; i < 4; ++i) EXPECT_EQ(c[i].isFinish, GameConfig::QUESTSTATE_UNACCEPT) << i;
    // Added while goal 3 is still locked and without any report. The goal can therefore finish
    // only if the city is looked at when it unlocks, not when the quest is made.
    auto stage = std::make_shared<MapcopyLevelInstance>(4);  // won after the quest was made
    stage->lockState = MapcopyLevelInstance::LOCKSTATE_PASSLEVEL;
    Player().mapcopylevels.push_back(stage);

    // One report runs down the chain: goal 0 is reached and unlocks goal 1, which finds the level
    // 3 hall and is reached as well, which unlocks goal 2. The chain stops there because goal 2
    // has nothing to catch up with and starts at 0.
    Report(kRoad, 1);
    EXPECT_EQ(c[0].isFinish, GameConfig::QUESTSTATE_FINISHED);
    EXPECT_EQ(c[1].nowAmount, 1);
    EXPECT_EQ(c[1].isFinish, GameConfig::QUESTSTATE_FINISHED);
    // Unlocked by the same report, which it does not count; the goal after it waits for it.
    EXPECT_EQ(c[2].isFinish, GameConfig::QUESTSTATE_UNFINISHED);
    EXPECT_EQ(c[2].nowAmount, 0);
    EXPECT_EQ(c[3].isFinish, GameConfig::QUESTSTATE_UNACCEPT);

    // The full 5 are needed because the earlier report left goal 2 at 0. Reaching it opens goal 3,
    // which finds the won stage at once.
    Report(kRoad, 5);
    EXPECT_EQ(c[2].isFinish, GameConfig::QUESTSTATE_FINISHED);
    EXPECT_EQ(c[3].isFinish, GameConfig::QUESTSTATE_FINISHED);
    EXPECT_EQ(c[3].nowAmount, 1);
    // All four goals are reached but none is claimed, and a main quest waits for the claims.
    EXPECT_EQ(quest->isFinish, GameConfig::QUESTSTATE_UNFINISHED);
}

TEST_F(QuestProgressTest, AGoalWhosePredecessorIsReachedAlreadyCountsTheNextReport) {
    Build(100210);  // the town hall: some prosperity
    // Made with the first goal reached: the second is open at once.
    auto made = Give(AddTemplate(990140, kMain, {{kProsperity, 0, 1}, {kRoad, 0, 2, 0}}));
    EXPECT_EQ(made->questConditions[0].isFinish, GameConfig::QUESTSTATE_FINISHED);
    EXPECT_EQ(made->questConditions[1].isFinish, GameConfig::QUESTSTATE_UNFINISHED);
    // Saved so (an older game, or reached on the way): it opens when the saved quests register.
    auto saved =
        std::make_shared<QuestionInstance>(AddTemplate(990141, kMain, {{kRoad, 0, 1}, {kRoad, 0, 2, 0}}));
    // The saved first goal is already claimed rather than just finished, so the unlocking has to
    // accept a claimed predecessor as reached too.
    saved->questConditions[0].nowAmount = 1;
    saved->questConditions[0].isFinish = GameConfig::QUESTSTATE_HADGET;
    ASSERT_EQ(saved->questConditions[1].isFinish, GameConfig::QUESTSTATE_UNACCEPT);
    Player().AddQuestion(saved);
    // Clears any save that is pending from the setup, so that IsSaveDue below can be true only
    // because InitQuests opened the goal.
    GameDataManager::FlushSave();
    Quests().InitQuests(Player().questions);
    EXPECT_EQ(saved->questConditions[1].isFinish, GameConfig::QUESTSTATE_UNFINISHED);
    EXPECT_TRUE(GameDataManager::IsSaveDue());

    // Goes to both quests through their second goals, which each move from 0 to 1. A goal still
    // locked would have stayed at 0.
    Report(kRoad, 1);
    EXPECT_EQ(made->questConditions[1].nowAmount, 1);
    EXPECT_EQ(saved->questConditions[1].nowAmount, 1);
}

TEST_F(QuestProgressTest, AMainQuestBecomesClaimableOnlyOnceEveryGoalIsClaimed) {
    auto quest = Give(AddTemplate(990150, kMain, {{kRoad, 0, 1}, {kRoad, 0, 1}}));
    // Neither goal has a predecessor, so this single report reaches both of them together.
    Report(kRoad, 1);
    ASSERT_EQ(quest->questConditions[1].isFinish, GameConfig::QUESTSTATE_FINISHED);
    EXPECT_EQ(quest->isFinish, GameConfig::QUESTSTATE_UNFINISHED);
    // With one of two goals claimed the quest must stay unfinished; it pays that goal's 100 gold
    // and nothing of the final reward.
    ClaimGoal(*quest, 0);
    EXPECT_EQ(Player().goldCoin, 50000 + kGoldReward);
    EXPECT_EQ(quest->isFinish, GameConfig::QUESTSTATE_UNFINISHED);
    ClaimGoal(*quest, 1);
    EXPECT_EQ(Player().goldCoin, 50000 + 2 * kGoldReward);
    EXPECT_EQ(quest->isFinish, GameConfig::QUESTSTATE_FINISHED);

    Claim(*quest);
    EXPECT_EQ(Player().diamond, 205);
    // A claimed main quest has to leave both places, the player's list and the registry. Leaving
    // it in either one would let later reports find it again.
    EXPECT_EQ(Player().GetQuestion(990150), nullptr);
    EXPECT_EQ(QuestionManager::dictionary().count(990150), 0u);
    Report(kRoad, 1);  // gone: it hears nothing (its claimed goals would make it claimable again)
    EXPECT_EQ(quest->isFinish, GameConfig::QUESTSTATE_HADGET);
}

TEST_F(QuestProgressTest, ClaimsDisposeOfAQuestByItsKind) {
    // 281 (repeatable growing): pays, starts again, nothing follows.
    auto repeat = Give(281);
    // Counted after Give, so an equal size after the claim shows that the quest itself stayed and
    // no follow-up joined it.
    const size_t quests = Player().questions.size();
    Report(18, 50000);
    ASSERT_EQ(repeat->isFinish, GameConfig::QUESTSTATE_FINISHED);
    Claim(*repeat);
    // The game's own quest 281 pays 10 diamonds on top of the starting 200.
    EXPECT_EQ(Player().diamond, 210);
    EXPECT_EQ(repeat->isFinish, GameConfig::QUESTSTATE_UNFINISHED);
    EXPECT_EQ(repeat->questConditions[0].nowAmount, 0);
    EXPECT_EQ(repeat->questConditions[0].isFinish, GameConfig::QUESTSTATE_UNFINISHED);
    EXPECT_EQ(Player().GetQuestion(281), repeat);
    EXPECT_EQ(Player().questions.size(), quests);

    // 201 (one-off growing): pays, goes, 202 follows, registered and counting from the city.
    auto once = Give(201);
    Report(kProsperity, 1000);
    ASSERT_EQ(once->isFinish, GameConfig::QUESTSTATE_FINISHED);
    Claim(*once);
    // Quest 201 pays 5000 gold on top of the starting 50000.
    EXPECT_EQ(Player().goldCoin, 55000);
    EXPECT_EQ(Player().GetQuestion(201), nullptr);
    std::shared_ptr<QuestionInstance> next = Player().GetQuestion(202);
    ASSERT_NE(next, nullptr);
    // Being in the player's list is not enough for the follow-up to count; the same instance must
    // be registered, which the next report then confirms.
    EXPECT_EQ(QuestionManager::dictionary().at(202), next);
    Report(kProsperity, 1500);
    EXPECT_EQ(next->questConditions[0].nowAmount, 1500);
}

TEST_F(QuestProgressTest, OneReportMakingTwoQuestsClaimableNamesTheLaterOne) {
    Give(AddTemplate(990160, kGrowup, {{kRoad, 0, 1}}));
    Give(AddTemplate(990161, kDaily, {{kRoad, 0, 1}}));
    Give(AddTemplate(990162, kGrowup, {{kRoad, 0, 9}}));  // counts, not claimable
    // Check is called directly because it writes its result into this object. There is room for
    // one id, so when 990160 and 990161 become claimable together the second replaces the first,
    // while 990162 at 1 of 9 leaves the id alone.
    QuestEventArgs e;
    e.id = kRoad;
    e.amount = 1;
    QuestMesManager::Instance()->Check(e);
    EXPECT_EQ(e.questID, 990161);
}

TEST_F(QuestProgressTest, AQuestTheListRefusesHearsNothing) {
    const int32_t id = AddTemplate(990170, kGrowup, {{kRoad, 0, 5}});
    auto first = Give(id);
    // Shares its id with the quest already listed. The list refuses it, so the report raises the
    // first to 2 and leaves this one at 0.
    auto second = std::make_shared<QuestionInstance>(id);
    Player().AddQuestion(second);
    Report(kRoad, 2);
    EXPECT_EQ(first->questConditions[0].nowAmount, 2);
    EXPECT_EQ(second->questConditions[0].nowAmount, 0);
}

TEST_F(QuestProgressTest, AFollowUpCountsTheTownHallLevelTheCityHasAlready) {
    struct Case {
        int32_t hall, wanted;
        bool reached;
    };
    // A hall above the wanted level counts as well: level 3 satisfies 2 and 3 but not 4. 100210 is
    // the hall at level 1, which falls short of 2.
    for (Case c : {Case{10021003, 2, true}, Case{10021003, 3, true}, Case{10021003, 4, false},
                   Case{100210, 2, false}}) {
        SCOPED_TRACE(std::to_string(c.hall) + " for level " + std::to_string(c.wanted));
        // Starts each case from a new player, so the hall and quests of the case before cannot
        // satisfy this one.
        ResetRecords();
        NewPlayer();
        Build(c.hall);
        // Gives every case its own template ids: 990200, 990210, 990220 and 990201, with the
        // follow-up 100 higher. The last term separates the two cases that both want level 2.
        const int32_t first = 990180 + c.wanted * 10 + (c.hall == 100210);
        AddTemplate(first, kGrowup, {{kRoad, 0, 1}});
        // Names the first quest as its predecessor, so claiming that one brings this one in. The
        // hall is goal 1 and has no relation, which makes it open, and able to catch up, from the
        // start.
        AddTemplate(first + 100, kMain, {{kRoad, 0, 3}, {19, 0, c.wanted}}, first);
        auto quest = Give(first);
        Report(kRoad, 1);
        Claim(*quest);
        std::shared_ptr<QuestionInstance> next = Player().GetQuestion(first + 100);
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->questConditions[1].isFinish,
                  c.reached ? GameConfig::QUESTSTATE_FINISHED : GameConfig::QUESTSTATE_UNFINISHED);
        EXPECT_EQ(next->questConditions[0].nowAmount, 0);  // the road before it was not heard
    }
}

// ---------------------------------------------------------------- start-up and damaged saves

TEST_F(QuestProgressTest, AFirstGameGetsEveryQuestWithoutAPredecessorAndASavedOneNone) {
    size_t firsts = 0;
    for (const GameQuestTemplate& t : GameQuestTemplateManager::questtemplates) firsts += t.preQuestId == -1;
    // Pins the number of starting quests in the template table. It changes when a quest without a
    // predecessor is added or removed, and a test template left in the table would be counted too.
    EXPECT_EQ(firsts, 22u);
    Player().InitQuest();
    ASSERT_EQ(Player().questions.size(), firsts);
    EXPECT_EQ(Player().questions[0]->questId, 1);
    Quests().InitQuests(Player().questions);
    EXPECT_EQ(QuestionManager::dictionary().size(), firsts);

    ResetRecords();
    NewPlayer();
    // A single quest in the list is enough to mark the game as begun, so InitQuest must add none
    // of the 22.
    Give(201);
    Player().InitQuest();
    EXPECT_EQ(Player().questions.size(), 1u);
}

TEST_F(QuestProgressTest, SavedQuestsTheTemplatesDoNotExplainAreKeptCountedAndLogged) {
    // Created before InitQuests because the messages checked below are written while the saved
    // quests register.
    testsupport::LogCapture log;
    // No template: counted from its record, claimed, kept, nothing follows.
    auto orphan = std::make_shared<QuestionInstance>();
    orphan->questId = 990190;
    orphan->questType = kGrowup;
    QuestCondition c;
    c.id = kRoad;
    c.targetAmount = 2;
    c.isFinish = GameConfig::QUESTSTATE_UNFINISHED;
    // push_back copies the goal, so this quest and the longer one below each count their own,
    // although both start from the same c.
    orphan->questConditions.push_back(c);
    orphan->questRewards.push_back({GameConfig::DIAMONDID, 7});
    // More goals than its template.
    auto longer = std::make_shared<QuestionInstance>(AddTemplate(990191, kMain, {{kRoad, 0, 1}}));
    longer->questConditions.push_back(c);
    // A state no quest has.
    auto odd = std::make_shared<QuestionInstance>(AddTemplate(990192, kGrowup, {{kRoad, 0, 9}}));
    odd->isFinish = 7;
    // A claimed main quest saved before it went: not registered, counts nothing.
    auto claimed = std::make_shared<QuestionInstance>(AddTemplate(990193, kMain, {{kRoad, 0, 1}}));
    claimed->isFinish = GameConfig::QUESTSTATE_HADGET;
    claimed->questConditions[0].isFinish = GameConfig::QUESTSTATE_HADGET;
    for (const auto& q : {orphan, longer, odd, claimed}) Player().AddQuestion(q);
    Quests().InitQuests(Player().questions);

    EXPECT_TRUE(log.Contains("saved quest 990190 has no quest template"));
    EXPECT_TRUE(log.Contains("saved quest 990191 has 2 goals, its template 1"));
    EXPECT_TRUE(log.Contains("saved quest 990192 is in state 7"));
    EXPECT_EQ(QuestionManager::dictionary().count(990193), 0u);
    // One report for all of them: the orphan reaches 2 of 2, the surplus goal of the longer quest
    // counts just like a regular one, and the claimed quest keeps its state because it was never
    // registered.
    Report(kRoad, 2);
    EXPECT_EQ(orphan->questConditions[0].nowAmount, 2);
    EXPECT_EQ(orphan->isFinish, GameConfig::QUESTSTATE_FINISHED);
    EXPECT_EQ(longer->questConditions[1].nowAmount, 2);
    EXPECT_EQ(claimed->isFinish, GameConfig::QUESTSTATE_HADGET);

    Claim(*orphan);
    EXPECT_EQ(Player().diamond, 207);
    // Unlike the one-off growing quest 201, which leaves the list once claimed, a quest without a
    // template stays in it. The 7 diamonds came from the reward stored in its own record.
    EXPECT_EQ(Player().GetQuestion(990190), orphan);
}

TEST_F(QuestProgressTest, AMainQuestClaimableOutsideTheRegistrySaysSoInRed) {
    testsupport::LogCapture log;
    auto quest = std::make_shared<QuestionInstance>(AddTemplate(990195, kMain, {{kRoad, 0, 1}}));
    // With its single goal claimed, the quest needs just one check to become claimable, and Check
    // finds it through the player's list even though the registry does not know it.
    quest->questConditions[0].isFinish = GameConfig::QUESTSTATE_HADGET;
    Player().AddQuestion(quest);  // in the list, never registered
    QuestEventArgs e;
    e.id = kRoad;
    e.amount = 1;
    QuestMesManager::Instance()->Check(e);
    EXPECT_EQ(quest->isFinish, GameConfig::QUESTSTATE_FINISHED);
    // The quest did change state, but because the registry has no entry for it the event names no
    // quest and the log line is written instead.
    EXPECT_EQ(e.questID, 0);
    EXPECT_TRUE(log.Contains(
        "<color=#ff0000>&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&CheckMainQuest Cannot Find QuestId = 990195"));
}

// ---------------------------------------------------------------- what each progress method sends

TEST_F(QuestProgressTest, EveryProgressMethodSendsItsKeyAndAmount) {
    // Looks up the first equipment of a type, so the table does not depend on particular equipment
    // ids. It gives -1 when there is none, which the assertion below catches; otherwise the call
    // would act like the AddEquip(-1) case, which sends nothing.
    auto equipOfType = [](int32_t type) {
        for (const GameEquipTemplate& e : GameEquipTemplateManager::equiptemplates)
            if (e.equipType == type) return e.id;
        return -1;
    };
    using K = std::map<int32_t, int32_t>;
    // Packs a trigger and a parameter into one number, trigger in the upper 16 bits: key(38, 4) =
    // 38 * 65536 + 4 = 2490372.
    auto key = [](int32_t high, int32_t low) { return MathTools::GetInt(high, low); };
    // call labels failures, send makes the call, and heard lists each key it must reach with its
    // amount. An empty heard means that none of the table's keys may hear anything.
    struct Case {
        std::string call;
        std::function<void(QuestionManager&)> send;
        K heard;
    };
    const int32_t cloth = equipOfType(7), hat = equipOfType(8), shoes = equipOfType(9),
                  twoHanded = equipOfType(1);
    ASSERT_TRUE(cloth > 0 && hat > 0 && shoes > 0 && twoHanded > 0);
    // Building keys are packed by byte, with the trigger lowest: 331048 = 40 | 13 << 8 | 5 << 16.
    // Just the low byte of each part survives, so 300 becomes 44 and 257 becomes 1. Building 53
    // has no level in its key: 2621493 = 40 * 65536 + 53. Some calls reach two keys: AddExtendArea
    // sends 15 and 48, and wearing type 0 or 4 also sends 2490378, key(38, 10), which types 7 and
    // 9 do not.
    const std::vector<Case> cases = {
        {"AddHeroUpgrade(3)", [](auto& q) { q.AddHeroUpgrade(3); }, {{0, 3}}},
        {"AddTavernRefresh(1)", [](auto& q) { q.AddTavernRefresh(1); }, {{1, 1}}},
        {"AddStructureSpeedup(1)", [](auto& q) { q.AddStructureSpeedup(1); }, {{2, 1}}},
        {"AddHeroEntedFactory(1)", [](auto& q) { q.AddHeroEntedFactory(1); }, {{3, 1}}},
        {"AddHeroEntedBussiness(1)", [](auto& q) { q.AddHeroEntedBussiness(1); }, {{4, 1}}},
        {"AddBankGetcount(1)", [](auto& q) { q.AddBankGetcount(1); }, {{5, 1}}},
        {"AddDrillSoldierCount(2, 30)", [](auto& q) { q.AddDrillSoldierCount(2, 30); }, {{key(6, 2), 30}}},
        {"AddDrillCount(2, 1)", [](auto& q) { q.AddDrillCount(2, 1); }, {{key(7, 2), 1}}},
        {"AddEquip(cloth)", [&](auto& q) { q.AddEquip(cloth, 1); }, {{8, 1}}},
        {"AddEquip(hat)", [&](auto& q) { q.AddEquip(hat, 1); }, {{9, 1}}},
        {"AddEquip(shoes)", [&](auto& q) { q.AddEquip(shoes, 1); }, {{10, 1}}},
        {"AddEquip(two-handed)", [&](auto& q) { q.AddEquip(twoHanded, 2); }, {{11, 2}}},
        {"AddEquip(-1)", [](auto& q) { q.AddEquip(-1, 1); }, {}},
        {"AddRecoverHeroStrength(1)", [](auto& q) { q.AddRecoverHeroStrength(1); }, {{12, 1}}},
        {"AddRecoverSpeedupHeroStrength(1)", [](auto& q) { q.AddRecoverSpeedupHeroStrength(1); }, {{13, 1}}},
        {"AddStructure(4, 2, 1)", [](auto& q) { q.AddStructure(4, 2, 1); }, {{14 | 4 << 8 | 2 << 16, 1}}},
        {"AddStructure(300, 257, 1)",
         [](auto& q) { q.AddStructure(300, 257, 1); },
         {{14 | 44 << 8 | 1 << 16, 1}}},
        {"AddExtendArea(1)", [](auto& q) { q.AddExtendArea(1); }, {{15, 1}, {48, 1}}},
        {"AddPutRoad(1)", [](auto& q) { q.AddPutRoad(1); }, {{16, 1}}},
        {"AddDelHero(1)", [](auto& q) { q.AddDelHero(1); }, {{17, 1}}},
        {"AddBankGetGoldCoin(5000)", [](auto& q) { q.AddBankGetGoldCoin(5000); }, {{18, 5000}}},
        {"AddCenterLevel(3, 1)", [](auto& q) { q.AddCenterLevel(3, 1); }, {{key(19, 3), 1}}},
        {"AddDestroyStructure(1)", [](auto& q) { q.AddDestroyStructure(1); }, {{20, 1}}},
        {"AddGetHero(1)", [](auto& q) { q.AddGetHero(1); }, {{21, 1}}},
        {"AddTech(1)", [](auto& q) { q.AddTech(1); }, {{22, 1}}},
        {"AddHeroBreak(1)", [](auto& q) { q.AddHeroBreak(1); }, {{23, 1}}},
        {"AddHaveHeroCount_Quality(4, 1)",
         [](auto& q) { q.AddHaveHeroCount_Quality(4, 1); },
         {{key(24, 4), 1}}},
        {"AddHaveHeroCount_Star(2, 1)", [](auto& q) { q.AddHaveHeroCount_Star(2, 1); }, {{key(25, 2), 1}}},
        {"AddHaveWeapon_Quality(3, 1)", [](auto& q) { q.AddHaveWeapon_Quality(3, 1); }, {{key(26, 3), 1}}},
        {"AddMapcopyFightSucc(6, 1)", [](auto& q) { q.AddMapcopyFightSucc(6, 1); }, {{key(27, 6), 1}}},
        {"AddOnhookCount(1)", [](auto& q) { q.AddOnhookCount(1); }, {{28, 1}}},
        {"AddEventGameItem(401, 3)", [](auto& q) { q.AddEventGameItem(401, 3); }, {{key(29, 401), 3}}},
        {"AddWatchAdsCount(3, 1)", [](auto& q) { q.AddWatchAdsCount(3, 1); }, {{key(30, 3), 1}}},
        {"AddProduceSpeedup(1)", [](auto& q) { q.AddProduceSpeedup(1); }, {{31, 1}}},
        {"AddBussinessStructureCount(1)", [](auto& q) { q.AddBussinessStructureCount(1); }, {{32, 1}}},
        {"AddGiftBuyCount(1)", [](auto& q) { q.AddGiftBuyCount(1); }, {{33, 1}}},
        {"AddMysticBuyCount(1)", [](auto& q) { q.AddMysticBuyCount(1); }, {{34, 1}}},
        {"AddOnhookUseStrength(12)", [](auto& q) { q.AddOnhookUseStrength(12); }, {{35, 12}}},
        {"AddCreateStructure(20, 1)", [](auto& q) { q.AddCreateStructure(20, 1); }, {{key(36, 20), 1}}},
        {"AddUseBagItem(401, 2)", [](auto& q) { q.AddUseBagItem(401, 2); }, {{key(37, 401), 2}}},
        {"AddWearEquip(bow)", [](auto& q) { q.AddWearEquip(4, 1); }, {{2490372, 1}, {2490378, 1}}},
        {"AddWearEquip(sword)", [](auto& q) { q.AddWearEquip(0, 1); }, {{key(38, 0), 1}, {2490378, 1}}},
        {"AddWearEquip(cloth)", [](auto& q) { q.AddWearEquip(7, 1); }, {{key(38, 7), 1}}},
        {"AddWearEquip(shoes)", [](auto& q) { q.AddWearEquip(9, 1); }, {{2490377, 1}}},
        {"AddStartOnhook(6, 1)", [](auto& q) { q.AddStartOnhook(6, 1); }, {{key(39, 6), 1}}},
        {"AddStructureUpgrade(13, 5)", [](auto& q) { q.AddStructureUpgrade(13, 5); }, {{331048, 5}}},
        {"AddStructureUpgrade(53, 1)", [](auto& q) { q.AddStructureUpgrade(53, 1); }, {{2621493, 1}}},
        {"AddProduceItem(111, 4)", [](auto& q) { q.AddProduceItem(111, 4); }, {{key(41, 111), 4}}},
        {"AddUserLogin(1)", [](auto& q) { q.AddUserLogin(1); }, {{42, 1}}},
        {"AddProsperty(250)", [](auto& q) { q.AddProsperty(250); }, {{43, 250}}},
        {"AddWaterValue(30)", [](auto& q) { q.AddWaterValue(30); }, {{44, 30}}},
        {"AddSteamValue(40)", [](auto& q) { q.AddSteamValue(40); }, {{45, 40}}},
        {"AddOpenProduct(201)", [](auto& q) { q.AddOpenProduct(201); }, {{key(46, 201), 1}}},
        {"AddBreakItemCount(1)", [](auto& q) { q.AddBreakItemCount(1); }, {{47, 1}}},
        {"HadExtendArea(2)", [](auto& q) { q.HadExtendArea(2); }, {{48, 2}}},
    };
    // One ear for every key any call sends; each call must reach exactly its own.
    std::map<int32_t, std::unique_ptr<testsupport::QuestProbe>> probes;
    // Every probe is made before the first call, so a call that strays onto another case's key is
    // noticed. A key that no case lists has no probe and would go unheard.
    for (const Case& c : cases)
        for (const auto& [k, amount] : c.heard)
            if (!probes.count(k)) probes[k] = std::make_unique<testsupport::QuestProbe>(k);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        // The probes keep adding up over the whole table, so each case is judged by its
        // difference. Key 48 hears 1 from AddExtendArea and later 2 from HadExtendArea; its total
        // is then 3, but the second case must see 2.
        std::map<int32_t, int32_t> before;
        for (const auto& [k, probe] : probes) before[k] = probe->heard();
        c.send(Quests());
        for (const auto& [k, probe] : probes) {
            // A key missing from the case's list must have heard 0, which checks for unwanted
            // sends as strictly as for the wanted ones.
            const auto wanted = c.heard.find(k);
            EXPECT_EQ(probe->heard() - before[k], wanted == c.heard.end() ? 0 : wanted->second)
                << "key " << k;
        }
    }
}

}  // namespace
