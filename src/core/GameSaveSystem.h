#pragma once
// Writes the local save once a frame: the changes of a frame mark the save due
// (GameDataManager::SavePlayerData) and the end of the frame writes it once;
// the engine's shut-down (quitting) writes one still due.
#include "engine/Engine.h"

class GameSaveSystem : public engine::EngineSystem {
public:
    const char* Name() const override { return "GameSave"; }
    void EndFrame() override;
    void Shutdown() override;
    // Adds the system to the running engine once.
    static void Install();
};
