/*
 * Keeps a value between two limits, shows it by moving the anchors of a fill and a handle, and
 * turns pointer positions into values. Changes from code, presses and drags all end in Set, which
 * clamps, redraws and then tells listeners if asked. Drawing and dragging both work on the
 * normalized 0 to 1 value.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/GameObject.h"

namespace engine::ui {

float Slider::Clamp(float v) const {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

float Slider::normalizedValue() const {
    if (mathf::Approximately(minValue, maxValue)) return 0;
    return mathf::Clamp01(mathf::InverseLerp(minValue, maxValue, value_));
}

void Slider::SetNormalizedValue(float n) { SetValue(mathf::Lerp(minValue, maxValue, mathf::Clamp01(n))); }

// The visuals are redrawn even when the value stays the same, because Refresh passes the current
// value after the limits have changed.
void Slider::Set(float v, bool notify) {
    float nv = Clamp(v);
    bool changed = nv != value_;
    value_ = nv;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    Set(value_, false);
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    int ax = axis();
    if (RectTransform* fill = fillRect.Get()) {
        Vector2 mn{0, 0}, mx{1, 1};
        // With a normalized value of 0.25, RightToLeft fills x from 0.75 to 1, while LeftToRight
        // fills 0 to 0.25.
        if (reversed())
            (ax == 0 ? mn.x : mn.y) = 1 - n;
        else
            (ax == 0 ? mx.x : mx.y) = n;
        fill->SetAnchors(mn, mx);
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vector2 mn{0, 0}, mx{1, 1};
        float at = reversed() ? 1 - n : n;
        (ax == 0 ? mn.x : mn.y) = at;
        (ax == 0 ? mx.x : mx.y) = at;
        handle->SetAnchors(mn, mx);
    }
}

void Slider::UpdateDrag(const PointerEventData& e) {
    // The handle moves inside its parent (or the fill inside its parent): that is the track.
    RectTransform* track = nullptr;
    if (RectTransform* h = handleRect.Get()) track = h->parentRect();
    if (!track)
        if (RectTransform* f = fillRect.Get()) track = f->parentRect();
    if (!track) track = RectTransform::Of(gameObject());
    if (!track) return;
    Vector2 local = track->ScreenToLocal(e.position);
    Rect r = track->rect();
    float size = axis() == 0 ? r.width : r.height;
    if (size <= 0) return;
    // On a track with r.x -100 and width 200, a local x of -50 gives 0.25, which a reversed slider
    // turns into 0.75.
    float t = mathf::Clamp01(((axis() == 0 ? local.x - r.x : local.y - r.y)) / size);
    SetNormalizedValue(reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (e.button != 1 || !IsInteractable()) return;
    UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (e.button != 1 || !IsInteractable()) return;
    UpdateDrag(e);
}

}  // namespace engine::ui
