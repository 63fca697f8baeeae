/*
 * Drives components from registration to destruction through one shared state that has no lock.
 * Activate runs Awake and OnEnable and queues a start, RunStarts turns that into Start, and the
 * update passes call only started components. Destructions wait in a queue until ProcessDestroys
 * carries them out and closes the gaps Unregister left. Callbacks can create or destroy
 * components, so the loops go by index and waiting work is kept as handles or ids.
 */
#include "engine/Lifecycle.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {

ComponentLifecycle::State& ComponentLifecycle::S() {
    static State s;
    return s;
}

void ComponentLifecycle::Register(Component* c) {
    State& s = S();
    c->updateSlot_ = static_cast<int>(s.all.size());
    s.all.push_back(c);
}

void ComponentLifecycle::Unregister(Component* c) {
    State& s = S();
    // The slot must hold this very component, so a repeated call cannot clear another's slot. It
    // is nulled, not erased, because an update pass may be walking the list and the other slots
    // must keep their index.
    if (c->updateSlot_ >= 0 && c->updateSlot_ < static_cast<int>(s.all.size()) &&
        s.all[c->updateSlot_] == c) {
        s.all[c->updateSlot_] = nullptr;
        s.dirty = true;
    }
    c->updateSlot_ = -1;
}

size_t ComponentLifecycle::ComponentCount() {
    size_t n = 0;
    for (auto* c : S().all)
        if (c) ++n;
    return n;
}

void ComponentLifecycle::Activate(Component* c) {
    State& s = S();
    if (s.batchDepth > 0) {
        s.batchQueue.emplace_back(c);
        return;
    }
    GameObject* go = c->gameObject();
    if (!go || !go->activeInHierarchy() || c->destroying_) return;
    Handle<Component> h(c);
    if (!c->awoken_) {
        // Set before the call, so that an Activate reached from inside Awake does not run it
        // twice. Awake may also destroy the component, which is why the handle is tested before c
        // is used again.
        c->awoken_ = true;
        c->Awake();
        if (!h) return;
    }
    // The object's activity is tested again because Awake may have switched it off.
    if (c->enabled_ && !c->enableCalled_ && go->activeInHierarchy()) {
        c->enableCalled_ = true;
        c->OnEnable();
        if (!h) return;
        // Enabling, disabling and enabling again before the first Start queues the component
        // twice; RunStarts skips the second entry through started_.
        if (!c->started_) s.pendingStart.push_back(h);
    }
}

void ComponentLifecycle::Deactivate(Component* c) {
    // enableCalled_ pairs the callbacks: OnDisable runs only after an OnEnable, and once for each.
    if (c->enableCalled_) {
        c->enableCalled_ = false;
        c->OnDisable();
    }
}

void ComponentLifecycle::BeginBatch() { ++S().batchDepth; }

void ComponentLifecycle::EndBatch() {
    State& s = S();
    // Only the outermost close drains the queue: going from depth 2 to 1 returns here.
    if (--s.batchDepth > 0) return;
    // Activation can open new batches (a component's Awake that instantiates);
    // keep draining until nothing waits.
    while (!s.batchQueue.empty()) {
        // Moved out first, since Activate may append to batchQueue while this loop runs.
        // Components destroyed while waiting are dropped by the handle test.
        auto queue = std::move(s.batchQueue);
        s.batchQueue.clear();
        for (auto& h : queue)
            if (Component* c = h.Get()) Activate(c);
    }
}

bool ComponentLifecycle::InBatch() { return S().batchDepth > 0; }

void ComponentLifecycle::RunStarts() {
    State& s = S();
    if (s.pendingStart.empty()) return;
    // Starts queued from inside a Start land in the emptied list and wait for the next RunStarts.
    auto pending = std::move(s.pendingStart);
    s.pendingStart.clear();
    for (auto& h : pending) {
        Component* c = h.Get();
        if (!c || c->started_) continue;
        if (c->isActiveAndEnabled()) {
            c->started_ = true;
            c->Start();
        }
        // A component disabled before its first frame gets Start when it is enabled again.
    }
}

void ComponentLifecycle::RunUpdates() {
    State& s = S();
    // The count is fixed up front, so components registered during this pass wait for the next
    // one. Reading s.all[i] afresh matters because registering can move the vector's storage.
    // Compact must not run inside the loop, as it shifts the slots.
    size_t n = s.all.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = s.all[i];
        if (c && c->started_ && c->enabled_ && !c->destroying_ && c->gameObject_->activeInHierarchy())
            c->Update();
    }
}

