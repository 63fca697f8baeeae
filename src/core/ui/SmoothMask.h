#pragma once
// A soft-edged mask: the graphics under it fade out towards its borders.
// Inside the mask, `m_OffsetRect` insets the visible area from the mask's
// edges and `m_SmoothRect` is the width of the fade band inside that area
// (each in the order top, bottom, left, right, in interface units).
//
// Each frame it works out, for every graphic found under it when it was
// enabled, where the mask's edges fall in that graphic's own 0-to-1 space
// (the soft-mask parameters: mask, offset and smooth rectangles, and the
// graphic's corners from the screen's centre). The engine has no custom
// shaders, so the fade is done with what it has: the mask clips hard at its
// own rectangle (a RectMask), and each graphic is faded as a whole by where
// its centre lies in the band.
#include <array>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

class SmoothMask : public engine::Component {
public:
    const char* TypeName() const override { return "SmoothMask"; }
    enum class EdgeType { Line = 1 };
    // x, y: the vertical edges (top, bottom); z, w: the horizontal ones (left, right).
    using Rect4 = std::array<float, 4>;
    struct Params {
        Rect4 _MaskRect{}, _OffsetRect{}, _SmoothRect{};
        Rect4 _LeftTop{}, _RightBottom{};
        float _Type = 1;
    };

    Rect4 m_OffsetRect{0, 0, 0, 0};  // top, bottom, left, right
    Rect4 m_SmoothRect{0, 0, 0, 0};
    EdgeType m_EdgeType = EdgeType::Line;
    std::vector<engine::Handle<engine::ui::RectTransform>> m_ChildRectArray;
    std::vector<engine::Handle<engine::ui::Graphic>> m_ChildMaskableGraphicArray;
    // The parameters of each found graphic, in the same order, as last worked out.
    std::vector<Params> childParams;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    // The parameters for one graphic's rectangle under a mask's (screen rectangles).
    Params Compute(const engine::Rect& mask, const engine::Rect& child, engine::Vector2 childSize) const;
    // How visible a graphic is: 1 inside the smooth rectangle, 0 beyond the offset one.
    static float FadeOf(const Params& p);
};
