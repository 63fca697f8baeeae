#pragma once
// The factory panel ("UI_build_factory") and the raw-material building panel
// ("UI_build_production"). Only binding them to a building is here until the
// building panels are built.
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

class UI_build_production : public engine::Component {
public:
    const char* TypeName() const override { return "UI_build_production"; }
    void Init(Structure* /*structure*/) {
        engine::Log::Info("production panel: bound (the building panels are not built yet)");
    }
};
