#pragma once
// The top bar's head block. Only the prosperity change arrow, which the
// prosperity odometer shows and hides, is here until the main screen is built.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"

class UI_HeadInfo : public engine::Component {
public:
    const char* TypeName() const override { return "UI_HeadInfo"; }
    static UI_HeadInfo* Instance() {
        UI_HeadInfo* h = instance_.Get();
        return h && !h->IsDestroying() ? h : nullptr;
    }
    void Awake() override {
        if (!Instance()) instance_ = this;
    }
    // Shown while the prosperity figure rolls; tappable while it rises.
    engine::Handle<engine::ui::Button> ProsperityChangeArrow;

private:
    static inline engine::Handle<UI_HeadInfo> instance_;
};
