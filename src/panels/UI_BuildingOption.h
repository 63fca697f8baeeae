#pragma once
// The placement toolbar ("UI_BuildingOption"). Only cancelling is here until
// the building panels are built.
#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Object.h"

class UI_BuildingOption : public engine::Component {
public:
    const char* TypeName() const override { return "UI_BuildingOption"; }
    static UI_BuildingOption* Instance() {
        UI_BuildingOption* p = instance_.Get();
        return p && !p->IsDestroying() ? p : nullptr;
    }
    void Awake() override {
        if (!Instance()) instance_ = this;
    }
    void click_cancel() { engine::Log::Info("placement cancelled (the placement toolbar is not built yet)"); }

private:
    static inline engine::Handle<UI_BuildingOption> instance_;
};
