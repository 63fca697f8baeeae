// The figures of an army line and the behaviour of one figure: how a line
// places its figures on its side's grid, how many stand for its soldiers and
// which fall, closing ranks, rushes, falling, the line's bar and the rising
// damage number.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "army/battle/ArmyClazz.h"
#include "army/combat/CombatTestSupport.h"
#include "army/combat/InstanceManager.h"
#include "army/combat/SoliderHpTweenScr.h"
#include "army/combat/SoliderScr.h"
#include "army/combat/UIDamageHpScr.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/WorldText.h"
#include "engine/ui/Builder.h"

namespace {

using battletest::Group;
using battletest::Role;
using engine::GameObject;
using engine::Vector3;
using State = SoliderScr::SoliderState;

constexpr int32_t kSoldier = battletest::kSoldier;

// Drives a line on its own, without a director. A case builds a line, places it with
// ArrangeSolider, sets states or cuts the living count by hand, then reads back the figures, their
// cells and the matrix of taken cells. Where a loop builds several lines, ClearArmy runs before
// the next one is built.
class ArmyLineFiguresTest : public combattest::CombatTest {
protected:
    // A line of the player's of `count` infantry of the first recruits, with these heroes.
    std::unique_ptr<ArmyClazz> Line(int32_t count, int32_t heroes = 0, int32_t clazz = 0) {
        auto group = Group(kSoldier, clazz, count, {10, 1, 1, 0, 0});
        // Only clazz 3 gets the cavalry model. Any other value falls back to infantry, so a case
        // for another arm needs its own model name here.
        group->model = clazz == 3 ? "soldier_cavalry_1" : "soldier_infantry_1";
        group->actions = combattest::Actions();
        auto line = std::make_unique<ArmyClazz>();
        line->InitSolider(group);
        for (int32_t i = 0; i < heroes; ++i) {
            // A hero is entered twice under one id, 100 + i: first with the fixture's AddHero,
            // then as a role in the line. Both carry the same attributes. The heroes join after
            // InitSolider, and their figures come after the soldiers' in AllSoliderScrList.
            AddHero(100 + i, 0, {300, 20, 10, 0, 0});
            auto hero = Role(battletest::kHero, 0, {300, 20, 10, 0, 0}, 100 + i);
            hero->roleModeId = 5001;
            line->AddHero(hero);
        }
        return line;
    }
    static ArmyPosGrid Grid() { return CombatSceneManager::InitArmyposInfo(false, {0, 0, 0}); }
    static int32_t Soldiers(const ArmyClazz& line) { return line.SoldierFigureCount(); }
};

// ------------------------------------------------------------------ placing

TEST_F(ArmyLineFiguresTest, AboveFifteenSoldiersAFigureStandsForSeveralAndFallsOnlyWhenItsShareIsGone) {
    struct Case {
        int32_t lost;
        int32_t standing;  // figures that should stand
    };
    // With 16 soldiers on 15 figures, a figure stands for 16/15, about 1.07. Losing 1 leaves 15 /
    // 1.07 = 14.06, rounded up to 15 figures, so nobody falls. Losing 2 leaves 14 / 1.07 = 13.1,
    // so 14 stand and one is due. Rounding up keeps a figure standing while part of its share
    // lives.
    for (const Case& c : {Case{0, 15}, Case{1, 15}, Case{2, 14}, Case{16, 0}}) {
        SCOPED_TRACE(c.lost);
        auto line = Line(16);
        line->ArrangeSolider(Grid(), 0);
        ASSERT_EQ(Soldiers(*line), 15);
        EXPECT_FLOAT_EQ(line->CurrNumberOfUnit, 16.0f / 15.0f);
        // Cutting the count alone fells nobody. It only makes falls due, which CheckHasDeath
        // reports until SetSoliderInsDeath carries them out.
        line->currArmyInfo->count = 16 - c.lost;
        EXPECT_EQ(line->GetInsSoliderCount(), c.standing);
        EXPECT_EQ(line->CheckHasDeath(), c.standing < 15);
        // Figures fall only from certain states. Wait is one of them for infantry, whereas
        // StandNone would refuse the fall and leave too many standing.
        line->SetSoliderState(State::Wait);
        line->SetSoliderInsDeath();
        EXPECT_EQ(Soldiers(*line), c.standing);
        EXPECT_FALSE(line->CheckHasDeath());
        line->ClearArmy();
    }
}

TEST_F(ArmyLineFiguresTest, SoldiersFillColumnsOfFiveAndHeroesTheColumnBehind) {
    auto line = Line(3, 2);
    ArmyPosGrid grid = Grid();
    // Three soldiers take rows 0 to 2 of column 0 and two heroes take rows 0 and 1 of column 1, so
    // 2 comes back as the first column left for the next line.
    EXPECT_EQ(line->ArrangeSolider(grid, 0), 2) << "the next line starts at column 2";
    ASSERT_EQ(line->AllSoliderScrList.size(), 5u);
    for (int32_t i = 0; i < 3; ++i) {
        SoliderScr* fig = line->AllSoliderScrList[i].Get();
        EXPECT_FALSE(fig->isHero);
        EXPECT_EQ(fig->standPosIdx, (FormationCell{i, 0}));
        EXPECT_EQ(fig->gameObject()->position().x, grid[i][0].x);
    }
    for (int32_t i = 0; i < 2; ++i) {
        SoliderScr* hero = line->AllSoliderScrList[3 + i].Get();
        EXPECT_TRUE(hero->isHero);
        EXPECT_EQ(hero->standPosIdx, (FormationCell{i, 1}));
        EXPECT_FLOAT_EQ(hero->gameObject()->position().y, grid[i][1].y + 0.1f)
            << "heroes stand a little higher";
    }
    // The matrix counts heroes and soldiers alike: 3 + 2 cells.
    EXPECT_EQ(line->posIdxMatrix->Taken(), 5);
    EXPECT_EQ(line->GetCameraPos().x, grid[0][0].x);
    line->ClearArmy();
}

TEST_F(ArmyLineFiguresTest, ALineTakesColumnsOnlyForWhatItHas) {
    struct Case {
        int32_t soldiers, heroes, start, next;
    };
    // The column behind the soldiers is counted even when no hero stands in it. Five soldiers fill
    // only column 0, yet the next start is 2; six need two columns and give 3; fifteen from column
    // 1 need three and give 5. A hero alone takes a single column, and an empty line hands its
    // start back unchanged.
    for (const Case& c :
         {Case{0, 0, 3, 3}, Case{5, 0, 0, 2}, Case{6, 0, 0, 3}, Case{15, 0, 1, 5}, Case{0, 1, 2, 3}}) {
        SCOPED_TRACE(std::to_string(c.soldiers) + " soldiers, " + std::to_string(c.heroes) + " heroes");
        auto line = Line(c.soldiers, c.heroes);
        EXPECT_EQ(line->ArrangeSolider(Grid(), c.start), c.next);
        // This holds for the empty line too: it still has a camera point, at the column where it
        // would have started.
        EXPECT_EQ(line->GetCameraPos().x, Grid()[0][c.start].x)
            << "the camera point is the line's first column";
        line->ClearArmy();
    }
}

TEST_F(ArmyLineFiguresTest, RepackingClosesTheColumnsOfTheFiguresLeft) {
    auto line = Line(8, 1);
    // Eight soldiers need columns 0 and 1, and the hero stands in column 2. With four soldiers
    // left, one column is enough, so the hero must come forward to column 1 and the next start
    // drops from 3 to 2.
    ASSERT_EQ(line->ArrangeSolider(Grid(), 0), 3);
    line->currArmyInfo->count = 4;
    line->SetSoliderState(State::Wait);
    line->SetSoliderInsDeath();
    ASSERT_EQ(Soldiers(*line), 4);
    Frames(60);  // the fallen finish falling
    EXPECT_EQ(line->UpdateArrangeSolider(Grid(), 0), 2);
    for (auto& h : line->AllSoliderScrList) {
        SoliderScr* fig = h.Get();
        // Repacking changes cells, not behaviour: a figure that was waiting must still be waiting
        // afterwards.
        EXPECT_EQ(fig->currSoliderState, State::Wait);
        EXPECT_EQ(fig->standPosIdx.column, fig->isHero ? 1 : 0);
    }
    line->ClearArmy();
}

// ------------------------------------------------------------------ falling

TEST_F(ArmyLineFiguresTest, ABlowFellsOneFigureAtItsCell) {
    auto line = Line(5, 1);
    line->ArrangeSolider(Grid(), 0);
    line->SetSoliderState(State::Wait);
    // Two soldiers are now due, five figures for three living, and the hero is due as well. A
    // single blow must still fell just one figure, and the struck cell decides which.
    line->currArmyInfo->count = 3;
    line->currHeroInfoLis[0]->Hp = 0;
    line->SoliderInsDeath({2, 0});
    EXPECT_EQ(Soldiers(*line), 4);
    for (auto& h : line->AllSoliderScrList) EXPECT_NE(h.Get()->standPosIdx, (FormationCell{2, 0}));
    // One soldier is still due at this point, four figures for three living, but with the cell
    // empty the dead hero is taken ahead of that soldier. The soldier count therefore stays at 4.
    line->SoliderInsDeath({2, 0});  // nobody stands there any more: the fallen hero goes
    EXPECT_EQ(line->HeroFigureCount(), 0);
    EXPECT_EQ(Soldiers(*line), 4);
    // With no soldier due, a blow at a soldier's cell fells nobody.
    line->currArmyInfo->count = 4;
    // The cell is occupied here, but four figures now match four living soldiers, so being struck
    // is not enough to make a figure fall.
    line->SoliderInsDeath({0, 0});
    EXPECT_EQ(Soldiers(*line), 4);
    line->ClearArmy();
}

TEST_F(ArmyLineFiguresTest, AFallenFigureStaysFallenWhateverItIsTold) {
    auto line = Line(1);
    line->ArrangeSolider(Grid(), 0);
    SoliderScr* fig = line->AllSoliderScrList[0].Get();
    fig->SetSoliderState(State::Wait);
    ASSERT_TRUE(fig->SetSoliderDeath());
    // The cell is freed as the fall begins, not when it ends, so others may close into it while
    // the figure is still on its way down.
    EXPECT_EQ(line->posIdxMatrix->At({0, 0}), 0) << "its cell is free";
    for (State s : {State::StandNone, State::Stand, State::Move, State::Fight, State::Wait, State::Buff}) {
        fig->SetSoliderState(s);
        EXPECT_EQ(fig->currSoliderState, State::Death);
    }
    // A second death is refused as well, so a caller can rely on the result to tell a new fall
    // from one already under way.
    EXPECT_FALSE(fig->SetSoliderDeath());
    // The handle is taken before the fall plays out. Afterwards the object still exists but is
    // inactive.
    engine::Handle<GameObject> obj(fig->gameObject());
    Frames(60);  // the fall plays out, and the figure goes back to its pool
    EXPECT_FALSE(obj.Get()->activeSelf());
    // SetSoliderState cannot lead out of Death, so it is the end of the fall that resets the state
    // to None.
    EXPECT_EQ(fig->currSoliderState, State::None);
}

TEST_F(ArmyLineFiguresTest, WhoMayFallInWhichState) {
    struct Case {
        State state;
        bool rider;
        bool falls;
    };
    // Move is the one state here that depends on the arm: infantry on the move refuses to fall,
    // while a rider falls at the gallop. A refused fall returns false, so the figure stays due and
    // can be tried again later.
    const Case cases[] = {
        {State::Stand, false, true},          {State::Fight, false, true}, {State::Wait, false, true},
        {State::Move, false, false},          {State::Move, true, true},   {State::StandNone, false, false},
        {State::TakeOutWeapon, false, false}, {State::Buff, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.state)) + (c.rider ? " rider" : ""));
        // Each case needs a line of its own, because a figure that has fallen would ignore the
        // next state.
        auto line = Line(1, 0, c.rider ? 3 : 0);
        line->ArrangeSolider(Grid(), 0);
        SoliderScr* fig = line->AllSoliderScrList[0].Get();
        fig->SetSoliderState(c.state);
        EXPECT_EQ(fig->SetSoliderDeath(), c.falls);
        line->ClearArmy();
    }
}

