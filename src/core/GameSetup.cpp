#include "core/GameSetup.h"

#include "core/CityScene.h"
#include "core/GameInitScene.h"
#include "core/GameSaveSystem.h"
#include "core/PackagedResources.h"
#include "core/ui/CorePanels.h"
#include "devtools/BattleSim.h"
#include "devtools/CheatManager.h"
#include "devtools/CityGameDemo.h"
#include "devtools/CityMapDemo.h"
#include "devtools/DemoScenes.h"
#include "devtools/MapEditorScene.h"
#include "devtools/MotionDemo.h"
#include "devtools/PanelsDemo.h"
#include "devtools/PlaceholderDialogs.h"
#include "devtools/PlatformDemo.h"
#include "devtools/TestScenes.h"
#include "devtools/TestTask.h"
#include "devtools/UiDemo.h"
#include "engine/Scene.h"
#include "engine/ui/UISystem.h"
#include "mainscreen/MainScreenHud.h"

namespace core {

void RegisterGame() {
    engine::ui::UISystem::Install();
    GameSaveSystem::Install();
    CorePanels::Register();
    MainScreenHud::Register();
    PackagedResources::Register();
    RegisterScenes();
}

void RegisterScenes() {
    GameInitScene::Register();
    CityScene::Register();
    devtools::RegisterDemoScenes();
    devtools::RegisterPlatformDemo();
    devtools::RegisterMotionDemo();
    devtools::RegisterUiDemo();
    devtools::RegisterPanelsDemo();
    devtools::RegisterCityMapDemo();
    devtools::RegisterCityGameDemo();
    devtools::RegisterMapEditor();
    devtools::RegisterBattleSim();
    devtools::RegisterTaskDemo();
    devtools::RegisterTestScenes();
    devtools::RegisterPlaceholderDialogs();
    devtools::RegisterDeveloperConsole();
}

const char* DefaultScene() { return engine::SceneManager::Exists("GameInit") ? "GameInit" : "demo"; }

}  // namespace core
