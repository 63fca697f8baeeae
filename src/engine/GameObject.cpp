/*
 * Keeps the tree of game objects: who owns whom, which objects are active, where they stand, and
 * how a whole subtree is copied. Each placed object is owned by its parent's child list or, for a
 * root, by its scene's root list, and moving it means handing that ownership over. Active state is
 * pushed down the tree as it changes, while world matrices are only marked dirty and recomputed
 * when read. Components are stored here, but their activation and queued destruction go through
 * ComponentLifecycle.
 */
#include "engine/GameObject.h"

#include <algorithm>
#include <unordered_map>

#include "engine/Lifecycle.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace engine {

// The batch lasts as long as this object, so a scope that holds one ends its batch on every way
// out.
AwakeBatch::AwakeBatch() { ComponentLifecycle::BeginBatch(); }
AwakeBatch::~AwakeBatch() { ComponentLifecycle::EndBatch(); }
bool AwakeBatch::Active() { return ComponentLifecycle::InBatch(); }

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() {
    // Children first, then components, so nothing sees a half-gone parent.
    children_.clear();
    components_.clear();
}

// The result has no parent and no scene; the caller owns it until it is adopted or put among a
// scene's roots.
std::unique_ptr<GameObject> GameObject::MakeDetached(std::string name) {
    return std::unique_ptr<GameObject>(new GameObject(std::move(name)));
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    auto obj = MakeDetached(std::move(name));
    GameObject* raw = obj.get();
    if (parent) {
        parent->AdoptChild(std::move(obj));
    } else {
        Scene* scene = SceneManager::ActiveScene();
        raw->scene_ = scene;
        scene->roots_.push_back(std::move(obj));
    }
    // Set directly, without UpdateActiveInHierarchy, because a new object has no components or
    // children to notify. Under an inactive parent it starts inactive.
    raw->activeInHierarchy_ = parent ? parent->activeInHierarchy_ : true;
    return raw;
}

// Only a root stores its scene, so the answer comes from the top of the tree; it is null for a
// detached tree.
Scene* GameObject::scene() const {
    const GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return o->scene_;
}

void GameObject::AdoptChild(std::unique_ptr<GameObject> child, int index) {
    child->parent_ = this;
    // Cleared because a child finds its scene through its root; a negative or too large index
    // appends.
    child->scene_ = nullptr;
    if (index < 0 || index > static_cast<int>(children_.size()))
        children_.push_back(std::move(child));
    else
        children_.insert(children_.begin() + index, std::move(child));
}