// ------------------------------------------------------------------ closing ranks and rushes

TEST_F(ArmyLineFiguresTest, TheFrontColumnClosesTowardsRowZeroOnlyIntoFreeCells) {
    struct Case {
        FormationCell at;
        std::vector<FormationCell> taken;  // besides its own cell
        bool moves;
        FormationCell to;
    };
    // In column 0, row 1 closes to row 0, and rows 3 and 4 step two rows, to 1 and 2. Row 2 looks
    // at row 0 and stays when that is taken. From column 1 a figure goes straight ahead in its own
    // row. An occupied goal means no move at all: no other cell is tried.
    const Case cases[] = {
        {{0, 0}, {}, false, {0, 0}}, {{1, 0}, {}, true, {0, 0}},        {{2, 0}, {{0, 0}}, false, {2, 0}},
        {{3, 0}, {}, true, {1, 0}},  {{3, 0}, {{1, 0}}, false, {3, 0}}, {{4, 0}, {}, true, {2, 0}},
        {{2, 1}, {}, true, {2, 0}},  {{2, 1}, {{2, 0}}, false, {2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.at.row) + "," + std::to_string(c.at.column));
        auto line = Line(1);
        line->ArrangeSolider(Grid(), 0);
        SoliderScr* fig = line->AllSoliderScrList[0].Get();
        // Placing the line marked row 0 of column 0. The matrix is emptied so that this mark
        // cannot block a case that expects the cell to be free.
        line->ResetPosIdxMatrix();
        Vector3 before = Grid()[c.at.row][c.at.column];
        fig->SetPos(before, c.at);
        for (FormationCell t : c.taken) line->posIdxMatrix->Set(t, 1);
        fig->SetSoliderState(State::Stand);
        EXPECT_EQ(fig->CheckPosNeedMove(), c.moves);
        // The new cell is the figure's own as soon as it sets off, before it has walked a step.
        EXPECT_EQ(fig->standPosIdx, c.to);
        if (c.moves) {
            EXPECT_EQ(fig->currSoliderState, State::Move);
            const Vector3 want = Grid()[c.to.row][c.to.column];
            EXPECT_NEAR(fig->MoveTargetPos.x, want.x, 1e-4);
            EXPECT_NEAR(fig->MoveTargetPos.y, want.y, 1e-4);
            // Both marks change at the start of the walk. If the goal were marked only on arrival,
            // a second figure could choose it in the meantime.
            EXPECT_EQ(line->posIdxMatrix->At(c.at), 0);
            EXPECT_EQ(line->posIdxMatrix->At(c.to), 1);
        }
        line->ClearArmy();
    }
}

