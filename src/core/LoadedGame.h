#pragma once
// Everything one loaded game holds, in one owned object: the city record, the
// player record, the occupancy grid, the time away, the opened ids, the map
// manager's state and the session with the game server. The static classes
// keep their names as accessors onto the current one, so the game reads as
// ever:
//
//   GameMain::player->goldCoin += 10;            // LoadedGame::Current().player
//   GameDataManager::buildings().push_back(b);   // LoadedGame::Current().city
//   LoadedGame::Forget();                        // the next login starts from nothing
//
// New per-game state belongs here, never in a new static.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "city/OccupancyGrid.h"
#include "city/RoadIndex.h"
#include "core/GameData.h"
#include "core/PlayerData.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "mainscreen/MailInstance.h"
#include "mainscreen/QuestionState.h"

class BuildControl;
class CarPathFinding;
class MapBuildingManager;
namespace engine {
class BackgroundWriter;
}
class MapControl;
class MyTimer;
class PiaoFuXiangZi;
class NpcPathFinding;
class RoadControl;

class LoadedGame {
public:
    LoadedGame();
    ~LoadedGame();
    LoadedGame(LoadedGame&&) noexcept;
    LoadedGame& operator=(LoadedGame&&) noexcept;

    // ---- the records (GameDataManager::gameData, GameMain::player)
    GameData city;
    std::unique_ptr<PlayerData> player;  // made or read at login
    // ---- the one occupancy grid (MapBuildingManager::mapTileFlag, GameDataManager::gridArray)
    OccupancyGrid grid;
    // ---- the local save (GameDataManager::SavePlayerData marks it due; the end of the frame writes it)
    struct SaveState {
        bool dirty = false;    // a change waits to be written
        bool writing = false;  // its text is with the writer
        uint64_t writeId = 0;  // the writer's id of that text
        int32_t failures = 0;  // failed writes in a row
        double retryAt = 0;    // real seconds since the start when a failed write is tried again
    };
    SaveState save;
    std::unique_ptr<engine::BackgroundWriter> saveWriter;  // made with the first write
    // ---- the login's time away (GameDataManager)
    int32_t offlineTime = 0;  // seconds between the last save and the login
    bool isNewDay = false;
    engine::RoutineId rebuild;  // the city rebuild while it runs
    // ---- the opened ids (LocalDataManager)
    std::vector<int32_t> openProductIds;
    std::vector<int32_t> openStructureIds;
    std::vector<int32_t> addHeroInsIds;
    // ---- the map manager (made on first use)
    std::unique_ptr<MapBuildingManager> map;
    bool mapEditorMode = false;  // MapControl::IsMpaEdiorMode
    // ---- the mail box (MailManager)
    struct MailState {
        std::vector<std::shared_ptr<MailInstance>> list;  // as last received, newest first
        std::set<std::string> confirming;                 // claimed ids whose save and posts are on their way
        std::set<std::string> posting;                    // outbox keys posted and not answered yet
    };
    MailState mail;
    bool noviceGiftPosting = false;  // the novice gift's mail is on its way (NoviceGift)
    // ---- the map's input modes and what they hold (made on first use)
    std::unique_ptr<MapControl> mapControl;
    std::unique_ptr<BuildControl> buildControl;
    std::unique_ptr<RoadControl> roadControl;
    // ---- the roads (GameDataManager): the first record of each cell, the walkers on them
    RoadIndex roadIndex;
    std::vector<engine::Handle<NpcPathFinding>> npcs;
    // ---- the quest registry and its events (QuestionManager)
    QuestionState quests;
    // ---- the decorative cars on the roads (GameDataManager): one at most
    std::vector<engine::Handle<CarPathFinding>> cars;
    // ---- the floating salvage boxes (PiaoFuXiangZiManager): the border spots, the boxes, the timer
    struct BoxState {
        std::vector<engine::Vector3> spots;
        std::vector<engine::Handle<PiaoFuXiangZi>> boxes;
        float currUpdateTime = 0;
    };
    BoxState boxes;
    // ---- the technology centre's research countdowns (TechCenter), by technology id
    std::map<int32_t, engine::Handle<MyTimer>> techTimers;
    // ---- the session with the game server (NetworkManager)
    std::string uuid;           // the device id the player is known by
    int32_t GameStartTime = 0;  // the server's Unix time at the launch
    int32_t realTime = 0;       // whole real seconds since the start

    // The game loaded now (or being loaded).
    static constexpr LoadedGame& Current() { return current_; }
    // Forgets it: what still runs for it on the routine host stops (a login on its
    // way, the rebuild, uploads), then every member is made new.
    static void Forget();

private:
    static LoadedGame current_;
};
