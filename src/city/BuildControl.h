#pragma once
// The input mode that places or moves a building (game state 1). Only
// attaching it, as a log line, is here until the input modes are built.
#include <string>

#include "engine/Log.h"

class Structure;

class BuildControl {
public:
    BuildControl() = delete;
    // Makes this the input mode of the map, holding the building being placed or moved (or none).
    static void Attach(Structure* building) {
        engine::Log::Info(std::string("input mode BuildControl attached, ") +
                          (building ? "holding a building" : "holding no building") +
                          " (the input modes are not built yet)");
    }
};
