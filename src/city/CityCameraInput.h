#pragma once
// Hands drags to the city camera and pinches to its zoom. It stands in for the
// city's input hub until the input modes exist, and keeps the map explorable.
#include "engine/Component.h"
#include "engine/input/GestureRecognizer.h"

namespace engine {
class GameObject;
}

class CityCameraInput : public engine::Component, public engine::GestureListener {
public:
    // The city's "Main Camera": camera, camera control and this input, over a dark ground colour.
    static engine::GameObject* CreateCityCamera();

    const char* TypeName() const override { return "CityCameraInput"; }
    void Awake() override;
    void OnDestroy() override;
    void OnDrag(const engine::Gesture& g) override;
    void OnPinch(const engine::Gesture& g) override;
};
