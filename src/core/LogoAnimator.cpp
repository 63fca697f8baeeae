/*
 * Update polls the animator every frame and does nothing until the hand-over to UI_GameInit is
 * due.
 */
#include "core/LogoAnimator.h"

#include "core/UI_GameInit.h"
#include "engine/GameObject.h"
#include "engine/motion/Animator.h"

void LogoAnimator::Update() {
    if (done_) return;
    auto* anim = gameObject()->GetComponent<engine::Animator>();
    if (!anim) return;
    engine::AnimatorStateInfo info = anim->GetCurrentStateInfo(0);
    // A normalizedTime of 1 is one full pass, and it counts only while the logo state is current.
    if (!info.IsName(STATE_NAME) || info.normalizedTime < 1) return;
    done_ = true;
    if (UI_GameInit* init = UI_GameInit::Instance()) {
        if (engine::GameObject* bar = init->progressObj.Get()) bar->SetActive(true);
        // The state is still the logo's: only its entry is let run.
        init->statusChanged = true;
    }
    engine::GameObject::Destroy(this);
}
