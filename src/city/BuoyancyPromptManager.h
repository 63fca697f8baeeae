#pragma once
// The gain-tip layer's manager: the component of the panel
// "ui_build_hint_common", which rises item tips over the city. Only taking a
// tip is here until the rising tips are built.
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Object.h"

class BuoyancyPromptManager : public engine::Component {
public:
    const char* TypeName() const override { return "BuoyancyPromptManager"; }
    // Kinds of tip.
    enum class itemTipType : int32_t { glod = 1, diamond = 2, equip = 3, item = 4, collect = 5, twoRext = 6 };

    static BuoyancyPromptManager* Instance() {
        BuoyancyPromptManager* m = instance_.Get();
        return m && !m->IsDestroying() ? m : nullptr;
    }
    void Awake() override {
        if (!Instance()) instance_ = this;
    }
    void AddItemInfoTip(int32_t type, const std::string& IconName, const std::string& ItemName, int32_t count,
                        int32_t quality) {
        engine::Log::Info("gain tip " + std::to_string(type) + ": " + IconName + " " + ItemName + " x" +
                          std::to_string(count) + " q" + std::to_string(quality) +
                          " (the rising tips are not built yet)");
    }

private:
    static inline engine::Handle<BuoyancyPromptManager> instance_;
};
