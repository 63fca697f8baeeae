// The stage records and their idle battles: the list of a new player and of a
// save that lacks stages, lock and idle states, weighted drops, the catch-up of
// the time away, the advert skip, the frame's countdown and the hand-over.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "army/MapCopyManager.h"
#include "army/MapcopyLevelInstance.h"
#include "core/EventCenter.h"
#include "core/MathTools.h"
#include "data/MapcopyLevelTemplate.h"
#include "engine/Random.h"
#include "engine/records/RecordJson.h"
#include "support/LogCapture.h"
#include "support/SaveRecordsTest.h"

namespace {

using Stage = MapcopyLevelInstance;

// Hears OnhookFinish.
struct FinishEar {
    std::vector<int32_t> heard;
    void On(int32_t id) { heard.push_back(id); }
    // Registration stores this object's address, so an ear must not be copied or moved while it
    // lives. It hears only what is raised after its construction, so tests create it after the
    // calls whose events they don't want to count.
    FinishEar() { EventCenter::AddListener(EventCenter::EventType::OnhookFinish, this, &FinishEar::On); }
    ~FinishEar() { EventCenter::RemoveListener(EventCenter::EventType::OnhookFinish, this, &FinishEar::On); }
};

// Adds up the counts, not the entries: repeated drops of one item share a single entry, so the
// size of the list would be too low.
int32_t Drops(const Stage& stage) {
    int32_t n = 0;
    for (const OnhookGrid& g : stage.rewards) n += g.count;
    return n;
}

class MapCopyManagerTest : public testsupport::SaveRecordsTest {
protected:
    // With a single entry a draw can have only one outcome, so the drop counts expected of this
    // stage don't depend on the random sequence.
    static constexpr int32_t kOneDropStage = 9001;  // one drop of item 401, count 1
    static constexpr int32_t kWeighedStage = 9002;  // weights 1, 0, 3

