/*
 * Finds or makes the single routine host through a shared handle, so a host that was destroyed
 * reads as absent and Instance builds another.
 */
#include "core/RoutineRunner.h"

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Scene.h"

namespace {
engine::Handle<RoutineRunner>& Host() {
    static engine::Handle<RoutineRunner> host;
    return host;
}
}  // namespace

RoutineRunner* RoutineRunner::Find() {
    RoutineRunner* runner = Host().Get();
    // A host whose destruction has begun counts as none.
    return runner && !runner->IsDestroying() ? runner : nullptr;
}

RoutineRunner* RoutineRunner::Instance() {
    if (RoutineRunner* runner = Find()) return runner;
    auto* obj = engine::GameObject::Create("RoutineRunner");
    engine::SceneManager::DontDestroyOnLoad(obj);
    auto* runner = obj->AddComponent<RoutineRunner>();
    Host() = runner;
    return runner;
}
