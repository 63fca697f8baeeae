/*
 * Switches a toggle on and off and keeps the toggles of a group consistent. Clicks and code both
 * go through Toggle::Set, which changes the state, lets the group turn the others off, updates the
 * graphic and then notifies. The group holds handles to its toggles, which join on enable and
 * leave on disable, so disabled toggles take no part in its rules.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/GameObject.h"

namespace engine::ui {

void Toggle::SetGroup(ToggleGroup* g) {
    if (ToggleGroup* old = group_.Get()) old->Unregister(this);
    group_ = g;
    // A toggle that is not active yet only remembers the group; OnEnable registers it later.
    if (g && isActiveAndEnabled()) {
        g->Register(this);
        if (isOn_) g->NotifyToggleOn(this);
    }
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group_.Get()) g->Register(this);
    ShowGraphic();
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = group_.Get()) g->Unregister(this);
    Selectable::OnDisable();
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != 1 || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::Set(bool value, bool notify) {
    if (isOn_ == value) return;
    // The state changes before the group is asked. When B is turned on while A is on, A's own Set
    // finds B already on and may go off; A's listeners hear false before B's hear true.
    isOn_ = value;
    ToggleGroup* g = group_.Get();
    if (g && g->isActiveAndEnabled() && isActiveAndEnabled()) {
        // In a group that must keep one on, the last one on cannot be turned off.
        if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
            isOn_ = true;
            g->NotifyToggleOn(this, notify);
        }
    }
    ShowGraphic();
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.Get()) {
        Color c = g->rendererColor();
        c.a = isOn_ ? 1.0f : 0.0f;
        g->SetRendererColor(c);
    }
}

void ToggleGroup::Register(Toggle* t) {
    for (auto& h : toggles_)
        if (h.Get() == t) return;
    toggles_.emplace_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
    // Handles whose toggle is gone are dropped in the same sweep.
    std::erase_if(toggles_, [t](const Handle<Toggle>& h) { return !h || h.Get() == t; });
}

bool ToggleGroup::AnyTogglesOn() const {
    for (auto& h : toggles_)
        if (Toggle* t = h.Get(); t && t->isOn()) return true;
    return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& h : toggles_)
        if (Toggle* t = h.Get(); t && t->isOn()) out.push_back(t);
    return out;
}

Toggle* ToggleGroup::FirstActiveToggle() const {
    auto on = ActiveToggles();
    return on.empty() ? nullptr : on.front();
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
    // A snapshot: a change handler may add or remove toggles.
    std::vector<Handle<Toggle>> others = toggles_;
    for (auto& h : others) {
        Toggle* t = h.Get();
        if (!t || t == toggle) continue;
        if (notify)
            t->SetIsOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    bool old = allowSwitchOff;
    // Without lifting the rule for a moment, the last toggle would turn itself back on in Set.
    allowSwitchOff = true;
    std::vector<Handle<Toggle>> all = toggles_;
    for (auto& h : all)
        if (Toggle* t = h.Get()) t->Set(false, notify);
    allowSwitchOff = old;
}

void ToggleGroup::EnsureValidState() {
    std::erase_if(toggles_, [](const Handle<Toggle>& h) { return !h; });
    if (!allowSwitchOff && !AnyTogglesOn() && !toggles_.empty()) {
        toggles_.front()->SetIsOn(true);
        NotifyToggleOn(toggles_.front().Get());
    }
    auto on = ActiveToggles();
    // The first toggle in registration order stays on, and the later ones are turned off with
    // notification.
    for (size_t i = 1; i < on.size(); ++i) on[i]->SetIsOn(false);
}

}  // namespace engine::ui
