#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>

#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiParts.h"

namespace engine::ui {
namespace {
UISystem*& InstanceSlot() {
    static UISystem* instance = nullptr;
    return instance;
}

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool Inside(const Rect& r, Vector2 p) {
    return p.x >= r.x && p.x <= r.xMax() && p.y >= r.y && p.y <= r.yMax();
}
}  // namespace

UISystem::UISystem() = default;
UISystem::~UISystem() {
    if (InstanceSlot() == this) InstanceSlot() = nullptr;
}

UISystem* UISystem::Instance() { return InstanceSlot(); }

UISystem* UISystem::Install() {
    if (InstanceSlot()) return InstanceSlot();
    RegisterUiPlaceholders();
    auto sys = std::make_unique<UISystem>();
    UISystem* raw = sys.get();
    InstanceSlot() = raw;
    Engine::AddSystem(std::move(sys), SystemOrder::UI);
    return raw;
}

void UISystem::Shutdown() {
    pointers_.clear();
    selected_ = nullptr;
    passes_.clear();
    clips_.clear();
    layoutNodes_.clear();
    GlyphAtlas::Clear();
    UIDrawContext::ClearGreyCache();
}

// ---------------------------------------------------------------- frame

void UISystem::Prepare() {
    passes_.clear();
    clips_.clear();
    layoutNodes_.clear();
    std::vector<Canvas*> roots;
    for (Canvas* c : Canvas::All())
        if (c->isActiveAndEnabled() && c->targetDisplay == 0 && c->isRootCanvas()) roots.push_back(c);
    for (Canvas* c : roots) {
        c->PlaceOnScreen();
        GameObject* o = c->gameObject();
        passes_.push_back({c, c->sortingOrder, {}});
        VisitState st;
        st.raycaster = UiParts::Of(o).raycaster.Get() != nullptr;
        Visit(o, passes_.size() - 1, st);
    }
    LayoutRebuilder::Run(layoutNodes_);
    for (ClipNode& clip : clips_) {
        RectTransform* rt = RectTransform::Of(clip.mask->gameObject());
        clip.screen = rt ? rt->WorldRect() : Rect();
        if (clip.parent >= 0) clip.screen = Intersect(clip.screen, clips_[clip.parent].screen);
    }
    order_.resize(passes_.size());
    for (size_t i = 0; i < order_.size(); ++i) order_[i] = i;
    std::stable_sort(order_.begin(), order_.end(),
                     [this](size_t a, size_t b) { return passes_[a].order < passes_[b].order; });
}

void UISystem::Visit(GameObject* o, size_t pass, VisitState st) {
    if (!o->activeSelf()) return;
    RectTransform* rt = RectTransform::Of(o);
    const UiParts& parts = UiParts::Of(o);
    if (CanvasGroup* g = parts.group.Get()) {
        if (g->ignoreParentGroups) {
            st.alpha = g->alpha;
            st.blocks = g->blocksRaycasts;
        } else {
            st.alpha *= g->alpha;
            st.blocks = st.blocks && g->blocksRaycasts;
        }
    }
    Canvas* canvas = parts.canvas.Get();
    if (canvas && canvas != passes_[pass].canvas) {
        st.raycaster = parts.raycaster.Get() != nullptr;
        if (canvas->overrideSorting) {
            // Lifted out of its surroundings: its own place in the order, and no masks from below.
            passes_.push_back({canvas, canvas->sortingOrder, {}});
            pass = passes_.size() - 1;
            st.clip = -1;
        }
    }
    if (!parts.layoutGroups.empty() || !parts.fitters.empty()) layoutNodes_.push_back(o);
    for (const auto& g : parts.graphics)
        if (Graphic* graphic = g.Get())
            passes_[pass].items.push_back({graphic, st.alpha, st.clip, st.raycaster && st.blocks});
    if (RectMask* mask = parts.mask.Get()) {
        clips_.push_back({mask, st.clip, Rect()});
        st.clip = static_cast<int>(clips_.size()) - 1;
    }
    // `parts` may be a scratch copy for objects without a rectangle: nothing of it is used below.
    if (rt) rt->Sync();
    for (size_t i = 0; i < o->children().size(); ++i) Visit(o->children()[i].get(), pass, st);
}

void UISystem::LayOut() {
    Prepare();
    laidOutFrame_ = Time::frameCount();
}

void UISystem::Render(GraphicsDevice& device) {
    // Laid out this frame already unless drawn outside the frame (a screenshot after the last one).
    if (laidOutFrame_ != Time::frameCount()) Prepare();
    laidOutFrame_ = -1;
    UIDrawContext ctx(device);
    const float h = static_cast<float>(device.height());
    const Rect screen(0, 0, static_cast<float>(device.width()), h);
    int currentClip = -1;
    drawn_ = 0;
    for (size_t pi : order_) {
        for (const DrawItem& item : passes_[pi].items) {
            Graphic* g = item.graphic;
            if (item.alpha <= 0 || g->color.a * g->rendererColor().a <= 0) continue;
            if (item.clip != currentClip) {
                currentClip = item.clip;
                if (currentClip < 0) {
                    device.SetClip(std::nullopt);
                    ctx.clip.reset();
                } else {
                    const Rect& c = clips_[currentClip].screen;
                    float x0 = std::floor(c.x), y0 = std::floor(h - c.yMax());
                    float x1 = std::ceil(c.xMax()), y1 = std::ceil(h - c.y);
                    device.SetClip(Rect(x0, y0, x1 - x0, y1 - y0));
                    ctx.clip = c;
                }
            }
            // Skip what lies wholly outside the screen or its mask (long scroll lists).
            if (RectTransform* rt = g->rectTransform()) {
                Rect wr = rt->WorldRect();
                float pad = 8;  // outlines and glyphs reach a little past the rectangle
                Rect grown(wr.x - pad, wr.y - pad, wr.width + 2 * pad, wr.height + 2 * pad);
                if (!grown.Overlaps(ctx.clip ? *ctx.clip : screen)) continue;
            }
            g->Draw(ctx, item.alpha);
            ++drawn_;
        }
    }
    if (currentClip >= 0) device.SetClip(std::nullopt);
    device.Flush();
}

std::vector<RaycastHit> UISystem::RaycastAll(Vector2 p, bool prepare) {
    if (prepare) Prepare();
    std::vector<RaycastHit> hits;
    for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
        const Pass& pass = passes_[*it];
        for (auto item = pass.items.rbegin(); item != pass.items.rend(); ++item) {
            if (!item->hittable || !item->graphic->raycastTarget) continue;
            if (item->clip >= 0 && !Inside(clips_[item->clip].screen, p)) continue;
            if (!item->graphic->Raycast(p)) continue;
            hits.push_back({item->graphic->gameObject(), item->graphic});
        }
    }
    return hits;
}