void ComponentLifecycle::RunFixedUpdates() {
    State& s = S();
    size_t n = s.all.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = s.all[i];
        if (c && c->started_ && c->enabled_ && !c->destroying_ && c->gameObject_->activeInHierarchy())
            c->FixedUpdate();
    }
}

void ComponentLifecycle::RunLateUpdates() {
    State& s = S();
    size_t n = s.all.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = s.all[i];
        if (c && c->started_ && c->enabled_ && !c->destroying_ && c->gameObject_->activeInHierarchy())
            c->LateUpdate();
    }
}

void ComponentLifecycle::BroadcastFocus(bool hasFocus) {
    State& s = S();
    size_t n = s.all.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = s.all[i];
        // Unlike the update passes this does not ask for started_, so a component can hear of a
        // focus change before its Start.
        if (c && c->isActiveAndEnabled()) c->OnApplicationFocus(hasFocus);
    }
}

void ComponentLifecycle::BroadcastPause(bool paused) {
    State& s = S();
    size_t n = s.all.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = s.all[i];
        if (c && c->isActiveAndEnabled()) c->OnApplicationPause(paused);
    }
}

void ComponentLifecycle::QueueDestroy(Object* obj, double dueTime) {
    obj->destroying_ = true;
    // Keeps the id, not the pointer, so an object freed before its time is simply not found later.
    S().destroyQueue.push_back({obj->GetInstanceID(), dueTime});
}

namespace {
void CollectSubtree(GameObject* obj, std::vector<Handle<Component>>& out) {
    for (auto& c : obj->components()) out.emplace_back(c.get());
    for (auto& child : obj->children()) CollectSubtree(child.get(), out);
}
}  // namespace

void ComponentLifecycle::DestroyObjectNow(GameObject* obj) {
    Handle<GameObject> self(obj);
    obj->destroying_ = true;
    // The sub-tree is gathered as handles up front because the callbacks below may free components
    // or change the hierarchy.
    std::vector<Handle<Component>> comps;
    CollectSubtree(obj, comps);
    for (auto& h : comps)
        if (Component* c = h.Get()) {
            c->destroying_ = true;
            Deactivate(c);
        }
    // A second pass, so every surviving component has been disabled before the first OnDestroy
    // runs. Components that never had Awake get no OnDestroy.
    for (auto& h : comps)
        if (Component* c = h.Get())
            if (c->awoken_ && !c->destroyCalled_) {
                c->destroyCalled_ = true;
                c->OnDestroy();
            }
    if (GameObject* o = self.Get()) {
        auto owned = o->DetachFromParent();
        owned.reset();
    }
}

void ComponentLifecycle::DestroyComponentNow(Component* c) {
    GameObject* go = c->gameObject();
    c->destroying_ = true;
    Deactivate(c);
    if (c->awoken_ && !c->destroyCalled_) {
        c->destroyCalled_ = true;
        c->OnDestroy();
    }
    if (!go) return;
    auto& list = const_cast<std::vector<std::unique_ptr<Component>>&>(go->components());
    auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
    // Erasing the owning pointer frees c, so nothing may touch it afterwards.
    if (it != list.end()) list.erase(it);
}

void ComponentLifecycle::ProcessDestroys() {
    State& s = S();
    double now = Time::timeAsDouble();
    // Destructions can queue more destructions; run what is due, in order, until none is left.
    for (int pass = 0; pass < 64; ++pass) {
        // Splitting into local lists lets a callback queue more destructions without disturbing
        // the loop over due. New ones already due run in the next pass; after 64 passes the rest
        // stay queued for the next call. The 1e-9 absorbs rounding in the times.
        std::vector<Pending> due, later;
        for (auto& p : s.destroyQueue) (p.dueTime <= now + 1e-9 ? due : later).push_back(p);
        s.destroyQueue = std::move(later);
        if (due.empty()) break;
        for (auto& p : due) {
            Object* o = ObjectRegistry::Lookup(p.id);
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o))
                DestroyObjectNow(go);
            else if (auto* c = dynamic_cast<Component*>(o))
                DestroyComponentNow(c);
        }
    }
    Compact();
}

void ComponentLifecycle::Compact() {
    State& s = S();
    if (!s.dirty) return;
    // Slides live entries down in order: [A, null, B] becomes [A, B], and B's slot changes from 2
    // to 1 so that Unregister still finds it.
    size_t w = 0;
    for (size_t r = 0; r < s.all.size(); ++r) {
        if (!s.all[r]) continue;
        s.all[w] = s.all[r];
        s.all[w]->updateSlot_ = static_cast<int>(w);
        ++w;
    }
    s.all.resize(w);
    s.dirty = false;
}

}  // namespace engine
