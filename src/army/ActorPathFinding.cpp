/*
 * Walks the player's heroes around the city roads as a state machine, one step of one hero per
 * updateHeroAi call. A hero without a figure waits for a routine to make one, is put on a road
 * tile, looks for a house if it has none, then keeps choosing a target tile, searching a path and
 * walking it. The state is kept in HeroData, while the target, the path and its newPath flag are
 * kept in the Hero figure and are lost with it. A figure can vanish between two calls, so the
 * state handlers look it up again and start over when it is gone.
 */
#include "army/ActorPathFinding.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "army/ActorsManager.h"
#include "army/Hero.h"
#include "army/HeroData.h"
#include "city/AStar.h"
#include "city/MapBuildingManager.h"
#include "city/NpcPathFinding.h"
#include "city/RoadNode.h"
#include "city/StructureData.h"
#include "core/GameDataManager.h"
#include "core/GameMain.h"
#include "core/MathTools.h"
#include "core/RoutineRunner.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/motion/Skeleton.h"

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using engine::Vector3Int;

namespace {

int32_t Value(GameConfig::HeroAiState s) { return static_cast<int32_t>(s); }

// The player's own record of that hero, or none once it left the player (or the game is gone).
std::shared_ptr<HeroData> PlayersRecord(const HeroData* hero) {
    if (!hero || !GameMain::player) return nullptr;
    // Matched by address, not by id, so a record of another loaded game with the same id does not
    // count. The shared pointer returned lets a caller keep or watch the record.
    for (const auto& h : GameMain::player->herosData)
        if (h.get() == hero) return h;
    return nullptr;
}

// The hero's own house, standing in the city.
bool HasStandingHouse(const HeroData& hero) {
    // A house id alone is not enough: it must still lead to a building.
    return hero.HadHeroHouse() && GameDataManager::GetHeroHouse(hero.heroHouseInsId) != nullptr;
}

// Does nothing without a figure or model. An index past the hero's animation list keeps the
// running animation but still sets the mirroring.
void PlayPose(HeroData& hero, size_t index, bool mirrored) {
    Hero* figure = hero.GetHero();
    engine::Skeleton* model = figure ? figure->model.Get() : nullptr;
    if (!model) return;
    const auto& names = hero.animationsName();
    if (index < names.size()) model->Play(names[index]);
    model->SetFlipX(mirrored);
}

}  // namespace

void ActorPathFinding::updateHeroAi(HeroData& hero) {
    if (hero.IsWorkState() || hero.IsOnhookState()) {
        // Busy heroes are not seen in the city; their walking state waits for their return.
        if (Hero* figure = hero.GetHero()) GameObject::Destroy(figure->gameObject());
        // The link must go with the figure, or later calls would use a destroyed object. The state
        // stays as it was; back from work, the hero's handler finds no figure and returns to
        // FindStartNode.
        hero.SetHero(nullptr);
        return;
    }
    // One handler runs per call, and a state it sets is acted on in the next call. SpawnMode has
    // no handler because InitHeroModeAsync moves the hero out of it.
    switch (static_cast<AiState>(hero.GetAiSate())) {
        case AiState::FindStartNode:
            FindStartNode(hero);
            break;
        case AiState::FindHerohouse:
            FindHeroHouse(hero);
            break;
        case AiState::FindTargetRoadNode:
            FindTargetRoadNode(hero);
            break;
        case AiState::CheckTargetValid:
            CheckTargetValid(hero);
            break;
        case AiState::PathFinding:
            PathFinding(hero);
            break;
        case AiState::StandAndNoHouseHint:
            RunStandAndNoHouseHint(hero);
            break;
        default:  // PathEnd, SpawnMode: nothing
            break;
    }
}

// Stores the state and then runs what entering it calls for. Setting SpawnMode directly on the
// hero would skip the routine and leave it waiting without a figure.
void ActorPathFinding::SetHeroAiState(HeroData& hero, AiState aiState) {
    hero.SetAiState(aiState);
    if (aiState == AiState::SpawnMode) {
        std::shared_ptr<HeroData> own = PlayersRecord(&hero);
        // The state is already SpawnMode, which has no handler, so this warning does not come back
        // on later calls.
        if (!own) {
            // Only the player's heroes are seen in the city.
            engine::Log::Warning("hero " + std::to_string(hero.instanceId) +
                                 " is not one of the player's; it gets no figure");
            return;
        }
        engine::Routines::Start(RoutineRunner::Instance(), InitHeroModeAsync(own));
    } else if (aiState == AiState::StandAndNoHouseHint) {
        if (Hero* figure = hero.GetHero()) {
            // A standing hero no longer goes through PathMovement, which otherwise keeps the depth
            // up to date, so it is set once here.
            Vector3 p = figure->gameObject()->localPosition();
            p.z = GetZorder(hero);
            figure->gameObject()->SetLocalPosition(p);
        }
    }
}

