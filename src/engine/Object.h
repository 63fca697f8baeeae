#pragma once
// Base of everything that lives in a scene (objects and components), and the
// weak handle that reads as empty once its target is destroyed.
#include <cstdint>
#include <functional>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace engine {

struct ObjectId {
    uint32_t index = 0;  // 0 is "none"
    uint32_t generation = 0;
    constexpr bool operator==(const ObjectId&) const = default;
    constexpr explicit operator bool() const { return index != 0; }
};

class Object;

// Slot table from ids to live objects. A slot's generation changes when its
// object goes, so stale ids never reach a newer object.
class ObjectRegistry {
public:
    static ObjectId Register(Object* obj);
    static void Unregister(ObjectId id);
    static Object* Lookup(ObjectId id);
    // Reserve an id now and bind its object later (copying a sub-tree needs every new id up front).
    static ObjectId Reserve();
    static void Bind(ObjectId id, Object* obj);
    static size_t LiveCount();

private:
    struct Slot {
        Object* obj = nullptr;
        uint32_t generation = 1;
        bool reserved = false;
    };
    static std::vector<Slot>& Slots();
    static std::vector<uint32_t>& FreeList();
};

// While a sub-tree is being copied, handles copied inside it are re-pointed
// from the original objects to their copies.
class CloneRemap {
public:
    explicit CloneRemap(std::unordered_map<uint32_t, ObjectId> map);
    ~CloneRemap();
    CloneRemap(const CloneRemap&) = delete;
    CloneRemap& operator=(const CloneRemap&) = delete;
    static ObjectId Apply(ObjectId id) {
        if (!active_) return id;
        auto it = active_->map_.find(id.index);
        if (it == active_->map_.end()) return id;
        return it->second;
    }
    // The id a newly constructed object should take (set while copying components).
    static ObjectId TakePendingId();
    static void SetPendingId(ObjectId id);

private:
    std::unordered_map<uint32_t, ObjectId> map_;
    CloneRemap* previous_;
    static thread_local CloneRemap* active_;
    static thread_local ObjectId pendingId_;
};

class Object {
public:
    Object();
    Object(const Object& other);
    Object& operator=(const Object&) { return *this; }  // identity is never copied
    virtual ~Object();
    ObjectId GetInstanceID() const { return id_; }
    // True from the Destroy call on; the object itself goes at the end of the frame.
    bool IsDestroying() const { return destroying_; }

protected:
    friend class GameObject;
    friend class Component;
    friend class SceneManager;
    friend class ComponentLifecycle;
    bool destroying_ = false;

private:
    ObjectId id_;
};

// A weak reference to an object or component. It never dangles: once the
// target is destroyed it reads as empty.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}                                                               // NOLINT
    Handle(T* p) : id_(p ? static_cast<const Object*>(p)->GetInstanceID() : ObjectId{}) {}  // NOLINT
    template <class U>
    requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& other) : Handle(other.Get()) {}  // NOLINT
    Handle(const Handle& other) : id_(CloneRemap::Apply(other.id_)) {}
    Handle& operator=(const Handle& other) {
        id_ = CloneRemap::Apply(other.id_);
        return *this;
    }
    Handle& operator=(T* p) {
        id_ = p ? static_cast<const Object*>(p)->GetInstanceID() : ObjectId{};
        return *this;
    }
    Handle& operator=(std::nullptr_t) {
        id_ = {};
        return *this;
    }

    T* Get() const {
        Object* o = ObjectRegistry::Lookup(id_);
        return o ? static_cast<T*>(o) : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const Handle& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    ObjectId id() const { return id_; }
    void Reset() { id_ = {}; }

private:
    ObjectId id_;
};

}  // namespace engine