    void SetUp() override {
        SaveRecordsTest::SetUp();
        // A drop is written as item, count, weight, and drops are separated by a bar.
        AddStage(kOneDropStage, "401,1,5");
        AddStage(kWeighedStage, "401,1,1|421,1,0|424,1,3");
        engine::Random::Seed(7);
    }
    // No save on disk and none due.
    void ClearSave() const {
        // The order matters: a save still due is written out first and then deleted. The other way
        // round the flush would put the file back, and a later SaveExists() would be true without
        // the call under test having saved.
        GameDataManager::FlushSave();
        RemoveSave();
    }
    void TearDown() override {
        // The generator is shared, so a seed left in place would carry over into the next test.
        engine::Random::Unseed();
        SaveRecordsTest::TearDown();
    }
    // Puts a stage into the template table but into no chapter, so InitLevels does not create a
    // record for it. A failed ASSERT in here leaves only this helper; when called from a test
    // body, that test runs on.
    static void AddStage(int32_t id, const std::string& drops) {
        MapcopyLevelTemplate t;
        t.id = id;
        t.ChapterNumber = 9;
        t.mapcopyNum = 1;
        t.unlockLevelId = -1;
        t.strength2time = 4;
        t.hangupproduceitems = drops;
        // The local template has been moved from, so Init must run on the stored one that TryAdd
        // returns.
        MapcopyLevelTemplate* added = MapcopyLevelTemplateManager::mapcopyLevels.TryAdd(id, std::move(t));
        ASSERT_NE(added, nullptr);
        ASSERT_TRUE(added->Init());
    }
    // A passed stage of the player running an idle battle of `time` s with the drop timer at `dropTimer`.
    std::shared_ptr<Stage> Running(int32_t id, int32_t time, float dropTimer = 0) {
        // Reuses the player a test already has, so several running stages can share one list. A
        // repeated id adds a second record; tests therefore work on the returned pointer rather
        // than looking the stage up by id.
        PlayerData& player = GameMain::player ? *GameMain::player : NewPlayer();
        auto stage = std::make_shared<Stage>(id);
        // Must come before the start, since a stage that isn't passed ignores it.
        stage->lockState = Stage::LOCKSTATE_PASSLEVEL;
        stage->SetOnhookState(Stage::ONHOOKSTATE_ONHOOKING, time, {});
        // Set after the start, so the wanted timer values stand whatever the start does to them.
        stage->SetTimers(0, dropTimer);
        player.mapcopylevels.push_back(stage);
        return stage;
    }
};

TEST_F(MapCopyManagerTest, ANewPlayerGetsEveryStageInChapterOrderTheFirstOfEachUnlocked) {
    PlayerData& player = NewPlayer();
    FinishEar ear;
    MapCopyManager::Instance()->InitLevels(0);
    std::vector<int32_t> ids, unlocked;
    for (const ChapterConfig& chapter : MapcopyLevelTemplateManager::mapcopyChapters) {
        ids.insert(ids.end(), chapter.GetLevelIds().begin(), chapter.GetLevelIds().end());
        unlocked.push_back(chapter.GetLevelIds().front());
    }
    ASSERT_EQ(player.mapcopylevels.size(), ids.size());
    // The fixture's own stages 9001 and 9002 are in the template table but not in a chapter, so
    // they don't add to the 24.
    EXPECT_EQ(ids.size(), 24u);
    EXPECT_EQ(unlocked.size(), 4u);
    for (size_t i = 0; i < ids.size(); ++i) {
        const Stage& stage = *player.mapcopylevels[i];
        EXPECT_EQ(stage.templateId, ids[i]);
        bool first = std::find(unlocked.begin(), unlocked.end(), ids[i]) != unlocked.end();
        EXPECT_EQ(stage.lockState, first ? 1 : 0) << ids[i];
        EXPECT_EQ(stage.onhookState, 0);
    }
    // A new list is all: no catch-up, no event, no save.
    EXPECT_TRUE(ear.heard.empty());
    EXPECT_FALSE(SaveExists());
    // Compares addresses: the lookup must hand out the listed record itself, or changes made
    // through it would be lost.
    EXPECT_EQ(MapCopyManager::GetMapcopy(ids[2]).get(), player.mapcopylevels[2].get());
}

TEST_F(MapCopyManagerTest, ASavedListGainsTheStagesTheDataAddedSinceAndCatchesUpOnce) {
    PlayerData& player = NewPlayer();
    MapCopyManager::Instance()->InitLevels(0);
    // A save from before chapter 2's last four and chapter 3 existed: stage 8 passed, 9 missing.
    auto& list = player.mapcopylevels;
    // Takes out ten of the 24 records, leaving 14.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [](const auto& s) { return s->templateId >= 9 && s->templateId <= 18; }),
               list.end());
    // The states are written directly, not through SetLockState, so nothing is unlocked along the
    // way and InitLevels has to work out the state of the missing stage 9 itself.
    player.GetMapcopy(7)->lockState = Stage::LOCKSTATE_PASSLEVEL;
    player.GetMapcopy(8)->lockState = Stage::LOCKSTATE_PASSLEVEL;
    const size_t kept = list.size();
    FinishEar ear;
    testsupport::LogCapture log;
    MapCopyManager::Instance()->InitLevels(100);
    ASSERT_EQ(list.size(), 24u);
    // Ten stages are missing, yet they are reported in one line.
    EXPECT_EQ(log.Count("were not in the save"), 1);
    // Appended in chapter order after the saved ones.
    std::vector<int32_t> appended, lockStates;
    for (size_t i = kept; i < list.size(); ++i) {
        appended.push_back(list[i]->templateId);
        lockStates.push_back(list[i]->lockState);
    }
    EXPECT_EQ(appended, (std::vector<int32_t>{9, 10, 11, 12, 13, 14, 15, 16, 17, 18}));
    // 9 is named by passed stage 8; 13 is the first of chapter 3; the rest locked.
    EXPECT_EQ(lockStates, (std::vector<int32_t>{1, 0, 0, 0, 1, 0, 0, 0, 0, 0}));
    // Id 0 names no stage: it is the single message that the catch-up as a whole is done. No stage
    // was running, so no other id comes before it.
    EXPECT_EQ(ear.heard, (std::vector<int32_t>{0}));
    EXPECT_TRUE(SaveExists());
}

