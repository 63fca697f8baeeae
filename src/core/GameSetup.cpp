#include "core/GameSetup.h"

#include "devtools/DemoScenes.h"
#include "devtools/UiDemo.h"
#include "engine/Scene.h"
#include "engine/ui/UISystem.h"

namespace core {

void RegisterGame() {
    engine::ui::UISystem::Install();
    devtools::RegisterDemoScenes();
    devtools::RegisterUiDemo();
}

const char* DefaultScene() { return engine::SceneManager::Exists("GameInit") ? "GameInit" : "demo"; }

}  // namespace core
