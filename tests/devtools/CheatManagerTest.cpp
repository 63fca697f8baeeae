// The developer console in a running city: the developer switch, the
// command line's parsing, each command's effect on the save, the item
// search, the hidden reset gesture and the new login after a reset.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/GameDataManager.h"
#include "core/GameInitScene.h"
#include "core/GameMain.h"
#include "core/ui/UIManager.h"
#include "data/BuildingTemplate.h"
#include "data/GameConfig.h"
#include "data/GameEquipTemplate.h"
#include "devtools/CheatManager.h"
#include "devtools/PlaceholderDialogs.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/storage/Files.h"
#include "engine/ui/Builder.h"
#include "mainscreen/QuestionInstance.h"
#include "support/CityGame.h"
#include "support/LocalServer.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using namespace engine;
using Outcome = CheatManager::Outcome;

namespace {

// One sign at most and then digits, possibly none: that is why "", "+" and "-" pass while "++1"
// does not. A true result is thus no promise that the text can be converted to a number.
TEST(CheatManagerWordsTest, IsIntAcceptsASignAndDigitsAndTheEmptyText) {
    struct Case {
        const char* text;
        bool isInt;
    } cases[] = {{"", true},   {"+", true},   {"-", true},   {"12", true},   {"-7", true},
                 {"+0", true}, {"1a", false}, {" 1", false}, {"1.5", false}, {"++1", false}};
    for (const Case& c : cases) EXPECT_EQ(CheatManager::IsInt(c.text), c.isInt) << "\"" << c.text << "\"";
}

// Pairs of blanks shrink to one before the split. Three blanks become one for the pair plus the
// one left over, and between these two lies the empty word. A blank at the end gives an empty last
// word in the same way.
TEST(CheatManagerWordsTest, EachDoubleSpaceCountsOnceAndThreeLeaveAnEmptyWord) {
    using W = std::vector<std::string>;
    EXPECT_EQ(CheatManager::Words("gold 100"), (W{"gold", "100"}));
    EXPECT_EQ(CheatManager::Words("gold  100"), (W{"gold", "100"}));
    EXPECT_EQ(CheatManager::Words("gold   100"), (W{"gold", "", "100"}));
    EXPECT_EQ(CheatManager::Words("resetquest"), (W{"resetquest"}));
    EXPECT_EQ(CheatManager::Words("sj "), (W{"sj", ""}));
}

class CheatManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The switch must be on before the game starts: the console makes its controls during the
        // start, and the test with the switch off shows that otherwise there are none.
        Settings::Set("developerConsole", "1");
        Files::CopyFolder(QUORVANE_DEFAULT_CONTENT_DIR, server.contentDir().string());
        ASSERT_TRUE(game.Start(&server, 1700000000));
        // The order matters: the city has to run before the loading window can go, and the console
        // is asked for last. A press sent earlier would be lost on that window.
        ASSERT_TRUE(game.RunUntilRunning());
        // The loading window goes once the city runs; until then it takes every press.
        ASSERT_TRUE(game.RunUntil([] { return !SceneManager::FindObject("UIRoot/UI_Loading"); }, 10));
        console = CheatManager::Instance();
        ASSERT_NE(console, nullptr);
    }
    void TearDown() override {
        game.Stop();
        // The settings outlive the game object, so the switch is put back for the tests that
        // follow in the same process.
        Settings::Set("developerConsole", "0");
    }
    // Types a line and presses OK, as the developer does; gives what the line holds afterwards.
    std::string Run(const std::string& line) {
        // Goes through the field and the button instead of calling Check(), so the clearing of the
        // line is tested too. An empty result means that the command ran or was refused; the line
        // comes back when its number is missing or wrong.
        console->inputField->SetText(line);
        console->ClickOK();
        game.Frames(2);
        return console->inputField->text();
    }
    PlayerData& player() { return *GameMain::player; }
    int32_t SavedGold() const {
        // Reads the written save and not the record in memory, so it proves that the command has
        // saved. The searched text is 11 characters long, and stoi stops at the first character
        // after the digits. No match gives -1.
        std::string save = game.SaveText();
        size_t at = save.find("\"goldCoin\":");
        return at == std::string::npos ? -1 : std::stoi(save.substr(at + 11));
    }
    // A point of the hidden square that no control covers.
    static Vector2 BareCorner() {
        // Tries points 10 apart, row by row, and takes the first that InSecretSquare() accepts.
        // Searching keeps the gesture test working when controls in the square move.
        for (float y = 10; y < CheatManager::kGestureSquare; y += 10)
            for (float x = 10; x < CheatManager::kGestureSquare; x += 10)
                if (CheatManager::InSecretSquare({x, y})) return {x, y};
        ADD_FAILURE() << "controls cover the whole hidden square";
        return {0, 0};
    }
    // Down and up are sent in separate frames, so the game sees the pointer held for one frame. A
    // press therefore takes two frames, which the timing in the gesture test counts on.
    void Press(Vector2 at) {
        InputQueue::Push(InputEvent(InputEventType::PointerMove, at));
        InputQueue::Push(InputEvent(InputEventType::PointerDown, at));
        game.Frames(1);
        InputQueue::Push(InputEvent(InputEventType::PointerUp, at));
        game.Frames(1);
    }

    // The order of these members matters: the game is built from the folder's path and uses the
    // server, and as members go in reverse order it is gone before both.
    testsupport::TempDir folder;
    testsupport::LocalServer server;
    testsupport::CityGame game{folder.path()};
    CheatManager* console = nullptr;
};

