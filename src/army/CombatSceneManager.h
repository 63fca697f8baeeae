#pragma once
// The director of a stage battle. Until the battle is built, only the advert
// rewards of its result screens are here, as log lines; it exists while a
// battle is shown.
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
    // Advert 397 after a victory: the stage's rewards once more.
    void SucceedShowABSAction() { engine::Log::Info("battle: rewards again (the battle is not built yet)"); }
    // Advert 398 after a defeat: the team's strength cost back.
    void RecoverHeroStrength() { engine::Log::Info("battle: strength back (the battle is not built yet)"); }

private:
    static inline engine::Handle<CombatSceneManager> instance_;
};
