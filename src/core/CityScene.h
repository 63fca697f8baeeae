#pragma once
// The city scene: the camera over the map, the UI root and the scene's
// singleton root. Its main object takes over from the launch once the scene
// is let in.
#include <functional>
#include <string>

class UIManager;

class CityScene {
public:
    CityScene() = delete;
    static inline const std::string NAME = "City";
    static void Register();
    // What the program adds to the scene under the UI root: the developer console,
    // which the developer tools put here when the program registers them.
    static inline std::function<void(UIManager* ui)> placeDeveloperTools;
};
