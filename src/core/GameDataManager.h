#pragma once
// The keeper of the saved city: the city record with its buildings and
// roads, the path-search grid, the queries the game asks about them, the
// whole local save of both records and its upload, and the login that reads
// the save (or makes a new player and city), applies a new day and the time
// away, and rebuilds the city on the map one item per frame.
//
//   GameDataManager::Login();                       // the city scene's start
//   GameDataManager::AddBuilding(record);           // joins the city and saves
//   if (!GameDataManager::HadTownHall()) ...        // a new city is laid out
//   GameDataManager::SavePlayerData();              // "playerdata" written whole
//   GameDataManager::SaveGameData_Net();            // both halves posted to the game server
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "city/AStar.h"
#include "city/OccupancyGrid.h"
#include "core/GameData.h"
#include "core/GameFiles.h"
#include "data/GuideUnit.h"
#include "engine/Routine.h"

class Bag;
class BuildingTemplate;
class CarPathFinding;
class HeroData;
class NpcPathFinding;
class RoadNode;
class Structure;

namespace engine {
class HttpRequest;
}

class GameDataManager {
public:
    GameDataManager() = delete;
    static inline const std::string GAMEDATAFILENAME = GameFiles::Save;

    // The city record (the loaded game's).
    static GameData& gameData;
    // The loaded game's one occupancy grid.
    static OccupancyGrid& Grid();
    // Its path-search view [x][y]: 1 blocks, 0 and -1 are open.
    static inline const OccupancyGrid::View gridArray{&GameDataManager::Grid, OccupancyGrid::Layer::Path};

    // The tutorial's guides by id (with the data tables: emptied by ClearAllTemplateData).
    static std::map<int32_t, GuideUnit>& guideUnits;
    // Reads the tutorial scripts of the player's language into guideUnits; fails, naming the
    // file, when it is missing, not XML, holds a bad number or a guide id twice.
    static engine::RecordStatus LoadGuideData();

    static std::vector<std::shared_ptr<StructureData>>& buildings() { return gameData.buildings; }
    static std::vector<std::shared_ptr<RoadNodeSerialize>>& roadList() { return gameData.roadList; }
    // The player's bag, or null before there is a player.
    static Bag* bag();

    // ---------------------------------------------------------- buildings
    // Whether a building's template is the town hall.
    static bool HadTownHall();
    // Replaces the record of the same instance id in place, or appends it;
    // then the road sprites are chosen again and the game is saved.
    static void AddBuilding(const std::shared_ptr<StructureData>& building);
    // Takes a building out of the city: a hero living or working in it is set
    // free, the record leaves the list, the object goes, the quests hear of it;
    // then the roads, a save and the top bar's prosperity, water and steam.
    static void DestroyBuilding(Structure* building);
    // The highest instance id in the city plus 1; 1 for an empty city.
    static int32_t GetStructureNewInstanceId();
    // The buildings of the template's small type, at any level and in any state.
    static int32_t GetStructureCount(const BuildingTemplate& buildingTemplate);
    // The kinds a city holds at most one of: 11, 13, 14, 15, 16, 26.
    static bool IsSingleStructure(int32_t smallType);
    // The building with that instance id whose template exists, or null.
    static Structure* GetStructureByInsId(int32_t insId);
    // The record with that instance id, or null.
    static StructureData* GetStructureDataByInsId(int32_t insId);
    // The first building of that small type, or null.
    static Structure* GetStructureBySmallType(int32_t smallType);
    // Every building of that building type.
    static std::vector<Structure*> GetStructuresByeType(int32_t buildingType);
    // The record whose anchor cell is (x, y), or null.
    static StructureData* GetBuildingByMapXY(int32_t x, int32_t y);
    // The first-level templates whose needed town-hall level is `level`, in table order.
    static std::vector<const BuildingTemplate*> GetStructureOpenByCityTownLevel(int32_t level);
    // The first hero house without a resident, or null.
    static StructureData* FindEmptyHeroHouse();
    // The hero house with that instance id, or null.
    static StructureData* GetHeroHouse(int32_t insId);
    static bool HaveHeroHouse();
    // The first of the player's heroes without a hero house, or null.
    static std::shared_ptr<HeroData> FindNoHouseHero();
    // Every road tile chooses its sprite from its neighbours; a record without its tile is logged.
    static void CheckAllRoadsState();

