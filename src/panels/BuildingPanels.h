#pragma once
// The building panels' templates and art, and the pieces of the city's
// interface that stay for the whole scene: the confirm dialog and the
// speed-up and bonus bubbles (the pay dialog and the bottom bar come with
// the town view's interface).
//
//   BuildingPanels::Register();                           // once at start-up, with the other panels
//   auto made = BuildingPanels::PlaceCityInterface(ui);   // when the city scene is built
#include <vector>

#include "engine/GameObject.h"

class UIManager;

class BuildingPanels {
public:
    BuildingPanels() = delete;
    static void Register();
    // Makes the permanent pieces under the interface root unless they exist already,
    // and gives those it made (for the scene to drop them when it goes).
    static std::vector<engine::GameObject*> PlaceCityInterface(UIManager* ui);
};
