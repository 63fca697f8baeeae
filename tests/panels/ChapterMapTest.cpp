// The chapter map, the idle-battle list and its collecting, the idle set-up
// with its cost, automatic pick, start and strength shares, the idle view
// with its drops, skip and collecting, and the idle scene's figures,
// landscape and bubbles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "army/HeroData.h"
#include "army/MapCopyManager.h"
#include "army/MapcopyLevelInstance.h"
#include "core/ui/UI_Loading.h"
#include "data/MapcopyLevelTemplate.h"
#include "engine/Random.h"
#include "engine/Templates.h"
#include "engine/ui/Builder.h"
#include "mainscreen/MainScreenTestSupport.h"
#include "panels/UI_build_hh_submenu_warm.h"
#include "panels/heroes/IdleScene.h"
#include "panels/heroes/UI_map.h"
#include "panels/heroes/UI_pve_guaji.h"
#include "panels/heroes/UI_pve_guaji_Produce.h"
#include "panels/heroes/UI_pve_guaji_main.h"
#include "panels/heroes/UI_pve_tuitu_monster.h"
#include "support/LogCapture.h"

using namespace engine;
using Stage = MapcopyLevelInstance;

namespace {

// Drives the chapter map, the idle set-up, the idle view and its scene through their own handlers
// on a real main screen. The helpers write stage and hero state straight into the player's
// records. A test sets that state, opens a panel, clicks, then reads back the texts, the active
// flags and the same records. State has to be in place before the click or refill that reads it,
// because the panels choose what to show at that moment. Opening, closing and loading settle over
// frames, so Frames(1) often stands between an action and its check.
class ChapterMapTest : public testsupport::MainScreenTest {
protected:
    void SetUp() override {
        MainScreenTest::SetUp();
        // Runs after the base set-up because StageOf and the tests look stages up on the player,
        // and this call prepares the chapter stages they expect there.
        MapCopyManager::Instance()->InitLevels(0);
    }
    static PlayerData& Player() { return *GameMain::player; }
    // Hands back the player's own record, not a copy, so a state written through it is what the
    // panels see next.
    static std::shared_ptr<Stage> StageOf(int32_t id) { return Player().GetMapcopy(id); }
    // Passes the stage; with seconds, an idle battle of that long runs on it.
    static std::shared_ptr<Stage> Passed(int32_t id, int32_t running = 0, std::vector<int32_t> heroes = {}) {
        auto s = StageOf(id);
        s->lockState = Stage::LOCKSTATE_PASSLEVEL;
        // With running at 0 the idle state is left as it was, so Passed(id) neither starts nor
        // stops a battle; it only marks the stage as passed.
        if (running > 0) s->SetOnhookState(Stage::ONHOOKSTATE_ONHOOKING, running, std::move(heroes));
        return s;
    }
    // Adds a resting hero to the player's list and returns the same object, so a test can watch
    // its strength and state change after a start or a collect. The id must differ per hero, since
    // a stage refers to its team by instance id.
    std::shared_ptr<HeroData> Hero(int32_t id, int32_t strength) {
        auto hero = SampleHero();
        hero->instanceId = id;
        hero->strength = strength;
        hero->strengthMax = 100;
        hero->SetHeroState(GameConfig::HeroWorkState::Rest);
        Player().herosData.push_back(hero);
        return hero;
    }
    UI_map* OpenMap() {
        ui->OpenUI(UI_map::UINAME);
        Frames(1);
        return UI_map::Instance();
    }
    // Reaches the set-up the way a player does. The stage must be passed before the click, because
    // ClickLevelInstance picks the window from the stage's state, and it must have no idle battle
    // running, or the loading window and the view would open instead.
    UI_pve_guaji_main* OpenSetUp(int32_t stageId) {
        UI_map* map = OpenMap();
        Passed(stageId);
        map->ClickLevelInstance(stageId);
        Frames(1);
        return UI_pve_guaji_main::Instance();
    }
    // Reads the object's own flag only, so a child can count as shown under a hidden parent. A
    // null object counts as not shown.
    static bool Shown(const GameObject* o) { return o && o->activeSelf(); }
    UI_build_hh_submenu_warm* Dialog() const { return UI_build_hh_submenu_warm::Instance(); }
};

// ---------------------------------------------------------------- the chapter map

TEST_F(ChapterMapTest, ChapterSlotsShowByPositionOnceTheChapterBeforeIsPassed) {
    // Three chapters for four slots.
    std::vector<ChapterConfig> kept;
    // Copies the chapters out before the table is cleared; the three that go back in are taken
    // from these copies.
    for (const ChapterConfig& c : MapcopyLevelTemplateManager::mapcopyChapters) kept.push_back(c);
    MapcopyLevelTemplateManager::mapcopyChapters.Clear();
    for (size_t i = 0; i < 3; ++i) {
        ChapterConfig c = kept[i];
        MapcopyLevelTemplateManager::mapcopyChapters.TryAdd(c.id, std::move(c));
    }
    UI_map* map = OpenMap();
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->GoChapters.size(), 4u);
    // Slots count from 0 while chapters count from 1: slot(1) stands for chapter 2.
    auto slot = [&](size_t i) { return map->GoChapters[i].Get(); };
    EXPECT_EQ(slot(0)->name(), "1");
    EXPECT_EQ(TextOf(slot(0)->GetChild(0)->GetChild(1)), "The Rusted Outskirts");
    EXPECT_TRUE(Shown(slot(0)));
    // Chapter 2 exists but chapter 1 is not passed yet, so its slot is hidden. Slot 3 has no
    // chapter at all and keeps whatever state it had, which is why it still shows.
    EXPECT_FALSE(Shown(slot(1)));
    EXPECT_EQ(slot(3)->name(), "3");  // untouched: the name the first run gave it
    EXPECT_TRUE(Shown(slot(3)));
    // Each stage of chapter 1 has to be passed for chapter 2 to appear. Chapter 3 stays hidden
    // afterwards, as chapter 2 has not been passed.
    for (int32_t id : MapcopyLevelTemplateManager::mapcopyChapters.Find(1)->GetLevelIds()) Passed(id);
    map->ResetFunc();
    EXPECT_TRUE(Shown(slot(1)));
    EXPECT_EQ(slot(1)->name(), "2");
    EXPECT_FALSE(Shown(slot(2)));
    EXPECT_TRUE(Shown(slot(3)));
}

