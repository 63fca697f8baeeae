/*
 * Holds the parts of a component's life that involve its owner or ComponentLifecycle: copying,
 * switching on and off, and unregistering on destruction.
 */
#include "engine/Component.h"

#include "engine/GameObject.h"
#include "engine/Lifecycle.h"
#include "engine/Log.h"

namespace engine {

// Of this class's own fields only the enabled flag is copied: the copy has no owner yet, and its
// Awake, OnEnable and Start still count as uncalled.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Component::~Component() { ComponentLifecycle::Unregister(this); }

std::unique_ptr<Component> Component::Clone() const {
    Log::Warning(std::string("Instantiate: component ") + TypeName() + " cannot be copied and is left out");
    return nullptr;
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && !destroying_;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!gameObject_ || !gameObject_->activeInHierarchy()) return;
    if (enabled)
        ComponentLifecycle::Activate(this);
    else
        ComponentLifecycle::Deactivate(this);
}

}  // namespace engine
