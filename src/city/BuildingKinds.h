#pragma once
// The building kinds that have a class of their own so far. Each packaged
// building model carries one of these components (or the plain Structure);
// the other kinds come with their own behaviour.
#include "city/Structure.h"

// Steam buildings: nothing beyond the base.
class SteamBuilding : public Structure {
public:
    const char* TypeName() const override { return "SteamBuilding"; }
};

// The raw-material producers open the production panel.
class RawMaterialBuilding : public Structure {
public:
    void OpenStructureUI() override;
};

class Farm : public RawMaterialBuilding {
public:
    const char* TypeName() const override { return "Farm"; }
};

class Mine : public RawMaterialBuilding {
public:
    const char* TypeName() const override { return "Mine"; }
};

class Rangeland : public RawMaterialBuilding {
public:
    const char* TypeName() const override { return "Rangeland"; }
};

class Timbermill : public RawMaterialBuilding {
public:
    const char* TypeName() const override { return "Timbermill"; }
};
