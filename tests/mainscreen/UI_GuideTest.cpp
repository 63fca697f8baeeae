// The tutorial runner on scripts made here: restarts, endings, the waits of each
// after-condition, the hints, the map filter and the faults that close it.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "army/HeroData.h"
#include "city/BuildControl.h"
#include "city/BuildingTestSupport.h"
#include "city/CameraControl.h"
#include "city/CameraManager.h"
#include "city/ControlManager.h"
#include "city/MapControl.h"
#include "city/RoadControl.h"
#include "city/RoadNode.h"
#include "city/Structure.h"
#include "core/EventCenter.h"
#include "core/GameDataManager.h"
#include "core/LocalDataManager.h"
#include "engine/Input.h"
#include "engine/records/RecordJson.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Builder.h"
#include "engine/ui/RectTransform.h"
#include "mainscreen/MainScreenTestSupport.h"
#include "mainscreen/UI_Guide.h"
#include "panels/UI_build_SpeedupAndEnter.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

// Values for stepType, which says what a step does; the kAc values on the next line go into
// stepAfterCondition, which says what the step waits for before the next one runs.
constexpr int32_t kNothing = 5, kText = 3, kClick = 1, kRun = 24, kFinger = 2;
constexpr int32_t kAcNext = 0, kAcBoard = 3, kAcNone = 6, kAcBuilt = 7, kAcEvent = 10;

// Builds a step from the four fields that most scripts here need. Other fields, such as posType,
// direction or waitTime, keep their defaults and are set by the test afterwards.
GuideStepUnit Step(int32_t type, int32_t ac, std::string stepString = "", std::string button = "") {
    GuideStepUnit s;
    s.stepType = type;
    s.stepAfterCondition = ac;
    s.stepString = std::move(stepString);
    s.buttonStr = std::move(button);
    return s;
}

// The fixture for the tutorial away from the city map. Scripts are put straight into
// GameDataManager::guideUnits, the panel is opened, and StartGuide or RestartGuide runs steps
// until one has to wait. Tests then read the place in the script, the stored progress and the text
// of what is being waited for.
class UI_GuideTest : public testsupport::MainScreenTest {
protected:
    // The default guides give the restart tests a script for ids 1 to 20. Forty steps match the 40
    // flags those tests store, since a flag list of another length closes the tutorial.
    void SetUp() override {
        MainScreenTest::SetUp();
        // Guides 1..20 of 40 steps that each wait for a tap on the board.
        for (int32_t id = 1; id <= 20; ++id)
            Guide(id, std::vector<GuideStepUnit>(40, Step(kNothing, kAcBoard)));
    }
    // The panel is closed while its scripts still exist and gets one frame to be destroyed. The
    // table is static and outlives the test, so it is cleared by hand.
    void TearDown() override {
        if (ui) ui->CloseUI(UI_Guide::UINAME);
        Frames(1);
        GameDataManager::guideUnits.clear();
        MainScreenTest::TearDown();
    }
    // An entry with the same id is replaced, so a test can put its own short script in place of a
    // default one before it starts the guide.
    static void Guide(int32_t id, std::vector<GuideStepUnit> steps) {
        GuideUnit g;
        g.id = id;
        g.steps = std::move(steps);
        GameDataManager::guideUnits[id] = std::move(g);
    }
    UI_Guide* Open() {
        ui->OpenUI(UI_Guide::UINAME);
        UI_Guide* g = UI_Guide::Instance();
        EXPECT_NE(g, nullptr);
        return g;
    }
    // Writes progress as an earlier run would have left it: the guide, the index of its step and
    // one flag for each step, 1 for a step already done.
    static void Store(int32_t id, int32_t step, std::vector<int32_t> flags) {
        GuideProgress p;
        p.currentGuideId = id;
        p.currentGuideStepIndex = step;
        p.stepIndexes = std::move(flags);
        LocalDataManager::SaveGuideFile(&p);
    }
    static std::optional<GuideProgress> Stored() { return LocalDataManager::GetGuideProgress(); }
    // Gives guide and step as one pair for comparing. {0, 0} stands for no panel or no progress,
    // and cannot be taken for a real place because the guides here start at id 1.
    static std::pair<int32_t, int32_t> Place(const UI_Guide* g) {
        return g && g->guideProgress
                   ? std::pair{g->guideProgress->currentGuideId, g->guideProgress->currentGuideStepIndex}
                   : std::pair{0, 0};
    }
    // The dump names guide, step and what is awaited, as in "guide 1 step 0: board", so one
    // comparison covers the place and the kind of wait.
    static std::string Dump(const UI_Guide* g) {
        std::string out;
        if (g) g->DumpText(out);
        return out;
    }
    // Asks for the instance anew because a closed panel may already be destroyed, and then no
    // instance is left to ask.
    static bool Running() { return UI_Guide::Instance() && UI_Guide::Instance()->isGuide; }
};

