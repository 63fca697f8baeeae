#pragma once
// The director of a stage battle on screen. It exists while a battle is shown
// and drives the battle's rules object (StageBattle) fight by fight; until the
// battle screen is built it only holds that battle for the advert rewards of
// its result.
#include <memory>

#include "army/battle/StageBattle.h"
#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Object.h"

class CombatSceneManager : public engine::Component {
public:
    const char* TypeName() const override { return "CombatSceneManager"; }
    // The battle's director while a battle is shown; null otherwise.
    static CombatSceneManager* Instance() {
        CombatSceneManager* c = instance_.Get();
        return c && !c->IsDestroying() ? c : nullptr;
    }
    void Awake() override {
        if (!Instance()) instance_ = this;
    }

    // The battle shown; none before one opens.
    std::unique_ptr<StageBattle> battle;

    // Advert 397 after a victory: the stage's rewards once more.
    void SucceedShowABSAction() {
        if (battle)
            battle->SucceedShowABSAction();
        else
            engine::Log::Warning("battle: rewards again, but no battle is shown");
    }
    // Advert 398 after a defeat: the team's strength cost back.
    void RecoverHeroStrength() {
        if (battle)
            battle->RecoverHeroStrength();
        else
            engine::Log::Warning("battle: strength back, but no battle is shown");
    }

private:
    static inline engine::Handle<CombatSceneManager> instance_;
};