// Puts chapter 2 into four states at once: stage 7 passed, stage 8 passed with an idle battle,
// stage 9 unlocked, and the fourth still locked.
TEST_F(ChapterMapTest, AChapterListsItsStagesWithLockAndIdleStates) {
    UI_map* map = OpenMap();
    // The third stage of chapter 2 whatever its number within the chapter.
    const_cast<MapcopyLevelTemplate*>(MapcopyLevelTemplateManager::GetMapcopyLevelTemplate(9))->mapcopyNum =
        7;
    Passed(7);
    Passed(8, 3600);
    StageOf(9)->lockState = Stage::LOCKSTATE_UNLOCK;
    map->ClickOpenLevels(map->GoChapters[1].Get());  // named "2" once filled
    GameObject* list = map->LevelList.Get();
    ASSERT_EQ(map->insItems.size(), 6u);
    // The row takes its name from mapcopyNum, here 7, but its label from the position in the
    // chapter: the third stage reads "2-3", not "2-7".
    GameObject* third = list->Find("level7");
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(TextOf(third->GetChild(1)), "2-3");
    EXPECT_EQ(TextOf(third->GetChild(2)), MapcopyLevelTemplateManager::GetMapcopyLevelTemplate(9)->name());
    EXPECT_EQ(TextOf(third->GetChild(3)), "Unlocked");
    EXPECT_FALSE(Shown(third->Find("bg/bg_mask")));
    EXPECT_TRUE(Shown(third->Find("bg/bg_2")));
    GameObject* running = list->Find("level2");
    EXPECT_TRUE(Shown(running->GetChild(4)));
    // The 3600 seconds given to stage 8 are shown as a whole hour; below a minute the same text
    // counts in seconds, as the 59 further down shows.
    EXPECT_EQ(TextOf(running->GetChild(4)), "In Progress 1h");
    EXPECT_EQ(TextOf(list->Find("level1")->GetChild(3)), "Cleared");
    EXPECT_FALSE(Shown(list->Find("level1")->GetChild(4)));
    EXPECT_TRUE(Shown(list->Find("level4")->Find("bg/bg_mask")));
    // The idle text follows each second; rows are reused by position.
    StageOf(8)->time = 59;
    // Puts the timer at a full second so that the next Update refreshes the idle text at once,
    // without running a second's worth of frames.
    map->checkTime = 1;
    map->Update();
    EXPECT_EQ(TextOf(running->GetChild(4)), "In Progress 59s");
    // The row count is taken before switching chapter: an equal count afterwards shows that the
    // rows were filled again rather than added to.
    const int rows = list->childCount();
    map->OpenLevels(1);
    EXPECT_EQ(list->childCount(), rows);
    EXPECT_EQ(TextOf(list->GetChild(0)->GetChild(1)), "1-1");
    map->OpenLevels(99);  // no such chapter: nothing
    EXPECT_EQ(TextOf(list->GetChild(0)->GetChild(1)), "1-1");
}

