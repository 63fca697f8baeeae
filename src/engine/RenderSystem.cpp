/*
 * Draws the world camera by camera. Renderers enter a process-wide list when constructed and leave
 * it when destroyed. RenderCameras takes the enabled cameras by depth and either lets
 * StaticLayerCache draw one or collects its visible renderers in sort order and calls Draw on each
 * with a RenderContext. Sprites, plain or sliced, end up in DrawWorldQuad, which settles where
 * their pixels fall.
 */
#include "engine/RenderSystem.h"

#include <algorithm>

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/StaticLayerCache.h"

namespace engine {
namespace {
std::vector<RendererComponent*>& Registry() {
    static std::vector<RendererComponent*> r;
    return r;
}
int& DrawnCount() {
    static int n = 0;
    return n;
}
}  // namespace

RenderContext::RenderContext(GraphicsDevice& dev, const Camera& cam) : device(dev), camera(cam) {
    viewRect = cam.ViewRect();
    Vector3 p = cam.gameObject()->position();
    // The offset puts the camera's position at the middle of the target. With 100 pixels per unit,
    // a width of 800 and x = 2 it is 400 - 200 = 200, so world x 2 lands on pixel 400. The y sign
    // is reversed because device rows run down.
    ppu_ = 1.0f / cam.UnitsPerPixel();
    // Whole pixels: a sub-pixel pan would make every picture of the world drawn
    // elsewhere (the cached chunks) land a fraction of a pixel off.
    offset_ = {std::round(cam.pixelWidth() * 0.5f - p.x * ppu_),
               std::round(cam.pixelHeight() * 0.5f + p.y * ppu_)};
}

// Unlike the camera constructor this takes the offset unrounded, so the caller must pass whole
// pixels if the picture is to line up.
RenderContext::RenderContext(GraphicsDevice& dev, const Camera& cam, float pixelsPerUnit, Vector2 offset,
                             Rect view)
    : device(dev), camera(cam), viewRect(view), ppu_(pixelsPerUnit), offset_(offset) {}

void RenderContext::DrawWorldQuad(Texture* texture, const Vector2 corners[4], const Vector2 uvs[4],
                                  Color color) {
    // Device pixels worked out in double on a grid of 1/64 pixel, an upright quad moved to
    // start on a whole pixel: the same quad covers the same pixels, as wide, wherever on the
    // device it lands (the view, or a cached chunk), and never rounds towards zero off the
    // top or left edge. Float differences of large positions would change a sprite's width
    // by a pixel as the view pans.
    double x[4], y[4];
    // The rounding also makes the exact comparisons below work, since corners on one edge may
    // differ by tiny float errors.
    for (int i = 0; i < 4; ++i) {
        x[i] = std::round((static_cast<double>(corners[i].x) * ppu_ + offset_.x) * 64) / 64;
        y[i] = std::round((offset_.y - static_cast<double>(corners[i].y) * ppu_) * 64) / 64;
    }
    // The second case is a sprite turned by a quarter. Tilted quads keep their fractions.
    bool upright = (x[0] == x[3] && x[1] == x[2] && y[0] == y[1] && y[2] == y[3]) ||
                   (x[0] == x[1] && x[2] == x[3] && y[0] == y[3] && y[1] == y[2]);
    double dx = 0, dy = 0;
    if (upright) {
        double left = std::min({x[0], x[1], x[2], x[3]}), top = std::min({y[0], y[1], y[2], y[3]});
        // All corners move by the same amount, so the size is kept: 10.75 to 42.75 becomes 10 to
        // 42. For -0.25 floor gives -1, where truncation would give 0.
        dx = std::floor(left) - left;
        dy = std::floor(top) - top;
    }
    Vector2 dev[4];
    for (int i = 0; i < 4; ++i) dev[i] = {static_cast<float>(x[i] + dx), static_cast<float>(y[i] + dy)};
    device.DrawQuad(texture, dev, uvs, color);
}

void RenderContext::DrawSprite(const Sprite& s, const Affine2D& world, Color color, bool flipX, bool flipY) {
    if (!s.texture) return;
    Vector2 size = s.WorldSize();
    float l = -s.pivot.x * size.x, r = (1 - s.pivot.x) * size.x;
    float b = -s.pivot.y * size.y, t = (1 - s.pivot.y) * size.y;
    // Mirrors the rectangle about the pivot: with pivot 0.25 and width 4, -1 to 3 becomes -3 to 1.
    // The texture coordinates are swapped further down to mirror the picture as well; both are
    // needed.
    if (flipX) std::swap(l, r), l = -l, r = -r;
    if (flipY) std::swap(b, t), b = -b, t = -t;
    Vector2 local[4] = {{l, t}, {r, t}, {r, b}, {l, b}};
    Vector2 corners[4];
    for (int i = 0; i < 4; ++i) corners[i] = world.Apply(local[i]);
    float tw = static_cast<float>(s.texture->width()), th = static_cast<float>(s.texture->height());
    float u0 = s.rect.x / tw, u1 = (s.rect.x + s.rect.width) / tw;
    float v0 = s.rect.y / th, v1 = (s.rect.y + s.rect.height) / th;
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    Vector2 uvs[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    DrawWorldQuad(s.texture.get(), corners, uvs, color);
}

void RenderContext::DrawSlicedSprite(const Sprite& s, const Affine2D& world, Vector2 size, Color color) {
    if (!s.texture) return;
    if (s.border.IsZero()) {
        // Plain stretch.
        Affine2D m = world;
        Vector2 native = s.WorldSize();
        Affine2D scale;
        // A sprite without size keeps scale 1 instead of dividing by zero. The scale works about
        // the origin, so the pivot stays in place.
        scale.a = native.x > 0 ? size.x / native.x : 1;
        scale.d = native.y > 0 ? size.y / native.y : 1;
        DrawSprite(s, m * scale, color);
        return;
    }
    float ppu = s.pixelsPerUnit;
    float x0 = -s.pivot.x * size.x, y0 = -s.pivot.y * size.y;
    // Borders take at most half the size each. For a width of 1, borders of 0.6 shrink to 0.5 and
    // the middle column vanishes; the texture coordinates keep the full border, so its picture is
    // squeezed, not cut.
    float bl = std::min(s.border.left / ppu, size.x * 0.5f),
          br = std::min(s.border.right / ppu, size.x * 0.5f);
    float bb = std::min(s.border.bottom / ppu, size.y * 0.5f),
          bt = std::min(s.border.top / ppu, size.y * 0.5f);
    float xs[4] = {x0, x0 + bl, x0 + size.x - br, x0 + size.x};
    float ys[4] = {y0, y0 + bb, y0 + size.y - bt, y0 + size.y};
    float tw = static_cast<float>(s.texture->width()), th = static_cast<float>(s.texture->height());
    float us[4] = {s.rect.x / tw, (s.rect.x + s.border.left) / tw,
                   (s.rect.x + s.rect.width - s.border.right) / tw, (s.rect.x + s.rect.width) / tw};
    // Texture rows run top-down; world y runs up.
    float vs[4] = {(s.rect.y + s.rect.height) / th, (s.rect.y + s.rect.height - s.border.bottom) / th,
                   (s.rect.y + s.border.top) / th, s.rect.y / th};
    for (int iy = 0; iy < 3; ++iy)
        for (int ix = 0; ix < 3; ++ix) {
            // Skips cells with no area, such as the middle when two borders meet.
            if (xs[ix + 1] <= xs[ix] || ys[iy + 1] <= ys[iy]) continue;
            Vector2 corners[4] = {world.Apply({xs[ix], ys[iy + 1]}), world.Apply({xs[ix + 1], ys[iy + 1]}),
                                  world.Apply({xs[ix + 1], ys[iy]}), world.Apply({xs[ix], ys[iy]})};
            Vector2 uvs[4] = {
                {us[ix], vs[iy + 1]}, {us[ix + 1], vs[iy + 1]}, {us[ix + 1], vs[iy]}, {us[ix], vs[iy]}};
            DrawWorldQuad(s.texture.get(), corners, uvs, color);
        }
}

RendererComponent::RendererComponent() { Registry().push_back(this); }
// A copy needs its own registry entry. The cache state is deliberately not copied: the new object
// starts out unknown to the cache.
RendererComponent::RendererComponent(const RendererComponent& o)
    : Component(o),
      sortingOrder(o.sortingOrder),
      sortingLayerName_(o.sortingLayerName_),
      sortingLayerOrder_(o.sortingLayerOrder_),
      static_(o.static_) {
    Registry().push_back(this);
}
RendererComponent::~RendererComponent() {
    // The cache has to be told while the object still exists.
    if (static_) StaticLayerCache::NoteGone(*this);
    std::erase(Registry(), this);
}

void RendererComponent::SetStatic(bool isStatic) {
    if (static_ == isStatic) return;
    // Leaving the cache: its chunks no longer hold it. Joining: the next frame finds it new.
    if (static_) StaticLayerCache::NoteGone(*this);
    static_ = isStatic;
    cacheState_ = CacheState{};
}

// The order is looked up now and stored, so sorting compares integers instead of names.
void RendererComponent::SetSortingLayerName(const std::string& name) {
    sortingLayerName_ = name;
    sortingLayerOrder_ = SortingLayers::Order(name);
}

float RendererComponent::SortZ() const { return gameObject()->position().z; }

const std::vector<RendererComponent*>& RendererComponent::All() { return Registry(); }

RenderSystem::SortKey RenderSystem::KeyOf(const RendererComponent& r) {
    return {r.sortingLayerOrder(), r.sortingOrder, r.SortZ(), r.GetInstanceID().index};
}

std::vector<RendererComponent*> RenderSystem::Collect(const Camera& camera) {
    std::vector<std::pair<SortKey, RendererComponent*>> keys;
    Rect view = camera.ViewRect();
    for (RendererComponent* r : Registry()) {
        if (!r->isActiveAndEnabled()) continue;
        // The object's layer must be 0 to 31, as a larger shift is undefined.
        if (!(camera.cullingMask & (1u << r->gameObject()->layer()))) continue;
        Rect b;
        // A renderer that reports no bounds is kept, wherever the camera looks.
        if (r->WorldBounds(b) && !b.Overlaps(view)) continue;
        keys.emplace_back(KeyOf(*r), r);
    }
    // Keys are computed once per renderer, before sorting, since SortZ is virtual. Ties in layer,
    // order and z fall to the instance index, because std::sort itself does not preserve order.
    std::sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<RendererComponent*> out;
    out.reserve(keys.size());
    for (auto& k : keys) out.push_back(k.second);
    return out;
}

void RenderSystem::RenderCameras(GraphicsDevice& device) {
    std::vector<Camera*> cams;
    for (Camera* c : Camera::allCameras())
        if (c->isActiveAndEnabled()) cams.push_back(c);
    // Higher depth draws later, thus on top when targets are shared; equal depths keep their order
    // in allCameras.
    std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    int drawn = 0;
    StaticLayerCache::BeginFrame();
    for (Camera* cam : cams) {
        device.SetRenderTarget(cam->targetTexture);
        // The clear below is skipped for such a camera, so DrawCamera gets the target as it
        // stands.
        if (StaticLayerCache::Draws(*cam)) {
            drawn += StaticLayerCache::DrawCamera(device, *cam);
        } else {
            if (cam->clearFlags == Camera::ClearFlags::SolidColor) device.Clear(cam->backgroundColor);
            RenderContext ctx(device, *cam);
            // Collect returns raw pointers, so a Draw must not destroy a renderer that is still
            // waiting in this list.
            for (RendererComponent* r : Collect(*cam)) {
                r->Draw(ctx);
                ++drawn;
            }
        }
        // Must run before the next SetRenderTarget, so that queued quads reach this camera's
        // target.
        device.Flush();
    }
    device.SetRenderTarget(nullptr);
    // Stored only at the end, so during a frame lastDrawnCount still gives the previous one. A
    // renderer drawn by two cameras here counts twice.
    DrawnCount() = drawn;
}

int RenderSystem::lastDrawnCount() { return DrawnCount(); }

}  // namespace engine
