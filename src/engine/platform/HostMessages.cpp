/*
 * Keeps one list of receiver, method and handler entries and delivers a text message to the
 * matching handlers of one scene object. Send first drops entries whose receiver is gone, then
 * finds the object, then runs the handlers synchronously, before it returns.
 */
#include "engine/platform/HostMessages.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace engine {

std::vector<HostMessages::Entry>& HostMessages::Entries() {
    static std::vector<Entry> entries;
    return entries;
}

void HostMessages::Register(const Component* receiver, const std::string& method, Handler handler) {
    if (!receiver || !handler) return;
    auto& v = Entries();
    // A pair is the same only if both receiver and method match, so one component can handle
    // several methods.
    for (auto& e : v)
        if (e.receiver.Get() == receiver && e.method == method) {
            e.handler = std::move(handler);
            return;
        }
    Entry e;
    e.receiver = const_cast<Component*>(receiver);
    e.method = method;
    e.handler = std::move(handler);
    v.push_back(std::move(e));
}

void HostMessages::Unregister(const Component* receiver) {
    auto& v = Entries();
    v.erase(std::remove_if(v.begin(), v.end(),
                           [receiver](const Entry& e) { return e.receiver.Get() == receiver; }),
            v.end());
}

GameObject* HostMessages::FindReceiver(const std::string& objectName) {
    if (objectName.empty()) return nullptr;
    if (GameObject* byPath = SceneManager::FindObject(objectName)) return byPath;
    GameObject* found = nullptr;
    SceneManager::ForEachObject([&](GameObject* o) {
        // The walk goes on after a match, so the check on found is what keeps the first object
        // rather than the last.
        if (!found && o->name() == objectName) found = o;
    });
    return found;
}

bool HostMessages::Send(const std::string& objectName, const std::string& method,
                        const std::string& argument) {
    auto& v = Entries();
    v.erase(std::remove_if(v.begin(), v.end(), [](const Entry& e) { return !e.receiver; }), v.end());
    GameObject* target = FindReceiver(objectName);
    if (!target) {
        Log::Warning("host message " + method + ": no active object named '" + objectName + "'");
        return false;
    }
    // Handlers may register or unregister: collect first.
    std::vector<Handler> handlers;
    // Several components of the target may handle the same method: each handler runs, in the order
    // of registration. Copies are taken because a change to the list could move or destroy the
    // entry being called.
    for (auto& e : v) {
        Component* c = e.receiver.Get();
        if (c && c->gameObject() == target && e.method == method) handlers.push_back(e.handler);
    }
    if (handlers.empty()) {
        Log::Warning("host message " + method + ": '" + objectName + "' has no handler for it");
        return false;
    }
    for (auto& h : handlers) h(argument);
    return true;
}

void HostMessages::Clear() { Entries().clear(); }

}  // namespace engine