// Walks one click handler through its four outcomes, in the order a stage goes through them:
// locked, unlocked, passed, and passed with an idle battle running.
TEST_F(ChapterMapTest, AStageOpensByItsStateTheSetUpThePreviewOrTheViewBehindTheLoadingWindow) {
    UI_map* map = OpenMap();
    map->OpenLevels(1);
    map->ClickLevelInstance(2);  // locked: nothing
    Frames(1);
    EXPECT_FALSE(ui->IsUIOpen(UI_pve_guaji_main::UINAME));
    map->ClickLevelInstance(1);  // unlocked: the stage preview
    ASSERT_NE(UI_pve_tuitu_monster::Instance(), nullptr);
    EXPECT_EQ(UI_pve_tuitu_monster::Instance()->template_->id, 1);
    ui->CloseUI(UI_pve_tuitu_monster::UINAME);
    // Lets the close finish before the next click, so that the window found afterwards is the one
    // this click opened.
    Frames(1);
    Passed(1);
    map->ClickLevelInstance(1);
    ASSERT_NE(UI_pve_guaji_main::Instance(), nullptr);
    EXPECT_EQ(UI_pve_guaji_main::Instance()->mapcopyLevelTemplateId, 1);
    ui->CloseUI(UI_pve_guaji_main::UINAME);
    Frames(1);
    Passed(1, 3600);
    map->ClickLevelInstance(1);
    EXPECT_NE(UI_Loading::Instance(), nullptr);
    // The view must not exist yet: the click only brings up the loading window, and the view
    // follows some frames later.
    EXPECT_EQ(UI_pve_guaji::Instance(), nullptr);
    // Stops at the frame where the view appears and gives up after 120, so a view that never opens
    // fails the assertion below instead of hanging the test.
    for (int i = 0; i < 120 && !UI_pve_guaji::Instance(); ++i) Frames(1);
    ASSERT_NE(UI_pve_guaji::Instance(), nullptr);
    EXPECT_EQ(map->mapRes, IdleScene::BackdropPath(1));
    EXPECT_NE(UI_pve_guaji::Instance()->ItemParent.Get(), nullptr);
}

// Covers both uses of the idle state: the order of the list and the red dot. State 2 is a finished
// battle, 1 a running one and 0 none.
TEST_F(ChapterMapTest, TheIdleListPutsFinishedBattlesFirstAndTheRedDotFollowsThem) {
    auto& stages = Player().mapcopylevels;
    stages.clear();
    struct Case {
        int32_t id, state;
    };
    // The ids are shuffled so that both sort keys matter. Finished ones come first by rising id
    // (1001, 1005), then running ones by rising id (1002, 1003); 1004 has no battle and is left
    // out.
    for (Case c : {Case{1003, 1}, Case{1001, 2}, Case{1002, 1}, Case{1005, 2}, Case{1004, 0}}) {
        auto s = std::make_shared<Stage>(c.id);
        s->onhookState = c.state;
        stages.push_back(s);
    }
    std::vector<int32_t> order;
    for (const auto& s : UI_map::GetHookListAndSort()) order.push_back(s->templateId);
    EXPECT_EQ(order, (std::vector<int32_t>{1001, 1005, 1002, 1003}));

    UI_map* map = OpenMap();
    EXPECT_TRUE(Shown(map->guajiRedTip.Get()));
    // With each battle running there is nothing to collect, so the dot goes out; an empty list
    // below gives the same result.
    for (auto& s : stages) s->onhookState = 1;
    map->CheckHookRewardRedTip(0);
    EXPECT_FALSE(Shown(map->guajiRedTip.Get()));
    stages.clear();
    map->CheckHookRewardRedTip(0);
    EXPECT_FALSE(Shown(map->guajiRedTip.Get()));
}

