#pragma once
// The keeper of the saved city: the city record with its buildings and
// roads, the path-search grid, the queries the game asks about them, and the
// whole local save of both records.
//
//   GameDataManager::AddBuilding(record);           // joins the city and saves
//   if (!GameDataManager::HadTownHall()) ...        // a new city is laid out
//   GameDataManager::SavePlayerData();              // "playerdata" written whole
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/GameData.h"

class Bag;

class GameDataManager {
public:
    GameDataManager() = delete;
    static inline const std::string GAMEDATAFILENAME = "playerdata";

    // The city record.
    static inline GameData gameData;
    // The path-search grid [x][y]: 1 blocks, 0 and -1 are open.
    static inline std::vector<std::vector<int32_t>> gridArray;

    static std::vector<std::shared_ptr<StructureData>>& buildings() { return gameData.buildings; }
    static std::vector<std::shared_ptr<RoadNodeSerialize>>& roadList() { return gameData.roadList; }
    // The player's bag, or null before there is a player.
    static Bag* bag();

    // Whether a building's template is the town hall.
    static bool HadTownHall();
    // Replaces the record of the same instance id in place, or appends it;
    // then the road sprites are chosen again and the game is saved.
    static void AddBuilding(const std::shared_ptr<StructureData>& building);
    // Registers a road tile's record (once); with its tile on the map its cell opens in the grid.
    static void AddRoadNode(const std::shared_ptr<RoadNodeSerialize>& road);
    // The highest instance id in the city plus 1; 1 for an empty city.
    static int32_t GetStructureNewInstanceId();
    // The first hero house without a resident, or null.
    static StructureData* FindEmptyHeroHouse();
    // The hero house with that instance id, or null.
    static StructureData* GetHeroHouse(int32_t insId);
    // Every road tile chooses its sprite from its neighbours.
    static void CheckAllRoadsState();
    // The warehouse limit per item: the summed stock of all warehouses, those under construction included.
    static int32_t GetWareHouseLimitCout();
    // Prosperity of the buildings not under construction plus that of every road tile.
    static int32_t ProsperityValue();
    // Water and steam of every building, those under construction included.
    static int32_t WaterValue();
    static int32_t SteamValue();

    // The city JSON, every building's LogoutTime stamped with the game clock first.
    static std::string GetStructuresJson();
    // The whole local save: the player's lastSaveTime stamped, then
    // "<city JSON>|<player JSON>" written to "playerdata" in one piece.
    static void SavePlayerData();
    // Shows or hides every building's object but the one being placed (the map edit mode's eye button).
    static void SetAllBuildingsObjEnabled(bool enabled);
};