    // ---------------------------------------------------------- roads and routes (GameDataManagerRoads.cpp)
    // Registers a road tile's record (once); with its tile on the map its cell opens in the grid.
    static void AddRoadNode(const std::shared_ptr<RoadNodeSerialize>& road);
    // Unregisters a road tile: its cell closed to the path search, its record out of
    // the road list, the tile destroyed.
    static void DeleteRoadNode(RoadNode* tile);
    // The tile of the first road record on the cell (a position truncated to whole cells), or null.
    static RoadNode* GetRoadNode(int32_t x, int32_t y);
    static RoadNode* GetRoadNode(engine::Vector2 cell);
    static RoadNode* GetRoadNode(engine::Vector3Int cell);
    // The saved city's roads rebuilt on the map in list order; a record off the map or on
    // a cell an earlier record took leaves the list, with an error line naming it.
    static void InitRoads();
    // The same two checks as a save is read, against the loaded map record: each dropped
    // record is named among the repairs (the save as read is then kept aside).
    static void DropUnplaceableRoads(std::vector<std::shared_ptr<RoadNodeSerialize>>& roads,
                                     std::vector<std::string>& repairs);
    // How many road levels the player may lay: 1 while the town hall is below level 7,
    // 2 below 10, then 3. 1 (logged) for a city without a town hall.
    static int32_t GetRoadLeve();
    static int32_t RoadLevelsOfTownHallLevel(int32_t townHallLevel);
    // Gold and prosperity of one tile of a road level; 0 for a level the configuration lacks.
    static int32_t RoadPrice(int32_t level);
    static int32_t RoadProsperity(int32_t level);
    // The path-search value of a cell; 255 outside the grid (a position's x and z, truncated).
    static int32_t GetGRIDStatus(int32_t x, int32_t z);
    static int32_t GetGRIDStatus(engine::Vector3 position);
    // 1 closes a cell to the path search; 0 opens it where a road stands. False (logged)
    // outside the grid or for a value the grid cannot hold there.
    static bool SetGRIDStatus(int32_t x, int32_t z, int32_t status);
    // One path search over the city's grid (the path's cells then read -1).
    static int32_t SearchRoads(engine::Vector2Int start, engine::Vector2Int target,
                               std::vector<RoadStep>& path);
    // Every warehouse, in list order.
    static std::vector<Structure*> GetDepots();
    // The cells around a building of 1, 2 or 4 footprint tiles where a registered road
    // stands, in the order of its footprint's table; none for other footprints.
    static std::vector<engine::Vector3Int> GetRoundRoadsMappos(int32_t insId);
    // The shortest road between a road cell around one building and one around the
    // other, start to target; of equal lengths the pair searched last. Empty when none.
    static std::vector<RoadStep> GetShortestRoadNodes(int32_t startInsId, int32_t targetInsId);
    // The warehouse the shortest road reaches from the building; of equal lengths the
    // one earlier in the city's list. Null when the roads reach none.
    static Structure* GetShortestPathDepot(int32_t insId);
    // From the road before the building's door to the roads before the warehouses' doors.
    static Structure* FindNearestCanReachedDepot(int32_t insId);
    // The warehouse nearest in a straight line; of equal distances the earlier.
    static Structure* GetNearestDepot(Structure* building);
    static float StructureDistance(Structure* a, Structure* b);
    // Every building's delivery time again, one building a frame (after a road is laid).
    static void RefreshCarryTime();
    // The same for every building at once.
    static void RefreshCarryTime3();
    // The city's walkers (one at most; the list never shrinks while the game is loaded).
    static std::vector<engine::Handle<NpcPathFinding>>& npcs();
    // The decorative cars on the roads (one at most: a building adds one only while none is shown).
    static std::vector<engine::Handle<CarPathFinding>>& cars();
    // The warehouse limit per item: the summed stock of all warehouses, those under construction included.
    static int32_t GetWareHouseLimitCout();
    // Prosperity of the buildings not under construction plus that of every road tile.
    static int32_t ProsperityValue();
    // Water and steam of every building, those under construction included.
    static int32_t WaterValue();
    static int32_t SteamValue();
    // The player's soldiers of every type.
    static int32_t SoldiersCount();
    // The army cap: the soldier places of the houses and the barracks; of the houses alone.
    static int32_t GetSoldiersLimitCount();
    static int32_t GetSoldiersLimitCount_House();
    // A shop's sales since the bank was emptied start again from 0 (the bank's take-out).
    static void ClearBusinessTempValue();

