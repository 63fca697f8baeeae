#include "core/GameSetup.h"

#include "core/PackagedResources.h"
#include "devtools/CityMapDemo.h"
#include "devtools/DemoScenes.h"
#include "devtools/MotionDemo.h"
#include "devtools/PlatformDemo.h"
#include "devtools/UiDemo.h"
#include "engine/Scene.h"
#include "engine/ui/UISystem.h"

namespace core {

void RegisterGame() {
    engine::ui::UISystem::Install();
    PackagedResources::Register();
    devtools::RegisterDemoScenes();
    devtools::RegisterPlatformDemo();
    devtools::RegisterMotionDemo();
    devtools::RegisterUiDemo();
    devtools::RegisterCityMapDemo();
}

const char* DefaultScene() { return engine::SceneManager::Exists("GameInit") ? "GameInit" : "demo"; }

}  // namespace core
