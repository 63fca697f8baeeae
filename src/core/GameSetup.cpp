/*
 * Plugs the game into the engine: each module brings its own Install or Register function, and
 * this code fixes which ones run and in what order, with the two systems first and the scenes
 * last.
 */
#include "core/GameSetup.h"

#include "army/combat/CombatArt.h"
#include "core/CityScene.h"
#include "core/GameInitScene.h"
#include "core/GameSaveSystem.h"
#include "core/PackagedResources.h"
#include "core/ui/CorePanels.h"
#include "engine/Scene.h"
#include "engine/ui/UISystem.h"
#include "mainscreen/MainScreenHud.h"
#include "panels/BuildingPanels.h"
#include "panels/heroes/ChapterPanels.h"
#include "panels/heroes/HeroPanels.h"
#include "panels/heroes/StagePanels.h"
#include "panels/shop/ShopPanels.h"

namespace core {

void RegisterGame() {
    engine::ui::UISystem::Install();
    GameSaveSystem::Install();
    CorePanels::Register();
    MainScreenHud::Register();
    HeroPanels::Register();
    ChapterPanels::Register();
    PackagedResources::Register();
    BuildingPanels::Register();
    CombatArt::Register();
    StagePanels::Register();
    ShopPanels::Register();
    RegisterScenes();
}

void RegisterScenes() {
    GameInitScene::Register();
    CityScene::Register();
}

// Looked up on each call, so ask after the scenes are registered; "demo" is returned without a
// check that it exists.
const char* DefaultScene() { return engine::SceneManager::Exists("GameInit") ? "GameInit" : "demo"; }

}  // namespace core
