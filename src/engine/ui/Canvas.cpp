/*
 * Keeps a list of the living canvases and fits root canvases to the window. Awake installs the UI
 * system, makes sure there is a RectTransform, then places the canvas if no enabled canvas is
 * above it. Size and scale both derive from ScaleFactor, so reference size times scale gives the
 * window in pixels.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UiParts.h"

namespace engine::ui {
namespace {
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> r;
    return r;
}
}  // namespace

Canvas::Canvas() { Registry().push_back(this); }
// A copy must register itself too, since the registry holds plain pointers. Fields are copied by
// hand here, so a new one has to be added to this list.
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
    if (isRootCanvas()) PlaceOnScreen();
}

void Canvas::PlaceOnScreen() {
    GameObject* o = gameObject();
    RectTransform* rt = RectTransform::Of(o);
    if (!rt) rt = o->AddComponent<RectTransform>();
    rt->SetDrivenSize(ReferenceSize());
    rt->SetPivot({0.5f, 0.5f});
    float scale = ScaleFactor();
    Vector3 ls = o->localScale();
    // Scale and position are written only when they differ, so repeated calls leave a placed
    // canvas untouched.
    if (ls.x != scale || ls.y != scale) o->SetLocalScale({scale, scale, 1});
    Vector3 p = o->position();
    Vector3 centre{Screen::width() * 0.5f, Screen::height() * 0.5f, p.z};
    if (p.x != centre.x || p.y != centre.y) o->SetPosition(centre);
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

// A 1280x720 window gives 720 / 1080 = 0.667, and so a reference width of 1920. The floor of 1
// keeps ReferenceSize from dividing by zero.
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
        CanvasGroup* g = UiParts::Of(o).group.Get();
        if (!g) continue;
        // A group's own flag is tested before ignoreParentGroups, which shields only from groups
        // further up.
        if (!g->interactable) return false;
        if (g->ignoreParentGroups) return true;
    }
    return true;
}

}  // namespace engine::ui
