/*
 * Pushes raw pointer, wheel and key events into the input queue, steps the engine at 60 frames a
 * second and compares the gestures the recorder collected with what was expected. Time passes only
 * through Frames, so a count of frames stands for a hold or a pause, and distances are given in
 * centimetres and turned into pixels. Cases in a loop clear the recorder first and leave enough
 * idle frames between strokes that one does not pair with the next. Phases matter as well as
 * kinds: drags and pinches must open with Started and close with Ended.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "GestureRecorder.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/input/GestureRecognizer.h"
#include "support/HeadlessEngine.h"

using namespace engine;

namespace {

class GestureTest : public testsupport::GestureEngineTest {
protected:
    // Queues the event without running a frame, so several pushes in a row reach the recognizer
    // within the same frame. Button 1 is the main button, 3 the right one.
    static void Push(InputEventType t, Vector2 p, int pointer = 0, int button = 1, bool ctrl = false) {
        InputEvent e(t, p, pointer);
        e.button = button;
        e.ctrl = ctrl;
        InputQueue::Push(e);
    }
    // A press held for `frames` frames at `p`, lifted on the frame after.
    void Press(Vector2 p, int frames, int pointer = 0) {
        Push(InputEventType::PointerDown, p, pointer);
        Frames(frames);
        Push(InputEventType::PointerUp, p, pointer);
        Frames(1);
    }
    // The thresholds are physical lengths, so tests scale by the recognizer's own density: at 160
    // dpi, 0.4 cm is about 25 px.
    static float Cm(float cm) { return cm * GestureRecognizer::PixelsPerCm(); }
};

using K = GestureKind;

TEST_F(GestureTest, HoldTimeDecidesBetweenTapAndLongPress) {
    // 60 frames a second; a long press takes 0.8 s, i.e. 48 frames.
    struct Case {
        int heldFrames;
        std::vector<K> expected;
    } cases[] = {
        {1, {K::Tap}},
        {30, {K::Tap}},
        {47, {K::Tap}},
        {49, {K::LongPress, K::Tap}},
        {120, {K::LongPress, K::Tap}},
    };
    for (const Case& c : cases) {
        rec->seen.clear();
        Press({100, 100}, c.heldFrames);
        Frames(30);  // far enough apart that no double tap forms
        EXPECT_EQ(rec->Kinds(), c.expected) << "held " << c.heldFrames << " frames";
    }
}

TEST_F(GestureTest, LongPressFiresWhileHeldAndItsLiftIsATap) {
    Push(InputEventType::PointerDown, {50, 60});
    // 47 frames are 0.783 s, just short of the limit; the two after them make 0.817 s.
    Frames(47);
    EXPECT_TRUE(rec->seen.empty());
    Frames(2);
    ASSERT_EQ(rec->Kinds(), std::vector<K>{K::LongPress});
    // The hold is noticed only when a frame runs, so the reported time may be up to one frame off
    // 0.8 s.
    EXPECT_NEAR(rec->seen[0].elapsed, 0.8f, 1.0f / 60 + 1e-4f);
    Frames(30);
    EXPECT_EQ(rec->seen.size(), 1u) << "a long press is reported once";
    Push(InputEventType::PointerUp, {50, 60});
    Frames(1);
    EXPECT_EQ(rec->Kinds(), (std::vector<K>{K::LongPress, K::Tap}));
    // That lift does not begin a double tap with the next quick tap.
    Press({50, 60}, 2);
    EXPECT_EQ(rec->Kinds(), (std::vector<K>{K::LongPress, K::Tap, K::Tap}));
}

TEST_F(GestureTest, DoubleTapNeedsBothTimeAndPlace) {
    // The limits lie between the rows: a pause of 5 frames (0.08 s) pairs and one of 25 (0.42 s)
    // does not; 0.4 cm (25 px) pairs and 0.8 cm (50 px) does not.
    struct Case {
        const char* what;
        int gapFrames;  // between the first lift and the second press
        float offsetCm;
        std::vector<K> expected;
    } cases[] = {
        {"quick, same place", 5, 0, {K::Tap, K::DoubleTap}},
        {"quick, a little apart", 5, 0.4f, {K::Tap, K::DoubleTap}},
        {"too late", 25, 0, {K::Tap, K::Tap}},
        {"too far", 5, 0.8f, {K::Tap, K::Tap}},
    };
    for (const Case& c : cases) {
        rec->seen.clear();
        Press({200, 150}, 2);
        Frames(c.gapFrames);
        Press({200 + Cm(c.offsetCm), 150}, 2);
        // Longer than the 25 frames that are already too late for a double tap, so the next case
        // starts clean.
        Frames(40);
        EXPECT_EQ(rec->Kinds(), c.expected) << c.what;
    }
    // A third quick tap after a double tap starts afresh.
    rec->seen.clear();
    for (int i = 0; i < 3; ++i) Press({300, 100}, 1);
    // The double tap uses up both taps; if the second still counted, the third would report
    // another DoubleTap.
    EXPECT_EQ(rec->Kinds(), (std::vector<K>{K::Tap, K::DoubleTap, K::Tap}));
}

TEST_F(GestureTest, DragStartsPastItsThresholdAndReportsDeltas) {
    // Under the threshold the press stays a tap.
    Push(InputEventType::PointerDown, {100, 100});
    // 0.2 cm is 12.6 px, under the 15.7 px at which a drag begins.
    Push(InputEventType::PointerMove, {100 + Cm(0.2f), 100});
    Frames(2);
    Push(InputEventType::PointerUp, {100 + Cm(0.2f), 100});
    Frames(1);
    EXPECT_EQ(rec->Kinds(), std::vector<K>{K::Tap});

    rec->seen.clear();
    // Keeps the tap above from pairing with the next press.
    Frames(30);
    Push(InputEventType::PointerDown, {100, 100});
    Frames(1);
    for (int i = 1; i <= 5; ++i) {
        Push(InputEventType::PointerMove, {100 + i * 10.0f, 100 - i * 4.0f});
        Frames(1);
    }
    // The pause also takes the stroke past the time allowed for a swipe, so drags are all that is
    // reported.
    Frames(60);  // holding still after moving is no long press
    Push(InputEventType::PointerUp, {150, 80});
    Frames(1);
    auto drags = rec->Of(K::Drag);
    ASSERT_EQ(rec->seen.size(), drags.size()) << "a drag is neither a tap nor a long press";
    // 10 px is under 0.25 cm (15.7 px at 160 dpi); the second move crosses it.
    ASSERT_EQ(drags.size(), 5u);
    EXPECT_EQ(drags.front()->phase, GesturePhase::Started);
    EXPECT_EQ(drags.back()->phase, GesturePhase::Ended);
    Vector2 sum;
    for (auto* d : drags) sum += d->deltaMove;
    // The deltas add up to the whole stroke, so the first 10 px, made before the drag was
    // recognised, are not lost: a map that follows the deltas stays under the finger.
    EXPECT_NEAR(sum.x, 50, 1e-3);
    EXPECT_NEAR(sum.y, -20, 1e-3);
    EXPECT_EQ(drags.back()->totalMove, Vector2(50, -20));
    EXPECT_EQ(drags.front()->startPosition, Vector2(100, 100));
    EXPECT_EQ(drags.front()->fingerIndex(), 0);
}

TEST_F(GestureTest, AQuickLongFlickIsASwipeInItsMainDirection) {
    // 1 cm is 63 px at 160 dpi; a swipe needs 1 cm within 0.5 s at 4 cm/s or more.
    struct Case {
        const char* what;
        Vector2 move;  // over the whole stroke
        int frames;    // moves, one a frame
        SwipeDirection expected;
    } cases[] = {
        {"right", {2, 0.5f}, 6, SwipeDirection::Right},    {"left", {-2, 0.4f}, 6, SwipeDirection::Left},
        {"up", {0.3f, 1.5f}, 6, SwipeDirection::Up},       {"down", {-0.5f, -1.8f}, 6, SwipeDirection::Down},
        {"too short", {0.8f, 0}, 4, SwipeDirection::None}, {"too slow", {3, 0}, 60, SwipeDirection::None},
    };
    for (const Case& c : cases) {
        rec->seen.clear();
        Vector2 from{300, 200};
        Push(InputEventType::PointerDown, from);
        Frames(1);
        Vector2 to = from + Vector2(Cm(c.move.x), Cm(c.move.y));
        for (int i = 1; i <= c.frames; ++i) {
            // Even steps along a straight line; the last one lands on the end point, so the lift
            // adds no movement.
            Push(InputEventType::PointerMove, from + (to - from) * (static_cast<float>(i) / c.frames));
            Frames(1);
        }
        Push(InputEventType::PointerUp, to);
        Frames(30);
        auto swipes = rec->Of(K::Swipe);
        EXPECT_GT(rec->Count(K::Drag), 0) << c.what << ": the stroke is a drag as well";
        EXPECT_EQ(rec->Count(K::Tap), 0) << c.what;
        if (c.expected == SwipeDirection::None) {
            EXPECT_TRUE(swipes.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(swipes.size(), 1u) << c.what;
        EXPECT_EQ(swipes[0]->direction, c.expected) << c.what;
        EXPECT_NEAR(swipes[0]->totalMove.x, to.x - from.x, 1e-3) << c.what;
        EXPECT_NEAR(swipes[0]->totalMove.y, to.y - from.y, 1e-3) << c.what;
    }
}

TEST_F(GestureTest, TwoFingerPinchReportsCentimetresAndFactor) {
    Push(InputEventType::PointerDown, {200, 180}, 1);
    // The first finger is down alone for a frame, yet must not leave a tap or a drag once the
    // second joins it.
    Frames(1);
    Push(InputEventType::PointerDown, {300, 180}, 2);
    Frames(1);
    for (int i = 1; i <= 10; ++i) {
        // Both fingers move within one frame, so their midpoint stays at (250, 180) while the gap
        // grows by 10 px a step, from 100 to 200.
        Push(InputEventType::PointerMove, {200 - i * 5.0f, 180}, 1);
        Push(InputEventType::PointerMove, {300 + i * 5.0f, 180}, 2);
        Frames(1);
    }
    Push(InputEventType::PointerUp, {150, 180}, 1);
    Push(InputEventType::PointerUp, {350, 180}, 2);
    // Long enough for a late tap or long press from either finger to show up.
    Frames(60);
    auto pinches = rec->Of(K::Pinch);
    ASSERT_EQ(rec->seen.size(), pinches.size()) << "fingers of a pinch make no taps or drags";
    ASSERT_GE(pinches.size(), 3u);
    EXPECT_EQ(pinches.front()->phase, GesturePhase::Started);
    EXPECT_EQ(pinches.back()->phase, GesturePhase::Ended);
    float delta = 0;
    for (auto* p : pinches) delta += p->pinchDelta;
    // The gap grew by 100 px, about 1.59 cm at 63 px a centimetre.
    EXPECT_NEAR(delta, 100 / GestureRecognizer::PixelsPerCm(), 1e-3);
    // The last report is Ended, so the one before it holds the final values: 200 px over 100 px
    // gives a scale of 2.
    const Gesture& last = *pinches[pinches.size() - 2];
    EXPECT_EQ(last.phase, GesturePhase::Updated);
    EXPECT_NEAR(last.pinchScale, 2.0f, 1e-4);
    EXPECT_EQ(last.position, Vector2(250, 180));
    EXPECT_EQ(last.fingers.size(), 2u);
}

TEST_F(GestureTest, WheelAndCtrlDragPinchOnTheDesktop) {
    GestureSettings s = GestureRecognizer::Get().settings;
    InputEvent wheel(InputEventType::Wheel, {320, 180});
    wheel.wheel = {0, 1};
    InputQueue::Push(wheel);
    Frames(1);
    InputQueue::Push(wheel);
    Frames(1);
    auto pinches = rec->Of(K::Pinch);
    ASSERT_EQ(pinches.size(), 3u);  // started, two steps
    // A wheel has no fingers and so no gap. The recognizer supposes one of nominalGapCm, and each
    // notch widens it by wheelStepCm; the scale is the widened gap over the first.
    EXPECT_NEAR(pinches.back()->pinchScale, (s.nominalGapCm + 2 * s.wheelStepCm) / s.nominalGapCm, 1e-5);
    EXPECT_NEAR(pinches[1]->pinchDelta + pinches[2]->pinchDelta, 2 * s.wheelStepCm, 1e-5);
    EXPECT_TRUE(pinches.back()->fromWheel);
    Frames(20);  // the wheel pinch ends after a quiet spell
    // Fetched anew, because the Ended gesture recorded meanwhile may have moved the storage that
    // the earlier pointers lead into.
    ASSERT_EQ(rec->Of(K::Pinch).back()->phase, GesturePhase::Ended);

    rec->seen.clear();
    Push(InputEventType::PointerDown, {320, 180}, 0, 1, true);
    Frames(1);
    Push(InputEventType::PointerMove, {320, 180 + Cm(1)}, 0, 1, true);
    Frames(1);
    Push(InputEventType::PointerUp, {320, 180 + Cm(1)}, 0, 1, true);
    Frames(1);
    pinches = rec->Of(K::Pinch);
    ASSERT_EQ(rec->seen.size(), pinches.size());
    // Started, one update and Ended; the check above shows that the ctrl-drag is not reported as a
    // plain drag too.
    ASSERT_EQ(pinches.size(), 3u);
    EXPECT_NEAR(pinches[1]->pinchDelta, 1.0f, 1e-4) << "moving up 1 cm spreads by 1 cm";
    EXPECT_EQ(pinches[2]->phase, GesturePhase::Ended);

    // A ctrl-click that does not move is a plain tap.
    rec->seen.clear();
    Frames(30);
    Push(InputEventType::PointerDown, {320, 180}, 0, 1, true);
    Frames(1);
    Push(InputEventType::PointerUp, {320, 180}, 0, 1, true);
    Frames(1);
    EXPECT_EQ(rec->Kinds(), std::vector<K>{K::Tap});
}

TEST_F(GestureTest, RightClickBackKeyAndTheObjectUnderTheFinger) {
    GameObject* camObj = GameObject::Create("Cam");
    camObj->SetTag("MainCamera");
    camObj->SetLocalPosition({0, 0, -10});
    camObj->AddComponent<Camera>()->orthographicSize = 5;  // 36 px a unit on 640x360
    GameObject* box = GameObject::Create("Box");
    box->SetLocalPosition({2, 1, 0});
    box->AddComponent<BoxCollider2D>()->size = {1, 1};
    Frames(1);

    // The view is 10 units high, so 360 px give 36 px a unit. The box at (2, 1) is drawn 72 px
    // right of and 36 px above the centre (320, 180).
    Press({320 + 72, 180 + 36}, 2);
    ASSERT_EQ(rec->seen.size(), 1u);
    EXPECT_EQ(rec->seen[0].Selection(), box);
    EXPECT_EQ(rec->seen[0].startSelection.Get(), box);
    Frames(30);
    Press({10, 10}, 2);
    // A press over empty ground still reports its tap, with a null selection.
    EXPECT_EQ(rec->seen.back().Selection(), nullptr);

    rec->seen.clear();
    Push(InputEventType::PointerDown, {320 + 72, 180 + 36}, 0, 3);
    Frames(1);
    Push(InputEventType::PointerUp, {320 + 72, 180 + 36}, 0, 3);
    Frames(1);
    // A single report: the right button gives no Tap beside its RightClick.
    ASSERT_EQ(rec->Kinds(), std::vector<K>{K::RightClick});
    EXPECT_EQ(rec->seen[0].button, 3);
    EXPECT_EQ(rec->seen[0].Selection(), box);

    InputEvent esc(InputEventType::KeyDown);
    esc.key = "escape";
    InputQueue::Push(esc);
    Frames(1);
    EXPECT_EQ(rec->backs, 1);
    EXPECT_TRUE(Input::GetBackDown()) << "keys still reach Input";
}

TEST_F(GestureTest, SubscribersEndWithTheirOwnerAndListenersWithThemselves) {
    GameObject* owner = GameObject::Create("Owner");
    int calls = 0;
    GestureRecognizer::Get().Subscribe([&](const Gesture&) { ++calls; }, owner);
    Press({5, 5}, 1);
    EXPECT_EQ(calls, 1);
    GameObject::Destroy(owner);
    // Lets the destroy take effect, and keeps the next press well clear of the first.
    Frames(30);
    Press({5, 5}, 1);
    EXPECT_EQ(calls, 1);
    size_t before = GestureRecognizer::Get().listenerCount();
    {
        testsupport::GestureRecorder temporary;
        GestureRecognizer::Get().AddListener(&temporary);
    }
    // The recorder took itself off the list at the end of its scope; if it stayed, the next
    // gesture would call into a dead object.
    EXPECT_EQ(GestureRecognizer::Get().listenerCount(), before);
}

TEST_F(GestureTest, ALiftTakenBySomeoneElseLeavesNoFingerBehind) {
    // A system before the recogniser (the UI under the finger) keeps the lift to itself.
    struct TakesLifts : EngineSystem {
        const char* Name() const override { return "takes lifts"; }
        // Returning true takes the event, so systems later in the order do not get it.
        bool OnInputEvent(const InputEvent& e) override { return e.type == InputEventType::PointerUp; }
    };
    // The engine owns the system; the plain pointer is kept for RemoveSystem.
    EngineSystem* taker = Engine::AddSystem(std::make_unique<TakesLifts>(), SystemOrder::UI);
    Push(InputEventType::PointerDown, {100, 100}, 1);
    Push(InputEventType::PointerMove, {160, 100}, 1);
    Frames(1);
    Push(InputEventType::PointerUp, {160, 100}, 1);
    Frames(60);
    EXPECT_EQ(rec->Of(K::LongPress).size(), 0u);
    // Started from the 60 px move and Ended although the lift never arrived: the recognizer has to
    // notice by other means that the finger is gone.
    ASSERT_EQ(rec->Of(K::Drag).size(), 2u);
    EXPECT_EQ(rec->Of(K::Drag).back()->phase, GesturePhase::Ended);
    Engine::RemoveSystem(taker);

    rec->seen.clear();
    // Another pointer id, pressed after the taker is removed. Were finger 1 still counted as down,
    // this would make two fingers and a pinch.
    Press({300, 200}, 2, 2);
    EXPECT_EQ(rec->Kinds(), std::vector<K>{K::Tap}) << "the next finger is alone, not half a pinch";
}

TEST_F(GestureTest, LosingFocusEndsAnOpenDrag) {
    Push(InputEventType::PointerDown, {100, 100});
    Push(InputEventType::PointerMove, {160, 100});
    Frames(1);
    InputQueue::Push(InputEvent(InputEventType::FocusLost));
    Frames(1);
    auto drags = rec->Of(K::Drag);
    // Started and Ended: the drag is closed by the loss of focus, so a listener that follows it is
    // not left waiting for a lift.
    ASSERT_EQ(drags.size(), 2u);
    EXPECT_EQ(drags.back()->phase, GesturePhase::Ended);
    Push(InputEventType::PointerUp, {160, 100});
    Frames(1);
    EXPECT_EQ(rec->seen.size(), 2u) << "the lift after the cancel reports nothing";
}

}  // namespace
