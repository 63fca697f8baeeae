#pragma once
// The decorative delivery car: it drives on its own between the road beside
// its building and the road beside that building's nearest reachable
// warehouse, along the shortest road, and back, pausing at both ends while
// its cargo bubble rises and drops. It moves on even frames only, so it
// covers about one unit a second, and it reads no delivery record.
//
//   GameObject* car = ResourcesManager::SpawnCar(level);      // from the pool
//   car->GetComponent<CarPathFinding>()->structureInsId = building->Data().instanceId;
//   ResourcesManager::AddCar(car, level);                     // ResetCar, hidden, pooled
//
// The path keeps each step's cell and tile; a tile removed on the way ends
// the drive when the car reaches it.
#include <cstdint>
#include <vector>

#include "city/AStar.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/motion/Skeleton.h"

class RoadNode;
class Structure;

class CarPathFinding : public engine::ComponentT<CarPathFinding> {
public:
    const char* TypeName() const override { return "CarPathFinding"; }

    enum class CarAiState : int32_t {
        FindStartNode = 0,
        FindTargetRoadNode = 1,
        CheckTargetValid = 2,
        PathFindingGo = 3,
        PathEndAndFindStructureRoadNode = 4,
        CheckStructureRoadNodeValid = 5,
        PathFindingComeback = 6,
    };
    enum class CarDir : int32_t { LeftUp = 0, RightUp = 1, LeftDown = 2, RightDown = 3 };
    // Positions in the skeleton's animation list.
    static constexpr int kAnimStandDown = 0, kAnimDriveDown = 1, kAnimStandUp = 2, kAnimDriveUp = 3;
    static constexpr int kSortingOrder = 4;

    engine::Handle<engine::Skeleton> model;
    int32_t structureInsId = -1;  // the building served; -1 while pooled
    CarAiState aiState = CarAiState::FindStartNode;
    CarDir curDir = CarDir::RightDown;
    engine::Vector3Int targetMapPos;
    std::vector<RoadStep> roadList;  // the path being driven, the next tile first
    bool newPath = false;
    engine::Vector3 nextNodePos;  // the path's first tile, in the map root's space
    float moveSpeed = 2;          // units a second of frame time
    bool isCargoWati = false;     // the cargo bubble plays; the car waits
    engine::Handle<engine::GameObject> mTransform;

    void Awake() override;
    void Update() override;

    // The step of the current driving state.
    void updateCarAi();
    void FindStartNode();
    void FindTargetRoadNode();
    void CheckTargetValid();
    void PathEndAndFindStructureRoadNode();
    void CheckStructureRoadNodeValid();
    // Forgets the route and the building: the car can serve another.
    void ResetCar();
    // The car's world y * 0.7265425 + 50; 0 without a skeleton.
    float GetZorder() const;
    // Sets the state; the two driving states aim at the path's first tile.
    void SetHeroAiState(CarAiState state);
    // One movement step along the path.
    void PathMovement();
    void PathFinding();
    // A saved road tile at random (never the last of two or more records); none without roads.
    static RoadNode* FindStandRoadNode();
    // The map cell under a world point.
    static engine::Vector3Int GetGridPosition(engine::Vector3 position);
    void SetCargoisWati(bool wait) { isCargoWati = wait; }
    void PathEnd(Structure*) {}
    // Drives facing `dir`; stands facing as it drove, and its cargo bubble plays.
    void SetRun(CarDir dir);
    void StopRun();
    // Whether the skeleton is mirrored now.
    bool IsMirrored() const;

private:
    // The route between the building and its warehouse now (both must exist), start to end.
    bool Route(std::vector<RoadStep>& route, bool fromWarehouse) const;
    void EndDrive();
    void ShowModel(bool shown);
    engine::Vector3 RootRelative() const;
    void SetRootRelative(engine::Vector3 p);
    // Plays the animation at that place in the list, mirrored or not.
    void Face(bool mirrored, int animation);
};