GameObject* UISystem::RaycastTop(Vector2 p) {
    std::vector<RaycastHit> hits = RaycastAll(p);
    return hits.empty() ? nullptr : hits.front().gameObject;
}

// ---------------------------------------------------------------- events

float UISystem::dragThreshold() const {
    if (dragThreshold_ > 0) return dragThreshold_;
    return 10.0f * std::max(1.0f, Screen::dpi() / 160.0f);
}

bool UISystem::IsDragging(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.pressed && it->second.data.dragging;
}

void UISystem::SetSelected(GameObject* obj) {
    GameObject* old = selected_.Get();
    if (old == obj) return;
    selected_ = obj;
    if (old) EventSystem::Execute<ISelectHandler>(old, [](ISelectHandler& h) { h.OnDeselect(); });
    if (obj && selected_.Get() == obj)
        EventSystem::Execute<ISelectHandler>(obj, [](ISelectHandler& h) { h.OnSelect(); });
}

bool UISystem::OnInputEvent(const InputEvent& e) {
    switch (e.type) {
        case InputEventType::PointerDown:
            return ProcessPress(e);
        case InputEventType::PointerMove:
            return ProcessMove(e);
        case InputEventType::PointerUp:
            return ProcessRelease(e, false);
        case InputEventType::Wheel:
            return ProcessScroll(e);
        case InputEventType::KeyDown:
        case InputEventType::TextInput:
            return ProcessKey(e);
        case InputEventType::FocusLost: {
            // A pointer held when the window lost focus will never be released: cancel it.
            std::vector<int> held;
            for (auto& [id, ps] : pointers_)
                if (ps.pressed) held.push_back(id);
            for (int id : held) {
                InputEvent up(InputEventType::PointerUp, pointers_[id].data.position, id);
                ProcessRelease(up, true);
            }
            return false;
        }
        default:
            return false;
    }
}

