/*
 * Takes one damage number from its first text to its return to the pool. InitHp sets the text and
 * starts the rise, the tween's completion switches state to State_Alph, and FixedUpdate then fades
 * the text. state alone starts the fade, so InitHp clears it before each new rise.
 */
#include "army/combat/UIDamageHpScr.h"

#include <string>

#include "army/combat/InstanceManager.h"
#include "engine/Time.h"
#include "engine/motion/Tweens.h"

using namespace engine;

void UIDamageHpScr::InitHp(int32_t TypeId, int32_t Num, Vector3 Pos) {
    GameObject* critical = CriticalStrikeObj.Get();
    GameObject* normal = NormalObj.Get();
    GameObject* shown = TypeId != 0 ? critical : normal;
    if (critical) critical->SetActive(TypeId != 0);
    if (normal) normal->SetActive(TypeId == 0);
    selectText = shown ? shown->GetComponent<WorldText>() : nullptr;
    if (WorldText* text = selectText.Get()) text->SetText(std::to_string(Num) + "/t");
    state = State_None;
    SetTextMove(Pos);
}

void UIDamageHpScr::SetTextMove(Vector3 pos) {
    GameObject* obj = gameObject();
    // A rise still running from earlier use would otherwise finish during this one and start the
    // fade too soon.
    Tweens::Kill(obj);
    obj->SetPosition(pos);
    Handle<UIDamageHpScr> self(this);
    Tweens::Move(obj, {pos.x, pos.y + kRise, pos.z}, kRiseSeconds)
        ->SetEase(Ease::InOutQuad)
        ->OnComplete([self] {
            if (UIDamageHpScr* me = self.Get()) me->state = State_Alph;
        });
}

void UIDamageHpScr::FixedUpdate() {
    if (state != State_Alph) return;
    WorldText* text = selectText.Get();
    if (!text) {
        state = State_None;
        return;
    }
    float alpha = text->color.a - speed * Time::fixedDeltaTime();
    text->color = Color(1, 1, 1, alpha);
    if (alpha > 0) return;
    state = State_None;
    if (InstanceManager* pools = InstanceManager::Find()) pools->RecycleUIObj(gameObject());
    // InitHp does not touch the colour, so without this the next use would begin invisible.
    text->color = Color(1, 1, 1, 1);
}
