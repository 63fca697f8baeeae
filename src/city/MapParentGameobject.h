#pragma once
// Markers of the city map's objects.
#include "engine/Component.h"

// On the map root: the root and everything under it live across the change
// from the launch scene to the city scene.
class MapParentGameobject : public engine::ComponentT<MapParentGameobject> {
public:
    const char* TypeName() const override { return "MapParentGameobject"; }
};

// Marks a map tile the tutorial points at; no behaviour of its own.
class MapTileForGuide : public engine::ComponentT<MapTileForGuide> {
public:
    const char* TypeName() const override { return "MapTileForGuide"; }
};
