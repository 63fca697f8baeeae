/*
 * Fades graphics by how near their centres lie to the mask's edges. OnEnable gathers the graphics
 * into parallel lists, LateUpdate runs Compute and FadeOf on each and writes the result to
 * maskAlpha, and OnDisable sets it back to 1. The lists are filled only in OnEnable, so a graphic
 * added later is not faded until the mask is enabled again.
 */
#include "core/ui/SmoothMask.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Canvas.h"

using namespace engine;
using namespace engine::ui;

void SmoothMask::OnEnable() {
    AddRectMask(gameObject());
    m_ChildRectArray.clear();
    m_ChildMaskableGraphicArray.clear();
    std::vector<Graphic*> graphics;
    gameObject()->GetComponentsInChildren<Graphic>(graphics, true);
    for (Graphic* g : graphics) {
        if (g->gameObject() == gameObject()) continue;  // the mask's own graphic stays as it is
        m_ChildMaskableGraphicArray.emplace_back(g);
        m_ChildRectArray.emplace_back(g->rectTransform());
    }
    // The three lists share one index, so they must be refilled together.
    childParams.assign(m_ChildMaskableGraphicArray.size(), Params{});
}

void SmoothMask::OnDisable() {
    for (auto& h : m_ChildMaskableGraphicArray)
        if (Graphic* g = h.Get()) g->maskAlpha = 1;
}

SmoothMask::Params SmoothMask::Compute(const Rect& mask, const Rect& child, Vector2 childSize) const {
    Params p;
    float cw = std::max(child.width, 1e-4f), ch = std::max(child.height, 1e-4f);
    float top = mask.y + mask.height, bottom = mask.y, left = mask.x, right = mask.x + mask.width;
    // A child from y 40 to 60 under a mask from 0 to 100 gets top (100 - 40) / 20 = 3 and bottom
    // -2; its own edges are 1 and 0.
    p._MaskRect = {(top - child.y) / ch, (bottom - child.y) / ch, (left - child.x) / cw,
                   (right - child.x) / cw};
    // The insets are in interface units, measured against the graphic's own size.
    float w = std::max(childSize.x, 1e-4f), h = std::max(childSize.y, 1e-4f);
    auto inset = [&](const Rect4& r, const Rect4& by) {
        return Rect4{r[0] - by[0] / h, r[1] + by[1] / h, r[2] + by[2] / w, r[3] - by[3] / w};
    };
    p._OffsetRect = inset(p._MaskRect, m_OffsetRect);
    p._SmoothRect = inset(p._OffsetRect, m_SmoothRect);
    float k = Canvas::ScaleFactor();
    float sw = static_cast<float>(Screen::width()), sh = static_cast<float>(Screen::height());
    float cx = child.x + child.width / 2, cy = child.y + child.height / 2;
    // Dividing by k turns screen pixels into interface units, and taking off half the screen moves
    // the origin to its centre.
    p._LeftTop = {cx / k - childSize.x / 2 - sw / (2 * k), cy / k + childSize.y / 2 - sh / (2 * k), 0, 0};
    p._RightBottom = {cx / k + childSize.x / 2 - sw / (2 * k), cy / k - childSize.y / 2 - sh / (2 * k), 0, 0};
    p._Type = static_cast<float>(m_EdgeType);
    return p;
}

float SmoothMask::FadeOf(const Params& p) {
    // The graphic's centre is (0.5, 0.5) of its own space; each edge fades it over its band.
    auto ramp = [](float pos, float zeroAt, float oneAt) {
        // A band of no width becomes a hard edge instead of a division by zero.
        if (oneAt == zeroAt) return pos >= oneAt ? 1.0f : 0.0f;
        return std::clamp((pos - zeroAt) / (oneAt - zeroAt), 0.0f, 1.0f);
    };
    const float c = 0.5f;
    float a = 1;
    // Top and right are negated because there the larger values lie outside, while ramp needs
    // zeroAt below oneAt. With offset 0.75 and smooth 0.25 the centre gets (-0.5 + 0.75) / 0.5 =
    // 0.5. The faintest edge wins.
    a = std::min(a, ramp(-c, -p._OffsetRect[0], -p._SmoothRect[0]));  // below the top edge
    a = std::min(a, ramp(c, p._OffsetRect[1], p._SmoothRect[1]));     // above the bottom edge
    a = std::min(a, ramp(c, p._OffsetRect[2], p._SmoothRect[2]));     // right of the left edge
    a = std::min(a, ramp(-c, -p._OffsetRect[3], -p._SmoothRect[3]));  // left of the right edge
    return a;
}

void SmoothMask::LateUpdate() {
    RectTransform* own = RectTransform::Of(gameObject());
    if (!own) return;
    Rect mask = own->WorldRect();
    for (size_t i = 0; i < m_ChildMaskableGraphicArray.size(); ++i) {
        Graphic* g = m_ChildMaskableGraphicArray[i].Get();
        RectTransform* rt = i < m_ChildRectArray.size() ? m_ChildRectArray[i].Get() : nullptr;
        // A graphic that is gone keeps its slot, so the indices of the others still match.
        if (!g || !rt) continue;
        childParams[i] = Compute(mask, rt->WorldRect(), rt->size());
        g->maskAlpha = FadeOf(childParams[i]);
    }
}
