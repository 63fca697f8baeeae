#pragma once
// Base of the panels that stay in the scene for the whole game: they are
// shown and hidden through their canvas group instead of being made and
// destroyed.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Canvas.h"

class UI_PermanentBase : public engine::Component {
public:
    const char* TypeName() const override { return "UI_PermanentBase"; }
    // Set by the template, or taken from the panel's own object when it is created.
    engine::Handle<engine::ui::CanvasGroup> canvasGroup;

    void Awake() override;
    // Shown, taking taps, in front of its siblings.
    void OnUIEnable();
    // Invisible and out of the way of taps; the sibling order is left alone.
    void OnUIDisable();
};
