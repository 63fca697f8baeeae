/*
 * Redirects the program's persistent data to a temporary copy of the content folder, runs the
 * launch's load steps over it, and clears the loaded state again. UseScratchData has to come
 * before LoadLikeTheLaunch, or the loads read whichever data folder was set before.
 */
#include "devtools/ScratchData.h"

#include <filesystem>

#include "core/LoadedGame.h"
#include "core/ResourcesManager.h"
#include "core/UI_GameInit.h"
#include "data/GameTables.h"
#include "data/LocalizationManager.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/platform/Analytics.h"
#include "engine/storage/Files.h"
#include "engine/storage/KeyValueStore.h"

using namespace engine;

namespace devtools {

bool UseScratchData(const std::string& folderName) {
    std::error_code ec;
    std::filesystem::path dir = std::filesystem::temp_directory_path(ec) / folderName;
    // Returning here leaves the previous persistent folder and key-value store in use.
    if (!Files::CopyFolder(QUORVANE_DEFAULT_CONTENT_DIR, dir.string())) return false;
    // The path is switched before DefaultPath is asked, so that the store loaded next belongs to
    // the scratch folder.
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
    LoadedGame::Forget();
    GameTables::Forget();
    // What the launch set up for the run: the language, the art tables and map record, analytics.
    LocalizationManager::ResetInstance();
    ResourcesManager::Clear();
    Analytics::Reset();
}

}  // namespace devtools
