/*
 * Renders glyphs on first use and packs them into 1024-pixel pages. Get clamps the size, finds
 * that size's cache and, on a miss, has Render draw the letter with SDL_ttf, trim it and copy it
 * into room given by Reserve. Pages are shared by all sizes, while glyphs and metrics are kept per
 * size. Glyphs hold plain pointers to page textures, so Clear ends the life of both and raises the
 * generation to tell holders.
 */
#include "engine/ui/GlyphAtlas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <unordered_map>

#include "engine/Font.h"
#include "engine/Log.h"

namespace engine::ui {
namespace {

constexpr int kPageSize = 1024;
constexpr int kPad = 1;

struct Page {
    TexturePtr texture;
    int shelfX = kPad, shelfY = kPad, shelfHeight = 0;
};

struct SizeCache {
    GlyphAtlas::FontMetrics metrics;
    bool metricsKnown = false;
    std::unordered_map<char32_t, GlyphAtlas::Glyph> glyphs;
};

struct AtlasState {
    std::vector<Page> pages;
    std::unordered_map<int, SizeCache> sizes;
    uint64_t generation = 1;
};
AtlasState& St() {
    static AtlasState s;
    return s;
}

TTF_Font* FontFor(int px) { return static_cast<TTF_Font*>(FontLibrary::NativeFont(px)); }

// Finds room for a w x h bitmap; gives the page and the top-left corner.
Page* Reserve(int w, int h, int& outX, int& outY) {
    AtlasState& s = St();
    // Tries the open shelf and closes it when the width runs out, moving the page's cursor down
    // even if the height then fails. With a shelf at y 1 and 40 high, the next one starts at 1 +
    // 40 + 1 = 42.
    auto fits = [&](Page& p) {
        if (p.shelfX + w + kPad > kPageSize) {
            p.shelfY += p.shelfHeight + kPad;
            p.shelfX = kPad;
            p.shelfHeight = 0;
        }
        return p.shelfY + h + kPad <= kPageSize;
    };
    // Only the newest page is tried; room left on earlier pages is not used again. The page
    // pointer given back holds only until the next page is added, as the vector may move its
    // pages. The textures themselves stay where they are.
    if (s.pages.empty() || !fits(s.pages.back())) {
        Page fresh;
        fresh.texture = Texture::FromPixels(PixelBuffer(kPageSize, kPageSize));
        s.pages.push_back(std::move(fresh));
    }
    Page& p = s.pages.back();
    outX = p.shelfX;
    outY = p.shelfY;
    p.shelfX += w + kPad;
    p.shelfHeight = std::max(p.shelfHeight, h);
    return &p;
}

GlyphAtlas::Glyph Render(TTF_Font* font, char32_t cp, int ascent) {
    GlyphAtlas::Glyph g;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &advance) != 0) return g;
    g.advance = static_cast<float>(advance);
    // A blank keeps the advance set above, so a space still moves the pen.
    if (maxx <= minx || maxy <= miny) return g;  // a blank
    SDL_Surface* surf = TTF_RenderGlyph32_Blended(font, cp, SDL_Color{255, 255, 255, 255});
    if (!surf) return g;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surf);
    if (!rgba) return g;
    SDL_LockSurface(rgba);
    // Trim to the inked pixels: the surface is a whole line high.
    int x0 = rgba->w, x1 = -1, y0 = rgba->h, y1 = -1;
    auto alphaAt = [&](int x, int y) {
        return static_cast<const uint8_t*>(rgba->pixels)[y * rgba->pitch + x * 4 + 3];
    };
    for (int y = 0; y < rgba->h; ++y)
        for (int x = 0; x < rgba->w; ++x)
            if (alphaAt(x, y)) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    if (x1 >= x0 && y1 >= y0) {
        int w = x1 - x0 + 1, h = y1 - y0 + 1;
        int px = 0, py = 0;
        Page* page = Reserve(w, h, px, py);
        PixelBuffer& dst = page->texture->pixels();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t* d = dst.data() + (py + y) * dst.pitch() + (px + x) * 4;
                // The colour is plain white and the letter's shape sits in alpha alone, so one
                // cached glyph serves texts of every colour through their vertex colours.
                d[0] = d[1] = d[2] = 255;
                d[3] = alphaAt(x0 + x, y0 + y);
            }
        page->texture->MarkDirty();
        g.texture = page->texture.get();
        g.rect = Rect(static_cast<float>(px), static_cast<float>(py), static_cast<float>(w),
                      static_cast<float>(h));
        // The surface starts at the pen (or left of it for glyphs that overhang),
        // with the baseline `ascent` rows down.
        g.left = static_cast<float>(std::min(0, minx) + x0);
        g.top = static_cast<float>(ascent - y0);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return g;
}

SizeCache* CacheFor(int px) {
    TTF_Font* font = FontFor(px);
    if (!font) return nullptr;
    // The entry is made only once a font is found, so a size asked for too early is tried again
    // later.
    SizeCache& c = St().sizes[px];
    if (!c.metricsKnown) {
        c.metrics.ascent = static_cast<float>(TTF_FontAscent(font));
        c.metrics.descent = static_cast<float>(TTF_FontDescent(font));
        c.metrics.lineSkip = static_cast<float>(TTF_FontLineSkip(font));
        c.metricsKnown = true;
    }
    return &c;
}

int ClampSize(int px) { return std::clamp(px, 4, 400); }

}  // namespace

// The pointer stays valid while other glyphs are added, because the map does not move its
// elements, but not past Clear.
const GlyphAtlas::Glyph* GlyphAtlas::Get(char32_t cp, int px) {
    px = ClampSize(px);
    SizeCache* c = CacheFor(px);
    if (!c) return nullptr;
    auto it = c->glyphs.find(cp);
    if (it != c->glyphs.end()) return &it->second;
    TTF_Font* font = FontFor(px);
    Glyph g;
    if (TTF_GlyphIsProvided32(font, cp))
        g = Render(font, cp, static_cast<int>(c->metrics.ascent));
    else if (cp != 0xFFFD && cp >= 32)
        g = *Get(0xFFFD, px);  // missing glyphs show the replacement mark
    return &c->glyphs.emplace(cp, g).first->second;
}

GlyphAtlas::FontMetrics GlyphAtlas::Metrics(int px) {
    px = ClampSize(px);
    SizeCache* c = CacheFor(px);
    if (!c) {
        // Without a font, layout still gets usable numbers: size 20 gives ascent 16, descent -4
        // and line skip 20.
        FontMetrics m;
        m.ascent = px * 0.8f;
        m.descent = -px * 0.2f;
        m.lineSkip = static_cast<float>(px);
        return m;
    }
    return c->metrics;
}

float GlyphAtlas::Kerning(int px, char32_t a, char32_t b) {
    TTF_Font* font = FontFor(ClampSize(px));
    if (!font || a < 32 || b < 32) return 0;
    return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(font, a, b));
}

bool GlyphAtlas::Available() { return FontLibrary::Available(); }
uint64_t GlyphAtlas::generation() { return St().generation; }
size_t GlyphAtlas::textureCount() { return St().pages.size(); }

void GlyphAtlas::Clear() {
    AtlasState& s = St();
    s.pages.clear();
    s.sizes.clear();
    ++s.generation;
}

}  // namespace engine::ui