TEST_F(MapCopyManagerTest, PassingAStageUnlocksTheNextOnlyFromLocked) {
    PlayerData& player = NewPlayer();
    MapCopyManager::Instance()->InitLevels(0);
    struct Case {
        int32_t nextBefore, nextAfter;
    };
    // Stage 2 follows stage 1. Locked (0) becomes unlocked (1), while unlocked and passed stay as
    // they are, so passing stage 1 again never takes a passed stage 2 back to merely unlocked.
    for (Case c : {Case{0, 1}, Case{1, 1}, Case{2, 2}}) {
        player.GetMapcopy(2)->lockState = c.nextBefore;
        player.GetMapcopy(1)->SetLockState(Stage::LOCKSTATE_PASSLEVEL, player.mapcopylevels);
        EXPECT_EQ(player.GetMapcopy(1)->lockState, 2);
        EXPECT_EQ(player.GetMapcopy(2)->lockState, c.nextAfter) << c.nextBefore;
        EXPECT_EQ(player.GetMapcopy(3)->lockState, 0);  // its own next is not followed
    }
    // The last of a chapter (-1) unlocks nothing; other values only set the state.
    player.GetMapcopy(6)->SetLockState(Stage::LOCKSTATE_PASSLEVEL, player.mapcopylevels);
    EXPECT_EQ(player.GetMapcopy(7)->lockState, 1);  // first of chapter 2 from the start
    // Stage 9 follows stage 8, but setting 8 to unlocked is not passing it, so 9 stays locked.
    player.GetMapcopy(8)->SetLockState(Stage::LOCKSTATE_UNLOCK, player.mapcopylevels);
    EXPECT_EQ(player.GetMapcopy(9)->lockState, 0);
}

