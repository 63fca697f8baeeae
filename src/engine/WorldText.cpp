/*
 * Renders a line of text into a sprite and draws it with the object's matrix and colour. Draw and
 * WorldBounds both go through Picture, which caches the sprite by text and pixel size, so
 * whichever runs first pays for the rendering.
 */
#include "engine/WorldText.h"

#include <algorithm>
#include <cmath>

#include "engine/Font.h"
#include "engine/GameObject.h"

namespace engine {

void WorldText::SetText(std::string text) { text_ = std::move(text); }

const Sprite* WorldText::Picture() const {
    if (text_.empty()) return nullptr;
    if (picture_ && pictureText_ == text_ && picturePixels_ == pixelSize) return picture_.get();
    pictureText_ = text_;
    picturePixels_ = pixelSize;
    picture_.reset();
    PixelBuffer glyphs;
    // On failure picture_ stays null, so the cache test above fails and the next call tries again.
    if (!FontLibrary::RenderText(text_, pixelSize, Color::White(), glyphs) || glyphs.empty()) return nullptr;
    // The rim: the letters in the outline colour, a pixel or two around, under the white ones.
    const int rim = std::max(1, pixelSize / 16);
    // Room for the rim on both sides: the shifted copies below start anywhere from 0 to rim * 2.
    PixelBuffer px(glyphs.width() + rim * 2, glyphs.height() + rim * 2);
    if (outlineColor.a > 0) {
        PixelBuffer dark;
        FontLibrary::RenderText(text_, pixelSize, outlineColor, dark);
        // Eight copies around the centre. At pixelSize 40 the rim is 2, so the offsets are -2, 0
        // and 2; the centre one is skipped because the white letters go there.
        for (int dy = -rim; dy <= rim; dy += rim)
            for (int dx = -rim; dx <= rim; dx += rim)
                if (dx || dy) px.Blit(dark, rim + dx, rim + dy);
    }
    px.Blit(glyphs, rim, rim);
    auto sprite = std::make_shared<Sprite>();
    sprite->name = "text:" + text_;
    sprite->rect = Rect(0, 0, static_cast<float>(px.width()), static_cast<float>(px.height()));
    sprite->texture = Texture::FromPixels(std::move(px));
    picture_ = std::move(sprite);
    return picture_.get();
}

bool WorldText::WorldBounds(Rect& out) const {
    const Sprite* s = Picture();
    if (!s) return false;
    Vector2 size = s->WorldSize();
    Vector2 scale = gameObject()->lossyScale();
    Vector3 p = gameObject()->position();
    // A mirrored object has a negative scale, which would otherwise give a negative width or
    // height.
    float w = size.x * std::abs(scale.x), h = size.y * std::abs(scale.y);
    out = Rect(p.x - w / 2, p.y - h / 2, w, h);
    return true;
}

void WorldText::Draw(RenderContext& ctx) {
    if (color.a <= 0) return;
    if (const Sprite* s = Picture()) ctx.DrawSprite(*s, gameObject()->WorldMatrix(), color);
}

bool WorldText::DumpText(std::string& out) const {
    out = text_;
    return true;
}

}  // namespace engine
