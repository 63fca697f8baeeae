#pragma once
// The packaged delivery cars ("Car/car1" to "Car/car3", one per level class)
// and the car's cargo bubble ("UI/UI_cargoBox"): each car is a skeleton of its
// painted body with four animations in the order the driving code plays them
// (standing facing down, driving down, standing facing up, driving up), and
// the bubble is three crates that rise and drop over it.
//
//   CarModels::Register();      // with the other packaged templates
#include <string>

class CarModels {
public:
    CarModels() = delete;
    static constexpr int kCargoPieces = 3;
    static void Register();
};
