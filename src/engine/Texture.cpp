/*
 * Creates device textures lazily: the factories only record size, pixels and flags, and Native
 * makes the SDL texture on demand and uploads the CPU pixels when they are dirty. The device
 * generation stored with each handle tells whether it still belongs to the current device. Sprites
 * build their white outline version from the same CPU pixels.
 */
#include "engine/Texture.h"

#include <SDL.h>

#include "engine/GraphicsDevice.h"
#include "engine/Log.h"

namespace engine {

std::shared_ptr<Texture> Texture::FromPixels(PixelBuffer pixels) {
    auto t = std::shared_ptr<Texture>(new Texture());
    t->width_ = pixels.width();
    t->height_ = pixels.height();
    t->pixels_ = std::move(pixels);
    return t;
}

std::shared_ptr<Texture> Texture::CreateRenderTarget(int width, int height) {
    auto t = std::shared_ptr<Texture>(new Texture());
    // SDL refuses textures with a zero side, so each side is at least 1.
    t->width_ = std::max(1, width);
    t->height_ = std::max(1, height);
    t->renderTarget_ = true;
    return t;
}

std::shared_ptr<Texture> Texture::CreateWindowLikeTarget(int width, int height) {
    auto t = CreateRenderTarget(width, height);
    t->windowFormat_ = true;
    return t;
}

Texture::~Texture() { ReleaseNative(); }

void Texture::ReleaseNative() {
    // SDL frees a renderer's textures along with the renderer, so a handle from another generation
    // is only forgotten; destroying it would touch freed memory.
    if (native_ && GraphicsDevice::Current() && GraphicsDevice::Current()->generation() == deviceGeneration_)
        SDL_DestroyTexture(native_);
    native_ = nullptr;
}

SDL_Texture* Texture::Native() {
    GraphicsDevice* dev = GraphicsDevice::Current();
    if (!dev || !dev->native()) return nullptr;
    if (native_ && deviceGeneration_ != dev->generation()) native_ = nullptr;  // device was re-made
    if (!native_) {
        Uint32 format = SDL_PIXELFORMAT_RGBA32;
        if (windowFormat_ && dev->window()) {
            Uint32 window = SDL_GetWindowPixelFormat(dev->window());
            if (window != SDL_PIXELFORMAT_UNKNOWN) format = window;
        }
        native_ = SDL_CreateTexture(dev->native(), format,
                                    renderTarget_ ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC,
                                    width_, height_);
        if (!native_) {
            Log::Error(std::string("texture: cannot create: ") + SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(native_, SDL_BLENDMODE_BLEND);
        deviceGeneration_ = dev->generation();
        // A new static texture is empty and needs its upload, even if the pixels were already sent
        // to an earlier device. A render target has no CPU pixels to send.
        dirty_ = !renderTarget_;
    }
    if (dirty_ && !renderTarget_ && !pixels_.empty()) {
        SDL_UpdateTexture(native_, nullptr, pixels_.data(), pixels_.pitch());
        dirty_ = false;
    }
    return native_;
}

std::shared_ptr<Sprite> Sprite::Silhouette() const {
    if (silhouette_) return silhouette_;
    // Each pixel keeps its alpha and turns white, so a tint gives the outline its colour directly.
    // The result is kept in silhouette_, and later calls return the same sprite.
    PixelBuffer white(static_cast<int>(rect.width), static_cast<int>(rect.height));
    if (texture && !texture->pixels().empty()) {
        const PixelBuffer& src = texture->pixels();
        for (int y = 0; y < white.height(); ++y)
            for (int x = 0; x < white.width(); ++x) {
                Color c = src.GetPixel(static_cast<int>(rect.x) + x, static_cast<int>(rect.y) + y);
                white.SetPixel(x, y, Color(1, 1, 1, c.a));
            }
    }
    auto s = std::make_shared<Sprite>();
    s->name = name + "#silhouette";
    s->texture = Texture::FromPixels(std::move(white));
    // The copy has a texture of its own, so its rect starts at 0,0. The same pivot and
    // pixelsPerUnit make it line up with the source when drawn with the same matrix.
    s->rect = Rect(0, 0, rect.width, rect.height);
    s->pivot = pivot;
    s->pixelsPerUnit = pixelsPerUnit;
    silhouette_ = s;
    return s;
}

}  // namespace engine
