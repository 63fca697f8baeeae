#pragma once
// The walker of a hero's city figure: every hero record owns one and steps it
// each frame (HeroData::update). It keeps no state of its own; the hero's
// AiState (GameConfig::HeroAiState) and its figure hold it all.
//
//   0 put the figure on a random road tile (7 first: the figure is made after 1..39 s)
//   1 a hero without a house looks for an empty one (6: it stands under the marker)
//   2 a new random road tile to walk to, 3 the path to it, 4 walking it, then 2 again
//
// Tiles are drawn the way the city's walker draws them and paths come from the
// city's road search; a working hero or one on an idle stage has no figure.
#include <cstdint>
#include <memory>

#include "data/GameConfig.h"
#include "engine/Math.h"
#include "engine/Routine.h"

class HeroData;
class RoadNode;

class ActorPathFinding {
public:
    using AiState = GameConfig::HeroAiState;
    static constexpr int kSortingOrder = 4;
    static constexpr float kScale = 0.6f;
    // The wait before a figure is made: whole seconds 1..39.
    static constexpr int kSpawnWaitMin = 1;
    static constexpr int kSpawnWaitEnd = 40;  // exclusive

    // The per-frame step.
    void updateHeroAi(HeroData& hero);
    // Stores the state; 7 starts the figure routine, 6 puts the figure at its depth.
    void SetHeroAiState(HeroData& hero, AiState aiState);

    // A random registered road tile (never the last of two or more), or none.
    static RoadNode* FindStandRoadNode();
    void FindStartNode(HeroData& hero);
    void FindHeroHouse(HeroData& hero);
    void FindTargetRoadNode(HeroData& hero);
    void CheckTargetValid(HeroData& hero);
    void PathFinding(HeroData& hero);
    void RunStandAndNoHouseHint(HeroData& hero);
    // Moves the figure one frame along its path.
    void PathMovement(HeroData& hero);
    void PathEnd(HeroData&) {}

    // y * 0.7265425 + 50 of the figure's place in the scene; 0 without a figure.
    static float GetZorder(const HeroData& hero);
    // The map cell under a scene point, and the same as map coordinates.
    static engine::Vector3Int GetGridPosition(engine::Vector2 worldPosition);
    static engine::Vector2 GetGridCoOrdsWithWorldPos(engine::Vector2 position);

    // The figure routine: after 1..39 s, a figure for a hero that still has none
    // (scene figure, no equipment shown) under the map root, then state 0. It gives
    // up once the hero is no longer one of the player's.
    static engine::Routine InitHeroModeAsync(std::weak_ptr<HeroData> heroData);
    // The figure of a hero, made at once: "hero_<instanceId>" under the map root. Null
    // (logged by the figure maker) when its model cannot be built.
    static class Hero* MakeFigure(const std::shared_ptr<HeroData>& hero);
};
