#pragma once
// The chapter map panel. Only its presence, which holds back the common hint
// popup, is here until the stage panels are built.
#include "engine/Component.h"
#include "engine/Object.h"

class UI_map : public engine::Component {
public:
    const char* TypeName() const override { return "UI_map"; }
    // The chapter map while its panel exists; null otherwise.
    static UI_map* Instance() {
        UI_map* m = instance_.Get();
        return m && !m->IsDestroying() ? m : nullptr;
    }
    void Awake() override {
        if (!Instance()) instance_ = this;
    }

private:
    static inline engine::Handle<UI_map> instance_;
};
