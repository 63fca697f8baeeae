/*
 * Prepares a scratch copy of the content, runs the launch's loads and asks for the server's time,
 * and only then loads the city scene. Each step gates the next, so a failed copy or load ends the
 * build without a city. The city is entered from the time request's callbacks, not from the
 * builder itself, which returns after making the request.
 */
#include "devtools/CityGameDemo.h"

#include "devtools/ScratchData.h"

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

bool UseContentCopy() {
    if (!UseScratchData("quorvane-citygame")) return false;
    // The wipe waits until the scratch folder is in use, because the save's path is looked up at
    // that moment.
    if (Settings::GetInt("citygame.fresh", 0) == 1) {
        Files::Remove(Files::PersistentPath(GameDataManager::GAMEDATAFILENAME));
        KeyValueStore::DeleteAll();
    }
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
        // The success case is left to EnterCity, the first callback; carrying on here would load
        // the city twice.
        if (ok) return;
        // Without the game server the login cannot run either; the city shows its retry dialog.
        NetworkManager::GameStartTime = static_cast<int32_t>(std::time(nullptr));
        Log::Warning("citygame: no server time; using this computer's clock");
        EnterCity();
    });
}

}  // namespace

void RegisterCityGameDemo() {
    SceneManager::Register("citygame", BuildCityGame);
    Settings::Declare({"citygame.fresh"});
}

}  // namespace devtools
