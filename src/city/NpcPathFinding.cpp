/*
 * Moves a walker with a small state machine that does one state's work per frame. It is first
 * placed on a random road, then repeats a cycle: choose a target tile, search a path to it, walk
 * the path cell by cell. A failed choice or search is simply tried again on a later frame. Walking
 * works in positions relative to the map root, while the search works in cells, so the two
 * conversions to and from cells must agree.
 */
#include "city/NpcPathFinding.h"

#include <cmath>

#include "city/MapBuildingManager.h"
#include "city/RoadNode.h"
#include "core/GameDataManager.h"
#include "core/MathTools.h"
#include "engine/Random.h"
#include "engine/Time.h"

using engine::GameObject;
using engine::Vector3;
using engine::Vector3Int;

void NpcPathFinding::Awake() {
    mTransform = gameObject();
    // A model that was set beforehand is kept; otherwise the children are searched, inactive ones
    // included.
    if (!model) model = gameObject()->GetComponentInChildren<engine::Skeleton>(true);
}

bool NpcPathFinding::DumpText(std::string& out) const {
    if (aiState == AiState::FindStartNode) return false;  // not on the roads yet
    const Vector3Int cell = GetGridPosition(gameObject()->position());
    out = "walker at (" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + ")";
    return true;
}

void NpcPathFinding::updateNpcAi() {
    switch (aiState) {
        case AiState::FindStartNode:
            FindStartNode();
            break;
        case AiState::FindTargetRoadNode:
            FindTargetRoadNode();
            break;
        case AiState::CheckTargetValid:
            CheckTargetValid();
            break;
        case AiState::PathFinding:
            PathFinding();
            break;
        default:
            break;
    }
}

RoadNode* NpcPathFinding::FindStandRoadNode() {
    const auto& roads = GameDataManager::roadList();
    if (roads.empty()) return nullptr;
    // Up to but not including count - 1: with two or more records the last is never picked.
    const int count = static_cast<int>(roads.size());
    // With three records the pick is index 0 or 1.
    const auto& road = roads[static_cast<size_t>(engine::Random::Range(0, count - 1))];
    // A record whose tile is gone is no tile: another pick next frame.
    return road ? road->GetRoadNode() : nullptr;
}

void NpcPathFinding::FindStartNode() {
    RoadNode* tile = FindStandRoadNode();
    // Without a tile the state stays as it is, so the walker tries again next frame and is not
    // placed until a road exists.
    if (!tile) return;
    if (engine::Skeleton* m = model.Get()) {
        m->SetSortingOrder(kSortingOrder);
        gameObject()->SetLocalScale({kScale, kScale, 1});
        gameObject()->SetParent(MapBuildingManager::Instance().GetMapParent());
    }
    // The scene position is set after the parent, so a change of parent cannot shift the walker
    // off the tile.
    gameObject()->SetPosition(tile->WorldPos());
    if (engine::Skeleton* m = model.Get()) m->Play(animNames[0]);
    SetHeroAiState(AiState::FindTargetRoadNode);
}

void NpcPathFinding::FindTargetRoadNode() {
    RoadNode* tile = FindStandRoadNode();
    if (!tile) return;
    // Only the cell is kept, not the tile, so nothing points to a tile that may be removed later.
    targetMapPos = tile->MapPos();
    SetHeroAiState(AiState::CheckTargetValid);
}

void NpcPathFinding::CheckTargetValid() {
    // The search starts from the cell under the walker now, not from a remembered tile.
    const Vector3Int start = GetGridPosition(gameObject()->position());
    const int32_t result =
        GameDataManager::SearchRoads({start.x, start.y}, {targetMapPos.x, targetMapPos.y}, roadList);
    if (result != AStar::FINDED) {
        SetHeroAiState(AiState::FindTargetRoadNode);
        return;
    }
    // The path must be filled before this state change, because entering PathFinding reads its
    // first cell as the next aim.
    newPath = true;
    SetHeroAiState(AiState::PathFinding);
}

void NpcPathFinding::PathFinding() {
    if (newPath) PathMovement();
}

Vector3 NpcPathFinding::RootRelative() const {
    return gameObject()->position() - MapBuildingManager::Instance().MapPosition();
}

void NpcPathFinding::SetRootRelative(Vector3 p) {
    gameObject()->SetPosition(MapBuildingManager::Instance().MapPosition() + p);
}

