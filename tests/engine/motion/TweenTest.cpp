/*
 * Runs tweens frame by frame in a headless engine and checks object state, callback counts and
 * tween flags at exact frame numbers. Frames(n) is the clock, with 60 frames to the second, so a
 * duration turns into a frame count and an end can be checked on the frame before it and on the
 * frame itself. Callbacks write into locals of the test body through references, so the frames
 * that fire them have to run before the body returns. The handles a test keeps stay readable after
 * the tween has finished or been killed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "engine/motion/Tweens.h"
#include "support/HeadlessEngine.h"

using namespace engine;

namespace {

class TweenTest : public testsupport::EngineTest {
protected:
    // The object is created without a parent, so its local position is also its world position;
    // tests set the one and compare the other.
    GameObject* Make(Vector3 at = {}) {
        GameObject* o = GameObject::Create("T");
        o->SetLocalPosition(at);
        return o;
    }
};

TEST_F(TweenTest, AnEasedMoveEndsExactlyOnItsLastFrame) {
    // Each duration is a whole number of frames (1.25 s is 75, 0.75 s is 45), so there is one
    // exact last frame. The Back and Elastic curves are in the list because they run past their
    // ends on the way, yet must still finish on the target.
    struct Case {
        Ease ease;
        float seconds;
    } cases[] = {{Ease::OutQuad, 1},     {Ease::Linear, 0.5f},      {Ease::InOutCubic, 2.5f},
                 {Ease::OutBack, 1.25f}, {Ease::OutElastic, 0.75f}, {Ease::InBack, 1}};
    for (const Case& c : cases) {
        GameObject* o = Make({1, 1, 0});
        int completions = 0;
        auto t =
            Tweens::Move(o, {4, -2.5f, 3}, c.seconds)->SetEase(c.ease)->OnComplete([&] { ++completions; });
        int frames = static_cast<int>(std::lround(c.seconds * 60));
        Frames(frames - 1);
        EXPECT_FALSE(t->IsComplete()) << Easing::Name(c.ease);
        // The comparison is exact: one frame short, the object may be very near the target but
        // must not have reached it.
        EXPECT_NE(o->position(), Vector3(4, -2.5f, 3)) << Easing::Name(c.ease);
        Frames(1);
        EXPECT_TRUE(t->IsComplete()) << Easing::Name(c.ease);
        EXPECT_EQ(o->position(), Vector3(4, -2.5f, 3)) << Easing::Name(c.ease) << " must land on its target";
        EXPECT_EQ(completions, 1);
        // Further frames would expose a second completion call.
        Frames(5);
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(t->IsActive()) << "a finished tween goes away";
        GameObject::DestroyImmediate(o);
    }
}

TEST_F(TweenTest, DelayPostponesTheStartAndTheEnd) {
    GameObject* o = Make();
    bool started = false;
    // The 0.5 s delay takes 30 frames and the move 60, so the tween ends on frame 90.
    auto t = Tweens::MoveLocal(o, {6, 0, 0}, 1)->SetDelay(0.5f)->SetEase(Ease::Linear)->OnStart([&] {
        started = true;
    });
    o->SetLocalPosition({2, 0, 0});  // the start is read when the delay is over
    Frames(29);
    EXPECT_FALSE(started);
    // While the delay runs the tween leaves the position alone, so the value set by hand survives.
    EXPECT_EQ(o->localPosition(), Vector3(2, 0, 0));
    Frames(31);  // 1 s in: half way
    EXPECT_TRUE(started);
    // Half way from 2 to 6 is 4. Had the start been read when the tween was made, half way from 0
    // to 6 would give 3.
    EXPECT_NEAR(o->localPosition().x, 4, 1e-3);
    Frames(29);
    EXPECT_FALSE(t->IsComplete());
    Frames(1);
    EXPECT_EQ(o->localPosition(), Vector3(6, 0, 0));
}

TEST_F(TweenTest, YoyoLoopsComeBack) {
    GameObject* o = Make();
    int steps = 0;
    // Each direction counts as one loop: two loops of 0.5 s are 30 frames up to 2 and 30 frames
    // back to 1, with a step callback at the end of each.
    auto t = Tweens::Scale(o, 2, 0.5f)->SetLoops(2, LoopType::Yoyo)->OnStepComplete([&] { ++steps; });
    Frames(30);
    EXPECT_EQ(o->localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(steps, 1);
    Frames(15);
    // No ease is set here, so the point half way back is only checked to lie between the two ends.
    EXPECT_GT(o->localScale().x, 1);
    EXPECT_LT(o->localScale().x, 2);
    Frames(15);
    EXPECT_EQ(o->localScale(), Vector3(1, 1, 1));
    EXPECT_TRUE(t->IsComplete());
    EXPECT_EQ(steps, 2);

    // Endless back and forth never completes.
    auto endless = Tweens::Scale(o, 3, 0.25f)->SetLoops(Tween::kEndless, LoopType::Yoyo);
    // One loop is 15 frames. After seven, an odd number, the scale stands at the far end; after an
    // even number it would be back at 1.
    Frames(15 * 7);
    EXPECT_EQ(o->localScale(), Vector3(3, 3, 3));
    EXPECT_TRUE(endless->IsPlaying());
    EXPECT_EQ(endless->CompletedLoops(), 7);
}

TEST_F(TweenTest, RestartLoopsBeginAgainFromTheStart) {
    GameObject* o = Make();
    Tweens::MoveLocal(o, {1, 0, 0}, 0.5f)->SetEase(Ease::Linear)->SetLoops(3);
    // Frame 45 is one loop of 30 frames plus half of the second, so x has jumped back to 0 and
    // climbed to 0.5 again.
    Frames(45);
    EXPECT_NEAR(o->localPosition().x, 0.5f, 1e-4);
    Frames(45);
    // Frame 90 ends the third and last loop. The object stays at the end value, as no new loop
    // begins to put it back to 0.
    EXPECT_EQ(o->localPosition().x, 1);
}

TEST_F(TweenTest, KillingStopsTheCallbacksUnlessAskedToComplete) {
    GameObject* o = Make();
    int updates = 0, completes = 0;
    auto t =
        Tweens::MoveLocal(o, {1, 0, 0}, 1)->OnUpdate([&] { ++updates; })->OnComplete([&] { ++completes; });
    Frames(10);
    // One update comes per frame, the first frame included.
    EXPECT_EQ(updates, 10);
    t->Kill();
    Vector3 at = o->localPosition();
    // The tween had 50 frames left, so 80 run well past the point where it would have completed.
    Frames(80);
    EXPECT_EQ(updates, 10);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(o->localPosition(), at);

    auto u = Tweens::MoveLocal(o, {5, 0, 0}, 1)->OnComplete([&] { ++completes; });
    Frames(10);
    // Killing by target returns how many tweens were hit: 1, since the tween killed above no
    // longer counts. Passing true moves the tween to its end value and fires OnComplete inside the
    // call.
    EXPECT_EQ(Tweens::Kill(o, true), 1);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(o->localPosition(), Vector3(5, 0, 0));
    EXPECT_FALSE(u->IsActive());

    // Killed from inside its own update: nothing more runs.
    int ran = 0;
    TweenPtr self = Tweens::Float(0, 1, 1, [&](float) {});
    // The callback is attached after self has been assigned, and it refers to the variable rather
    // than holding a copy of the pointer, so the tween does not keep itself alive.
    self->OnUpdate([&] {
        ++ran;
        self->Kill();
    });
    self->OnComplete([&] { ++ran; });
    Frames(70);
    // The single count is the first update. Neither a second update nor the completion follows,
    // though 70 frames outlast the 1 s duration.
    EXPECT_EQ(ran, 1);
    self.reset();
}

TEST_F(TweenTest, ATweenOnADestroyedObjectStopsQuietly) {
    GameObject* o = Make();
    auto* r = o->AddComponent<SpriteRenderer>();
    int calls = 0;
    Tweens::Move(o, {3, 3, 0}, 1)->OnUpdate([&] { ++calls; })->OnComplete([&] { ++calls; });
    Tweens::Fade(r, 0, 1)->OnComplete([&] { ++calls; });
    // Giving the sequence o as its owner ties it to that object, so its callback, due at frame 30,
    // is dropped with the object too.
    auto seq = Tweens::Sequence(o);
    seq->AppendInterval(0.5f)->AppendCallback([&] { ++calls; });
    Frames(10);
    int before = calls;
    // Destroy takes effect during the next frame, not in the call, so the move still gets one
    // update there: ten calls before, eleven in the end.
    GameObject::Destroy(o);
    Frames(120);
    EXPECT_EQ(calls, before + 1) << "only the update of the frame it was destroyed in";
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, SequencesRunInOrderWithJoinsInsertsAndCallbacks) {
    GameObject* a = Make();
    GameObject* b = Make();
    std::vector<std::string> log;
    // The timeline is: 0 to 0.5 s, a moves right while b moves up; at 0.5 s "half" is logged; 0.5
    // to 1 s, a moves up. "quarter" is placed at an absolute 0.25 s, so it does not lengthen the
    // sequence.
    auto seq = Tweens::Sequence();
    seq->Append(Tweens::MoveLocal(a, {1, 0, 0}, 0.5f)->SetEase(Ease::Linear))
        ->Join(Tweens::MoveLocal(b, {0, 1, 0}, 0.5f))
        ->AppendCallback([&] { log.push_back("half"); })
        ->Append(Tweens::MoveLocal(a, {1, 2, 0}, 0.5f)->OnComplete([&] { log.push_back("a up"); }))
        ->InsertCallback(0.25f, [&] { log.push_back("quarter"); });
    seq->OnComplete([&] { log.push_back("done"); });
    EXPECT_FLOAT_EQ(seq->Duration(), 1.0f);
    Frames(15);
    EXPECT_NEAR(a->localPosition().x, 0.5f, 1e-4);
    EXPECT_GT(b->localPosition().y, 0.5f) << "the joined tween runs at the same time, with its own curve";
    Frames(15);
    EXPECT_EQ(a->localPosition(), Vector3(1, 0, 0));
    EXPECT_EQ(b->localPosition(), Vector3(0, 1, 0));
    // Callbacks fire by their time, not by the order they were added: "quarter" was added last and
    // comes first.
    EXPECT_EQ(log, (std::vector<std::string>{"quarter", "half"}));
    Frames(30);
    EXPECT_EQ(a->localPosition(), Vector3(1, 2, 0)) << "the second move starts where the first ended";
    // Both last entries fall on frame 60; the inner tween completes before the sequence that holds
    // it.
    EXPECT_EQ(log, (std::vector<std::string>{"quarter", "half", "a up", "done"}));

    // A looping sequence replays its callbacks each loop.
    int beats = 0;
    auto loop = Tweens::Sequence();
    // The callback sits right at the end of each 15-frame loop and must fire before the loop
    // starts over. Three loops end at frame 45, which leaves 15 frames to show up a fourth beat.
    loop->AppendInterval(0.25f)->AppendCallback([&] { ++beats; });
    loop->SetLoops(3);
    Frames(60);
    EXPECT_EQ(beats, 3);
}

TEST_F(TweenTest, PauseRestartAndRewind) {
    GameObject* o = Make();
    // Without auto-kill the finished tween stays active, which is what lets Restart and Rewind
    // work on it further down.
    auto t = Tweens::MoveLocal(o, {2, 0, 0}, 1)->SetEase(Ease::Linear)->SetAutoKill(false);
    Frames(30);
    t->Pause();
    Frames(30);
    // 30 of 60 frames have played, so x is 1 of 2, and the 30 paused frames add nothing.
    EXPECT_NEAR(o->localPosition().x, 1, 1e-4);
    t->Play();
    Frames(30);
    EXPECT_EQ(o->localPosition().x, 2);
    EXPECT_TRUE(t->IsActive()) << "kept for a replay";
    t->Restart();
    // Restart puts the start value back inside the call; no frame has run yet.
    EXPECT_EQ(o->localPosition().x, 0);
    Frames(15);
    EXPECT_NEAR(o->localPosition().x, 0.5f, 1e-4);
    // Rewind also goes back to the start but leaves the tween stopped, so the ten frames that
    // follow change nothing.
    t->Rewind();
    Frames(10);
    EXPECT_EQ(o->localPosition().x, 0);
    EXPECT_FALSE(t->IsPlaying());

    // Restarted from its own completion, it runs again rather than going away.
    int rounds = 0;
    TweenPtr again = Tweens::MoveLocal(Make(), {1, 0, 0}, 0.25f);
    // A round takes 15 frames, so three fit into the 60 run below. The third completion does not
    // restart, and the tween then goes away as usual.
    again->OnComplete([&] {
        if (++rounds < 3) again->Restart();
    });
    Frames(60);
    EXPECT_EQ(rounds, 3);
    EXPECT_FALSE(again->IsActive());
    again.reset();
}

TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScale) {
    GameObject* o = Make();
    auto scaled = Tweens::MoveLocal(o, {1, 0, 0}, 0.5f);
    GameObject* p = Make();
    auto free = Tweens::MoveLocal(p, {1, 0, 0}, 0.5f)->SetUnscaled();
    Time::SetTimeScale(0);
    Frames(30);
    // At time scale 0 frames still run but scaled time stands still, so only the unscaled tween
    // moves.
    EXPECT_EQ(o->localPosition().x, 0);
    EXPECT_EQ(p->localPosition().x, 1);
    // The scale is set through a static call and is not tied to this test's objects, so it is put
    // back here.
    Time::SetTimeScale(1);
}

TEST_F(TweenTest, RotationTakesTheShortWayOrTheWayGiven) {
    GameObject* o = Make();
    o->SetLocalEulerAngles({0, 0, 350});
    // From 350 to 10 the short way is 20 degrees forward, not 340 back. The angle is not wrapped,
    // so it reads 360 half way and 370 at the end.
    Tweens::RotateLocal(o, {0, 0, 10}, 1)->SetEase(Ease::Linear);
    Frames(30);
    EXPECT_NEAR(o->localEulerAngles().z, 360, 1e-3);
    Frames(30);
    EXPECT_NEAR(o->localEulerAngles().z, 370, 1e-3);

    o->SetLocalEulerAngles({0, 0, 0});
    // AsGiven keeps both full turns, so half way is 360. By the short way 720 would equal 0 and
    // nothing would turn.
    Tweens::RotateLocal(o, {0, 0, 720}, 1, RotateMode::AsGiven)->SetEase(Ease::Linear);
    Frames(30);
    EXPECT_NEAR(o->localEulerAngles().z, 360, 1e-3);
}

TEST_F(TweenTest, PathsPassTheirPointsAndShakesComeHome) {
    GameObject* o = Make({0, 0, 0});
    Tweens::MovePath(o, {{0, 0, 0}, {2, 2, 0}, {4, 0, 0}}, 1);
    float nearest = 1e9f;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        // The position is only seen once per frame, so the path may pass the middle point between
        // two samples; hence a tolerance instead of an exact hit.
        nearest = std::min(nearest, Vector3::Distance(o->position(), {2, 2, 0}));
    }
    EXPECT_LT(nearest, 0.1f);
    EXPECT_EQ(o->position(), Vector3(4, 0, 0));

    GameObject* s = Make({1, 1, 0});
    Tweens::ShakePosition(s, 0.5f, {0.5f, 0.5f, 0}, 20);
    float farthest = 0;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        farthest = std::max(farthest, Vector3::Distance(s->localPosition(), {1, 1, 0}));
    }
    EXPECT_GT(farthest, 0.1f);
    // The limit applies to the length of the offset, not to each axis: 0.5 on both axes at once
    // would be about 0.71 away.
    EXPECT_LE(farthest, 0.5f + 1e-4f);
    EXPECT_EQ(s->localPosition(), Vector3(1, 1, 0));
}

TEST_F(TweenTest, FloatAndFadeTweens) {
    float fill = 0.25f;
    GameObject* owner = Make();
    // This tween has no property of its own: it reads its start, 0.25, through the getter and
    // writes each value through the setter.
    Tweens::Float([&] { return fill; }, [&](float v) { fill = v; }, 1, 0.5f, owner);
    auto* faded = owner->AddComponent<SpriteRenderer>();
    Tweens::Fade(owner, 0, 0.5f)->SetEase(Ease::Linear);
    auto* tinted = Make()->AddComponent<SpriteRenderer>();
    Tweens::ColorTo(tinted, Color(1, 0, 0, 0.5f), 0.5f);
    Frames(15);
    EXPECT_GT(fill, 0.25f);
    // Alpha falls linearly from 1 to 0, so after 15 of 30 frames it is 0.5.
    EXPECT_NEAR(faded->color.a, 0.5f, 1e-3);
    // Green goes from 1 to 0; no ease is set, so only the range is checked on the way.
    EXPECT_GT(tinted->color.g, 0);
    EXPECT_LT(tinted->color.g, 1);
    Frames(15);
    EXPECT_EQ(fill, 1);
    EXPECT_EQ(faded->color.a, 0);
    EXPECT_EQ(tinted->color, Color(1, 0, 0, 0.5f));
}

}  // namespace
