#pragma once
// The headless engine every benchmark runs on: dummy drivers, software renderer,
// fixed 1/60 s step, warnings only on the console.
#include <filesystem>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace benchsupport {

inline bool StartHeadless(
    int width = 1280, int height = 720,
    const std::string& persistentDir = (std::filesystem::temp_directory_path() / "quorvane-bench").string()) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    engine::EngineOptions o;
    o.headless = true;
    o.dt = 1.0 / 60.0;
    o.width = width;
    o.height = height;
    o.persistentDir = persistentDir;
    // The game as a player who has done the tutorial plays it (the tutorial's own benchmark
    // starts its guides itself).
    o.settings.emplace_back("openGuide", "0");
    return engine::Engine::Init(o);
}

}  // namespace benchsupport