// The rows build on each other in one game, so the expected gold runs on: 50000 + 100 = 50100,
// which the three faulty lines leave alone, and then 50200. They cannot be reordered or run
// singly.
TEST_F(CheatManagerTest, GoldRunsWithItsAmountAndKeepsTheLineWhenTheAmountIsMissingOrNotANumber) {
    struct Case {
        const char* line;
        int32_t gold;  // after it
        const char* left;
    } cases[] = {
        {"gold 100", 50100, ""},
        {"gold", 50100, "gold"},
        {"gold x", 50100, "gold x"},
        {"gold   100", 50100, "gold   100"},
        {"gold  100", 50200, ""},
        {"gold 2147483647", 50200, ""},  // would leave the range: refused, the line empties
        {"dance 5", 50200, ""},          // an unknown word empties the line
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.line), c.left) << c.line;
        EXPECT_EQ(player().goldCoin, c.gold) << c.line;
    }
    // Memory was checked in the loop; the save and the coin label must agree with it.
    EXPECT_EQ(SavedGold(), 50200);
    EXPECT_EQ(UIManager::Instance()->TxtCoin->text(), "50200");
}

TEST_F(CheatManagerTest, FindListsEveryItemWhoseNameHoldsTheWordAndShowsAnEmptyPanelForNone) {
    // Part of a name is enough for a match, and each match gives one line with the name, a colon
    // and the id.
    Run("find Parcel");
    EXPECT_EQ(console->showContent->text(), "Courier Parcel : 100053\n");
    EXPECT_TRUE(console->btnShow->gameObject()->activeSelf());
    console->ClickClose();
    EXPECT_FALSE(console->btnShow->gameObject()->activeSelf());
    Run("find zzz");
    EXPECT_EQ(console->showContent->text(), "");
    EXPECT_TRUE(console->btnShow->gameObject()->activeSelf());
}

TEST_F(CheatManagerTest, AddDepotTakesAnIdOrEveryItemOfThatNameAndRefusesNoneAndBadCounts) {
    Run("adddepot 111 5");
    EXPECT_EQ(player().wareHouseDepot.GetItemCount(111), 5);
    // Wheat is the name of item 111, so both ways of naming it add to the same count: 5 + 5 = 10.
    Run("adddepot Wheat 5");
    EXPECT_EQ(player().wareHouseDepot.GetItemCount(111), 10);
    testsupport::LogCapture log;
    // An unknown item or a count below one is refused and empties the line, whereas the missing
    // count further down keeps it for completion.
    for (const char* refused :
         {"adddepot Nothing 5", "adddepot 111 0", "adddepot 111 -3", "adddepot 99999 2"})
        EXPECT_EQ(Run(refused), "") << refused;
    EXPECT_EQ(player().wareHouseDepot.GetItemCount(111), 10);
    EXPECT_TRUE(log.Contains("no item is named \"Nothing\""));
    EXPECT_EQ(Run("adddepot 111"), "adddepot 111");
    EXPECT_NE(game.SaveText().find("111"), std::string::npos);
}

