#pragma once
// Base of a component that exists once per scene, on the scene's singleton
// root object:
//
//   class AudioManager : public SceneSingleton<AudioManager> { ... };
//   AudioManager* audio = AudioManager::Instance();
//
// Instance() finds the root object of the current scene (made, with a log
// line asking for one in the scene, when there is none) and the component on
// it (added when missing). The root belongs to its scene: after a scene
// change the next call finds or makes a new root and a new component there.
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Scene.h"

// The name every scene's singleton root carries.
struct SceneSingletonRoot {
    static inline const std::string rootName = "SingletonRoot";
    // The root of the active scene, or null when the scene has none.
    static engine::GameObject* Find() {
        engine::GameObject* root = engine::SceneManager::ActiveScene()->FindRoot(rootName);
        return root && !root->IsDestroying() ? root : nullptr;
    }
    // Puts the root into the active scene, as every scene's builder does: an
    // object of that name carrying the sound player with its clips and sources.
    // Returns the existing root when the scene has one.
    static engine::GameObject* Place();
};

template <class T>
class SceneSingleton : public engine::Component {
public:
    static inline const std::string& rootName = SceneSingletonRoot::rootName;

    static T* Instance() {
        engine::GameObject* rootObj = root.Get();
        if (!rootObj || rootObj->IsDestroying()) {
            rootObj = SceneSingletonRoot::Find();
            if (!rootObj) {
                rootObj = engine::GameObject::Create(rootName);
                engine::Log::Warning("SceneSingleton: no \"" + rootName +
                                     "\" object in this scene, made one; please place it in the scene");
            }
            root = rootObj;
        }
        T* component = instance.Get();
        if (!component || component->IsDestroying() || component->gameObject() != rootObj) {
            component = rootObj->template GetComponent<T>();
            if (!component) component = rootObj->template AddComponent<T>();
            instance = component;
        }
        return component;
    }

private:
    static inline engine::Handle<engine::GameObject> root;
    static inline engine::Handle<T> instance;
};
