#pragma once
// A scroll view: the player drags its content inside the viewport. The
// content stops at its edges (clamped) or stretches past them and springs
// back (elastic), and keeps moving after the drag with a slowing velocity.
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

class ScrollRect : public ComponentT<ScrollRect>,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };
    const char* TypeName() const override { return "ScrollRect"; }
    // The moving rectangle (a child of the viewport).
    Handle<RectTransform> content;
    // The visible window; the scroll view's own rectangle when empty.
    Handle<RectTransform> viewport;
    bool horizontal = false, vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds of the spring back
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second
    float scrollSensitivity = 40;     // reference units per wheel step
    // Called with the normalised position whenever the content moves.
    Event<Vector2> onValueChanged;

    Vector2 velocity() const { return run_.velocity; }
    void SetVelocity(Vector2 v) { run_.velocity = v; }
    void StopMovement() { run_.velocity = {0, 0}; }
    bool isDragging() const { return run_.dragging; }

    // 0 at the left / bottom, 1 at the right / top.
    Vector2 normalizedPosition();
    void SetNormalizedPosition(Vector2 p);
    float horizontalNormalizedPosition() { return normalizedPosition().x; }
    float verticalNormalizedPosition() { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPositionAxis(v, 0); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPositionAxis(v, 1); }

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Bounds {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
    };
    // Drag and motion state; a copy starts at rest.
    struct Run {
        bool dragging = false;
        Vector2 pointerStart, contentStart, velocity, prevPosition;
        Bounds prevView, prevContent;
        bool hasPrev = false;
        Run() = default;
        Run(const Run&) {}
        Run& operator=(const Run&) { return *this; }
    };
    RectTransform* ViewRect() const;
    void UpdateBounds();
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 p);
    void SetNormalizedPositionAxis(float v, int axis);
    Bounds view_, content_;
    Run run_;
};

}  // namespace engine::ui
