#pragma once
// Images: a sprite (plain, nine-sliced or partly filled) or a flat colour, and
// raw images that show a whole texture (a camera's image, a decoded picture).
#include <string>

#include "engine/Targets.h"
#include "engine/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"

namespace engine::ui {

class Image : public ComponentT<Image, Graphic>, public SpriteTarget, public ILayoutElement {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Fill origins: horizontal Left 0 / Right 1, vertical Bottom 0 / Top 1,
    // radial Bottom 0 / Right 1 / Top 2 / Left 3.
    static constexpr int kOriginLeft = 0, kOriginRight = 1;
    static constexpr int kOriginBottom = 0, kOriginTop = 1;
    static constexpr int kRadialBottom = 0, kRadialRight = 1, kRadialTop = 2, kRadialLeft = 3;

    const char* TypeName() const override { return "Image"; }
    SpritePtr sprite;  // none: a flat colour
    Type type = Type::Simple;
    // Simple images keep the sprite's shape inside the rectangle.
    bool preserveAspect = false;
    // Sliced images without their middle (frames).
    bool fillCenter = true;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;
    int fillOrigin = 0;
    bool fillClockwise = true;

    // The sprite's own size in reference units (a sprite of 100 pixels per unit is 1:1).
    Vector2 NativeSize() const;
    void SetNativeSize();

    void Draw(UIDrawContext& ctx, float groupAlpha) override;

    SpritePtr GetSprite() const override { return sprite; }
    void SetSprite(SpritePtr s) override { sprite = std::move(s); }

    float preferredSize(int axis) const override;
    float minSize(int axis) const override;

private:
    void BuildMesh(UIMesh& mesh, const Sprite* shown) const;
};

class RawImage : public ComponentT<RawImage, Graphic> {
public:
    const char* TypeName() const override { return "RawImage"; }
    TexturePtr texture;
    // The part of the texture shown, in 0..1 with y up.
    Rect uvRect{0, 0, 1, 1};
    void SetNativeSize();
    void Draw(UIDrawContext& ctx, float groupAlpha) override;
    // "raw WxH": the size of the texture it shows (nothing without one).
    bool DumpText(std::string& out) const override;
};

}  // namespace engine::ui
