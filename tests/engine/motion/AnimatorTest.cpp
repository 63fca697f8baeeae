/*
 * Checks the timed playback of animation clips on a small tree, a parent object with one child
 * sprite. Tests add clips as states, step whole frames and compare the pose with values worked out
 * by hand. A frame is 1/60 s, so 30 frames cover the half-second Rise clip. The animator's
 * callbacks append to one log in the order they fire, and the tests count or compare its lines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/SpriteRenderer.h"
#include "engine/motion/Animator.h"
#include "support/HeadlessEngine.h"

using namespace engine;

namespace {

class AnimatorTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        obj = GameObject::Create("Lamp");
        // The name has to match the path "Glow" given to the tracks in Rise and drop, or they
        // would not find the sprite.
        child = GameObject::Create("Glow", obj);
        glow = child->AddComponent<SpriteRenderer>();
        anim = obj->AddComponent<Animator>();
        // The callbacks are set before a test adds states, so the log also catches the entry into
        // the default state.
        anim->onStateEnter = [this](const std::string& s, int) { log.push_back("enter " + s); };
        anim->onStateEnd = [this](const std::string& s, int) { log.push_back("end " + s); };
        anim->onEvent = [this](const std::string& e) { log.push_back("event " + e); };
    }
    // The last key at 0.5 s sets the length, so y reaches 1 at frame 30 and the event falls on
    // frame 15. The looping form is called bob and the other rise, so log lines differ by name.
    static AnimationClip Rise(bool loop) {
        AnimationClip c(loop ? "bob" : "rise", loop);
        c.Track(ClipProperty::LocalPosition, {{0, {0, 0, 0}}, {0.5f, {0, 1, 0}}})
            .Track(ClipProperty::Alpha, {ClipKey::Alpha(0, 1), ClipKey::Alpha(0.5f, 0)}, "Glow")
            .Event(0.25f, "mid");
        return c;
    }
    int Count(const std::string& line) const {
        return static_cast<int>(std::count(log.begin(), log.end(), line));
    }
    GameObject* obj = nullptr;
    GameObject* child = nullptr;
    SpriteRenderer* glow = nullptr;
    Animator* anim = nullptr;
    std::vector<std::string> log;
};

TEST_F(AnimatorTest, AStateThatDoesNotLoopReportsItsEndOnce) {
    anim->AddState(Rise(false));
    // 29 frames are 0.483 s, or 0.967 of the clip: one frame short of its end.
    Frames(29);
    AnimatorStateInfo info = anim->GetCurrentStateInfo();
    EXPECT_TRUE(info.IsName("rise"));
    EXPECT_LT(info.normalizedTime, 1);
    EXPECT_EQ(Count("end rise"), 0);
    Frames(1);
    EXPECT_GE(anim->GetCurrentStateInfo().normalizedTime, 1);
    EXPECT_EQ(obj->localPosition(), Vector3(0, 1, 0));
    EXPECT_EQ(glow->color.a, 0) << "tracks reach children by path";
    Frames(60);
    EXPECT_EQ(Count("end rise"), 1);
    EXPECT_EQ(Count("event mid"), 1);
    EXPECT_EQ(obj->localPosition(), Vector3(0, 1, 0)) << "holds its last frame";
    // Time keeps counting after the end: 90 frames are 1.5 s, three clip lengths, while the pose
    // stays put.
    EXPECT_GT(anim->GetCurrentStateInfo().normalizedTime, 2);

    anim->Play("rise");
    Frames(30);
    EXPECT_EQ(Count("end rise"), 2) << "each play reports once";
}

TEST_F(AnimatorTest, ALoopingStateRepeatsItsEventsAndNeverEnds) {
    anim->AddState(Rise(true));
    Frames(90);  // three loops
    EXPECT_EQ(Count("event mid"), 3);
    EXPECT_EQ(Count("end bob"), 0);
    EXPECT_NEAR(anim->GetCurrentStateInfo().normalizedTime, 3, 1e-4);
    Frames(8);
    // Eight frames into the fourth loop is 8/60 s of a 0.5 s climb, hence 8/30.
    EXPECT_NEAR(obj->localPosition().y, 8 / 30.0f, 1e-4);
}

TEST_F(AnimatorTest, DefaultStatePlayAndCrossFade) {
    anim->AddState(Rise(true));  // the first state is the default
    AnimationClip drop("drop");
    // Both keys hold y at -2, so any change in y after the switch comes from the fade alone.
    drop.Track(ClipProperty::LocalPosition, {{0, {0, -2, 0}}, {1, {0, -2, 0}}})
        .Track(ClipProperty::Sprite, {ClipKey::Sprite(0, "anim_a"), ClipKey::Sprite(0.5f, "anim_b")}, "Glow");
    anim->AddState(drop);
    Frames(1);
    EXPECT_EQ(log.front(), "enter bob");

    Frames(14);  // bob is at y 0.5
    ASSERT_TRUE(anim->CrossFade("drop", 0.2f));
    EXPECT_EQ(log.back(), "enter drop");
    Frames(6);  // half way through the fade: between 0.5 and -2
    EXPECT_TRUE(anim->IsInTransition());
    // The fade starts from the pose bob had when it began. Had bob kept rising, it would be at 0.7
    // by now and the mix would be -0.65, not -0.75.
    EXPECT_NEAR(obj->localPosition().y, (0.5f + -2) / 2, 1e-3);
    Frames(6);
    EXPECT_FALSE(anim->IsInTransition());
    EXPECT_EQ(obj->localPosition().y, -2);
    EXPECT_EQ(glow->sprite->name, "anim_a");
    Frames(20);
    // 32 frames after the switch is 0.533 s, just past the sprite key at 0.5 s.
    EXPECT_EQ(glow->sprite->name, "anim_b");

    EXPECT_FALSE(anim->Play("no such state"));
    EXPECT_TRUE(anim->GetCurrentStateInfo().IsName("drop"));
}

TEST_F(AnimatorTest, LayersPlayTheirOwnStates) {
    anim->AddState(Rise(false), 0);
    AnimationClip spin("spin", true);
    spin.Track(ClipProperty::LocalRotation, {{0, {0, 0, 0}}, {1, {0, 0, 360}}});
    anim->AddState(spin, 1);
    Frames(15);
    EXPECT_TRUE(anim->GetCurrentStateInfo(0).IsName("rise"));
    EXPECT_TRUE(anim->GetCurrentStateInfo(1).IsName("spin"));
    EXPECT_NEAR(anim->GetCurrentStateInfo(0).normalizedTime, 0.5f, 1e-4);
    EXPECT_NEAR(anim->GetCurrentStateInfo(1).normalizedTime, 0.25f, 1e-4);
    // The same 0.25 s is half of rise but a quarter of spin, so 90 of 360 degrees. The layers
    // drive different properties, so both results can be seen.
    EXPECT_NEAR(obj->localEulerAngles().z, 90, 1e-3);
    EXPECT_NEAR(obj->localPosition().y, 0.5f, 1e-4);
    EXPECT_FALSE(anim->GetCurrentStateInfo(2).valid);
}

TEST_F(AnimatorTest, ADisabledAnimatorStandsStill) {
    anim->AddState(Rise(false));
    Frames(10);
    anim->SetEnabled(false);
    float y = obj->localPosition().y;
    Frames(30);
    EXPECT_EQ(obj->localPosition().y, y);
    anim->SetEnabled(true);
    Frames(30);
    // Thirty frames reach the end whether playback resumes or starts over, so this shows only that
    // the animator runs again.
    EXPECT_EQ(obj->localPosition().y, 1);
}

}  // namespace
