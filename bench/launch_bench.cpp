// The launch with the data already installed, headless: from the launch scene
// (logo, list fetch, the load routine, the time request) until the city scene
// is in, against the local server started here on a free port. And the program
// itself playing 6600 frames of a new player's city at 1280x720, drawing every
// frame as before (the cache off), through the cached map layers, and drawing
// only the last frame (--draw-every 0), side by side.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "city/MapBuildingManager.h"
#include "core/CityScene.h"
#include "core/GameInitScene.h"
#include "core/GameSetup.h"
#include "core/NetworkManager.h"
#include "core/ResourcesManager.h"
#include "data/GameConfig.h"
#include "data/LocalizationManager.h"
#include "data/TemplateDataManager.h"
#include "devtools/DemoScenes.h"
#include "devtools/ScratchData.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "engine/net/Http.h"
#include "engine/platform/Analytics.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// build/quorvane-server on a free port, serving the shipped data files.
class Server {
public:
    explicit Server(const fs::path& root) {
        fs::create_directories(root / "store");
        std::string binary = std::string(QUORVANE_BINARY_DIR) + "/quorvane-server";
        std::vector<std::string> args = {binary,
                                         "--port",
                                         "0",
                                         "--content",
                                         QUORVANE_DEFAULT_CONTENT_DIR,
                                         "--store",
                                         (root / "store").string()};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        int out[2];
        if (pipe2(out, O_CLOEXEC) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            dup2(out[1], STDOUT_FILENO);
            execv(binary.c_str(), argv.data());
            _exit(127);
        }
        close(out[1]);
        std::string line;
        char c = 0;
        pollfd p{out[0], POLLIN, 0};
        while (poll(&p, 1, 10000) > 0 && read(out[0], &c, 1) == 1 && c != '\n') line += c;
        close(out[0]);
        const std::string prefix = "listening on ";
        if (line.rfind(prefix, 0) == 0) url_ = "http://" + line.substr(prefix.size());
    }
    ~Server() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;
    const std::string& url() const { return url_; }

private:
    pid_t pid_ = -1;
    std::string url_;
};

// Frames until the city scene is in; false after 60 s of real time.
bool LaunchToCity() {
    SceneManager::LoadScene(GameInitScene::NAME);
    auto start = std::chrono::steady_clock::now();
    while (SceneManager::ActiveScene()->name() != CityScene::NAME) {
        if (std::chrono::steady_clock::now() - start > std::chrono::seconds(60)) return false;
        Http::Client().WaitForActivity(0);
        Engine::RunFrame();
    }
    return true;
}

void BM_LaunchToCityWithLocalData(benchmark::State& state) {
    Log::SetConsoleLevel(LogLevel::Warning);
    fs::path root = fs::temp_directory_path() / ("quorvane-launch-bench-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::path data = root / "data";
    fs::create_directories(data);
    // The installed data: the shipped files with their list, the version the server has.
    for (const auto& e : fs::directory_iterator(QUORVANE_DEFAULT_CONTENT_DIR))
        if (e.is_regular_file()) fs::copy_file(e.path(), data / e.path().filename());
    {
        Server server(root);
        if (server.url().empty()) {
            state.SkipWithError("the local server did not start");
        } else {
            EngineOptions o;
            o.headless = true;
            o.dt = 1.0 / 60.0;
            o.width = 480;
            o.height = 270;
            o.persistentDir = data.string();
            Engine::Init(o);
            Settings::Set("fileServer", server.url());
            Settings::Set("gameServer", server.url());
            core::RegisterGame();
            devtools::RegisterDeveloperScenes();
            int frames = 0;
            for (auto _ : state) {
                state.PauseTiming();
                SceneManager::LoadScene("demo");
                Engine::RunFrames(2);
                devtools::ForgetLoadedGame();
                int64_t before = Time::frameCount();
                state.ResumeTiming();
                if (!LaunchToCity()) {
                    state.SkipWithError("the launch did not reach the city");
                    break;
                }
                frames = static_cast<int>(Time::frameCount() - before);
            }
            state.counters["frames"] = frames;
            devtools::ForgetLoadedGame();
            Engine::Shutdown();
        }
    }
    fs::remove_all(root);
}

// state.range(0): draw every Nth frame; range(1): the cached map layers on (1) or off (0).
void BM_PlayCityHeadless(benchmark::State& state) {
    const int drawEvery = static_cast<int>(state.range(0));
    const bool cache = state.range(1) != 0;
    fs::path root = fs::temp_directory_path() / ("quorvane-play-bench-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    {
        Server server(root);
        if (server.url().empty()) state.SkipWithError("the local server did not start");
        const std::string command = std::string(QUORVANE_BINARY_DIR) +
                                    "/quorvane --headless --scene citygame --frames 6600 --persistent-dir " +
                                    (root / "play").string() + " --game-server " + server.url() +
                                    " --draw-every " + std::to_string(drawEvery) +
                                    " --set render.cacheMap=" + (cache ? "true" : "false") + " > " +
                                    (root / "play.log").string() + " 2>&1";
        for (auto _ : state) {
            if (server.url().empty()) break;
            if (std::system(command.c_str()) != 0) state.SkipWithError("the run failed (see play.log)");
        }
    }
    fs::remove_all(root);
}

}  // namespace

BENCHMARK(BM_LaunchToCityWithLocalData)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlayCityHeadless)
    ->ArgNames({"drawEvery", "cache"})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({0, 1})
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();