// One frame of walking: either a step towards nextNodePos or, once there, the choice of the next
// cell. Both points get the same z, so only x and y count for the distance and the depth follows
// the walker's height on the map.
void NpcPathFinding::PathMovement() {
    const float z = GetZorder();
    const Vector3 here = RootRelative();
    const Vector3 current{here.x, here.y, z};
    const Vector3 aim{nextNodePos.x, nextNodePos.y, z};
    const float dx = aim.x - current.x, dy = aim.y - current.y;
    const float distance = std::sqrt(dx * dx + dy * dy);
    // Arrival means a distance of exactly 0, which also keeps the division below from dividing by
    // zero.
    if (distance > 0) {
        const float step = moveSpeed * engine::Time::deltaTime();
        // A step that would reach or pass the aim lands on it: with a step of 0.02 and 0.01 left,
        // the walker is put on the aim and does not overshoot.
        SetRootRelative(step >= distance
                            ? aim
                            : Vector3{current.x + dx / distance * step, current.y + dy / distance * step, z});
        return;
    }
    // Arrived: this frame only turns towards the next cell.
    if (roadList.size() <= 1) {
        newPath = false;
        SetHeroAiState(AiState::FindTargetRoadNode);
        return;
    }
    // At least two cells are left here, so after the reached one is dropped there is still a front
    // to aim at.
    roadList.erase(roadList.begin());
    const engine::Vector2Int next = roadList.front().cell;
    nextNodePos = MapBuildingManager::Instance().GetWroldLocalPosByMapXY(next.x, next.y);
    NpcDir dir;
    // Lower y means down and larger x means right; equal values count as up and left. From (0, 0)
    // to (1, -0.5) gives RightDown.
    if (nextNodePos.y < current.y)
        dir = nextNodePos.x > current.x ? NpcDir::RightDown : NpcDir::LeftDown;
    else
        dir = nextNodePos.x > current.x ? NpcDir::RightUp : NpcDir::LeftUp;
    SetRun(dir);
}

void NpcPathFinding::SetHeroAiState(AiState state) {
    aiState = state;
    if (state != AiState::PathFinding || roadList.empty()) return;
    const engine::Vector2Int first = roadList.front().cell;
    nextNodePos = MapBuildingManager::Instance().GetWroldLocalPosByMapXY(first.x, first.y);
}

void NpcPathFinding::SetRun(NpcDir dir) {
    curDir = dir;
    engine::Skeleton* m = model.Get();
    if (!m) return;
    // Two animations serve four directions: the front walk is used unturned for RightDown and the
    // back walk unturned for LeftUp, and the other two are turned by 180 degrees.
    const bool back = dir == NpcDir::LeftUp || dir == NpcDir::RightUp;
    const bool mirrored = dir == NpcDir::RightUp || dir == NpcDir::LeftDown;
    m->Play(animNames[back ? 2 : 1]);
    // Only the model's object is turned, so the walker's own position and axes are not affected.
    m->gameObject()->SetLocalEulerAngles({0, mirrored ? 180.0f : 0.0f, 0});
}

bool NpcPathFinding::IsMirrored() const {
    engine::Skeleton* m = model.Get();
    return m && std::fabs(m->gameObject()->localEulerAngles().y) > 90;
}

float NpcPathFinding::GetZorder() const {
    if (!model) return 0;
    return gameObject()->position().y * MathTools::m_tan30 + 50;
}

Vector3Int NpcPathFinding::GetGridPosition(Vector3 position) {
    const Vector3 root = MapBuildingManager::Instance().MapPosition();
    const float vx = root.x - position.x, vy = root.y - position.y;
    // Undoes the diamond layout. With the offset from the root at 1 half width and 3 half heights,
    // x is (3 + 1) / 2 = 2 and y is (3 - 1) / 2 = 1. The absolute value means that a place beyond
    // the root's edge still gives a cell of zero or more.
    const float x = std::fabs((vx / GameConfig::TileWidthHalf + vy / GameConfig::TileHeightHalf) * 0.5f);
    const float y = std::fabs((vy / GameConfig::TileHeightHalf - vx / GameConfig::TileWidthHalf) * 0.5f);
    return {static_cast<int>(MathTools::RoundHalfToEven(x)), static_cast<int>(MathTools::RoundHalfToEven(y)),
            0};
}