TEST_F(CheatManagerTest, ItemsEquipmentAndDiamondsRefuseUnknownIdsAndCountsBelowOne) {
    // The bag may already hold this item at the start, so the checks count from the present
    // number.
    int32_t before = player().bag.GetItemCountByTemplateId(100053);
    Run("item 100053 3");
    EXPECT_EQ(player().bag.GetItemCountByTemplateId(100053), before + 3);
    Run("item 100053 0");
    Run("item 424242 1");
    EXPECT_EQ(player().bag.GetItemCountByTemplateId(100053), before + 3);
    Run("zuan 50");
    // The player starts with 200. A negative amount is allowed as long as the sum stays at 0 or
    // above: 250 - 300 is refused and changes nothing, while 250 - 50 gives 200.
    EXPECT_EQ(player().diamond, 250);
    Run("zuan -300");  // below 0
    EXPECT_EQ(player().diamond, 250);
    Run("zuan -50");
    EXPECT_EQ(player().diamond, 200);
}

TEST_F(CheatManagerTest, ResetQuestWithoutAnIdRebuildsEveryQuestAndWithOneResetsOnlyThat) {
    ASSERT_FALSE(player().questions.empty());
    std::shared_ptr<QuestionInstance> first = player().GetQuestion(1);
    ASSERT_TRUE(first);
    ASSERT_FALSE(first->questConditions.empty());
    // Both values differ from what a reset leaves, 0 and 1, so the checks below cannot pass by
    // chance.
    first->questConditions[0].nowAmount = 7;
    first->isFinish = 2;
    Run("resetquest 1");
    EXPECT_EQ(first->questConditions[0].nowAmount, 0);
    EXPECT_EQ(first->isFinish, 1);
    testsupport::LogCapture log;
    Run("resetquest 4242");
    EXPECT_TRUE(log.Contains("has no quest 4242"));
    // Counted before a quest is taken away, so the equal count afterwards proves that the missing
    // one came back.
    size_t count = player().questions.size();
    first->questConditions[0].nowAmount = 7;
    player().questions.pop_back();
    Run("resetquest");
    EXPECT_EQ(player().questions.size(), count) << "every first quest again";
    // Holding the old pointer keeps that quest alive, so a new one cannot get the same address and
    // the comparison is sound. Resetting one quest, by contrast, changed this very object.
    EXPECT_NE(player().GetQuestion(1), first) << "made anew";
    EXPECT_NE(game.SaveText().find("\"questId\":1,"), std::string::npos);
}

TEST_F(CheatManagerTest, WithTheSwitchOffTheConsoleHasNoControlsAndDoesNothing) {
    // A restart is needed because the console made its controls when SetUp() started the game with
    // the switch on.
    game.Stop();
    Settings::Set("developerConsole", "0");
    ASSERT_TRUE(game.Start(&server, 1700000000));
    ASSERT_TRUE(game.RunUntilRunning());
    CheatManager* off = CheatManager::Instance();
    ASSERT_NE(off, nullptr);
    EXPECT_EQ(off->gameObject()->childCount(), 0);
    EXPECT_FALSE(off->inputField);
    const int32_t gold = GameMain::player->goldCoin;
    // Check() is called directly, since without an input field Run() has nothing to type into.
    // Each way in is tried in turn: the command, the toggle and the gesture.
    EXPECT_EQ(off->Check("gold 100"), Outcome::Off);
    off->CheckEnable();
    EXPECT_FALSE(off->isShow);
    EXPECT_FALSE(off->PressSecretSquare());
    EXPECT_EQ(off->clickcount, 0);
    EXPECT_EQ(GameMain::player->goldCoin, gold);
}

