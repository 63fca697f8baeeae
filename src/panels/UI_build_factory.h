#pragma once
// The factory panel ("UI_build_factory"). Only binding it to a building is
// here until the building panels are built.
#include "engine/Component.h"
#include "engine/Log.h"

class Structure;

class UI_build_factory : public engine::Component {
public:
    const char* TypeName() const override { return "UI_build_factory"; }
    void Init(Structure* /*structure*/) {
        engine::Log::Info("factory panel: bound (the building panels are not built yet)");
    }
};
