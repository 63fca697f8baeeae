#pragma once
// The city's input hub: every gesture of the recogniser comes here. Gestures
// over the interface are dropped, taps and drags go to the tutorial while a
// guide runs, pinches zoom the camera, the tap that ends a long press is
// swallowed, and everything else goes to the input mode of the game state
// (MapControl, BuildControl, RoadControl).
//
//   ControlManager::Place();                                 // once, with the city scene
//   ControlManager::Instance()->ControlAttach(&MapControl::Instance());
//
// The object lives across scene changes; there is only ever one.
#include <map>

#include "city/IControl.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/input/GestureRecognizer.h"

class ControlManager : public engine::Component, public engine::GestureListener {
public:
    const char* TypeName() const override { return "ControlManager"; }

    // The hub, or null before its object has been made.
    static ControlManager* Instance();
    // The hub, made now (object "ControlManager", kept across scenes) when there is none.
    static ControlManager* Place();

    IControl* currentControl = nullptr;  // the attached input mode, or none
    bool isLongPress = false;            // the next tap ends a long press
    bool pinching = false;
    std::map<int, IControl*> controlDic;  // made empty and never used

    void Awake() override;
    void OnDestroy() override;

    bool IsCurrentControl(const IControl* control) const { return currentControl == control; }
    // Detaches the mode attached so far when it is another one, then attaches `control`.
    void ControlAttach(IControl* control);
    void ClearCurrentControl();
    // A mode that is going away is no longer attached (without being told to detach).
    static void Forget(const IControl* control);

    void OnTap(const engine::Gesture& g) override;
    void OnDoubleTap(const engine::Gesture& g) override;
    void OnLongPress(const engine::Gesture& g) override;
    void OnDrag(const engine::Gesture& g) override;
    void OnPinch(const engine::Gesture& g) override;
    void OnSwipe(const engine::Gesture&) override {}

private:
    static bool IsGuideRunning();
    // A drag or pinch belongs to where it started: one that starts over a panel is the
    // panel's to the end, one that starts on the map reaches the map to its end.
    bool dragOverUI = false;
    bool pinchOverUI = false;
};
