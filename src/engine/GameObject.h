#pragma once
// A scene object: name, layer, active flag, transform and ordered, owned
// children and components.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class Scene;

class GameObject final : public Object {
public:
    // Makes an object under `parent`, or at the root of the active scene.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int layer() const { return layer_; }
    void SetLayer(int layer, bool recursive = false);
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // ---- hierarchy
    GameObject* parent() const { return parent_; }
    Scene* scene() const;
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* GetChild(int index) const;
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    // Path of child names separated by "/", relative to this object; null when absent.
    GameObject* Find(std::string_view path) const;
    // Depth-first search of the sub-tree for a name (this object excluded).
    GameObject* FindDeep(std::string_view name, bool includeInactive = true) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsChildOf(const GameObject* ancestor) const;
    // "root/child/leaf" from the scene root.
    std::string Path() const;

    // ---- transform (rotation as Euler angles in degrees; 2D drawing uses z,
    // and a half turn about x or y mirrors the object)
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p);
    Vector3 localEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vector3 e);
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s);
    Vector3 position() const;
    void SetPosition(Vector3 world);
    Vector3 eulerAngles() const;
    void SetEulerAngles(Vector3 world);
    Vector2 lossyScale() const { return WorldMatrix().Scale(); }
    const Affine2D& WorldMatrix() const;
    Affine2D LocalMatrix() const;
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    // ---- components
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (!c->destroyCalled_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->destroyCalled_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (auto& child : children_)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (auto& child : children_) child->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    void AttachComponent(std::unique_ptr<Component> component);

    // Deferred destruction: the object goes at the end of the frame (after `delay` seconds if given).
    static void Destroy(GameObject* obj, float delay = 0);
    static void Destroy(Component* component);
    // Immediate destruction, for tools and tests; never from inside the object's own calls.
    static void DestroyImmediate(GameObject* obj);
    // Copies a live sub-tree with its components; references inside the copy are
    // re-pointed to the copy. The copy is named "<name>(Clone)".
    static GameObject* Instantiate(const GameObject* original, GameObject* parent = nullptr,
                                   bool worldPositionStays = false);

    // Scene roots own their objects; the scene manager calls these.
    static std::unique_ptr<GameObject> MakeDetached(std::string name);
    std::unique_ptr<GameObject> DetachFromParent();

private:
    friend class Scene;
    friend class SceneManager;
    friend class ComponentLifecycle;
    explicit GameObject(std::string name);

    void MarkDirty() const;
    void UpdateActiveInHierarchy(bool parentActive);
    void AdoptChild(std::unique_ptr<GameObject> child, int index = -1);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;  // set on roots only
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;

    Vector3 localPosition_{};
    Vector3 localEuler_{};
    Vector3 localScale_{1, 1, 1};
    mutable Affine2D world_{};
    mutable bool worldDirty_ = true;
};

// Builders and instancing run inside one of these: the Awake and OnEnable of
// every component made inside it wait until the outermost scope ends, so a
// component's Awake sees the whole tree.
class AwakeBatch {
public:
    AwakeBatch();
    ~AwakeBatch();
    AwakeBatch(const AwakeBatch&) = delete;
    AwakeBatch& operator=(const AwakeBatch&) = delete;
    static bool Active();
};

}  // namespace engine