RoadNode* ActorPathFinding::FindStandRoadNode() { return NpcPathFinding::FindStandRoadNode(); }

// A new hero comes through here twice: first without a figure, which sends it to SpawnMode, then
// again once the routine has made one, to be placed on a tile.
void ActorPathFinding::FindStartNode(HeroData& hero) {
    RoadNode* tile = FindStandRoadNode();
    if (!tile) return;  // no roads: again next frame
    Hero* figure = hero.GetHero();
    if (!figure) {
        SetHeroAiState(hero, AiState::SpawnMode);
        return;
    }
    GameObject* obj = figure->gameObject();
    if (engine::Skeleton* model = figure->model.Get()) model->SetSortingOrder(kSortingOrder);
    obj->SetLocalScale({kScale, kScale, kScale});
    // The parent is set before the world position, so the figure ends on the tile whatever offset
    // the parent has.
    obj->SetParent(MapBuildingManager::Instance().GetMapParent());
    obj->SetPosition(tile->WorldPos());
    PlayPose(hero, 0, false);
    SetHeroAiState(hero, hero.HadHeroHouse() ? AiState::FindTargetRoadNode : AiState::FindHerohouse);
}

void ActorPathFinding::FindHeroHouse(HeroData& hero) {
    if (!hero.GetHero()) {
        SetHeroAiState(hero, AiState::FindStartNode);
        return;
    }
    // Housed meanwhile (a new house took it in): it walks.
    if (HasStandingHouse(hero)) {
        hero.SetHeroNeedHouseTip(false);
        SetHeroAiState(hero, AiState::FindTargetRoadNode);
        return;
    }
    StructureData* house = GameDataManager::FindEmptyHeroHouse();
    // An empty house in another animation state counts as none yet. The hero then alternates
    // between this state and the hint, with the tip staying on, until the house is normal.
    if (house && house->State_Animation == StructureData::STATE_ANIM_NORMAL) {
        hero.SetHeroNeedHouseTip(false);
        SetHeroAiState(hero, AiState::FindTargetRoadNode);
    } else {
        hero.SetHeroNeedHouseTip(true);
        SetHeroAiState(hero, AiState::StandAndNoHouseHint);
    }
}

void ActorPathFinding::RunStandAndNoHouseHint(HeroData& hero) {
    if (!hero.GetHero()) {
        SetHeroAiState(hero, AiState::FindStartNode);
        return;
    }
    if (HasStandingHouse(hero)) {
        hero.SetHeroNeedHouseTip(false);
        SetHeroAiState(hero, AiState::FindTargetRoadNode);
        return;
    }
    // Only the existence of an empty house is tested here; FindHeroHouse decides whether it will
    // do and clears the tip.
    if (GameDataManager::FindEmptyHeroHouse()) SetHeroAiState(hero, AiState::FindHerohouse);
}

void ActorPathFinding::FindTargetRoadNode(HeroData& hero) {
    RoadNode* tile = FindStandRoadNode();
    // Without roads the state stays, so the search is repeated on the next call.
    if (!tile) return;
    Hero* figure = hero.GetHero();
    if (!figure) {
        SetHeroAiState(hero, AiState::FindStartNode);
        return;
    }
    figure->targetMapPos = tile->MapPos();
    SetHeroAiState(hero, AiState::CheckTargetValid);
}

void ActorPathFinding::CheckTargetValid(HeroData& hero) {
    Hero* figure = hero.GetHero();
    if (!figure) {
        // Its figure went while it was between states (put to work): a new one first.
        SetHeroAiState(hero, AiState::FindStartNode);
        return;
    }
    const Vector3 at = figure->gameObject()->position();
    const Vector3Int start = GetGridPosition({at.x, at.y});
    // The search starts from the cell under the figure's world position and writes its path into
    // roadList. No path or an error leads to another target; a result not handled below leaves the
    // state alone, and the search runs again.
    const int32_t result = GameDataManager::SearchRoads(
        {start.x, start.y}, {figure->targetMapPos.x, figure->targetMapPos.y}, figure->roadList);
    if (result == AStar::ERROR || result == AStar::NOPATH) {
        SetHeroAiState(hero, AiState::FindTargetRoadNode);
    } else if (result == AStar::FINDED) {
        // PathFinding walks only with this flag set; PathMovement clears it when the path is used
        // up.
        figure->newPath = true;
        SetHeroAiState(hero, AiState::PathFinding);
    }
}

void ActorPathFinding::PathFinding(HeroData& hero) {
    Hero* figure = hero.GetHero();
    if (!figure || !figure->newPath) {
        SetHeroAiState(hero, AiState::FindStartNode);
        return;
    }
    PathMovement(hero);
}

