// The city's road registry and the routes over it: the registered road
// records with their tiles, the path-search grid they open, the road levels,
// and the warehouse a building's goods reach by the shortest road.
#include <algorithm>
#include <cmath>
#include <deque>
#include <set>
#include <utility>

#include "city/AStar.h"
#include "city/CarPathFinding.h"
#include "city/MapBuildingManager.h"
#include "city/NpcPathFinding.h"
#include "city/RoadNode.h"
#include "city/Structure.h"
#include "city/StructureData.h"
#include "core/GameDataManager.h"
#include "core/LoadedGame.h"
#include "core/ResourcesManager.h"
#include "core/RoutineRunner.h"
#include "data/BuildingTemplate.h"
#include "data/GameConfig.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Routine.h"

using engine::Vector2Int;
using engine::Vector3Int;

namespace {

using SmallType = GameConfig::SMALLTYPES;

// Stands in for a path value when there is no cell to read: both GetGRIDStatus forms return it for
// a cell off the grid, and the position form also for NaN or infinity.
constexpr int32_t kOutsideStatus = 255;

Vector2Int Flat(Vector3Int c) { return {c.x, c.y}; }

// Every building's delivery time, one building at the end of each frame; the
// number of records is read again at every step.
engine::Routine RefreshCarryTimeOneAFrame() {
    // The index is kept across frames while the list may change. If record 1 is removed while the
    // routine waits at index 3, the old record 4 sits at 3 after the wait, and the old record 3 is
    // passed over in this walk.
    for (size_t i = 0; i < GameDataManager::buildings().size(); ++i) {
        co_await engine::WaitEndOfFrame();
        const auto& list = GameDataManager::buildings();
        // The loop condition was tested before the wait, so the bound has to be tested again
        // before indexing: the list may have shrunk during the frame.
        if (i >= list.size()) break;
        if (Structure* s = list[i] ? list[i]->GetStructure() : nullptr) s->ProcessCarryTimeMax();
    }
}

// Steps over the cells the path search passes (4 ways) from the nearest of the start
// cells to every cell, -1 where the roads do not lead; [x * columns + y].
std::vector<int32_t> RoadSteps(const std::vector<Vector3Int>& from) {
    OccupancyGrid& grid = GameDataManager::Grid();
    const int32_t rows = grid.rows(), columns = grid.columns();
    // The -1 also serves as the "not visited yet" mark in the walk below. Both factors are widened
    // before the multiplication, so the product is not computed in 32 bits.
    std::vector<int32_t> steps(static_cast<size_t>(rows) * static_cast<size_t>(columns), -1);
    auto at = [columns](int32_t x, int32_t y) {
        // GetShortestPathDepot indexes the returned vector with this same formula, so the two must
        // change together. With 10 columns, cell (2, 3) is element 23.
        return static_cast<size_t>(x) * static_cast<size_t>(columns) + y;
    };
    auto open = [&grid](int32_t x, int32_t y) {
        // InGrid comes first, so Path is not asked about a cell beyond the edge when the walk
        // looks past the border.
        return grid.InGrid(x, y) && grid.Path(x, y) != OccupancyGrid::kPathBlocked;
    };
    std::deque<Vector2Int> queue;
    // All open start cells enter the queue at distance 0 before the walk begins, which makes each
    // result the distance to the nearest of them. A blocked start cell is skipped, and a repeated
    // one is queued once.
    for (const Vector3Int& s : from)
        if (open(s.x, s.y) && steps[at(s.x, s.y)] < 0) {
            steps[at(s.x, s.y)] = 0;
            queue.push_back({s.x, s.y});
        }
    while (!queue.empty()) {
        const Vector2Int c = queue.front();
        queue.pop_front();
        // Cells leave the queue in order of distance, so the first number written to a cell is its
        // smallest. That is why the check below never lets a filled cell be rewritten.
        const int32_t next = steps[at(c.x, c.y)] + 1;
        for (const Vector2Int d :
             {Vector2Int{0, -1}, Vector2Int{0, 1}, Vector2Int{-1, 0}, Vector2Int{1, 0}}) {
            const Vector2Int n = c + d;
            if (!open(n.x, n.y) || steps[at(n.x, n.y)] >= 0) continue;
            steps[at(n.x, n.y)] = next;
            queue.push_back(n);
        }
    }
    return steps;
}

}  // namespace