TEST_F(MapCopyManagerTest, IdleStatesMoveHeroesClearRewardsAndTellTheMap) {
    PlayerData& player = NewPlayer();
    auto hero = SampleHero();
    player.AddHero(hero);
    hero->SetHeroState(GameConfig::HeroWorkState::Rest);
    // Adding the hero and setting its state may leave a save due; clearing it here lets the checks
    // below see only what the stage itself saves.
    ClearSave();
    auto stage = std::make_shared<Stage>(kOneDropStage);
    player.mapcopylevels.push_back(stage);
    FinishEar ear;

    // Not passed: nothing at all.
    stage->SetOnhookState(Stage::ONHOOKSTATE_ONHOOKING, 3600, {1});
    EXPECT_EQ(stage->onhookState, 0);
    EXPECT_FALSE(SaveExists());
    EXPECT_FALSE(MapCopyManager::StartOnhook(kOneDropStage, {1}, 3600));

    stage->lockState = Stage::LOCKSTATE_PASSLEVEL;
    ASSERT_TRUE(MapCopyManager::StartOnhook(kOneDropStage, {1, 77}, 3600));  // 77: no such hero
    EXPECT_EQ(stage->onhookState, 1);
    EXPECT_EQ(stage->time, 3600);
    EXPECT_EQ(stage->OnHookStartTime, kClock);
    EXPECT_EQ(stage->ActionNodeTime, kClock);
    // The ids are kept as given, including the unknown 77; it is passed over when the heroes'
    // states are set.
    EXPECT_EQ(stage->heroIds, (std::vector<int32_t>{1, 77}));
    EXPECT_TRUE(hero->IsOnhookState());
    EXPECT_TRUE(ear.heard.empty());
    EXPECT_TRUE(SaveExists());
    // A running stage refuses another start, with a log line, and changes nothing.
    {
        testsupport::LogCapture log;
        EXPECT_FALSE(MapCopyManager::StartOnhook(kOneDropStage, {2}, 60));
        EXPECT_TRUE(log.Contains("当前该关卡的状态无法挂机"));
        EXPECT_EQ(stage->time, 3600);
    }

    stage->ProcessDrop();
    stage->ProcessDrop();
    EXPECT_EQ(stage->rewards.size(), 1u);  // two drops of one item: one entry
    EXPECT_EQ(stage->rewards[0].count, 2);
    // Ending by itself frees nobody and pays nothing. It zeroes the times and raises the event;
    // the stage then waits in state 2 until StopOnhook.
    stage->SetOnhookState(Stage::ONHOOKSTATE_ONHOOKOVER);
    EXPECT_EQ(stage->time, 0);
    EXPECT_EQ(stage->ActionNodeTime, 0);
    EXPECT_EQ(ear.heard, (std::vector<int32_t>{kOneDropStage}));
    EXPECT_TRUE(hero->IsOnhookState());  // heroes and rewards stay until collected
    EXPECT_EQ(Drops(*stage), 2);

    // Stopping raises the event a second time for the same stage, so listeners must cope with
    // hearing one id at the end and again at the stop.
    MapCopyManager::StopOnhook(kOneDropStage);
    EXPECT_EQ(stage->onhookState, 0);
    EXPECT_TRUE(stage->heroIds.empty());
    EXPECT_TRUE(stage->rewards.empty());
    EXPECT_TRUE(hero->IsRestState());
    EXPECT_EQ(ear.heard, (std::vector<int32_t>{kOneDropStage, kOneDropStage}));
    // Stopping an open stage only says so.
    testsupport::LogCapture log;
    MapCopyManager::StopOnhook(kOneDropStage);
    EXPECT_TRUE(log.Contains("当前该关卡并非挂机状态"));
    EXPECT_EQ(ear.heard.size(), 2u);
    // Another state value only saves.
    ClearSave();
    // The stage is passed, so the call isn't refused; 7 matches none of the handled states and is
    // simply stored.
    stage->SetOnhookState(7);
    EXPECT_EQ(stage->onhookState, 7);
    EXPECT_TRUE(SaveExists());
}

TEST_F(MapCopyManagerTest, AWeightedDrawTakesTheFirstEntryWhoseWeightExceedsWhatIsLeft) {
    struct Case {
        int64_t r;
        int32_t index;
    };
    // The weights add up to 4, so r runs from 0 to 3. For r = 1 the first weight, 1, is not
    // greater than 1, so it is subtracted and 0 is left; weight 0 does not exceed 0 either, but 3
    // does, giving index 2. The strict comparison is what keeps a weightless entry from being
    // drawn.
    const std::vector<int32_t> weights{1, 0, 3};
    for (Case c : {Case{0, 0}, Case{1, 2}, Case{2, 2}, Case{3, 2}})
        EXPECT_EQ(MathTools::InderPick(weights, c.r), c.index) << "r " << c.r;
    // The stage's drops: never the weightless one, entries in order of first drop.
    NewPlayer();
    auto stage = Running(kWeighedStage, 100000);
    for (int i = 0; i < 400; ++i) stage->ProcessDrop();
    int32_t first = 0, third = 0;
    for (const OnhookGrid& g : stage->rewards) {
        EXPECT_NE(g.itemId, 421);
        (g.itemId == 401 ? first : third) += g.count;
    }
    EXPECT_EQ(first + third, 400);
    EXPECT_GT(third, first);
}