TEST_F(ChapterMapTest, CollectingAFinishedBattleAsksNothingARunningOneAsksAndAFullBagRefuses) {
    auto hero = Hero(1, 40);
    auto over = Passed(1, 3600, {1});
    // 7200 seconds away are longer than the 3600 of the battle, so it ends and holds its rewards,
    // which the collecting below needs.
    over->CheckOfflineTime(7200);
    ASSERT_EQ(over->onhookState, 2);
    auto running = Passed(2, 3600);
    // Replaces the rewards with a known amount, so the row's text can be checked exactly as "x
    // 40".
    running->rewards = {{GameConfig::GOLDCOINID, 40}};
    UI_map* map = OpenMap();
    map->ClickOnhook();
    GameObject* list = map->OnHookList.Get();
    ASSERT_TRUE(Shown(list->Find("0")));
    ASSERT_TRUE(Shown(list->Find("1")));
    EXPECT_EQ(TextOf(list->Find("0/ui_gps_sence_1/stopAndcollect_Button")->GetChild(0)), "Collect");
    EXPECT_FALSE(Shown(list->Find("0/ui_gps_sence_1/abs_speedup_button")));  // adverts are off

    // A full bag: the toast, nothing changes.
    const int32_t gold = Player().goldCoin;
    // A copy, because the stage's own list is emptied once collecting succeeds; here its size must
    // be unchanged after the refusal.
    std::vector<OnhookGrid> saved = over->rewards;
    // Fills each slot of the bag, leaving no free one for the rewards.
    for (size_t i = 0; i < PlayerBag().grids.size(); ++i) Put(i, 2001, 1);
    // Choosing the battle opens the reward panel, and EnterBtnOK then acts on that choice. The
    // refusal leaves the panel open on the same battle, so the second EnterBtnOK needs no new
    // choice.
    map->ClickStopHook(over);
    map->EnterBtnOK();
    EXPECT_EQ(Toast(), "Your bag is full.");
    EXPECT_EQ(over->onhookState, 2);
    EXPECT_EQ(over->rewards.size(), saved.size());
    EXPECT_EQ(Player().goldCoin, gold);
    EXPECT_TRUE(Shown(map->Reward_ListPanel.Get()));

    // Room again: a finished battle is collected at once.
    for (auto& g : PlayerBag().grids) g = BagGrid{};
    map->EnterBtnOK();
    EXPECT_FALSE(Dialog()->IsShown());
    EXPECT_EQ(over->onhookState, 0);
    EXPECT_TRUE(over->rewards.empty());
    // Collecting also ends the hero's work: the hero sent with this battle can be picked again.
    EXPECT_TRUE(hero->IsRestState());
    EXPECT_GT(Player().goldCoin, gold);
    EXPECT_FALSE(Shown(map->Reward_ListPanel.Get()));
    EXPECT_FALSE(Shown(list->Find("1")));  // the list is rebuilt: one battle left

    // A running one asks first, then hands over what it has.
    map->ClickStopHook(running);
    GameObject* row = map->RewardContent.Get()->GetChild(0);
    EXPECT_EQ(TextOf(row->Find("name_panel/icon_number")), "x 40");
    map->EnterBtnOK();
    EXPECT_TRUE(Dialog()->IsShown());
    // The question alone changes nothing; the battle stops only when the dialog's own OK is
    // clicked.
    EXPECT_EQ(running->onhookState, 1);
    Dialog()->Click_Ok();
    EXPECT_EQ(running->onhookState, 0);
}

// ---------------------------------------------------------------- the set-up

TEST_F(ChapterMapTest, TheSetUpShowsEachDurationsCost) {
    // Sets a known hourly rate before the panel opens. The four costs are this rate times 1, 3, 8
    // and 12: 4, 12, 32 and 48.
    const_cast<MapcopyLevelTemplate*>(MapcopyLevelTemplateManager::GetMapcopyLevelTemplate(1))
        ->strength2time = 4;
    UI_pve_guaji_main* setup = OpenSetUp(1);
    ASSERT_NE(setup, nullptr);
    std::vector<std::string> costs, hours;
    for (auto& t : setup->ExpentStrength) {
        costs.push_back(TextOf(t.Get()->gameObject()->GetChild(0)->GetChild(2)->GetChild(0)));
        hours.push_back(TextOf(t.Get()->gameObject()->GetChild(1)));
    }
    EXPECT_EQ(costs, (std::vector<std::string>{"x4", "x12", "x32", "x48"}));
    EXPECT_EQ(hours[0], "1h");
    EXPECT_EQ(TextOf(setup->heroItemsCount_text.Get()), "0/10");
    // The ten places exist even with no hero chosen, named hero0 to hero9.
    EXPECT_EQ(setup->heroGrid.Get()->childCount(), 10);
    EXPECT_EQ(setup->heroGrid.Get()->GetChild(9)->name(), "hero9");
    // Switching the toggle on is enough to change the duration: index 2 is the third choice, so
    // the cost becomes 4 x 8 = 32.
    setup->ExpentStrength[2].Get()->SetIsOn(true);
    EXPECT_EQ(setup->onhookTimeIndex, 2);
    EXPECT_EQ(setup->Cost(), 32);
}

