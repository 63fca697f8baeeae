/*
 * Turns anchors, pivot and size delta into sizes and positions for nested UI rectangles. The
 * anchored position is not stored: it is the object's local position minus reference_, the anchor
 * point in the parent's space. Setters that shift this reference therefore call Refresh, read the
 * anchored position, change their field and write the position back through MoveTo. SyncChildren
 * carries a new size or pivot down the tree, while size() asks upwards. A driven rectangle takes
 * its size from outside, and its position is left alone.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <typeinfo>

#include "engine/GameObject.h"

namespace engine::ui {

Vector2 AnchorPoint(Anchor a) {
    switch (a) {
        case Anchor::TopLeft:
            return {0, 1};
        case Anchor::Top:
            return {0.5f, 1};
        case Anchor::TopRight:
            return {1, 1};
        case Anchor::Left:
            return {0, 0.5f};
        case Anchor::Center:
            return {0.5f, 0.5f};
        case Anchor::Right:
            return {1, 0.5f};
        case Anchor::BottomLeft:
            return {0, 0};
        case Anchor::Bottom:
            return {0.5f, 0};
        case Anchor::BottomRight:
            return {1, 0};
    }
    return {0.5f, 0.5f};
}

// ---------------------------------------------------------------- Place

Place Place::Fill(float left, float bottom, float right, float top) {
    Place p;
    p.anchorMin = {0, 0};
    p.anchorMax = {1, 1};
    // The offset suits a centred pivot. Margins of 10 left and 30 right in a parent 200 wide give
    // a width of 160 and a shift of -10, so the rectangle spans 10 to 170.
    p.sizeDelta = {-(left + right), -(bottom + top)};
    p.anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
    return p;
}

Place Place::Center(float width, float height, float x, float y) {
    Place p;
    p.sizeDelta = {width, height};
    p.anchoredPosition = {x, y};
    return p;
}

Place Place::At(Anchor anchor, float width, float height, float x, float y) {
    Place p;
    Vector2 a = AnchorPoint(anchor);
    // With the pivot on the anchor, x and y are the distance between the same corner or edge of
    // parent and child.
    p.anchorMin = p.anchorMax = p.pivot = a;
    p.sizeDelta = {width, height};
    p.anchoredPosition = {x, y};
    return p;
}

Place Place::TopStrip(float height, float inset, float y) {
    Place p;
    p.anchorMin = {0, 1};
    p.anchorMax = {1, 1};
    p.pivot = {0.5f, 1};
    p.sizeDelta = {-2 * inset, height};
    // y points up, so the inset is subtracted to move the strip down from the top edge.
    p.anchoredPosition = {0, y - inset};
    return p;
}

Place Place::BottomStrip(float height, float inset, float y) {
    Place p;
    p.anchorMin = {0, 0};
    p.anchorMax = {1, 0};
    p.pivot = {0.5f, 0};
    p.sizeDelta = {-2 * inset, height};
    p.anchoredPosition = {0, y + inset};
    return p;
}

Place Place::LeftStrip(float width, float inset, float x) {
    Place p;
    p.anchorMin = {0, 0};
    p.anchorMax = {0, 1};
    p.pivot = {0, 0.5f};
    p.sizeDelta = {width, -2 * inset};
    p.anchoredPosition = {x + inset, 0};
    return p;
}

Place Place::RightStrip(float width, float inset, float x) {
    Place p;
    p.anchorMin = {1, 0};
    p.anchorMax = {1, 1};
    p.pivot = {1, 0.5f};
    p.sizeDelta = {width, -2 * inset};
    p.anchoredPosition = {x - inset, 0};
    return p;
}

// ---------------------------------------------------------------- RectTransform

RectTransform* RectTransform::Of(const GameObject* obj) {
    if (!obj) return nullptr;
    // An exact type test (the class is final): much cheaper than a cast per component.
    for (const auto& c : obj->components()) {
        const engine::Component& component = *c;
        if (typeid(component) == typeid(RectTransform) && !c->IsDestroying())
            return static_cast<RectTransform*>(c.get());
    }
    return nullptr;
}

const UiParts& RectTransform::parts() const {
    parts_.Refresh(gameObject());
    return parts_;
}

RectTransform* RectTransform::parentRect() const {
    GameObject* go = gameObject();
    GameObject* parent = go ? go->parent() : nullptr;
    if (!parent) return nullptr;
    // The cached rectangle counts only while it is alive and still on this parent. A parent
    // without a rectangle is searched again on each call.
    if (parent == cachedParentObject_) {
        RectTransform* rt = cachedParentRect_.Get();
        if (rt && rt->gameObject() == parent) return rt;
    }
    RectTransform* rt = Of(parent);
    cachedParentObject_ = parent;
    cachedParentRect_ = rt;
    return rt;
}

Vector2 RectTransform::size() const {
    if (driven_) return drivenSize_;
    RectTransform* p = parentRect();
    Vector2 ps = p ? p->size() : Vector2{0, 0};
    // Anchors 0 and 1 in a parent 200 wide with a delta of -40 give 160; with equal anchors the
    // delta is the size itself.
    return {ps.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
            ps.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
}

Rect RectTransform::rect() const {
    Vector2 s = size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

// Finds the point in the parent's space that an anchored position of zero stands for. A parent 200
// wide with pivot 0.5 starts at -100, so anchors 0 and 1 with pivot 0.5 give 0, and both anchors
// at 1 give 100.
Vector2 RectTransform::ComputeReference() const {
    RectTransform* p = parentRect();
    if (!p) return {0, 0};
    Rect pr = p->rect();
    return {pr.x + pr.width * mathf::Lerp(anchorMin_.x, anchorMax_.x, pivot_.x),
            pr.y + pr.height * mathf::Lerp(anchorMin_.y, anchorMax_.y, pivot_.y)};
}

bool RectTransform::ParentChanged() const {
    return gameObject() && syncedParent_.Get() != gameObject()->parent();
}

void RectTransform::Refresh() {
    if (driven_ || !gameObject()) return;
    if (!valid_) {
        // A new rectangle starts on its anchor point.
        reference_ = ComputeReference();
        valid_ = true;
        syncedParent_ = gameObject()->parent();
        copy_.copied = false;
        Vector3 p = gameObject()->localPosition();
        gameObject()->SetLocalPosition({reference_.x, reference_.y, p.z});
        return;
    }
    if (!ParentChanged()) return;
    if (copy_.copied) {
        // A copy made under another parent keeps its place against its anchors.
        Vector2 anchored = anchoredPosition();
        MoveTo(anchored, ComputeReference());
    } else {
        // Moved to another parent: it stays where the move left it; its anchored position follows.
        reference_ = ComputeReference();
        syncedParent_ = gameObject()->parent();
    }
}

// Makes the reference, the synced parent and the local position agree again. It does not set
// valid_, so callers run Refresh first; otherwise the first Refresh to come would put the
// rectangle back on its anchor point.
void RectTransform::MoveTo(Vector2 anchored, Vector2 reference) {
    reference_ = reference;
    syncedParent_ = gameObject()->parent();
    copy_.copied = false;
    Vector3 p = gameObject()->localPosition();
    Vector3 want{reference.x + anchored.x, reference.y + anchored.y, p.z};
    if (want.x != p.x || want.y != p.y) gameObject()->SetLocalPosition(want);
}

Vector2 RectTransform::anchoredPosition() const {
    if (!gameObject() || driven_ || !valid_) return {0, 0};
    // After a move to another parent the stored reference is out of date, except in a copy, where
    // the old one is what preserves the anchored position.
    Vector2 ref = ParentChanged() && !copy_.copied ? ComputeReference() : reference_;
    Vector3 p = gameObject()->localPosition();
    return {p.x - ref.x, p.y - ref.y};
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    if (!gameObject() || driven_) return;
    Refresh();
    MoveTo(v, ComputeReference());
}

void RectTransform::Sync() {
    if (!gameObject() || driven_) {
        SyncChildren();
        return;
    }
    // This has to be asked before Refresh, which settles both conditions.
    bool fresh = !valid_ || ParentChanged();
    Refresh();
    if (!fresh) {
        // The parent moved or changed size: keep the anchored position.
        Vector2 ref = ComputeReference();
        // anchoredPosition() still uses the old reference here. When a parent with a centred pivot
        // grows from 200 to 300, a right-anchored child's reference goes from 100 to 150 and its
        // local x from 90 to 140.
        if (ref.x != reference_.x || ref.y != reference_.y) MoveTo(anchoredPosition(), ref);
    }
    SyncChildren();
}

void RectTransform::SyncChildren() {
    // Children only need a look when this rectangle's size or pivot changed.
    Vector2 s = size();
    if (s == syncedSize_ && pivot_ == syncedPivot_) return;
    syncedSize_ = s;
    syncedPivot_ = pivot_;
    GameObject* go = gameObject();
    if (!go) return;
    for (auto& child : go->children())
        if (RectTransform* rt = Of(child.get())) rt->Sync();
}

void RectTransform::SetAnchorMin(Vector2 v) { SetAnchors(v, anchorMax_); }
void RectTransform::SetAnchorMax(Vector2 v) { SetAnchors(anchorMin_, v); }

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    if (min == anchorMin_ && max == anchorMax_) return;
    Refresh();
    // Read while the old anchors still hold; the number is kept, so the rectangle moves along with
    // its anchors.
    Vector2 anchored = anchoredPosition();
    anchorMin_ = min;
    anchorMax_ = max;
    if (gameObject() && !driven_) MoveTo(anchored, ComputeReference());
    SyncChildren();
}

void RectTransform::SetPivot(Vector2 v) {
    if (v == pivot_) return;
    Refresh();
    Vector2 anchored = anchoredPosition();
    pivot_ = v;
    if (gameObject() && !driven_) MoveTo(anchored, ComputeReference());
    SyncChildren();
}

void RectTransform::SetSizeDelta(Vector2 v) {
    if (v == sizeDelta_) return;
    Refresh();
    // ComputeReference does not use the size delta, so the position stays and the rectangle grows
    // around its pivot.
    sizeDelta_ = v;
    SyncChildren();
}

void RectTransform::Apply(const Place& p) {
    // Changing the fields together takes one move and one pass over the children, which see no
    // half-applied placement.
    Refresh();
    anchorMin_ = p.anchorMin;
    anchorMax_ = p.anchorMax;
    pivot_ = p.pivot;
    sizeDelta_ = p.sizeDelta;
    if (gameObject() && !driven_) MoveTo(p.anchoredPosition, ComputeReference());
    SyncChildren();
}

// Measures the lower-left corner from the lower-left anchor. An anchored position of 5 with a
// delta of 20 and pivot 0.5 gives -5, and offsetMax gives 15.
Vector2 RectTransform::offsetMin() const {
    return anchoredPosition() - Vector2{sizeDelta_.x * pivot_.x, sizeDelta_.y * pivot_.y};
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Vector2{sizeDelta_.x * (1 - pivot_.x), sizeDelta_.y * (1 - pivot_.y)};
}

void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 d = v - offsetMin();
    // The pivot moves by just the share that leaves the opposite corner in place. From anchored
    // 50, delta 100 and pivot 0.5, a new minimum of 20 gives delta 80 and anchored 60, and the
    // maximum stays 100.
    Vector2 anchored = anchoredPosition() + Vector2{d.x * (1 - pivot_.x), d.y * (1 - pivot_.y)};
    SetSizeDelta(sizeDelta_ - d);
    SetAnchoredPosition(anchored);
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 d = v - offsetMax();
    Vector2 anchored = anchoredPosition() + Vector2{d.x * pivot_.x, d.y * pivot_.y};
    SetSizeDelta(sizeDelta_ + d);
    SetAnchoredPosition(anchored);
}

// Solves size() for the delta: 150 wide when stretched over a parent of 200 needs -50. The result
// fits the parent's present size and does not hold the width if the parent changes later.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float s) {
    RectTransform* p = parentRect();
    Vector2 ps = p ? p->size() : Vector2{0, 0};
    Vector2 d = sizeDelta_;
    if (axis == 0)
        d.x = s - ps.x * (anchorMax_.x - anchorMin_.x);
    else
        d.y = s - ps.y * (anchorMax_.y - anchorMin_.y);
    SetSizeDelta(d);
}

void RectTransform::SetDrivenSize(Vector2 s) {
    if (driven_ && s == drivenSize_) return;
    driven_ = true;
    drivenSize_ = s;
    SyncChildren();
}

void RectTransform::ClearDrivenSize() {
    if (!driven_) return;
    driven_ = false;
    // Makes the next Refresh start the rectangle on its anchor point again.
    valid_ = false;
    SyncChildren();
}

void RectTransform::GetWorldCorners(Vector2 out[4]) const {
    Rect r = rect();
    const Affine2D& m = gameObject()->WorldMatrix();
    // The corners run clockwise from the lower left in local space.
    out[0] = m.Apply({r.x, r.y});
    out[1] = m.Apply({r.x, r.yMax()});
    out[2] = m.Apply({r.xMax(), r.yMax()});
    out[3] = m.Apply({r.xMax(), r.y});
}

// Gives the upright box around the four corners, which is larger than the rectangle itself when
// that is rotated by an odd angle.
Rect RectTransform::WorldRect() const {
    Vector2 c[4];
    GetWorldCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::ScreenRect(Rect& out) const {
    if (!gameObject()) return false;
    out = WorldRect();
    return true;
}

Vector2 RectTransform::ScreenToLocal(Vector2 screen) const {
    return gameObject()->WorldMatrix().Inverse().Apply(screen);
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    // Testing in local space follows the true shape of a rotated rectangle, unlike WorldRect.
    // Points on the edges count as inside.
    Vector2 l = ScreenToLocal(screen);
    Rect r = rect();
    return l.x >= r.x && l.x <= r.xMax() && l.y >= r.y && l.y <= r.yMax();
}

}  // namespace engine::ui