TEST_F(MapCopyManagerTest, TimeAwayCountsDownAndDropsInOneStep) {
    struct Case {
        int32_t time;
        float dropTimer;
        int32_t away;
        int32_t timeAfter, drops, state;
        float dropTimerAfter;
    };
    // Time away counts only up to the time left: in the second case 3500 of the 4000 seconds yield
    // drops. In the third, 14.9 is cut to 14, and 14 + 1 makes one drop with nothing over. A
    // battle that ends sets its timer to 0, so the last case loses the 10 seconds left after 6
    // drops.
    const Case cases[] = {
        {3600, 10, 100, 3500, 7, 1, 5},   // (10 + 100) / 15 = 7, 110 mod 15 = 5
        {3500, 10, 4000, 0, 234, 2, 0},   // over: (3500 + 10) / 15
        {3600, 14.9f, 1, 3599, 1, 1, 0},  // whole seconds of the timer only
        {3600, 0, 0, 3600, 0, 1, 0},      // nothing away
        {100, 0, 100, 0, 6, 2, 0},        // exactly used up
    };
    NewPlayer();
    for (const Case& c : cases) {
        auto stage = Running(kOneDropStage, c.time, c.dropTimer);
        ClearSave();
        stage->CheckOfflineTime(c.away);
        EXPECT_EQ(stage->time, c.timeAfter) << c.time << " " << c.away;
        EXPECT_EQ(Drops(*stage), c.drops) << c.time << " " << c.away;
        EXPECT_EQ(stage->onhookState, c.state);
        EXPECT_FLOAT_EQ(stage->DropTimer(), c.dropTimerAfter);
        EXPECT_TRUE(SaveExists());  // saved in every case
    }
    // An open stage takes no time away, and still saves.
    auto open = std::make_shared<Stage>(kOneDropStage);
    // Passed but not running, so it is the idle state alone that keeps the time away from
    // counting.
    open->lockState = 2;
    ClearSave();
    open->CheckOfflineTime(500);
    EXPECT_EQ(open->time, 0);
    EXPECT_TRUE(open->rewards.empty());
    EXPECT_TRUE(SaveExists());
}

// Guards the shortcut of the one-step catch-up: it must draw as often and in the same order as
// single seconds would.
TEST_F(MapCopyManagerTest, AnHourAwayInOneStepEqualsIt3600TimesASecond) {
    NewPlayer();
    // Running on, and running out (the end's drops counted from what was left).
    for (int32_t time : {7200, 1000}) {
        auto once = Running(kWeighedStage, time, 8);
        auto steps = Running(kWeighedStage, time, 8);
        engine::Random::Seed(11);
        once->CheckOfflineTime(3600);
        // The same seed again, so both stages draw from an identical sequence.
        engine::Random::Seed(11);
        // With 1000 seconds left the battle ends during this loop, and the remaining calls must
        // change nothing.
        for (int i = 0; i < 3600; ++i) steps->CheckOfflineTime(1);
        EXPECT_EQ(once->time, steps->time) << time;
        EXPECT_EQ(once->onhookState, steps->onhookState);
        EXPECT_FLOAT_EQ(once->DropTimer(), steps->DropTimer());
        // The written form covers the rewards and their order but not the timers, which is why
        // those are compared separately above.
        EXPECT_EQ(engine::RecordJson::Write(*once), engine::RecordJson::Write(*steps)) << time;
        // The timer starts at 8: (3600 + 8) / 15 gives 240 drops, and (1000 + 8) / 15 gives 67.
        EXPECT_EQ(Drops(*once), time == 7200 ? 240 : 67);
    }
}

TEST_F(MapCopyManagerTest, TheAdvertSkipDropsTheSkippedSecondsOrEndsTheBattle) {
    struct Case {
        int32_t time;
        float dropTimer;
        int32_t timeAfter, drops, state;
        float dropTimerAfter;
    };
    // The skip takes 3600 seconds, worth 3600 / 15 = 240 drops. When no more than that is left,
    // the battle ends, and its drops come from the time left plus the timer.
    const Case cases[] = {
        {5000, 9, 1400, 240, 1, 9},  // the running interval is kept
        {1000, 7, 0, 67, 2, 0},      // (1000 + 7) / 15
        {3600, 0, 0, 240, 2, 0},     // exactly an hour
    };
    NewPlayer();
    for (const Case& c : cases) {
        auto stage = Running(kOneDropStage, c.time, c.dropTimer);
        ClearSave();
        stage->AbsSpeedUp(GameConfig::OnhookSpeedupTime);
        EXPECT_EQ(stage->time, c.timeAfter) << c.time;
        EXPECT_EQ(Drops(*stage), c.drops) << c.time;
        EXPECT_EQ(stage->onhookState, c.state);
        EXPECT_FLOAT_EQ(stage->DropTimer(), c.dropTimerAfter);
        EXPECT_TRUE(SaveExists());
    }
}

