/*
 * Drives the bar by state: InitHp and SetHpChange set the starting fills and a state, then Update
 * eases temp towards the goal each frame, shows it as the number and returns to State_None on
 * arrival. SetDelf must come first, since it hands over the icon that the later calls turn grey or
 * normal.
 */
#include "army/combat/SoliderHpTweenScr.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/ui/UIManager.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/motion/Tweens.h"

using namespace engine;

void SoliderHpTweenScr::Awake() {
    if (ui::Text* t = Hptext.Get()) orgSocal = t->gameObject()->localScale();
}

void SoliderHpTweenScr::SetFills(float front, float back) {
    if (ui::Image* f = hpImage.Get()) f->fillAmount = front;
    if (ui::Image* b = hpImage_back.Get()) b->fillAmount = back;
}

void SoliderHpTweenScr::ShowHp(int32_t value) {
    if (ui::Text* t = Hptext.Get()) t->SetText(std::to_string(value));
}

void SoliderHpTweenScr::SetDelf(ui::Image* icon) {
    SetFills(0, 0);
    ShowHp(0);
    if (ui::Text* t = MaxHptext.Get()) t->SetText("/ 0");
    temp = 0;
    state = State_None;
    SoliderIcon = icon;
}

void SoliderHpTweenScr::InitHp(int32_t Max) {
    currHp = maxHp = Max;
    UIManager* ui = UIManager::Instance();
    // The icon is greyed before SetDelf(nullptr), which drops it.
    if (Max == 0) {
        if (ui) ui->SetImageGray(SoliderIcon.Get());
        SetDelf(nullptr);
        return;
    }
    SetFills(0, 0);
    temp = 0;
    state = State_Init;
    if (ui::Text* t = MaxHptext.Get()) t->SetText("/ " + std::to_string(Max));
    if (ui) ui->SetImageNormal(SoliderIcon.Get());
}

void SoliderHpTweenScr::SetHpChange(int32_t newValue) {
    if (newValue == currHp) {
        SocalChange(false);
        return;
    }
    // With a maximum of 600, a change from 600 to 420 puts the front bar at 0.7 at once and leaves
    // the trailing one at 1. currHp keeps the old value until Update drains it.
    SetFills(Fill(static_cast<float>(newValue)), Fill(static_cast<float>(currHp)));
    targetValue = static_cast<float>(newValue);
    temp = static_cast<float>(currHp);
    state = State_Damage;
    SocalChange(true);
    if (newValue == 0)
        if (UIManager* ui = UIManager::Instance()) ui->SetImageGray(SoliderIcon.Get());
}

void SoliderHpTweenScr::Update() {
    // Each frame covers a share of the remaining gap, 3 * 0.02 = 0.06 at 50 frames a second; the
    // cap at 1 stops a long frame overshooting.
    const float t = std::min(1.0f, speed * Time::deltaTime());
    if (state == State_Damage) {
        temp = mathf::Lerp(temp, targetValue, t);
        if (ui::Image* b = hpImage_back.Get()) b->fillAmount = Fill(temp);
        // Truncation ends a drain: 420.9 already counts as 420, so the easing needn't reach the
        // goal exactly.
        currHp = static_cast<int32_t>(temp);
        ShowHp(currHp);
        if (static_cast<float>(currHp) == targetValue) {
            state = State_None;
            if (ui::Image* b = hpImage_back.Get()) b->fillAmount = Fill(static_cast<float>(currHp));
            SocalChange(false);
        }
    } else if (state == State_Init) {
        if (ui::Image* f = hpImage.Get()) f->fillAmount = mathf::Lerp(f->fillAmount, 1.0f, t);
        // Rounded up, so the count arrives rather than creeping towards the maximum.
        temp = std::ceil(mathf::Lerp(temp, static_cast<float>(maxHp), t));
        ShowHp(static_cast<int32_t>(temp));
        if (temp >= static_cast<float>(maxHp)) {
            temp = static_cast<float>(maxHp);
            if (ui::Image* f = hpImage.Get()) f->fillAmount = 1;
            state = State_None;
        }
    }
}

void SoliderHpTweenScr::SocalChange(bool isStart) {
    ui::Text* text = Hptext.Get();
    if (!text) return;
    GameObject* obj = text->gameObject();
    if (!isStart) {
        // Pausing can leave the text mid-swing, so the rest scale is put back. The tween is kept
        // for the next change to restart.
        if (pulse) pulse->Pause();
        obj->SetLocalScale(orgSocal);
        return;
    }
    obj->SetLocalScale(orgSocal * Mid_Socal);
    if (pulse && pulse->IsActive()) {
        pulse->Restart(false);
        return;
    }
    pulse = Tweens::Scale(obj, orgSocal * Max_Socal, kPulseSeconds)
                ->SetLoops(Tween::kEndless, LoopType::Yoyo)
                ->SetAutoKill(false);
}
