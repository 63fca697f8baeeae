#pragma once
// Press feedback for any widget: the object shrinks a little while pressed
// and grows back when released (0.2 s each way).
#include "engine/Component.h"
#include "engine/ui/EventSystem.h"

class ButtonScale : public engine::ComponentT<ButtonScale>,
                    public engine::ui::IPointerDownHandler,
                    public engine::ui::IPointerUpHandler {
public:
    const char* TypeName() const override { return "ButtonScale"; }
    // The pressed scale; a template may set its own.
    float buttonScale = 0.94f;
    static constexpr float kDuration = 0.2f;

    void OnPointerDown(engine::ui::PointerEventData& e) override;
    void OnPointerUp(engine::ui::PointerEventData& e) override;
};
