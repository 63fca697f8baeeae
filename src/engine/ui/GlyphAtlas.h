#pragma once
// Glyphs of the game's font rendered once per pixel size and packed into a
// few shared textures, so texts are drawn as textured quads and a text that
// does not change costs no rendering of letters.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/Texture.h"

namespace engine::ui {

class GlyphAtlas {
public:
    struct Glyph {
        Texture* texture = nullptr;  // null for blanks (space) and missing glyphs
        Rect rect;                   // pixels in the texture, x/y the top-left corner
        // The bitmap's top-left corner from the pen position on the baseline
        // (x right, y up: `top` is how far above the baseline the bitmap starts).
        float left = 0, top = 0;
        float advance = 0;
    };
    struct FontMetrics {
        float ascent = 0, descent = 0, lineSkip = 0;  // pixels; descent is negative
    };
    // The glyph for a code point at a pixel size; null only when no font is available.
    static const Glyph* Get(char32_t codepoint, int pixelSize);
    static FontMetrics Metrics(int pixelSize);
    static float Kerning(int pixelSize, char32_t a, char32_t b);
    static bool Available();
    // Changes whenever the atlas is cleared (laid-out texts compare it).
    static uint64_t generation();
    static size_t textureCount();
    static void Clear();
};

}  // namespace engine::ui