TEST_F(MapCopyManagerTest, TheSkipAdvertIsOfferedAfterAMinuteOfARunningBattle) {
    NewPlayer();
    auto stage = Running(kOneDropStage, 3600);
    struct Case {
        int32_t since;
        bool shown;
    };
    // The limit is strict: exactly 60 seconds after the start is still too early.
    for (Case c : {Case{0, false}, Case{60, false}, Case{61, true}, Case{5000, true}}) {
        PlayerDataHooks::HoldClock(kClock + c.since);
        EXPECT_EQ(stage->IsCanShowAbs(), c.shown) << c.since;
    }
    // The clock still stands 5000 seconds after the start, so only the ended state can hide the
    // advert here.
    stage->SetOnhookState(Stage::ONHOOKSTATE_ONHOOKOVER);
    EXPECT_FALSE(stage->IsCanShowAbs());
}

TEST_F(MapCopyManagerTest, FramesCountDownOnceAWholeSecondAndDropEveryFifteen) {
    NewPlayer();
    auto stage = Running(kOneDropStage, 3600);
    const float dt = 1.0f / 60;
    // The excess over a second is dropped: 61 frames of 1/60 s make one step.
    for (int i = 0; i < 60; ++i) MapCopyManager::AdvanceOnhooks(dt);
    EXPECT_EQ(stage->time, 3600);
    MapCopyManager::AdvanceOnhooks(dt);
    EXPECT_EQ(stage->time, 3599);
    EXPECT_FLOAT_EQ(stage->Delay(), 0);
    // The 61 frames above have also advanced the drop timer, so it is set back to count the next
    // 15 seconds from zero.
    stage->SetTimers(0, 0);
    ClearSave();
    // The drop timer adds up frame time on its own, not the whole-second steps: 900 frames make 15
    // s, which is not yet more than 15, and the next frame drops. By steps of 61 frames, the
    // fifteenth would come only at frame 915.
    for (int i = 0; i < 900; ++i) MapCopyManager::AdvanceOnhooks(dt);
    EXPECT_EQ(Drops(*stage), 0);
    EXPECT_FALSE(SaveExists());
    MapCopyManager::AdvanceOnhooks(dt);
    EXPECT_EQ(Drops(*stage), 1);
    EXPECT_TRUE(SaveExists());  // a save for each drop
    // A long frame is one second too; the last one ends the battle.
    stage->time = 2;
    FinishEar ear;
    // Five seconds in one frame still take just one second off the time. The two long frames add
    // 10 to the drop timer, too little for another drop.
    MapCopyManager::AdvanceOnhooks(5);
    EXPECT_EQ(stage->time, 1);
    MapCopyManager::AdvanceOnhooks(5);
    EXPECT_EQ(stage->onhookState, 2);
    EXPECT_EQ(ear.heard, (std::vector<int32_t>{kOneDropStage}));
    // Over, open and unpassed stages stand still.
    const int32_t drops = Drops(*stage);
    // More than a full interval in one frame, so a stage still counting would certainly drop.
    MapCopyManager::AdvanceOnhooks(20);
    EXPECT_EQ(Drops(*stage), drops);
}

TEST_F(MapCopyManagerTest, AfterALoadTheDropTimerStartsFromTheSecondsAwayModFifteen) {
    NewPlayer();
    auto stage = Running(kOneDropStage, 3600, 12.5f);
    auto read = engine::RecordJson::Read<Stage>(engine::RecordJson::Write(*stage));
    ASSERT_TRUE(read);
    Stage loaded = *read;
    EXPECT_FLOAT_EQ(loaded.DropTimer(), 0);  // the part interval before the save is lost
    EXPECT_FLOAT_EQ(loaded.Delay(), 0);
    // Had the 12.5 survived, (12 + 100) / 15 would make 7 drops; from zero, 100 / 15 makes 6 with
    // 10 left over.
    loaded.CheckOfflineTime(100);
    EXPECT_FLOAT_EQ(loaded.DropTimer(), 10);
    EXPECT_EQ(Drops(loaded), 6);
}

