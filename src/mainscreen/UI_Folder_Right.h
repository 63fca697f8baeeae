#pragma once
// The right fold-out menu of the main screen. Only showing and hiding it is
// here until the main screen is built.
#include <string>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Object.h"

class UI_Folder_Right : public engine::Component {
public:
    const char* TypeName() const override { return "UI_Folder_Right"; }
    static UI_Folder_Right* Instance() {
        UI_Folder_Right* f = instance_.Get();
        return f && !f->IsDestroying() ? f : nullptr;
    }
    void Awake() override {
        if (!Instance()) instance_ = this;
    }
    void SetUIEnabled(bool enable) {
        engine::Log::Info(std::string("right menu: ") + (enable ? "shown" : "hidden") +
                          " (the main screen is not built yet)");
    }

private:
    static inline engine::Handle<UI_Folder_Right> instance_;
};
