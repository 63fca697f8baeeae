/*
 * Gives null-tolerant access to an object's direct children; the pointers handed out are borrowed,
 * and the parent keeps ownership.
 */
#include "core/GameTools.h"

#include "engine/GameObject.h"

engine::GameObject* GameTools::GetChildTrans(const engine::GameObject* trans, int idx) {
    if (!trans || idx < 0 || idx >= trans->childCount()) return nullptr;
    return trans->GetChild(idx);
}

void GameTools::ActiveChildren(engine::GameObject* t, bool bActive) {
    if (!t) return;
    // Runs over a copied list, so the loop's iterators survive a change to the parent's children.
    for (auto* child : GetAllChildrenObj(t)) child->SetActive(bActive);
}

std::vector<engine::GameObject*> GameTools::GetAllChildrenObj(const engine::GameObject* parent) {
    std::vector<engine::GameObject*> out;
    if (!parent) return out;
    for (const auto& child : parent->children()) out.push_back(child.get());
    return out;
}
