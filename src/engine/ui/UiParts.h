#pragma once
// The UI components of one object, sorted by role. Finding them means a type
// test per component, which is dear when done for every object every frame;
// the rectangle of the object keeps them and looks again only when the
// object's list of components has changed.
#include <cstddef>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace engine::ui {

class Canvas;
class CanvasGroup;
class ContentSizeFitter;
class Graphic;
class GraphicRaycaster;
class ILayoutElement;
class LayoutElement;
class LayoutGroup;
class RectMask;
class Shadow;
class TextMeshModifier;

struct UiParts {
    template <class I>
    struct Part {
        Handle<Component> owner;  // the component (the pointer below is valid while it lives)
        I* part = nullptr;
        // The part while its component lives and is enabled.
        I* Get() const {
            Component* c = owner.Get();
            return c && c->enabled() && !c->IsDestroying() ? part : nullptr;
        }
    };
    UiParts() = default;
    // A copy (a copied rectangle) knows nothing yet: its parts are its own object's.
    UiParts(const UiParts&) {}
    UiParts& operator=(const UiParts&) {
        known = false;
        return *this;
    }
    Part<Canvas> canvas;
    Part<CanvasGroup> group;
    Part<RectMask> mask;
    Part<GraphicRaycaster> raycaster;
    Part<LayoutElement> layoutElement;
    std::vector<Part<Graphic>> graphics;
    std::vector<Part<LayoutGroup>> layoutGroups;
    std::vector<Part<ContentSizeFitter>> fitters;
    std::vector<Part<ILayoutElement>> layoutElements;
    std::vector<Part<Shadow>> effects;
    std::vector<Part<TextMeshModifier>> modifiers;
    size_t signature = 0;
    bool known = false;

    // The parts of an object: from its rectangle's cache, or looked up now when it has none.
    static const UiParts& Of(const GameObject* obj);
    // Fills the parts from the components (when the signature says they changed).
    void Refresh(const GameObject* obj);
    static size_t SignatureOf(const GameObject* obj);
};

}  // namespace engine::ui
