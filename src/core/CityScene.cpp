#include "core/CityScene.h"

#include "city/CameraControl.h"
#include "city/CameraManager.h"
#include "city/ControlManager.h"
#include "core/GameMain.h"
#include "core/SceneSingleton.h"
#include "core/ui/UIManager.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "mainscreen/MainScreenHud.h"
#include "panels/BuildingPanels.h"

using namespace engine;

namespace {

// The launch has loaded the data, the map and the time by now.
void Build(Scene&) {
    SceneSingletonRoot::Place();
    UIManager* ui = UIManager::Place();
    MainScreenHud* hud = MainScreenHud::Place(ui);
    for (GameObject* made : BuildingPanels::PlaceCityInterface(ui))
        if (hud) hud->placed.emplace_back(made);  // dropped with the scene
    // The developer console: without the developer switch it has no controls.
    if (CityScene::placeDeveloperTools) CityScene::placeDeveloperTools(ui);
    CameraManager::Instance().Init();
    CameraControl::CreateCityCamera();
    ControlManager::Place();
    // The main object logs in and rebuilds the city on its first frame.
    GameObject::Create("GameMain")->AddComponent<GameMain>();
}

}  // namespace

void CityScene::Register() { SceneManager::Register(NAME, Build); }
