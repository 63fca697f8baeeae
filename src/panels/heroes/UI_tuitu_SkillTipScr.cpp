/*
 * Plays short skill-name pop-ups in a fixed set of slots. SetSkillTipShow picks a free slot and
 * SetItemShow resets and starts it; LateUpdate then moves it through its four states frame by
 * frame until it switches itself off. A slot is free when its object is inactive and its
 * tipShowType is Hide, so both must change together.
 */
#include "panels/heroes/UI_tuitu_SkillTipScr.h"

#include <algorithm>

#include "engine/SoleInstance.h"
#include "engine/Time.h"

using namespace engine;

void SkillTipScr::SetItemShow(const std::string& SkillName) {
    // An empty name leaves the previous text in place.
    if (!SkillName.empty())
        if (ui::Text* t = text.Get()) t->SetText(SkillName);
    gameObject()->SetLocalScale({0, 0, 0});
    if (ui::CanvasGroup* g = cgroup.Get()) g->alpha = 1;
    State = State_1;
    gameObject()->SetActive(true);
    tipShowType = TipShowType::Show;
}

void SkillTipScr::LateUpdate() {
    if (tipShowType != TipShowType::Show) return;
    const float dt = Time::deltaTime();
    GameObject* obj = gameObject();
    const float s = obj->localScale().x;
    switch (State) {
        case State_1:
            if (s < kGrowTo) {
                // A step may overshoot: at 0.05 s per frame the scale goes 0, 0.5, 1.0, 1.5, and
                // the next frame changes state. Shrinking then gives 1.25 and 1.0.
                const float n = s + kGrowSpeed * dt;
                obj->SetLocalScale({n, n, n});
            } else {
                State = State_2;
            }
            break;
        case State_2:
            if (s >= kSettleBelow) {
                const float n = s - kShrinkSpeed * dt;
                obj->SetLocalScale({n, n, n});
            } else {
                State = State_3;
            }
            break;
        case State_3:
            standTime += dt;
            if (standTime > kStandSeconds) {
                State = State_4;
                // Cleared here because SetItemShow does not do it; otherwise the next tip would
                // skip its pause.
                standTime = 0;
            }
            break;
        case State_4: {
            ui::CanvasGroup* g = cgroup.Get();
            // Fading from 1 to 0.1 takes about 0.45 s; without a CanvasGroup the tip hides at
            // once.
            if (g && g->alpha > kFadeTo) {
                g->alpha -= kFadeSpeed * dt;
            } else {
                tipShowType = TipShowType::Hide;
                State = State_1;
                obj->SetActive(false);
            }
            break;
        }
        default:
            break;
    }
}

UI_tuitu_SkillTipScr* UI_tuitu_SkillTipScr::Instance() { return SoleInstance<UI_tuitu_SkillTipScr>::Get(); }

void UI_tuitu_SkillTipScr::Awake() {
    SoleInstance<UI_tuitu_SkillTipScr>::Claim(this);
    if (GameObject* heroes = HeroTipParent.Get())
        for (const auto& slot : heroes->children()) slot->SetActive(false);
    if (GameObject* boss = BossTipParent.Get())
        if (GameObject* slot = boss->GetChild(0)) slot->SetActive(false);
}

void UI_tuitu_SkillTipScr::SetSkillTipShow(const std::string& skillname, bool isEnemy) {
    GameObject* slot = nullptr;
    if (isEnemy) {
        GameObject* boss = BossTipParent.Get();
        slot = boss ? boss->GetChild(0) : nullptr;
        // The boss has one slot, so a skill released while it is busy is dropped, not queued.
        if (!slot || slot->activeSelf()) return;
    } else if (GameObject* heroes = HeroTipParent.Get()) {
        for (const auto& child : heroes->children())
            if (!child->activeSelf()) {
                slot = child.get();
                break;
            }
    }
    if (!slot) return;
    auto* tip = slot->GetComponent<SkillTipScr>();
    if (!tip || tip->tipShowType != SkillTipScr::TipShowType::Hide) return;
    slot->SetActive(true);
    tip->SetItemShow(skillname);
}
