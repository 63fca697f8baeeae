#include "core/GameSetup.h"

#include "devtools/DemoScenes.h"
#include "devtools/MotionDemo.h"
#include "devtools/PlatformDemo.h"
#include "engine/Scene.h"

namespace core {

void RegisterGame() {
    devtools::RegisterDemoScenes();
    devtools::RegisterPlatformDemo();
    devtools::RegisterMotionDemo();
}

const char* DefaultScene() { return engine::SceneManager::Exists("GameInit") ? "GameInit" : "demo"; }

}  // namespace core
