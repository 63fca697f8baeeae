#pragma once
// The shared confirm dialog (resident in the scene). Only its binding is here
// until the building panels are built.
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Object.h"

class UI_build_hh_submenu_warm : public engine::Component {
public:
    const char* TypeName() const override { return "UI_build_hh_submenu_warm"; }
    static UI_build_hh_submenu_warm* Instance() {
        UI_build_hh_submenu_warm* d = instance_.Get();
        return d && !d->IsDestroying() ? d : nullptr;
    }
    void Awake() override {
        if (!Instance()) instance_ = this;
    }
    void Init(std::function<void()> /*okAction*/, std::function<void()> /*cancelAction*/,
              const std::string& title, const std::string& content) {
        engine::Log::Info("confirm dialog: " + title + " / " + content + " (the dialog is not built yet)");
    }

private:
    static inline engine::Handle<UI_build_hh_submenu_warm> instance_;
};
