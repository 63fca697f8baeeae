#pragma once
// Scenes of root objects. One scene is active at a time; objects moved to the
// persistent scene live across scene changes.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Async.h"
#include "engine/GameObject.h"

namespace engine {

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    const std::string& name() const { return name_; }
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    GameObject* FindRoot(std::string_view name) const;
    // Destroys every root now (disables and destroys components first).
    void Clear();

private:
    friend class GameObject;
    friend class SceneManager;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    static void Register(const std::string& name, Builder builder);
    static bool Exists(const std::string& name);
    static std::vector<std::string> Names();

    static Scene* ActiveScene();
    static Scene* PersistentScene();
    // Keeps a root object (or the root of the given object's tree) across scene changes.
    static void DontDestroyOnLoad(GameObject* obj);

    // Replaces the active scene at the end of this frame.
    static void LoadScene(const std::string& name);
    // Replaces the active scene once allowSceneActivation is set (progress waits at 0.9).
    static AsyncOperationPtr LoadSceneAsync(const std::string& name);
    // Called by the frame loop: carries out a pending load whose activation is allowed.
    static void ProcessPending();
    // Destroys every scene, the persistent one included (shut-down and tests).
    static void UnloadAll();

    // An object by path from a scene root ("Canvas/Panel/Button"), active scene first, then
    // the persistent one; a leading "/" is allowed. Inactive objects only when asked.
    static GameObject* FindObject(std::string_view path, bool includeInactive = false);
    // Depth-first walk of every loaded object.
    static void ForEachObject(const std::function<void(GameObject*)>& fn, bool includeInactive = false);

private:
    struct State {
        std::map<std::string, Builder> builders;
        std::unique_ptr<Scene> active;
        std::unique_ptr<Scene> persistent;
        std::string pendingName;
        AsyncOperationPtr pendingOp;
    };
    static State& S();
    static void Switch(const std::string& name);
};

}  // namespace engine
