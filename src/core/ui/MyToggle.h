#pragma once
// A toggle that swaps two labels and fades images: texts[0] shows while it is
// on, texts[1] while it is off, and the images of needHideImgs turn invisible
// (alpha 0, colour kept) while it is on. Nothing is applied when it is made,
// so the template's look must match the toggle's first value.
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"

class MyToggle : public engine::ComponentT<MyToggle> {
public:
    const char* TypeName() const override { return "MyToggle"; }
    std::vector<engine::Handle<engine::GameObject>> texts;
    std::vector<engine::Handle<engine::ui::Image>> needHideImgs;
    // The toggle on the same object, taken when the widget is made.
    engine::Handle<engine::ui::Toggle> toggle;

    void Awake() override;
    void OnValueChanged(bool isOn);
};