TEST_F(ArmyLineFiguresTest, AnInfantryHeroRushesAsFromTheFrontAndFightsOnArrival) {
    auto line = Line(0, 2);
    ArmyPosGrid grid = Grid();
    line->ArrangeSolider(grid, 3);
    SoliderScr* hero = line->AllSoliderScrList[1].Get();  // row 1 of column 3
    ASSERT_TRUE(hero->isHero);
    hero->SetSoliderState(State::Wait);
    hero->SetSolidrMove(5.0f);
    EXPECT_FLOAT_EQ(hero->Speed(), 3.0f);
    // 5.0 - 0.5 - 0.2 = 4.3. The 0.5 keeps the hero short of the meeting point and the 0.2 is for
    // row 1. Nothing is taken off for standing in column 3, unlike a soldier, who stays one unit
    // back for each column.
    EXPECT_NEAR(hero->MoveTargetPos.x, 5.0f - 0.5f - 0.2f, 1e-5)
        << "as if it stood in column 0, row 1's offset";
    EXPECT_NEAR(hero->MoveTargetPos.z, grid[1][3].z + 0.1f, 1e-5);
    ArmyClazz* l = line.get();
    // No director runs here, so the condition calls UpdateLogic itself once a frame. The limit of
    // 600 frames is ten seconds.
    ASSERT_TRUE(RunUntil(
        [hero, l] {
            l->UpdateLogic();  // the director's per-frame call
            return hero->currSoliderState != State::Move;
        },
        600));
    EXPECT_NEAR(hero->gameObject()->position().x, hero->MoveTargetPos.x, 1e-4);
    // Nothing here asks for Fight: arriving is what switches the state.
    EXPECT_EQ(hero->currSoliderState, State::Fight);
    line->ClearArmy();
}

