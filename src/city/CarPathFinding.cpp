/*
 * Drives a delivery car along the roads between its building and the nearest warehouse, as a state
 * machine. It places the car at the building, takes a target, searches a path, drives it, then
 * does the same for the way back and starts over with a new target. The route is asked for again
 * at each planning state, so a removed building or road is noticed there; a lost route hides the
 * car and returns it to the first state. roadList, newPath and nextNodePos carry the current path
 * from the planning states to PathMovement.
 */
#include "city/CarPathFinding.h"

#include <algorithm>
#include <cmath>

#include "army/combat/InstanceManager.h"
#include "city/MapBuildingManager.h"
#include "city/RoadNode.h"
#include "city/Structure.h"
#include "city/UICargoBoxScr.h"
#include "core/GameDataManager.h"
#include "core/MathTools.h"
#include "data/GameConfig.h"
#include "engine/Random.h"
#include "engine/Time.h"

using engine::GameObject;
using engine::Vector3;
using engine::Vector3Int;
using State = CarPathFinding::CarAiState;

void CarPathFinding::Awake() {
    mTransform = gameObject();
    if (!model) model = gameObject()->GetComponentInChildren<engine::Skeleton>(true);
}

void CarPathFinding::Update() {
    // The machine steps on even frames only, so at a steady frame rate the car covers about half
    // of moveSpeed per second. While isCargoWati is set it pauses with its state and path kept.
    if (engine::Time::frameCount() % 2 == 1 || isCargoWati) return;
    updateCarAi();
}

void CarPathFinding::updateCarAi() {
    switch (aiState) {
        case State::FindStartNode:
            FindStartNode();
            break;
        case State::FindTargetRoadNode:
            FindTargetRoadNode();
            break;
        case State::CheckTargetValid:
            CheckTargetValid();
            break;
        case State::PathFindingGo:
        case State::PathFindingComeback:
            PathFinding();
            break;
        case State::PathEndAndFindStructureRoadNode:
            PathEndAndFindStructureRoadNode();
            break;
        case State::CheckStructureRoadNodeValid:
            CheckStructureRoadNodeValid();
            break;
    }
}

// Fills route with the tiles from the building to its nearest warehouse, or the other way round.
// It returns false when the building, the warehouse or the road between them is lacking, so
// callers may use front() and back() only after true.
bool CarPathFinding::Route(std::vector<RoadStep>& route, bool fromWarehouse) const {
    route.clear();
    Structure* building = GameDataManager::GetStructureByInsId(structureInsId);
    Structure* depot = building ? GameDataManager::GetShortestPathDepot(structureInsId) : nullptr;
    if (!depot) return false;
    const int32_t warehouse = depot->Data().instanceId;
    route = fromWarehouse ? GameDataManager::GetShortestRoadNodes(warehouse, structureInsId)
                          : GameDataManager::GetShortestRoadNodes(structureInsId, warehouse);
    return !route.empty();
}

void CarPathFinding::ShowModel(bool shown) {
    if (engine::Skeleton* m = model.Get()) m->gameObject()->SetActive(shown);
}

void CarPathFinding::FindStartNode() {
    std::vector<RoadStep> route;
    if (!Route(route, false)) return;
    RoadNode* tile = GameDataManager::GetRoadNode(route.front().cell.x, route.front().cell.y);
    if (!tile) return;  // tried again on the next update
    if (engine::Skeleton* m = model.Get()) m->SetSortingOrder(kSortingOrder);
    gameObject()->SetParent(MapBuildingManager::Instance().GetMapParent());
    const Vector3 at = tile->WorldPos();
    gameObject()->SetPosition(at);
    // The position is read back because GetZorder works from the object's own y, which has to be
    // set first.
    const Vector3 p = gameObject()->position();
    gameObject()->SetPosition({p.x, p.y, GetZorder()});
    StopRun();
    SetHeroAiState(State::FindTargetRoadNode);
}

void CarPathFinding::FindTargetRoadNode() {
    std::vector<RoadStep> route;
    if (!Route(route, false)) {
        ShowModel(false);
        SetHeroAiState(State::FindStartNode);
        return;
    }
    ShowModel(true);
    // The far end of the outward route is the warehouse's tile; CheckTargetValid searches the path
    // to it on a later step.
    targetMapPos = {route.back().cell.x, route.back().cell.y, 0};
    SetHeroAiState(State::CheckTargetValid);
}

