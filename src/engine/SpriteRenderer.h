#pragma once
// A sprite in the world, and a batch of many static sprites under one object
// (the map's tiles), culled to the view and drawn in a few calls.
#include <vector>

#include "engine/RenderSystem.h"
#include "engine/Targets.h"
#include "engine/Texture.h"

namespace engine {

class SpriteRenderer : public ComponentT<SpriteRenderer, RendererComponent>,
                       public AlphaTarget,
                       public ColorTarget,
                       public SpriteTarget {
public:
    const char* TypeName() const override { return "SpriteRenderer"; }
    enum class DrawMode { Simple, Sliced };
    SpritePtr sprite;
    Color color = Color::White();
    bool flipX = false, flipY = false;
    DrawMode drawMode = DrawMode::Simple;
    Vector2 size{1, 1};  // world units, for sliced drawing
    // Outline highlight around the sprite's shape.
    bool outline = false;
    Color outlineColor = Color::FromHex(0xFFE066);
    float outlinePixels = 3;

    bool WorldBounds(Rect& out) const override;
    bool DrawsNothing() const override { return !sprite || !sprite->texture || color.a <= 0; }
    void Draw(RenderContext& ctx) override;
    uint64_t DrawStamp() const override;

    float GetAlpha() const override { return color.a; }
    void SetAlpha(float a) override { color.a = a; }
    Color GetColor() const override { return color; }
    void SetColor(Color c) override { color = c; }
    SpritePtr GetSprite() const override { return sprite; }
    void SetSprite(SpritePtr s) override { sprite = std::move(s); }
};

class SpriteBatchRenderer : public ComponentT<SpriteBatchRenderer, RendererComponent> {
public:
    const char* TypeName() const override { return "SpriteBatchRenderer"; }
    struct Item {
        SpritePtr sprite;
        Vector2 position;  // local to the object
        Vector2 scale{1, 1};
        Color color = Color::White();
        bool flipX = false;
        bool visible = true;
    };
    int Add(Item item);
    Item& At(int index) {
        boundsDirty_ = true;
        ++version_;
        return items_[index];
    }
    const Item& At(int index) const { return items_[index]; }
    int count() const { return static_cast<int>(items_.size()); }
    void Clear();
    bool WorldBounds(Rect& out) const override;
    void Draw(RenderContext& ctx) override;
    uint64_t DrawStamp() const override;
    int lastDrawnItems() const { return lastDrawn_; }

private:
    std::vector<Item> items_;
    uint64_t version_ = 1;  // grows with every change of the items
    mutable Rect localBounds_;
    mutable bool boundsDirty_ = true;
    int lastDrawn_ = 0;
};

}  // namespace engine
