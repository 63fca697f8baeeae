#include "devtools/ScratchData.h"

#include <filesystem>

#include "city/MapBuildingManager.h"
#include "core/GameDataManager.h"
#include "core/GameMain.h"
#include "core/LocalDataManager.h"
#include "core/NetworkManager.h"
#include "core/ResourcesManager.h"
#include "core/RoutineRunner.h"
#include "core/UI_GameInit.h"
#include "data/GameConfig.h"
#include "data/LocalizationManager.h"
#include "data/TemplateDataManager.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/platform/Analytics.h"
#include "engine/storage/Files.h"
#include "engine/storage/KeyValueStore.h"

using namespace engine;

namespace devtools {

bool UseScratchData(const std::string& folderName) {
    std::error_code ec;
    std::filesystem::path dir = std::filesystem::temp_directory_path(ec) / folderName;
    if (!Files::CopyFolder(QUORVANE_DEFAULT_CONTENT_DIR, dir.string())) return false;
    Application::SetPersistentDataPath(dir.string());
    KeyValueStore::Load(KeyValueStore::DefaultPath());
    Log::Info("scratch data folder " + dir.string());
    return true;
}

RecordStatus LoadLikeTheLaunch() {
    for (const UI_GameInit::LoadStep& step : UI_GameInit::LoadSteps())
        if (auto s = step.run(); !s) return RecordStatus::Fail(std::string(step.done) + ": " + s.error());
    UI_GameInit::ReadLoadingTips();
    return RecordStatus::Ok();
}

void ForgetLoadedGame() {
    // The routine host outlives scenes: a login answer still on its way or a rebuild
    // still laying out the city would otherwise go on with the records emptied below.
    if (RoutineRunner* host = RoutineRunner::Find()) Routines::StopAll(host);
    TemplateDataManager::ClearAllTemplateData();
    GameConfig::ResetConfig();
    GameConfig::loadingTipStr.clear();
    LocalizationManager::ResetInstance();
    ResourcesManager::Clear();
    MapBuildingManager::ResetInstance();
    NetworkManager::GameStartTime = 0;
    NetworkManager::realTime = 0;
    NetworkManager::uuid.clear();
    Analytics::Reset();
    GameDataManager::gameData = GameData{};
    GameDataManager::gridArray.clear();
    GameMain::player.reset();
    LocalDataManager::openProductIds.clear();
}

}  // namespace devtools
