#pragma once
// The icon and name of an item or a piece of equipment, by template id, as the
// idle-battle panels show their drops and rewards.
#include <cstdint>
#include <string>

#include "engine/GameObject.h"

class StageItems {
public:
    StageItems() = delete;
    // The icon image (hidden without an icon) and the name text; either may be null.
    static void Fill(engine::GameObject* icon, engine::GameObject* name, int32_t templateId);
    static std::string Name(int32_t templateId);
};
