#pragma once
// What travels with a quest report, a registration and a reward, and the
// multicast events that carry it:
//
//   QuestEventArgs e;                  // questID 0
//   e.id = key; e.amount = 1;          // a report: a quest key and an amount
//   hub.Raise(this, e);                // every listener in the order it was added
//
// One object goes through every listener of a raise, so a listener may write
// into it for those after it (a quest that became claimable writes its id).
#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/Delegate.h"

class QuestEventArgs {
public:
    int32_t questID = 0;  // a quest id; for a goal's reward, the goal's key
    int32_t id = 0;       // a quest key, or in reward events an item id
    int32_t amount = 0;
};

class QuestEvent {
public:
    using Listener = Delegate<const void*, QuestEventArgs&>;

    // Adds a listener (once: the same object and method again changes nothing).
    void AddListener(const Listener& listener) {
        if (!listener || Has(listener)) return;
        listeners_.push_back(listener);
    }
    void RemoveListener(const Listener& listener) { std::erase(listeners_, listener); }
    bool Has(const Listener& listener) const {
        return std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end();
    }
    // Calls the listeners as they stood when the raise began; one whose object is gone is dropped.
    void Raise(const void* sender, QuestEventArgs& e) {
        std::erase_if(listeners_, [](const Listener& l) { return !l; });
        const std::vector<Listener> snapshot = listeners_;
        for (const Listener& l : snapshot) l(sender, e);
    }
    size_t Count() const { return listeners_.size(); }

private:
    std::vector<Listener> listeners_;
};
