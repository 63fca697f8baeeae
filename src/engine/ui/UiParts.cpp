#include "engine/ui/UiParts.h"

#include <cstdint>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ui {

size_t UiParts::SignatureOf(const GameObject* obj) {
    const auto& comps = obj->components();
    size_t h = comps.size();
    for (const auto& c : comps) h = h * 1000003u ^ reinterpret_cast<uintptr_t>(c.get());
    return h;
}

void UiParts::Refresh(const GameObject* obj) {
    size_t sig = SignatureOf(obj);
    if (known && sig == signature) return;
    canvas = {};
    group = {};
    mask = {};
    raycaster = {};
    layoutElement = {};
    graphics.clear();
    layoutGroups.clear();
    fitters.clear();
    layoutElements.clear();
    effects.clear();
    modifiers.clear();
    for (const auto& comp : obj->components()) {
        Component* c = comp.get();
        Handle<Component> h(c);
        if (auto* p = dynamic_cast<Graphic*>(c)) graphics.push_back({h, p});
        if (auto* p = dynamic_cast<Canvas*>(c)) canvas = {h, p};
        if (auto* p = dynamic_cast<CanvasGroup*>(c)) group = {h, p};
        if (auto* p = dynamic_cast<RectMask*>(c)) mask = {h, p};
        if (auto* p = dynamic_cast<GraphicRaycaster*>(c)) raycaster = {h, p};
        if (auto* p = dynamic_cast<LayoutElement*>(c)) layoutElement = {h, p};
        if (auto* p = dynamic_cast<LayoutGroup*>(c)) layoutGroups.push_back({h, p});
        if (auto* p = dynamic_cast<ContentSizeFitter*>(c)) fitters.push_back({h, p});
        if (auto* p = dynamic_cast<ILayoutElement*>(c)) layoutElements.push_back({h, p});
        if (auto* p = dynamic_cast<Shadow*>(c)) effects.push_back({h, p});
        if (auto* p = dynamic_cast<TextMeshModifier*>(c)) modifiers.push_back({h, p});
    }
    signature = sig;
    known = true;
}

const UiParts& UiParts::Of(const GameObject* obj) {
    if (RectTransform* rt = RectTransform::Of(obj)) return rt->parts();
    thread_local UiParts loose;
    loose.known = false;
    loose.Refresh(obj);
    return loose;
}

}  // namespace engine::ui
