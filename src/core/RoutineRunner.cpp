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

RoutineRunner* RoutineRunner::Instance() {
    RoutineRunner* runner = Host().Get();
    if (runner && !runner->IsDestroying()) return runner;
    auto* obj = engine::GameObject::Create("RoutineRunner");
    engine::SceneManager::DontDestroyOnLoad(obj);
    runner = obj->AddComponent<RoutineRunner>();
    Host() = runner;
    return runner;
}