// ---------------------------------------------------------------- registry

void GameDataManager::AddRoadNode(const std::shared_ptr<RoadNodeSerialize>& road) {
    if (!road) return;
    auto& list = roadList();
    // Records are compared by pointer, not by cell. Adding the same record again leaves the list
    // alone but still opens its cell if it now has a tile.
    if (std::find(list.begin(), list.end(), road) == list.end()) {
        list.push_back(road);
        // Called after the push, so the list handed to the index already ends with the new record.
        LoadedGame::Current().roadIndex.Added(list);
    }
    // A record without its tile on the map opens nothing.
    if (road->GetRoadNode()) Grid().OpenRoad(road->mapX, road->mapY);
}

void GameDataManager::DeleteRoadNode(RoadNode* tile) {
    if (!tile) return;
    // This copy holds the record alive after the list lets go of it, because its link to the tile
    // is cleared further down.
    std::shared_ptr<RoadNodeSerialize> record = tile->roadNodeSerialize;
    if (record) {
        Grid().CloseRoad(record->mapX, record->mapY);
        auto& list = roadList();
        if (auto it = std::find(list.begin(), list.end(), record); it != list.end()) {
            list.erase(it);
            // Erasing moves later records down one place, so the index is invalidated, where an
            // append in AddRoadNode just reports the addition.
            LoadedGame::Current().roadIndex.Invalidate();
        }
        // The link is cleared before the tile is destroyed, so the record does not go on pointing
        // at it.
        record->SetRoadNode(nullptr);
    }
    // Runs for a tile without a record too; such a tile has no cell to close and no list entry to
    // remove.
    engine::GameObject::Destroy(tile->gameObject());
}

RoadNode* GameDataManager::GetRoadNode(int32_t x, int32_t y) {
    RoadNodeSerialize* road = LoadedGame::Current().roadIndex.Find(roadList(), x, y);
    // Null has two meanings here: no record at the cell, or a record whose tile is not on the map.
    return road ? road->GetRoadNode() : nullptr;
}

RoadNode* GameDataManager::GetRoadNode(engine::Vector2 cell) {
    // Converting NaN or infinity to an integer is undefined, so they are turned away first. The
    // casts below cut off the fraction: (3.9, 5.2) asks for cell (3, 5).
    if (!std::isfinite(cell.x) || !std::isfinite(cell.y)) return nullptr;
    return GetRoadNode(static_cast<int32_t>(cell.x), static_cast<int32_t>(cell.y));
}

RoadNode* GameDataManager::GetRoadNode(Vector3Int cell) { return GetRoadNode(cell.x, cell.y); }

void GameDataManager::InitRoads() {
    MapBuildingManager& map = MapBuildingManager::Instance();
    std::set<std::pair<int32_t, int32_t>> taken;
    // Survivors are gathered apart, in their old order, and replace the list after the loop, so
    // the list is not resized by this code while it is being walked.
    std::vector<std::shared_ptr<RoadNodeSerialize>> kept;
    for (const auto& road : roadList()) {
        if (!road) continue;
        const std::string where =
            road->roadName + " at (" + std::to_string(road->mapX) + ", " + std::to_string(road->mapY) + ")";
        // A record nothing could show or remove would still count for prosperity: it goes.
        if (!map.InMap({static_cast<float>(road->mapX), static_cast<float>(road->mapY)})) {
            engine::Log::Error("save: road record " + where + " lies outside the map; it is dropped");
            continue;
        }
        // emplace reports false when the cell is already taken, so the first record on a cell
        // stays and later ones go. Records outside the map were dropped above and never claim a
        // cell.
        if (!taken.emplace(road->mapX, road->mapY).second) {
            engine::Log::Error("save: road record " + where +
                               " stands where an earlier road does; it is dropped");
            continue;
        }
        road->InitRoadNode();
        kept.push_back(road);
    }
    roadList() = std::move(kept);
    LoadedGame::Current().roadIndex.Invalidate();
}