TEST_F(ArmyLineFiguresTest, RushSpeedsAndTargetsByKindAndRow) {
    struct Case {
        int32_t clazz;
        int32_t index;  // which figure of a line of 7 soldiers
        float speed;
        float offset;  // from the meeting point, for the player's side
    };
    // Figure 6 stands in row 1 of column 1: one column back, row 1's offset.
    for (const Case& c :
         {Case{0, 0, 2.5f, -0.5f}, Case{0, 6, 2.5f, -0.5f - 1 - 0.2f}, Case{3, 4, 4.0f, -0.5f + 0.4f}}) {
        SCOPED_TRACE(c.index);
        auto line = Line(7, 0, c.clazz);
        line->ArrangeSolider(Grid(), 0);
        SoliderScr* fig = line->AllSoliderScrList[c.index].Get();
        fig->SetSoliderState(State::Wait);
        fig->SetSolidrMove(2.0f);
        EXPECT_FLOAT_EQ(fig->Speed(), c.speed);
        EXPECT_NEAR(fig->MoveTargetPos.x, 2.0f + c.offset, 1e-5);
        line->ClearArmy();
    }
}

// ------------------------------------------------------------------ the bar and the number

TEST_F(ArmyLineFiguresTest, ALineBarWithNothingShowsZeroOfZeroAndAGreyIcon) {
    GameObject* root = engine::ui::MakeNode(ui->gameObject(), "bar")->gameObject();
    auto* icon = engine::ui::MakeImage(root, "icon", engine::ui::Place::Center(40, 40), "ui_icon_unit");
    // Both texts start as 9, so the zeros checked below can only come from InitHp.
    auto* now = engine::ui::MakeText(root, "now", engine::ui::Place::Center(80, 30), "9");
    auto* max = engine::ui::MakeText(root, "max", engine::ui::Place::Center(80, 30), "9");
    auto* bar = root->AddComponent<SoliderHpTweenScr>();
    bar->Hptext = now;
    bar->MaxHptext = max;
    bar->SetDelf(icon);
    // A bar with nothing to fill does not animate: its state is already None when the call
    // returns, with no frame in between.
    bar->InitHp(0);
    EXPECT_EQ(now->text(), "0");
    EXPECT_EQ(max->text(), "/ 0");
    EXPECT_TRUE(icon->grey);
    EXPECT_EQ(bar->state, SoliderHpTweenScr::State_None);
    // A bar that starts full drains after a hit and stops pulsing once it arrives.
    bar->SetDelf(icon);
    bar->InitHp(600);
    EXPECT_FALSE(icon->grey);
    // A full bar first runs up to its value, so the texts are read only once the state is back to
    // None.
    ASSERT_TRUE(RunUntil([bar] { return bar->state == SoliderHpTweenScr::State_None; }, 600));
    EXPECT_EQ(now->text(), "600");
    EXPECT_EQ(max->text(), "/ 600");
    bar->SetHpChange(420);
    EXPECT_TRUE(bar->Pulsing());
    ASSERT_TRUE(RunUntil([bar] { return bar->state == SoliderHpTweenScr::State_None; }, 600));
    EXPECT_EQ(now->text(), "420");
    EXPECT_FALSE(bar->Pulsing());
    bar->SetHpChange(420);  // the same value only stops the pulse
    EXPECT_EQ(bar->state, SoliderHpTweenScr::State_None);
    bar->SetHpChange(0);
    // The icon turns grey with the call itself. No frame has passed, so it does not wait for the
    // bar to drain.
    EXPECT_TRUE(icon->grey);
}