TEST_F(CheatManagerTest, TheSwitchHidesEveryControlButItselfAndF1DoesTheSame) {
    GameObject* o = console->gameObject();
    // The console has just three children, and the button that hides the others comes last. It
    // must stay visible itself, or the mouse could not bring them back.
    ASSERT_EQ(o->childCount(), 3);
    EXPECT_EQ(o->GetChild(2)->name(), "btnClose");
    console->CheckEnable();
    EXPECT_FALSE(console->inputField->gameObject()->activeSelf());
    EXPECT_FALSE(console->btnOk->gameObject()->activeSelf());
    EXPECT_TRUE(console->btnClose->gameObject()->activeSelf());
    // The controls are hidden at this point, so the key has to show them again: both ways turn the
    // same state over.
    InputEvent f1(InputEventType::KeyDown);
    f1.key = "f1";
    InputQueue::Push(f1);
    game.Frames(2);
    EXPECT_TRUE(console->inputField->gameObject()->activeSelf());
}

TEST_F(CheatManagerTest, RecordReplacingCommandsCloseThePanelsFirst) {
    UIManager* ui = UIManager::Instance();
    // clearbag puts a new bag in place of the old one, so a panel that was opened on the old
    // record must be gone by then.
    ui->OpenUI(UI_BuyorSell_equip::UINAME);
    game.Frames(1);
    ASSERT_TRUE(ui->IsUIOpen(UI_BuyorSell_equip::UINAME));
    Run("item 100053 2");
    Run("clearbag");
    EXPECT_FALSE(ui->IsUIOpen(UI_BuyorSell_equip::UINAME));
    EXPECT_EQ(player().bag.GetItemCountByTemplateId(100053), 0);
    EXPECT_FALSE(player().bag.grids.empty()) << "the new bag has its first slots";
    Run("adddepot 111 5");
    Run("cleardepot");
    EXPECT_EQ(player().wareHouseDepot.GetItemCount(111), 0);
}

TEST_F(CheatManagerTest, SevenPressesWithinTwoSecondsResetTheAccountAndTheGameLogsInAgain) {
    Run("gold 100");
    const Vector2 corner = BareCorner();
    // Six presses, then a pause past the window: nothing, and the next series starts from zero.
    for (int k = 0; k < 6; ++k) {
        // A press takes two frames and the pause eight, so six presses fill 60 frames and fall
        // into one window.
        Press(corner);
        game.Frames(8);
    }
    game.Frames(130);
    EXPECT_EQ(console->clickcount, 0);
    Press(corner);
    // This press would have been the seventh if the count had carried over. A count of 1 and the
    // unchanged gold below prove that the pause really ended the series.
    EXPECT_EQ(console->clickcount, 1);
    game.Frames(130);
    EXPECT_EQ(player().goldCoin, 50100);

    // Seven within 1.8 s: the reset.
    testsupport::LogCapture log;
    // Two frames for the press and 13 of pause make 15, so seven rounds take 105 frames and stay
    // within the window that the 130 frames above exceed.
    for (int k = 0; k < 7; ++k) {
        Press(corner);
        game.Frames(13);
    }
    EXPECT_TRUE(log.Contains("the account is reset"));
    // The written save already holds the starting sum while the old city still exists but is
    // stopped, so the city cannot write its 50100 over it.
    EXPECT_EQ(SavedGold(), 50000);
    ASSERT_NE(GameMain::Instance(), nullptr);
    EXPECT_FALSE(GameMain::Instance()->enabled()) << "the city stops";
    // Two seconds later the game is forgotten and the launch logs in from the new save.
    ASSERT_TRUE(game.RunUntil([] { return SceneManager::ActiveScene()->name() == GameInitScene::NAME; }, 10));
    ASSERT_TRUE(game.RunUntil(
        [] {
            // Between the two cities there is no GameMain, so the pointer is tested before its
            // step is read.
            return GameMain::Instance() && GameMain::Instance()->GameStep() == GameMain::GAMESTEP_GAMERUNNING;
        },
        20));
    EXPECT_EQ(GameMain::player->goldCoin, 50000);
}

