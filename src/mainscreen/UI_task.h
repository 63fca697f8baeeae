#pragma once
// The quest panel (resident, shown and hidden through its canvas group).
// Only what the panel manager uses is here until the quest panel is built:
// its tab toggles and showing it.
#include <vector>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/ui/Toggle.h"

class UI_task : public engine::Component {
public:
    const char* TypeName() const override { return "UI_task"; }
    static UI_task* Instance() {
        UI_task* t = instance_.Get();
        return t && !t->IsDestroying() ? t : nullptr;
    }
    void Awake() override {
        if (!Instance()) instance_ = this;
    }

    // The tabs: [0] main quests, [1] daily quests, [2] growth quests.
    std::vector<engine::Handle<engine::ui::Toggle>> toggles;

    void SetUIEnabled(bool enabled) {
        engine::Log::Info(std::string("quest panel: ") + (enabled ? "shown" : "hidden") +
                          " (the quest panel is not built yet)");
    }

private:
    static inline engine::Handle<UI_task> instance_;
};
