/*
 * Brings the engine and the game up inside the test process, waits for them, and reads back what
 * the game and the server stored. Start leaves running_ and server_ for the later calls: Stop acts
 * only once the engine is up, and RunUntilRunning waits for an upload only when a server was
 * given. The game's tables live outside this object, so they are emptied through ResetGame on both
 * sides of a run.
 */
#include "support/CityGame.h"

#include <gtest/gtest.h>

#include "city/MapBuildingManager.h"
#include "core/CityScene.h"
#include "core/GameDataManager.h"
#include "core/GameMain.h"
#include "core/GameSetup.h"
#include "core/LocalDataManager.h"
#include "core/NetworkManager.h"
#include "core/PlayerDataHooks.h"
#include "core/ResourcesManager.h"
#include "data/AreaExtend.h"
#include "data/GameConfig.h"
#include "data/LocalizationManager.h"
#include "data/TemplateDataManager.h"
#include "devtools/CityGameDemo.h"
#include "devtools/DemoScenes.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/net/Http.h"
#include "engine/storage/KeyValueStore.h"
#include "support/Frames.h"
#include "support/HeadlessEngine.h"
#include "support/TempDir.h"

namespace testsupport {
namespace {

// Besides the loaded tables this lets go of a held clock, so a time fixed by one test does not
// reach the next.
void ResetGame() {
    devtools::ForgetLoadedGame();
    PlayerDataHooks::HoldClock(std::nullopt);
}

}  // namespace

CityGame::CityGame(std::filesystem::path persistentDir, int width, int height)
    : folder_(std::move(persistentDir)), width_(width), height_(height) {}

CityGame::~CityGame() { Stop(); }

bool CityGame::Start(const LocalServer* server, int32_t clock) {
    Stop();
    server_ = server;
    std::filesystem::create_directories(folder_);
    // Only files that are not there yet are copied, so a second start on the same folder keeps
    // whatever the first one changed.
    for (const auto& entry : std::filesystem::directory_iterator(QUORVANE_DEFAULT_CONTENT_DIR))
        if (entry.is_regular_file() && !std::filesystem::exists(folder_ / entry.path().filename()))
            std::filesystem::copy_file(entry.path(), folder_ / entry.path().filename());
    if (!std::filesystem::exists(folder_ / "username")) WriteFile(folder_ / "username", kPlayerId);

    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    engine::EngineOptions options = HeadlessEngine::Options(folder_.string(), width_, height_, 1234);
    // Port 9 (discard) on the loopback: a game server that is not there.
    options.gameServer = server ? server->baseUrl() : "http://127.0.0.1:9";
    options.fileServer = options.gameServer;
    options.settings.emplace_back("openGuide", tutorial_ ? "1" : "0");
    options.drawEvery = drawing_ ? 1 : 0;
    if (!engine::Engine::Init(options)) {
        ADD_FAILURE() << "headless engine did not start";
        return false;
    }
    // Set before the loads, so that Stop still shuts the engine down when one of them fails and
    // Start returns false.
    running_ = true;
    ResetGame();
    // Stored before the loads, so the tests can expect English text whatever language the folder
    // held.
    engine::KeyValueStore::SetInt(LocalizationManager::LASTLANGUAGE, LocalizationManager::English);
    core::RegisterGame();
    devtools::RegisterDeveloperScenes();
    if (auto loaded = devtools::LoadLikeTheLaunch(); !loaded) {
        ADD_FAILURE() << loaded.error();
        return false;
    }
    NetworkManager::LoadUUID();
    // The launch's last step: the server's time, then the city scene is let in.
    NetworkManager::GameStartTime = clock;
    engine::SceneManager::LoadScene(CityScene::NAME);
    Frames(1);
    return true;
}

void CityGame::Stop() {
    // Returns at once when no engine runs, which lets Start and the destructor call it without
    // asking.
    if (!running_) return;
    // The engine goes down first, so its scenes are gone before the tables they use are emptied.
    engine::Engine::Shutdown();
    ResetGame();
    running_ = false;
}

void CityGame::Frames(int n) { engine::Engine::RunFrames(n); }

bool CityGame::RunUntil(const std::function<bool()>& done, double maxSeconds) {
    return RunFramesUntil(done, maxSeconds);
}

GameMain* CityGame::Main() { return GameMain::Instance(); }

bool CityGame::RunUntilRunning(double maxSeconds) {
    // The server may have served an earlier start. If it has already counted one upload, only a
    // second one ends the wait.
    long postsBefore = server_ ? server_->Count("postplayer") : 0;
    bool ok = RunUntil(
        [&] {
            GameMain* main = Main();
            if (!main || main->GameStep() != GameMain::GAMESTEP_GAMERUNNING) return false;
            return !server_ || server_->Count("postplayer") > postsBefore;
        },
        maxSeconds);
    // The uploads are on their way once asked for; the server counts a request before it
    // stores it, so the answers are given a moment to come back (a refused or hanging one
    // is not waited for long).
    if (ok && server_) RunUntil([] { return engine::Http::PendingCount() == 0; }, 2.0);
    return ok;
}

bool CityGame::SaveExists() const {
    // The save as the game leaves it: a write under way finishes first.
    GameDataManager::WaitForSaveWrite();
    return std::filesystem::exists(SavePath());
}
std::string CityGame::SaveText() const { return SaveExists() ? ReadFile(SavePath()) : std::string(); }

std::string CityGame::ServerCity(const LocalServer& server) {
    auto path = server.storeDir() / (std::string(kPlayerId) + ".city.json");
    return std::filesystem::exists(path) ? ReadFile(path) : std::string();
}

std::string CityGame::ServerPlayer(const LocalServer& server) {
    auto path = server.storeDir() / (std::string(kPlayerId) + ".player.json");
    return std::filesystem::exists(path) ? ReadFile(path) : std::string();
}

}  // namespace testsupport
