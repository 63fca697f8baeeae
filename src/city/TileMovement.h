#pragma once
// Where a map object rests: every ground tile, tree and lock mask carries one,
// with the tile's resting position in the map root's space. A tile can also
// hover above that point and fall back onto it, and hide its picture while the
// map is dragged and it is off screen; nothing in the game asks for these yet.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class SpriteRenderer;
}

class TileMovement : public engine::ComponentT<TileMovement> {
public:
    const char* TypeName() const override { return "TileMovement"; }
    // ((x + y) * 1.8, (x - y) * 0.9, 0) for tile (x, y), set by whoever makes the object.
    engine::Vector3 gridPosition;
    bool selected = false;
    float hoverHeight = 0.5f;  // how far a hovering tile rises
    float speed = 2;           // units a second it rises or falls

    void Start() override;
    // Rises towards its hover height this frame, or rests there.
    void Hover();
    // Sinks back towards its resting point this frame, or rests there.
    void Fall();
    void SetFlag(bool show);
    // While the map is dragged, the picture shows only on screen.
    void Update1();
    // The object's screen point lies within 200 px around the screen.
    static bool IsInScreen(const engine::GameObject* obj);

private:
    engine::Handle<engine::SpriteRenderer> spriteRenderer_;
};
