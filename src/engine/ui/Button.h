#pragma once
// A button: a tap (press and release over it) while it is interactable calls
// its click listeners once.
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

class Button : public ComponentT<Button, Selectable>, public IPointerClickHandler {
public:
    const char* TypeName() const override { return "Button"; }
    Event<> onClick;
    void OnPointerClick(PointerEventData& e) override;
    // Clicks it from code, with the same checks as a tap.
    void Press();
};

}  // namespace engine::ui
