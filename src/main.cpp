// quorvane: a steampunk city builder. Parses the command line, starts the
// engine and opens the launch scene (or the developer scene asked for).
#include <cstdio>
#include <string>
#include <vector>

#include "core/GameSetup.h"
#include "core/GlobalSetting.h"
#include "devtools/DemoScenes.h"
#include "engine/CommandLine.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/input/InputScript.h"

namespace {

std::string SceneList() {
    std::string list;
    for (const std::string& name : engine::SceneManager::Names()) list += (list.empty() ? "" : ", ") + name;
    return list;
}

std::string Usage() {
    // The shipped defaults decide the server address the help shows.
    engine::Settings::LoadDefaults(engine::Settings::DefaultsFile());
    return engine::CommandLine::Usage(engine::SceneManager::Names(), GlobalSetting::FileServerURL());
}

// "--set" keys that no setting has, each with the nearest known one.
std::vector<std::string> UnknownSettings(const engine::EngineOptions& options) {
    std::vector<std::string> out;
    for (const auto& [key, value] : options.settings) {
        if (engine::Settings::IsKnown(key)) continue;
        std::string nearest = engine::Settings::NearestKnown(key);
        out.push_back("--set: no setting is named '" + key + "'" +
                      (nearest.empty() ? "" : " (the nearest is '" + nearest + "')"));
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    // The scenes, and the settings they read, are known before the engine starts.
    core::RegisterScenes();
    devtools::RegisterDeveloperScenes();
    std::string error;
    auto options = engine::CommandLine::Parse(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "quorvane: %s\n%s", error.c_str(), Usage().c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(Usage().c_str(), stdout);
        return 0;
    }
    if (options->scene && !engine::SceneManager::Exists(*options->scene)) {
        std::fprintf(stderr, "quorvane: no scene named '%s'; the scenes are %s\n", options->scene->c_str(),
                     SceneList().c_str());
        return 2;
    }
    const std::vector<std::string> unknown = UnknownSettings(*options);
    if (options->headless && !unknown.empty()) {
        for (const std::string& line : unknown) std::fprintf(stderr, "quorvane: %s\n", line.c_str());
        return 2;
    }
    if (!engine::Engine::Init(*options)) return engine::Engine::startFailure().exitCode;
    for (const std::string& line : unknown) engine::Log::Warning(line + "; nothing reads it");
    core::RegisterGame();
    devtools::RegisterDeveloperScenes();
    engine::SceneManager::LoadScene(options->scene.value_or(core::DefaultScene()));
    if (!options->script.empty()) engine::InputScriptRunner::InstallFile(options->script);
    int code = engine::Engine::Run();
    engine::Engine::Shutdown();
    return code;
}
