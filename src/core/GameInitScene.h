#pragma once
// The launch scene: the updater object on its own canvas over a backdrop, and
// the scene's singleton root. The program opens it when no scene is named.
#include <string>

class GameInitScene {
public:
    GameInitScene() = delete;
    static inline const std::string NAME = "GameInit";
    static void Register();
};
