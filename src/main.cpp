// quorvane: a steampunk city builder. Parses the command line, starts the
// engine and opens the launch scene (or the developer scene asked for).
#include <cstdio>
#include <string>

#include "core/GameSetup.h"
#include "engine/CommandLine.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/input/InputScript.h"

int main(int argc, char** argv) {
    std::string error;
    auto options = engine::CommandLine::Parse(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "quorvane: %s\n%s", error.c_str(), engine::CommandLine::Usage());
        return 2;
    }
    if (options->help) {
        std::fputs(engine::CommandLine::Usage(), stdout);
        return 0;
    }
    if (!engine::Engine::Init(*options)) {
        std::fprintf(stderr, "quorvane: the engine could not start (see the log above)\n");
        return 1;
    }
    core::RegisterGame();
    std::string scene = options->scene.empty() ? core::DefaultScene() : options->scene;
    if (!engine::SceneManager::Exists(scene)) {
        std::fprintf(stderr, "quorvane: no scene named '%s'\n", scene.c_str());
        engine::Engine::Shutdown();
        return 2;
    }
    engine::SceneManager::LoadScene(scene);
    if (!options->script.empty()) engine::InputScriptRunner::InstallFile(options->script);
    int code = engine::Engine::Run();
    engine::Engine::Shutdown();
    return code;
}
