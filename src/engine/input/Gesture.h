#pragma once
// What the gesture recogniser reports: one record per tap, double tap, long
// press, drag step, swipe, pinch step or right click, and the listener
// interface that receives them.
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

enum class GestureKind { Tap, DoubleTap, LongPress, Drag, Swipe, Pinch, RightClick, Back };

// Drags and pinches run Started, Updated..., Ended; the other gestures arrive once, as Ended.
enum class GesturePhase { None = 0, Started = 1, Updated = 2, Ended = 3 };

enum class SwipeDirection { None, Left, Right, Up, Down };

struct Finger {
    int index = 0;  // pointer id: 0 the mouse, 1 and up the touches
    Vector2 position;
    Vector2 startPosition;
    Finger() = default;
    Finger(int i, Vector2 p, Vector2 s) : index(i), position(p), startPosition(s) {}
};

struct Gesture {
    GestureKind kind = GestureKind::Tap;
    GesturePhase phase = GesturePhase::Ended;
    Vector2 position;                   // screen pixels, bottom-left origin (a pinch: between its fingers)
    Vector2 startPosition;              // where the first finger went down
    Vector2 deltaMove;                  // drag: pixels since its last report
    Vector2 totalMove;                  // drag: pixels since the finger went down
    std::vector<Finger> fingers;        // the first finger first
    Handle<GameObject> selection;       // the object under `position` (collider ray from the main camera)
    Handle<GameObject> startSelection;  // the object under `startPosition`
    int button = 1;                     // mouse button (1 left, 3 right); touches 1
    float elapsed = 0;                  // seconds since the first finger went down
    // Pinch: the gap between the two fingers (a wheel or ctrl-drag pinch has a nominal gap).
    float pinchDelta = 0;  // change of the gap since the last report in centimetres, > 0 apart
    float pinchGap = 0;    // the gap now, centimetres
    float pinchScale = 1;  // the gap now over the gap when the pinch started
    bool fromWheel = false;
    // Swipe
    SwipeDirection direction = SwipeDirection::None;
    Vector2 velocity;  // centimetres per second

    GameObject* Selection() const { return selection.Get(); }
    // Index of the first finger, -1 when none.
    int fingerIndex() const { return fingers.empty() ? -1 : fingers.front().index; }
};

// Receives gestures; override what you need. A listener unsubscribes itself when it is destroyed.
class GestureListener {
public:
    GestureListener() = default;
    GestureListener(const GestureListener&) {}
    GestureListener& operator=(const GestureListener&) { return *this; }
    virtual ~GestureListener();
    virtual void OnTap(const Gesture& /*g*/) {}
    virtual void OnDoubleTap(const Gesture& /*g*/) {}
    virtual void OnLongPress(const Gesture& /*g*/) {}
    virtual void OnDrag(const Gesture& /*g*/) {}
    virtual void OnSwipe(const Gesture& /*g*/) {}
    virtual void OnPinch(const Gesture& /*g*/) {}
    virtual void OnRightClick(const Gesture& /*g*/) {}
    // The back key (Escape on the desktop).
    virtual void OnBack() {}
};

}  // namespace engine
