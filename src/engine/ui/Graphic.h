#pragma once
// Something the UI draws: a mesh of quads in the object's own space, tinted by
// its colour, faded by the canvas groups above it and clipped by the masks.
#include <memory>
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/GraphicsDevice.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Targets.h"
#include "engine/Texture.h"

namespace engine::ui {

class Canvas;
class RectTransform;

struct UIVertex {
    Vector2 position;  // the graphic's own space
    Vector2 uv;        // texture space (0,0 top-left)
    Color color = Color::White();
    // The vertex keeps its own hue (a rich-text colour) instead of taking the graphic's.
    bool ownColor = false;
};

// Quads (four vertices each, corners in order around) grouped in runs of one texture.
struct UIMesh {
    struct Run {
        Texture* texture;
        int firstVertex;
        int vertexCount;
    };
    std::vector<UIVertex> vertices;
    std::vector<Run> runs;
    void Clear() {
        vertices.clear();
        runs.clear();
    }
    void AddQuad(Texture* texture, const UIVertex q[4]);
    bool empty() const { return vertices.empty(); }
};

// What the UI system hands a graphic when it draws it.
class UIDrawContext {
public:
    explicit UIDrawContext(GraphicsDevice& device);
    GraphicsDevice& device;
    float screenHeight;
    // The clip in screen pixels, when a mask is in force (for culling).
    std::optional<Rect> clip;

    struct Style {
        Affine2D matrix;              // local -> screen pixels
        Color multiply;               // the graphic's final colour (alpha includes the groups)
        bool grey = false;            // desaturated
        bool snap = false;            // round each quad's position to whole pixels (text)
        Vector2 offset{0, 0};         // local offset (effects)
        const Color* flat = nullptr;  // effect colour replaces the hue
    };
    void DrawMesh(const UIMesh& mesh, const Style& style);
    // The desaturated copy of a texture (made on first use, kept while the texture lives
    // and unchanged), and of a sprite (its own small texture, so a grey button does not
    // copy the whole atlas page it lives on).
    static Texture* GreyTexture(const TexturePtr& texture);
    static SpritePtr GreySprite(const SpritePtr& sprite);
    static void ClearGreyCache();

private:
    std::vector<DeviceVertex> scratch_;
};

class Graphic : public Component, public AlphaTarget, public ColorTarget {
public:
    Color color = Color::White();
    // Takes pointer hits (an invisible one still does).
    bool raycastTarget = true;
    // Hit on top, it keeps the press from every widget beneath, but the press goes on to the
    // gesture recogniser and the game (a mask that lets the game decide what its taps reach).
    bool passesPointerToGame = false;
    // Drawn desaturated: the look of a disabled control.
    bool grey = false;
    // The fade a soft-edged mask gives the graphic near its border (1: none);
    // kept apart from the colours so the mask never fights tints or fades.
    float maskAlpha = 1;

    // A second tint that widgets set (pressed and disabled states, a toggle's mark);
    // multiplied over `color` so the designer's colour stays as it is.
    Color rendererColor() const { return rendererColor_; }
    void SetRendererColor(Color c) { rendererColor_ = c; }

    RectTransform* rectTransform() const;
    Canvas* canvas() const;

    float GetAlpha() const override { return color.a; }
    void SetAlpha(float a) override { color.a = a; }
    Color GetColor() const override { return color; }
    void SetColor(Color c) override { color = c; }

    void Awake() override;
    // Draws the graphic; `groupAlpha` is the product of the canvas groups above it.
    virtual void Draw(UIDrawContext& ctx, float groupAlpha) = 0;
    // Whether a screen point hits the graphic (its rectangle by default).
    virtual bool Raycast(Vector2 screen) const;

protected:
    // Draws a mesh with the effects on this object (shadows, outlines) under it.
    void DrawWithEffects(UIDrawContext& ctx, const UIMesh& mesh, float groupAlpha, bool snap);

private:
    Color rendererColor_ = Color::White();
    mutable Handle<RectTransform> rect_;
};

// A copy of the graphic's mesh drawn under it, moved by `effectDistance`.
class Shadow : public ComponentT<Shadow> {
public:
    const char* TypeName() const override { return "Shadow"; }
    Color effectColor{0, 0, 0, 0.5f};
    Vector2 effectDistance{1, -1};  // reference units
    // The effect fades with the graphic.
    bool useGraphicAlpha = true;
    // Offsets of the copies (one for a shadow, four for an outline).
    virtual int CopyCount() const { return 1; }
    virtual Vector2 CopyOffset(int) const { return effectDistance; }
};

// Four copies around the graphic: an outline for texts.
class Outline : public ComponentT<Outline, Shadow> {
public:
    const char* TypeName() const override { return "Outline"; }
    int CopyCount() const override { return 4; }
    Vector2 CopyOffset(int i) const override;
};

}  // namespace engine::ui
