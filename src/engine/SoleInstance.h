#pragma once
// The one live object of a kind that the rest of the game reaches by name
// (the panel manager, the updater, a popup): the first that wakes claims the
// place, and it reads as none once that object is being destroyed.
//
//   UIManager* UIManager::Instance() { return SoleInstance<UIManager>::Get(); }
//   void UIManager::Awake() { SoleInstance<UIManager>::Claim(this); }
#include "engine/Object.h"

namespace engine {

template <class T>
class SoleInstance {
public:
    static T* Get() {
        T* t = Place().Get();
        return t && !t->IsDestroying() ? t : nullptr;
    }
    // Taken only while no live object holds it: a second one does not replace the first.
    static void Claim(T* t) {
        if (!Get()) Place() = t;
    }

private:
    static Handle<T>& Place() {
        static Handle<T> instance;
        return instance;
    }
};

}  // namespace engine
