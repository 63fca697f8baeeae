#include "core/GameInitScene.h"

#include "core/SceneSingleton.h"
#include "core/UI_GameInit.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/ui/Builder.h"

using namespace engine;

namespace {

void Build(Scene&) {
    SceneSingletonRoot::Place();
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->AddComponent<Camera>()->backgroundColor = ui::Theme::Get().tealDark;
    ui::Canvas* canvas = ui::MakeCanvas(GameInitScene::NAME, 0);
    UI_GameInit::Build(*canvas->gameObject());
}

}  // namespace

void GameInitScene::Register() {
    SceneManager::Register(NAME, Build);
    // The updater's limits (UI_GameInit reads them with its own defaults).
    Settings::Declare({"downloadsInFlight", "downloadMaxFileBytes"});
    // The tutorial's switch over the data's (GameConfig::LoadConfig reads it).
    Settings::Declare({"openGuide"});
}
