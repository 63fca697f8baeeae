/*
 * Ties the due save to the engine's end of frame and its shut-down.
 */
#include "core/GameSaveSystem.h"

#include <memory>

#include "core/GameDataManager.h"

void GameSaveSystem::EndFrame() { GameDataManager::WriteDueSave(); }

void GameSaveSystem::Shutdown() { GameDataManager::FlushSave(); }

void GameSaveSystem::Install() {
    // Makes repeated calls harmless by keeping the system already there.
    if (engine::Engine::FindSystem<GameSaveSystem>()) return;
    engine::Engine::AddSystem(std::make_unique<GameSaveSystem>(), engine::SystemOrder::Platform);
}
