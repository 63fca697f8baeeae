/*
 * Toggles a lasting panel through its canvas group's alpha and input flags while the object stays
 * active; without a group, showing only moves it to the front.
 */
#include "core/ui/UI_PermanentBase.h"

#include "engine/GameObject.h"

void UI_PermanentBase::Awake() {
    if (!canvasGroup) canvasGroup = gameObject()->GetComponent<engine::ui::CanvasGroup>();
}

void UI_PermanentBase::OnUIEnable() {
    if (auto* g = canvasGroup.Get()) {
        g->alpha = 1;
        g->interactable = true;
        g->blocksRaycasts = true;
    }
    gameObject()->SetAsLastSibling();
}

void UI_PermanentBase::OnUIDisable() {
    if (auto* g = canvasGroup.Get()) {
        g->alpha = 0;
        g->interactable = false;
        g->blocksRaycasts = false;
    }
}
