/*
 * Draws the map's pictures into pixel buffers out of polygons, circles and strokes, with y growing
 * downwards. Each painter takes its positions from the buffer's size and, for walls and trees, the
 * tile constants, then lays its shapes back to front, because later fills cover earlier ones. The
 * local helpers supply colour changes, tile coordinates and shaded boxes. Scattered detail comes
 * from a generator seeded inside the call, so no state is shared between pictures.
 */
#include "core/MapArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

using engine::Color;
using engine::PixelBuffer;
using engine::Vector2;

namespace mapart {
namespace {

const Color kBrass = Color::FromHex(0xC8A14B);
const Color kIron = Color::FromHex(0x2F3338);

// A factor above 1 brightens, as the dirt specks do with up to 1.2, so each channel is clamped.
// Alpha is left alone.
Color Shade(Color c, float f) {
    return {std::clamp(c.r * f, 0.f, 1.f), std::clamp(c.g * f, 0.f, 1.f), std::clamp(c.b * f, 0.f, 1.f), c.a};
}
// The white it blends towards carries the colour's own alpha, so lightening never changes
// transparency.
Color Lighten(Color c, float t) { return Color::Lerp(c, Color(1, 1, 1, c.a), t); }
Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

// Small repeatable noise for the details of one picture.
class Rng {
public:
    // The multiplication spreads neighbouring seeds far apart; unsigned overflow simply wraps.
    explicit Rng(uint32_t seed) : s_(seed * 2654435761u + 0x9E3779B9u) {}
    // A linear congruential step. The lowest eight bits are dropped because they repeat with short
    // periods in such a generator; the next sixteen give a value from 0 to 1, both ends included.
    // Each call advances the state, so adding a draw changes all the detail after it.
    float Next() {
        s_ = s_ * 1664525u + 1013904223u;
        return static_cast<float>((s_ >> 8) & 0xFFFF) / 65535.0f;
    }
    float Range(float a, float b) { return a + (b - a) * Next(); }

private:
    uint32_t s_;
};

// A point of a tile's diamond by its two iso coordinates u (towards the top
// corner) and v (towards the bottom corner), both 0..1 from the left corner.
Vector2 Diamond(float w, float h, float u, float v) { return {(u + v) * w * 0.5f, h * 0.5f * (1 - u + v)}; }

std::vector<Vector2> DiamondOutline(float w, float h) {
    return {{w * 0.5f, 0}, {w, h * 0.5f}, {w * 0.5f, h}, {0, h * 0.5f}};
}

// A random point well inside the diamond.
Vector2 InsidePoint(Rng& rng, float w, float h, float margin = 0.08f) {
    // The margin is a share of the tile's sides, not pixels: 0.08 keeps u and v between 0.08 and
    // 0.92.
    return Diamond(w, h, rng.Range(margin, 1 - margin), rng.Range(margin, 1 - margin));
}

// The ellipse is a polygon of twenty corners, 18 degrees apart, which is enough at the sizes used
// here.
void FillEllipse(PixelBuffer& px, Vector2 c, float rx, float ry, Color color) {
    std::vector<Vector2> pts;
    for (int i = 0; i < 20; ++i) {
        float a = static_cast<float>(i) / 20 * 2 * engine::kPi;
        pts.push_back({c.x + std::cos(a) * rx, c.y + std::sin(a) * ry});
    }
    px.FillPolygon(pts, color);
}

// A box standing on the ground: its footprint is the parallelogram c ± a ± b
// (pixels, y down), `height` pixels tall. The two faces towards the viewer are
// shaded by the side they face, the top is lit; `courses` draws mortar lines.
void PaintBox(PixelBuffer& px, Vector2 c, Vector2 a, Vector2 b, float height, Color color, int courses = 0) {
    // The corners go round the footprint in order, so the neighbours of any index, modulo 4, are
    // the corners it shares an edge with.
    std::array<Vector2, 4> v = {c - a - b, c + a - b, c + a + b, c - a + b};
    Vector2 up{0, -height};
    int low = 0;
    // Finds the corner lowest on screen; the two edges meeting there carry the visible faces. When
    // two corners are level within 0.01, the left one wins, so rounding cannot flip the choice.
    for (int i = 1; i < 4; ++i)
        if (v[i].y > v[low].y + 0.01f || (std::fabs(v[i].y - v[low].y) <= 0.01f && v[i].x < v[low].x))
            low = i;
    for (int side : {-1, 1}) {
        // Adding 4 keeps the index from going negative: low 0 with side -1 gives 3.
        Vector2 p = v[low], q = v[(low + side + 4) % 4];
        // The face whose middle lies left of the centre gets the darker shade, so all boxes look
        // lit from the same side.
        bool facesLeft = (p.x + q.x) * 0.5f < c.x;
        Color face = Shade(color, facesLeft ? 0.72f : 0.9f);
        px.FillPolygon({p, q, q + up, p + up}, face);
        // The lines split the face into courses + 1 equal bands: 3 courses on a height of 112 lie
        // at 28, 56 and 84. With 0 none is drawn.
        for (int k = 1; k <= courses; ++k) {
            Vector2 lift = up * (static_cast<float>(k) / (courses + 1));
            px.StrokePolygon({p + lift, q + lift}, 1.2f, WithAlpha(Shade(color, 0.5f), 0.7f), false);
        }
        px.StrokePolygon({p, p + up}, 1.0f, WithAlpha(Shade(color, 0.45f), 0.8f), false);
    }
    // The top comes after both faces, so its outline covers their upper edges.
    px.FillPolygon({v[0] + up, v[1] + up, v[2] + up, v[3] + up}, Lighten(color, 0.16f));
    px.StrokePolygon({v[0] + up, v[1] + up, v[2] + up, v[3] + up}, 1.0f, WithAlpha(Shade(color, 0.5f), 0.8f));
}

}  // namespace

// ------------------------------------------------------------ ground

void PaintGround(PixelBuffer& px, Ground kind, Color base, uint32_t seed) {
    float w = static_cast<float>(px.width()), h = static_cast<float>(px.height());
    Rng rng(seed);
    // The whole diamond is filled first; the details of each kind only lie on top of it.
    px.FillPolygon(DiamondOutline(w, h), base);
    switch (kind) {
        case Ground::Grass:
        case Ground::Meadow:
            for (int i = 0; i < 150; ++i) {
                Vector2 p = InsidePoint(rng, w, h, 0.04f);
                Color c = rng.Next() < 0.5f ? Shade(base, rng.Range(0.78f, 0.9f))
                                            : Lighten(base, rng.Range(0.06f, 0.14f));
                px.FillRect(p.x, p.y, 2, rng.Range(3, 6), WithAlpha(c, 0.85f));
            }
            if (kind == Ground::Meadow) {
                const Color petals[] = {Color::FromHex(0xF2D36B), Color::FromHex(0xEDE6D8),
                                        Color::FromHex(0xB58BC9)};
                for (int i = 0; i < 16; ++i) {
                    Vector2 p = InsidePoint(rng, w, h, 0.12f);
                    px.FillCircle(p.x, p.y, rng.Range(2.2f, 3.4f), petals[i % 3]);
                }
            }
            break;
        case Ground::Paving: {
            // Three by three flagstones along the tile's axes, each a little different.
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j) {
                    // Each stone is a cell in u and v: i = 1, j = 2 covers u from 1/3 to 2/3 and v
                    // from 2/3 to 1.
                    float u0 = i / 3.0f, u1 = (i + 1) / 3.0f, v0 = j / 3.0f, v1 = (j + 1) / 3.0f;
                    Color stone = Shade(base, rng.Range(0.88f, 1.06f));
                    px.FillPolygon({Diamond(w, h, u0, v0), Diamond(w, h, u1, v0), Diamond(w, h, u1, v1),
                                    Diamond(w, h, u0, v1)},
                                   stone);
                }
            // The joints are stroked after all nine stones; drawn in between, the next stone would
            // cover half of a line's width.
            Color joint = WithAlpha(Shade(base, 0.62f), 0.9f);
            for (int k = 1; k < 3; ++k) {
                float t = k / 3.0f;
                px.StrokePolygon({Diamond(w, h, t, 0), Diamond(w, h, t, 1)}, 2.0f, joint, false);
                px.StrokePolygon({Diamond(w, h, 0, t), Diamond(w, h, 1, t)}, 2.0f, joint, false);
            }
            break;
        }
        case Ground::Dirt:
            for (int i = 0; i < 26; ++i) {
                Vector2 p = InsidePoint(rng, w, h, 0.1f);
                px.FillCircle(p.x, p.y, rng.Range(1.5f, 3.5f), Shade(base, rng.Range(0.7f, 1.2f)));
            }
            break;
        case Ground::Water:
            for (int i = 0; i < 18; ++i) {
                Vector2 p = InsidePoint(rng, w, h, 0.15f);
                // A point with margin 0.15 has at least 0.15 of the width on either side, about 54
                // pixels on a 364-pixel picture. Half of the longest ripple is 15, so none crosses
                // the tile's edge.
                float len = rng.Range(14, 30);
                px.StrokePolygon({{p.x - len * 0.5f, p.y}, {p.x + len * 0.5f, p.y}}, 1.6f,
                                 WithAlpha(Lighten(base, 0.35f), 0.7f), false);
            }
            break;
        case Ground::Rock:
            for (int i = 0; i < 7; ++i) {
                Vector2 p = InsidePoint(rng, w, h, 0.2f);
                float r = rng.Range(9, 18);
                Color stone = Color::FromHex(0x8A8A84);
                // Shadow, stone and highlight must keep this order. The shadow sits lower and the
                // highlight up and to the left, which makes the stone look raised.
                FillEllipse(px, {p.x, p.y + r * 0.35f}, r * 1.1f, r * 0.5f, WithAlpha(Color::Black(), 0.25f));
                FillEllipse(px, p, r, r * 0.72f, Shade(stone, rng.Range(0.8f, 1.05f)));
                FillEllipse(px, {p.x - r * 0.3f, p.y - r * 0.25f}, r * 0.4f, r * 0.25f, Lighten(stone, 0.3f));
            }
            break;
    }
    // A faint seam on the tile's own edge keeps the tiles readable without drawing a grid.
    float bx = kGroundBleed, by = kGroundBleed * 0.5f;
    // The inset is halved vertically because the picture exceeds the tile by 2 pixels at each side
    // but only 1 at the top and bottom.
    px.StrokePolygon({{w * 0.5f, by}, {w - bx, h * 0.5f}, {w * 0.5f, h - by}, {bx, h * 0.5f}}, 1.0f,
                     WithAlpha(Shade(base, 0.8f), 0.25f));
}