TEST_F(CheatManagerTest, PressesOnAControlInTheSquareGoToTheControlAndNotToTheGesture) {
    // The button covers 200 by 200 at the lower left, so a press at 30, 30 meets it. Seven presses
    // at 7 frames each are quick enough for the gesture, so it is the button and not the timing
    // that keeps the count at 0.
    ui::Canvas* canvas = ui::MakeCanvas("TestControls", 50);
    int clicks = 0;
    ui::MakeButton(canvas->gameObject(), "Corner", ui::Place::At(ui::Anchor::BottomLeft, 200, 200), "x")
        ->onClick.AddListener([&] { ++clicks; });
    game.Frames(1);
    for (int k = 0; k < 7; ++k) {
        Press({30, 30});
        game.Frames(5);
    }
    EXPECT_EQ(clicks, 7);
    EXPECT_EQ(console->clickcount, 0);
    EXPECT_EQ(player().goldCoin, 50000);
}

TEST_F(CheatManagerTest, EveryCommandRunsOnACityThatThenPlaysOn) {
    // Taking the first row of the equipment table gives the command an id that exists, whatever
    // the table holds.
    const GameEquipTemplate& equip = GameEquipTemplateManager::equiptemplates.At(0);
    const std::vector<std::string> lines = {"item 100053 2",  "equip " + std::to_string(equip.id) + " 1",
                                            "gold 100",       "bank 10",
                                            "item2 100053 1", "find Parcel",
                                            "zuan 5",         "clearbag",
                                            "cleardepot",     "resetguide",
                                            "resetguide2",    "clearhero",
                                            "resetadsbuff",   "resetmapcopy",
                                            "setmainquest 1", "resetquest",
                                            "resetquest 1",   "fquest 1",
                                            "addguidehero",   "startguide 1",
                                            "fullszt",        "sj szt",
                                            "sj jy",          "sj jg",
                                            "sj yh",          "sj kjzx",
                                            "sj tjp",         "sj cc",
                                            "sj gc",          "sj sy",
                                            "sj ck",          "sj xx",
                                            "sendmail",       "sendmailgift",
                                            "adddepot 111 5", "adddepot Wheat 1",
                                            "inithead",       "ResetPiaoFuBox",
                                            "openads",        "bwg"};
    // All lines run on the same city, so their order has effects: clearhero comes before
    // addguidehero, which leaves exactly one hero. The frame after each line lets the game work
    // with the changed records before the next.
    for (const std::string& line : lines) {
        Outcome o = console->Check(line);
        // Refused is accepted because some commands may not apply to the state the earlier lines
        // left. A console that is switched off would fail here.
        EXPECT_TRUE(o == Outcome::Ran || o == Outcome::Refused) << line;
        game.Frames(1);
    }
    EXPECT_EQ(player().herosData.size(), 1u) << "the tutorial's hero came after the heroes went";
    EXPECT_EQ(player().playerHeadsState.size(), GameConfig::HeadIconsItemIds.size());
    StructureData* hall = GameDataManager::GetTownHall();
    ASSERT_NE(hall, nullptr);
    // The hall has reached the last level its template allows, so the further "sj szt" has nothing
    // to raise and must not leave it in the upgrading state.
    EXPECT_EQ(hall->id, hall->GetBuildingTemplate()->limitLevelId);
    EXPECT_NE(hall->State_Animation, StructureData::STATE_ANIM_UPGRADING) << "the last level is not upgraded";
    // Ten times sixty frames give the city time to stumble over any record that a command left in
    // a bad state; only then is the game reset.
    game.Frames(600);
    EXPECT_EQ(console->Check("initgame"), Outcome::Ran);
    ASSERT_TRUE(game.RunUntil(
        [] {
            return GameMain::Instance() && GameMain::Instance()->GameStep() == GameMain::GAMESTEP_GAMERUNNING;
        },
        20));
    // Gold and depot are back at their starting values, so nothing of the commands above has come
    // through the reset.
    EXPECT_EQ(GameMain::player->goldCoin, 50000);
    EXPECT_EQ(GameMain::player->wareHouseDepot.GetItemCount(111), 0);
}

}  // namespace
