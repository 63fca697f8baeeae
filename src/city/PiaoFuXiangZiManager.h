#pragma once
// The keeper of the floating salvage boxes on the map border. Until the boxes
// are built, the map's calls land here and are passed over with one log line.
#include <cstdint>

#include "engine/Math.h"

class PiaoFuXiangZiManager {
public:
    PiaoFuXiangZiManager() = delete;
    // A map tile the boxes may float on: its point, its cell and the map's row count.
    static void AddAllTileMapData(engine::Vector3 pos, int32_t x, int32_t y, int32_t rowCount);
    // Places the boxes once the map is built.
    static void UpdatePiaoFuBoxList();
    // The boxes' timer, run by the main object each frame while the game runs.
    static void UpdatePiaoFuBoxTime();
};