void GameDataManager::DropUnplaceableRoads(std::vector<std::shared_ptr<RoadNodeSerialize>>& roads,
                                           std::vector<std::string>& repairs) {
    // Works on the list it is given, not on the registry, and takes the bounds from the map record
    // instead of MapBuildingManager. It does not touch the road index.
    const auto& record = ResourcesManager::mapdata;
    // Without a map record the size is unknown: no road is then judged outside, but duplicates are
    // still dropped.
    const bool sized = record && record->map && !record->map->empty();
    const auto rows = sized ? static_cast<int32_t>(record->map->size()) : 0;
    // The first row gives the width for the whole map. mapX is checked against rows and mapY
    // against columns: with 20 rows of 30, (19, 29) stays and (20, 0) goes.
    const auto columns = sized ? static_cast<int32_t>((*record->map)[0].size()) : 0;
    std::set<std::pair<int32_t, int32_t>> taken;
    std::vector<std::shared_ptr<RoadNodeSerialize>> kept;
    for (size_t i = 0; i < roads.size(); ++i) {
        const auto& road = roads[i];
        if (!road) continue;
        const bool outside =
            sized && (road->mapX < 0 || road->mapY < 0 || road->mapX >= rows || road->mapY >= columns);
        const bool twice = !outside && !taken.emplace(road->mapX, road->mapY).second;
        if (!outside && !twice) {
            kept.push_back(road);
            continue;
        }
        // The number reported is the position in the incoming list, null entries included, though
        // nulls themselves are dropped without a message.
        repairs.push_back("GameData.roadList[" + std::to_string(i) + "]: " + road->roadName + " at (" +
                          std::to_string(road->mapX) + ", " + std::to_string(road->mapY) + ") " +
                          (outside ? "lies outside the map" : "stands where an earlier road does") +
                          ", dropped");
    }
    roads = std::move(kept);
}

// ---------------------------------------------------------------- levels and prices

int32_t GameDataManager::RoadLevelsOfTownHallLevel(int32_t townHallLevel) {
    // Both limits are inclusive from below: a town hall exactly at RoadLevelLimit1 gets 2 levels,
    // and one exactly at RoadLevelLimit2 gets 3.
    if (townHallLevel < GameConfig::RoadLevelLimit1) return 1;
    if (townHallLevel >= GameConfig::RoadLevelLimit2) return 3;
    return 2;
}

int32_t GameDataManager::GetRoadLeve() {
    StructureData* townHall = GetTownHall();
    if (!townHall) {
        engine::Log::Error("road levels: the city has no town hall; only the first road level is open");
        return 1;
    }
    return RoadLevelsOfTownHallLevel(townHall->level);
}

int32_t GameDataManager::RoadPrice(int32_t level) {
    const auto& price = GameConfig::roadPrice;
    // roadPrice is a flat list of pairs, price then prosperity, so level 2 has its price at
    // element 4 and its prosperity at element 5. A level outside the list costs 0. The index is
    // widened before doubling so that a large level cannot overflow.
    if (level < 0 || static_cast<size_t>(level) * 2 >= price.size()) return 0;
    return price[static_cast<size_t>(level) * 2];
}

int32_t GameDataManager::RoadProsperity(int32_t level) {
    const auto& price = GameConfig::roadPrice;
    if (level < 0 || static_cast<size_t>(level) * 2 + 1 >= price.size()) return 0;
    return price[static_cast<size_t>(level) * 2 + 1];
}

// ---------------------------------------------------------------- the grid

int32_t GameDataManager::GetGRIDStatus(int32_t x, int32_t z) {
    if (!Grid().InGrid(x, z)) return kOutsideStatus;
    return Grid().Path(x, z);
}

int32_t GameDataManager::GetGRIDStatus(engine::Vector3 position) {
    // The grid's second coordinate comes from the position's z, not its y, and fractions are cut
    // off as in GetRoadNode.
    if (!std::isfinite(position.x) || !std::isfinite(position.z)) return kOutsideStatus;
    return GetGRIDStatus(static_cast<int32_t>(position.x), static_cast<int32_t>(position.z));
}

bool GameDataManager::SetGRIDStatus(int32_t x, int32_t z, int32_t status) {
    OccupancyGrid& grid = Grid();
    // The path-search values follow what stands on the map: only a road can be open.
    const bool fits = grid.InGrid(x, z) &&
                      (status == OccupancyGrid::kPathBlocked ||
                       (status == OccupancyGrid::kPathOpen && grid.Flag(x, z) == OccupancyGrid::kRoad));
    if (!fits) {
        engine::Log::Error("path grid: (" + std::to_string(x) + ", " + std::to_string(z) + ") cannot take " +
                           std::to_string(status));
        return false;
    }
    if (status == OccupancyGrid::kPathBlocked)
        grid.CloseRoad(x, z);
    else
        grid.OpenRoad(x, z);
    return true;
}

