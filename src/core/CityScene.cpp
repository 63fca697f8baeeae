#include "core/CityScene.h"

#include "city/CameraControl.h"
#include "city/CameraManager.h"
#include "city/CityCameraInput.h"
#include "city/MapBuildingManager.h"
#include "core/SceneSingleton.h"
#include "core/ui/UIManager.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

using namespace engine;

namespace {

// Lays out the open land until the player record says how far the city has grown.
class CityStart : public Component {
public:
    const char* TypeName() const override { return "CityStart"; }
    void Start() override { MapBuildingManager::Instance().GenerateArea(0); }
};

void Build(Scene&) {
    SceneSingletonRoot::Place();
    UIManager::Place();
    CameraManager::Instance().Init();
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    auto* cam = camObj->AddComponent<Camera>();
    cam->backgroundColor = Color::FromHex(0x1B252B);
    camObj->AddComponent<CameraControl>();
    camObj->AddComponent<CityCameraInput>();
    GameObject::Create("CityStart")->AddComponent<CityStart>();
}

}  // namespace

void CityScene::Register() { SceneManager::Register(NAME, Build); }
