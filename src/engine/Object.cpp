/*
 * Hands out ids for objects and turns them back into pointers through one slot table. An object
 * takes its id in its constructor, either the one left pending on this thread or a fresh one, and
 * gives it up in its destructor, where the slot's generation moves on so that older ids stop
 * matching. Clone remaps form a per-thread chain, and the innermost one decides where copied
 * handles point.
 */
#include "engine/Object.h"

namespace engine {

thread_local CloneRemap* CloneRemap::active_ = nullptr;
thread_local ObjectId CloneRemap::pendingId_{};

// Never destroyed: objects and handles that other statics hold (the loaded game's) are
// let go while the program exits, after the function statics made later are gone.
std::vector<ObjectRegistry::Slot>& ObjectRegistry::Slots() {
    static auto* slots = new std::vector<Slot>(1);  // slot 0 is "none"
    return *slots;
}

std::vector<uint32_t>& ObjectRegistry::FreeList() {
    static auto* free = new std::vector<uint32_t>;
    return *free;
}

ObjectId ObjectRegistry::Reserve() {
    auto& slots = Slots();
    auto& free = FreeList();
    uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.emplace_back();
    }
    slots[index].reserved = true;
    slots[index].obj = nullptr;
    return {index, slots[index].generation};
}

void ObjectRegistry::Bind(ObjectId id, Object* obj) {
    auto& slots = Slots();
    if (id.index == 0 || id.index >= slots.size()) return;
    Slot& s = slots[id.index];
    if (s.generation != id.generation) return;
    s.obj = obj;
    s.reserved = false;
}

ObjectId ObjectRegistry::Register(Object* obj) {
    ObjectId id = Reserve();
    Bind(id, obj);
    return id;
}

// A second call with the same id stops at the generation check, so an index can't enter the free
// list twice.
void ObjectRegistry::Unregister(ObjectId id) {
    auto& slots = Slots();
    if (id.index == 0 || id.index >= slots.size()) return;
    Slot& s = slots[id.index];
    if (s.generation != id.generation) return;
    s.obj = nullptr;
    s.reserved = false;
    ++s.generation;
    // On wrap-around 0 is skipped: it is the generation of a default id, and slots start at 1.
    if (s.generation == 0) s.generation = 1;
    FreeList().push_back(id.index);
}

Object* ObjectRegistry::Lookup(ObjectId id) {
    auto& slots = Slots();
    if (id.index == 0 || id.index >= slots.size()) return nullptr;
    const Slot& s = slots[id.index];
    return s.generation == id.generation ? s.obj : nullptr;
}

size_t ObjectRegistry::LiveCount() {
    size_t n = 0;
    for (const Slot& s : Slots())
        if (s.obj) ++n;
    return n;
}

CloneRemap::CloneRemap(std::unordered_map<uint32_t, ObjectId> map)
    : map_(std::move(map)), previous_(active_) {
    active_ = this;
}
// Remaps nest, so they must be destroyed in reverse order of construction.
CloneRemap::~CloneRemap() { active_ = previous_; }

ObjectId CloneRemap::TakePendingId() {
    ObjectId id = pendingId_;
    // Cleared on reading, so that a pending id goes to one object and the next registers a fresh
    // one.
    pendingId_ = {};
    return id;
}
void CloneRemap::SetPendingId(ObjectId id) { pendingId_ = id; }

Object::Object() {
    ObjectId pending = CloneRemap::TakePendingId();
    if (pending) {
        id_ = pending;
        ObjectRegistry::Bind(id_, this);
    } else {
        id_ = ObjectRegistry::Register(this);
    }
}

// The copy gets its own id and starts out not destroying.
Object::Object(const Object&) : Object() {}

Object::~Object() { ObjectRegistry::Unregister(id_); }

}  // namespace engine
