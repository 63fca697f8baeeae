#include "devtools/CityMapDemo.h"

#include <string>

#include "city/CameraControl.h"
#include "city/CameraManager.h"
#include "city/ControlManager.h"
#include "city/MapBuildingManager.h"
#include "city/MapControl.h"
#include "city/MapData.h"
#include "devtools/FullCity.h"
#include "devtools/ScratchData.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/input/GestureRecognizer.h"

using namespace engine;

namespace devtools {
namespace {

// After the camera control has placed the camera: the developer's own view, if asked for.
class CityMapView : public Component {
public:
    const char* TypeName() const override { return "CityMapView"; }
    void Start() override {
        if (auto cell = MapData::ParseBuildings("0," + Settings::GetString("citymap.cell"))) {
            Vector3 p = MapBuildingManager::Instance().GetWorldPosByMapXY(cell->x, cell->y);
            gameObject()->SetPosition({p.x, p.y, -10});
        }
        // Beyond the city's limits: a size of 60 shows the whole map.
        if (Settings::Find("citymap.zoom"))
            if (auto* cam = gameObject()->GetComponent<Camera>())
                cam->orthographicSize = static_cast<float>(Settings::GetDouble("citymap.zoom", 18));
    }
};

void BuildCityMap(Scene&) {
    if (!UseScratchData("quorvane-citymap")) return;
    if (auto s = LoadLikeTheLaunch(); !s) {
        Log::Error("citymap: " + s.error());
        return;
    }
    MapBuildingManager& map = MapBuildingManager::Instance();
    // A new player's city; "--set citymap.area=K" shows it after K purchases, and
    // "--set citymap.full=1" every area open with a full city on it.
    const bool full = Settings::GetBool("citymap.full");
    map.GenerateArea(full ? EveryAreaOpen() : Settings::GetInt("citymap.area", 0));
    if (full) LayFullCity();

    GameObject* camObj = CameraControl::CreateCityCamera();
    ControlManager::Place()->ControlAttach(&MapControl::Instance());
    camObj->AddComponent<CityMapView>();
    CameraManager::Instance().Init();
    Log::Info("citymap: " + std::to_string(map.rowCount()) + " x " + std::to_string(map.columnCount()) +
              " tiles, camera on \"" + map.initBuildings + "\"");
}

}  // namespace

void RegisterCityMapDemo() {
    SceneManager::Register("citymap", BuildCityMap);
    Settings::Declare({"citymap.area", "citymap.cell", "citymap.zoom", "citymap.full"});
}

}  // namespace devtools