TEST_F(MapCopyManagerTest, AStageWithoutDropsOrTemplateDropsNothingSaysSoOnceAndStaysSaved) {
    NewPlayer();
    AddStage(9003, "");
    for (int32_t id : {9003, 424242}) {
        auto stage = Running(id, 3600);
        // Created anew for each id, so the single line is counted per stage, though both calls
        // below would have drops to make.
        testsupport::LogCapture log;
        stage->CheckOfflineTime(600);
        // 600 of the 3600 seconds are gone, so the skip covers the remaining 3000 and ends the
        // battle even though nothing can drop.
        stage->AbsSpeedUp(3600);
        EXPECT_EQ(log.Count("drops nothing"), 1) << id;
        EXPECT_TRUE(stage->rewards.empty());
        EXPECT_EQ(stage->onhookState, 2);
        // A record whose template is unknown must be kept in the save rather than filtered out.
        EXPECT_NE(SaveText().find("\"templateId\":" + std::to_string(id)), std::string::npos);
    }
}

TEST_F(MapCopyManagerTest, TheHandOverPaysEveryRewardAndLeavesTheList) {
    PlayerData& player = NewPlayer();
    auto stage = Running(kOneDropStage, 3600);
    stage->rewards = {{GameConfig::GOLDCOINID, 120}, {GameConfig::DIAMONDID, 3}, {401, 4}};
    const int32_t gold = player.goldCoin, diamonds = player.diamond;
    testsupport::LogCapture log;
    MapCopyManager::GetOnHookRewardToBag(kOneDropStage);
    EXPECT_EQ(player.goldCoin, gold + 120);
    EXPECT_EQ(player.diamond, diamonds + 3);
    EXPECT_EQ(player.bag.GetItemCountByTemplateId(401), 4);
    EXPECT_TRUE(log.Contains(">>>>>>>>>>>>>>>>>>>>>>: 401  4"));
    // Paying neither clears the rewards nor stops the battle. StopOnhook does both, so the
    // hand-over has to come before it or there is nothing left to pay.
    EXPECT_EQ(stage->rewards.size(), 3u);
    EXPECT_EQ(stage->onhookState, 1);
    // No record: nothing.
    MapCopyManager::GetOnHookRewardToBag(424242);
    EXPECT_EQ(player.goldCoin, gold + 120);
}

TEST_F(MapCopyManagerTest, TheLoginCatchUpRunsEveryStageThenTellsTheMapOnce) {
    NewPlayer();
    AddStage(9004, "424,1,1");
    auto first = Running(kOneDropStage, 3600);
    auto second = Running(kWeighedStage, 7200);
    auto third = Running(9004, 10800);
    // Shares its template with the third stage but isn't running: the catch-up goes by record, not
    // by template id.
    auto open = std::make_shared<Stage>(9004);
    GameMain::player->mapcopylevels.push_back(open);
    FinishEar ear;
    MapCopyManager::Instance()->InitLevels(7200);
    EXPECT_EQ(first->onhookState, 2);
    EXPECT_EQ(Drops(*first), 240);
    EXPECT_EQ(second->time, 0);
    EXPECT_EQ(Drops(*second), 480);
    EXPECT_EQ(third->time, 3600);
    EXPECT_EQ(Drops(*third), 480);
    EXPECT_TRUE(open->rewards.empty());
    // The ended stages report in list order, then comes the closing 0. The third still has 10800 -
    // 7200 = 3600 seconds to run and so sends nothing of its own.
    EXPECT_EQ(ear.heard, (std::vector<int32_t>{kOneDropStage, kWeighedStage, 0}));
}

}  // namespace
