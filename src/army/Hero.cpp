/*
 * Keeps a marker over the hero's figure in step with a flag, building it as a child on first
 * showing and only switching it on and off afterwards, and removes a skeleton that stands on an
 * object of its own.
 */
#include "army/Hero.h"

#include "core/ResourcesManager.h"
#include "engine/Log.h"

using engine::GameObject;

void Hero::SetHeroNeedHouseTip(bool isShow) {
    if (needHouseTip == isShow) return;
    needHouseTip = isShow;
    GameObject* tip = houseTipObj.Get();
    if (!isShow) {
        if (tip) tip->SetActive(false);
        return;
    }
    if (!tip) {
        tip = GameObject::Create(kHouseTipName, gameObject());
        tip->SetLayer(gameObject()->layer());
        tip->SetLocalPosition(kHouseTipPosition);
        tip->SetLocalScale({kHouseTipScale, kHouseTipScale, kHouseTipScale});
        if (GameObject* look = ResourcesManager::LoadCharactre(kHouseTipTemplate)) {
            GameObject* shown = GameObject::Instantiate(look, tip);
            shown->SetActive(true);
            shown->SetLocalPosition({0, 0, 0});
        } else {
            engine::Log::Warning("hero figure: no template \"" + kHouseTipTemplate +
                                 "\" for the house marker");
        }
        // Kept even when the template is missing, so the warning comes once and not at each
        // showing.
        houseTipObj = tip;
    }
    tip->SetActive(true);
}

void Hero::OnDestroy() {
    // The skeleton normally is this very object; one built apart goes with the figure.
    if (engine::Skeleton* s = model.Get())
        if (s->gameObject() != gameObject()) GameObject::Destroy(s->gameObject());
}