void UISystem::HandleEnterExit(PointerEventData& pd, GameObject* newEnter) {
    GameObject* old = pd.pointerEnter.Get();
    if (!newEnter) {
        std::vector<Handle<GameObject>> hovered = std::move(pd.hovered);
        pd.hovered.clear();
        for (auto& h : hovered)
            if (GameObject* o = h.Get())
                EventSystem::Execute<IPointerExitHandler>(
                    o, [&](IPointerExitHandler& x) { x.OnPointerExit(pd); });
        pd.pointerEnter = nullptr;
        return;
    }
    if (old == newEnter) return;
    // The nearest object that holds both stays entered.
    GameObject* common = nullptr;
    for (GameObject* a = old; a && !common; a = a->parent())
        if (newEnter->IsChildOf(a)) common = a;
    for (GameObject* a = old; a && a != common; a = a->parent()) {
        std::erase_if(pd.hovered, [a](const Handle<GameObject>& h) { return h.Get() == a || !h; });
        EventSystem::Execute<IPointerExitHandler>(a, [&](IPointerExitHandler& x) { x.OnPointerExit(pd); });
    }
    pd.pointerEnter = newEnter;
    std::vector<GameObject*> entering;
    for (GameObject* a = newEnter; a && a != common; a = a->parent()) entering.push_back(a);
    for (GameObject* a : entering) {
        pd.hovered.emplace_back(a);
        EventSystem::Execute<IPointerEnterHandler>(a, [&](IPointerEnterHandler& x) { x.OnPointerEnter(pd); });
    }
}

void UISystem::DeselectIfSelectionChanged(GameObject* hit) {
    GameObject* target = EventSystem::GetEventHandler<ISelectHandler>(hit);
    if (target != selected_.Get()) SetSelected(nullptr);
}

bool UISystem::ProcessPress(const InputEvent& e) {
    if (pointers_[e.pointerId].pressed)
        ProcessRelease(
            InputEvent(InputEventType::PointerUp, pointers_[e.pointerId].data.position, e.pointerId), true);
    PointerState& ps = pointers_[e.pointerId];
    PointerEventData& pd = ps.data;
    ps.pressed = true;
    pd.pointerId = e.pointerId;
    pd.button = e.button;
    pd.position = pd.pressPosition = e.position;
    pd.delta = {0, 0};
    pd.eligibleForClick = true;
    pd.dragging = false;
    pd.useDragThreshold = true;
    std::vector<RaycastHit> hits = RaycastAll(e.position);
    GameObject* hit = hits.empty() ? nullptr : hits.front().gameObject;
    ps.taken = hit != nullptr && !(hits.front().graphic && hits.front().graphic->passesPointerToGame);
    const bool taken = ps.taken;
    pd.currentRaycast = hit;
    Handle<GameObject> hitHandle(hit);
    HandleEnterExit(pd, hit);
    DeselectIfSelectionChanged(hit);
    hit = hitHandle.Get();
    GameObject* press = EventSystem::ExecuteHierarchy<IPointerDownHandler>(
        hit, [&](IPointerDownHandler& h) { h.OnPointerDown(pd); });
    if (!press) press = EventSystem::GetEventHandler<IPointerClickHandler>(hit);
    float now = Time::unscaledTime();
    if (press && press == pd.lastPress.Get() && now - pd.clickTime < 0.3f)
        ++pd.clickCount;
    else
        pd.clickCount = 1;
    pd.clickTime = now;
    pd.pointerPress = press;
    pd.rawPointerPress = hit;
    pd.pointerDrag = EventSystem::GetEventHandler<IDragHandler>(hit);
    if (GameObject* drag = pd.pointerDrag.Get())
        EventSystem::Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(pd); });
    return taken;
}

void UISystem::ProcessDrag(PointerEventData& pd) {
    GameObject* drag = pd.pointerDrag.Get();
    if (!drag) return;
    if (!pd.dragging &&
        (!pd.useDragThreshold || Vector2::Distance(pd.pressPosition, pd.position) >= dragThreshold())) {
        EventSystem::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(pd); });
        pd.dragging = true;
    }
    if (!pd.dragging) return;
    // A drag that began on something else (a button in a scroll view) releases it without a click.
    GameObject* press = pd.pointerPress.Get();
    if (press && press != drag) {
        EventSystem::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(pd); });
        pd.eligibleForClick = false;
        pd.pointerPress = nullptr;
        pd.rawPointerPress = nullptr;
    }
    if ((drag = pd.pointerDrag.Get()))
        EventSystem::Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(pd); });
}