int32_t GameDataManager::SearchRoads(Vector2Int start, Vector2Int target, std::vector<RoadStep>& path) {
    OccupancyGrid& grid = Grid();
    // A search object is built for each call on the live grid, so roads opened or closed since the
    // last call count.
    AStar search(grid, grid.rows(), grid.columns());
    return search.search(start, target, path);
}

// ---------------------------------------------------------------- routes

std::vector<Structure*> GameDataManager::GetDepots() {
    std::vector<Structure*> out;
    // The result keeps the order of buildings(), and the choosing methods below settle ties by
    // that order. Records without a template or a placed structure are left out.
    for (const auto& b : buildings()) {
        const BuildingTemplate* t = b ? b->GetBuildingTemplate() : nullptr;
        if (t && t->smallType == EnumValue(SmallType::Depot))
            if (Structure* s = b->GetStructure()) out.push_back(s);
    }
    return out;
}

std::vector<Vector3Int> GameDataManager::GetRoundRoadsMappos(int32_t insId) {
    Structure* building = GetStructureByInsId(insId);
    if (!building) return {};
    const int32_t x = building->Data().mapX, y = building->Data().mapY;
    std::vector<Vector3Int> candidates;
    // The number of okHints tells how many cells the building covers, and each list holds the
    // cells sharing an edge with them, without diagonal corners. One cell has 4 such neighbours,
    // two have 6, a 2 by 2 block has 8. Other sizes yield no cells, so the route methods find
    // nothing for them.
    switch (building->okHints.size()) {
        case 1:
            candidates = {{x, y - 1}, {x + 1, y}, {x, y + 1}, {x - 1, y}};
            break;
        case 2:
            // Direction 0 covers (x, y) and (x + 1, y); other directions cover (x, y) and (x, y -
            // 1).
            if (building->Data().direction == 0)
                candidates = {{x, y - 1}, {x + 1, y - 1}, {x + 2, y}, {x, y + 1}, {x + 1, y + 1}, {x - 1, y}};
            else
                candidates = {{x, y - 2}, {x + 1, y - 1}, {x + 1, y}, {x, y + 1}, {x - 1, y}, {x - 1, y - 1}};
            break;
        case 4:
            // The block covers x to x + 1 and y - 1 to y, so it extends downwards in y from the
            // stored cell.
            candidates = {{x, y - 2}, {x + 1, y - 2}, {x + 2, y - 1}, {x + 2, y},
                          {x, y + 1}, {x + 1, y + 1}, {x - 1, y - 1}, {x - 1, y}};
            break;
        default:
            return {};
    }
    std::vector<Vector3Int> out;
    for (const Vector3Int& c : candidates)
        if (GetRoadNode(c)) out.push_back(c);
    return out;
}

std::vector<RoadStep> GameDataManager::GetShortestRoadNodes(int32_t startInsId, int32_t targetInsId) {
    const std::vector<Vector3Int> from = GetRoundRoadsMappos(startInsId);
    const std::vector<Vector3Int> to =
        from.empty() ? std::vector<Vector3Int>{} : GetRoundRoadsMappos(targetInsId);
    std::vector<RoadStep> best, path;
    // Tries each pair of cells, so 3 cells here and 2 there cost 6 searches. On equal lengths the
    // later pair replaces the earlier one, and the result stays empty when no pair is joined.
    for (const Vector3Int& s : from)
        for (const Vector3Int& t : to)
            if (SearchRoads(Flat(s), Flat(t), path) == AStar::FINDED &&
                (best.empty() || best.size() >= path.size()))
                best = path;
    return best;
}

