#pragma once
// The game's data on the headless engine, as most benchmarks start: a fresh
// persistent folder holding a copy of the shipped content, English texts, the
// templates and configuration read, the game clock held, errors only on the console.
#include <filesystem>

#include "BenchEngine.h"
#include "core/PlayerDataHooks.h"
#include "data/GameConfig.h"
#include "data/LocalizationManager.h"
#include "data/TemplateDataManager.h"
#include "engine/Log.h"
#include "engine/storage/Files.h"
#include "engine/storage/KeyValueStore.h"

namespace benchsupport {

inline bool StartWithContent(const std::filesystem::path& dir, int width = 1280, int height = 720) {
    std::filesystem::remove_all(dir);
    if (!StartHeadless(width, height, dir.string())) return false;
    engine::Files::CopyFolder(QUORVANE_DEFAULT_CONTENT_DIR, dir.string());
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    engine::KeyValueStore::SetInt(LocalizationManager::LASTLANGUAGE, LocalizationManager::English);
    LocalizationManager::ResetInstance();
    if (!TemplateDataManager::LoadAllTemplateData() || !GameConfig::LoadConfig()) return false;
    PlayerDataHooks::HoldClock(1700000000);
    return true;
}

}  // namespace benchsupport
