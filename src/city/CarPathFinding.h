#pragma once
// The delivery car's path follower on the roads. Until the car traffic is
// built, the car templates carry this bare component so the car pool can
// reset a car it takes back.
#include "engine/Component.h"

class CarPathFinding : public engine::ComponentT<CarPathFinding> {
public:
    const char* TypeName() const override { return "CarPathFinding"; }
    // Forgets the car's route; nothing to forget while cars do not drive yet.
    void ResetCar() {}
};
