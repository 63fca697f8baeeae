#pragma once
// Helpers over an object's direct children.
#include <vector>

namespace engine {
class GameObject;
}

class GameTools {
public:
    GameTools() = delete;
    // The child at idx, or null when there is none at that index.
    static engine::GameObject* GetChildTrans(const engine::GameObject* trans, int idx);
    // Activates or deactivates every direct child; nothing for a missing object.
    static void ActiveChildren(engine::GameObject* t, bool bActive);
    // The direct children in their order.
    static std::vector<engine::GameObject*> GetAllChildrenObj(const engine::GameObject* parent);
};
