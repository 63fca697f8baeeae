#pragma once
// Messages from the host platform to a named scene object, the way a platform
// library answers the game: the object is found by name and the handler that
// one of its components registered for the method runs with one text argument.
//
//   HostMessages::Register(this, "TCOpenAlbumCallBack", [this](const std::string& file) { Open(file); });
//   HostMessages::Send("GallerySDKCallBack", "TCOpenAlbumCallBack", "picked_photo_1.png");
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {

class GameObject;

class HostMessages {
public:
    using Handler = std::function<void(const std::string& argument)>;
    // `receiver` handles `method` while it lives; registering the same pair again replaces the handler.
    static void Register(const Component* receiver, const std::string& method, Handler handler);
    static void Unregister(const Component* receiver);
    // Delivers now. The object is an active one with that path from a scene root or,
    // failing that, the first active object of that name. False (logged) when no
    // object or no handler of its components takes the method.
    static bool Send(const std::string& objectName, const std::string& method, const std::string& argument);
    static GameObject* FindReceiver(const std::string& objectName);
    static void Clear();

private:
    struct Entry {
        Handle<Component> receiver;
        std::string method;
        Handler handler;
    };
    static std::vector<Entry>& Entries();
};

}  // namespace engine
