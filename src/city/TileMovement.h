#pragma once
// Where a map object rests: every ground tile, tree and lock mask carries one,
// with the tile's resting position in the map root's space.
#include "engine/Component.h"
#include "engine/Math.h"

class TileMovement : public engine::ComponentT<TileMovement> {
public:
    const char* TypeName() const override { return "TileMovement"; }
    // ((x + y) * 1.8, (x - y) * 0.9, 0) for tile (x, y), set by whoever makes the object.
    engine::Vector3 gridPosition;
    bool selected = false;
};
