#pragma once
// Turns pointer events into gestures (SystemOrder::Gestures; it stops no
// event). The mouse is pointer 0, touches 1 and up. On the desktop the wheel
// and a ctrl-drag also pinch, and a right click is reported. Distances are in
// centimetres of the display (Screen::dpi()); times follow the engine clock,
// so fixed-step runs repeat exactly. Installed on first use.
//
//   class ControlHub : public Component, public GestureListener { ... };
//   GestureRecognizer::Get().AddListener(hub);          // in its Awake
//   GestureRecognizer::Get().Subscribe([](const Gesture& g) { ... }, owner);
//
// A long press fires while the finger is held; when that finger lifts a tap
// is reported too. The first of two quick taps is a tap, the second a double tap.
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "engine/Engine.h"
#include "engine/Layers.h"
#include "engine/input/Gesture.h"

namespace engine {

struct GestureSettings {
    float longPressSeconds = 0.8f;
    float doubleTapSeconds = 0.3f;  // from the first tap's lift to the second's
    float doubleTapCm = 0.5f;
    float dragStartCm = 0.25f;  // a press that moves this far is a drag, not a tap
    float swipeMinCm = 1.0f;
    float swipeMaxSeconds = 0.5f;
    float swipeMinCmPerSecond = 4.0f;
    float wheelStepCm = 0.5f;       // pinch per wheel step
    float nominalGapCm = 4.0f;      // finger gap of a wheel or ctrl-drag pinch when it starts
    float wheelEndSeconds = 0.25f;  // a wheel pinch ends after this long without a step
    uint32_t raycastMask = Layers::DefaultRaycastMask;
};

class GestureRecognizer final : public EngineSystem {
public:
    using Callback = std::function<void(const Gesture&)>;

    // The running recogniser, installed now if there is none.
    static GestureRecognizer& Get();
    static GestureRecognizer* Find();
    // The front-most collider's object at a screen point, through the main camera.
    static GameObject* Pick(Vector2 screen, uint32_t mask = Layers::DefaultRaycastMask);
    static float PixelsPerCm();

    GestureSettings settings;

    void AddListener(GestureListener* listener);
    void RemoveListener(GestureListener* listener);
    // Every gesture (Back included) to `fn`, while `owner` (if given) lives; gives an id to unsubscribe.
    int Subscribe(Callback fn, const Object* owner = nullptr);
    void Unsubscribe(int id);
    size_t listenerCount() const { return listeners_.size() + subscribers_.size(); }
    // Fingers (and the left mouse button) down now.
    int pointersDown() const { return static_cast<int>(pointers_.size()); }

    const char* Name() const override { return "Gestures"; }
    bool OnInputEvent(const InputEvent& e) override;
    void AfterInput() override;
    void Shutdown() override;

private:
    struct Pointer {
        int id = 0;
        Vector2 down, pos, last;
        double downTime = 0;
        bool dragging = false;
        bool longPressed = false;
        bool inert = false;      // part of a pinch, or a third finger: no taps or drags
        bool ctrlPinch = false;  // a ctrl press with the mouse: a pinch once it moves
        Handle<GameObject> downSelection;
    };
    struct Pinch {
        bool active = false;
        bool wheel = false;
        bool ctrl = false;
        int a = -1, b = -1;           // the two fingers of a touch pinch
        float startGap = 0, gap = 0;  // centimetres
        Vector2 startCentre, centre;
        double startTime = 0, lastStep = 0;
    };
    struct Subscriber {
        int id;
        Callback fn;
        ObjectId owner;
        bool hasOwner;
    };

    void Down(const InputEvent& e);
    void Move(const InputEvent& e);
    void Up(const InputEvent& e);
    void Wheel(const InputEvent& e);
    void CancelAll();
    void DropLiftedPointers();
    void StartPinch(int a, int b);
    void StepPinch(float newGap, Vector2 centre);
    void EndPinch();
    Gesture Make(GestureKind kind, GesturePhase phase, const Pointer& p) const;
    Gesture MakePinch(GesturePhase phase, float delta) const;
    void Emit(Gesture& g);
    void EmitDrag(const Pointer& p, GesturePhase phase, Vector2 delta);
    static double Now();

    std::vector<GestureListener*> listeners_;
    std::vector<Subscriber> subscribers_;
    int nextSubscriber_ = 1;
    std::map<int, Pointer> pointers_;
    Pinch pinch_;
    bool rightDown_ = false;
    Vector2 rightDownPos_;
    double rightDownTime_ = 0;
    bool lastTapValid_ = false;
    double lastTapTime_ = 0;
    Vector2 lastTapPos_;
};

}  // namespace engine
