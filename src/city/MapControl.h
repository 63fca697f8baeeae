#pragma once
// The city's normal input mode. Only switching the map edit mode, and
// attaching the mode as a log line, are here until the input modes are built.
#include <string>

#include "engine/Log.h"

class MapControl {
public:
    MapControl() = delete;
    static bool& IsMpaEdiorMode;  // the loaded game's
    // Makes this the input mode of the map (game state 0).
    static void Attach() {
        engine::Log::Info("input mode MapControl attached (the input modes are not built yet)");
    }
    static void SetMapModleEditorState(bool state) {
        IsMpaEdiorMode = state;
        engine::Log::Info(std::string("map edit mode ") + (state ? "on" : "off") +
                          " (the input modes are not built yet)");
    }
};