// ------------------------------------------------------------ roads

void PaintRoad(PixelBuffer& px, const std::string& code, Color paving) {
    float w = static_cast<float>(px.width()), h = static_cast<float>(px.height());
    Vector2 c{w * 0.5f, h * 0.5f};
    // Edge midpoints towards the neighbours up-left, up-right, down-right, down-left.
    const Vector2 ends[4] = {
        {w * 0.25f, h * 0.25f}, {w * 0.75f, h * 0.25f}, {w * 0.75f, h * 0.75f}, {w * 0.25f, h * 0.75f}};
    Color kerb = Shade(paving, 0.62f);
    // Fills the road from the centre to one edge midpoint. Flipping the sign of y turns one tile
    // axis into the other, so the strip's end lies along the tile's edge and meets the
    // neighbour's. On 360 x 180, dir (-90, -45) with share 0.36 gives side (-32.4, 16.2).
    auto strip = [&](Vector2 end, Color colour, float widthShare) {
        Vector2 dir = end - c;
        Vector2 side = Vector2{dir.x, -dir.y} * widthShare;  // the other tile axis
        px.FillPolygon({c - side, end - side, end + side, c + side}, colour);
    };
    float hub = 0.72f;  // wide enough to read as a street from the default zoom
    // A hub of size s is as wide as a strip of share s / 2, hence the halved hub in the calls
    // below: 0.72 goes with 0.36, and the kerb's 0.80 with 0.40.
    auto hubDiamond = [&](float s, Color colour) {
        px.FillPolygon({{c.x, c.y - h * 0.25f * s},
                        {c.x + w * 0.25f * s, c.y},
                        {c.x, c.y + h * 0.25f * s},
                        {c.x - w * 0.25f * s, c.y}},
                       colour);
    };
    // All kerbs are laid before any paving. Finishing one arm at a time would draw a later arm's
    // kerb across the paving at the junction. A code shorter than four digits has no road in the
    // directions it lacks.
    hubDiamond(hub + 0.08f, kerb);
    for (int i = 0; i < 4 && i < static_cast<int>(code.size()); ++i)
        if (code[i] == '1') strip(ends[i], kerb, hub * 0.5f + 0.04f);
    hubDiamond(hub, paving);
    for (int i = 0; i < 4 && i < static_cast<int>(code.size()); ++i)
        if (code[i] == '1') strip(ends[i], paving, hub * 0.5f);
    // The code seeds the specks, so tiles of one shape look alike: "1010" gives 1021. A code that
    // is not empty must start with a number, since std::stoi throws otherwise.
    Rng rng(static_cast<uint32_t>(code.empty() ? 7 : std::stoi(code) + 11));
    for (int i = 0; i < 20; ++i) {
        // The hub covers about 0.32 to 0.68 in u and v, so specks stay on paving even when no arm
        // is drawn.
        Vector2 p = Diamond(w, h, rng.Range(0.35f, 0.65f), rng.Range(0.35f, 0.65f));
        px.FillCircle(p.x, p.y, 1.6f, WithAlpha(Shade(paving, 0.8f), 0.8f));
    }
}

