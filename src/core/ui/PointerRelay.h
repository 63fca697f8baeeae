#pragma once
// Hands the pointer events of one widget to the panel that owns it: a button
// whose label lights up while the pointer is over it, an icon that shows a
// card while it is held.
//
//   auto* relay = icon->AddComponent<PointerRelay>();
//   relay->onDown = [self] { ... };
//   relay->onUp = [self] { ... };
#include <functional>

#include "engine/Component.h"
#include "engine/ui/EventSystem.h"

class PointerRelay : public engine::ComponentT<PointerRelay>,
                     public engine::ui::IPointerEnterHandler,
                     public engine::ui::IPointerExitHandler,
                     public engine::ui::IPointerDownHandler,
                     public engine::ui::IPointerUpHandler {
public:
    const char* TypeName() const override { return "PointerRelay"; }
    // Listeners are bound at run time; a copied widget starts with none.
    PointerRelay() = default;
    PointerRelay(const PointerRelay& o) : engine::ComponentT<PointerRelay>(o) {}

    std::function<void()> onEnter, onExit, onDown, onUp;

    void OnPointerEnter(engine::ui::PointerEventData&) override { Call(onEnter); }
    void OnPointerExit(engine::ui::PointerEventData&) override { Call(onExit); }
    void OnPointerDown(engine::ui::PointerEventData&) override { Call(onDown); }
    void OnPointerUp(engine::ui::PointerEventData&) override { Call(onUp); }

private:
    static void Call(const std::function<void()>& fn) {
        if (!fn) return;
        std::function<void()> copy = fn;  // the listener may replace itself
        copy();
    }
};