// Hands ownership to the caller, who must place the object again or it is destroyed. Active state
// and cached matrices are left as they were, so the caller has to refresh them, as SetParent does.
// Null when the object is in no list.
std::unique_ptr<GameObject> GameObject::DetachFromParent() {
    std::vector<std::unique_ptr<GameObject>>* list = nullptr;
    if (parent_)
        list = &parent_->children_;
    else if (scene_)
        list = &scene_->roots_;
    if (!list) return nullptr;
    auto it = std::find_if(list->begin(), list->end(), [this](auto& p) { return p.get() == this; });
    if (it == list->end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    list->erase(it);
    parent_ = nullptr;
    scene_ = nullptr;
    return owned;
}

void GameObject::SetLayer(int layer, bool recursive) {
    layer_ = layer;
    if (recursive)
        for (auto& c : children_) c->SetLayer(layer, true);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // Under an inactive parent only the object's own flag changes; its components wait until the
    // parent becomes active.
    bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    UpdateActiveInHierarchy(parentActive);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    bool now = parentActive && activeSelf_;
    // An unchanged result means nothing below changes either, so the walk stops here. This also
    // leaves out children that are switched off themselves.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Activating or deactivating components may destroy this object; the handle tells whether the
    // children can still be reached.
    Handle<GameObject> self(this);
    // The loops go by index because a component added during the walk may move the vector's
    // storage.
    if (now) {
        // Components of this object first, then the children, as a tree walk.
        for (size_t i = 0; i < components_.size(); ++i) ComponentLifecycle::Activate(components_[i].get());
    } else {
        for (size_t i = 0; i < components_.size(); ++i) ComponentLifecycle::Deactivate(components_[i].get());
    }
    if (!self) return;
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->UpdateActiveInHierarchy(now);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_ && (parent || scene_)) return;
    // Such a move would make a cycle, and the tree would own itself.
    if (parent && (parent == this || parent->IsChildOf(this))) {
        Log::Error("SetParent: " + name_ + " cannot become a child of its own descendant");
        return;
    }
    // World values and scene must be read before detaching, which cuts the links they are computed
    // from.
    Affine2D world = WorldMatrix();
    Vector3 worldPos = position();
    Vector3 worldEuler = eulerAngles();
    Scene* scene = this->scene();
    auto owned = DetachFromParent();
    if (!owned) return;
    if (parent) {
        parent->AdoptChild(std::move(owned));
    } else {
        // Happens when a child of a detached tree becomes a root.
        if (!scene) scene = SceneManager::ActiveScene();
        scene_ = scene;
        scene->roots_.push_back(std::move(owned));
    }
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetEulerAngles(worldEuler);
        // Divides the parent's scale out: world scale 2 under a parent of scale 4 gives local 0.5.
        // A parent scale of 0 cannot be divided out, so the world scale is taken as it is.
        Vector2 ws = world.Scale();
        Vector2 ps = parent ? parent->lossyScale() : Vector2{1, 1};
        localScale_.x = ps.x != 0 ? ws.x / ps.x : ws.x;
        localScale_.y = ps.y != 0 ? ws.y / ps.y : ws.y;
        // A mirrored object keeps its mirror in its rotation, not in a negative scale.
        if (std::cos(localEuler_.y * kDeg2Rad) < 0 && localScale_.x < 0) localScale_.x = -localScale_.x;
    }
    MarkDirty();
    // Comes last, so components that switch on or off here find the object at its new place.
    UpdateActiveInHierarchy(parent ? parent->activeInHierarchy_ : true);
}

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= static_cast<int>(children_.size())) return nullptr;
    return children_[index].get();
}

// Walks down one level per path part, taking the first child with that name and never going back:
// if two children are called "a" and only the second holds "b", "a/b" finds nothing. Empty parts
// are skipped, so "/a//b" equals "a/b". Inactive objects are found too.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const GameObject* next = nullptr;
        for (auto& c : cur->children_)
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        cur = next;
    }
    // Still at the start means the path had no names in it, which counts as not found.
    return const_cast<GameObject*>(cur == this ? nullptr : cur);
}

// Depth first: a child, then everything below it, before its next sibling. Without
// includeInactive, a child that is switched off hides its whole subtree. The starting object is
// neither tested nor returned.
GameObject* GameObject::FindDeep(std::string_view name, bool includeInactive) const {
    for (auto& c : children_) {
        if (!includeInactive && !c->activeSelf_) continue;
        if (c->name_ == name) return c.get();
        if (GameObject* g = c->FindDeep(name, includeInactive)) return g;
    }
    return nullptr;
}

int GameObject::GetSiblingIndex() const {
    const auto* list = parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
    if (!list) return 0;
    for (size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].get() == this) return static_cast<int>(i);
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    auto* list = parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
    if (!list) return;
    int cur = GetSiblingIndex();
    // The index is the final place, after removal: moving A in A, B, C to 2 leaves B, C, and
    // inserting at 2 gives B, C, A.
    index = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
    if (cur == index) return;
    auto owned = std::move((*list)[cur]);
    list->erase(list->begin() + cur);
    list->insert(list->begin() + index, std::move(owned));
}

// The huge index is clamped to the last place.
void GameObject::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void GameObject::SetAsFirstSibling() { SetSiblingIndex(0); }

// An object counts as its own child here; a null ancestor gives false.
bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

// Includes the root's name, whereas Find expects a path that starts below the object it is called
// on.
std::string GameObject::Path() const {
    std::string p = name_;
    for (const GameObject* o = parent_; o; o = o->parent_) p = o->name_ + "/" + p;
    return p;
}

// ---------------------------------------------------------------- transform

