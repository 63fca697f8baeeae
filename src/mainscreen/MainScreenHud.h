#pragma once
// The town view's interface, made with the city scene and dropped with it:
// the top bar, the right fold-out menu and the bottom bar under the UI root's
// main group, and the pay dialog and the quest panel under the UI root (with
// the quests' reward listener on the scene's singleton root). The UI root itself lives
// on across scenes, so a small object of the city scene holds them and
// destroys them when the scene goes.
//
//   MainScreenHud::Register();   // once: the bag and sell panels' templates, the art they draw
//   MainScreenHud::Place(UIManager::Place());   // by the city scene
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

class UIManager;

class MainScreenHud : public engine::Component {
public:
    const char* TypeName() const override { return "MainScreenHud"; }
    static void Register();
    // Lays the interface out on that UI root, held by an object of the current scene.
    // (The root is passed in: while a scene is being built, no new object has woken yet.)
    static MainScreenHud* Place(UIManager* ui);
    void OnDestroy() override;

    std::vector<engine::Handle<engine::GameObject>> placed;
};