// Checks the pick first as a plain function on lists of its own, then through the panel's button.
// It adds heroes from the strongest down and stops as soon as their sum covers the cost: 30 + 20 =
// 50 is enough for 32, while 30 + 20 + 6 = 56 is all that can be had towards 60.
TEST_F(ChapterMapTest, TheAutomaticPickTakesTheStrongestRestingHeroesUntilTheCostIsReached) {
    struct Case {
        std::vector<int32_t> strengths;
        int32_t cost;
        std::vector<int32_t> taken;
    };
    const Case cases[] = {
        {{30, 20, 6, 5}, 32, {30, 20}},
        {{30, 20, 6, 5}, 60, {30, 20, 6}},                                          // never one of 5 or less
        {{9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}, 1000, {9, 9, 9, 9, 9, 9, 9, 9, 9, 9}},  // ten at most
    };
    for (const Case& c : cases) {
        std::vector<std::shared_ptr<HeroData>> heroes;
        int32_t id = 1;
        for (int32_t s : c.strengths) {
            // A separate copy per hero, so that setting one hero's id and strength leaves the
            // others alone.
            auto h = std::make_shared<HeroData>(*SampleHero());
            h->instanceId = id++;
            h->strength = s;
            h->SetHeroState(GameConfig::HeroWorkState::Rest);
            heroes.push_back(h);
        }
        std::vector<int32_t> taken;
        for (const auto& h : UI_pve_guaji_main::AutoPick(heroes, c.cost, 10)) taken.push_back(h->strength);
        EXPECT_EQ(taken, c.taken) << c.cost;
    }
    // Through the panel: the player's list itself is sorted, a hero at work is passed over.
    Hero(1, 6);
    Hero(2, 30);
    // The strongest of the four, but at work, so the pick must go on to the next one.
    auto busy = Hero(3, 50);
    busy->SetHeroState(GameConfig::HeroWorkState::Work);
    Hero(4, 20);
    UI_pve_guaji_main* setup = OpenSetUp(1);  // 1 h at 5
    // Sorted by strength the list reads 50, 30, 20, 6. The 50 is busy and the 30 alone covers the
    // cost of 5, so just hero 2 is taken.
    setup->ClickAutoGethero();
    ASSERT_EQ(setup->selectHeroList.size(), 1u);
    EXPECT_EQ(setup->selectHeroList[0]->instanceId, 2);
    // Hero 3 was added third and now stands first: the button reorders the player's own list,
    // including heroes it does not pick.
    EXPECT_EQ(Player().herosData[0]->instanceId, 3);
    EXPECT_EQ(TextOf(setup->heroItemsCount_text.Get()), "1/10");
    // A choice of twelve handed back keeps the first ten.
    std::vector<std::shared_ptr<HeroData>> twelve(12, Player().herosData[1]);
    // The list holds one hero twelve times over, so only the limit of ten cuts it; repeated
    // entries are not merged.
    setup->AddSelectHeroListDate(twelve);
    EXPECT_EQ(setup->selectHeroList.size(), 10u);
}

