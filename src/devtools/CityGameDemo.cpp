#include "devtools/CityGameDemo.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <string>

#include "city/MapBuildingManager.h"
#include "city/PiaoFuXiangZiManager.h"
#include "core/CityScene.h"
#include "core/GameDataManager.h"
#include "core/NetworkManager.h"
#include "core/ResourcesManager.h"
#include "data/GameConfig.h"
#include "data/TemplateDataManager.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/storage/Files.h"
#include "engine/storage/KeyValueStore.h"

using namespace engine;

namespace devtools {
namespace {

// The scratch folder, so the player's own data folder and stored values are never touched.
bool UseContentCopy() {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path dir = fs::temp_directory_path(ec) / "quorvane-citygame";
    fs::create_directories(dir, ec);
    for (const auto& entry : fs::directory_iterator(QUORVANE_DEFAULT_CONTENT_DIR, ec))
        if (entry.is_regular_file())
            fs::copy_file(entry.path(), dir / entry.path().filename(), fs::copy_options::overwrite_existing,
                          ec);
    if (ec) {
        Log::Error("citygame: cannot copy the content folder to " + dir.string() + ": " + ec.message());
        return false;
    }
    Application::SetPersistentDataPath(dir.string());
    KeyValueStore::Load(KeyValueStore::DefaultPath());
    if (Settings::GetInt("citygame.fresh", 0) == 1) {
        Files::Remove(Files::PersistentPath(GameDataManager::GAMEDATAFILENAME));
        KeyValueStore::DeleteAll();
    }
    Log::Info("citygame: persistent folder " + dir.string());
    return true;
}

void EnterCity() { SceneManager::LoadScene(CityScene::NAME); }

void BuildCityGame(Scene&) {
    if (!UseContentCopy()) return;
    if (auto loaded = LoadLikeTheLaunch(); !loaded) {
        Log::Error("citygame: " + loaded.error());
        return;
    }
    NetworkManager::LoadUUID();
    NetworkManager::GetServerTime(EnterCity, [](bool ok) {
        if (ok) return;
        // Without the game server the login cannot run either; the city shows its retry dialog.
        NetworkManager::GameStartTime = static_cast<int32_t>(std::time(nullptr));
        Log::Warning("citygame: no server time; using this computer's clock");
        EnterCity();
    });
}

RecordStatus Step(RecordStatus s, const char* step) {
    return s ? s : RecordStatus::Fail(std::string(step) + ": " + s.error());
}

}  // namespace

RecordStatus LoadLikeTheLaunch() {
    MapBuildingManager& map = MapBuildingManager::Instance();
    if (auto s = Step(TemplateDataManager::LoadAllTemplateData(), "data tables"); !s) return s;
    if (auto s = Step(ResourcesManager::LoadResources(), "resources"); !s) return s;
    if (auto s = Step(GameConfig::LoadConfig(), "configuration"); !s) return s;
    if (auto s = Step(ResourcesManager::LoadMapInitData(), "map file"); !s) return s;
    map.CreateMapParent();
    if (auto s = Step(map.LoadMapEditorData(), "map layers"); !s) return s;
    if (auto s = Step(map.GenerateTileMap(), "tiles"); !s) return s;
    PiaoFuXiangZiManager::UpdatePiaoFuBoxList();
    if (auto tips = ResourcesManager::LoadText(GameConfig::tipsfile())) {
        GameConfig::loadingTipStr.clear();
        size_t start = 0;
        while (start < tips->size()) {
            size_t end = std::min(tips->find('\n', start), tips->size());
            std::string line = tips->substr(start, end - start);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (!line.empty()) GameConfig::loadingTipStr.push_back(line);
            start = end + 1;
        }
    }
    return RecordStatus::Ok();
}

void RegisterCityGameDemo() { SceneManager::Register("citygame", BuildCityGame); }

}  // namespace devtools
