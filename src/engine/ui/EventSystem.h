#pragma once
// Pointer events of the UI. A press goes to the nearest object, from the
// topmost widget hit up through its parents, that handles presses; a click
// needs the release over the same handler; a drag begins once the pointer has
// moved past the drag threshold and then belongs to the nearest drag handler
// (a scroll view takes a drag that started on a button inside it, and the
// button gets no click). Enter and exit go to every object between the old
// and the new widget under the pointer. A press that begins over a raycast
// target is the UI's: the gesture recogniser and the game never see it, nor
// its moves and release (IsPointerOverUI still answers for the game's own checks).
#include <functional>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine::ui {

class Graphic;

struct PointerEventData {
    int pointerId = 0;
    int button = 1;
    Vector2 position;       // screen pixels
    Vector2 delta;          // since the last event of this pointer
    Vector2 pressPosition;  // where the press began
    Vector2 scrollDelta;    // wheel steps
    // What the pointer is over now (valid during the call only).
    GameObject* currentRaycast = nullptr;
    Handle<GameObject> pointerEnter, pointerPress, rawPointerPress, pointerDrag, lastPress;
    bool eligibleForClick = false;
    bool dragging = false;
    // A drag handler can begin at once (a slider's knob) by clearing this.
    bool useDragThreshold = true;
    int clickCount = 0;
    float clickTime = 0;
    std::vector<Handle<GameObject>> hovered;
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& e) = 0;
};
// Keyboard focus (input fields).
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
    virtual void OnDeselect() = 0;
};
// Key presses and typed text while the object is selected; true keeps them from the game.
class IKeyboardHandler {
public:
    virtual ~IKeyboardHandler() = default;
    virtual bool OnKeyboardEvent(const InputEvent& e) = 0;
};

struct RaycastHit {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
};

class EventSystem {
public:
    // True over any widget of a shown canvas that takes pointer hits; false over the bare map.
    static bool IsPointerOverUI(Vector2 screenPoint);
    // The topmost widget hit at a point, or null.
    static GameObject* Raycast(Vector2 screenPoint);
    // Every widget hit, topmost first.
    static std::vector<RaycastHit> RaycastAll(Vector2 screenPoint);

    static GameObject* currentSelected();
    static void SetSelected(GameObject* obj);
    // Pixels a pointer moves before a press turns into a drag (10 at 160 dpi, more on denser screens).
    static float dragThreshold();
    static void SetDragThreshold(float pixels);
    // Whether a pointer is held down and dragging something of the UI.
    static bool IsDragging(int pointerId);

    // The object from `start` up through its parents that has an enabled component of kind I.
    template <class I>
    static GameObject* GetEventHandler(GameObject* start) {
        for (GameObject* o = start; o; o = o->parent())
            if (HasHandler<I>(o)) return o;
        return nullptr;
    }
    template <class I>
    static bool HasHandler(const GameObject* o) {
        for (const auto& c : o->components())
            if (dynamic_cast<I*>(c.get()) && c->isActiveAndEnabled()) return true;
        return false;
    }
    // Calls `fn` on every enabled component of kind I on the object.
    template <class I>
    static bool Execute(GameObject* o, const std::function<void(I&)>& fn) {
        if (!o) return false;
        std::vector<Handle<Component>> targets;
        for (const auto& c : o->components())
            if (dynamic_cast<I*>(c.get()) && c->isActiveAndEnabled()) targets.emplace_back(c.get());
        for (auto& h : targets)
            if (Component* c = h.Get(); c && c->isActiveAndEnabled()) fn(*dynamic_cast<I*>(c));
        return !targets.empty();
    }
    // Executes on the nearest handler from `start` up; gives the object that took it.
    template <class I>
    static GameObject* ExecuteHierarchy(GameObject* start, const std::function<void(I&)>& fn) {
        GameObject* target = GetEventHandler<I>(start);
        if (target) Execute<I>(target, fn);
        return target;
    }
};

}  // namespace engine::ui
