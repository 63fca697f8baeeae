#include "city/PiaoFuXiangZiManager.h"

#include "engine/Log.h"

void PiaoFuXiangZiManager::AddAllTileMapData(engine::Vector3, int32_t x, int32_t y, int32_t) {
    // One line per map build: the first tile of the map is (0, 0).
    if (x == 0 && y == 0) engine::Log::Info("floating boxes: not in the game yet; map tiles not registered");
}

void PiaoFuXiangZiManager::UpdatePiaoFuBoxList() {
    engine::Log::Info("floating boxes: not in the game yet; no boxes placed");
}

void PiaoFuXiangZiManager::UpdatePiaoFuBoxTime() {
    // Called every frame: one line for the whole run.
    static bool told = false;
    if (told) return;
    told = true;
    engine::Log::Info("floating boxes: not in the game yet; their timer does not run");
}
