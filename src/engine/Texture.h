#pragma once
// Textures kept on the CPU and sent to the graphics device when first drawn
// (so art can be made before a window exists, and tests can read it), and
// render targets that live on the device only.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Math.h"
#include "engine/PixelBuffer.h"

struct SDL_Texture;

namespace engine {

class Texture {
public:
    static std::shared_ptr<Texture> FromPixels(PixelBuffer pixels);
    static std::shared_ptr<Texture> CreateRenderTarget(int width, int height);
    // A render target in the window's own pixel format: copies between it and the window
    // are plain copies, and what is blended into it comes out as it would on the window.
    static std::shared_ptr<Texture> CreateWindowLikeTarget(int width, int height);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    bool isRenderTarget() const { return renderTarget_; }
    // The CPU copy (empty for render targets); call MarkDirty after changing it.
    PixelBuffer& pixels() { return pixels_; }
    const PixelBuffer& pixels() const { return pixels_; }
    void MarkDirty() {
        dirty_ = true;
        ++version_;
    }
    // Grows with every MarkDirty, so copies made from the pixels know when they are stale.
    uint64_t version() const { return version_; }
    // Engine use: the device texture, created or refreshed as needed; null without a device.
    SDL_Texture* Native();
    // Drops the device texture (the device is going away).
    void ReleaseNative();

private:
    Texture() = default;
    int width_ = 0, height_ = 0;
    bool renderTarget_ = false;
    bool windowFormat_ = false;
    bool dirty_ = true;
    uint64_t version_ = 0;
    PixelBuffer pixels_;
    SDL_Texture* native_ = nullptr;
    uint64_t deviceGeneration_ = 0;
};

using TexturePtr = std::shared_ptr<Texture>;

struct Border {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
};

// A region of a texture with a pivot, drawn at 100 pixels per world unit.
struct Sprite {
    std::string name;
    TexturePtr texture;
    Rect rect;                  // pixels in the texture, x/y the top-left corner
    Vector2 pivot{0.5f, 0.5f};  // 0..1 from the lower-left corner
    float pixelsPerUnit = 100;
    Border border;  // pixels kept unstretched when drawn sliced
    Vector2 WorldSize() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }
    // The sprite as a white silhouette (for outlines), made on first use.
    std::shared_ptr<Sprite> Silhouette() const;

private:
    mutable std::shared_ptr<Sprite> silhouette_;
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace engine
