#pragma once
// The advert offer button for production and delivery buffs (template
// "Time_halved_Button"); it runs its own showing and offers once created.
// Nothing of it is here yet but its name.
#include "engine/Component.h"

class UI_Ads_Button : public engine::Component {
public:
    const char* TypeName() const override { return "UI_Ads_Button"; }
};
