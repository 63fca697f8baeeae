#pragma once
// The shared base of widgets the player presses: it knows whether it is
// interactable (its own flag and the canvas groups above it), hovered or
// pressed, and shows that by tinting its target graphic and, if asked, by
// shrinking while pressed.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Disabled };
    bool interactable = true;
    // Tint the target graphic by state (otherwise leave it alone).
    bool colorTint = true;
    Handle<Graphic> targetGraphic;
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.74f, 0.68f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.6f};
    // Below 1: the widget shrinks to this scale while pressed.
    float pressedScale = 1;

    // Own flag, enabled, active, and every canvas group above allows it.
    bool IsInteractable() const;
    bool isPressed() const { return press_.down; }
    bool isHovered() const { return press_.inside; }
    State CurrentState() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

protected:
    void RefreshState();

private:
    // What the pointer is doing now; a copy starts unpressed.
    struct PressState {
        bool down = false, inside = false;
        int applied = -1;
        bool scaled = false;
        Vector3 baseScale{1, 1, 1};
        PressState() = default;
        PressState(const PressState&) {}
        PressState& operator=(const PressState&) { return *this; }
    };
    void ApplyScale(bool pressed);
    PressState press_;
};

}  // namespace engine::ui
