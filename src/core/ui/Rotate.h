#pragma once
// Spins its object about the vertical axis at 100 degrees a second (a coin turning).
#include "engine/Component.h"
#include "engine/Math.h"

class Rotate : public engine::ComponentT<Rotate> {
public:
    const char* TypeName() const override { return "Rotate"; }
    static constexpr float kDegreesPerSecond = 100;
    engine::Vector3 angle;
    void Awake() override;
    void Update() override;
};