bool UISystem::ProcessMove(const InputEvent& e) {
    PointerState& ps = pointers_[e.pointerId];
    PointerEventData& pd = ps.data;
    const bool taken = ps.pressed && ps.taken;
    pd.pointerId = e.pointerId;
    pd.delta = e.position - pd.position;
    pd.position = e.position;
    if (!ps.pressed && e.pointerId != 0) return false;  // a touch that is not down hovers nothing
    GameObject* hit = RaycastTop(e.position);
    pd.currentRaycast = hit;
    HandleEnterExit(pd, hit);
    if (ps.pressed) ProcessDrag(pd);
    return taken;
}

bool UISystem::ProcessRelease(const InputEvent& e, bool cancel) {
    auto it = pointers_.find(e.pointerId);
    if (it == pointers_.end() || !it->second.pressed) return false;
    const bool taken = it->second.taken;
    PointerEventData& pd = it->second.data;
    if (e.position != pd.position) {
        pd.delta = e.position - pd.position;
        pd.position = e.position;
        ProcessDrag(pd);
    }
    GameObject* hit = cancel ? nullptr : RaycastTop(e.position);
    pd.currentRaycast = hit;
    Handle<GameObject> hitHandle(hit);
    if (GameObject* press = pd.pointerPress.Get())
        EventSystem::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(pd); });
    hit = hitHandle.Get();
    GameObject* clickHandler = EventSystem::GetEventHandler<IPointerClickHandler>(hit);
    GameObject* press = pd.pointerPress.Get();
    if (!cancel && press && press == clickHandler && pd.eligibleForClick)
        EventSystem::Execute<IPointerClickHandler>(press,
                                                   [&](IPointerClickHandler& h) { h.OnPointerClick(pd); });
    if (GameObject* drag = pd.pointerDrag.Get(); drag && pd.dragging)
        EventSystem::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(pd); });
    // The handlers may have pressed again or removed state; look it up anew.
    it = pointers_.find(e.pointerId);
    if (it == pointers_.end()) return taken;
    PointerEventData& after = it->second.data;
    it->second.pressed = false;
    it->second.taken = false;
    after.lastPress = after.pointerPress;
    after.pointerPress = nullptr;
    after.pointerDrag = nullptr;
    after.dragging = false;
    after.eligibleForClick = false;
    if (e.pointerId != 0 || cancel)
        HandleEnterExit(after, nullptr);  // a lifted finger hovers nothing
    else
        HandleEnterExit(after, hitHandle.Get());
    return taken;
}

bool UISystem::ProcessScroll(const InputEvent& e) {
    GameObject* hit = RaycastTop(e.position);
    if (!hit) return false;
    PointerEventData pd;
    pd.position = e.position;
    pd.scrollDelta = e.wheel;
    pd.currentRaycast = hit;
    EventSystem::ExecuteHierarchy<IScrollHandler>(hit, [&](IScrollHandler& h) { h.OnScroll(pd); });
    return true;
}

bool UISystem::ProcessKey(const InputEvent& e) {
    GameObject* sel = selected_.Get();
    if (!sel || !sel->activeInHierarchy()) return false;
    bool consumed = false;
    EventSystem::Execute<IKeyboardHandler>(sel,
                                           [&](IKeyboardHandler& h) { consumed |= h.OnKeyboardEvent(e); });
    return consumed;
}

// ---------------------------------------------------------------- facade

// The facade asks the installed system; with none there is no UI to speak of.
bool EventSystem::IsPointerOverUI(Vector2 p) {
    UISystem* sys = UISystem::Instance();
    return sys && !sys->RaycastAll(p).empty();
}

GameObject* EventSystem::Raycast(Vector2 p) {
    UISystem* sys = UISystem::Instance();
    if (!sys) return nullptr;
    auto hits = sys->RaycastAll(p);
    return hits.empty() ? nullptr : hits.front().gameObject;
}

std::vector<RaycastHit> EventSystem::RaycastAll(Vector2 p) {
    UISystem* sys = UISystem::Instance();
    return sys ? sys->RaycastAll(p) : std::vector<RaycastHit>{};
}

GameObject* EventSystem::currentSelected() {
    UISystem* sys = UISystem::Instance();
    return sys ? sys->selected() : nullptr;
}

void EventSystem::SetSelected(GameObject* obj) {
    if (UISystem* sys = obj ? UISystem::Install() : UISystem::Instance()) sys->SetSelected(obj);
}

float EventSystem::dragThreshold() { return UISystem::Install()->dragThreshold(); }
void EventSystem::SetDragThreshold(float px) { UISystem::Install()->SetDragThreshold(px); }

bool EventSystem::IsDragging(int pointerId) {
    UISystem* sys = UISystem::Instance();
    return sys && sys->IsDragging(pointerId);
}

}  // namespace engine::ui
