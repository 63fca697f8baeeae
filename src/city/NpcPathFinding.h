#pragma once
// A passer-by strolling the registered roads: put on a random road tile, it
// picks another random road tile again and again, finds a path to it over the
// roads and walks it at one unit a second, facing and animating by the
// direction of each step. It changes no game data.
//
//   GameObject* walker = ResourcesManager::SpawnNpcModel("npc_worker_01");
//   GameDataManager::npcs().push_back(walker->GetComponent<NpcPathFinding>());
//
// The path keeps each step's cell: a tile removed while the walker is on its
// way is walked over by its cell, never looked into.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "city/AStar.h"
#include "data/GameConfig.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/motion/Skeleton.h"

class RoadNode;

class NpcPathFinding : public engine::ComponentT<NpcPathFinding> {
public:
    const char* TypeName() const override { return "NpcPathFinding"; }

    enum class NpcDir : int32_t { LeftUp = 0, RightUp = 1, LeftDown = 2, RightDown = 3 };
    // It uses FindStartNode 0, FindTargetRoadNode 2, CheckTargetValid 3 and PathFinding 4;
    // in any other state it does nothing.
    using AiState = GameConfig::HeroAiState;
    static constexpr float kScale = 0.6f;
    static constexpr int kSortingOrder = 4;

    engine::Handle<engine::Skeleton> model;
    engine::Handle<engine::GameObject> mTransform;
    NpcDir curDir = NpcDir::RightDown;
    std::array<std::string, 3> animNames = {"npc_1_stand_front", "npc_1_walk_front", "npc_1_walk_back"};
    engine::Vector3Int targetMapPos;
    std::vector<RoadStep> roadList;  // the path still to walk, from the walker's tile to the target
    float moveSpeed = 1;             // scene units a second
    bool newPath = false;
    AiState aiState = AiState::FindStartNode;
    engine::Vector3 nextNodePos;  // where it walks to now, relative to the map root

    void Awake() override;
    void Update() override { updateNpcAi(); }
    // For scene dumps: "walker at (x, y)", the cell under it.
    bool DumpText(std::string& out) const override;

    // One frame: the step of the current state.
    void updateNpcAi();
    // A random registered road tile; never the last record of two or more; none without roads.
    static RoadNode* FindStandRoadNode();
    void FindStartNode();
    void FindTargetRoadNode();
    void CheckTargetValid();
    void PathMovement();
    void PathFinding();
    void PathEnd() {}
    // On entering PathFinding it aims at the path's first cell.
    void SetHeroAiState(AiState state);
    // Faces `dir`: its walking animation, mirrored or not.
    void SetRun(NpcDir dir);
    // y * 0.7265425 + 50 of its place in the scene; 0 without a model.
    float GetZorder() const;
    // The map cell under a scene position.
    static engine::Vector3Int GetGridPosition(engine::Vector3 position);
    // Whether the model is mirrored now (tests).
    bool IsMirrored() const;

private:
    engine::Vector3 RootRelative() const;
    void SetRootRelative(engine::Vector3 p);
};