// The front of roadList is the tile being walked to. A call either moves towards it or, once the
// figure is exactly on it, turns to the next tile or ends the path.
void ActorPathFinding::PathMovement(HeroData& hero) {
    Hero* figure = hero.GetHero();
    if (!figure) return;
    GameObject* obj = figure->gameObject();
    if (figure->roadList.empty()) {
        figure->newPath = false;
        PlayPose(hero, 0, false);
        SetHeroAiState(hero, AiState::FindTargetRoadNode);
        return;
    }
    const MapBuildingManager& map = MapBuildingManager::Instance();
    // Start and target get the same depth, so z plays no part in the distance and follows the
    // figure's height as it walks.
    const float z = GetZorder(hero);
    const Vector3 local = obj->localPosition();
    const Vector3 current{local.x, local.y, z};
    const engine::Vector2Int cell = figure->roadList.front().cell;
    const Vector3 tile = map.GetWroldLocalPosByMapXY(cell.x, cell.y);
    const Vector3 target{tile.x, tile.y, z};
    const float dx = target.x - current.x, dy = target.y - current.y;
    const float distance = std::sqrt(dx * dx + dy * dy);
    if (distance > 0) {
        const float step = figure->moveSpeed * engine::Time::deltaTime();
        // A step that would overshoot lands exactly on the tile, which is what lets the next call
        // see a distance of 0. With speed 2 and a frame of 0.1 s the step is 0.2: from 0.5 away
        // the figure moves 0.2, from 0.15 away it lands.
        obj->SetLocalPosition(step >= distance ? target
                                               : Vector3{current.x + dx / distance * step,
                                                         current.y + dy / distance * step, z});
        return;
    }
    // Arrived at a tile: on to the next, facing the way it lies.
    if (figure->roadList.size() <= 1) {
        figure->newPath = false;
        PlayPose(hero, 0, false);
        SetHeroAiState(hero, AiState::FindTargetRoadNode);
        return;
    }
    // The reached tile is dropped, and this call only turns the figure; walking goes on in the
    // next one.
    figure->roadList.erase(figure->roadList.begin());
    const engine::Vector2Int nextCell = figure->roadList.front().cell;
    const Vector3 next = map.GetWroldLocalPosByMapXY(nextCell.x, nextCell.y);
    const bool lower = next.y < current.y;
    const bool right = next.x > current.x;
    // Down right is pose 4, down left 3 mirrored, up right 2 mirrored, up left 1. Going from (0,
    // 0) to (1, -0.5) is down right. An equal y counts as up, an equal x as left.
    if (lower)
        PlayPose(hero, right ? 4 : 3, !right);
    else
        PlayPose(hero, right ? 2 : 1, right);
}

float ActorPathFinding::GetZorder(const HeroData& hero) {
    const Hero* figure = hero.GetHero();
    if (!figure) return 0;
    // Depends on the world y alone, so figures at the same height share a depth; y = 0 gives 50.
    return figure->gameObject()->position().y * MathTools::m_tan30 + 50;
}

Vector3Int ActorPathFinding::GetGridPosition(Vector2 worldPosition) {
    return NpcPathFinding::GetGridPosition({worldPosition.x, worldPosition.y, 0});
}

Vector2 ActorPathFinding::GetGridCoOrdsWithWorldPos(Vector2 position) {
    const Vector3Int cell = GetGridPosition(position);
    return {static_cast<float>(cell.x), static_cast<float>(cell.y)};
}

// Takes a weak pointer by value: the wait neither keeps a dismissed hero alive nor relies on a
// reference that may be gone when the routine resumes.
engine::Routine ActorPathFinding::InitHeroModeAsync(std::weak_ptr<HeroData> heroData) {
    co_await engine::WaitSeconds(engine::Random::Range(kSpawnWaitMin, kSpawnWaitEnd));
    std::shared_ptr<HeroData> hero = heroData.lock();
    // Dismissed meanwhile, or another game loaded: nothing to show.
    if (!hero || PlayersRecord(hero.get()) != hero) co_return;
    if (!hero->GetHero()) MakeFigure(hero);
    // Set even if no figure could be made: FindStartNode then finds none and goes to SpawnMode,
    // which tries again after another wait.
    hero->SetAiState(Value(AiState::FindStartNode));
}

// Returns null without a hero or a model. The record and the figure are linked to each other here,
// but the figure gets no position; FindStartNode puts it on a road.
Hero* ActorPathFinding::MakeFigure(const std::shared_ptr<HeroData>& hero) {
    if (!hero) return nullptr;
    engine::Skeleton* skeleton = ActorsManager::SpawnActorModel(hero->roleModelId, false, nullptr);
    if (!skeleton) return nullptr;
    GameObject* obj = skeleton->gameObject();
    obj->SetName("hero_" + std::to_string(hero->instanceId));
    Hero* figure = obj->AddComponent<Hero>();
    figure->model = skeleton;
    figure->data = hero;
    skeleton->SetSortingOrder(kSortingOrder);
    obj->SetLocalScale({kScale, kScale, kScale});
    hero->SetHero(figure);
    obj->SetParent(MapBuildingManager::Instance().GetMapParent());
    return figure;
}
