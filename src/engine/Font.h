#pragma once
// The game's one font face (WenQuanYi Micro Hei: Latin, simplified and
// traditional Chinese), opened per pixel size and cached.
#include <string>
#include <string_view>

#include "engine/Math.h"
#include "engine/PixelBuffer.h"

namespace engine {

class FontLibrary {
public:
    // The font file: the "fontPath" setting, else the system's WenQuanYi Micro Hei.
    static std::string FontPath();
    static bool Available();
    // Renders one line of text, anti-aliased, in `color`; false when the font is missing.
    static bool RenderText(std::string_view utf8, int pixelSize, Color color, PixelBuffer& out);
    // Width and height of one line in pixels.
    static Vector2 Measure(std::string_view utf8, int pixelSize);
    static int LineHeight(int pixelSize);
    // The native font handle for a size (TTF_Font*), for the engine's text code.
    static void* NativeFont(int pixelSize);
    static void Shutdown();
};

}  // namespace engine