void CarPathFinding::CheckTargetValid() {
    std::vector<RoadStep> route;
    if (!Route(route, false)) {
        ShowModel(false);
        SetHeroAiState(State::FindStartNode);
        return;
    }
    std::vector<RoadStep> path;
    if (GameDataManager::SearchRoads(route.front().cell, {targetMapPos.x, targetMapPos.y}, path) !=
        AStar::FINDED) {
        // The roads may have changed since the target was taken, so a failed search goes back to
        // choose a new one.
        SetHeroAiState(State::FindTargetRoadNode);
        return;
    }
    // The path must be stored before the state changes, because SetHeroAiState reads its first
    // cell.
    roadList = std::move(path);
    newPath = true;
    SetHeroAiState(State::PathFindingGo);
}

void CarPathFinding::PathEndAndFindStructureRoadNode() {
    std::vector<RoadStep> route;
    if (!Route(route, false)) {
        ShowModel(false);
        SetHeroAiState(State::FindStartNode);
        return;
    }
    // The outward route begins at the building, so its first tile is the goal of the way back.
    targetMapPos = {route.front().cell.x, route.front().cell.y, 0};
    SetHeroAiState(State::CheckStructureRoadNodeValid);
}

void CarPathFinding::CheckStructureRoadNodeValid() {
    std::vector<RoadStep> back;
    if (!Route(back, true)) {
        ShowModel(false);
        SetHeroAiState(State::FindStartNode);
        return;
    }
    std::vector<RoadStep> path;
    if (GameDataManager::SearchRoads(back.front().cell, {targetMapPos.x, targetMapPos.y}, path) !=
        AStar::FINDED) {
        SetHeroAiState(State::PathEndAndFindStructureRoadNode);
        return;
    }
    roadList = std::move(path);
    newPath = true;
    SetHeroAiState(State::PathFindingComeback);
}

void CarPathFinding::PathFinding() {
    if (newPath) PathMovement();
}

// Drops the path and the building but leaves the model's visibility and the car's position as they
// are.
void CarPathFinding::ResetCar() {
    roadList.clear();
    newPath = false;
    structureInsId = -1;
    aiState = State::FindStartNode;
}

float CarPathFinding::GetZorder() const {
    if (!model) return 0;
    return gameObject()->position().y * MathTools::m_tan30 + 50;
}

// Entering a driving state also aims the car at the first cell of roadList; without this it would
// head for the last tile of the path before.
void CarPathFinding::SetHeroAiState(CarAiState state) {
    aiState = state;
    if ((state != State::PathFindingGo && state != State::PathFindingComeback) || roadList.empty()) return;
    const engine::Vector2Int first = roadList.front().cell;
    nextNodePos = MapBuildingManager::Instance().GetWroldLocalPosByMapXY(first.x, first.y);
}

// Path goals are relative to the map's root, so the car's position is converted to the same space
// before the two are compared.
Vector3 CarPathFinding::RootRelative() const {
    return gameObject()->position() - MapBuildingManager::Instance().MapPosition();
}

void CarPathFinding::SetRootRelative(Vector3 p) {
    gameObject()->SetPosition(MapBuildingManager::Instance().MapPosition() + p);
}

// Gives up a drive whose road has gone: the car is hidden and set down at its building again once
// a route exists.
void CarPathFinding::EndDrive() {
    newPath = false;
    StopRun();
    ShowModel(false);
    SetHeroAiState(State::FindStartNode);
}

void CarPathFinding::PathMovement() {
    if (roadList.empty() || !roadList.front().Get()) {
        EndDrive();
        return;
    }
    const float z = GetZorder();
    const Vector3 here = RootRelative();
    // Both points get the same z, so only the distance in the plane counts and the depth follows
    // the car's y.
    const Vector3 current{here.x, here.y, z};
    const Vector3 goal{nextNodePos.x, nextNodePos.y, z};
    const float dx = goal.x - current.x, dy = goal.y - current.y;
    const float distance = std::sqrt(dx * dx + dy * dy);
    if (distance > 0) {
        const float step = moveSpeed * engine::Time::deltaTime();
        // A step of 0.2 towards a tile 0.5 away moves 0.2, while a step of 0.6 lands on the tile
        // itself. Stopping there instead of overshooting lets the distance come down to 0, which a
        // later step takes as arrival.
        SetRootRelative(step >= distance
                            ? goal
                            : Vector3{current.x + dx / distance * step, current.y + dy / distance * step, z});
        return;
    }
    // The tile just reached was the last one: the outward drive goes on to plan the way back, and
    // the way back to plan the next trip.
    if (roadList.size() < 2) {
        newPath = false;
        StopRun();
        if (aiState == State::PathFindingGo)
            SetHeroAiState(State::PathEndAndFindStructureRoadNode);
        else if (aiState == State::PathFindingComeback)
            SetHeroAiState(State::FindTargetRoadNode);
        return;
    }
    roadList.erase(roadList.begin());
    if (!roadList.front().Get()) {
        EndDrive();
        return;
    }
    const engine::Vector2Int next = roadList.front().cell;
    nextNodePos = MapBuildingManager::Instance().GetWroldLocalPosByMapXY(next.x, next.y);
    // A move from (0, 0) to (1, -0.5) is RightDown; an equal y counts as up and an equal x as
    // left.
    CarDir dir;
    if (nextNodePos.y < current.y)
        dir = nextNodePos.x > current.x ? CarDir::RightDown : CarDir::LeftDown;
    else
        dir = nextNodePos.x > current.x ? CarDir::RightUp : CarDir::LeftUp;
    SetRun(dir);
}

