#pragma once
// Behaviour attached to a scene object. The engine calls, in this order:
// Awake (when created, or first activated), OnEnable, Start (once, before the
// first Update), Update / FixedUpdate / LateUpdate each frame, the focus calls,
// OnDisable, OnDestroy.
#include <memory>
#include <string>

#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class GameObject;
class Collider2D;

class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    // A copy of this component for Instantiate. Components that can be copied
    // derive from ComponentT<Self>; the default refuses (logged) and gives none.
    virtual std::unique_ptr<Component> Clone() const;
    virtual const char* TypeName() const { return "Component"; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
    // The object's screen rectangle, for components that know it (UI rects); false when unknown.
    virtual bool ScreenRect(Rect& /*out*/) const { return false; }
    // Visible text, for scene dumps.
    virtual bool DumpText(std::string& /*out*/) const { return false; }

private:
    friend class GameObject;
    friend class ComponentLifecycle;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableCalled_ = false;
    bool started_ = false;
    bool destroyCalled_ = false;
    int updateSlot_ = -1;
};

// CRTP helper that gives a component a copy-based Clone.
template <class Self, class Base = Component>
class ComponentT : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Self>(static_cast<const Self&>(*this));
    }
};

}  // namespace engine
