#pragma once
// The city's normal input mode. Only switching the map edit mode is here
// until the input modes are built.
#include <string>

#include "engine/Log.h"

class MapControl {
public:
    MapControl() = delete;
    static inline bool IsMpaEdiorMode = false;
    static void SetMapModleEditorState(bool state) {
        IsMpaEdiorMode = state;
        engine::Log::Info(std::string("map edit mode ") + (state ? "on" : "off") +
                          " (the input modes are not built yet)");
    }
};
