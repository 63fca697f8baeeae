/*
 * Tracks the living cameras in one shared list and converts between world units and pixels for an
 * orthographic view. Both constructors add to the list and the destructor removes, so it holds
 * live pointers in order of creation, the order in which main() looks for its camera. The
 * conversions go through UnitsPerPixel, which depends on the height alone.
 */
#include "engine/Camera.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Screen.h"

namespace engine {
namespace {
std::vector<Camera*>& Registry() {
    static std::vector<Camera*> cams;
    return cams;
}
}  // namespace

Camera::Camera() { Registry().push_back(this); }
// Written by hand because the copy must register its own address. A field added to the class must
// be added here too, or copies keep its default.
Camera::Camera(const Camera& other) : ComponentT<Camera>(other) {
    orthographicSize = other.orthographicSize;
    depth = other.depth;
    cullingMask = other.cullingMask;
    backgroundColor = other.backgroundColor;
    clearFlags = other.clearFlags;
    targetTexture = other.targetTexture;
    Registry().push_back(this);
}
Camera::~Camera() { std::erase(Registry(), this); }

const std::vector<Camera*>& Camera::allCameras() { return Registry(); }

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : Registry()) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->gameObject()->tag() == "MainCamera") return c;
        if (!first) first = c;
    }
    return first;
}

int Camera::pixelWidth() const { return targetTexture ? targetTexture->width() : Screen::width(); }
int Camera::pixelHeight() const { return targetTexture ? targetTexture->height() : Screen::height(); }
float Camera::aspect() const {
    return pixelHeight() > 0 ? static_cast<float>(pixelWidth()) / pixelHeight() : 1.0f;
}
// With orthographicSize 5 and a height of 720 pixels, 10 / 720 gives about 0.0139 units a pixel.
float Camera::UnitsPerPixel() const {
    return pixelHeight() > 0 ? orthographicSize * 2 / pixelHeight() : 1.0f;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 cam = gameObject()->position();
    float ppu = 1.0f / UnitsPerPixel();
    return {(world.x - cam.x) * ppu + pixelWidth() * 0.5f, (world.y - cam.y) * ppu + pixelHeight() * 0.5f,
            world.z - cam.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Vector3 cam = gameObject()->position();
    float upp = UnitsPerPixel();
    return {(screen.x - pixelWidth() * 0.5f) * upp + cam.x, (screen.y - pixelHeight() * 0.5f) * upp + cam.y,
            cam.z + screen.z};
}

Rect Camera::ViewRect() const {
    Vector3 cam = gameObject()->position();
    float h = orthographicSize * 2, w = h * aspect();
    return {cam.x - w * 0.5f, cam.y - h * 0.5f, w, h};
}

}  // namespace engine
