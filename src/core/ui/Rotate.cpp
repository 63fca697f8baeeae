#include "core/ui/Rotate.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"

void Rotate::Awake() { angle = gameObject()->eulerAngles(); }

void Rotate::Update() {
    // Kept within a turn, so the angle never loses precision in a long session.
    angle.y = std::fmod(angle.y + kDegreesPerSecond * engine::Time::deltaTime(), 360.0f);
    gameObject()->SetEulerAngles(angle);
}
