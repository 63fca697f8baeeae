/*
 * Paints the launch screen's art from circles, polygons, rectangles and text. Register ties each
 * painter to a name as a placeholder rule with a size and a border, and the stored painter later
 * draws into the buffer it is given. Painters work from back to front, broadly shadow, dark rim,
 * metal face, then highlights and rivets, so the order of calls inside them matters. Main
 * positions follow the buffer's width and height, while many shadows, rims and outlines are fixed
 * pixel counts.
 */
#include "core/LaunchArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/Font.h"
#include "engine/Placeholders.h"

using engine::Color;
using engine::PixelBuffer;
using engine::Vector2;

namespace launchart {
namespace {

// The tones of a metal work as a set: dark for the rim beneath, the plain one for the face, light
// for the highlight. Changing one alone flattens the relief.
const Color kBrass = Color::FromHex(0xC8A14B);
const Color kBrassLight = Color::FromHex(0xF0D58C);
const Color kBrassDark = Color::FromHex(0x7A5A22);
const Color kCopper = Color::FromHex(0xB0683A);
const Color kCopperDark = Color::FromHex(0x6E3A1E);
const Color kTeal = Color::FromHex(0x24474C);
const Color kTealDark = Color::FromHex(0x10201F);
const Color kVerdigris = Color::FromHex(0x5A9E8A);
const Color kIron = Color::FromHex(0x232A2D);
const Color kInk = Color::FromHex(0x1A120B);

// Replaces the alpha rather than scaling it.
Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

// A cog outline around (cx, cy): `teeth` teeth between the two radii.
std::vector<Vector2> Cog(float cx, float cy, float inner, float outer, int teeth, float turn = 0) {
    std::vector<Vector2> pts;
    const int perTooth = 4;
    for (int i = 0; i < teeth * perTooth; ++i) {
        // The cast keeps the division in floating point; integer division would give 0 for every
        // point. With 14 teeth there are 56 points, about 6.4 degrees apart.
        float a = turn + static_cast<float>(i) / (teeth * perTooth) * 2 * engine::kPi;
        // Two points on the tooth's top, two at its root: a flat-topped tooth.
        float r = (i % perTooth == 1 || i % perTooth == 2) ? outer : inner;
        pts.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
    }
    return pts;
}

// A circle outline approximated by 64 straight pieces, since the stroke call takes a list of
// points.
void Ring(PixelBuffer& px, float cx, float cy, float r, float thickness, Color c) {
    std::vector<Vector2> pts;
    for (int i = 0; i < 64; ++i) {
        float a = static_cast<float>(i) / 64 * 2 * engine::kPi;
        pts.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
    }
    px.StrokePolygon(pts, thickness, c);
}

void Rivet(PixelBuffer& px, float x, float y, float r) {
    // The shadow sits one pixel lower and the highlight up and to the left, so the light seems to
    // come from the upper left.
    px.FillCircle(x, y + 1, r, WithAlpha(kInk, 0.6f));
    px.FillCircle(x, y, r, kBrass);
    px.FillCircle(x - r * 0.3f, y - r * 0.3f, r * 0.45f, kBrassLight);
}

// A faint cog for the backdrop.
void GhostCog(PixelBuffer& px, float cx, float cy, float r, int teeth, float alpha) {
    px.FillPolygon(Cog(cx, cy, r * 0.86f, r, teeth), WithAlpha(kVerdigris, alpha));
    // The dark disc gets 2.2 times the cog's alpha, for example 0.154 for 0.07, so that it mutes
    // the body and leaves mainly the toothed rim visible.
    px.FillCircle(cx, cy, r * 0.62f, WithAlpha(kTealDark, alpha * 2.2f));
    px.FillCircle(cx, cy, r * 0.2f, WithAlpha(kVerdigris, alpha));
}

}  // namespace

void PaintBackdrop(PixelBuffer& px) {
    float w = static_cast<float>(px.width()), h = static_cast<float>(px.height());
    px.FillVerticalGradient(0, 0, w, h, Color::FromHex(0x1C3A3E), kTealDark);
    // A soft light behind the logo.
    for (int i = 12; i >= 1; --i) {
        // Twelve discs of the same faint colour shrink towards the centre. The middle lies under
        // all twelve and the outer edge under just one, which makes the falloff without a radial
        // gradient.
        float t = static_cast<float>(i) / 12;
        px.FillCircle(w * 0.5f, h * 0.4f, h * 0.62f * t, WithAlpha(Color::FromHex(0x2E5A5C), 0.05f));
    }
    GhostCog(px, w * 0.06f, h * 0.1f, h * 0.32f, 16, 0.07f);
    GhostCog(px, w * 0.97f, h * 0.86f, h * 0.4f, 20, 0.06f);
    GhostCog(px, w * 0.86f, h * 0.16f, h * 0.16f, 12, 0.06f);
    // A copper steam pipe along the bottom, with its flanges.
    float py = h * 0.93f, pr = h * 0.018f;
    px.FillRect(0, py - pr, w, pr * 2, WithAlpha(kCopperDark, 0.75f));
    px.FillRect(0, py - pr, w, pr * 0.7f, WithAlpha(kCopper, 0.55f));
    // Flanges stand at 0.08, 0.29, 0.50, 0.71 and 0.92 of the width; the next step, 1.13, is past
    // the edge.
    for (float x = w * 0.08f; x < w; x += w * 0.21f) {
        px.FillRoundedRect(x - pr * 0.9f, py - pr * 1.6f, pr * 1.8f, pr * 3.2f, pr * 0.4f,
                           WithAlpha(kBrassDark, 0.9f));
        px.FillRect(x - pr * 0.9f, py - pr * 1.6f, pr * 1.8f, pr * 0.6f, WithAlpha(kBrass, 0.6f));
    }
    // Darker corners.
    px.FillVerticalGradient(0, 0, w, h * 0.12f, WithAlpha(kInk, 0.35f), WithAlpha(kInk, 0));
}

void PaintCog(PixelBuffer& px) {
    // Only the width is read and the centre serves for both axes, so the buffer must be square. At
    // 420 the radius is 201.6, which leaves 8.4 pixels of margin, enough for the shadow's shift of
    // 4.
    float w = static_cast<float>(px.width());
    float c = w * 0.5f, r = w * 0.48f;
    px.FillPolygon(Cog(c, c + 4, r * 0.84f, r, 14), WithAlpha(kInk, 0.5f));  // its shadow
    px.FillPolygon(Cog(c, c, r * 0.84f, r, 14), kBrassDark);
    px.FillPolygon(Cog(c, c, r * 0.82f, r * 0.97f, 14), kBrass);
    px.FillCircle(c, c, r * 0.78f, kBrassDark);
    px.FillCircle(c, c, r * 0.74f, kBrass);
    Ring(px, c, c, r * 0.7f, 3, kBrassLight);
    // The teal face with six spokes.
    px.FillCircle(c, c, r * 0.62f, kTeal);
    for (int i = 0; i < 6; ++i) {
        float a = static_cast<float>(i) / 6 * 2 * engine::kPi;
        // d points along the spoke and n across it; the four corners below are the two ends moved
        // half a spoke's width, s, to either side.
        Vector2 d{std::cos(a), std::sin(a)}, n{-d.y, d.x};
        float s = r * 0.08f;
        // The outer end reaches 0.64 r, just past the face's 0.62 r, so no teal shows between
        // spoke and rim.
        px.FillPolygon({{c + n.x * s, c + n.y * s},
                        {c + d.x * r * 0.64f + n.x * s, c + d.y * r * 0.64f + n.y * s},
                        {c + d.x * r * 0.64f - n.x * s, c + d.y * r * 0.64f - n.y * s},
                        {c - n.x * s, c - n.y * s}},
                       kBrassDark);
    }
    for (int i = 0; i < 12; ++i) {
        // The half step puts the rivets at 15, 45, 75 degrees and so on, clear of the spokes at
        // multiples of 60.
        float a = (static_cast<float>(i) + 0.5f) / 12 * 2 * engine::kPi;
        Rivet(px, c + std::cos(a) * r * 0.76f, c + std::sin(a) * r * 0.76f, r * 0.03f);
    }
}

void PaintHub(PixelBuffer& px) {
    // Square like the cog. At 150 the radius is 72, and the shadow, 3 pixels lower, ends exactly
    // at the bottom edge: 75 + 3 + 72.
    float w = static_cast<float>(px.width());
    float c = w * 0.5f, r = w * 0.48f;
    px.FillCircle(c, c + 3, r, WithAlpha(kInk, 0.55f));
    px.FillCircle(c, c, r, kCopperDark);
    px.FillCircle(c, c, r * 0.92f, kCopper);
    // A steam gauge: parchment face, ticks and a needle.
    px.FillCircle(c, c, r * 0.74f, kBrassDark);
    px.FillCircle(c, c, r * 0.68f, Color::FromHex(0xE9DBB8));
    for (int i = 0; i <= 8; ++i) {
        // Nine ticks run from 135 to 405 degrees. As y grows downwards, that is clockwise from the
        // lower left over the top to the lower right, with the gap at the bottom. Ticks 0, 4 and
        // 8, the ends and the middle, are the thick ones.
        float a = engine::kPi * (0.75f + 1.5f * static_cast<float>(i) / 8);
        Vector2 d{std::cos(a), std::sin(a)};
        px.StrokePolygon(
            {{c + d.x * r * 0.5f, c + d.y * r * 0.5f}, {c + d.x * r * 0.62f, c + d.y * r * 0.62f}},
            i % 4 == 0 ? 4.0f : 2.0f, kInk, false);
    }
    // 1.9 pi puts the needle just past tick 6, which is at 1.875 pi.
    float a = engine::kPi * 1.9f;
    px.StrokePolygon({{c, c}, {c + std::cos(a) * r * 0.56f, c + std::sin(a) * r * 0.56f}}, 4.0f,
                     Color::FromHex(0xA8321E), false);
    px.FillCircle(c, c, r * 0.1f, kInk);
    Ring(px, c, c, r * 0.96f, 3, kBrassLight);
}

void PaintName(PixelBuffer& px, const std::string& text, int pixelSize) {
    float w = static_cast<float>(px.width()), h = static_cast<float>(px.height());
    float x = w * 0.5f, y = h * 0.06f;
    // The outline: the text in ink around its place, then the brass face, then a light edge.
    for (int dx = -4; dx <= 4; dx += 2)
        for (int dy = -4; dy <= 6; dy += 2) px.DrawText(text, x + dx, y + dy, pixelSize, kInk, 1);
    // This copy sits 2 pixels lower and shows as a dark lower edge once the face covers it. The
    // ink above runs down to +6 instead of +4 so that this edge keeps its outline too.
    px.DrawText(text, x, y + 2, pixelSize, kBrassDark, 1);
    px.DrawText(text, x, y, pixelSize, kBrass, 1);
    // A copper rule with a rivet at each end and one in the middle.
    float ry = h * 0.88f;
    // The copper strip is inset by 2 pixels on each side, which leaves an ink border; the rivets
    // come last to cover the strip's ends.
    px.FillRoundedRect(w * 0.1f, ry - 5, w * 0.8f, 10, 5, kInk);
    px.FillRoundedRect(w * 0.1f + 2, ry - 3, w * 0.8f - 4, 6, 3, kCopper);
    Rivet(px, w * 0.1f, ry, 9);
    Rivet(px, w * 0.9f, ry, 9);
    Rivet(px, w * 0.5f, ry, 11);
}

void PaintBarFrame(PixelBuffer& px) {
    float w = static_cast<float>(px.width()), h = static_cast<float>(px.height());
    px.FillRoundedRect(0, 2, w, h - 2, h * 0.5f, WithAlpha(kInk, 0.6f));
    px.FillRoundedRect(0, 0, w, h - 2, h * 0.5f, kBrassDark);
    // Each corner radius shrinks by its layer's inset, so the rims follow the round ends. The
    // height loses twice the inset plus the 2 pixels kept for the shadow: h - 2 - 6 here.
    px.FillRoundedRect(3, 3, w - 6, h - 8, h * 0.5f - 3, kBrass);
    px.FillRoundedRect(8, 8, w - 16, h - 18, h * 0.5f - 8, kIron);
    px.FillRect(14, 10, w - 28, 3, WithAlpha(Color::Black(), 0.35f));
}

void PaintBarFill(PixelBuffer& px) {
    float w = static_cast<float>(px.width()), h = static_cast<float>(px.height());
    px.FillRoundedRect(0, 0, w, h, h * 0.5f, Color::FromHex(0x2F7F72));
    px.FillRoundedRect(0, 0, w, h * 0.5f, h * 0.25f, WithAlpha(Color::FromHex(0x7FD1BC), 0.55f));
    // Starts and stops half a height from the ends, so the shine stays on the straight part: 18 to
    // 222 in a 240 by 36 bar.
    px.FillRect(h * 0.5f, h * 0.18f, w - h, 2, WithAlpha(Color::White(), 0.35f));
}

void PaintDialog(PixelBuffer& px) {
    float w = static_cast<float>(px.width()), h = static_cast<float>(px.height());
    px.FillRoundedRect(0, 6, w, h - 6, 26, WithAlpha(kInk, 0.55f));
    px.FillRoundedRect(0, 0, w, h - 6, 26, kBrassDark);
    // The nested plates are inset by 5, 12 and 16 pixels. Each height is h - 6 - 2 * inset, the 6
    // being the shadow's room; change an inset in all four numbers together.
    px.FillRoundedRect(5, 5, w - 10, h - 16, 22, kBrass);
    px.FillRoundedRect(12, 12, w - 24, h - 30, 16, kCopperDark);
    px.FillRoundedRect(16, 16, w - 32, h - 38, 14, kTeal);
    px.FillVerticalGradient(16, 16, w - 32, (h - 38) * 0.5f, WithAlpha(Color::White(), 0.06f),
                            WithAlpha(Color::White(), 0));
    for (float x : {30.f, w - 30})
        for (float y : {30.f, h - 38}) Rivet(px, x, y, 7);
}

void PaintRibbon(PixelBuffer& px) {
    float w = static_cast<float>(px.width()), h = static_cast<float>(px.height());
    px.FillRoundedRect(0, 4, w, h - 4, 14, WithAlpha(kInk, 0.55f));
    px.FillRoundedRect(0, 0, w, h - 4, 14, kCopperDark);
    px.FillRoundedRect(4, 4, w - 8, h - 12, 11, kCopper);
    px.FillRect(14, 8, w - 28, 3, WithAlpha(Color::White(), 0.25f));
    // The body is h - 4 high, so its middle is h * 0.5 - 2.
    Rivet(px, 18, h * 0.5f - 2, 6);
    Rivet(px, w - 18, h * 0.5f - 2, 6);
}

void Register() {
    using engine::Placeholders;
    using engine::PlaceholderShape;
    // The backdrop is the first rule added and stands for the whole set: if it exists, nothing
    // below is added.
    if (Placeholders::HasRule(kBackdrop)) return;
    auto add = [](const std::string& name, int w, int h, engine::Border border,
                  std::function<void(PixelBuffer&)> paint) {
        engine::PlaceholderStyle s =
            engine::MakeStyle(PlaceholderShape::Card, w, h, kBrass, {0.5f, 0.5f}, "-");
        s.border = border;
        // The engine's colour argument is ignored, as the art has fixed colours. The painter is
        // moved into the closure because it must outlive this call.
        s.painter = [paint = std::move(paint)](PixelBuffer& px, Color) { paint(px); };
        Placeholders::AddRule(name, std::move(s));
    };
    add(kBackdrop, 1280, 720, {}, PaintBackdrop);
    add(kLogoCog, 420, 420, {}, PaintCog);
    add(kLogoHub, 150, 150, {}, PaintHub);
    // The names at their own size, so the image's native size fits the text.
    const int namePx = 132;
    for (const auto& [name, text] :
         {std::pair{kNameEn, std::string("QUORVANE")}, std::pair{kNameCn, std::string("蒸汽城邦")}}) {
        // Measured once, here, so the font should be available before registration. Without one
        // the guess is 660 by 158, which becomes 780 by 198 with the padding below.
        Vector2 size = engine::FontLibrary::Available() ? engine::FontLibrary::Measure(text, namePx)
                                                        : Vector2{namePx * 5.0f, namePx * 1.2f};
        int w = static_cast<int>(size.x) + 120, h = static_cast<int>(size.y) + 40;
        // The text is copied into the closure: the list being looped over is gone by the time the
        // painter runs.
        add(name, w, h, {}, [label = text](PixelBuffer& px) { PaintName(px, label, namePx); });
    }
    add(kBarFrame, 240, 64, {32, 28, 32, 28}, PaintBarFrame);
    add(kBarFill, 240, 36, {0, 0, 0, 0}, PaintBarFill);
    add(kDialog, 240, 240, {48, 48, 48, 48}, PaintDialog);
    add(kRibbon, 200, 90, {40, 36, 40, 36}, PaintRibbon);
}

}  // namespace launchart