void PaintRoadSign(PixelBuffer& px) {
    float w = static_cast<float>(px.width()), h = static_cast<float>(px.height());
    Color green = Color::FromHex(0x5FD068, 0.9f);
    px.StrokePolygon(DiamondOutline(w * 0.6f, h * 0.6f), 3.0f, green);
    px.FillCircle(w * 0.5f, h * 0.5f, 6, green);
}

// ------------------------------------------------------------ walls

void PaintWall(PixelBuffer& px, WallPiece piece, bool alongY, Color stone) {
    float w = static_cast<float>(px.width()), h = static_cast<float>(px.height());
    // The tile's centre; the picture's bottom edge is the tile's bottom corner.
    Vector2 c{w * 0.5f, h - kTileH * 0.5f};
    // Each direction is a quarter of the tile's size, which leads from the centre to the middle of
    // an edge, where the neighbour's arm begins.
    const Vector2 upLeft{-kTileW * 0.25f, -kTileH * 0.25f}, upRight{kTileW * 0.25f, -kTileH * 0.25f};
    const Vector2 downRight = -upLeft, downLeft = -upRight;
    std::vector<Vector2> arms;
    switch (piece) {
        case WallPiece::Gate:
        case WallPiece::Straight:
            // The arm at the back stands first and the one in front second; the gate's opening
            // below relies on arms[1] being the front one.
            arms = alongY ? std::vector<Vector2>{upLeft, downRight} : std::vector<Vector2>{upRight, downLeft};
            break;
        case WallPiece::CornerL:
            arms = {upRight, downRight};
            break;
        case WallPiece::CornerT:
            arms = {downRight, downLeft};
            break;
        case WallPiece::CornerR:
            arms = {upLeft, downLeft};
            break;
        case WallPiece::CornerB:
            arms = {upLeft, upRight};
            break;
    }
    const float wallH = 112, thick = 0.16f;
    auto arm = [&](Vector2 dir) {
        // The arm's half thickness along the other axis: dir (90, 45) gives (14.4, -7.2).
        Vector2 across = Vector2{dir.x, -dir.y} * thick;  // the other tile axis
        // Centred halfway along the arm with half its length to each side, the box runs exactly
        // from the tile's centre to its edge.
        PaintBox(px, c + dir * 0.5f, dir * 0.5f, across, wallH, stone, 3);
        Vector2 f = across.y > 0 ? across : -across;  // the face towards the viewer
        px.StrokePolygon({c + f + Vector2{0, -wallH}, c + dir + f + Vector2{0, -wallH}}, 3.0f, kBrass, false);
    };
    // Back arms first, then the post, then the arms in front.
    for (Vector2 d : arms)
        if (d.y < 0) arm(d);
    // A gate has no post, because its opening spans the centre. The post's share of 0.2 against
    // the arms' 0.16 makes it stand out from them.
    if (piece != WallPiece::Gate) {
        Vector2 a = Vector2{kTileW * 0.25f, kTileH * 0.25f} * 0.2f,
                b = Vector2{kTileW * 0.25f, -kTileH * 0.25f} * 0.2f;
        PaintBox(px, c, a, b, wallH + 22, Shade(stone, 0.92f));
        // The cap is the post's top with the back corner raised by 6 pixels and the front one
        // lowered by 6, so it overlaps the faces slightly.
        px.FillPolygon({c - a - b + Vector2{0, -wallH - 22}, c + b - a + Vector2{0, -wallH - 28},
                        c + a + b + Vector2{0, -wallH - 22}, c + a - b + Vector2{0, -wallH - 16}},
                       kBrass);
    }
    for (Vector2 d : arms)
        if (d.y >= 0) arm(d);
    if (piece == WallPiece::Gate) {
        // An arched opening with a brass portcullis on the front face.
        Vector2 dir = arms[1];
        Vector2 across = Vector2{dir.x, -dir.y} * thick;
        Vector2 f = across.y > 0 ? across : -across;
        // The opening reaches 0.55 of an arm to each side of the centre, so it is cut across both
        // arms and has to be painted after them.
        Vector2 p0 = c + f - dir * 0.55f, p1 = c + f + dir * 0.55f;
        float open = wallH * 0.78f;
        std::vector<Vector2> hole = {p0, p1, p1 + Vector2{0, -open * 0.8f}};
        // The arch runs from p1 back to p0. Its sides are 0.8 of the opening's height and the sine
        // adds up to 0.2 more: at i = 4 it reaches the full 87.36 pixels.
        for (int i = 1; i < 8; ++i) {
            float t = static_cast<float>(i) / 8;
            Vector2 along = p1 + (p0 - p1) * t;
            hole.push_back(along + Vector2{0, -open * (0.8f + 0.2f * std::sin(t * engine::kPi))});
        }
        hole.push_back(p0 + Vector2{0, -open * 0.8f});
        px.FillPolygon(hole, kIron);
        for (int i = 1; i < 6; ++i) {
            Vector2 base = p0 + (p1 - p0) * (static_cast<float>(i) / 6);
            // At the outermost bars the arch is still about 0.9 of the height, so bars of 0.85
            // stay inside it.
            px.StrokePolygon({base, base + Vector2{0, -open * 0.85f}}, 2.0f, kBrass, false);
        }
        px.StrokePolygon({p0 + Vector2{0, -open * 0.45f}, p1 + Vector2{0, -open * 0.45f}}, 2.0f, kBrass,
                         false);
    }
}

