// The battle's pools: figures made when every listed one is busy and listed
// once however often they come back, effects handed out oldest first, the
// figures near a landing, and projectiles: their turn and tilt, their flight
// and what happens to one in flight when the battle closes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "army/combat/CombatTestSupport.h"
#include "army/combat/InstanceManager.h"
#include "army/combat/ItemPoolScr.h"
#include "army/combat/SoliderScr.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// The counts the tests expect are absolute, so each test relies on starting with nothing listed
// under these two names.
class BattlePoolsTest : public combattest::CombatTest {
protected:
    InstanceManager& Pools() { return *InstanceManager::Instance(); }
    const std::string kFigure = "soldier_archer_1";
    const std::string kArrow = SoliderScr::ArrowName;
};

TEST_F(BattlePoolsTest, BusyFiguresMakeNewOnesAndEveryFigureIsListedOnce) {
    GameObject* a = Pools().GetSoliderObj(kFigure, 0.6f);
    // The first figure has not been handed back, so this second request cannot be met from the
    // list and has to add a figure.
    GameObject* b = Pools().GetSoliderObj(kFigure, 0.6f);
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, b) << "both listed figures are busy";
    EXPECT_EQ(Pools().ListedCount(kFigure), 2u);
    EXPECT_NE(a->GetComponent<SoliderScr>(), nullptr);
    EXPECT_TRUE(a->GetComponent<engine::BoxCollider2D>()->isTrigger);
    Pools().RecycleSoliderObj(a);
    // The repeated hand-back of one figure must not add a second entry: the count below stays 2
    // after three calls for two figures.
    Pools().RecycleSoliderObj(a);
    Pools().RecycleSoliderObj(b);
    EXPECT_EQ(Pools().ListedCount(kFigure), 2u);
    EXPECT_FALSE(a->activeSelf());
    // Both figures are free here and the first one handed back is expected, with the count still 2
    // afterwards because nothing new was made.
    EXPECT_EQ(Pools().GetSoliderObj(kFigure, 0.6f), a) << "a free figure comes back before any is made";
    EXPECT_EQ(Pools().ListedCount(kFigure), 2u);
}

TEST_F(BattlePoolsTest, EffectsComeBackOldestFirstAndASecondHandBackListsNothingTwice) {
    std::vector<GameObject*> made;
    for (int i = 0; i < 3; ++i) made.push_back(Pools().GetItemObj(kArrow));
    for (GameObject* o : made) Pools().RecycleObj(o);
    Pools().RecycleObj(made[0]);  // again: it must not be handed out twice
    // Four hand-backs of three effects leave three free entries.
    EXPECT_EQ(Pools().FreeItemCount(kArrow), 3u);
    EXPECT_EQ(Pools().GetItemObj(kArrow), made[0]);
    EXPECT_EQ(Pools().GetItemObj(kArrow), made[1]);
    EXPECT_EQ(Pools().GetItemObj(kArrow), made[2]);
    // If the second hand-back had been queued, the order would be 0, 1, 2, 0 and this fourth
    // request would return the first effect while it is already in use.
    EXPECT_NE(Pools().GetItemObj(kArrow), made[0]) << "the pool was empty: a new one";
    GameObject* number = Pools().GetUIObj(SoliderScr::HpDmagePathname);
    Pools().RecycleUIObj(number);
    Pools().RecycleUIObj(number);
    EXPECT_EQ(Pools().FreeUICount(SoliderScr::HpDmagePathname), 1u);
}

