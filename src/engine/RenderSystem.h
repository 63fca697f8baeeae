#pragma once
// World drawing: every camera, by depth, draws the renderers on its layers,
// sorted by sorting layer, then order in layer, then z (larger z behind).
// Renderers marked static are drawn into cached chunks of the view (see
// StaticLayerCache) and composed each frame; the others are drawn each frame.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/GraphicsDevice.h"
#include "engine/Texture.h"

namespace engine {

class RenderContext {
public:
    // The camera's view on its target. The camera stands on whole pixels of the world
    // at its zoom, so a picture of the world drawn once elsewhere lines up with it.
    RenderContext(GraphicsDevice& device, const Camera& camera);
    // The world at `pixelsPerUnit` with a world point at device pixel (x * ppu + offset.x,
    // offset.y - y * ppu); `view` is what is in sight (a cached chunk, say).
    RenderContext(GraphicsDevice& device, const Camera& camera, float pixelsPerUnit, Vector2 offset,
                  Rect view);
    GraphicsDevice& device;
    const Camera& camera;
    Rect viewRect;  // world rectangle in sight
    // World point to device pixels (top-left origin).
    Vector2 WorldToDevice(Vector2 world) const {
        return {world.x * ppu_ + offset_.x, offset_.y - world.y * ppu_};
    }
    // Where the world's pixel grid sits on the device: device = (x * ppu, -y * ppu) + offset.
    Vector2 offset() const { return offset_; }
    // Draws a sprite whose pivot sits at the origin of `world`.
    void DrawSprite(const Sprite& sprite, const Affine2D& world, Color color, bool flipX = false,
                    bool flipY = false);
    // A sprite drawn nine-sliced to `size` world units (pivot from the sprite).
    void DrawSlicedSprite(const Sprite& sprite, const Affine2D& world, Vector2 size, Color color);
    // A quad in world space: corners top-left, top-right, bottom-right, bottom-left.
    void DrawWorldQuad(Texture* texture, const Vector2 corners[4], const Vector2 uvs[4], Color color);
    float pixelsPerUnit() const { return ppu_; }

private:
    float ppu_;
    Vector2 offset_;
};

// Folds what a picture depends on into one number (RendererComponent::DrawStamp).
class DrawStampBuilder {
public:
    DrawStampBuilder& Add(uint64_t v) {
        h_ = (h_ ^ v) * 0x100000001B3ull;
        h_ ^= h_ >> 29;
        return *this;
    }
    DrawStampBuilder& Add(const void* p) {
        return Add(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p)));
    }
    DrawStampBuilder& Add(float f) {
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        return Add(static_cast<uint64_t>(bits));
    }
    DrawStampBuilder& Add(Color c) { return Add(c.r).Add(c.g).Add(c.b).Add(c.a); }
    DrawStampBuilder& Add(bool b) { return Add(static_cast<uint64_t>(b ? 1 : 2)); }
    uint64_t value() const { return h_ ? h_ : 1; }

private:
    uint64_t h_ = 0xCBF29CE484222325ull;
};

class RendererComponent : public Component {
public:
    RendererComponent();
    RendererComponent(const RendererComponent& other);
    ~RendererComponent() override;

    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void SetSortingLayerName(const std::string& name);
    int sortingLayerOrder() const { return sortingLayerOrder_; }
    int sortingOrder = 0;

    // World rectangle covered, for culling; false draws always.
    virtual bool WorldBounds(Rect& /*out*/) const { return false; }
    // Whether drawing now would put nothing on the picture (no sprite, or faded out
    // entirely): a moving renderer that draws nothing never makes a cached chunk be drawn
    // for its frame.
    virtual bool DrawsNothing() const { return false; }
    virtual void Draw(RenderContext& ctx) = 0;
    // The z used for sorting (the object's world z unless a renderer says otherwise).
    virtual float SortZ() const;

    // A static renderer's picture stays put from frame to frame (ground, roads, trees,
    // walls, buildings): it is drawn into the cached chunks of the view and drawn again
    // only when it changes. Moving, hiding, showing or re-skinning it is seen by the
    // cache (DrawStamp); a change it cannot see is told with StaticLayerCache::Invalidate.
    bool isStatic() const { return static_; }
    void SetStatic(bool isStatic);
    // Changes whenever the picture changes other than by moving the object (the sprite,
    // its pixels, colour, flips). Renderers without one give 0: their other changes
    // reach the cache only through StaticLayerCache::Invalidate.
    virtual uint64_t DrawStamp() const { return 0; }

    static const std::vector<RendererComponent*>& All();

    // What the cache last saw of a static renderer (engine use).
    struct CacheState {
        bool known = false, shown = false, bounded = false;
        Rect bounds;
        Affine2D matrix;
        uint64_t stamp = 0;
        int layer = 0, order = 0, objectLayer = 0;
        float z = 0;
    };

private:
    friend class StaticLayerCache;
    std::string sortingLayerName_ = "Default";
    int sortingLayerOrder_ = 0;
    bool static_ = false;
    CacheState cacheState_;
};

class RenderSystem {
public:
    // The draw order: sorting layer, order in layer, farther (larger) z first, then creation.
    struct SortKey {
        int layer = 0, order = 0;
        float z = 0;
        uint32_t seq = 0;
        bool operator<(const SortKey& o) const {
            if (layer != o.layer) return layer < o.layer;
            if (order != o.order) return order < o.order;
            if (z != o.z) return z > o.z;
            return seq < o.seq;
        }
    };
    static SortKey KeyOf(const RendererComponent& r);
    // Draws every active camera into its target (or the window).
    static void RenderCameras(GraphicsDevice& device);
    // Renderers drawn by the last RenderCameras call (tests, benchmarks).
    static int lastDrawnCount();
    // The renderers one camera would draw, in draw order.
    static std::vector<RendererComponent*> Collect(const Camera& camera);
};

}  // namespace engine
