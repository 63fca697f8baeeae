/*
 * Keeps two process-wide stores: a first-in, first-out event queue, and a snapshot of what is held
 * plus what changed since BeginFrame. Nothing here links them, so whoever pops an event has to
 * pass it to Record. BeginFrame must come before a frame's Record calls, or it wipes their
 * changes.
 */
#include "engine/Input.h"

namespace engine {

std::deque<InputEvent>& InputQueue::Q() {
    static std::deque<InputEvent> q;
    return q;
}
void InputQueue::Push(InputEvent e) { Q().push_back(std::move(e)); }
bool InputQueue::Pop(InputEvent& out) {
    if (Q().empty()) return false;
    out = std::move(Q().front());
    Q().pop_front();
    return true;
}
bool InputQueue::Empty() { return Q().empty(); }
void InputQueue::Clear() { Q().clear(); }

Input::State& Input::S() {
    static State s;
    return s;
}

void Input::BeginFrame() {
    S().down.clear();
    S().up.clear();
    S().scroll = 0;
}

void Input::Reset() { S() = State{}; }

void Input::Record(const InputEvent& e) {
    State& s = S();
    switch (e.type) {
        case InputEventType::PointerDown:
            // Only pointer 0 moves the mouse and sets button entries; a touch is just an id in
            // touches.
            if (e.pointerId == 0) {
                s.mouse = e.position;
                s.held.insert(Btn(e.button));
                s.down.insert(Btn(e.button));
            } else {
                s.touches.insert(e.pointerId);
            }
            break;
        case InputEventType::PointerUp:
            if (e.pointerId == 0) {
                s.mouse = e.position;
                s.held.erase(Btn(e.button));
                s.up.insert(Btn(e.button));
            } else {
                s.touches.erase(e.pointerId);
            }
            break;
        case InputEventType::PointerMove:
            if (e.pointerId == 0) s.mouse = e.position;
            break;
        case InputEventType::Wheel:
            s.scroll += e.wheel.y;
            break;
        case InputEventType::KeyDown:
            // A repeated KeyDown for a held key is not a new press, so down gets only the first.
            if (!s.held.count(e.key)) s.down.insert(e.key);
            s.held.insert(e.key);
            break;
        case InputEventType::KeyUp:
            s.held.erase(e.key);
            s.up.insert(e.key);
            break;
        case InputEventType::FocusLost:
            // No up entries are made, so a key held at this moment ends without GetKeyUp reporting
            // it.
            s.held.clear();
            s.touches.clear();
            break;
        default:
            break;
    }
}

}  // namespace engine
