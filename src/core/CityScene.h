#pragma once
// The city scene: the camera over the map, the UI root and the scene's
// singleton root. Its main object takes over from the launch once the scene
// is let in.
#include <string>

class CityScene {
public:
    CityScene() = delete;
    static inline const std::string NAME = "City";
    static void Register();
};
