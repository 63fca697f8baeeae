/*
 * Moves a content rectangle within a view rectangle by drag, wheel, inertia and spring.
 * UpdateBounds measures both in the view's own space, CalculateOffset tells from these boxes how
 * far a proposed move must be corrected, and SetContentAnchoredPosition writes the position and
 * measures again. The drag and wheel handlers place the content at once; LateUpdate carries the
 * motion on after a drag, derives the velocity during one and reports changes. The offset is only
 * as good as the last measurement, so these paths call UpdateBounds first.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {
namespace {

float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

// Turns the pull past an edge into a smaller visible stretch that keeps its sign and approaches,
// but never exceeds, the view's size. With a view of 200, a pull of 100 gives (1 - 1 / 1.275) *
// 200, about 43.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards `target` (a smooth stop without overshoot).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True when the step reached or passed the target from the side it started on; it then lands
    // exactly there with no velocity.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = dt > 0 ? (out - target) / dt : 0;
    }
    return out;
}

}  // namespace

RectTransform* ScrollRect::ViewRect() const {
    if (RectTransform* v = viewport.Get()) return v;
    return RectTransform::Of(gameObject());
}

void ScrollRect::UpdateBounds() {
    RectTransform* view = ViewRect();
    RectTransform* c = content.Get();
    if (!view) return;
    Rect vr = view->rect();
    view_ = {{vr.x, vr.y}, {vr.xMax(), vr.yMax()}};
    // Without content the two boxes are equal, so no offset or hidden part results.
    if (!c) {
        content_ = view_;
        return;
    }
    // Going through world corners takes in the content's scale and rotation; the result is the
    // upright box around all four corners.
    Vector2 corners[4];
    c->GetWorldCorners(corners);
    Vector2 mn{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vector2 mx{-mn.x, -mn.y};
    for (Vector2 w : corners) {
        Vector2 l = view->ScreenToLocal(w);
        mn = {std::min(mn.x, l.x), std::min(mn.y, l.y)};
        mx = {std::max(mx.x, l.x), std::max(mx.y, l.y)};
    }
    // Content smaller than the view sits in it by its pivot and cannot move.
    Vector2 size = mx - mn, vsize = view_.size(), pivot = c->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        float diff = At(vsize, axis) - At(size, axis);
        // The box is padded to the view's size, shared out by the pivot. With a view 300 high,
        // content 100 high and pivot y 1, all 200 go below, so the content rests at the top.
        if (diff > 0) {
            At(mn, axis) -= diff * At(pivot, axis);
            At(mx, axis) += diff * (1 - At(pivot, axis));
        }
    }
    content_ = {mn, mx};
}

// Gives the correction to add after moving by delta so that no gap shows at an edge. With a view
// from 0 to 100 and content from -20 to 180, a delta of 50 puts the left edge at 30 and returns
// -30.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset{0, 0};
    if (movementType == MovementType::Unrestricted) return offset;
    Vector2 mn = content_.min + delta, mx = content_.max + delta;
    if (horizontal) {
        if (mn.x > view_.min.x)
            offset.x = view_.min.x - mn.x;
        else if (mx.x < view_.max.x)
            offset.x = view_.max.x - mx.x;
    }
    if (vertical) {
        if (mx.y < view_.max.y)
            offset.y = view_.max.y - mx.y;
        else if (mn.y > view_.min.y)
            offset.y = view_.min.y - mn.y;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 p) {
    RectTransform* c = content.Get();
    if (!c) return;
    Vector2 cur = c->anchoredPosition();
    if (!horizontal) p.x = cur.x;
    if (!vertical) p.y = cur.y;
    // The boxes are measured again only after a real move, so that later offsets in the same call
    // see the new place.
    if (p != cur) {
        c->SetAnchoredPosition(p);
        UpdateBounds();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    if (e.button != 1) return;
    run_.velocity = {0, 0};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    RectTransform* view = ViewRect();
    if (e.button != 1 || !view || !content) return;
    UpdateBounds();
    // Starts from where the button went down, so the distance moved before the drag was recognised
    // is included.
    run_.pointerStart = view->ScreenToLocal(e.pressPosition);
    run_.contentStart = content->anchoredPosition();
    run_.dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* view = ViewRect();
    if (!run_.dragging || e.button != 1 || !view || !content) return;
    UpdateBounds();
    // Measured from the start of the drag rather than the last event, so rounding and edge
    // corrections do not add up.
    Vector2 delta = view->ScreenToLocal(e.position) - run_.pointerStart;
    Vector2 pos = run_.contentStart + delta;
    Vector2 offset = CalculateOffset(pos - content->anchoredPosition());
    // This puts the content exactly on the edge; the elastic case then gives back the damped part
    // of the pull. Offset is negative when the pull is positive, hence the subtraction.
    pos += offset;
    if (movementType == MovementType::Elastic) {
        if (offset.x != 0) pos.x -= RubberDelta(offset.x, view_.size().x);
        if (offset.y != 0) pos.y -= RubberDelta(offset.y, view_.size().y);
    }
    SetContentAnchoredPosition(pos);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.button != 1) return;
    run_.dragging = false;
}

void ScrollRect::OnDisable() {
    run_.dragging = false;
    run_.velocity = {0, 0};
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!content) return;
    UpdateBounds();
    Vector2 d = e.scrollDelta;
    d.y = -d.y;  // the wheel turned away shows what lies above
    // With one axis enabled, the stronger wheel direction drives it, so a sideways wheel can also
    // scroll a vertical view.
    if (vertical && !horizontal) {
        if (std::fabs(d.x) > std::fabs(d.y)) d.y = d.x;
        d.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::fabs(d.y) > std::fabs(d.x)) d.x = d.y;
        d.y = 0;
    }
    Vector2 pos = content->anchoredPosition() + d * scrollSensitivity;
    // Elastic content may go past the edge here; LateUpdate springs it back.
    if (movementType == MovementType::Clamped) pos += CalculateOffset(pos - content->anchoredPosition());
    SetContentAnchoredPosition(pos);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    UpdateBounds();
    float dt = Time::unscaledDeltaTime();
    Vector2 offset = CalculateOffset({0, 0});
    if (!run_.dragging && (offset != Vector2{0, 0} || run_.velocity != Vector2{0, 0}) && dt > 0) {
        Vector2 pos = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            // Each axis is handled alone: one can spring back to its edge while the other still
            // coasts.
            if (movementType == MovementType::Elastic && At(offset, axis) != 0) {
                float speed = At(run_.velocity, axis);
                At(pos, axis) =
                    SmoothDamp(At(pos, axis), At(pos, axis) + At(offset, axis), speed, elasticity, dt);
                if (std::fabs(speed) < 1) speed = 0;
                At(run_.velocity, axis) = speed;
            } else if (inertia) {
                // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135, a
                // speed of 1000 falls to about 367 after half a second and 135 after a whole one.
                At(run_.velocity, axis) *= std::pow(decelerationRate, dt);
                if (std::fabs(At(run_.velocity, axis)) < 1) At(run_.velocity, axis) = 0;
                At(pos, axis) += At(run_.velocity, axis) * dt;
            } else {
                At(run_.velocity, axis) = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            Vector2 o = CalculateOffset(pos - c->anchoredPosition());
            pos += o;
            // A clamped edge stops the motion into it.
            if (o.x != 0) run_.velocity.x = 0;
            if (o.y != 0) run_.velocity.y = 0;
        }
        SetContentAnchoredPosition(pos);
    }
    // Must run before prevPosition is overwritten below. The blend smooths jitter: at dt 0.02 the
    // new speed weighs 0.2, and from 0.1 seconds up it replaces the old one.
    if (run_.dragging && inertia && dt > 0) {
        Vector2 fresh = (c->anchoredPosition() - run_.prevPosition) / dt;
        run_.velocity = Vector2::Lerp(run_.velocity, fresh, std::min(1.0f, dt * 10));
    }
    Vector2 now = c->anchoredPosition();
    bool moved = !run_.hasPrev || now != run_.prevPosition || view_.min != run_.prevView.min ||
                 view_.max != run_.prevView.max || content_.min != run_.prevContent.min ||
                 content_.max != run_.prevContent.max;
    run_.prevPosition = now;
    run_.prevView = view_;
    run_.prevContent = content_;
    // The first pass only records a baseline. The state is stored before the call, so a listener
    // that moves the content is noticed in the next frame.
    if (moved && run_.hasPrev) onValueChanged.Invoke(normalizedPosition());
    run_.hasPrev = true;
}

Vector2 ScrollRect::normalizedPosition() {
    UpdateBounds();
    Vector2 out;
    for (int axis = 0; axis < 2; ++axis) {
        float cs = At(content_.size(), axis), vs = At(view_.size(), axis);
        float cmin = At(content_.min, axis), vmin = At(view_.min, axis);
        // Nothing is hidden here, so the division below would be by zero or nearly so; the answer
        // is just one end or the other.
        if (cs <= vs + 0.001f)
            At(out, axis) = vmin > cmin + 0.001f ? 1.0f : 0.0f;
        else
            At(out, axis) = (vmin - cmin) / (cs - vs);
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    SetNormalizedPositionAxis(p.x, 0);
    SetNormalizedPositionAxis(p.y, 1);
}

// Inverts normalizedPosition: with a view from 0 to 200 and content 400 long, v = 0.75 puts the
// content's lower edge at -150. It sets the position directly, so it also works on an axis that is
// locked for dragging.
void ScrollRect::SetNormalizedPositionAxis(float v, int axis) {
    RectTransform* c = content.Get();
    if (!c) return;
    Canvas::ForceUpdateCanvases();  // the content's size must be known
    UpdateBounds();
    float hidden = At(content_.size(), axis) - At(view_.size(), axis);
    float wantMin = At(view_.min, axis) - v * hidden;
    float shift = wantMin - At(content_.min, axis);
    if (std::fabs(shift) > 0.01f) {
        Vector2 pos = c->anchoredPosition();
        At(pos, axis) += shift;
        c->SetAnchoredPosition(pos);
        At(run_.velocity, axis) = 0;
        UpdateBounds();
    }
}

}  // namespace engine::ui