// A restart does not simply go on at the stored step. Depending on the guide it replays some
// opening steps and then jumps, begins the guide again, or moves on to the next guide.
TEST_F(UI_GuideTest, ARestartFollowsTheTableOfEachGuide) {
    struct Case {
        int32_t guide, stored;
        // The first pair is the place right after RestartGuide; each further pair is reached by
        // one more tap on the board.
        std::vector<std::pair<int32_t, int32_t>> places;  // the steps run, one tap of the board apart
    };
    // Guide 6 stored at step 8 replays 0 and 1 and then jumps to 8; stored at 5 it jumps to 4, and
    // at 3 to 2. Stored at 10 it counts as finished and guide 7 starts. Rows such as guide 2 at 16
    // and at 17 stand on the two sides of such a limit.
    const Case cases[] = {
        {6, 8, {{6, 0}, {6, 1}, {6, 8}, {6, 9}}},
        {6, 5, {{6, 0}, {6, 1}, {6, 4}}},
        {6, 3, {{6, 0}, {6, 1}, {6, 2}}},
        {9, 8, {{9, 0}, {9, 1}, {9, 6}}},
        {17, 9, {{17, 0}, {17, 1}, {17, 8}}},
        {6, 10, {{7, 0}}},
        {2, 16, {{2, 0}}},
        {2, 17, {{3, 0}}},
        {3, 18, {{4, 0}}},
        {8, 9, {{8, 0}}},
        {1, 5, {{1, 6}, {1, 7}}},
        {9, 9, {{10, 0}}},
        {16, 33, {{16, 0}}},
        {16, 34, {{17, 0}}},
        {12, 30, {{12, 0}}},
        {19, 17, {{20, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("guide " + std::to_string(c.guide) + " at " + std::to_string(c.stored));
        // The flags are all 1, so the places that follow come from the guide and the stored index
        // and not from a gap in the flags.
        Store(c.guide, c.stored, std::vector<int32_t>(40, 1));
        UI_Guide* g = Open();
        ASSERT_NE(g, nullptr);
        g->RestartGuide();
        for (size_t i = 0; i < c.places.size(); ++i) {
            // There is no tap before the first place, as the restart itself has to reach it.
            if (i > 0) g->Click_Board();
            EXPECT_EQ(Place(g), c.places[i]) << "tap " << i;
        }
        // Moving on stored the next guide at once.
        EXPECT_EQ(Stored()->currentGuideId, c.places[0].first);
        ui->CloseUI(UI_Guide::UINAME);
        // The frame lets the closed panel be destroyed, so the next row opens a fresh one with no
        // progress of its own.
        Frames(1);
    }
}

// An id with no script ends the tutorial with a line in the log, and the stored progress is left
// as it was.
TEST_F(UI_GuideTest, AGuideOutsideTheTableClosesTheTutorialNamingIt) {
    // Ids 1 to 20 are filled in SetUp, so 21 is the first one without a script.
    Store(21, 3, std::vector<int32_t>(40, 0));
    UI_Guide* g = Open();
    // The capture starts after the panel has opened, so that the lines come from the restart.
    testsupport::LogCapture log;
    g->RestartGuide();
    EXPECT_TRUE(log.Contains("tutorial: guide 21 step 3: no guide of that id")) << log.lines().size();
    EXPECT_FALSE(g->isGuide);
    EXPECT_FALSE(ui->IsUIOpen(UI_Guide::UINAME));
    EXPECT_EQ(Stored()->currentGuideId, 21);  // the progress stays
}

// Fixes the order of writing: the new progress is stored with step -1 and flags of 0 before step 0
// runs, and is stored again once step 0 has begun.
TEST_F(UI_GuideTest, AFirstStartStoresTheNewProgressBeforeItsFirstStep) {
    UI_Guide* g = Open();
    testsupport::LogCapture log;
    g->StartGuide(1);
    ASSERT_FALSE(log.lines().empty());
    // The index -1 means that no step has run yet. The text stops after two flags because only the
    // start of the list is needed to tell the saves apart.
    const std::string first =
        "SaveGuideFile++++ {\"currentGuideId\":1,\"currentGuideStepIndex\":-1,\"stepIndexes\":[0,0";
    EXPECT_TRUE(log.Contains(first));
    EXPECT_EQ(Place(g), (std::pair{1, 0}));
    EXPECT_TRUE(g->isMode);
    EXPECT_EQ(Dump(g), "guide 1 step 0: board");
    // Stored as done while it waits.
    EXPECT_EQ(Stored()->stepIndexes->at(0), 1);
}

// Runs a script that ends by itself and checks the two flags on the player. Both are 1 afterwards
// in all three rows; the stored progress is cleared only in the row where isGuided was still 0.
TEST_F(UI_GuideTest, TheThreeEndings) {
    struct Case {
        int32_t guided, fightGuided;
        int32_t guidedAfter, fightGuidedAfter;
        bool progressCleared, hint;
    };
    const Case cases[] = {{0, 1, 1, 1, true, true}, {1, 0, 1, 1, false, false}, {1, 1, 1, 1, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.guided) + std::to_string(c.fightGuided));
        GameMain::player->isGuided = c.guided;
        GameMain::player->isFightGuided = c.fightGuided;
        // The first step goes on at once and the second, with posType -1, ends the tutorial. The
        // whole run therefore happens inside StartGuide, and the checks can follow without a wait.
        Guide(9, {Step(kNothing, kAcNext), Step(kRun, kAcNext)});
        GameDataManager::guideUnits[9].steps[1].posType = -1;
        UI_Guide* g = Open();
        g->StartGuide(9);
        EXPECT_EQ(GameMain::player->isGuided, c.guidedAfter);
        EXPECT_EQ(GameMain::player->isFightGuided, c.fightGuidedAfter);
        // The raw stored text is looked at here, because an empty string is how cleared progress
        // shows in the store.
        EXPECT_EQ(KeyValueStore::GetString(LocalDataManager::guidesaveflag).empty(), c.progressCleared);
        EXPECT_FALSE(g->isGuide);
        EXPECT_FALSE(ui->IsUIOpen(UI_Guide::UINAME));
        // One frame lets the panel go before the next row opens it again.
        Frames(1);
    }
}

// Covers both ways out of waiting for a panel: the named panel opens and the script goes on, or a
// different one opens and the tutorial closes with its progress kept.
TEST_F(UI_GuideTest, AClickStepWaitsForItsPanelAndAnotherPanelClosesTheTutorial) {
    // Step 0 lights the button and goes on at once, and step 1 shows the finger but has no
    // condition of its own. Step 1 therefore ends through the click on the button that step 0 lit.
    Guide(2, {Step(kClick, kAcNext, "UI_bag", "BtnClose"), Step(kFinger, kAcNone), Step(kNothing, kAcBoard)});
    GameDataManager::guideUnits[2].steps[1].posType = 1;
    UI_Guide* g = Open();
    g->StartGuide(2);
    // The bag is not open yet, so step 0 cannot find its button and waits for the panel first.
    EXPECT_EQ(Dump(g), "guide 2 step 0: panel UI_bag");
    OpenBag();
    // Opening the bag completes step 0 within the same call. The place is already step 1, while
    // the lit button still belongs to step 0.
    EXPECT_EQ(Place(g), (std::pair{2, 1}));
    EXPECT_EQ(Dump(g), "guide 2 step 1: lit UIRoot/UI_bag/Body/BtnClose");
    // The lit button's own click, then the step after it.
    auto* close = UI_bag::Instance()->gameObject()->FindDeep("BtnClose")->GetComponent<ui::Button>();
    // Lighting a button gives it a Canvas of its own, so finding one shows that this button is the
    // lit one.
    ASSERT_NE(close->gameObject()->GetComponent<ui::Canvas>(), nullptr);
    close->onClick.Invoke();
    EXPECT_EQ(Place(g), (std::pair{2, 2}));

    ui->CloseUI(UI_Guide::UINAME);
    Frames(1);
    g = Open();
    g->StartGuide(2);
    // Step 0 waits for the bag again, and the settings panel is not what it waits for.
    ui->OpenUI("UI_set");
    EXPECT_FALSE(ui->IsUIOpen(UI_Guide::UINAME));
    EXPECT_EQ(Stored()->currentGuideId, 2);
}

// The button name "chooselasthero" stands for a node named after a hero's instance id. The hero
// announced in this run comes first; without one it is the last hero in the player's list.
TEST_F(UI_GuideTest, TheLastHeroIsTheOneHeardThisRunElseTheNewestOfTheRecord) {
    // A list of heroes named by their instance ids, as a hero picker names its ticks.
    GameObject* list = ui::MakeNode(ui->gameObject(), "HeroList", ui::Place::Fill())->gameObject();
    // Hero 7 is added last and so is the newest of the record. Announcing 3 in the first row then
    // shows that the hero heard wins over the newest.
    for (int32_t id : {3, 7}) {
        ui::MakeButton(list, std::to_string(id), ui::Place::Center(100, 100), "");
        auto hero = std::make_shared<HeroData>();
        hero->instanceId = id;
        GameMain::player->herosData.push_back(hero);
    }
    Guide(2, {Step(kClick, kAcNone, "HeroList", "chooselasthero")});
    struct Case {
        const char* what;
        int32_t heard;  // the hero of GetNewHero this run, 0 for none
        const char* lit;
    };
    const Case cases[] = {
        {"heard this run", 3, "UIRoot/HeroList/3"},
        {"a restart: none heard", 0, "UIRoot/HeroList/7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UI_Guide* g = Open();
        Frames(1);
        // The event comes before the guide starts, so the open panel has to remember it. The
        // second row opens a new panel, which must not know the 3 of the row before.
        if (c.heard) EventCenter::Broadcast(EventCenter::EventType::GetNewHero, c.heard);
        g->StartGuide(2);
        EXPECT_EQ(Dump(g), std::string("guide 2 step 0: lit ") + c.lit);
        ui->CloseUI(UI_Guide::UINAME);
        Frames(1);
    }
}

// A wait takes only the input it is meant for, and only once: a second tap finds an event step,
// and a second win finds a board step.
TEST_F(UI_GuideTest, TheBoardTakesOneTapAndTheEventOnlyAWin) {
    // Three event steps in a row let three wins with different first numbers be counted one by
    // one; the board step at the end must ignore a fourth.
    Guide(2, {Step(kNothing, kAcBoard), Step(kNothing, kAcEvent), Step(kNothing, kAcEvent),
              Step(kNothing, kAcEvent), Step(kNothing, kAcBoard)});
    UI_Guide* g = Open();
    g->StartGuide(2);
    g->Click_Board();
    g->Click_Board();  // a second tap does nothing
    EXPECT_EQ(Place(g), (std::pair{2, 1}));
    EXPECT_EQ(Dump(g), "guide 2 step 1: event");
    using E = EventCenter::EventType;
    EventCenter::Broadcast(E::ChooseSoldierForGuide, EventCenter::IntArray{1, 0});  // a lost battle
    EXPECT_EQ(Place(g), (std::pair{2, 1}));
    // The second number decides and the first plays no part: {2, 1}, {0, 1} and {1, 1} each move
    // on by one step, while {1, 0} above did not.
    EventCenter::Broadcast(E::ChooseSoldierForGuide, EventCenter::IntArray{2, 1});
    EXPECT_EQ(Place(g), (std::pair{2, 2}));
    EventCenter::Broadcast(E::ChooseSoldierForGuide, EventCenter::IntArray{0, 1});
    EXPECT_EQ(Place(g), (std::pair{2, 3}));
    EventCenter::Broadcast(E::ChooseSoldierForGuide, EventCenter::IntArray{1, 1});
    EXPECT_EQ(Place(g), (std::pair{2, 4}));
    // Step 4 waits for the board, so this win must not count for it.
    EventCenter::Broadcast(E::ChooseSoldierForGuide, EventCenter::IntArray{1, 1});  // no longer heard
    EXPECT_EQ(Place(g), (std::pair{2, 4}));
}

// Calls the hints directly, without a script, and then runs text steps to see which of the text
// boxes and choice buttons a direction uses.
TEST_F(UI_GuideTest, HintsBordersFingersAndTheChoice) {
    UI_Guide* g = Open();
    // The border is sized from this 200 by 80 node: it reaches 8 past the edge on all sides,
    // giving 200 + 16 = 216 and 80 + 16 = 96.
    GameObject* target = ui::MakeNode(g->gameObject(), "target", ui::Place::Center(200, 80))->gameObject();
    g->ShowBorderHint(target, static_cast<int>(UI_Guide::BorderType::Normal), {0, 0, 0});
    GameObject* hint = g->effectBorders[12].Get();
    ASSERT_TRUE(hint && hint->activeSelf());
    for (const auto& child : hint->children())
        EXPECT_EQ(child->GetComponent<ui::RectTransform>()->sizeDelta(), (Vector2{216, 96}));
    g->CloseBorderHint();
    EXPECT_FALSE(hint->activeSelf());

    // The last argument mirrors the finger by a half turn about the y axis. The call below with
    // false has to set the angle back to 0, because the same finger object is used again.
    g->ShowFingerHint(0, UI_Guide::FingerDirection::UP, {300, 200}, true);
    GameObject* finger = g->fingerClickObjs[0].Get();
    EXPECT_TRUE(finger->activeSelf());
    EXPECT_FALSE(g->fingerClickObjs[1].Get()->activeSelf());
    EXPECT_EQ(finger->localEulerAngles().y, 180.0f);
    g->ShowFingerHint(0, UI_Guide::FingerDirection::UP, {300, 200}, false);
    EXPECT_EQ(finger->localEulerAngles().y, 0.0f);

    // Direction 6 brings up the two choice buttons and 5 uses the full-screen text; the others,
    // and 6 too, write into the dialog box. All four run on the same open panel.
    for (int direction : {0, 4, 5, 6}) {
        // The string holds a backslash and an n as two characters, as a script does, and the
        // tutorial turns them into a line break before showing the text.
        GuideStepUnit text = Step(kText, kAcNone, "one\\ntwo");
        text.direction = direction;
        text.afterBtnParams = "15,20";
        Guide(2, {text, Step(kNothing, kAcBoard)});
        g->StartGuide(2);
        const bool both = g->chooseBtns[0].Get()->gameObject()->activeSelf() &&
                          g->chooseBtns[1].Get()->gameObject()->activeSelf();
        EXPECT_EQ(both, direction == 6) << direction;
        if (direction == 5) {
            EXPECT_TRUE(g->fullScreenText.Get()->activeSelf());
            EXPECT_EQ(g->fullScreenText.Get()->GetComponentInChildren<ui::Text>()->text(), "one\ntwo");
        } else {
            EXPECT_EQ(g->dialogObj.Get()->GetChild(0)->GetComponent<ui::Text>()->text(), "one\ntwo");
        }
    }
}

// The two numbers in afterBtnParams are guide ids in the order of the buttons: the first button
// starts guide 15 and the second guide 20, both filled in SetUp.
TEST_F(UI_GuideTest, TheChoiceStartsTheGuideOfTheButton) {
    for (int button : {0, 1}) {
        GuideStepUnit choice = Step(kText, 2, "fight?");
        choice.direction = 6;
        choice.afterBtnParams = "15,20";
        // The second step would end or go on by itself. It is not reached, because a choice leaves
        // guide 14 for another guide.
        Guide(14, {choice, Step(kRun, kAcNext)});
        UI_Guide* g = Open();
        g->StartGuide(14);
        EXPECT_EQ(Dump(g), "guide 14 step 0: choice");
        g->chooseBtns[static_cast<size_t>(button)].Get()->onClick.Invoke();
        EXPECT_EQ(Place(g), (std::pair{button == 0 ? 15 : 20, 0}));
        // The buttons are hidden by the choice itself, so they do not stay over the guide that
        // follows.
        EXPECT_FALSE(g->chooseBtns[0].Get()->gameObject()->activeSelf());
        ui->CloseUI(UI_Guide::UINAME);
        Frames(1);
    }
}

// Faults of the scripts close the tutorial with a line naming the guide and the step.
TEST_F(UI_GuideTest, FaultsOfTheScriptsCloseTheTutorialWithoutReadingPastTheEnd) {
    // Rows without flags start guide 2 from the beginning; rows with flags run guide 12 from
    // stored progress at step -1.
    struct Case {
        const char* what;
        std::vector<GuideStepUnit> steps;
        std::optional<std::vector<int32_t>> flags;  // stored, for a restart of guide 12
        const char* says;
    };
    // In the first row step 0 goes on at once to index 1 of a script with one step. With flags {1,
    // 0} guide 12 is led from -1 to index 2, one past its two steps. A list of 3 flags, or an
    // empty one, does not fit a script of one step and is refused before a step runs.
    const Case cases[] = {
        {"past the end", {Step(kNothing, kAcNext)}, std::nullopt, "guide 2 step 1: there is no such step"},
        {"past the end after a flagged pair",
         {Step(kNothing, kAcNext), Step(kNothing, kAcBoard)},
         std::vector<int32_t>{1, 0},
         "guide 12 step 2: there is no such step"},
        {"flags of the wrong length",
         {Step(kNothing, kAcBoard)},
         std::vector<int32_t>{0, 0, 0},
         "guide 12 step -1: its step flags"},
        {"no flags", {Step(kNothing, kAcBoard)}, std::vector<int32_t>{}, "its step flags"},
        {"a missing object",
         {Step(kClick, kAcNext, "UI_MainMenu_Bottom", "nothing")},
         std::nullopt,
         "no active \"nothing\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only guide 12 is used with flags, so the presence of flags picks the id.
        const int32_t id = c.flags ? 12 : 2;
        Guide(id, c.steps);
        UI_Guide* g = Open();
        testsupport::LogCapture log;
        if (c.flags) {
            Store(12, -1, *c.flags);
            // Guide 12 restarts afresh: the stored flags are only read when the table keeps them.
            g->guideProgress = Stored();
            g->runNextStep();
        } else {
            g->StartGuide(id);
        }
        // On failure the last line of the log is printed, guarded because an empty log has no last
        // line.
        EXPECT_TRUE(log.Contains(c.says)) << (log.lines().empty() ? "" : log.lines().back());
        EXPECT_FALSE(g->isGuide);
        EXPECT_FALSE(Running());
        Frames(1);
    }
}

// Closing in the middle of a script has to take back the eye effect, the Canvas and listener on
// the lit button and the hidden main screen, and must not write progress.
TEST_F(UI_GuideTest, ClosingUndoesWhatTheStepsLeftAndNothingSavesAfterIt) {
    // The first four steps go on at once, so StartGuide runs through them all and stops at the
    // board. Their effects are then present together when the tutorial is closed.
    Guide(2, {Step(20, kAcNext), Step(19, kAcNext, "words"), Step(18, kAcNext),
              Step(kClick, kAcNext, "UI_MainMenu_Bottom", "btnStructure"), Step(kNothing, kAcBoard)});
    UI_Guide* g = Open();
    g->StartGuide(2);
    GameObject* build = UI_MainMenu_Bottom::Instance()->btnStructure->gameObject();
    ASSERT_NE(build->GetComponent<ui::Canvas>(), nullptr);
    EXPECT_GT(g->eyeBlink(), 0.0f);
    // The stored text is kept whole, so a save made during closing would show as soon as it
    // changed a single value.
    const std::string stored = KeyValueStore::GetString(LocalDataManager::guidesaveflag);
    // This count includes the tutorial's own listener on the lit button, hence one fewer after
    // closing.
    const int listeners = UI_MainMenu_Bottom::Instance()->btnStructure->onClick.listenerCount();
    g->closeBtnHandle();
    EXPECT_EQ(g->eyeBlink(), 0.0f);
    EXPECT_TRUE(ui->MainUI->activeSelf());
    EXPECT_EQ(KeyValueStore::GetString(LocalDataManager::guidesaveflag), stored);
    EXPECT_EQ(UI_MainMenu_Bottom::Instance()->btnStructure->onClick.listenerCount(), listeners - 1);
    // The Canvas and the panel are destroyed at the end of the frame and not at the call, so both
    // can be found gone only after a frame has passed.
    Frames(1);
    EXPECT_EQ(build->GetComponent<ui::Canvas>(), nullptr);
    EXPECT_EQ(UI_Guide::Instance(), nullptr);
}

// A movie name with a path is refused with a log line and the script goes on at once; a plain name
// makes the step wait for a time.
TEST_F(UI_GuideTest, AMovieWithAPathIsNotPlayed) {
    Guide(1, {Step(23, kAcNext, "../movie"), Step(kNothing, kAcBoard)});
    UI_Guide* g = Open();
    testsupport::LogCapture log;
    g->StartGuide(1);
    EXPECT_TRUE(log.Contains("is not a plain file name"));
    EXPECT_EQ(Place(g), (std::pair{1, 1}));
    ui->CloseUI(UI_Guide::UINAME);
    Frames(1);
    Guide(1, {Step(23, kAcNext, "guide_intro"), Step(kNothing, kAcBoard)});
    g = Open();
    g->StartGuide(1);
    EXPECT_EQ(Dump(g), "guide 1 step 0: time");
    // The wait for the movie is bounded at 600 frames, ten seconds. If the step does not end, the
    // check below fails and the test does not hang.
    for (int i = 0; i < 600 && Place(g) != std::pair{1, 1}; ++i) Frames(1);
    EXPECT_EQ(Place(g), (std::pair{1, 1}));
}

// The same button is lit twice in a row. The second lighting happens during the click that ends
// the first, so clearing up the first must not take away the listener just added.
TEST_F(UI_GuideTest, AnObjectLitAgainByTheNextStepKeepsItsNewHook) {
    GameObject* panel = ui::MakeNode(ui->gameObject(), "TestPanel", ui::Place::Fill())->gameObject();
    ui::Button* button = ui::MakeButton(panel, "BtnA", ui::Place::Center(200, 80), "A");
    // The count before the tutorial is the base: one more while the button is lit, and the same
    // again at the end.
    const int listeners = button->onClick.listenerCount();
    const std::vector<GuideStepUnit> pair = {Step(kClick, kAcNext, "TestPanel", "BtnA"),
                                             Step(kFinger, kAcNone)};
    // The pair is put in twice, so steps 0 and 1 and steps 2 and 3 use the same button, followed
    // by a board step as a place to stop.
    std::vector<GuideStepUnit> steps = pair;
    steps.insert(steps.end(), pair.begin(), pair.end());
    steps.push_back(Step(kNothing, kAcBoard));
    Guide(2, steps);
    UI_Guide* g = Open();
    g->StartGuide(2);
    EXPECT_EQ(Place(g), (std::pair{2, 1}));
    button->onClick.Invoke();
    // One click ends step 1, runs step 2, which lights the button again, and stops at step 3.
    EXPECT_EQ(Place(g), (std::pair{2, 3}));
    EXPECT_EQ(Dump(g), "guide 2 step 3: lit " + button->gameObject()->Path());
    // One listener more than the base means that the old one is gone and the new one is in place;
    // two more would make a click count twice.
    EXPECT_EQ(button->onClick.listenerCount(), listeners + 1);
    button->onClick.Invoke();
    EXPECT_EQ(Place(g), (std::pair{2, 4}));
    EXPECT_EQ(button->onClick.listenerCount(), listeners);
    GameObject::Destroy(panel);
}

// The key goes through the input queue and is handled in the next frame, as in the running game.
// One tap on the board took guide 4 from step 0 to 1, and that is the place kept.
TEST_F(UI_GuideTest, TheBackKeyEndsTheTutorialInTheRunningGameKeepingTheProgress) {
    UI_Guide* g = Open();
    g->StartGuide(4);
    g->Click_Board();
    InputEvent esc(InputEventType::KeyDown);
    esc.key = "escape";
    InputQueue::Push(esc);
    Frames(1);
    EXPECT_FALSE(Running());
    EXPECT_EQ(Stored()->currentGuideId, 4);
    EXPECT_EQ(Stored()->currentGuideStepIndex, 1);
}

// ---------------------------------------------------------------- on the city map

// The running city scene on a small open map: the tutorial's marked cells, the focused
// building and the map input it filters, through the input hub as the gestures reach it.
class UI_GuideCityTest : public testsupport::BuildingTest {
protected:
    static constexpr int32_t kFarm = 100011;
    static constexpr int32_t kMapTile = 12, kFocus = 15, kAcRoad = 4, kAcPlace = 5;
    // The marked row as cells and, below, as the text a script holds: x and y in turn, separated
    // by commas. The two must stay in step because tests compare one with the other.
    static inline const std::vector<Vector2Int> kRow = {{9, 14}, {10, 14}, {11, 14}};
    static inline const std::string kRowPoses = "9,14,10,14,11,14";

    // The city scene has to be running before a guide starts, since marked cells, camera and
    // gestures need its map and its singletons.
    void SetUp() override {
        BuildingTest::SetUp();
        EnterCity();
    }
    // The manager is looked up and checked, so that clearing up also works when no UI is left. The
    // panel goes before the scripts it reads.
    void TearDown() override {
        if (UIManager* ui = UIManager::Instance()) ui->CloseUI(UI_Guide::UINAME);
        Frames(1);
        GameDataManager::guideUnits.clear();
        BuildingTest::TearDown();
    }
    // The default condition goes on as soon as the cells are marked. Tests that need the step
    // itself to wait pass another condition.
    static GuideStepUnit Cells(const std::string& poses, int32_t ac = kAcNext) {
        GuideStepUnit s = Step(kMapTile, ac);
        s.mapTilePoses = poses;
        return s;
    }
    // Puts in the script, opens the panel and starts the guide. A test that has to set
    // curStructure opens the panel beforehand; the OpenUI here then finds it open and what was set
    // is still there.
    UI_Guide* Start(int32_t id, std::vector<GuideStepUnit> steps) {
        GuideUnit unit;
        unit.id = id;
        unit.steps = std::move(steps);
        GameDataManager::guideUnits[id] = std::move(unit);
        UIManager::Instance()->OpenUI(UI_Guide::UINAME);
        UI_Guide* g = UI_Guide::Instance();
        EXPECT_NE(g, nullptr);
        if (g) g->StartGuide(id);
        return g;
    }
    // The camera's slide to the cells or the building (1 s) and a little more.
    void Arrive() { Frames(70); }
    // Turns seconds into frames at 60 a second, so 0.6 s is 36 frames and 1.1 s is 66.
    void Seconds(float s) { Frames(static_cast<int>(s * 60)); }
    void Close() {
        UIManager::Instance()->CloseUI(UI_Guide::UINAME);
        Frames(1);
    }

    static std::pair<int32_t, int32_t> Place(const UI_Guide* g) {
        return g && g->guideProgress
                   ? std::pair{g->guideProgress->currentGuideId, g->guideProgress->currentGuideStepIndex}
                   : std::pair{0, 0};
    }
    static std::string Dump(const UI_Guide* g) {
        std::string out;
        if (g) g->DumpText(out);
        return out;
    }

    // ---- gestures at cells, handed to the input hub as the recogniser hands them
    static Gesture TapAt(Vector2Int cell, GameObject* selection = nullptr) {
        Gesture g;
        g.kind = GestureKind::Tap;
        // Start and end are the same point, so the gesture counts as a tap that did not move.
        g.position = g.startPosition = CellOnScreen(cell.x, cell.y);
        g.fingers.emplace_back(0, g.position, g.position);
        g.selection = selection;
        return g;
    }
    // Gives one phase of a drag. The caller sends Started, then Updated, then Ended, as a drag
    // without its end would leave the road control holding the finger.
    static Gesture DragAt(GesturePhase phase, Vector2Int cell) {
        Gesture g;
        g.kind = GestureKind::Drag;
        g.phase = phase;
        g.position = CellOnScreen(cell.x, cell.y);
        g.fingers.emplace_back(0, g.position, g.position);
        return g;
    }
    static ControlManager& Hub() { return *ControlManager::Instance(); }
    // The road half of the bottom bar drawing the first kind, as its buttons start it.
    static UI_MainMenu_Bottom& DrawRoads() {
        UI_MainMenu_Bottom& bar = *UI_MainMenu_Bottom::Instance();
        // The order counts: the bar has to be in road editing before a kind of road is picked.
        bar.Click_EditRoad();
        bar.Click_RoadByIndex(bar.roadBtnItem[0].Get()->gameObject());
        return bar;
    }
    // Lists the cells of the road being drawn in the order they were laid, so the first one is
    // where the drag began. Empty entries are passed over.
    static std::vector<Vector2Int> Drawn() {
        std::vector<Vector2Int> cells;
        for (RoadNode* tile : UI_MainMenu_Bottom::Instance()->roadList.Tiles())
            if (tile) cells.push_back({tile->Record().mapX, tile->Record().mapY});
        return cells;
    }
};

// The step compares the marked cells with the drawn road at intervals. Order must not matter,
// neither in the script nor in the drag, and two of three cells are not enough.
TEST_F(UI_GuideCityTest, TheRoadStepGoesOnOnlyOnceEveryMarkedCellIsInTheDrawnRoadInAnyOrder) {
    struct Case {
        const char* poses;
        // Indexes into kRow: {0, 1, 2} draws from left to right and {2, 1, 0} from right to left.
        std::vector<int> order;  // the marked row's cells in the order the drag lays them
    };
    const Case cases[] = {
        {"9,14,10,14,11,14", {0, 1, 2}},
        {"9,14,10,14,11,14", {2, 1, 0}},
        {"11,14,9,14,10,14", {0, 1, 2}},
        {"10,14,11,14,9,14", {2, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.poses) + (c.order[0] == 0 ? " left to right" : " right to left"));
        UI_Guide* g = Start(3, {Cells(c.poses), Step(kFinger, kAcRoad), Step(kNothing, kAcBoard)});
        ASSERT_NE(g, nullptr);
        UI_MainMenu_Bottom& bar = DrawRoads();
        // Step 0 ends only when the camera has arrived at the cells, which is why the place is
        // checked after this wait and not before.
        Arrive();
        ASSERT_EQ(Place(g), (std::pair{3, 1}));
        // Only the beginning is compared, as the list of cells after it differs from row to row.
        EXPECT_EQ(Dump(g).rfind("guide 3 step 1: tiles ", 0), 0u) << Dump(g);
        for (size_t i = 0; i < c.order.size(); ++i) {
            const Vector2Int cell = kRow[static_cast<size_t>(c.order[i])];
            // The first cell starts the drag and the others continue it. All go through the hub,
            // so they also have to pass the tutorial's filter for marked cells.
            Hub().OnDrag(DragAt(i == 0 ? GesturePhase::Started : GesturePhase::Updated, cell));
            if (i + 1 < c.order.size()) {
                Seconds(1.1f);  // two checks go by
                EXPECT_EQ(Place(g), (std::pair{3, 1})) << i + 1 << " of 3 laid";
            }
        }
        // The end repeats the last cell and so adds no tile, leaving three.
        Hub().OnDrag(DragAt(GesturePhase::Ended, kRow[static_cast<size_t>(c.order.back())]));
        EXPECT_EQ(Drawn().size(), 3u);
        // 0.6 s is enough for one check, and the step goes on at the first check that finds all
        // cells.
        Seconds(0.6f);
        EXPECT_EQ(Place(g), (std::pair{3, 2}));
        EXPECT_EQ(Dump(g), "guide 3 step 2: board");
        // The drawn road is thrown away, so the next row starts with an empty one.
        bar.Click_CancelBuildRoad();
        Close();
    }
}

// Three tiles for three marks must not be enough if one tile lies elsewhere: the cells themselves
// are compared, not their number.
TEST_F(UI_GuideCityTest, CellsOfTheDrawnRoadThatAreNotMarkedDoNotCount) {
    UI_Guide* g = Start(3, {Cells(kRowPoses), Step(kFinger, kAcRoad), Step(kNothing, kAcBoard)});
    ASSERT_NE(g, nullptr);
    DrawRoads();
    Arrive();
    // Drawn past the tutorial's filter: two marked cells and one other make three tiles.
    RoadControl& road = RoadControl::Instance();
    // Calling the road control directly goes round the hub, which would have stopped a drag
    // starting on the unmarked cell 8,14.
    road.OnDrag(DragAt(GesturePhase::Started, {8, 14}));
    road.OnDrag(DragAt(GesturePhase::Updated, {9, 14}));
    road.OnDrag(DragAt(GesturePhase::Updated, {10, 14}));
    ASSERT_EQ(Drawn().size(), 3u);
    Seconds(1.1f);
    EXPECT_EQ(Place(g), (std::pair{3, 1}));
    // Now four tiles are drawn and the three marked ones are among them, so the extra tile does no
    // harm.
    road.OnDrag(DragAt(GesturePhase::Updated, {11, 14}));
    Seconds(0.6f);
    EXPECT_EQ(Place(g), (std::pair{3, 2}));
}

// While cells are marked, a tap or drag reaches road editing or placing only on a marked
// cell; the other input modes and every other cell get nothing, and the camera stays.
TEST_F(UI_GuideCityTest, TapsAndDragsReachTheInputModeOnlyOnMarkedCells) {
    // The three input modes of the city map: drawing roads, holding a building to place it, and
    // neither of these.
    enum class Mode { Road, Place, Map };
    enum class Act { Tap, Drag };
    struct Case {
        const char* what;
        Mode mode;
        Act act;
        Vector2Int cell;
        // Whether the gesture must have an effect in its mode: a tile drawn at the cell, or the
        // farm moved to it.
        bool reaches;
    };
    // A drag is judged by the cell where it starts. The one from 11,14 goes on to 12,14, which is
    // not marked, and still counts because it began on a mark. A drag while placing and one on the
    // plain map have no effect even on a mark.
    const Case cases[] = {
        {"road: a tap on a marked cell", Mode::Road, Act::Tap, {10, 14}, true},
        {"road: a tap on another cell", Mode::Road, Act::Tap, {10, 13}, false},
        {"road: a drag from a marked cell", Mode::Road, Act::Drag, {9, 14}, true},
        {"road: a drag from another cell", Mode::Road, Act::Drag, {9, 13}, false},
        {"road: a drag from a marked cell lifted off the marks", Mode::Road, Act::Drag, {11, 14}, true},
        {"placing: a tap on a marked cell", Mode::Place, Act::Tap, {10, 14}, true},
        {"placing: a tap on another cell", Mode::Place, Act::Tap, {12, 12}, false},
        {"placing: a drag on a marked cell", Mode::Place, Act::Drag, {10, 14}, false},
        {"the map: a drag on a marked cell", Mode::Map, Act::Drag, {10, 14}, false},
    };
    // kAcNone keeps the step waiting, so the marks stay in place for all rows.
    UI_Guide* g = Start(3, {Cells(kRowPoses, kAcNone), Step(kNothing, kAcBoard)});
    ASSERT_NE(g, nullptr);
    Arrive();
    ASSERT_EQ(g->poses.size(), 3u);
    // The farm stands away from the marks, so in the placing rows a move onto a cell can be told
    // from its starting place.
    Structure* farm = PlaceBuilding(kFarm, 12, 9);
    ASSERT_NE(farm, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.mode == Mode::Road) DrawRoads();
        if (c.mode == Mode::Place) BuildControl::Instance().Attach(farm);
        if (c.mode == Mode::Map) GameMain::Instance()->SetGameState(GameMain::GAMESTATE_NORMAL, nullptr);
        GameObject* camera = Camera::main()->gameObject();
        // The view is taken before the gesture, as a drag let through to the map would move the
        // camera.
        const Vector3 view = camera->position();
        const Vector2Int farmAt{farm->Data().mapX, farm->Data().mapY};
        if (c.act == Act::Tap) {
            Hub().OnTap(TapAt(c.cell));
        } else {
            // The drag goes one cell to the right of where it started.
            const Vector2Int next{c.cell.x + 1, c.cell.y};
            Hub().OnDrag(DragAt(GesturePhase::Started, c.cell));
            Hub().OnDrag(DragAt(GesturePhase::Updated, next));
            Hub().OnDrag(DragAt(GesturePhase::Ended, next));
            // Its end always reaches the input mode, so no drag is left half done.
            EXPECT_EQ(RoadControl::Instance().dragFingerIndex, -1);
        }
        Frames(1);
        if (c.mode == Mode::Road) {
            // Only that something was drawn is checked, and then where it began, because a drag
            // may lay more than one tile.
            EXPECT_EQ(!Drawn().empty(), c.reaches);
            if (c.reaches) {
                EXPECT_EQ(Drawn().front(), c.cell);
            }
            // Leaves road drawing and its tiles behind before the next row picks its mode.
            UI_MainMenu_Bottom::Instance()->Click_RetureMainMenu();
        } else if (c.mode == Mode::Place) {
            const Vector2Int now{farm->Data().mapX, farm->Data().mapY};
            EXPECT_EQ(now == c.cell, c.reaches);
            if (!c.reaches) {
                EXPECT_EQ(now, farmAt);
            }
            // Puts the farm back and lets go of it, so that a row which moved it does not change
            // the start of the next.
            farm->MoveToTile({12, 9});
            GameMain::Instance()->SetGameState(GameMain::GAMESTATE_NORMAL, nullptr);
        }
        EXPECT_EQ(camera->position(), view);
        Frames(1);
    }
}

// Pinches are not the tutorial's: they go the normal way, where the mask counts as interface.
TEST_F(UI_GuideCityTest, APinchIsDroppedOverTheMaskAndZoomsOnceTheMaskIsGone) {
    // A step type and a condition used only here: taking the mask away, and waiting for a set
    // time.
    constexpr int32_t kRemoveMask = 9, kAcWait = 1;
    GuideStepUnit wait = Step(kNothing, kAcWait);
    wait.waitTime = 500;
    // Step 0 holds the mask for 500 ms, step 1 removes it and goes on at once, and step 2 waits
    // without end, so the second pinch happens with the tutorial still open.
    UI_Guide* g = Start(2, {wait, Step(kRemoveMask, kAcNext), Step(kNothing, kAcNone)});
    ASSERT_NE(g, nullptr);
    Frames(2);
    auto pinch = [&] {
        Gesture p;
        p.kind = GestureKind::Pinch;
        p.position = CellOnScreen(10, 10);
        p.pinchDelta = 1;
        // The same pinch is sent in all three phases, so nothing of the first attempt is left over
        // for the second.
        for (GesturePhase phase : {GesturePhase::Started, GesturePhase::Updated, GesturePhase::Ended}) {
            p.phase = phase;
            Hub().OnPinch(p);
        }
        Frames(1);
    };
    const float zoom = CameraManager::Instance().currentZoom();
    ASSERT_TRUE(g->isMode);
    pinch();
    EXPECT_EQ(CameraManager::Instance().currentZoom(), zoom);
    // 36 frames outlast the rest of the 500 ms, and step 1 runs in the same stretch, so the place
    // is already step 2.
    Seconds(0.6f);
    ASSERT_EQ(Place(g), (std::pair{2, 2}));
    EXPECT_FALSE(g->isMode);
    pinch();
    // A positive pinchDelta brings the zoom value down.
    EXPECT_LT(CameraManager::Instance().currentZoom(), zoom);
}

// The numbers are read in pairs. A number left over is reported and dropped; if no pair remains,
// or an entry is not a number, the tutorial closes.
TEST_F(UI_GuideCityTest, AnOddListOfCellsKeepsItsWholePairs) {
    struct Case {
        const char* poses;
        size_t cells;
        const char* says;
    };
    // "9,14,10,14,11" gives the cells 9,14 and 10,14 and drops the 11. A single "9" leaves no pair
    // at all. The even list must run without a complaint about cells.
    const Case cases[] = {
        {"9,14,10,14,11", 2, "has an odd count of numbers; the whole pairs are used"},
        {"9,14,10", 1, "has an odd count of numbers"},
        {"9,14,10,14", 2, nullptr},
        {"9", 0, "no cells to mark"},
        {"9,x", 0, "\"x\" in mapTilePoses is not a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.poses);
        testsupport::LogCapture log;
        UI_Guide* g = Start(3, {Cells(c.poses, kAcNone), Step(kNothing, kAcBoard)});
        ASSERT_NE(g, nullptr);
        Arrive();
        if (c.says) {
            EXPECT_TRUE(log.Contains(c.says));
        }
        if (c.cells == 0) {
            // The panel closed during the wait, so the instance is asked for again and g is not
            // used from here on.
            EXPECT_EQ(UI_Guide::Instance(), nullptr);  // nothing to mark: the tutorial closes
            continue;
        }
        EXPECT_FALSE(log.Contains("no cells to mark"));
        ASSERT_EQ(g->poses.size(), c.cells);
        // The cells follow kRow, so the last one kept is the entry at the number of pairs less
        // one.
        EXPECT_EQ(g->poses.back(), kRow[c.cells - 1]);
        size_t shown = 0;
        // Markers may exist without being in use, so only those active in the scene are counted.
        for (auto& m : g->mapTiles) shown += m.Get() && m.Get()->activeInHierarchy() ? 1 : 0;
        EXPECT_EQ(shown, c.cells);
        Close();
    }
}

// The building step: countdowns hold while it waits; the tap on the focused building opens
// it and goes on; the lit Speed Up finishes it, which runs one step, and its hook only
// clears the wait.
TEST_F(UI_GuideCityTest, WhileTheBuildingStepWaitsCountdownsHoldAndTheSpeedUpRunsOneStep) {
    // The farm is under construction and the other building is being upgraded, so two kinds of
    // countdown can be watched at the same time.
    Structure* farm = PlaceBuilding(kFarm, 9, 9, Structure::STATE_ANIM_CREATING);
    Structure* other = PlaceBuilding(kFarm, 12, 12, Structure::STATE_ANIM_UPGRADING);
    ASSERT_TRUE(farm && other);
    ASSERT_TRUE(other->isTimeUpdate);  // an upgrade counting down
    farm->Data().BuildingTime = 30;
    other->Data().BuildingTime = 30;
    GuideStepUnit focus = Step(kFocus, kAcBuilt);
    GuideStepUnit speedUp = Step(kClick, kAcNext, "UI_build_SpeedupAndEnter", "BtnSpeedUp");
    UIManager::Instance()->OpenUI(UI_Guide::UINAME);
    UI_Guide::Instance()->curStructure = farm;  // as the build toolbar leaves it
    // This step lights a button of the bottom bar with a border, right after the Speed Up. It
    // shows whether clearing up the Speed Up also takes away what the next step has just lit.
    GuideStepUnit build = Step(kClick, kAcNone, "UI_MainMenu_Bottom", "btnStructure");
    build.animationType = static_cast<int32_t>(UI_Guide::BorderType::Normal);
    // Step 0 waits for the focused building, 1 lights Speed Up and goes on, 2 waits for its click,
    // 3 lights the build button and waits, and 4 stops at the board.
    UI_Guide* g = Start(2, {focus, speedUp, Step(kFinger, kAcNone), build, Step(kNothing, kAcBoard)});
    ASSERT_NE(g, nullptr);
    Arrive();
    ASSERT_TRUE(g->waitStructureComplate);
    EXPECT_EQ(Dump(g), "guide 2 step 0: building " + farm->gameObject()->Path());
    Seconds(5);
    // Five seconds would have taken both well below 30, so an unchanged 30 shows that the hold
    // covers the other building too and not just the focused one.
    EXPECT_EQ(farm->Data().BuildingTime, 30);
    EXPECT_EQ(other->Data().BuildingTime, 30);

    // A tap on the other building does nothing; one on the focused building opens it.
    Hub().OnTap(TapAt({12, 12}, other->gameObject()));
    EXPECT_EQ(Place(g), (std::pair{2, 0}));
    Hub().OnTap(TapAt({9, 9}, farm->gameObject()));
    // The tap ends step 0 and opens the building's bubble. Step 1 finds the Speed Up there and
    // goes on, so the place jumps from 0 to 2 in one tap.
    EXPECT_EQ(Place(g), (std::pair{2, 2}));
    EXPECT_EQ(g->curStructure.Get(), nullptr);
    UI_build_SpeedupAndEnter* bubble = UI_build_SpeedupAndEnter::Instance();
    ASSERT_TRUE(bubble && bubble->IsShown());
    EXPECT_EQ(Dump(g), "guide 2 step 2: lit " + bubble->BtnSpeedUp->gameObject()->Path());

    // Finishing the building and clicking the lit button both happen in one press, and both could
    // move the script on. The counter shows that just one step ran, which the place alone could
    // not prove.
    const int64_t before = g->stepsRun();
    bubble->BtnSpeedUp->onClick.Invoke();
    EXPECT_TRUE(farm->IsNormalAnimState());
    EXPECT_EQ(g->stepsRun(), before + 1);
    EXPECT_EQ(Place(g), (std::pair{2, 3}));
    EXPECT_FALSE(g->waitStructureComplate);
    // The Speed Up's hook leaves the button the step after it lit, with its border.
    ui::Button* buildButton = UI_MainMenu_Bottom::Instance()->btnStructure.Get();
    EXPECT_EQ(Dump(g), "guide 2 step 3: lit " + buildButton->gameObject()->Path());
    // Index 12 holds the border of the Normal type, the one that step 3 asks for.
    GameObject* border = g->effectBorders[12].Get();
    EXPECT_TRUE(border && border->activeSelf());
    GameObject* speedButton = bubble->BtnSpeedUp->gameObject();
    auto* raycaster = speedButton->GetComponent<ui::GraphicRaycaster>();
    // A removed component lives until the end of the frame, so here it may be gone already or only
    // marked for destruction.
    EXPECT_TRUE(!raycaster || raycaster->IsDestroying());
    // The wait cleared, the upgrade counts down again.
    Seconds(2.1f);
    // Only a lower value is asked for, because the exact second at which the countdown resumes
    // does not matter.
    EXPECT_LT(other->Data().BuildingTime, 30);
    EXPECT_EQ(Place(g), (std::pair{2, 3}));
    buildButton->onClick.Invoke();
    EXPECT_EQ(Place(g), (std::pair{2, 4}));
}

// The step ends on where the held building stands, looked at in intervals. Holding nothing, or
// holding the farm on another cell, keeps it waiting.
TEST_F(UI_GuideCityTest, ThePlacingStepWaitsUntilTheHeldBuildingStandsOnTheMarkedCell) {
    UI_Guide* g = Start(2, {Cells("10,14", kAcPlace), Step(kNothing, kAcBoard)});
    ASSERT_NE(g, nullptr);
    Arrive();
    ASSERT_EQ(Dump(g), "guide 2 step 0: tiles 10,14");
    Seconds(1.1f);  // nothing held
    EXPECT_EQ(Place(g), (std::pair{2, 0}));
    Structure* farm = PlaceBuilding(kFarm, 12, 9);
    ASSERT_NE(farm, nullptr);
    // Takes the farm in hand, which also switches the map to placing; only then can a tap move it.
    BuildControl::Instance().Attach(farm);
    Seconds(1.1f);  // held elsewhere
    EXPECT_EQ(Place(g), (std::pair{2, 0}));
    // The cell is marked, so the tap passes the filter and moves the farm from 12,9 to 10,14. The
    // next check, within 0.6 s, finds it there.
    Hub().OnTap(TapAt({10, 14}));
    Seconds(0.6f);
    EXPECT_EQ(Place(g), (std::pair{2, 1}));
    // Lets go of the farm, so that the scene is not taken down while still in placing mode.
    GameMain::Instance()->SetGameState(GameMain::GAMESTATE_NORMAL, nullptr);
}

// The focused building is destroyed while the camera is still sliding towards it. On arrival the
// tutorial must notice this and close, with the game still running and the progress kept.
TEST_F(UI_GuideCityTest, ABuildingGoneBeforeTheCameraArrivesClosesTheTutorial) {
    Structure* farm = PlaceBuilding(kFarm, 9, 9, Structure::STATE_ANIM_CREATING);
    ASSERT_NE(farm, nullptr);
    UIManager::Instance()->OpenUI(UI_Guide::UINAME);
    UI_Guide::Instance()->curStructure = farm;
    testsupport::LogCapture log;
    UI_Guide* g = Start(2, {Step(kFocus, kAcBuilt), Step(kNothing, kAcBoard)});
    ASSERT_NE(g, nullptr);
    // This has to come after the start, when the step has already taken the building as its focus,
    // and before Arrive lets the slide end.
    GameDataManager::DestroyBuilding(farm);
    Arrive();
    EXPECT_EQ(UI_Guide::Instance(), nullptr);
    EXPECT_TRUE(log.Contains("the focused building is gone"));
    EXPECT_EQ(GameMain::Instance()->GameStep(), GameMain::GAMESTEP_GAMERUNNING);
    std::optional<GuideProgress> stored = LocalDataManager::GetGuideProgress();
    // Stops the test if nothing is stored, as the lines below read through the optional.
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->currentGuideId, 2);
    // Step 0 was stored when it began to wait, and closing on the fault does not change it.
    EXPECT_EQ(stored->currentGuideStepIndex, 0);
}

}  // namespace