// ------------------------------------------------------------ trees

void PaintTree(PixelBuffer& px, TreeKind kind, Color leaves) {
    float w = static_cast<float>(px.width()), h = static_cast<float>(px.height());
    // The trunk stands on the tile's centre, half a tile above the picture's bottom edge.
    Vector2 foot{w * 0.5f, h - kTileH * 0.5f};
    const Color bark = Color::FromHex(0x5E4128);
    FillEllipse(px, foot + Vector2{4, 2}, 62, 22, WithAlpha(Color::Black(), 0.22f));
    Color dark = Shade(leaves, 0.72f), light = Lighten(leaves, 0.2f);
    switch (kind) {
        case TreeKind::Oak:
        case TreeKind::Copper:
            px.FillRect(foot.x - 9, foot.y - 90, 18, 92, bark);
            px.FillCircle(foot.x - 38, foot.y - 108, 44, dark);
            px.FillCircle(foot.x + 38, foot.y - 112, 46, dark);
            px.FillCircle(foot.x, foot.y - 148, 62, leaves);
            px.FillCircle(foot.x - 20, foot.y - 170, 30, light);
            if (kind == TreeKind::Copper)
                for (int i = 0; i < 5; ++i)
                    px.FillCircle(foot.x - 40 + i * 20, foot.y - 120 - (i % 2) * 30, 5, kBrass);
            break;
        case TreeKind::Pine:
            px.FillRect(foot.x - 7, foot.y - 50, 14, 52, bark);
            for (int tier = 0; tier < 4; ++tier) {
                // Each tier starts 48 pixels lower but is 92 tall, so it overlaps the one above by
                // 44. The half width grows from 40 to 88.
                float top = foot.y - 250 + tier * 48, half = 40 + tier * 16, bottom = top + 92;
                px.FillPolygon({{foot.x, top}, {foot.x + half, bottom}, {foot.x - half, bottom}}, dark);
                // Only the left half is repainted in the brighter colour, which gives the cone a
                // lit side.
                px.FillPolygon({{foot.x, top}, {foot.x, bottom}, {foot.x - half, bottom}}, leaves);
            }
            break;
        case TreeKind::Poplar:
            px.FillRect(foot.x - 7, foot.y - 60, 14, 62, bark);
            for (int i = 0; i < 6; ++i) {
                // The crown bulges in the middle: the radii are 24, 28, 32, 32, 28 and 24.
                float r = 34 - std::abs(i - 2.5f) * 4;
                px.FillCircle(foot.x + (i % 2 ? 5.0f : -5.0f), foot.y - 78 - i * 32, r,
                              i % 2 ? dark : leaves);
            }
            px.FillCircle(foot.x - 12, foot.y - 200, 14, light);
            break;
        case TreeKind::Bush:
            px.FillCircle(foot.x - 30, foot.y - 24, 30, dark);
            px.FillCircle(foot.x + 30, foot.y - 26, 32, dark);
            px.FillCircle(foot.x, foot.y - 46, 38, leaves);
            px.FillCircle(foot.x - 12, foot.y - 62, 14, light);
            break;
    }
}

