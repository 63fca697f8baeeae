#pragma once
// The rectangle of a UI object inside its parent's rectangle.
//
// The object's own transform stays the truth for where it is: the rectangle
// is measured from the object's origin (its pivot). Anchors pick a point (or a
// stretch) of the parent's rectangle; `anchoredPosition` is the pivot's offset
// from that anchor point, so it survives a change of the parent's size. Under
// a screen canvas, world coordinates are screen pixels (bottom-left, y up).
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/UiParts.h"

namespace engine::ui {

// The nine points of a rectangle, for anchors, pivots and text alignment.
enum class Anchor { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };
// (0,1) for TopLeft .. (1,0) for BottomRight.
Vector2 AnchorPoint(Anchor a);

// How a rectangle sits in its parent, as a value (the builders take these).
struct Place {
    Vector2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0}, sizeDelta{100, 100};

    // Stretched over the parent, `inset` in from every edge.
    static Place Fill(float inset = 0) { return Fill(inset, inset, inset, inset); }
    static Place Fill(float left, float bottom, float right, float top);
    // A fixed size centred in the parent, moved by (x, y).
    static Place Center(float width, float height, float x = 0, float y = 0);
    // A fixed size pinned to one of the parent's nine points (anchor and pivot
    // both there), moved by (x, y): At(TopLeft, 200, 80, 20, -20) sits 20 in from the corner.
    static Place At(Anchor anchor, float width, float height, float x = 0, float y = 0);
    // Full-width strips along the top or bottom edge, and full-height ones along the sides.
    static Place TopStrip(float height, float inset = 0, float y = 0);
    static Place BottomStrip(float height, float inset = 0, float y = 0);
    static Place LeftStrip(float width, float inset = 0, float x = 0);
    static Place RightStrip(float width, float inset = 0, float x = 0);
};

class RectTransform final : public ComponentT<RectTransform> {
public:
    const char* TypeName() const override { return "RectTransform"; }

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetSizeDelta(Vector2 v);

    // The pivot's offset from the anchor point (in the parent's units).
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 v);
    // Lower-left and upper-right corners relative to the anchors.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    // Sets the size along one axis (0 x, 1 y) whatever the anchors are.
    void SetSizeWithCurrentAnchors(int axis, float size);
    void Apply(const Place& place);

    // The rectangle in the object's own space, relative to the pivot.
    Rect rect() const;
    Vector2 size() const;
    // World corners: lower-left, upper-left, upper-right, lower-right.
    void GetWorldCorners(Vector2 out[4]) const;
    // The world (screen) rectangle that holds the four corners.
    Rect WorldRect() const;
    bool ScreenRect(Rect& out) const override;
    // A screen point in the rectangle's own space, and whether it lies inside.
    Vector2 ScreenToLocal(Vector2 screen) const;
    bool ContainsScreenPoint(Vector2 screen) const;

    // The parent object's rectangle, if it has one.
    RectTransform* parentRect() const;
    // Keeps `anchoredPosition` when the parent's rectangle moved or changed size
    // (the UI system runs it every frame; setters run it at once for children).
    void Sync();
    // The canvas drives the size of a root canvas's rectangle.
    void SetDrivenSize(Vector2 size);
    void ClearDrivenSize();
    bool isDriven() const { return driven_; }

    // The rectangle of an object, or null.
    static RectTransform* Of(const GameObject* obj);
    // The UI components on this object, by role (kept until its components change).
    const UiParts& parts() const;

private:
    Vector2 ComputeReference() const;
    // Catches up with a new rectangle, a new parent or being a fresh copy.
    void Refresh();
    bool ParentChanged() const;
    void SyncChildren();
    void MoveTo(Vector2 anchoredPosition, Vector2 reference);

    Vector2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
    // The anchor point the object's position was last measured from.
    Vector2 reference_{0, 0};
    bool valid_ = false;
    // The parent the reference was measured in.
    Handle<GameObject> syncedParent_;
    // Set on a copy until it is first measured against its (maybe new) parent.
    struct CopyMark {
        bool copied = false;
        CopyMark() = default;
        CopyMark(const CopyMark&) : copied(true) {}
        CopyMark& operator=(const CopyMark&) {
            copied = true;
            return *this;
        }
    };
    CopyMark copy_;
    bool driven_ = false;
    Vector2 drivenSize_{0, 0};
    // Last size and pivot the children were synced against.
    Vector2 syncedSize_{-1, -1}, syncedPivot_{-1, -1};
    mutable UiParts parts_;
    mutable GameObject* cachedParentObject_ = nullptr;
    mutable Handle<RectTransform> cachedParentRect_;
};

}  // namespace engine::ui
