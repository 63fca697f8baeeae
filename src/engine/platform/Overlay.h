#pragma once
// Full-screen cards that platform stand-ins draw over the game (the advert,
// the movie). While one shows it takes every tap, key and wheel event, so
// nothing reaches the interface or the map underneath. The newest card is on
// top and gets the input.
#include <memory>
#include <string>
#include <vector>

#include "engine/GraphicsDevice.h"
#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/Texture.h"

namespace engine {

class Overlay {
public:
    virtual ~Overlay() = default;
    virtual const char* Name() const = 0;
    // Once a frame, before input.
    virtual void Update() {}
    virtual void OnInput(const InputEvent& /*e*/) {}
    virtual void Render(GraphicsDevice& device) = 0;
    // A finished card is dropped after this frame's update.
    bool finished() const { return finished_; }
    void Finish() { finished_ = true; }

private:
    bool finished_ = false;
};

class Overlays {
public:
    static void Show(std::shared_ptr<Overlay> overlay);
    static bool AnyShowing();
    // The names of the cards showing, bottom first (tests, scene dumps).
    static std::vector<std::string> Showing();
    static void Clear();

    // ---- driven by the platform system
    static void Update();
    // True when a card took the event.
    static bool OnInput(const InputEvent& e);
    static void Render(GraphicsDevice& device);

private:
    static std::vector<std::shared_ptr<Overlay>>& List();
};

// Drawing helpers for the cards. Device pixels: origin top-left, y down.
namespace overlaydraw {
// One reference unit of the 1080-high interface, in pixels.
float Unit();
// A screen rectangle (pixels from the bottom-left, y up) in device pixels.
Rect ScreenToDevice(Rect screen);
// A line of text as a texture (null when the font is missing or the text empty).
TexturePtr Text(const std::string& utf8, int pixelSize, Color color);
// Draws a texture with its top-left corner at (x, y), at its own size.
void DrawTexture(GraphicsDevice& device, const TexturePtr& texture, float x, float y, float opacity = 1);
}  // namespace overlaydraw

}  // namespace engine
