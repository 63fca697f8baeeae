#include "devtools/CityMapDemo.h"
#include "engine/storage/Files.h"

#include <filesystem>
#include <string>

#include "city/CameraControl.h"
#include "city/CameraManager.h"
#include "city/CityCameraInput.h"
#include "city/MapBuildingManager.h"
#include "city/MapData.h"
#include "core/ResourcesManager.h"
#include "data/GameConfig.h"
#include "data/TemplateDataManager.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/input/GestureRecognizer.h"
#include "engine/storage/KeyValueStore.h"

using namespace engine;

namespace devtools {
namespace {

// The scene reads a scratch copy of the content in the temporary folder, so the
// player's own data folder and stored values are never touched.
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

bool UseContentCopy() {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path dir = fs::temp_directory_path(ec) / "quorvane-citymap";
    if (!Files::CopyFolder(QUORVANE_DEFAULT_CONTENT_DIR, dir.string())) return false;
    Application::SetPersistentDataPath(dir.string());
    KeyValueStore::Load(KeyValueStore::DefaultPath());
    return true;
}

bool Check(const RecordStatus& s, const char* step) {
    if (!s) Log::Error(std::string("citymap: ") + step + ": " + s.error());
    return s.ok();
}

void BuildCityMap(Scene&) {
    if (!UseContentCopy()) return;
    MapBuildingManager& map = MapBuildingManager::Instance();
    // The launch's load order.
    if (!Check(TemplateDataManager::LoadAllTemplateData(), "data tables")) return;
    if (!Check(ResourcesManager::LoadResources(), "resources")) return;
    if (!Check(GameConfig::LoadConfig(), "configuration")) return;
    if (!Check(ResourcesManager::LoadMapInitData(), "map file")) return;
    map.CreateMapParent();
    if (!Check(map.LoadMapEditorData(), "map layers")) return;
    if (!Check(map.GenerateTileMap(), "tiles")) return;
    // A new player's city; "--set citymap.area=K" shows it after K purchases.
    map.GenerateArea(Settings::GetInt("citymap.area", 0));

    GameObject* camObj = CityCameraInput::CreateCityCamera();
    camObj->AddComponent<CityMapView>();
    CameraManager::Instance().Init();
    Log::Info("citymap: " + std::to_string(map.rowCount()) + " x " + std::to_string(map.columnCount()) +
              " tiles, camera on \"" + map.initBuildings + "\"");
}

}  // namespace

void RegisterCityMapDemo() { SceneManager::Register("citymap", BuildCityMap); }

}  // namespace devtools
