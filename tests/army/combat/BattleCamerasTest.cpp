// The battle's camera rigs and ground: the opening sweep, follows within the
// field's ends, shakes with the flash, the side rigs merging into the single
// view, and one variant of each scenery group.
#include <gtest/gtest.h>

#include <string>

#include "army/combat/CombatArt.h"
#include "army/combat/CombatTestSupport.h"
#include "army/combat/FightMapController.h"
#include "army/combat/MyCameraControl.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Time.h"

namespace {

using engine::GameObject;

// Creates a director with its three rigs but opens no battle. The cases place plain objects as
// targets, set the field's limits by hand where they matter, let a few frames pass and read the
// rigs back.
class BattleCamerasTest : public combattest::CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        flash = GameObject::Create("flash");
        CombatSceneManager::ScreenParts parts;
        // The flash is the only screen part handed over, since the shake is the only thing here
        // that shows one.
        parts.ScreenTwinkleUI = flash;
        director = CombatSceneManager::CreateView(parts);
        Frames(1);
    }
    MyCameraControl& Center() { return *director->cameraCenter.Get(); }
    MyCameraControl& Left() { return *director->cameraLeft.Get(); }
    MyCameraControl& Right() { return *director->cameraRight.Get(); }
    // Which view is on screen is read from the cameras: a rig may go on following its target while
    // its camera is off.
    static bool Drawn(MyCameraControl& rig) { return rig.MyCamera.Get()->enabled(); }

    CombatSceneManager* director = nullptr;
    GameObject* flash = nullptr;
};

TEST_F(BattleCamerasTest, TheOpeningSweepRunsFourUnitsASecond) {
    // A negative time means the sweep has not ended yet; the callback overwrites it.
    double ended = -1;
    const double start = engine::Time::timeAsDouble();
    Center().Preview(-12, 12, [&ended] { ended = engine::Time::timeAsDouble(); });
    EXPECT_FLOAT_EQ(Center().GetPosX(), -12);
    EXPECT_EQ(Center().State, MyCameraControl::State_PreviewAllCamera);
    ASSERT_TRUE(RunUntil([&ended] { return ended >= 0; }, 60 * 10));
    // From -12 to 12 is 24 units, which takes 6 s at 4 units a second. The tolerance of 0.05 s is
    // three frames.
    EXPECT_NEAR(ended - start, 6.0, 0.05);
    // The last step may carry the rig slightly past 12, so the end is checked as a lower bound.
    EXPECT_GE(Center().GetPosX(), 12);
    EXPECT_EQ(Center().State, MyCameraControl::State_None);
}

TEST_F(BattleCamerasTest, AFollowKeepsItsFirstTargetAndEndsWhenItLeavesTheField) {
    director->leftLimit = -6;
    director->rightLimit = 6;
    GameObject* first = GameObject::Create("first");
    GameObject* second = GameObject::Create("second");
    first->SetPosition({1, 0, 0});
    second->SetPosition({-2, 0, 0});
    Left().SetFollowTarget(first);
    // A rig that already has a target ignores a new one, so this call must leave the first in
    // place.
    Left().SetFollowTarget(second);
    EXPECT_EQ(Left().targetTrans.Get(), first);
    Frames(3);
    EXPECT_FLOAT_EQ(Left().GetPosX(), 1);
    // The follow reaches beyond the limit by half the rig's width. 0.01 inside this edge the rig
    // still follows; 0.5 outside it lets go.
    const float edge = director->rightLimit + Left().cameraHalfWidth;
    first->SetPosition({edge - 0.01f, 0, 0});
    Frames(3);
    EXPECT_NEAR(Left().GetPosX(), edge - 0.01f, 1e-4);
    first->SetPosition({edge + 0.5f, 0, 0});  // past the opposing rear by more than half a rig
    Frames(3);
    EXPECT_EQ(Left().State, MyCameraControl::State_None);
    EXPECT_NEAR(Left().GetPosX(), edge - 0.01f, 1e-4) << "the rig stays where it was";
    // Destroy takes effect at the end of the frame, so the rig is given a target that still exists
    // and loses it right after. It must drop to None instead of following an object that is gone.
    GameObject::Destroy(second);
    Center().SetAllCarmerFollow(second);  // gone by the end of the frame
    Frames(3);
    EXPECT_EQ(Center().State, MyCameraControl::State_None);
}

