#pragma once
// The idle-battle view. Until the stage panels are built, only the reward of
// its advert is here, as a log line; it exists while the view is open.
#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Object.h"

class UI_pve_guaji : public engine::Component {
public:
    const char* TypeName() const override { return "UI_pve_guaji"; }
    // The idle-battle view while its panel exists; null otherwise.
    static UI_pve_guaji* Instance() {
        UI_pve_guaji* v = instance_.Get();
        return v && !v->IsDestroying() ? v : nullptr;
    }
    void Awake() override {
        if (!Instance()) instance_ = this;
    }
    // Advert 399: the viewed idle battle skips an hour and counts one watch of kind 3.
    void AbsAction();

private:
    static inline engine::Handle<UI_pve_guaji> instance_;
};
