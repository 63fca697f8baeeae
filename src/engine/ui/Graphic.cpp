/*
 * Turns UI meshes into device triangles and draws each graphic with its shadows and outlines.
 * DrawWithEffects gathers matrix, colour and fading into a Style and calls DrawMesh once per
 * effect copy, then once for the graphic on top. DrawMesh transforms, tints and flips each run of
 * vertices, and UprightQuad picks the triangles for each quad. Grey copies of textures and sprites
 * are made on demand and kept in caches shared by all contexts.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void UIMesh::AddQuad(Texture* texture, const UIVertex q[4]) {
    int first = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), q, q + 4);
    // Only the last run can grow, which keeps the drawing order. Quads with textures A, A, B, A
    // give runs of 8, 4 and 4 vertices.
    if (!runs.empty() && runs.back().texture == texture)
        runs.back().vertexCount += 4;
    else
        runs.push_back({texture, first, 4});
}

UIDrawContext::UIDrawContext(GraphicsDevice& d) : device(d), screenHeight(static_cast<float>(d.height())) {}

namespace {
struct GreyEntry {
    std::weak_ptr<Texture> source;
    uint64_t version = 0;
    TexturePtr grey;
};
std::unordered_map<const Texture*, GreyEntry>& GreyCache() {
    static std::unordered_map<const Texture*, GreyEntry> cache;
    return cache;
}

// The weights add up to 1, so white stays white; alpha is left alone.
Color Desaturate(Color c) {
    float l = c.r * 0.299f + c.g * 0.587f + c.b * 0.114f;
    return {l, l, l, c.a};
}
}  // namespace

Texture* UIDrawContext::GreyTexture(const TexturePtr& tex) {
    if (!tex) return nullptr;
    // Render targets and textures without pixels in memory have nothing to convert here, so they
    // come back in colour.
    if (tex->isRenderTarget() || tex->pixels().empty()) return tex.get();
    auto& cache = GreyCache();
    GreyEntry& e = cache[tex.get()];
    // The cache is keyed by address, which a new texture may reuse, so the weak pointer must still
    // lead to this very texture. The version catches pixels changed since the copy was made.
    if (e.grey && e.source.lock() == tex && e.version == tex->version()) return e.grey.get();
    // Forget copies of textures that are gone, so the cache does not grow without end.
    std::erase_if(cache, [](const auto& kv) { return kv.second.grey && kv.second.source.expired(); });
    // Looked up again because the sweep may have erased the entry `e` refers to, when the address
    // had belonged to a texture now gone.
    GreyEntry& entry = cache[tex.get()];
    PixelBuffer px = tex->pixels();
    uint8_t* d = px.data();
    size_t n = static_cast<size_t>(px.width()) * px.height();
    for (size_t i = 0; i < n; ++i, d += 4) {
        // The weights sum to 256, so the shift by 8 keeps the range: white stays 255 and pure red
        // gives 255 * 77 >> 8 = 76.
        int l = (d[0] * 77 + d[1] * 150 + d[2] * 29) >> 8;
        d[0] = d[1] = d[2] = static_cast<uint8_t>(l);
    }
    entry.source = tex;
    entry.version = tex->version();
    entry.grey = Texture::FromPixels(std::move(px));
    return entry.grey.get();
}

namespace {
struct GreySpriteEntry {
    std::weak_ptr<Sprite> source;
    SpritePtr grey;
};
std::unordered_map<const Sprite*, GreySpriteEntry>& GreySprites() {
    static std::unordered_map<const Sprite*, GreySpriteEntry> cache;
    return cache;
}
}  // namespace

SpritePtr UIDrawContext::GreySprite(const SpritePtr& sprite) {
    if (!sprite || !sprite->texture || sprite->texture->pixels().empty()) return sprite;
    auto& cache = GreySprites();
    auto it = cache.find(sprite.get());
    if (it != cache.end() && it->second.source.lock() == sprite) return it->second.grey;
    std::erase_if(cache, [](const auto& kv) { return kv.second.source.expired(); });
    // Only the sprite's own rectangle is copied, not the whole texture it may share with others.
    // The grey sprite therefore starts at 0, 0, while pivot, border and scale carry over so that
    // it lays out and slices the same.
    const PixelBuffer& src = sprite->texture->pixels();
    int w = static_cast<int>(sprite->rect.width), h = static_cast<int>(sprite->rect.height);
    int x0 = static_cast<int>(sprite->rect.x), y0 = static_cast<int>(sprite->rect.y);
    PixelBuffer px(w, h);
    for (int y = 0; y < h; ++y) {
        const uint8_t* s = src.data() + (y0 + y) * src.pitch() + x0 * 4;
        uint8_t* d = px.data() + y * px.pitch();
        for (int x = 0; x < w; ++x, s += 4, d += 4) {
            uint8_t l = static_cast<uint8_t>((s[0] * 77 + s[1] * 150 + s[2] * 29) >> 8);
            d[0] = d[1] = d[2] = l;
            d[3] = s[3];
        }
    }
    auto grey = std::make_shared<Sprite>();
    grey->name = sprite->name + "#grey";
    grey->texture = Texture::FromPixels(std::move(px));
    grey->rect = Rect(0, 0, static_cast<float>(w), static_cast<float>(h));
    grey->pivot = sprite->pivot;
    grey->pixelsPerUnit = sprite->pixelsPerUnit;
    grey->border = sprite->border;
    cache[sprite.get()] = {sprite, grey};
    return grey;
}

void UIDrawContext::ClearGreyCache() {
    GreyCache().clear();
    GreySprites().clear();
}

namespace {
// An upright quad of one colour whose picture stands upright too (mirrored at most)
// goes out as the software renderer's rectangle: its edges on whole pixels (the
// pixels a filled quad would cover, so nine slices still meet without a seam) and
// its two triangles sharing the top-left to bottom-right diagonal, the one the
// renderer copies as a picture instead of filling two triangles pixel by pixel. The
// copy takes its picture from those two corners alone, so a quarter-turned picture
// is filled. Any other quad keeps its corners and is filled.
void UprightQuad(DeviceVertex* v, int first, int* indices) {
    // Positions are already in device space here, with y growing downwards, so the smallest x and
    // y mark the top-left corner.
    float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
    for (int k = 1; k < 4; ++k) {
        x0 = std::min(x0, v[k].position.x);
        x1 = std::max(x1, v[k].position.x);
        y0 = std::min(y0, v[k].position.y);
        y1 = std::max(y1, v[k].position.y);
    }
    int topLeft = -1, bottomRight = -1;
    // A quad with no width or height is not upright and takes the filled path.
    bool upright = x1 > x0 && y1 > y0;
    for (int k = 0; k < 4 && upright; ++k) {
        const Vector2 p = v[k].position;
        const Color& c = v[k].color;
        // Colours are compared as 8-bit values, so differences too small to reach a channel's byte
        // do not count.
        upright = (p.x == x0 || p.x == x1) && (p.y == y0 || p.y == y1) && c.R8() == v[0].color.R8() &&
                  c.G8() == v[0].color.G8() && c.B8() == v[0].color.B8() && c.A8() == v[0].color.A8();
        if (p.x == x0 && p.y == y0) topLeft = k;
        if (p.x == x1 && p.y == y1) bottomRight = k;
    }
    // The other two corners take their texture's column from one diagonal corner and
    // their row from the other, as on the picture the copy would draw.
    for (int k = 0; k < 4 && upright && topLeft >= 0 && bottomRight >= 0; ++k) {
        const Vector2 p = v[k].position, uv = v[k].uv;
        const Vector2 tl = v[topLeft].uv, br = v[bottomRight].uv;
        // With top-left uv (0,0) and bottom-right (1,1), the top-right corner must have (1,0). A
        // quarter turn has (0,1) and (1,0) on the diagonal, so that corner would need (1,1) but
        // holds (0,0) and the quad is filled.
        upright = uv.x == (p.x == x0 ? tl.x : br.x) && uv.y == (p.y == y0 ? tl.y : br.y);
    }
    if (!upright || topLeft < 0 || bottomRight < 0) {
        static const int kFilled[6] = {0, 1, 2, 0, 2, 3};
        for (int k = 0; k < 6; ++k) indices[k] = first + kFilled[k];
        return;
    }
    // Neighbours that share an edge round it alike: an edge at 20.6 becomes 21 for the quad on
    // either side, leaving no gap or overlap.
    const float rx0 = std::round(x0), rx1 = std::round(x1), ry0 = std::round(y0), ry1 = std::round(y1);
    for (int k = 0; k < 4; ++k) {
        v[k].position.x = v[k].position.x == x0 ? rx0 : rx1;
        v[k].position.y = v[k].position.y == y0 ? ry0 : ry1;
    }
    int others[2], n = 0;
    for (int k = 0; k < 4; ++k)
        if (k != topLeft && k != bottomRight) others[n++] = k;
    const int order[6] = {topLeft, others[0], bottomRight, topLeft, bottomRight, others[1]};
    for (int k = 0; k < 6; ++k) indices[k] = first + order[k];
}
}  // namespace

void UIDrawContext::DrawMesh(const UIMesh& mesh, const Style& st) {
    if (mesh.empty()) return;
    const Affine2D& m = st.matrix;
    float h = screenHeight;
    for (const UIMesh::Run& run : mesh.runs) {
        scratch_.resize(run.vertexCount);
        for (int i = 0; i < run.vertexCount; ++i) {
            const UIVertex& v = mesh.vertices[run.firstVertex + i];
            // The offset is added before the matrix, so it is in the widget's own units: an offset
            // of 2 under a canvas scaled by 0.667 moves the copy about 1.33 pixels.
            Vector2 p = m.Apply(v.position + st.offset);
            Color c;
            if (st.flat) {
                // Effect copies take one colour, but keep each vertex's alpha so soft parts of the
                // mesh stay soft.
                c = {st.flat->r, st.flat->g, st.flat->b, st.flat->a * v.color.a * st.multiply.a};
            } else if (v.ownColor) {
                // Vertices with their own colour ignore the graphic's tint and only fade with it.
                c = {v.color.r, v.color.g, v.color.b, v.color.a * st.multiply.a};
            } else {
                c = v.color * st.multiply;
            }
            // Done after tinting, so the tint turns grey as well.
            if (st.grey) c = Desaturate(c);
            // UI space has y going up and the device has it going down: on a screen 1080 high, y
            // 1000 becomes 80.
            scratch_[i] = {{p.x, h - p.y}, c, v.uv};
        }
        if (st.snap) {
            // Whole-pixel glyph positions keep small text crisp.
            for (int q = 0; q + 3 < run.vertexCount; q += 4) {
                Vector2 p0 = scratch_[q].position;
                // The whole quad moves by the rounding of its first corner, so this step does not
                // stretch the glyph.
                Vector2 d{std::round(p0.x) - p0.x, std::round(p0.y) - p0.y};
                for (int k = 0; k < 4; ++k) scratch_[q + k].position += d;
            }
        }
        // Index storage is kept between calls to save allocations. Each quad of 4 vertices needs 6
        // indices, numbered from the start of its run.
        thread_local std::vector<int> indices;
        int quads = run.vertexCount / 4;
        indices.resize(static_cast<size_t>(quads) * 6);
        for (int q = 0; q < quads; ++q) UprightQuad(&scratch_[q * 4], q * 4, &indices[q * 6]);
        device.DrawTriangles(run.texture, scratch_.data(), run.vertexCount, indices.data(),
                             static_cast<int>(indices.size()));
    }
}

// ---------------------------------------------------------------- Graphic

RectTransform* Graphic::rectTransform() const {
    RectTransform* rt = rect_.Get();
    // The remembered rectangle is used only while it still belongs to this object and is not being
    // destroyed; otherwise it is looked up afresh.
    if (rt && rt->gameObject() == gameObject() && !rt->IsDestroying()) return rt;
    rt = RectTransform::Of(gameObject());
    rect_ = rt;
    return rt;
}

Canvas* Graphic::canvas() const {
    return gameObject() ? gameObject()->GetComponentInParent<Canvas>() : nullptr;
}

void Graphic::Awake() {
    if (!rectTransform()) gameObject()->AddComponent<RectTransform>();
}

bool Graphic::Raycast(Vector2 screen) const {
    RectTransform* rt = rectTransform();
    return rt && rt->ContainsScreenPoint(screen);
}

void Graphic::DrawWithEffects(UIDrawContext& ctx, const UIMesh& mesh, float groupAlpha, bool snap) {
    UIDrawContext::Style st;
    st.matrix = gameObject()->WorldMatrix();
    Color base = color * rendererColor_;
    base.a *= groupAlpha * maskAlpha;
    st.multiply = base;
    st.grey = grey;
    st.snap = snap;
    RectTransform* rt = rectTransform();
    if (!rt) return;
    // Effects are drawn first so that they lie beneath the graphic. The style is copied for each
    // one, so greying and snapping apply to them too.
    for (const auto& part : rt->parts().effects) {
        Shadow* fx = part.Get();
        if (!fx) continue;
        Color fc = fx->effectColor;
        UIDrawContext::Style es = st;
        es.flat = &fc;
        // Leaves out the graphic's own alpha but keeps group and mask fading. With graphic alpha
        // 0.5 and group alpha 0.5, the copies fade by 0.5 instead of 0.25.
        if (!fx->useGraphicAlpha) es.multiply.a = groupAlpha * maskAlpha;
        for (int i = 0; i < fx->CopyCount(); ++i) {
            es.offset = fx->CopyOffset(i);
            ctx.DrawMesh(mesh, es);
        }
    }
    ctx.DrawMesh(mesh, st);
}

// Gives one diagonal per copy: a distance of (2, -2) yields (2, -2), (2, 2), (-2, -2) and (-2, 2),
// which together surround the graphic.
Vector2 Outline::CopyOffset(int i) const {
    Vector2 d = effectDistance;
    switch (i) {
        case 0:
            return {d.x, d.y};
        case 1:
            return {d.x, -d.y};
        case 2:
            return {-d.x, d.y};
        default:
            return {-d.x, -d.y};
    }
}

}  // namespace engine::ui