TEST_F(ChapterMapTest, StartingSpendsTheCostByShareSendsTheHeroesAndOpensTheView) {
    // An hour costs 24, which a team of 30 + 20 can pay. Each hero pays in proportion to his
    // strength, rounded down, so the two give 14 + 9 = 23.
    const_cast<MapcopyLevelTemplate*>(MapcopyLevelTemplateManager::GetMapcopyLevelTemplate(1))
        ->strength2time = 24;
    auto strong = Hero(1, 30);
    auto weak = Hero(2, 20);
    UI_pve_guaji_main* setup = OpenSetUp(1);
    setup->AddSelectHeroListDate({strong, weak});
    EXPECT_EQ(TextOf(setup->TxtMyAttackPower.Get()), "50");
    testsupport::LogCapture log;
    ASSERT_TRUE(setup->ClickStartFight());
    auto stage = StageOf(1);
    EXPECT_EQ(stage->onhookState, 1);
    // No duration was chosen, so the first one applies: one hour.
    EXPECT_EQ(stage->time, 3600);
    EXPECT_EQ(stage->heroIds, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(strong->strength, 16);  // floor(30 / 50 x 24) = 14 taken
    EXPECT_EQ(weak->strength, 11);    // floor(20 / 50 x 24) = 9 taken
    EXPECT_TRUE(strong->IsOnhookState());
    EXPECT_NE(UI_Loading::Instance(), nullptr);
    // The set-up window closes a frame after the start, while the loading window is already up
    // when the click returns.
    Frames(1);
    EXPECT_FALSE(ui->IsUIOpen(UI_pve_guaji_main::UINAME));
    // The start is written to the save without any further step, with the team listed by instance
    // id.
    EXPECT_NE(SaveText().find("\"heroIds\":[1,2]"), std::string::npos);
}

TEST_F(ChapterMapTest, TooLittleStrengthOrARefusedStageChangesNothing) {
    // A cost of 0 separates the two checks: no team has 0 strength, which would cover the cost,
    // yet the start is still refused.
    const_cast<MapcopyLevelTemplate*>(MapcopyLevelTemplateManager::GetMapcopyLevelTemplate(1))
        ->strength2time = 0;
    auto hero = Hero(1, 30);
    UI_pve_guaji_main* setup = OpenSetUp(1);
    // An empty team, even at no cost.
    EXPECT_FALSE(setup->ClickStartFight());
    EXPECT_EQ(Toast(), "Your heroes don't have enough strength.");
    const_cast<MapcopyLevelTemplate*>(MapcopyLevelTemplateManager::GetMapcopyLevelTemplate(1))
        ->strength2time = 31;
    // One hero with 30 strength against a cost of 31. The rate was changed after the panel opened
    // and still counts, since the cost is worked out at the click.
    setup->AddSelectHeroListDate({hero});
    EXPECT_FALSE(setup->ClickStartFight());
    EXPECT_EQ(StageOf(1)->onhookState, 0);
    // Exactly the cost starts: but not on a stage the owner refuses (one already running).
    const_cast<MapcopyLevelTemplate*>(MapcopyLevelTemplateManager::GetMapcopyLevelTemplate(1))
        ->strength2time = 30;
    // Makes the stage refuse although the strength now suffices, so this failure can come only
    // from the stage's state.
    StageOf(1)->onhookState = 1;
    testsupport::LogCapture log;
    EXPECT_FALSE(setup->ClickStartFight());
    EXPECT_TRUE(log.Contains("当前该关卡的状态无法挂机"));
    // The stage is asked before anything is taken: after its refusal the hero still has his full
    // strength and is at rest.
    EXPECT_EQ(hero->strength, 30);
    EXPECT_TRUE(hero->IsRestState());
    StageOf(1)->onhookState = 0;
    EXPECT_TRUE(setup->ClickStartFight());
    // The same team starts without being chosen again, and a lone hero bears the whole cost: 30 -
    // 30 = 0.
    EXPECT_EQ(hero->strength, 0);
}

// ---------------------------------------------------------------- the view

TEST_F(ChapterMapTest, TheViewShowsItsStageTimeAndDropsAndCollects) {
    // Stage 9 is the third of chapter 2, hence the title "2-3" and the backdrop of chapter 2.
    auto stage = Passed(9, 3600);
    stage->rewards = {{401, 2}, {GameConfig::GOLDCOINID, 80}};
    ui->OpenUI(UI_pve_guaji::UINAME);
    UI_pve_guaji* view = UI_pve_guaji::Instance();
    ASSERT_NE(view, nullptr);
    // Opening the window does not tell it which stage to show; Init supplies the stage and the
    // backdrop, and has to come before any check of the contents.
    view->Init(9, IdleScene::BackdropPath(2));
    Frames(1);
    EXPECT_EQ(TextOf(view->TxtTitle.Get()),
              "2-3 " + MapcopyLevelTemplateManager::GetMapcopyLevelTemplate(9)->name());
    EXPECT_EQ(TextOf(view->TxtOnhookTime.Get()), "Time left: 1h");
    EXPECT_EQ(TextOf(view->TextStopOnhookReward.Get()), "Stop");
    EXPECT_FALSE(Shown(view->AbsSpeedbtn.Get()));
    GameObject* rows = view->rewardsList.Get();
    ASSERT_EQ(rows->childCount(), 2);
    EXPECT_EQ(TextOf(rows->GetChild(1)->GetChild(2)->GetChild(1)), "80");
    // The skip advert's reward: an hour with its drops.
    testsupport::LogCapture log;
    view->AbsAction();
    // The battle had about an hour left, so skipping an hour ends it and the state goes from 1 to
    // 2.
    EXPECT_EQ(stage->onhookState, 2);
    // No advert loaded: the built-in toast.
    view->EnterAbsSpeedUp();
    EXPECT_EQ(Toast(), "广告准备中，请稍后再试！");
    // Finished: collected without a question, the view closes.
    view->ClickStopOnhook();
    EXPECT_FALSE(Dialog()->IsShown());
    EXPECT_EQ(stage->onhookState, 0);
    // The view is gone only after a frame, whereas the stage's state changes within the click.
    Frames(1);
    EXPECT_EQ(UI_pve_guaji::Instance(), nullptr);
}

TEST_F(ChapterMapTest, TheDropListShowsARowPerListedId) {
    ui->OpenUI(UI_pve_guaji_Produce::UINAME);
    UI_pve_guaji_Produce* list = UI_pve_guaji_Produce::Instance();
    ASSERT_NE(list, nullptr);
    // Id 401 is listed twice on purpose: it must give two rows with the same text, not one merged
    // row.
    list->Init(UI_pve_guaji_Produce::TYPE_OK, {401, 401, 2001});
    ASSERT_EQ(list->ItemList.Get()->childCount(), 3);
    EXPECT_EQ(TextOf(list->ItemList.Get()->GetChild(0)->GetChild(2)->GetChild(0)),
              TextOf(list->ItemList.Get()->GetChild(1)->GetChild(2)->GetChild(0)));
    // TYPE_OK selects the window's form with the single OK button and hides the other set.
    EXPECT_TRUE(Shown(list->BtnOK.Get()->gameObject()));
    EXPECT_FALSE(Shown(list->BtnCancelGet.Get()));
}

// ---------------------------------------------------------------- the scene

TEST_F(ChapterMapTest, TheSceneStandsFourHeroesInARowAndTheMonstersByLineWithTheBossOneSlotOn) {
    // A stage of three enemy lines and a boss.
    MapcopyLevelTemplate t;
    t.id = 9100;
    t.ChapterNumber = 1;
    t.mapcopyNum = 9;
    t.unlockLevelId = -1;
    t.strength2time = 5;
    t.monstersStr = "1010,15|1011,8|1012,6";
    t.bossid = 1503;
    t.hangupproduceitems = "401,1,5";
    // The template is moved into the table, so from here on the returned entry is the one to use,
    // not t. Its Init must succeed before the stage is used; the three parts of monstersStr then
    // give three enemy lines.
    MapcopyLevelTemplate* added = MapcopyLevelTemplateManager::mapcopyLevels.TryAdd(9100, std::move(t));
    ASSERT_TRUE(added->Init());
    ASSERT_EQ(added->Monsters().size(), 3u);
    // The player's stages were set up before this template existed, so its record is added by
    // hand; Passed below looks it up by id.
    Player().mapcopylevels.push_back(std::make_shared<Stage>(9100));
    std::vector<int32_t> ids;
    // Six heroes for a row of four: the last two belong to the battle but get no figure.
    for (int32_t i = 1; i <= 6; ++i) ids.push_back(Hero(i, 30)->instanceId);
    Passed(9100, 3600, ids);
    ui->OpenUI(UI_pve_guaji::UINAME);
    UI_pve_guaji* view = UI_pve_guaji::Instance();
    view->Init(9100, IdleScene::BackdropPath(1));
    GameObject* parent = view->ItemParent.Get();
    ASSERT_NE(parent, nullptr);
    // Positions are compared with the backdrop's anchor, so the offsets hold wherever the anchor
    // stands.
    const Vector3 hero0 = view->heroPos.Get()->localPosition();
    const float xs[] = {0, -70, -140, -210}, ys[] = {0, -10, 10, -10};
    for (int p = 0; p < 4; ++p) {
        GameObject* figure = parent->Find("hero" + std::to_string(p));
        ASSERT_NE(figure, nullptr) << p;
        EXPECT_FLOAT_EQ(figure->localPosition().x - hero0.x, xs[p]);
        EXPECT_FLOAT_EQ(figure->localPosition().y - hero0.y, ys[p]);
    }
    EXPECT_EQ(parent->Find("hero4"), nullptr);
    const Vector3 monster0 = view->monstaerPos.Get()->localPosition();
    // Enemy lines stand 150 apart. After 0, 150 and 300 the slot at 450 stays empty and the boss
    // stands at 600.
    const float mx[] = {0, 150, 300};
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(parent->Find("monster" + std::to_string(i))->localPosition().x - monster0.x, mx[i]);
    EXPECT_FLOAT_EQ(parent->Find("boss")->localPosition().x - monster0.x, 600);
    // A monster charges the point 100 right of the heroes, hits, and is thrown back.
    auto* charge = parent->Find("monster0")->GetComponent<SoliderHongScr>();
    ASSERT_NE(charge, nullptr);
    EXPECT_EQ(charge->state, SoliderHongScr::State_Moving);
    // Steps the charge by hand in 0.02 s slices until it arrives. The cap of 400 steps, 8 s in
    // all, keeps a monster that never arrives from looping for ever.
    for (int i = 0; i < 400 && charge->state == SoliderHongScr::State_Moving; ++i) charge->Step(0.02f);
    EXPECT_EQ(charge->state, SoliderHongScr::State_Effect);
    EXPECT_FLOAT_EQ(charge->targetPos.x, hero0.x + 100);
    charge->Step(0.06f);
    charge->Step(0.06f);
    EXPECT_EQ(charge->state, SoliderHongScr::State_Back);
    // The hit effect outlasts the hit itself: it is still on while the monster is already being
    // thrown back.
    EXPECT_TRUE(Shown(view->Effect.Get()));
    // Thrown back in an arc; the effect goes about a second after the hit, and the monster charges again.
    charge->Step(0.5f);
    EXPECT_TRUE(Shown(view->Effect.Get()));
    // 0.62 s of steps after the hit the monster is on its way back, to the right of the point it
    // charged.
    EXPECT_GT(parent->Find("monster0")->localPosition().x, charge->targetPos.x);
    charge->Step(0.5f);
    EXPECT_FALSE(Shown(view->Effect.Get()));
    // At 1.12 s it has landed exactly on its standing place and at once begins the next charge.
    EXPECT_EQ(charge->state, SoliderHongScr::State_Moving);
    EXPECT_FLOAT_EQ(parent->Find("monster0")->localPosition().x, charge->StandPos.x);
}

// Tests the threshold from both sides. Ground at -390 moved by 9 reaches -399 and stays; moved by
// 10 it reaches -400 and wraps, so the limit itself counts. Decoration at -400 stays and wraps at
// -800.
TEST_F(ChapterMapTest, ALandscapeTileWrapsBehindTheOtherAtItsLayersThreshold) {
    struct Case {
        bool half;
        float start, shift;
        bool wrapped;
    };
    // Ground wraps at -400 (half a width), decoration at -800.
    for (Case c : {Case{true, -390, 9, false}, Case{true, -390, 10, true}, Case{false, -390, 10, false},
                   Case{false, -790, 10, true}}) {
        GameObject* a = GameObject::Create("a");
        GameObject* b = GameObject::Create("b");
        // The depth of 3 differs from the other tile's 0, so the check on z shows that a wrapped
        // tile takes its place from the other tile and not just a new x.
        a->SetLocalPosition({c.start, 5, 3});
        b->SetLocalPosition({c.start + 800, 5, 0});
        OnhookMapController::Layer layer{
            "l", 0.6f, c.half, {Handle<GameObject>(a), Handle<GameObject>(b)}, 800};
        OnhookMapController::MoveLayer(layer, c.shift);
        if (c.wrapped) {
            // Compared with the other tile after the move, since both tiles belong to the layer:
            // the wrapped one must end exactly one width of 800 behind it, leaving no gap.
            EXPECT_FLOAT_EQ(a->localPosition().x, b->localPosition().x + 800);
            EXPECT_FLOAT_EQ(a->localPosition().y, 5);
            EXPECT_FLOAT_EQ(a->localPosition().z, 0);
        } else {
            EXPECT_FLOAT_EQ(a->localPosition().x, c.start - c.shift);
        }
        GameObject::DestroyImmediate(a);
        GameObject::DestroyImmediate(b);
    }
}

TEST_F(ChapterMapTest, TheBubbleShowsAtTheFourthStepThenOneInFive) {
    Passed(1, 3600, {Hero(1, 30)->instanceId, Hero(2, 30)->instanceId, Hero(3, 30)->instanceId});
    ui->OpenUI(UI_pve_guaji::UINAME);
    UI_pve_guaji* view = UI_pve_guaji::Instance();
    view->Init(1, IdleScene::BackdropPath(1));
    std::vector<int> shownAt;
    // Calls the step directly and runs no frames in between, so the count depends on these 14
    // calls alone.
    for (int step = 1; step <= 14; ++step) {
        view->RandomShowEmoji();
        // Both the state and the object are checked, so a step counts only when the bubble is
        // really on screen. It lasts a single step: 4, 9 and 14 are listed, but not 5 or 10.
        if (view->EmojiState == UI_pve_guaji::Emoji_Show && Shown(view->EmojiObj.Get()))
            shownAt.push_back(step);
    }
    EXPECT_EQ(shownAt, (std::vector<int>{4, 9, 14}));
}

TEST_F(ChapterMapTest, EveryChapterHasABackdropWithTheSceneAnchors) {
    // Goes through the chapter table rather than a fixed list of ids, so a chapter added to the
    // table without a backdrop fails here with its id.
    for (const ChapterConfig& chapter : MapcopyLevelTemplateManager::mapcopyChapters) {
        GameObject* backdrop = Templates::Instantiate(IdleScene::BackdropPath(chapter.id));
        ASSERT_NE(backdrop, nullptr) << chapter.id;
        // The scene places monsters and heroes relative to these two anchors, and the controller
        // moves the landscape; a backdrop needs all three.
        EXPECT_NE(backdrop->Find("parent/monsterPos"), nullptr);
        EXPECT_NE(backdrop->Find("parent/heroPos"), nullptr);
        EXPECT_NE(backdrop->GetComponent<OnhookMapController>(), nullptr);
        GameObject::DestroyImmediate(backdrop);
    }
}

TEST_F(ChapterMapTest, AViewWithoutItsBackdropStandsOnABareHolder) {
    Passed(1, 3600, {Hero(1, 30)->instanceId});
    ui->OpenUI(UI_pve_guaji::UINAME);
    UI_pve_guaji* view = UI_pve_guaji::Instance();
    testsupport::LogCapture log;
    // An empty path gives no backdrop. The view logs it and goes on with a holder of its own, on
    // which the heroes still get their figures.
    view->Init(1, "");
    EXPECT_TRUE(log.Contains("did not load"));
    ASSERT_NE(view->ItemParent.Get(), nullptr);
    EXPECT_NE(view->ItemParent.Get()->Find("hero0"), nullptr);
    Frames(70);  // the per-second refresh runs on
    // Only the beginning of the text is compared, as the time left changes while the frames run.
    EXPECT_EQ(TextOf(view->TxtOnhookTime.Get()).rfind("Time left: ", 0), 0u);
}

}  // namespace
