#pragma once
// The floating salvage boxes on the map border: ten boxes on ten random border
// tiles, salvaged by a tap and five seconds' wait for up to three weighted
// rewards from the loot of the player's current chapter, within a daily limit;
// every 1200 s of running game they move to ten new spots and show again.
// The spots, the boxes and the regeneration timer belong to the loaded game.
//
//   PiaoFuXiangZiManager::AddAllTileMapData(pos, x, y, rows);   // the map, for every tile
//   PiaoFuXiangZiManager::UpdatePiaoFuBoxList();                // the launch, once the map is built
//   PiaoFuXiangZiManager::UpdatePiaoFuBoxTime();                // the main object, each frame of play
#include <cstdint>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

class PiaoFuBoxRandomTemplate;
class PiaoFuXiangZi;

class PiaoFuXiangZiManager {
public:
    PiaoFuXiangZiManager() = delete;
    static constexpr int32_t MAX_BOX_COUNT = 10;
    static constexpr int32_t MAX_GET_COUNT = 3;
    static constexpr float UP_DATA_BOX_TIME = 1200;
    static inline const char* const BoxNamePrefix = "PiaoFuBox";

    // ---- the loaded game's state
    static std::vector<engine::Vector3>& AllBoxPosData();               // every border tile's point
    static std::vector<engine::Handle<PiaoFuXiangZi>>& PiaoFuBoxScr();  // the boxes, in the order made
    static float& currUpdateTime();                                     // seconds since the last regeneration

    // A map tile the boxes may float on: it joins the spots when it lies on the border
    // (x = 0, y = 0, x + 1 = rows or y + 1 = rows; the row count serves for both).
    static void AddAllTileMapData(engine::Vector3 pos, int32_t x, int32_t y, int32_t rowCount);
    // The spots of the map built before go (the map builds its tiles again).
    static void ClearTileMapData() { AllBoxPosData().clear(); }
    // Ten boxes on ten new random spots (as many as there are spots when fewer).
    static void UpdatePiaoFuBoxList();
    // The frame step: the regeneration timer, then every box's salvage.
    static void UpdatePiaoFuBoxTime();
    // A new day since the last save clears the day's count; then the boxes move.
    static void GeneratePiaoFuBoxInstance();
    // True while the day's count is at most the chapter's limit; otherwise the limit toast.
    static bool CheckIsCanGetReward();
    // Pays out a finished salvage: up to three rewards while the limit allows.
    static void OnClickBox();
    // One weighted reward of the loot record, into the purse or bag, saved; the day's count + 1.
    static void GetReward(const PiaoFuBoxRandomTemplate& loot);
    // Ten distinct spots drawn at random (all of them when there are fewer).
    static std::vector<engine::Vector3> GetRandomData();
    // A new box from the template "Building/building_salvage", or null.
    static engine::GameObject* LoadBuildingBox();
    // The loot record of the player's current chapter, or null.
    static const PiaoFuBoxRandomTemplate* CurrentLoot();
    // The box template and the salvage display, with their placeholder art.
    static void RegisterTemplates();
};
