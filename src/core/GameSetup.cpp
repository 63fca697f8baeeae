#include "core/GameSetup.h"

#include "devtools/DemoScenes.h"
#include "devtools/MotionDemo.h"
#include "devtools/PlatformDemo.h"
#include "devtools/UiDemo.h"
#include "engine/Scene.h"
#include "engine/ui/UISystem.h"

namespace core {

void RegisterGame() {
    engine::ui::UISystem::Install();
    devtools::RegisterDemoScenes();
    devtools::RegisterPlatformDemo();
    devtools::RegisterMotionDemo();
    devtools::RegisterUiDemo();
}

const char* DefaultScene() { return engine::SceneManager::Exists("GameInit") ? "GameInit" : "demo"; }

}  // namespace core
