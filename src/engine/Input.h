#pragma once
// Input events in screen pixels (origin bottom-left, y up), fed by the window
// and by the input script through one queue, and the per-frame input state.
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

enum class InputEventType {
    PointerDown,
    PointerUp,
    PointerMove,
    Wheel,
    KeyDown,
    KeyUp,
    TextInput,
    FocusLost,
    FocusGained,
    Quit,
};

struct InputEvent {
    InputEventType type = InputEventType::PointerMove;
    InputEvent() = default;
    explicit InputEvent(InputEventType t) : type(t) {}
    InputEvent(InputEventType t, Vector2 pos, int pointer = 0) : type(t), pointerId(pointer), position(pos) {}
    // 0 for the mouse; touches use 1 + the finger index.
    int pointerId = 0;
    // Mouse button: 1 left, 2 middle, 3 right (touches report 1).
    int button = 1;
    Vector2 position;  // screen pixels, bottom-left origin
    Vector2 wheel;     // wheel steps (y > 0 away from the user)
    std::string key;   // lower-case key name ("escape", "a", "return", "f1")
    std::string text;  // typed text (UTF-8)
    bool ctrl = false, shift = false, alt = false;
    bool fromScript = false;
};

// Anything that takes input events in order; returning true stops the event there.
class InputHandler {
public:
    virtual ~InputHandler() = default;
    virtual bool OnInputEvent(const InputEvent& e) = 0;
};

class InputQueue {
public:
    static void Push(InputEvent e);
    static bool Pop(InputEvent& out);
    static bool Empty();
    static void Clear();

private:
    static std::deque<InputEvent>& Q();
};

// What is held and what changed this frame (the map editor and the tools read it).
class Input {
public:
    static Vector2 mousePosition() { return S().mouse; }
    static bool GetMouseButton(int button) { return S().held.count(Btn(button)) > 0; }
    static bool GetMouseButtonDown(int button) { return S().down.count(Btn(button)) > 0; }
    static bool GetMouseButtonUp(int button) { return S().up.count(Btn(button)) > 0; }
    static bool GetKey(const std::string& key) { return S().held.count(key) > 0; }
    static bool GetKeyDown(const std::string& key) { return S().down.count(key) > 0; }
    static bool GetKeyUp(const std::string& key) { return S().up.count(key) > 0; }
    // The back key this frame: Escape on the desktop, the system back button where there is one.
    static bool GetBackDown() { return GetKeyDown("escape") || GetKeyDown("ac back"); }
    static bool IsBackKey(const std::string& key) { return key == "escape" || key == "ac back"; }
    static float mouseScrollDelta() { return S().scroll; }
    static int touchCount() { return static_cast<int>(S().touches.size()); }
    // Pointer 0 is the mouse's left button, the others touches (as in InputEvent::pointerId).
    static bool IsPointerDown(int pointerId) {
        return pointerId == 0 ? GetMouseButton(1) : S().touches.count(pointerId) > 0;
    }

    // ---- frame loop
    static void BeginFrame();
    static void Record(const InputEvent& e);
    static void Reset();

private:
    struct State {
        Vector2 mouse;
        std::set<std::string> held, down, up;
        std::set<int> touches;
        float scroll = 0;
    };
    static State& S();
    static std::string Btn(int button) { return "mouse" + std::to_string(button); }
};

}  // namespace engine
