/*
 * Checks how coroutines are driven by the engine's frames: when they start, what wakes them, and
 * what ends them. Routines are started on a host object and report through counters, logs or frame
 * numbers held by the test, which then steps the frames by hand. Since each frame lasts exactly
 * 1/60 s, the frame in which a wait ends can be stated outright.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "support/HeadlessEngine.h"

using namespace engine;

namespace {

class RoutineTest : public testsupport::EngineTest {};

// Counts before it waits, so the first step happens inside Start and a total of n needs n - 1
// frames to be reached. The counter is written through a pointer and must outlive the routine.
Routine CountFrames(int* steps, int total) {
    for (int i = 0; i < total; ++i) {
        ++*steps;
        co_await WaitFrames(1);
    }
}

Routine Child(std::vector<int>* log) {
    log->push_back(2);
    co_await WaitFrames(2);
    log->push_back(3);
}

Routine Parent(std::vector<int>* log) {
    log->push_back(1);
    co_await Child(log);
    log->push_back(4);
}

TEST_F(RoutineTest, RunsAtOnceUntilItsFirstWaitThenOncePerFrame) {
    GameObject* host = GameObject::Create("Host");
    int steps = 0;
    Routines::Start(host, CountFrames(&steps, 3));
    EXPECT_EQ(steps, 1);
    Frames(1);
    EXPECT_EQ(steps, 2);
    // The first of these frames takes the third step and the next one lets the loop end; the rest
    // must change nothing.
    Frames(5);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(Routines::RunningCount(), 0u);
}

TEST_F(RoutineTest, ChildRoutineRunsToItsEndBeforeTheParentGoesOn) {
    GameObject* host = GameObject::Create("Host");
    std::vector<int> log;
    Routines::Start(host, Parent(&log));
    EXPECT_EQ(log, (std::vector<int>{1, 2}));
    // The child waits two frames, so the first one moves neither routine. In the second the child
    // ends and the parent goes on within the same frame.
    Frames(1);
    EXPECT_EQ(log, (std::vector<int>{1, 2}));
    Frames(1);
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(RoutineTest, SecondsConditionsAndEndOfFrame) {
    GameObject* host = GameObject::Create("Host");
    double resumedAt = -1;
    bool flag = false, sawFlag = false, endOfFrame = false;
    Routines::Start(host, [&]() -> Routine {
        co_await WaitSeconds(0.5);
        resumedAt = Time::timeAsDouble();
        co_await WaitUntil([&] { return flag; });
        sawFlag = true;
        co_await WaitEndOfFrame();
        endOfFrame = true;
    });
    // 29 frames make about 0.483 s, just short of the wait; resumedAt keeps its -1 until the
    // routine wakes.
    Frames(29);
    EXPECT_LT(resumedAt, 0);
    Frames(1);
    EXPECT_NEAR(resumedAt, 0.5, 1e-6);  // the 30th frame at 1/60 s
    Frames(3);
    EXPECT_FALSE(sawFlag);
    flag = true;
    Frames(1);
    EXPECT_TRUE(sawFlag);
    EXPECT_TRUE(endOfFrame);  // the same frame, after drawing
}

TEST_F(RoutineTest, RealSecondsIgnoreTheTimeScaleAndOperationsResumeWhenDone) {
    GameObject* host = GameObject::Create("Host");
    Templates::Register("Waits/Row", [](GameObject&) {});
    int64_t realAt = -1, gameAt = -1, foundAt = -1, missingAt = -1;
    bool found = false, missing = true;
    Time::SetTimeScale(0);  // the game clock stands still (a pause)
    Routines::Start(host, [&]() -> Routine {
        co_await WaitSecondsRealtime(0.5);
        realAt = Time::frameCount();
    });
    Routines::Start(host, [&]() -> Routine {
        co_await WaitSeconds(0.5);
        gameAt = Time::frameCount();
    });
    auto row = Templates::LoadAsync("Waits/Row");
    auto none = Templates::LoadAsync("Waits/Nothing");
    EXPECT_FALSE(row->isDone());
    Routines::Start(host, [&, row]() -> Routine {
        co_await WaitDone(row);
        foundAt = Time::frameCount();
        found = row->exists;
    });
    Routines::Start(host, [&, none]() -> Routine {
        co_await WaitDone(none);
        missingAt = Time::frameCount();
        missing = !none->exists;
    });
    Frames(2);
    EXPECT_TRUE(row->isDone());
    EXPECT_TRUE(found);
    EXPECT_TRUE(missing);
    EXPECT_GT(foundAt, 0);
    // A load that finds nothing must also wake its waiter, and in the same frame as one that
    // succeeds.
    EXPECT_EQ(missingAt, foundAt);
    Frames(28);
    EXPECT_EQ(realAt, 30);  // half a second of frames at 1/60 s
    EXPECT_EQ(gameAt, -1);
    Time::SetTimeScale(1);
    // The 30 paused frames count for nothing: the half second of game time starts here and ends at
    // frame 60.
    Frames(30);
    EXPECT_EQ(gameAt, 60);
}

TEST_F(RoutineTest, StopOneStopAllAndStopOnDestroy) {
    GameObject* host = GameObject::Create("Host");
    int a = 0, b = 0, c = 0;
    RoutineId ra = Routines::Start(host, CountFrames(&a, 100));
    Routines::Start(host, CountFrames(&b, 100));
    GameObject* other = GameObject::Create("Other");
    Routines::Start(other, CountFrames(&c, 100));
    Frames(2);
    Routines::Stop(ra);
    EXPECT_FALSE(Routines::IsRunning(ra));
    Frames(2);
    // One step at the start and one in each of two frames gives 3 before the stop; b ran two
    // frames longer and has 5.
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 5);
    Routines::StopAll(host);
    GameObject::Destroy(other);
    Frames(3);
    EXPECT_EQ(b, 5);
    EXPECT_EQ(c, 6);  // ran through the frame of the destroy, not after
    EXPECT_EQ(Routines::RunningCount(), 0u);
}

TEST_F(RoutineTest, ErrorInsideARoutineStopsOnlyThatRoutine) {
    GameObject* host = GameObject::Create("Host");
    int steps = 0;
    Routines::Start(host, []() -> Routine {
        // Waiting first makes the error arise while a frame is running, not inside Start.
        co_await WaitFrames(1);
        throw std::runtime_error("boom");
    });
    Routines::Start(host, CountFrames(&steps, 3));
    Frames(3);
    EXPECT_EQ(steps, 3);
}

TEST_F(RoutineTest, FixedStepClocksRepeatFrameForFrame) {
    Frames(6000);
    // Needs clocks kept in double: adding up the float 1/60 over 6000 frames would drift by about
    // 5e-6, beyond the tolerance.
    EXPECT_NEAR(Time::timeAsDouble(), 100.0, 1e-6);
    EXPECT_NEAR(Time::realtimeSinceStartupAsDouble(), 100.0, 1e-6);
    EXPECT_EQ(Time::frameCount(), 6000);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 60.0f);
    // Moves the real-time clock forward without running a frame.
    Time::Jump(30);
    EXPECT_NEAR(Time::realtimeSinceStartupAsDouble(), 130.0, 1e-6);
}

TEST_F(RoutineTest, FixedUpdateRunsFiftyTimesASecond) {
    struct Counter : ComponentT<Counter> {
        int n = 0;
        void FixedUpdate() override { ++n; }
    };
    auto* c = GameObject::Create("C")->AddComponent<Counter>();
    // 61 frames are about 1.017 s, which holds 50 whole steps of 0.02 s; the tolerance covers a
    // step that falls on a boundary.
    Frames(61);  // the first frame starts the component
    EXPECT_NEAR(c->n, 50, 1);
}

}  // namespace
