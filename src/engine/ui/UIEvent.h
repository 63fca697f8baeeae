#pragma once
// A list of listeners that widgets call (a button's click, a toggle's change).
// Listeners are bound at run time by the panel that owns the widget; copying a
// widget (Instantiate of a template row) leaves them behind, so the copy
// starts with none and its panel binds its own.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine::ui {

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;
    Event() = default;
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }

    // Gives an id for RemoveListener.
    uint32_t AddListener(Listener fn) {
        entries_.push_back({++nextId_, std::move(fn)});
        return nextId_;
    }
    void RemoveListener(uint32_t id) {
        for (auto& e : entries_)
            if (e.id == id) e.fn = nullptr;
        dirty_ = true;
        Compact();
    }
    void RemoveAllListeners() {
        for (auto& e : entries_) e.fn = nullptr;
        dirty_ = true;
        Compact();
    }
    // Whether the listener of that id is still bound.
    bool HasListener(uint32_t id) const {
        for (auto& e : entries_)
            if (e.id == id && e.fn) return true;
        return false;
    }
    int listenerCount() const {
        int n = 0;
        for (auto& e : entries_)
            if (e.fn) ++n;
        return n;
    }
    // Calls every listener in the order they were added. A listener may add or
    // remove listeners; the ones added run from the next call on.
    void Invoke(Args... args) {
        ++invoking_;
        size_t n = entries_.size();
        for (size_t i = 0; i < n && i < entries_.size(); ++i) {
            if (!entries_[i].fn) continue;
            Listener fn = entries_[i].fn;  // the listener may remove itself
            fn(args...);
        }
        --invoking_;
        Compact();
    }

private:
    struct Entry {
        uint32_t id;
        Listener fn;
    };
    void Compact() {
        if (invoking_ > 0 || !dirty_) return;
        std::erase_if(entries_, [](const Entry& e) { return !e.fn; });
        dirty_ = false;
    }
    std::vector<Entry> entries_;
    uint32_t nextId_ = 0;
    int invoking_ = 0;
    bool dirty_ = false;
};

}  // namespace engine::ui
