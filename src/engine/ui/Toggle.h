#pragma once
// On/off switches. In a group at most one is on; turning one on turns the one
// before it off first, and both hear of it (the previous one first). A group
// that does not allow switching off keeps one on.
#include <vector>

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

class ToggleGroup;

class Toggle : public ComponentT<Toggle, Selectable>, public IPointerClickHandler {
public:
    const char* TypeName() const override { return "Toggle"; }
    // Shown while the toggle is on (its alpha follows the state).
    Handle<Graphic> graphic;
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    ToggleGroup* group() const { return group_.Get(); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& e) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void ShowGraphic();
    bool isOn_ = false;
    Handle<ToggleGroup> group_;
};

class ToggleGroup : public ComponentT<ToggleGroup> {
public:
    const char* TypeName() const override { return "ToggleGroup"; }
    ToggleGroup() = default;
    // A copied group starts empty; its toggles join when they are enabled.
    ToggleGroup(const ToggleGroup& o) : ComponentT<ToggleGroup>(o), allowSwitchOff(o.allowSwitchOff) {}
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* FirstActiveToggle() const;
    void SetAllTogglesOff(bool notify = true);
    // Turns every other toggle off (a toggle of the group was turned on).
    void NotifyToggleOn(Toggle* toggle, bool notify = true);
    // With switching off not allowed, one toggle stays on; more than one on is cut to the first.
    void EnsureValidState();
    void Start() override { EnsureValidState(); }

private:
    friend class Toggle;
    void Register(Toggle* t);
    void Unregister(Toggle* t);
    std::vector<Handle<Toggle>> toggles_;
};

}  // namespace engine::ui