void GameObject::MarkDirty() const {
    if (worldDirty_) return;  // a dirty object's descendants are dirty already
    worldDirty_ = true;
    for (auto& c : children_) c->MarkDirty();
}

void GameObject::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    // Clearing the flag first keeps MarkDirty from returning early, so the children are reached.
    // The other two setters do the same.
    worldDirty_ = false;
    MarkDirty();
}
void GameObject::SetLocalEulerAngles(Vector3 e) {
    localEuler_ = e;
    worldDirty_ = false;
    MarkDirty();
}
void GameObject::SetLocalScale(Vector3 s) {
    localScale_ = s;
    worldDirty_ = false;
    MarkDirty();
}

Affine2D GameObject::LocalMatrix() const {
    // With z = 90 and scale (2, 3) the matrix gets a = 0, b = 2, c = -3, d = 0. A y turn of 60
    // halves the x scale.
    float rz = localEuler_.z * kDeg2Rad;
    // An orthographic view of a turn about x or y shortens (and at a half turn mirrors) that axis.
    float sx = localScale_.x * std::cos(localEuler_.y * kDeg2Rad);
    float sy = localScale_.y * std::cos(localEuler_.x * kDeg2Rad);
    float cs = std::cos(rz), sn = std::sin(rz);
    Affine2D m;
    m.a = cs * sx;
    m.b = sn * sx;
    m.c = -sn * sy;
    m.d = cs * sy;
    m.tx = localPosition_.x;
    m.ty = localPosition_.y;
    m.tz = localPosition_.z;
    return m;
}

const Affine2D& GameObject::WorldMatrix() const {
    if (worldDirty_) {
        // Reading the parent's matrix first cleans the whole chain above, so a clean object never
        // sits under a dirty parent after a read.
        world_ = parent_ ? parent_->WorldMatrix() * LocalMatrix() : LocalMatrix();
        worldDirty_ = false;
    }
    return world_;
}

Vector3 GameObject::position() const {
    const Affine2D& m = WorldMatrix();
    return {m.tx, m.ty, m.tz};
}

void GameObject::SetPosition(Vector3 world) {
    if (!parent_) {
        SetLocalPosition(world);
        return;
    }
    const Affine2D& pm = parent_->WorldMatrix();
    // The parent's inverse covers only x and y; depth is a plain offset, so world z 7 under a
    // parent at z 5 becomes 2.
    Vector2 local = pm.Inverse().Apply(world.xy());
    SetLocalPosition({local.x, local.y, world.z - pm.tz});
}

Vector3 GameObject::eulerAngles() const {
    Vector3 e = localEuler_;
    // Angles are added axis by axis, not composed as rotations. Wrapping turns 350 + 20 into 10,
    // and -30 into 330.
    for (const GameObject* o = parent_; o; o = o->parent_) e = e + o->localEuler_;
    auto wrap = [](float a) {
        a = std::fmod(a, 360.0f);
        return a < 0 ? a + 360.0f : a;
    };
    return {wrap(e.x), wrap(e.y), wrap(e.z)};
}

void GameObject::SetEulerAngles(Vector3 world) {
    Vector3 parentE = parent_ ? parent_->eulerAngles() : Vector3{};
    // The local angle may leave 0 to 360: world 10 under a parent at 350 stores -340, which
    // eulerAngles reads back as 10.
    SetLocalEulerAngles(world - parentE);
}

Vector3 GameObject::TransformPoint(Vector3 local) const {
    const Affine2D& m = WorldMatrix();
    Vector2 p = m.Apply(local.xy());
    return {p.x, p.y, m.tz + local.z};
}

Vector3 GameObject::InverseTransformPoint(Vector3 world) const {
    const Affine2D& m = WorldMatrix();
    Vector2 p = m.Inverse().Apply(world.xy());
    return {p.x, p.y, world.z - m.tz};
}

// ---------------------------------------------------------------- components

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->gameObject_ = this;
    // Owner and list are set before registering and activating, so the component can already reach
    // its object. In a batch it is passed on even if the object is inactive.
    components_.push_back(std::move(component));
    ComponentLifecycle::Register(c);
    if (activeInHierarchy_ || ComponentLifecycle::InBatch()) ComponentLifecycle::Activate(c);
}

