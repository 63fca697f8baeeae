#pragma once
// A CPU image: RGBA bytes, rows top to bottom. Placeholder art is painted into
// these before it goes to a texture; tests read them back.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

class PixelBuffer {
public:
    PixelBuffer() = default;
    PixelBuffer(int width, int height, Color fill = Color::Clear());
    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    uint8_t* data() { return bytes_.data(); }
    const uint8_t* data() const { return bytes_.data(); }
    int pitch() const { return width_ * 4; }

    Color GetPixel(int x, int y) const;  // y from the top
    void SetPixel(int x, int y, Color c);
    // Source-over blend of `c` at coverage `alpha` (0..1).
    void BlendPixel(int x, int y, Color c, float coverage = 1.0f);

    void Fill(Color c);
    void FillRect(float x, float y, float w, float h, Color c);
    // Polygon in pixel coordinates (y down), anti-aliased edges.
    void FillPolygon(const std::vector<Vector2>& points, Color c);
    void StrokePolygon(const std::vector<Vector2>& points, float thickness, Color c, bool closed = true);
    void FillCircle(float cx, float cy, float radius, Color c);
    void FillRoundedRect(float x, float y, float w, float h, float radius, Color c);
    void StrokeRoundedRect(float x, float y, float w, float h, float radius, float thickness, Color c);
    void FillVerticalGradient(float x, float y, float w, float h, Color top, Color bottom);
    // Alpha-blends `src` with its top-left corner at (x, y).
    void Blit(const PixelBuffer& src, int x, int y, float opacity = 1.0f);
    // Text in the game's font, its box's top-left at (x, y); align 0 left, 1 centre, 2 right of x.
    void DrawText(const std::string& utf8, float x, float y, int pixelSize, Color c, int align = 0);
    // Number of pixels with alpha above the threshold (tests).
    int CountOpaque(uint8_t threshold = 0) const;
    bool SavePNG(const std::string& path) const;
    static bool LoadImageFile(const std::string& path, PixelBuffer& out);

private:
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> bytes_;
};

}  // namespace engine