// ------------------------------------------------------------ lock mask and cars

void PaintLockMask(PixelBuffer& px, Color base) {
    float w = static_cast<float>(px.width()), h = static_cast<float>(px.height());
    // The corners lie half a pixel outside the buffer, so pixels on the diamond's edge are covered
    // more fully than with DiamondOutline.
    px.FillPolygon({{w * 0.5f, -0.5f}, {w + 0.5f, h * 0.5f}, {w * 0.5f, h + 0.5f}, {-0.5f, h * 0.5f}}, base);
}

void PaintCar(PixelBuffer& px, int carClass, Color body) {
    float w = static_cast<float>(px.width()), h = static_cast<float>(px.height());
    Vector2 c{w * 0.5f, h * 0.78f};
    // Only the length grows with the class: 1 gives 1.0 and 3 gives 1.36.
    float length = 1.0f + 0.18f * (carClass - 1);
    Vector2 along = Vector2{36, -18} * length, across{14, 7};
    FillEllipse(px, c + Vector2{0, 6}, 58 * length, 18, WithAlpha(Color::Black(), 0.25f));
    // The wheels sit on the near side and are drawn before the body, which hides their upper
    // parts.
    for (Vector2 wheel : {c - along * 0.7f + across, c + along * 0.7f + across})
        px.FillCircle(wheel.x, wheel.y, 9, kIron);
    PaintBox(px, c, along, across, 28, body);
    // The boiler at the back, the brass chimney on it.
    Vector2 boiler = c - along * 0.45f + Vector2{0, -28};
    px.FillCircle(boiler.x, boiler.y - 10, 13, Shade(body, 0.8f));
    px.FillRect(boiler.x - 4, boiler.y - 38, 8, 24, kBrass);
    px.FillCircle(boiler.x + 4, boiler.y - 48, 8, Color(0.9f, 0.9f, 0.9f, 0.6f));
    // One brass stud for each class above the first, so class 1 has none.
    for (int i = 1; i < carClass; ++i) px.FillCircle(c.x + i * 10.0f, c.y - 34 - i * 2.0f, 4, kBrass);
}

}  // namespace mapart