void GameObject::Destroy(GameObject* obj, float delay) {
    if (!obj) return;
    // A negative delay counts as none: at time 10, a delay of 2 is due at 12 and one of -1 at 10.
    ComponentLifecycle::QueueDestroy(obj, Time::timeAsDouble() + std::max(0.0f, delay));
}

void GameObject::Destroy(Component* component) {
    if (!component) return;
    ComponentLifecycle::QueueDestroy(component, Time::timeAsDouble());
}

void GameObject::DestroyImmediate(GameObject* obj) {
    if (obj) ComponentLifecycle::DestroyObjectNow(obj);
}

namespace {
// Lists parents before their children; Instantiate relies on this to find each copy's parent.
void CollectForClone(const GameObject* o, std::vector<const GameObject*>& objs,
                     std::vector<const Component*>& comps) {
    objs.push_back(o);
    for (auto& c : o->components()) comps.push_back(c.get());
    for (auto& ch : o->children()) CollectForClone(ch.get(), objs, comps);
}
}  // namespace

GameObject* GameObject::Instantiate(const GameObject* original, GameObject* parent, bool worldPositionStays) {
    if (!original) return nullptr;
    std::vector<const GameObject*> objs;
    std::vector<const Component*> comps;
    // The lists are complete before any copy is placed, so cloning an object under itself does not
    // copy the copy.
    CollectForClone(original, objs, comps);

    // Ids for all copies are reserved first, so the map given to CloneRemap is complete before the
    // first copy exists.
    std::unordered_map<uint32_t, ObjectId> map;
    for (auto* o : objs) map[o->GetInstanceID().index] = ObjectRegistry::Reserve();
    for (auto* c : comps) map[c->GetInstanceID().index] = ObjectRegistry::Reserve();

    // Ends when the function returns, after every component is attached and the root is placed.
    AwakeBatch batch;
    CloneRemap remap(map);
    std::unordered_map<const GameObject*, GameObject*> copyOf;
    GameObject* root = nullptr;
    for (auto* o : objs) {
        CloneRemap::SetPendingId(map[o->GetInstanceID().index]);
        auto copy = MakeDetached(o->name_);
        GameObject* raw = copy.get();
        raw->tag_ = o->tag_;
        raw->layer_ = o->layer_;
        raw->activeSelf_ = o->activeSelf_;
        raw->localPosition_ = o->localPosition_;
        raw->localEuler_ = o->localEuler_;
        raw->localScale_ = o->localScale_;
        if (o == original) {
            root = raw;
            raw->name_ += "(Clone)";
            if (parent) {
                parent->AdoptChild(std::move(copy));
            } else {
                Scene* scene = SceneManager::ActiveScene();
                raw->scene_ = scene;
                scene->roots_.push_back(std::move(copy));
            }
        } else {
            copyOf[o->parent_]->AdoptChild(std::move(copy));
        }
        // The parent's copy already has its final state, since parents come first.
        raw->activeInHierarchy_ =
            raw->activeSelf_ && (raw->parent_ ? raw->parent_->activeInHierarchy_ : true);
        copyOf[o] = raw;
    }
    // A second pass, so the whole object tree exists before the first component is cloned.
    for (auto* c : comps) {
        ObjectId id = map[c->GetInstanceID().index];
        CloneRemap::SetPendingId(id);
        std::unique_ptr<Component> copy = c->Clone();
        if (!copy) {
            // No copy was made to use the id, so it is withdrawn and its reservation released.
            CloneRemap::TakePendingId();
            ObjectRegistry::Unregister(id);
            continue;
        }
        copyOf[c->gameObject()]->AttachComponent(std::move(copy));
    }
    if (worldPositionStays) {
        // Only the position is matched to the original's world place; rotation and scale stay the
        // copied local values. Without the flag the copied local position counts relative to the
        // new parent.
        root->SetPosition(original->position());
    } else {
        root->MarkDirty();
    }
    root->worldDirty_ = false;
    root->MarkDirty();
    return root;
}

}  // namespace engine
