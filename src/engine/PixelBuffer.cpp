/*
 * Paints shapes, text and other images into an array of RGBA bytes on the CPU, and reads and
 * writes image files through SDL_image. The shape fills clip their bounds to the buffer, work out
 * how much of each pixel is covered and leave the compositing to BlendPixel. Polygon strokes are
 * built from filled polygons, gradients from one-pixel rectangles, and text from a separate buffer
 * that is then blitted. Pixel reads outside the buffer give a clear colour and writes there are
 * dropped, so callers may draw partly off the edge.
 */
#include "engine/PixelBuffer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/Font.h"

namespace engine {

PixelBuffer::PixelBuffer(int width, int height, Color fill)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      bytes_(static_cast<size_t>(width_) * height_ * 4) {
    // The bytes start as zeros, which is already transparent, so a fill with no alpha needs no
    // pass.
    if (fill.a > 0) Fill(fill);
}

Color PixelBuffer::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
    const uint8_t* p = &bytes_[(static_cast<size_t>(y) * width_ + x) * 4];
    return Color::FromRGBA(p[0], p[1], p[2], p[3]);
}

void PixelBuffer::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &bytes_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = c.R8();
    p[1] = c.G8();
    p[2] = c.B8();
    p[3] = c.A8();
}

// Colours are stored without alpha multiplied in, so the mix is divided by the resulting alpha.
// White at coverage 0.5 over opaque black gives alpha 255 and 128 in each colour channel; over a
// transparent pixel it stays white at 255 with alpha 128.
void PixelBuffer::BlendPixel(int x, int y, Color c, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    float sa = std::clamp(c.a * coverage, 0.0f, 1.0f);
    if (sa <= 0) return;
    uint8_t* p = &bytes_[(static_cast<size_t>(y) * width_ + x) * 4];
    float da = p[3] / 255.0f;
    float oa = sa + da * (1 - sa);
    auto mix = [&](uint8_t d, float s) {
        float dv = d / 255.0f;
        float v = oa > 0 ? (s * sa + dv * da * (1 - sa)) / oa : 0;
        return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    p[0] = mix(p[0], c.r);
    p[1] = mix(p[1], c.g);
    p[2] = mix(p[2], c.b);
    p[3] = static_cast<uint8_t>(std::clamp(oa, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Replaces the pixels, alpha included, instead of blending.
void PixelBuffer::Fill(Color c) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) SetPixel(x, y, c);
}

void PixelBuffer::FillRect(float x, float y, float w, float h, Color c) {
    int x0 = std::max(0, static_cast<int>(std::floor(x))), y0 = std::max(0, static_cast<int>(std::floor(y)));
    int x1 = std::min(width_, static_cast<int>(std::ceil(x + w))),
        y1 = std::min(height_, static_cast<int>(std::ceil(y + h)));
    for (int py = y0; py < y1; ++py)
        for (int px = x0; px < x1; ++px) {
            // Coverage is the share of the pixel inside the rectangle. With x = 1.25 and w = 1.5,
            // pixels 1 and 2 get 0.75 each across.
            float cx = std::min<float>(px + 1, x + w) - std::max<float>(px, x);
            float cy = std::min<float>(py + 1, y + h) - std::max<float>(py, y);
            BlendPixel(px, py, c, std::clamp(cx, 0.0f, 1.0f) * std::clamp(cy, 0.0f, 1.0f));
        }
}

namespace {
// The polygon's edges that cross one horizontal line, by where they cross it:
// a point on the line is inside when an odd number of crossings lie right of
// it (the even-odd rule, computed as a point-in-polygon test would).
class RowCrossings {
public:
    void Build(const std::vector<Vector2>& pts, float y) {
        xs_.clear();
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            const Vector2& a = pts[i];
            const Vector2& b = pts[j];
            // Testing both ends with > counts a shared vertex once and skips level edges, so the
            // divisor can't be zero.
            if ((a.y > y) != (b.y > y)) xs_.push_back((b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x);
        }
    }
    bool Inside(float x) const {
        bool inside = false;
        for (float c : xs_)
            if (x < c) inside = !inside;
        return inside;
    }
    // Left of every crossing or right of them all is outside (the count is even).
    void Widen(float& lo, float& hi) const {
        for (float c : xs_) {
            lo = std::min(lo, c);
            hi = std::max(hi, c);
        }
    }

private:
    std::vector<float> xs_;
};
}  // namespace

void PixelBuffer::FillPolygon(const std::vector<Vector2>& pts, Color c) {
    if (pts.size() < 3) return;
    float minX = pts[0].x, maxX = pts[0].x, minY = pts[0].y, maxY = pts[0].y;
    for (auto& p : pts) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    int x0 = std::max(0, static_cast<int>(std::floor(minX))),
        x1 = std::min(width_, static_cast<int>(std::ceil(maxX)));
    int y0 = std::max(0, static_cast<int>(std::floor(minY))),
        y1 = std::min(height_, static_cast<int>(std::ceil(maxY)));
    constexpr int kSub = 4;
    // Each pixel row samples the same few lines: its two corner lines and the sub-sample lines.
    RowCrossings top, bottom;
    std::array<RowCrossings, kSub> sub;
    for (int py = y0; py < y1; ++py) {
        top.Build(pts, py + 0.01f);
        bottom.Build(pts, py + 0.99f);
        for (int sy = 0; sy < kSub; ++sy) sub[sy].Build(pts, py + (sy + 0.5f) / kSub);
        // Only the pixels between the row's outermost crossings can be touched.
        float lo = std::numeric_limits<float>::infinity(), hi = -lo;
        top.Widen(lo, hi);
        bottom.Widen(lo, hi);
        for (const RowCrossings& row : sub) row.Widen(lo, hi);
        // No edge crosses the sampled lines: lo is still infinite and must not reach the int casts
        // below.
        if (lo > hi) continue;
        int from = std::max(x0, static_cast<int>(std::floor(lo)) - 1);
        int to = std::min(x1, static_cast<int>(std::ceil(hi)) + 1);
        for (int px = from; px < to; ++px) {
            // Corners first: a pixel wholly inside or outside needs no sub-samples.
            bool c00 = top.Inside(px + 0.01f), c11 = bottom.Inside(px + 0.99f);
            bool c10 = top.Inside(px + 0.99f), c01 = bottom.Inside(px + 0.01f);
            float coverage;
            if (c00 && c11 && c10 && c01) {
                coverage = 1;
            } else {
                int hits = 0;
                for (int sy = 0; sy < kSub; ++sy)
                    for (int sx = 0; sx < kSub; ++sx)
                        if (sub[sy].Inside(px + (sx + 0.5f) / kSub)) ++hits;
                // Partial coverage comes in steps of 1/16: 6 hits give 0.375, and none leaves the
                // pixel untouched.
                coverage = hits / static_cast<float>(kSub * kSub);
            }
            if (coverage > 0) BlendPixel(px, py, c, coverage);
        }
    }
}

// Draws each segment as its own rectangle, lengthened by half the thickness at both ends so that
// neighbours fill the notch at a square corner. A segment (0,0)-(10,0) of thickness 4 has nrm
// (0,2) and ext (2,0), so it covers x -2..12 and y -2..2. When closed, the modulo joins the last
// point to the first.
void PixelBuffer::StrokePolygon(const std::vector<Vector2>& pts, float thickness, Color c, bool closed) {
    size_t n = pts.size();
    if (n < 2) return;
    size_t segs = closed ? n : n - 1;
    for (size_t i = 0; i < segs; ++i) {
        Vector2 a = pts[i], b = pts[(i + 1) % n];
        Vector2 d = (b - a).Normalized();
        Vector2 nrm{-d.y * thickness * 0.5f, d.x * thickness * 0.5f};
        Vector2 ext = d * (thickness * 0.5f);
        FillPolygon({a - ext + nrm, b + ext + nrm, b + ext - nrm, a - ext - nrm}, c);
    }
}

void PixelBuffer::FillCircle(float cx, float cy, float r, Color c) {
    int x0 = std::max(0, static_cast<int>(std::floor(cx - r - 1))),
        x1 = std::min(width_, static_cast<int>(std::ceil(cx + r + 1)));
    int y0 = std::max(0, static_cast<int>(std::floor(cy - r - 1))),
        y1 = std::min(height_, static_cast<int>(std::ceil(cy + r + 1)));
    for (int py = y0; py < y1; ++py)
        for (int px = x0; px < x1; ++px) {
            float d = std::sqrt((px + 0.5f - cx) * (px + 0.5f - cx) + (py + 0.5f - cy) * (py + 0.5f - cy));
            // A ramp one pixel wide, centred on the outline: with r = 5, a pixel centre at
            // distance 4.5 is fully covered, at 5 half and at 5.5 not at all.
            float coverage = std::clamp(r - d + 0.5f, 0.0f, 1.0f);
            if (coverage > 0) BlendPixel(px, py, c, coverage);
        }
}

namespace {
// Signed distance to a rounded rectangle (negative inside).
float RoundedRectDistance(float px, float py, float x, float y, float w, float h, float r) {
    // fabs folds the four corners into one, and q is measured from the centre of that corner's
    // arc. For a 10 by 10 box at the origin with r = 2, the point (9,9) has q = (1,1) and distance
    // 1.41 - 2 = -0.59, while the centre has q = (-3,-3) and distance -5.
    float cx = x + w * 0.5f, cy = y + h * 0.5f;
    float qx = std::fabs(px - cx) - (w * 0.5f - r), qy = std::fabs(py - cy) - (h * 0.5f - r);
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}
}  // namespace

void PixelBuffer::FillRoundedRect(float x, float y, float w, float h, float radius, Color c) {
    // A larger radius would make the corner arcs overlap; a 40 by 10 box is held to 5, which gives
    // round ends.
    radius = std::clamp(radius, 0.0f, std::min(w, h) * 0.5f);
    int x0 = std::max(0, static_cast<int>(std::floor(x))),
        x1 = std::min(width_, static_cast<int>(std::ceil(x + w)));
    int y0 = std::max(0, static_cast<int>(std::floor(y))),
        y1 = std::min(height_, static_cast<int>(std::ceil(y + h)));
    for (int py = y0; py < y1; ++py)
        for (int px = x0; px < x1; ++px) {
            float d = RoundedRectDistance(px + 0.5f, py + 0.5f, x, y, w, h, radius);
            float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (coverage > 0) BlendPixel(px, py, c, coverage);
        }
}

void PixelBuffer::StrokeRoundedRect(float x, float y, float w, float h, float radius, float t, Color c) {
    radius = std::clamp(radius, 0.0f, std::min(w, h) * 0.5f);
    int x0 = std::max(0, static_cast<int>(std::floor(x))),
        x1 = std::min(width_, static_cast<int>(std::ceil(x + w)));
    int y0 = std::max(0, static_cast<int>(std::floor(y))),
        y1 = std::min(height_, static_cast<int>(std::ceil(y + h)));
    for (int py = y0; py < y1; ++py)
        for (int px = x0; px < x1; ++px) {
            float d = RoundedRectDistance(px + 0.5f, py + 0.5f, x, y, w, h, radius);
            // The first factor fades out past the outline, the second further in than t, so the
            // border lies inside the box. With t = 2, d = -1 gives 1, d = -2 gives 0.5 and d = -3
            // gives 0.
            float coverage = std::clamp(0.5f - d, 0.0f, 1.0f) * std::clamp(d + t + 0.5f, 0.0f, 1.0f);
            if (coverage > 0) BlendPixel(px, py, c, coverage);
        }
}

void PixelBuffer::FillVerticalGradient(float x, float y, float w, float h, Color top, Color bottom) {
    int y0 = std::max(0, static_cast<int>(y)), y1 = std::min(height_, static_cast<int>(std::ceil(y + h)));
    for (int py = y0; py < y1; ++py) {
        // The divisor h - 1 lets the last row reach the bottom colour: with y = 0 and h = 11, row
        // 5 gets 0.5 and row 10 gets 1. A fractional y makes t negative on the first row, hence
        // the clamp below.
        float t = h > 1 ? (py - y) / (h - 1) : 0;
        FillRect(x, static_cast<float>(py), w, 1, Color::Lerp(top, bottom, std::clamp(t, 0.0f, 1.0f)));
    }
}

void PixelBuffer::Blit(const PixelBuffer& src, int x, int y, float opacity) {
    for (int sy = 0; sy < src.height(); ++sy)
        for (int sx = 0; sx < src.width(); ++sx) {
            Color c = src.GetPixel(sx, sy);
            // The target position may be negative or past the edge, as BlendPixel drops what falls
            // outside.
            if (c.a > 0) BlendPixel(x + sx, y + sy, c, opacity);
        }
}

void PixelBuffer::DrawText(const std::string& utf8, float x, float y, int pixelSize, Color c, int align) {
    PixelBuffer text;
    if (!FontLibrary::RenderText(utf8, pixelSize, c, text)) return;
    float left = x;
    if (align == 1) left = x - text.width() * 0.5f;
    if (align == 2) left = x - text.width();
    // Rounded to whole pixels, as Blit copies without resampling: 41 wide text centred on 100
    // starts at 79.5 and is drawn from 80.
    Blit(text, static_cast<int>(std::lround(left)), static_cast<int>(std::lround(y)));
}

int PixelBuffer::CountOpaque(uint8_t threshold) const {
    int n = 0;
    // Starts at 3 and steps by 4 to visit the alpha bytes alone.
    for (size_t i = 3; i < bytes_.size(); i += 4)
        if (bytes_[i] > threshold) ++n;
    return n;
}

bool PixelBuffer::SavePNG(const std::string& path) const {
    if (empty()) return false;
    // The surface borrows this buffer's bytes instead of copying them, and freeing it leaves them
    // in place. The cast is there because SDL takes a non-const pointer.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(bytes_.data()), width_, height_,
                                                        32, pitch(), SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

bool PixelBuffer::LoadImageFile(const std::string& path, PixelBuffer& out) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return false;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    // Freed before the check, so a failed conversion doesn't leak it; out is still unchanged at
    // that point.
    SDL_FreeSurface(loaded);
    if (!rgba) return false;
    out = PixelBuffer(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        std::copy_n(static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch, rgba->w * 4,
                    out.data() + y * out.pitch());
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

}  // namespace engine
