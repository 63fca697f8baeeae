#pragma once
// The engine's per-frame calls into components, and the queue of deferred destructions.
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {

class GameObject;

class ComponentLifecycle {
public:
    static void Register(Component* c);
    static void Unregister(Component* c);

    static void RunStarts();
    static void RunUpdates();
    static void RunFixedUpdates();
    static void RunLateUpdates();
    static void BroadcastFocus(bool hasFocus);
    static void BroadcastPause(bool paused);

    // Awake and OnEnable for a component, or queued while an AwakeBatch is open.
    static void Activate(Component* c);
    static void Deactivate(Component* c);
    static void BeginBatch();
    static void EndBatch();
    static bool InBatch();

    static void QueueDestroy(Object* obj, double dueTime);
    // Runs every destruction that is due; then compacts the component list.
    static void ProcessDestroys();
    // Destroys an object now: disables and destroys every component of its sub-tree, then frees it.
    static void DestroyObjectNow(GameObject* obj);
    static void DestroyComponentNow(Component* c);
    static size_t ComponentCount();

private:
    struct Pending {
        ObjectId id;
        double dueTime;
    };
    struct State {
        std::vector<Component*> all;
        std::vector<Handle<Component>> pendingStart;
        std::vector<Handle<Component>> batchQueue;
        std::vector<Pending> destroyQueue;
        int batchDepth = 0;
        bool dirty = false;
    };
    static State& S();
    static void Compact();
};

}  // namespace engine