TEST_F(BattleCamerasTest, AShakeDuringAShakeChangesNothingAndTheFlashGoesAfterHalfASecond) {
    Center().ScreenShake(true);
    EXPECT_TRUE(Center().IsShaking());
    EXPECT_TRUE(flash->activeSelf());
    Frames(15);
    Center().ScreenShake(true);  // ignored: the first runs on
    // 15 + 16 = 31 frames, about 0.52 s from the first shake but only 0.27 s from the second. Had
    // the second restarted the timer, the rig would still be shaking here.
    Frames(16);                  // 0.52 s from the first
    EXPECT_FALSE(Center().IsShaking());
    EXPECT_FALSE(flash->activeSelf());
    director->ScreenShake(true);
    director->ScreenShake(false);  // stopping hides the flash at once
    EXPECT_FALSE(flash->activeSelf());
    EXPECT_FALSE(Left().IsShaking());
}

TEST_F(BattleCamerasTest, TheSideRigsMergeIntoTheSingleViewWhileTheyMeet) {
    director->leftLimit = -12;
    director->rightLimit = 12;
    director->CameraSate(false);
    GameObject* own = GameObject::Create("own");
    GameObject* enemy = GameObject::Create("enemy");
    own->SetPosition({-8, 0, 0});
    enemy->SetPosition({8, 0, 0});
    Left().SetFollowTarget(own);
    Right().SetFollowTarget(enemy);
    // The targets are 16 units apart here, which keeps the view split. At 2 units apart, below,
    // the centre camera takes over and both side cameras go off.
    Frames(3);
    EXPECT_FALSE(Drawn(Center()));
    EXPECT_TRUE(Drawn(Left()));
    own->SetPosition({-1, 0, 0});
    enemy->SetPosition({1, 0, 0});
    Frames(3);
    EXPECT_TRUE(Drawn(Center()));
    EXPECT_FALSE(Drawn(Left()));
    EXPECT_FALSE(Drawn(Right()));
    // Merging swaps the targets: each side rig ends up on the figure the other one was following.
    EXPECT_EQ(Right().targetTrans.Get(), own) << "the right rig follows the player's figure";
    EXPECT_EQ(Left().targetTrans.Get(), enemy);
    // Apart again: the split view.
    own->SetPosition({-9, 0, 0});
    enemy->SetPosition({9, 0, 0});
    Frames(3);
    EXPECT_TRUE(Drawn(Left()));
    EXPECT_FALSE(Drawn(Center()));
}

TEST_F(BattleCamerasTest, EveryGroundShowsOneVariantOfEachSceneryGroup) {
    for (int chapter = 1; chapter <= CombatArt::kChapters; ++chapter) {
        SCOPED_TRACE(chapter);
        GameObject* ground = engine::Templates::Instantiate("UI/" + CombatArt::GroundName(chapter));
        ASSERT_NE(ground, nullptr);
        Frames(1);
        auto* map = ground->GetComponent<FightMapController>();
        ASSERT_NE(map, nullptr);
        const char* groups[3] = {"map_sky", "map_hill", "map_ground"};
        for (int g = 0; g < 3; ++g) {
            GameObject* holder = ground->Find(groups[g]);
            ASSERT_NE(holder, nullptr);
            // With a single variant, showing one would prove no choice, so a group needs at least
            // two.
            EXPECT_GE(holder->childCount(), 2);
            int shown = 0;
            // activeSelf adds 1 for a visible child, so the sum is the number of variants on show.
            for (const auto& child : holder->children()) shown += child->activeSelf();
            EXPECT_EQ(shown, 1) << groups[g];
            // Shown takes the groups in the order of the array above: 0 sky, 1 hill, 2 ground.
            EXPECT_NE(map->Shown(g), nullptr);
        }
        EXPECT_EQ(ground->Find("map_hill")->childCount(), 3);
    }
}

}  // namespace
