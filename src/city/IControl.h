#pragma once
// An input mode of the city map: what taps, drags and the other gestures do
// while it is attached. The input hub (ControlManager) hands every gesture
// that is not for the interface or the tutorial to the attached mode.
//
//   class MapControl : public IControl { void OnTap(const engine::Gesture& g) override; ... };
//   ControlManager::Instance()->ControlAttach(&MapControl::Instance());
#include "engine/input/Gesture.h"

class IControl {
public:
    virtual ~IControl() = default;
    // The mode is being replaced by another.
    virtual void Detach() = 0;
    virtual void OnTap(const engine::Gesture& gesture) = 0;
    virtual void OnDoubleTap(const engine::Gesture& gesture) = 0;
    virtual void OnLongPress(const engine::Gesture& gesture) = 0;
    virtual void OnDrag(const engine::Gesture& gesture) = 0;
    virtual void OnPinch(const engine::Gesture& gesture) = 0;
};
