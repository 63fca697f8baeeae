#pragma once
// The top bar's head block. Only the prosperity change arrow, which the
// prosperity odometer shows and hides, and the calls the login makes (as log
// lines) are here until the main screen is built.
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Log.h"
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
    int32_t lastProsperityValue = 0;

    // Shows the player's head icon.
    void CheckCurrentHead() { engine::Log::Info("top bar: head icon (the top bar is not built yet)"); }
    // Shows the prosperity figure and its progress toward the next gift.
    void SetPrpsperityValue(int32_t value) {
        engine::Log::Info("top bar: prosperity " + std::to_string(value) + " (the top bar is not built yet)");
    }
    void SetWaterMeter() { engine::Log::Info("top bar: water meter (the top bar is not built yet)"); }
    void SetSteamMeter() { engine::Log::Info("top bar: steam meter (the top bar is not built yet)"); }

private:
    static inline engine::Handle<UI_HeadInfo> instance_;
};
