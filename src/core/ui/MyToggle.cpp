/*
 * Follows the toggle on its own object: Awake adds a listener, which passes each reported change
 * to OnValueChanged.
 */
#include "core/ui/MyToggle.h"

void MyToggle::Awake() {
    toggle = gameObject()->GetComponent<engine::ui::Toggle>();
    if (auto* t = toggle.Get()) {
        // The listener holds a handle, so it does nothing once this widget is gone.
        engine::Handle<MyToggle> self(this);
        t->onValueChanged.AddListener([self](bool on) {
            if (MyToggle* me = self.Get()) me->OnValueChanged(on);
        });
    }
}

void MyToggle::OnValueChanged(bool isOn) {
    if (texts.size() > 0)
        if (auto* on = texts[0].Get()) on->SetActive(isOn);
    if (texts.size() > 1)
        if (auto* off = texts[1].Get()) off->SetActive(!isOn);
    for (auto& h : needHideImgs)
        if (auto* img = h.Get()) img->color.a = isOn ? 0.0f : 1.0f;
}
