#pragma once
// The one routine host that lives for the whole run: static classes (the
// server client, the login) start their routines on it, and they keep
// running across the change from the launch scene to the city scene.
//
//   Routines::Start(RoutineRunner::Instance(), GetTime());
#include "engine/Component.h"

class RoutineRunner : public engine::Component {
public:
    const char* TypeName() const override { return "RoutineRunner"; }
    // Made on first use (again after it was destroyed), kept across scene changes.
    static RoutineRunner* Instance();
    // The host if there is one; never makes one (as after the engine has shut down).
    static RoutineRunner* Find();
};
