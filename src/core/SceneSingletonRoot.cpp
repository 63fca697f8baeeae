/*
 * Finds or makes the active scene's singleton root and puts AudioManager on it.
 */
#include "core/AudioManager.h"
#include "core/SceneSingleton.h"

engine::GameObject* SceneSingletonRoot::Place() {
    engine::GameObject* root = Find();
    if (!root) root = engine::GameObject::Create(rootName);
    AudioManager::PlaceOn(root);
    return root;
}