    // The city JSON, every building's LogoutTime stamped with the game clock first.
    // A building held for a move is written where it stood, facing as it did.
    static std::string GetStructuresJson();
    // The whole local save, after a change: marks it due, and the end of the frame
    // writes it once, however many changes the frame made (nothing without a player record).
    static void SavePlayerData();
    // Writes a due save now and waits for the disk (quitting, losing focus, the
    // autosave): the player's lastSaveTime stamped, then "<city JSON>|<player JSON>"
    // written to "playerdata" in one piece. True when nothing is left to write. A
    // failed write keeps the save due, keeps the last good file, is tried again
    // later and tells the player.
    static bool FlushSave();
    // The end of the frame: a due save's text is made and handed to a writer that puts it
    // on disk off the frame, unless a failed write waits for its retry.
    static void WriteDueSave();
    // Waits for a write under way and takes its outcome (tests; FlushSave does it).
    static void WaitForSaveWrite();
    // A change is not on disk yet (due, or being written).
    static bool IsSaveDue();
    // Seconds a save that failed `failures` times in a row waits before its next try:
    // none after the first (the next frame), then 0.25, 0.5, 1, and 2 from then on.
    static double SaveRetrySeconds(int32_t failures);
    // Shows or hides every building's model but the one being placed (the map edit mode's eye button).
    static void SetAllBuildingsObjEnabled(bool enabled);
    // The first bank, tavern, technology centre, smithy and barracks of the city, or null.
    static StructureData* GetBank();
    static StructureData* GetJiuguan();
    static StructureData* GetTechCenter();
    static StructureData* GetTiejiangpu();
    static StructureData* GetJunying();
    // The town hall's record, or null while the city has none.
    static StructureData* GetTownHall();
    // Every building re-evaluates its production state and sign (after the rebuild).
    static void CheckProduceState();

    // ---------------------------------------------------------- login
    // The city scene's start: a readable local save wins (the login is still
    // asked and its answer dropped); without one, or when it cannot be read (it
    // is then kept aside as "playerdata.unreadable-<time>"), the game server's
    // answer is used. A login that fails in transport, or answers no save,
    // shows a retry dialog. Leftovers of a save cut short by a kill are removed.
    static void Login();
    // Where a save text comes from: the server's login answer or the local file.
    enum class SaveSource { ServerAnswer, LocalFile };
    // Copies of saves that were read only by repairing them, kept aside.
    static constexpr int kKeptRepairedSaves = 5;
    // Reads a save text and lays out the load; a new day and the time away are
    // applied; the rebuild starts. From the server, only "fail" means no player
    // (a new player in a new city), and an empty half is made new; from the
    // local file a save must hold "|" and a player half. False, with nothing
    // changed, for a text that is no save or a half that cannot be read. Where
    // the read defaulted or dropped anything (or found a negative purse, read as
    // 0), the text as read is kept as "playerdata.repaired-<time>" (the last five
    // stay) and one error line names each member; without that copy, false.
    static bool InitStructureNew(const std::string& context, SaveSource source = SaveSource::ServerAnswer);
    // The same with a finished login request; a request that failed in
    // transport (no answer, an HTTP error) is no answer: the retry dialog shows.
    static void InitStructureNew(engine::HttpRequest& uwr);
    // Whether a new day (midnight of UTC+8) has begun since that game-clock
    // time; a clock that went back is no new day.
    static bool ChangeDay(int32_t lastSaveTime);
    // The rebuild routine, started on the routine host by the login: the saved
    // city one item per frame (roads, warehouses, the others), or a new city's
    // town hall, starting roads and starting buildings; then the end of the
    // load: areas, quests, catch-up, the bank's coins, a save, the game step, an upload.
    static engine::Routine InitStructures();
    // The city music, and the main object's game step 2 (1 at once when the tutorial is off or done).
    static void SetGameStepToRunning();
    // Uploads both halves of the save to the game server (the local file is not written).
    // `answered`, when given, hears once both posts are done: true when both answered "ok".
    static void SaveGameData_Net(std::function<void(bool bothOk)> answered = {});
    // The rebuild routine is running (the city is being laid out).
    static bool IsRebuilding() { return engine::Routines::IsRunning(rebuild); }
    // The seconds between the last save and this login; never negative.
    static int32_t OfflineTime() { return offlineTime; }
    // The bank coins earned while away: average x seconds in single precision,
    // truncated, at most the largest 32-bit integer; never negative.
    static int32_t OfflineGoldCount(float average, int32_t seconds);

private:
    // Logs in at the game server, taking its answer.
    static void RequestLogin();
    // The login failed in transport: Retry asks again, Cancel quits.
    static void ShowLoginRetry(const std::string& reason);
    static int32_t& offlineTime;
    static bool& isNewDay;
    static engine::RoutineId& rebuild;
};
