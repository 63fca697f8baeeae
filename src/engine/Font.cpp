/*
 * Loads one font face through SDL_ttf and uses it to measure text and draw it into pixel buffers.
 * The first call that needs a font triggers the setup, and its success or failure stays in one
 * shared state until Shutdown resets it. Drawing, measuring and line height all get their handle
 * from NativeFont, which keeps one open font per pixel size.
 */
#include "engine/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <mutex>

#include "engine/Log.h"
#include "engine/Settings.h"

namespace engine {
namespace {
struct FontState {
    bool initTried = false;
    bool ok = false;
    std::string path;
    std::map<int, TTF_Font*> fonts;
    bool warned = false;
};
FontState& State() {
    static FontState s;
    return s;
}

bool EnsureInit() {
    FontState& s = State();
    // A failed setup is not repeated: later calls just get false until Shutdown clears the flag.
    if (s.initTried) return s.ok;
    s.initTried = true;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Error(std::string("font: TTF_Init failed: ") + TTF_GetError());
        return false;
    }
    s.path = FontLibrary::FontPath();
    s.ok = !s.path.empty();
    if (!s.ok) Log::Error("font: WenQuanYi Micro Hei not found (install fonts-wqy-microhei or set fontPath)");
    return s.ok;
}
}  // namespace

std::string FontLibrary::FontPath() {
    std::string configured = Settings::GetString("fontPath");
    // A configured path that does not exist falls through to the system locations.
    if (!configured.empty() && std::filesystem::exists(configured)) return configured;
    for (const char* p :
         {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", "/usr/share/fonts/wqy-microhei/wqy-microhei.ttc",
          "/usr/share/fonts/truetype/wqy-microhei.ttc"})
        if (std::filesystem::exists(p)) return p;
    return "";
}

bool FontLibrary::Available() { return EnsureInit(); }

void* FontLibrary::NativeFont(int pixelSize) {
    if (!EnsureInit()) return nullptr;
    // Clamped before the lookup, so out-of-range sizes share an entry: 2 and 4 both use the font
    // opened for 4.
    pixelSize = std::clamp(pixelSize, 4, 400);
    FontState& s = State();
    auto it = s.fonts.find(pixelSize);
    if (it != s.fonts.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(s.path.c_str(), pixelSize);
    if (!f) {
        // The failure is not cached, so the next call tries to open again, but only the first one
        // is logged.
        if (!s.warned) Log::Error("font: cannot open " + s.path + ": " + TTF_GetError());
        s.warned = true;
        return nullptr;
    }
    s.fonts[pixelSize] = f;
    return f;
}

bool FontLibrary::RenderText(std::string_view utf8, int pixelSize, Color color, PixelBuffer& out) {
    auto* font = static_cast<TTF_Font*>(NativeFont(pixelSize));
    if (!font || utf8.empty()) return false;
    // SDL_ttf needs a terminating null, which a string_view does not promise.
    std::string text(utf8);
    // White will do, since only the alpha (glyph coverage) is read below.
    SDL_Color c{255, 255, 255, 255};
    SDL_Surface* surf = TTF_RenderUTF8_Blended(font, text.c_str(), c);
    if (!surf) return false;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surf);
    if (!rgba) return false;
    out = PixelBuffer(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows may be padded, so step by pitch, not by width * 4.
        const uint8_t* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            uint8_t a = row[x * 4 + 3];
            // Coverage scales the requested alpha: 51 of 255 is 0.2, so a colour with alpha 0.5
            // gives 0.1.
            out.SetPixel(x, y, Color(color.r, color.g, color.b, color.a * (a / 255.0f)));
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

Vector2 FontLibrary::Measure(std::string_view utf8, int pixelSize) {
    auto* font = static_cast<TTF_Font*>(NativeFont(pixelSize));
    if (!font) return {0, 0};
    int w = 0, h = 0;
    std::string text(utf8);
    TTF_SizeUTF8(font, text.c_str(), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

int FontLibrary::LineHeight(int pixelSize) {
    auto* font = static_cast<TTF_Font*>(NativeFont(pixelSize));
    return font ? TTF_FontLineSkip(font) : pixelSize;
}

void FontLibrary::Shutdown() {
    FontState& s = State();
    // Fonts must be closed before TTF_Quit; handles taken from NativeFont earlier are dead after
    // this.
    for (auto& [size, f] : s.fonts) TTF_CloseFont(f);
    s.fonts.clear();
    if (TTF_WasInit()) TTF_Quit();
    s.initTried = false;
    s.ok = false;
}

}  // namespace engine