TEST_F(ArmyLineFiguresTest, OddNumbersRiseInTheCriticalStyleEvenOnesInThePlainOne) {
    GameObject* obj = engine::Templates::Instantiate("UI/UI_HpDamage");
    ASSERT_NE(obj, nullptr);
    auto* number = obj->GetComponent<UIDamageHpScr>();
    ASSERT_NE(number, nullptr);
    struct Case {
        int32_t n;
        bool critical;
        std::string text;
    };
    for (const Case& c : {Case{13, true, "13/t"}, Case{12, false, "12/t"}}) {
        SCOPED_TRACE(c.n);
        // The remainder picks the style: 13 % 2 is 1, critical, and 12 % 2 is 0, plain. The same
        // object serves both cases, so InitHp must also put back the position and swap the visible
        // style, or the second number would start at y = 3.
        number->InitHp(c.n % 2, c.n, {1, 2, 0});
        EXPECT_EQ(number->CriticalStrikeObj.Get()->activeSelf(), c.critical);
        EXPECT_EQ(number->NormalObj.Get()->activeSelf(), !c.critical);
        ASSERT_NE(number->Shown(), nullptr);
        EXPECT_EQ(number->Shown()->text(), c.text);
        // 42 frames at 1/60 s. The number starts at y = 2, has risen to 3 by then, and has passed
        // on to its next state.
        Frames(42);  // 0.7 s
        EXPECT_NEAR(obj->position().y, 3.0f, 1e-3) << "one unit up";
        EXPECT_EQ(number->state, UIDamageHpScr::State_Alph);
    }
}

}  // namespace
