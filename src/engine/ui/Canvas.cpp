#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine::ui {
namespace {
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> r;
    return r;
}
}  // namespace

Canvas::Canvas() { Registry().push_back(this); }
Canvas::Canvas(const Canvas& o)
    : ComponentT<Canvas>(o),
      sortingOrder(o.sortingOrder),
      overrideSorting(o.overrideSorting),
      targetDisplay(o.targetDisplay) {
    Registry().push_back(this);
}
Canvas::~Canvas() { std::erase(Registry(), this); }

const std::vector<Canvas*>& Canvas::All() { return Registry(); }

void Canvas::Awake() {
    UISystem::Install();
    if (!RectTransform::Of(gameObject())) gameObject()->AddComponent<RectTransform>();
}

bool Canvas::isRootCanvas() const {
    for (GameObject* o = gameObject() ? gameObject()->parent() : nullptr; o; o = o->parent())
        if (Canvas* c = o->GetComponent<Canvas>(); c && c->enabled()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    for (GameObject* o = gameObject() ? gameObject()->parent() : nullptr; o; o = o->parent())
        if (Canvas* c = o->GetComponent<Canvas>(); c && c->enabled()) root = c;
    return root;
}

float Canvas::ScaleFactor() { return std::max(1, Screen::height()) / kReferenceHeight; }

Vector2 Canvas::ReferenceSize() {
    float s = ScaleFactor();
    return {static_cast<float>(Screen::width()) / s, kReferenceHeight};
}

void Canvas::ForceUpdateCanvases() {
    if (UISystem* sys = UISystem::Instance()) sys->Prepare();
}

bool CanvasGroup::AllowsInteraction(const GameObject* obj) {
    for (const GameObject* o = obj; o; o = o->parent()) {
        for (const auto& c : o->components()) {
            auto* g = dynamic_cast<CanvasGroup*>(c.get());
            if (!g || !g->enabled() || g->IsDestroying()) continue;
            if (!g->interactable) return false;
            if (g->ignoreParentGroups) return true;
        }
    }
    return true;
}

}  // namespace engine::ui
