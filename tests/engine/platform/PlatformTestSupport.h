#pragma once
// Helpers for the platform stand-in tests: taps through the input queue, a
// probe in the interface's place that records what reaches it, and settings
// put back after each test.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Settings.h"

namespace platformtest {

// Sits where the UI sits in the input order and counts the pointer events it sees.
class InputProbe : public engine::EngineSystem {
public:
    const char* Name() const override { return "input probe"; }
    bool OnInputEvent(const engine::InputEvent& e) override {
        if (e.type == engine::InputEventType::PointerDown || e.type == engine::InputEventType::PointerUp)
            ++pointerEvents;
        return false;
    }
    int pointerEvents = 0;
    static InputProbe* Install() {
        return static_cast<InputProbe*>(
            engine::Engine::AddSystem(std::make_unique<InputProbe>(), engine::SystemOrder::UI));
    }
};

// A tap (press and release) at a screen point, handled on the next frame.
inline void QueueTap(engine::Vector2 at) {
    engine::InputQueue::Push(engine::InputEvent(engine::InputEventType::PointerDown, at, 1));
    engine::InputQueue::Push(engine::InputEvent(engine::InputEventType::PointerUp, at, 1));
}

// Sets settings for one test and puts the given defaults back afterwards.
class ScopedSettings {
public:
    ScopedSettings() = default;
    ScopedSettings(const ScopedSettings&) = delete;
    ScopedSettings& operator=(const ScopedSettings&) = delete;
    ~ScopedSettings() {
        for (auto it = restore_.rbegin(); it != restore_.rend(); ++it)
            engine::Settings::Set(it->first, it->second);
    }
    void Set(const std::string& key, const std::string& value, const std::string& defaultValue) {
        restore_.emplace_back(key, engine::Settings::Find(key).value_or(defaultValue));
        engine::Settings::Set(key, value);
    }

private:
    std::vector<std::pair<std::string, std::string>> restore_;
};

}  // namespace platformtest
