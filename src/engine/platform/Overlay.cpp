/*
 * Holds the cards in one list, oldest first, and passes them the frame's update, input and
 * drawing. Update and Render go from bottom to top, while input goes to the topmost unfinished
 * card alone. Finish only marks a card; Update is where marked cards leave the list. The helpers
 * at the end convert units and coordinates and draw textures for the cards.
 */
#include "engine/platform/Overlay.h"

#include <algorithm>
#include <cmath>

#include "engine/Font.h"
#include "engine/Screen.h"

namespace engine {

std::vector<std::shared_ptr<Overlay>>& Overlays::List() {
    static std::vector<std::shared_ptr<Overlay>> list;
    return list;
}

void Overlays::Show(std::shared_ptr<Overlay> overlay) {
    if (overlay) List().push_back(std::move(overlay));
}

bool Overlays::AnyShowing() {
    for (auto& o : List())
        if (!o->finished()) return true;
    return false;
}

std::vector<std::string> Overlays::Showing() {
    std::vector<std::string> names;
    for (auto& o : List())
        if (!o->finished()) names.push_back(o->Name());
    return names;
}

void Overlays::Clear() { List().clear(); }

void Overlays::Update() {
    // A card's update may show another card: walk a copy.
    auto snapshot = List();
    // The check is made just before each call, so a card finished by an earlier one in this pass
    // is skipped. A card shown during the pass gets its first update in the next one.
    for (auto& o : snapshot)
        if (!o->finished()) o->Update();
    auto& v = List();
    v.erase(std::remove_if(v.begin(), v.end(), [](const auto& o) { return o->finished(); }), v.end());
}

bool Overlays::OnInput(const InputEvent& e) {
    switch (e.type) {
        case InputEventType::PointerDown:
        case InputEventType::PointerUp:
        case InputEventType::PointerMove:
        case InputEventType::Wheel:
        case InputEventType::KeyDown:
        case InputEventType::KeyUp:
        case InputEventType::TextInput:
            break;
        default:
            return false;  // focus and quit go on to everyone
    }
    auto& v = List();
    // From the back, because Show appends: the newest card comes last.
    for (auto it = v.rbegin(); it != v.rend(); ++it) {
        // A card finished since the last update is still listed; passing over it lets the card
        // below take the event at once.
        if ((*it)->finished()) continue;
        std::shared_ptr<Overlay> top = *it;  // kept alive while it handles the event
        top->OnInput(e);
        // Taken even if the card ignores it, which is what keeps input from the game underneath.
        return true;
    }
    return false;
}

void Overlays::Render(GraphicsDevice& device) {
    auto snapshot = List();
    for (auto& o : snapshot)
        if (!o->finished()) o->Render(device);
}

namespace overlaydraw {

// A height of 1080 gives 1 and 720 gives about 0.67; the width plays no part.
float Unit() { return Screen::height() / 1080.0f; }

// Flips the vertical axis: on a screen 1080 high, a rectangle at y 100 with height 50 has its top
// edge at 1080 - 100 - 50 = 930.
Rect ScreenToDevice(Rect r) { return {r.x, Screen::height() - r.y - r.height, r.width, r.height}; }

TexturePtr Text(const std::string& utf8, int pixelSize, Color color) {
    PixelBuffer px;
    if (utf8.empty() || !FontLibrary::RenderText(utf8, std::max(4, pixelSize), color, px)) return nullptr;
    return Texture::FromPixels(std::move(px));
}

void DrawTexture(GraphicsDevice& device, const TexturePtr& texture, float x, float y, float opacity) {
    if (!texture) return;
    // Whole pixel positions keep a texture drawn at its own size from being blurred between
    // pixels.
    x = std::round(x);
    y = std::round(y);
    float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
    Vector2 corners[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    device.DrawQuad(texture.get(), corners, uvs, Color(1, 1, 1, opacity));
}

}  // namespace overlaydraw

}  // namespace engine
