/*
 * Builds the quads of sprite and raw images from their current settings and passes them to
 * DrawWithEffects. Draw picks the normal or the grey picture and refills a reused mesh, so nothing
 * built in one draw is relied on in the next. The sprite path chooses between nine-slicing,
 * filling and a plain box, and a bordered bar is sliced first and trimmed afterwards. Positions
 * count y upwards while texture rows run down, so the lower edge of a box carries the larger v.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

// Sprites are drawn at 100 pixels per reference unit.
float UnitsPerPixel(const Sprite& s) { return s.pixelsPerUnit > 0 ? 100.0f / s.pixelsPerUnit : 1; }

// The defaults cover the whole texture, which is what a missing sprite or texture gets.
struct UvBox {
    float u0 = 0, u1 = 1;  // left, right
    float vb = 1, vt = 0;  // bottom, top (texture rows run top-down)
};

// Turns the sprite's pixel rectangle, counted from the top row, into texture fractions. A sprite
// at y 64 and 32 high in a texture of 256 rows gets vt 0.25 and vb 0.375.
UvBox SpriteUv(const Sprite* s) {
    UvBox b;
    if (!s || !s->texture) return b;
    float tw = static_cast<float>(s->texture->width()), th = static_cast<float>(s->texture->height());
    b.u0 = s->rect.x / tw;
    b.u1 = (s->rect.x + s->rect.width) / tw;
    b.vt = s->rect.y / th;
    b.vb = (s->rect.y + s->rect.height) / th;
    return b;
}

// The corners go bottom-left, top-left, top-right, bottom-right. CutMesh depends on this order: it
// reads corners 0 and 2 as the two opposite ends of the box.
void AddBox(UIMesh& mesh, Texture* tex, float x0, float y0, float x1, float y1, float u0, float vb, float u1,
            float vt) {
    UIVertex q[4];
    q[0].position = {x0, y0};
    q[0].uv = {u0, vb};
    q[1].position = {x0, y1};
    q[1].uv = {u0, vt};
    q[2].position = {x1, y1};
    q[2].uv = {u1, vt};
    q[3].position = {x1, y0};
    q[3].uv = {u1, vb};
    mesh.AddQuad(tex, q);
}

// Nine quads: corners keep their size, edges stretch one way, the middle both.
void AddSliced(UIMesh& mesh, Texture* tex, const Sprite& sprite, const Rect& r, const UvBox& uv,
               bool fillCenter) {
    float k = UnitsPerPixel(sprite);
    const Border& b = sprite.border;
    // Borders are stored in sprite pixels. The scaled values place the corners, while the texture
    // cuts below use the unscaled ones.
    float bl = b.left * k, br = b.right * k, bb = b.bottom * k, bt = b.top * k;
    // Borders larger than the rectangle shrink together.
    if (bl + br > r.width) {
        // Borders of 30 and 30 in a width of 40 give f = 2/3, so each becomes 20 and the middle
        // column has no width left. The divisor is above zero because BuildMesh has already turned
        // away empty rectangles.
        float f = r.width / (bl + br);
        bl *= f;
        br *= f;
    }
    if (bb + bt > r.height) {
        float f = r.height / (bb + bt);
        bb *= f;
        bt *= f;
    }
    float tw = static_cast<float>(sprite.texture->width()), th = static_cast<float>(sprite.texture->height());
    float xs[4] = {r.x, r.x + bl, r.xMax() - br, r.xMax()};
    float ys[4] = {r.y, r.y + bb, r.yMax() - bt, r.yMax()};
    // The texture cuts keep the full border even when the drawn border was shrunk, so a tight
    // corner is squeezed and not cropped.
    float us[4] = {uv.u0, uv.u0 + b.left / tw, uv.u1 - b.right / tw, uv.u1};
    float vs[4] = {uv.vb, uv.vb - b.bottom / th, uv.vt + b.top / th, uv.vt};
    for (int iy = 0; iy < 3; ++iy)
        for (int ix = 0; ix < 3; ++ix) {
            if (ix == 1 && iy == 1 && !fillCenter) continue;
            // A side without a border makes an empty row or column. A sprite with only left and
            // right borders therefore ends up as three quads.
            if (xs[ix + 1] <= xs[ix] || ys[iy + 1] <= ys[iy]) continue;
            AddBox(mesh, tex, xs[ix], ys[iy], xs[ix + 1], ys[iy + 1], us[ix], vs[iy], us[ix + 1], vs[iy + 1]);
        }
}

// Cuts every box of the mesh to a rectangle, moving its texture coordinates along.
void CutMesh(UIMesh& mesh, const Rect& keep) {
    // Works only on upright boxes from AddBox; the triangles of AddRadial have no opposite corners
    // to read. The result is gathered in a second mesh because boxes may drop out while the old
    // vertices are still being read.
    UIMesh out;
    for (const UIMesh::Run& run : mesh.runs)
        for (int q = run.firstVertex; q + 3 < run.firstVertex + run.vertexCount; q += 4) {
            const UIVertex* v = &mesh.vertices[q];
            float x0 = v[0].position.x, y0 = v[0].position.y, x1 = v[2].position.x, y1 = v[2].position.y;
            float cx0 = std::max(x0, keep.x), cx1 = std::min(x1, keep.xMax());
            float cy0 = std::max(y0, keep.y), cy1 = std::min(y1, keep.yMax());
            if (cx1 <= cx0 || cy1 <= cy0) continue;
            auto u = [&](float x) {
                // The texture moves by the same fraction as the edge: a box from 0 to 100 with u
                // from 0 to 0.5, cut at 25, starts at u 0.125.
                return mathf::Lerp(v[0].uv.x, v[2].uv.x, mathf::InverseLerp(x0, x1, x));
            };
            auto w = [&](float y) {
                return mathf::Lerp(v[0].uv.y, v[2].uv.y, mathf::InverseLerp(y0, y1, y));
            };
            AddBox(out, run.texture, cx0, cy0, cx1, cy1, u(cx0), w(cy0), u(cx1), w(cy1));
        }
    mesh = std::move(out);
}

// The point where a ray from the centre of the unit square [-1,1]^2 at `deg` meets its edge.
Vector2 SquareEdge(float deg) {
    float r = deg * kDeg2Rad;
    float c = std::cos(r), s = std::sin(r);
    // Dividing by the larger part pushes the point out to the edge: 0 degrees gives (1, 0) and 45
    // degrees gives (1, 1). The larger part is at least about 0.7, so it can't be zero.
    float m = std::max(std::fabs(c), std::fabs(s));
    return {c / m, s / m};
}

// Draws the fill as a fan of triangles from the centre. Angles grow counterclockwise, so a
// clockwise fill has a negative sweep.
void AddRadial(UIMesh& mesh, Texture* tex, const Rect& r, const UvBox& uv, float amount, int origin,
               bool clockwise) {
    static const float kStart[4] = {270, 0, 90, 180};  // bottom, right, top, left
    float start = kStart[std::clamp(origin, 0, 3)];
    float sweep = 360 * amount * (clockwise ? -1 : 1);
    float end = start + sweep;
    // Sample the sweep at its ends and at every corner it passes (the edge is straight between).
    std::vector<float> angles{start};
    float lo = std::min(start, end), hi = std::max(start, end);
    std::vector<float> corners;
    // Finds the corners at 45, 135 and so on strictly between the ends, so an end lying on a
    // corner isn't added twice. Half a clockwise fill from the bottom runs from 270 to 90: the
    // loop finds 135 and 225, the reversal puts them in sweep order, and the fan uses 270, 225,
    // 135, 90.
    for (float c = std::floor((lo - 45) / 90) * 90 + 45; c < hi; c += 90)
        if (c > lo) corners.push_back(c);
    if (clockwise) std::reverse(corners.begin(), corners.end());
    angles.insert(angles.end(), corners.begin(), corners.end());
    angles.push_back(end);
    // Maps the unit square onto the rectangle and the sprite together, so in a rectangle that
    // isn't square the angles are stretched with it.
    auto vertexAt = [&](Vector2 n) {
        UIVertex v;
        float tx = (n.x + 1) * 0.5f, ty = (n.y + 1) * 0.5f;
        v.position = {r.x + r.width * tx, r.y + r.height * ty};
        v.uv = {mathf::Lerp(uv.u0, uv.u1, tx), mathf::Lerp(uv.vb, uv.vt, ty)};
        return v;
    };
    UIVertex centre = vertexAt({0, 0});
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
        UIVertex a = vertexAt(SquareEdge(angles[i])), b = vertexAt(SquareEdge(angles[i + 1]));
        UIVertex q[4] = {centre, a, b, b};  // a triangle as a quad with a doubled corner
        mesh.AddQuad(tex, q);
    }
}

}  // namespace

Vector2 Image::NativeSize() const {
    if (!sprite) return {0, 0};
    float k = UnitsPerPixel(*sprite);
    return {sprite->rect.width * k, sprite->rect.height * k};
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite) return;
    Vector2 n = NativeSize();
    // The anchors are joined before the size is set, so the delta is given as the full size and
    // not as a difference from a stretched span.
    rt->SetAnchors(rt->anchorMin(), rt->anchorMin());
    rt->SetSizeDelta(n);
}

// A sliced image asks only for room for its borders, since its middle can stretch to whatever it
// is given.
float Image::preferredSize(int axis) const {
    if (!sprite) return 0;
    if (type == Type::Sliced) return minSize(axis);
    Vector2 n = NativeSize();
    return axis == 0 ? n.x : n.y;
}

float Image::minSize(int axis) const {
    if (!sprite || type != Type::Sliced) return 0;
    float k = UnitsPerPixel(*sprite);
    const Border& b = sprite->border;
    return (axis == 0 ? b.left + b.right : b.top + b.bottom) * k;
}

// Takes the sprite as an argument because Draw may pass the grey copy. Without a sprite the
// texture is null and the box is a flat colour. A sliced image without borders falls through to
// the plain box.
void Image::BuildMesh(UIMesh& mesh, const Sprite* sp) const {
    // Clearing comes before the early returns, so an empty rectangle or a zero fill leaves nothing
    // from the previous image.
    mesh.Clear();
    Texture* tex = sp && sp->texture ? sp->texture.get() : nullptr;
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    if (r.width <= 0 || r.height <= 0) return;
    UvBox uv = SpriteUv(sp);
    bool bordered = sp && !sp->border.IsZero();
    if (type == Type::Sliced && bordered) {
        AddSliced(mesh, tex, *sp, r, uv, fillCenter);
        return;
    }
    if (type == Type::Filled) {
        float a = mathf::Clamp01(fillAmount);
        if (a <= 0) return;
        switch (fillMethod) {
            // Without borders, the box and its texture range are shortened by the same fraction,
            // so the picture is uncovered and not squeezed.
            case FillMethod::Horizontal:
                if (bordered) {
                    // A bar with rounded ends keeps them: slice it, then cut it at the fill line.
                    AddSliced(mesh, tex, *sp, r, uv, fillCenter);
                    float w = r.width * a;
                    CutMesh(mesh, fillOrigin == kOriginRight ? Rect(r.xMax() - w, r.y, w, r.height)
                                                             : Rect(r.x, r.y, w, r.height));
                } else if (fillOrigin == kOriginRight)
                    AddBox(mesh, tex, r.xMax() - r.width * a, r.y, r.xMax(), r.yMax(),
                           uv.u1 - (uv.u1 - uv.u0) * a, uv.vb, uv.u1, uv.vt);
                else
                    AddBox(mesh, tex, r.x, r.y, r.x + r.width * a, r.yMax(), uv.u0, uv.vb,
                           uv.u0 + (uv.u1 - uv.u0) * a, uv.vt);
                return;
            case FillMethod::Vertical:
                if (bordered) {
                    AddSliced(mesh, tex, *sp, r, uv, fillCenter);
                    float h = r.height * a;
                    CutMesh(mesh, fillOrigin == kOriginTop ? Rect(r.x, r.yMax() - h, r.width, h)
                                                           : Rect(r.x, r.y, r.width, h));
                } else if (fillOrigin == kOriginTop)
                    AddBox(mesh, tex, r.x, r.yMax() - r.height * a, r.xMax(), r.yMax(), uv.u0,
                           uv.vt + (uv.vb - uv.vt) * a, uv.u1, uv.vt);
                else
                    AddBox(mesh, tex, r.x, r.y, r.xMax(), r.y + r.height * a, uv.u0, uv.vb, uv.u1,
                           uv.vb + (uv.vt - uv.vb) * a);
                return;
            case FillMethod::Radial360:
                AddRadial(mesh, tex, r, uv, a, fillOrigin, fillClockwise);
                return;
        }
    }
    // Filled images have returned by now, so the aspect setting has no effect on them.
    if (preserveAspect && sp && sp->rect.height > 0 && r.height > 0) {
        float spriteAspect = sp->rect.width / sp->rect.height;
        if (r.width / r.height > spriteAspect) {
            float w = r.height * spriteAspect;
            // The spare room is shared out by the pivot: a square sprite in a 200 by 100 rectangle
            // becomes 100 wide and, with pivot 0.5, moves right by 50.
            r.x += (r.width - w) * rt->pivot().x;
            r.width = w;
        } else {
            float h = r.width / spriteAspect;
            r.y += (r.height - h) * rt->pivot().y;
            r.height = h;
        }
    }
    AddBox(mesh, tex, r.x, r.y, r.xMax(), r.yMax(), uv.u0, uv.vb, uv.u1, uv.vt);
}

void Image::Draw(UIDrawContext& ctx, float groupAlpha) {
    // The grey copy lives on its own small texture, so the mesh must be built from the copy's
    // rectangle and not from the original's.
    SpritePtr shown = grey ? UIDrawContext::GreySprite(sprite) : sprite;
    thread_local UIMesh mesh;
    BuildMesh(mesh, shown.get());
    DrawWithEffects(ctx, mesh, groupAlpha, false);
}

// ---------------------------------------------------------------- RawImage

bool RawImage::DumpText(std::string& out) const {
    if (!texture) return false;
    out = "raw " + std::to_string(texture->width()) + "x" + std::to_string(texture->height());
    return true;
}

void RawImage::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !texture) return;
    rt->SetAnchors(rt->anchorMin(), rt->anchorMin());
    // One texture pixel counts as one unit, scaled by the part shown: a 256 pixel texture with a
    // uvRect width of 0.5 becomes 128 wide.
    rt->SetSizeDelta({texture->width() * uvRect.width, texture->height() * uvRect.height});
}

void RawImage::Draw(UIDrawContext& ctx, float groupAlpha) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    if (r.width <= 0 || r.height <= 0) return;
    Texture* tex = nullptr;
    // With no texture the pointer stays null and the rectangle is still drawn, as a flat colour.
    if (texture) tex = grey ? UIDrawContext::GreyTexture(texture) : texture.get();
    thread_local UIMesh mesh;
    mesh.Clear();
    // uvRect counts y up; texture rows run down.
    AddBox(mesh, tex, r.x, r.y, r.xMax(), r.yMax(), uvRect.x, 1 - uvRect.y, uvRect.xMax(), 1 - uvRect.yMax());
    DrawWithEffects(ctx, mesh, groupAlpha, false);
}

}  // namespace engine::ui
