#pragma once
// The area-purchase panel ("UI_map_extend"). Only binding it is here until
// the area purchase is built.
#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Object.h"

class UI_map_extend : public engine::Component {
public:
    const char* TypeName() const override { return "UI_map_extend"; }
    static UI_map_extend* Instance() {
        UI_map_extend* p = instance_.Get();
        return p && !p->IsDestroying() ? p : nullptr;
    }
    void Awake() override {
        if (!Instance()) instance_ = this;
    }
    // Shows the next area's price and needs.
    void Init() { engine::Log::Info("area purchase: bound (the area purchase is not built yet)"); }

private:
    static inline engine::Handle<UI_map_extend> instance_;
};
