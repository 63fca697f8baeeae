/*
 * Turns pointer events and interactability into one of four states, shown as a tint and a press
 * scale. The pointer handlers and Update all lead to RefreshState, which does work only when the
 * state differs from the last one applied.
 */
#include "engine/ui/Selectable.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

// The order is the priority: disabled hides a press, and a press hides hovering, so a held widget
// stays pressed when the pointer leaves it.
Selectable::State Selectable::CurrentState() const {
    if (!IsInteractable()) return State::Disabled;
    if (press_.down) return State::Pressed;
    if (press_.inside) return State::Highlighted;
    return State::Normal;
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = gameObject()->GetComponent<Graphic>();
}

void Selectable::OnEnable() { RefreshState(); }

void Selectable::OnDisable() {
    press_.down = press_.inside = false;
    ApplyScale(false);
    if (Graphic* g = targetGraphic.Get(); g && colorTint) g->SetRendererColor(normalColor);
    // Matches no state, so the next refresh applies the tint again.
    press_.applied = -1;
}

// Polling catches changes that come without a pointer event, such as a changed interactable flag.
void Selectable::Update() { RefreshState(); }

void Selectable::RefreshState() {
    State s = CurrentState();
    if (static_cast<int>(s) == press_.applied) return;
    press_.applied = static_cast<int>(s);
    if (Graphic* g = targetGraphic.Get(); g && colorTint) {
        switch (s) {
            case State::Normal:
                g->SetRendererColor(normalColor);
                break;
            case State::Highlighted:
                g->SetRendererColor(highlightedColor);
                break;
            case State::Pressed:
                g->SetRendererColor(pressedColor);
                break;
            case State::Disabled:
                g->SetRendererColor(disabledColor);
                break;
        }
    }
    ApplyScale(s == State::Pressed);
}

void Selectable::ApplyScale(bool pressed) {
    if (!gameObject()) return;
    // The scaled flag keeps the saved base from being overwritten by an already shrunk scale;
    // otherwise 0.9 could compound to 0.81.
    if (pressed && pressedScale != 1 && !press_.scaled) {
        press_.baseScale = gameObject()->localScale();
        press_.scaled = true;
        Vector3 b = press_.baseScale;
        gameObject()->SetLocalScale({b.x * pressedScale, b.y * pressedScale, b.z});
    } else if (!pressed && press_.scaled) {
        press_.scaled = false;
        gameObject()->SetLocalScale(press_.baseScale);
    }
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    press_.down = true;
    RefreshState();
}

void Selectable::OnPointerUp(PointerEventData&) {
    // Cleared without asking IsInteractable, so a widget disabled while held does not stay
    // pressed.
    press_.down = false;
    RefreshState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    press_.inside = true;
    RefreshState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    press_.inside = false;
    RefreshState();
}

}  // namespace engine::ui
