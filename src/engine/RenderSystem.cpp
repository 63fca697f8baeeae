#include "engine/RenderSystem.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Layers.h"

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
    camPos_ = {p.x, p.y};
    ppu_ = 1.0f / cam.UnitsPerPixel();
    halfW_ = cam.pixelWidth() * 0.5f;
    halfH_ = cam.pixelHeight() * 0.5f;
}

void RenderContext::DrawWorldQuad(Texture* texture, const Vector2 corners[4], const Vector2 uvs[4],
                                  Color color) {
    Vector2 dev[4];
    for (int i = 0; i < 4; ++i) dev[i] = WorldToDevice(corners[i]);
    device.DrawQuad(texture, dev, uvs, color);
}

void RenderContext::DrawSprite(const Sprite& s, const Affine2D& world, Color color, bool flipX, bool flipY) {
    if (!s.texture) return;
    Vector2 size = s.WorldSize();
    float l = -s.pivot.x * size.x, r = (1 - s.pivot.x) * size.x;
    float b = -s.pivot.y * size.y, t = (1 - s.pivot.y) * size.y;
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
        scale.a = native.x > 0 ? size.x / native.x : 1;
        scale.d = native.y > 0 ? size.y / native.y : 1;
        DrawSprite(s, m * scale, color);
        return;
    }
    float ppu = s.pixelsPerUnit;
    float x0 = -s.pivot.x * size.x, y0 = -s.pivot.y * size.y;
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
            if (xs[ix + 1] <= xs[ix] || ys[iy + 1] <= ys[iy]) continue;
            Vector2 corners[4] = {world.Apply({xs[ix], ys[iy + 1]}), world.Apply({xs[ix + 1], ys[iy + 1]}),
                                  world.Apply({xs[ix + 1], ys[iy]}), world.Apply({xs[ix], ys[iy]})};
            Vector2 uvs[4] = {
                {us[ix], vs[iy + 1]}, {us[ix + 1], vs[iy + 1]}, {us[ix + 1], vs[iy]}, {us[ix], vs[iy]}};
            DrawWorldQuad(s.texture.get(), corners, uvs, color);
        }
}

RendererComponent::RendererComponent() { Registry().push_back(this); }
RendererComponent::RendererComponent(const RendererComponent& o)
    : Component(o),
      sortingOrder(o.sortingOrder),
      sortingLayerName_(o.sortingLayerName_),
      sortingLayerOrder_(o.sortingLayerOrder_) {
    Registry().push_back(this);
}
RendererComponent::~RendererComponent() { std::erase(Registry(), this); }

void RendererComponent::SetSortingLayerName(const std::string& name) {
    sortingLayerName_ = name;
    sortingLayerOrder_ = SortingLayers::Order(name);
}

float RendererComponent::SortZ() const { return gameObject()->position().z; }

const std::vector<RendererComponent*>& RendererComponent::All() { return Registry(); }

std::vector<RendererComponent*> RenderSystem::Collect(const Camera& camera) {
    struct Key {
        int layer, order;
        float z;
        uint32_t seq;
        RendererComponent* r;
    };
    std::vector<Key> keys;
    Rect view = camera.ViewRect();
    for (RendererComponent* r : Registry()) {
        if (!r->isActiveAndEnabled()) continue;
        if (!(camera.cullingMask & (1u << r->gameObject()->layer()))) continue;
        Rect b;
        if (r->WorldBounds(b) && !b.Overlaps(view)) continue;
        keys.push_back({r->sortingLayerOrder(), r->sortingOrder, r->SortZ(), r->GetInstanceID().index, r});
    }
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;  // farther (larger z) first
        return a.seq < b.seq;
    });
    std::vector<RendererComponent*> out;
    out.reserve(keys.size());
    for (auto& k : keys) out.push_back(k.r);
    return out;
}

void RenderSystem::RenderCameras(GraphicsDevice& device) {
    std::vector<Camera*> cams;
    for (Camera* c : Camera::allCameras())
        if (c->isActiveAndEnabled()) cams.push_back(c);
    std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    int drawn = 0;
    for (Camera* cam : cams) {
        device.SetRenderTarget(cam->targetTexture);
        if (cam->clearFlags == Camera::ClearFlags::SolidColor) device.Clear(cam->backgroundColor);
        RenderContext ctx(device, *cam);
        for (RendererComponent* r : Collect(*cam)) {
            r->Draw(ctx);
            ++drawn;
        }
        device.Flush();
    }
    device.SetRenderTarget(nullptr);
    DrawnCount() = drawn;
}

int RenderSystem::lastDrawnCount() { return DrawnCount(); }

}  // namespace engine
