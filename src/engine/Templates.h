#pragma once
// Packaged object templates: builder functions registered under a path
// ("UI/UI_Loading", "Building/…"). Instancing runs the builder on a fresh root
// named after the path's last part and gives the new tree.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Async.h"
#include "engine/GameObject.h"

namespace engine {

class Templates {
public:
    using Builder = std::function<void(GameObject& root)>;
    static void Register(const std::string& path, Builder builder);
    static bool Exists(const std::string& path);
    static void Clear();
    // Builds the template under `parent` (or at a scene root); null when no such template.
    // The root is named after the template ("UI_Loading"), as packaged objects keep their name.
    static GameObject* Instantiate(const std::string& path, GameObject* parent = nullptr);
    // Every template path directly or deeper under a folder ("Building/"), in path order.
    static std::vector<std::string> List(const std::string& folder);
    // The last part of a path ("Building/b_1001" -> "b_1001").
    static std::string LeafName(const std::string& path);

    // Loading by name that finishes on the next frame; the request's `exists` says whether it was found.
    struct Request : AsyncOperation {
        std::string path;
        bool exists = false;
    };
    static std::shared_ptr<Request> LoadAsync(const std::string& path);
    static void CompletePending();  // frame loop

private:
    struct State {
        std::map<std::string, Builder> builders;
        std::vector<std::shared_ptr<Request>> pending;
    };
    static State& S();
};

}  // namespace engine
