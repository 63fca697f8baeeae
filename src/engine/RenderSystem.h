#pragma once
// World drawing: every camera, by depth, draws the renderers on its layers,
// sorted by sorting layer, then order in layer, then z (larger z behind).
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/GraphicsDevice.h"
#include "engine/Texture.h"

namespace engine {

class RenderContext {
public:
    RenderContext(GraphicsDevice& device, const Camera& camera);
    GraphicsDevice& device;
    const Camera& camera;
    Rect viewRect;  // world rectangle in sight
    // World point to device pixels (top-left origin).
    Vector2 WorldToDevice(Vector2 world) const {
        return {(world.x - camPos_.x) * ppu_ + halfW_, halfH_ - (world.y - camPos_.y) * ppu_};
    }
    // Draws a sprite whose pivot sits at the origin of `world`.
    void DrawSprite(const Sprite& sprite, const Affine2D& world, Color color, bool flipX = false,
                    bool flipY = false);
    // A sprite drawn nine-sliced to `size` world units (pivot from the sprite).
    void DrawSlicedSprite(const Sprite& sprite, const Affine2D& world, Vector2 size, Color color);
    // A quad in world space: corners top-left, top-right, bottom-right, bottom-left.
    void DrawWorldQuad(Texture* texture, const Vector2 corners[4], const Vector2 uvs[4], Color color);
    float pixelsPerUnit() const { return ppu_; }

private:
    Vector2 camPos_;
    float ppu_, halfW_, halfH_;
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
    virtual void Draw(RenderContext& ctx) = 0;
    // The z used for sorting (the object's world z unless a renderer says otherwise).
    virtual float SortZ() const;

    static const std::vector<RendererComponent*>& All();

private:
    std::string sortingLayerName_ = "Default";
    int sortingLayerOrder_ = 0;
};

class RenderSystem {
public:
    // Draws every active camera into its target (or the window).
    static void RenderCameras(GraphicsDevice& device);
    // Renderers drawn by the last RenderCameras call (tests, benchmarks).
    static int lastDrawnCount();
    // The renderers one camera would draw, in draw order.
    static std::vector<RendererComponent*> Collect(const Camera& camera);
};

}  // namespace engine
