/*
 * Keeps builder functions in one map sorted by path and runs them on fresh game objects.
 * Instantiate builds at once, while LoadAsync only queues a request that CompletePending later
 * checks against the map, so a template registered in between still counts as existing.
 */
#include "engine/Templates.h"

namespace engine {

Templates::State& Templates::S() {
    static State s;
    return s;
}

void Templates::Register(const std::string& path, Builder builder) {
    S().builders[path] = std::move(builder);
}
bool Templates::Exists(const std::string& path) { return S().builders.count(path) > 0; }
void Templates::Clear() { S().builders.clear(); }

std::string Templates::LeafName(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

GameObject* Templates::Instantiate(const std::string& path, GameObject* parent) {
    auto it = S().builders.find(path);
    if (it == S().builders.end()) return nullptr;
    AwakeBatch batch;
    GameObject* root = GameObject::Create(LeafName(path), parent);
    it->second(*root);
    return root;
}

std::vector<std::string> Templates::List(const std::string& folder) {
    std::vector<std::string> out;
    std::string prefix = folder;
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    // Keys sharing a prefix stand next to each other in the sorted map, so the walk ends at the
    // first mismatch. The added slash keeps "Building" from matching "Buildings/x"; an empty
    // folder lists everything.
    for (auto it = S().builders.lower_bound(prefix); it != S().builders.end(); ++it) {
        if (it->first.compare(0, prefix.size(), prefix) != 0) break;
        out.push_back(it->first);
    }
    return out;
}

std::shared_ptr<Templates::Request> Templates::LoadAsync(const std::string& path) {
    auto r = std::make_shared<Request>();
    r->path = path;
    S().pending.push_back(r);
    return r;
}

void Templates::CompletePending() {
    // The queue is emptied before anything completes, so a request made during Complete waits for
    // the next call.
    auto pending = std::move(S().pending);
    S().pending.clear();
    for (auto& r : pending) {
        r->exists = Exists(r->path);
        r->Complete();
    }
}

}  // namespace engine