Structure* GameDataManager::GetShortestPathDepot(int32_t insId) {
    const std::vector<Vector3Int> from = GetRoundRoadsMappos(insId);
    if (from.empty()) return nullptr;
    // The shortest road from any cell around the building to a cell around a warehouse is
    // its distance in the search's steps: one walk over the roads from all of them at once
    // answers every warehouse (the same answer as a search per pair of cells).
    const std::vector<int32_t> steps = RoadSteps(from);
    OccupancyGrid& grid = Grid();
    const std::vector<Structure*> depots = GetDepots();
    Structure* choice = nullptr;
    int32_t best = 0;
    // Visited from the last, so that of equal roads the earlier warehouse wins.
    for (size_t i = depots.size(); i-- > 0;) {
        int32_t nearest = -1;
        for (const Vector3Int& t : GetRoundRoadsMappos(depots[i]->Data().instanceId)) {
            // These cells come from the road registry, so they are checked against the grid before
            // they index the steps.
            if (!grid.InGrid(t.x, t.y)) continue;
            const int32_t d = steps[static_cast<size_t>(t.x) * static_cast<size_t>(grid.columns()) + t.y];
            if (d >= 0 && (nearest < 0 || d < nearest)) nearest = d;
        }
        if (nearest < 0) continue;  // no road joins them
        // With depots A, B and C at 5, 5 and 7 steps, the walk takes C, then B, then A, because an
        // equal distance also replaces the choice. Changing >= to > would pick B.
        if (!choice || best >= nearest) {
            choice = depots[i];
            best = nearest;
        }
    }
    return choice;
}

Structure* GameDataManager::FindNearestCanReachedDepot(int32_t insId) {
    Structure* building = GetStructureByInsId(insId);
    if (!building) return nullptr;
    // Measures from door cell to door cell, unlike GetShortestPathDepot, which considers the road
    // cells all around both buildings.
    const Vector2Int door = Flat(building->GetDoorRoadMappos());
    std::vector<Structure*> depots = GetDepots();
    std::vector<RoadStep> path;
    // Goes backwards so that erasing an entry does not shift those still to be tested.
    for (size_t i = depots.size(); i-- > 0;)
        if (SearchRoads(door, Flat(depots[i]->GetDoorRoadMappos()), path) != AStar::FINDED)
            depots.erase(depots.begin() + static_cast<std::ptrdiff_t>(i));
    if (depots.empty()) return nullptr;
    Structure* choice = depots.front();
    for (size_t i = 1; i < depots.size(); ++i) {
        std::vector<RoadStep> toChoice, toThis;
        SearchRoads(door, Flat(choice->GetDoorRoadMappos()), toChoice);
        SearchRoads(door, Flat(depots[i]->GetDoorRoadMappos()), toThis);
        // The depots left can all be reached, so path lengths can be compared. The strict
        // comparison keeps the earlier depot on a tie.
        if (toThis.size() < toChoice.size()) choice = depots[i];
    }
    return choice;
}

float GameDataManager::StructureDistance(Structure* a, Structure* b) {
    if (!a || !b) return 0;
    const engine::Vector3 p = a->gameObject()->position(), q = b->gameObject()->position();
    // Straight-line distance in x and y, ignoring z and roads: (0, 0) to (3, 4) gives 5. A missing
    // structure gives 0, which callers cannot tell from standing at the same spot.
    return std::hypot(p.x - q.x, p.y - q.y);
}

Structure* GameDataManager::GetNearestDepot(Structure* building) {
    Structure* nearest = nullptr;
    float best = 0;
    for (Structure* depot : GetDepots()) {
        const float d = StructureDistance(building, depot);
        if (!nearest || d < best) {
            nearest = depot;
            best = d;
        }
    }
    // For a null building all distances above are 0 and the first depot would win, so the result
    // is discarded here.
    return building ? nearest : nullptr;
}

void GameDataManager::RefreshCarryTime() {
    // Spreads the work over frames, so times are not all up to date on return; RefreshCarryTime3
    // finishes them within the call.
    engine::Routines::Start(RoutineRunner::Instance(), RefreshCarryTimeOneAFrame());
}

void GameDataManager::RefreshCarryTime3() {
    for (const auto& b : buildings())
        if (Structure* s = b ? b->GetStructure() : nullptr) s->ProcessCarryTimeMax();
}

// Returns the current game's own list by reference, so changes made by a caller go straight into
// the loaded game; the same holds for cars.
std::vector<engine::Handle<NpcPathFinding>>& GameDataManager::npcs() { return LoadedGame::Current().npcs; }
std::vector<engine::Handle<CarPathFinding>>& GameDataManager::cars() { return LoadedGame::Current().cars; }
