#pragma once
// The production-state bubble over a building. Until the building signs are
// built, its template carries this bare component.
#include "engine/Component.h"

class Build_productionStates : public engine::ComponentT<Build_productionStates> {
public:
    const char* TypeName() const override { return "Build_productionStates"; }
};
