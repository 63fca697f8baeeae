/*
 * Holds one active and one persistent scene, each owning its root objects, and replaces the active
 * one on request. LoadScene just records a name and an operation; ProcessPending does the switch
 * later, so objects are not destroyed under the code that asked for it. Switch empties the old
 * scene, creates the new one and lets the registered builder fill it. Searches and walks take the
 * active scene first, then the persistent one.
 */
#include "engine/Scene.h"

#include "engine/Lifecycle.h"
#include "engine/Log.h"

namespace engine {

Scene::~Scene() { Clear(); }

GameObject* Scene::FindRoot(std::string_view name) const {
    for (auto& r : roots_)
        if (r->name() == name) return r.get();
    return nullptr;
}

void Scene::Clear() {
    // Destroy from the last root back, so a root's OnDestroy still finds earlier roots.
    while (!roots_.empty()) {
        GameObject* last = roots_.back().get();
        // Comparing the count tells whether the destroy took the root out of the list. If not, the
        // pop below keeps the loop from repeating on the same entry forever.
        size_t before = roots_.size();
        ComponentLifecycle::DestroyObjectNow(last);
        if (roots_.size() == before) roots_.pop_back();  // detached elsewhere: drop our entry
    }
}

SceneManager::State& SceneManager::S() {
    static State s;
    return s;
}

void SceneManager::Register(const std::string& name, Builder builder) {
    // Registering a name again replaces its builder.
    S().builders[name] = std::move(builder);
}
bool SceneManager::Exists(const std::string& name) { return S().builders.count(name) > 0; }

std::vector<std::string> SceneManager::Names() {
    std::vector<std::string> out;
    for (auto& [k, v] : S().builders) out.push_back(k);
    return out;
}

Scene* SceneManager::ActiveScene() {
    State& s = S();
    // Created on demand, so callers get a scene even before the first load. FindObject and
    // ForEachObject read the state directly and create none.
    if (!s.active) s.active = std::make_unique<Scene>("Untitled");
    return s.active.get();
}

Scene* SceneManager::PersistentScene() {
    State& s = S();
    if (!s.persistent) s.persistent = std::make_unique<Scene>("DontDestroyOnLoad");
    return s.persistent.get();
}

void SceneManager::DontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    while (obj->parent()) obj = obj->parent();
    Scene* target = PersistentScene();
    if (obj->scene_ == target) return;
    // Ownership must leave the old scene before the new one takes it; with no owner handed over,
    // nothing moves.
    auto owned = obj->DetachFromParent();
    if (!owned) return;
    obj->scene_ = target;
    target->roots_.push_back(std::move(owned));
}

// A second call before ProcessPending replaces the first, so the last name wins.
void SceneManager::LoadScene(const std::string& name) {
    State& s = S();
    s.pendingName = name;
    s.pendingOp = std::make_shared<AsyncOperation>();
    s.pendingOp->SetProgress(0.9f);
}

AsyncOperationPtr SceneManager::LoadSceneAsync(const std::string& name) {
    LoadScene(name);
    // Has to follow LoadScene, which makes a new operation on each call.
    S().pendingOp->allowSceneActivation = false;
    return S().pendingOp;
}

void SceneManager::ProcessPending() {
    State& s = S();
    // The name is tested first because pendingOp may be null when nothing is pending.
    if (s.pendingName.empty() || !s.pendingOp->allowSceneActivation) return;
    std::string name = std::move(s.pendingName);
    // The request is cleared before Switch, so a builder or OnDestroy that calls LoadScene leaves
    // a new request for the next call instead of having it wiped.
    s.pendingName.clear();
    AsyncOperationPtr op = std::move(s.pendingOp);
    Switch(name);
    op->Complete();
}

void SceneManager::Switch(const std::string& name) {
    State& s = S();
    auto it = s.builders.find(name);
    // Checked before anything is destroyed, so an unknown name leaves the current scene as it was.
    if (it == s.builders.end()) {
        Log::Error("scene '" + name + "' is not registered");
        return;
    }
    // Cleared while still the active scene, so OnDestroy code asking for ActiveScene gets the old
    // one.
    if (s.active) s.active->Clear();
    s.active = std::make_unique<Scene>(name);
    Log::Info("scene: " + name);
    AwakeBatch batch;
    it->second(*s.active);
}

void SceneManager::UnloadAll() {
    State& s = S();
    // Both scenes are emptied before either is released, so persistent objects can still reach the
    // active scene while they are destroyed. Builders stay registered.
    if (s.active) s.active->Clear();
    if (s.persistent) s.persistent->Clear();
    s.active.reset();
    s.persistent.reset();
    s.pendingName.clear();
    s.pendingOp.reset();
}

namespace {
GameObject* FindIn(Scene* scene, std::string_view path, bool includeInactive) {
    if (!scene) return nullptr;
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    // "/Canvas/Panel/Button" gives the root name "Canvas" and leaves "Panel/Button" for Find.
    // Without a slash the whole path is the root name.
    std::string_view rootName = path.substr(0, slash);
    for (auto& r : scene->roots()) {
        if (r->name() != rootName) continue;
        GameObject* g = slash == std::string_view::npos ? r.get() : r->Find(path.substr(slash + 1));
        // A miss or an inactive match does not end the search, since a later root may have the
        // same name.
        if (g && (includeInactive || g->activeInHierarchy())) return g;
    }
    return nullptr;
}
void Walk(GameObject* o, const std::function<void(GameObject*)>& fn, bool includeInactive) {
    // An inactive object ends the walk for its whole subtree, not just for itself.
    if (!includeInactive && !o->activeInHierarchy()) return;
    fn(o);
    // Goes by index and rereads the size, because fn may add children and invalidate iterators.
    for (size_t i = 0; i < o->children().size(); ++i) Walk(o->children()[i].get(), fn, includeInactive);
}
}  // namespace

GameObject* SceneManager::FindObject(std::string_view path, bool includeInactive) {
    if (GameObject* g = FindIn(S().active.get(), path, includeInactive)) return g;
    return FindIn(S().persistent.get(), path, includeInactive);
}

void SceneManager::ForEachObject(const std::function<void(GameObject*)>& fn, bool includeInactive) {
    for (Scene* scene : {S().active.get(), S().persistent.get()}) {
        if (!scene) continue;
        for (size_t i = 0; i < scene->roots().size(); ++i) Walk(scene->roots()[i].get(), fn, includeInactive);
    }
}

}  // namespace engine
