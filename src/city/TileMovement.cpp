/*
 * Moves an object one frame's step per call between gridPosition and a point hoverHeight above it,
 * so Hover or Fall must be called every frame until it rests.
 */
#include "city/TileMovement.h"

#include "city/MapBuildingManager.h"
#include "engine/Camera.h"
#include "engine/Screen.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"

using engine::Vector3;

void TileMovement::Start() { spriteRenderer_ = gameObject()->GetComponent<engine::SpriteRenderer>(); }

void TileMovement::Hover() {
    Vector3 p = gameObject()->localPosition();
    const float top = gridPosition.y + hoverHeight;
    if (p.y < top) {
        p.y += speed * engine::Time::deltaTime();
        gameObject()->SetLocalPosition(p);
    } else {
        // A step may overshoot, so the next call sets the exact height. From y 0 with the default
        // values the rise to 0.5 takes about a quarter of a second.
        gameObject()->SetLocalPosition({gridPosition.x, top, gridPosition.z});
    }
}

void TileMovement::Fall() {
    Vector3 p = gameObject()->localPosition();
    if (p.y > gridPosition.y) {
        p.y -= speed * engine::Time::deltaTime();
        gameObject()->SetLocalPosition(p);
    } else {
        gameObject()->SetLocalPosition(gridPosition);
    }
}

void TileMovement::SetFlag(bool) {}

void TileMovement::Update1() {
    // Outside a drag the renderer keeps whatever state it last had.
    if (!MapBuildingManager::Instance().IsDragMap) return;
    if (engine::SpriteRenderer* r = spriteRenderer_.Get()) r->SetEnabled(IsInScreen(gameObject()));
}

bool TileMovement::IsInScreen(const engine::GameObject* obj) {
    engine::Camera* cam = engine::Camera::main();
    if (!obj || !cam) return false;
    const Vector3 s = cam->WorldToScreenPoint(obj->position());
    const float w = static_cast<float>(engine::Screen::width()),
                h = static_cast<float>(engine::Screen::height());
    return s.x >= -200 && s.x <= w + 200 && s.y >= -200 && s.y <= h + 200;
}
