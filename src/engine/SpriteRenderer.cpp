/*
 * Works out world bounds, change stamps and draw calls for single sprites and for batches of them.
 * Bounds start as a rectangle local to the object and then go through its world matrix. For static
 * renderers the layer cache compares stamps from frame to frame and redraws where one differs, so
 * whatever alters the picture has to alter the stamp too.
 */
#include "engine/SpriteRenderer.h"

#include <algorithm>

#include "engine/GameObject.h"

namespace engine {
namespace {
Rect SpriteLocalRect(const Sprite& s, Vector2 scale, bool flipX) {
    Vector2 size = s.WorldSize();
    float l = -s.pivot.x * size.x, r = (1 - s.pivot.x) * size.x;
    // Mirrors the span about the pivot: with pivot.x 0.25 and width 4, -1 to 3 becomes -3 to 1.
    if (flipX) std::swap(l, r), l = -l, r = -r;
    float b = -s.pivot.y * size.y, t = (1 - s.pivot.y) * size.y;
    // A negative scale swaps the ends; min and max keep the width from turning negative.
    float x0 = std::min(l * scale.x, r * scale.x), x1 = std::max(l * scale.x, r * scale.x);
    float y0 = std::min(b * scale.y, t * scale.y), y1 = std::max(b * scale.y, t * scale.y);
    return {x0, y0, x1 - x0, y1 - y0};
}
// Gives the upright box around the four moved corners, which under rotation is larger than the
// shape itself.
Rect TransformRect(const Affine2D& m, const Rect& r) {
    Vector2 pts[4] = {m.Apply({r.x, r.y}), m.Apply({r.xMax(), r.y}), m.Apply({r.xMax(), r.yMax()}),
                      m.Apply({r.x, r.yMax()})};
    float x0 = pts[0].x, x1 = pts[0].x, y0 = pts[0].y, y1 = pts[0].y;
    for (auto& p : pts) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

bool SpriteRenderer::WorldBounds(Rect& out) const {
    if (!sprite) return false;
    Rect local;
    if (drawMode == DrawMode::Sliced)
        local = Rect(-sprite->pivot.x * size.x, -sprite->pivot.y * size.y, size.x, size.y);
    else
        local = SpriteLocalRect(*sprite, {1, 1}, flipX);
    out = TransformRect(gameObject()->WorldMatrix(), local);
    // The margin is in world units: 3 outline pixels add 0.06 on each side.
    if (outline) {
        float pad = outlinePixels * 0.02f;
        out = Rect(out.x - pad, out.y - pad, out.width + pad * 2, out.height + pad * 2);
    }
    return true;
}

// Position and sorting are left out because the cache compares those itself. Size counts only in
// sliced mode and the outline's settings only while it is on, so edits to unused values cause no
// redraw.
uint64_t SpriteRenderer::DrawStamp() const {
    DrawStampBuilder b;
    b.Add(sprite.get()).Add(color).Add(flipX).Add(flipY).Add(static_cast<uint64_t>(drawMode));
    if (sprite) b.Add(sprite->texture.get()).Add(sprite->texture ? sprite->texture->version() : 0);
    if (drawMode == DrawMode::Sliced) b.Add(size.x).Add(size.y);
    b.Add(outline);
    if (outline) b.Add(outlineColor).Add(outlinePixels);
    return b.value();
}

void SpriteRenderer::Draw(RenderContext& ctx) {
    if (!sprite || color.a <= 0) return;
    const Affine2D& m = gameObject()->WorldMatrix();
    if (outline && drawMode == DrawMode::Simple) {
        auto sil = sprite->Silhouette();
        float d = outlinePixels / ctx.pixelsPerUnit();
        Color oc = outlineColor;
        oc.a *= color.a;
        for (Vector2 off :
             {Vector2{d, 0}, Vector2{-d, 0}, Vector2{0, d}, Vector2{0, -d}, Vector2{d * 0.7f, d * 0.7f},
              Vector2{-d * 0.7f, d * 0.7f}, Vector2{d * 0.7f, -d * 0.7f}, Vector2{-d * 0.7f, -d * 0.7f}}) {
            // The shift is added after the world matrix, so the object's scale and rotation leave
            // the outline's width alone. At 100 pixels per unit, 3 pixels shift by 0.03; diagonals
            // take 0.7 of that on both axes to reach about as far.
            Affine2D shifted = m;
            shifted.tx += off.x;
            shifted.ty += off.y;
            ctx.DrawSprite(*sil, shifted, oc, flipX, flipY);
        }
    }
    if (drawMode == DrawMode::Sliced)
        ctx.DrawSlicedSprite(*sprite, m, size, color);
    else
        ctx.DrawSprite(*sprite, m, color, flipX, flipY);
}

// The count grows in Add, Clear and the non-const At. Call At again for each later edit, since
// writing through a kept reference does not raise it.
uint64_t SpriteBatchRenderer::DrawStamp() const { return version_; }

int SpriteBatchRenderer::Add(Item item) {
    items_.push_back(std::move(item));
    boundsDirty_ = true;
    ++version_;
    return static_cast<int>(items_.size()) - 1;
}

void SpriteBatchRenderer::Clear() {
    items_.clear();
    boundsDirty_ = true;
    ++version_;
}

// Joins the item rectangles again only after a change; moving the object just applies its new
// matrix. Items with visible off still count here, though Draw skips them.
bool SpriteBatchRenderer::WorldBounds(Rect& out) const {
    if (items_.empty()) return false;
    if (boundsDirty_) {
        bool first = true;
        for (auto& it : items_) {
            if (!it.sprite) continue;
            Rect r = SpriteLocalRect(*it.sprite, it.scale, it.flipX);
            r.x += it.position.x;
            r.y += it.position.y;
            if (first) {
                localBounds_ = r;
                first = false;
            } else {
                float x0 = std::min(localBounds_.x, r.x), y0 = std::min(localBounds_.y, r.y);
                float x1 = std::max(localBounds_.xMax(), r.xMax()),
                      y1 = std::max(localBounds_.yMax(), r.yMax());
                localBounds_ = Rect(x0, y0, x1 - x0, y1 - y0);
            }
        }
        boundsDirty_ = false;
    }
    out = TransformRect(gameObject()->WorldMatrix(), localBounds_);
    return true;
}

void SpriteBatchRenderer::Draw(RenderContext& ctx) {
    const Affine2D& m = gameObject()->WorldMatrix();
    // Cull in local space: the view rectangle brought back through the object's transform.
    Rect view = TransformRect(m.Inverse(), ctx.viewRect);
    lastDrawn_ = 0;
    for (auto& it : items_) {
        if (!it.visible || !it.sprite) continue;
        Rect r = SpriteLocalRect(*it.sprite, it.scale, it.flipX);
        r.x += it.position.x;
        r.y += it.position.y;
        if (!r.Overlaps(view)) continue;
        // The product with m scales the item, moves it to its place, then applies the object's
        // transform.
        Affine2D local;
        local.a = it.scale.x;
        local.d = it.scale.y;
        local.tx = it.position.x;
        local.ty = it.position.y;
        ctx.DrawSprite(*it.sprite, m * local, it.color, it.flipX, false);
        ++lastDrawn_;
    }
}

}  // namespace engine
