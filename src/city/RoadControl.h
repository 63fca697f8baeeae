#pragma once
// The input mode that draws and deletes roads (game state 2). Only attaching
// it, as a log line, is here until the input modes are built.
#include "engine/Log.h"

class RoadControl {
public:
    RoadControl() = delete;
    // Makes this the input mode of the map.
    static void Attach() {
        engine::Log::Info("input mode RoadControl attached (the input modes are not built yet)");
    }
};