// Turns the figure half round its y axis to mirror it, so two painted views serve four directions.
// An index outside the list keeps the current animation but still applies the turn.
void CarPathFinding::Face(bool mirrored, int animation) {
    engine::Skeleton* m = model.Get();
    if (!m) return;
    const auto* data = m->data();
    if (data && animation >= 0 && static_cast<size_t>(animation) < data->animations.size())
        m->Play(data->animations[static_cast<size_t>(animation)].name, engine::Skeleton::kLoop);
    m->gameObject()->SetLocalEulerAngles({0, mirrored ? 180.0f : 0.0f, 0});
}

namespace {
bool IsUp(CarPathFinding::CarDir d) {
    return d == CarPathFinding::CarDir::LeftUp || d == CarPathFinding::CarDir::RightUp;
}
bool IsMirroredDir(CarPathFinding::CarDir d) {
    return d == CarPathFinding::CarDir::LeftUp || d == CarPathFinding::CarDir::RightDown;
}
}  // namespace

void CarPathFinding::SetRun(CarDir dir) {
    curDir = dir;
    Face(IsMirroredDir(dir), IsUp(dir) ? kAnimDriveUp : kAnimDriveDown);
}

// Keeps facing the last driven direction while standing, and restarts the cargo bubble over this
// car if the bubble object exists.
void CarPathFinding::StopRun() {
    Face(IsMirroredDir(curDir), IsUp(curDir) ? kAnimStandUp : kAnimStandDown);
    GameObject* bubble = InstanceManager::Instance()->GetUIObj(UICargoBoxScr::UINAME);
    if (auto* cargo = bubble ? bubble->GetComponent<UICargoBoxScr>() : nullptr)
        cargo->Init(gameObject(), UICargoBoxScr::CargoState::Loop, this);
}

bool CarPathFinding::IsMirrored() const {
    engine::Skeleton* m = model.Get();
    // Face sets the angle to 0 or 180, so anything beyond 90 means mirrored.
    return m && std::fabs(m->gameObject()->localEulerAngles().y) > 90;
}

RoadNode* CarPathFinding::FindStandRoadNode() {
    const auto& roads = GameDataManager::roadList();
    if (roads.empty()) return nullptr;
    const int count = static_cast<int>(roads.size());
    const auto& road = roads[static_cast<size_t>(engine::Random::Range(0, std::max(count - 1, 1)))];
    return road ? road->GetRoadNode() : nullptr;
}

Vector3Int CarPathFinding::GetGridPosition(Vector3 position) {
    const Vector3 root = MapBuildingManager::Instance().MapPosition();
    const float dx = position.x - root.x, dy = position.y - root.y;
    // Undoes the diamond layout of the tiles. An offset of three half widths and one half height
    // gives x = (3 + 1) / 2 = 2 and y = |1 - 3| / 2 = 1. The absolute value folds negative cells
    // onto positive ones.
    const float x = std::fabs((dx / GameConfig::TileWidthHalf + dy / GameConfig::TileHeightHalf) * 0.5f);
    const float y = std::fabs((dy / GameConfig::TileHeightHalf - dx / GameConfig::TileWidthHalf) * 0.5f);
    // Halves go to the even neighbour, so 2.5 becomes 2 and 3.5 becomes 4.
    return {static_cast<int>(MathTools::RoundHalfToEven(x)), static_cast<int>(MathTools::RoundHalfToEven(y)),
            0};
}
