#pragma once
// Holder of the city record and the path-search grid. Only the showing and
// hiding of the buildings' objects is here until the login and the city's
// buildings are built.
#include <string>

#include "engine/Log.h"

class GameDataManager {
public:
    GameDataManager() = delete;
    // Shows or hides every building's object but the one being placed.
    static void SetAllBuildingsObjEnabled(bool enabled) {
        engine::Log::Info(std::string("buildings ") + (enabled ? "shown" : "hidden") +
                          " (the city's buildings are not built yet)");
    }
};