TEST_F(BattlePoolsTest, TheFiguresNearAPointAreTheActiveOnesWithinOneUnitIncluded) {
    struct Case {
        Vector3 at;
        bool active;
        bool found;
    };
    // The second point lies on the edge, 0.36 + 0.64 = 1, and also shows that z counts towards the
    // distance. The third is just outside, and the last is near enough but inactive. The inactive
    // case comes last, so no later request can hand its figure out again for another case.
    const Case cases[] = {{{1, 0, 0}, true, true},
                          {{0, 0.6f, 0.8f}, true, true},
                          {{1.01f, 0, 0}, true, false},
                          {{0.5f, 0, 0}, false, false}};
    std::vector<GameObject*> figures;
    for (const Case& c : cases) {
        GameObject* fig = Pools().GetSoliderObj(kFigure, 0.6f);
        fig->SetPosition(c.at);
        fig->SetActive(c.active);
        figures.push_back(fig);
    }
    std::vector<GameObject*> near = Pools().GetTransListByPos({0, 0, 0}, 1);
    // Figures and cases share an index because they were added in the same order. A found figure
    // must be listed exactly once, so a duplicate fails too.
    for (size_t i = 0; i < figures.size(); ++i)
        EXPECT_EQ(std::count(near.begin(), near.end(), figures[i]) == 1, cases[i].found) << "case " << i;
}

TEST_F(BattlePoolsTest, ShotsTurnAndTiltBySideAndKind) {
    struct Case {
        bool enemy, archer;
        Vector3 angles;
        float dx;
    };
    // All three shots fly left, from x 2 to x -3, yet only the enemy's is turned by 180: the turn
    // and the sign of the x offset follow the side, not the direction of flight.
    for (const Case& c : {Case{true, true, {0, 180, 60}, -0.1f}, Case{false, true, {0, 0, 60}, 0.1f},
                          Case{false, false, {0, 0, 0}, 0.1f}}) {
        SCOPED_TRACE(std::string(c.enemy ? "enemy " : "own ") + (c.archer ? "arrow" : "bullet"));
        GameObject* obj = Pools().GetItemObj(c.archer ? kArrow : SoliderScr::BulletName);
        auto* shot = obj->AddComponent<ItemPoolScr>();
        shot->InitOnShow({2, 1, 0}, {-3, 0, 0}, c.enemy, false, c.archer, c.archer ? 1.5f : 1.0f);
        Vector3 e = obj->localEulerAngles();
        EXPECT_NEAR(e.x, c.angles.x, 1e-4);
        EXPECT_NEAR(e.y, c.angles.y, 1e-4);
        EXPECT_NEAR(e.z, c.angles.z, 1e-4);
        EXPECT_NEAR(obj->position().x, 2 + c.dx, 1e-5);
        // The shot starts half a unit above the given y: 1 + 0.5.
        EXPECT_NEAR(obj->position().y, 1.5f, 1e-5);
        EXPECT_EQ(shot->state, ItemPoolScr::State_Moving);
        // At 1/60 s a frame, a flight of 1.5 s takes 90 frames and one of 1 s takes 60; the extra
        // frame carries the shot past its landing.
        Frames(c.archer ? 91 : 61);
        EXPECT_NEAR(obj->position().x, -3, 1e-3) << "landed";
        EXPECT_EQ(shot->state, ItemPoolScr::State_End);
        if (c.archer) {
            EXPECT_NEAR(obj->localEulerAngles().z, -60, 0.5f) << "it lands tilted down";
        }
        Frames(30);
        EXPECT_FALSE(obj->activeSelf()) << "back in the pool once its end played";
    }
}

TEST_F(BattlePoolsTest, AShotInFlightWhenTheBattleClosesIsFreeAndItsLandingDoesNothing) {
    GameObject* obj = Pools().GetItemObj(kArrow);
    auto* shot = obj->AddComponent<ItemPoolScr>();
    shot->InitOnShow({0, 0, 0}, {4, 0, 0}, false, false, true, 1.5f);
    // Half a second into a flight of 1.5 s, so the shot is still on its way when the pools are
    // cleared.
    Frames(30);
    Pools().RecleAllItemObj();
    EXPECT_FALSE(obj->activeSelf());
    EXPECT_EQ(Pools().FreeItemCount(kArrow), 1u);
    Frames(120);  // past its landing
    EXPECT_EQ(shot->state, ItemPoolScr::State_Moving) << "an inactive shot does not land";
    // A landing that still ran would show here as a second hand-back or in the state above.
    EXPECT_EQ(Pools().FreeItemCount(kArrow), 1u);
    EXPECT_EQ(Pools().GetItemObj(kArrow), obj);
    EXPECT_EQ(Pools().FreeItemCount(kArrow), 0u);
}

}  // namespace
