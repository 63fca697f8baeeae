#pragma once
// The countdown bar over a building under construction or upgrade. Until the
// building overlays are built, its template carries this bare component.
#include "engine/Component.h"

class UI_building_time : public engine::ComponentT<UI_building_time> {
public:
    const char* TypeName() const override { return "UI_building_time"; }
};
