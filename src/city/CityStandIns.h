#pragma once
// Plain objects that stand on the map for road tiles until the road
// component is built: a road tile copied from the road templates, the cell it
// takes in the occupancy grid, and the road sprites chosen from the
// neighbours. The records are the real ones.
//
//   CityStandIns::MakeRoadTile(road);                    // its cell becomes road
#include <string>
#include <vector>

#include "city/RoadNodeSerialize.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

class CityStandIns {
public:
    CityStandIns() = delete;

    // The tile of a road record under the map root, standing on its cell: a copy of
    // the road template named by resourceName, mirrored as the record says, on the
    // layer taps ignore, linked to the record. Its cell becomes road (1) in the
    // occupancy grid. None (logged) when the template does not exist.
    static engine::GameObject* MakeRoadTile(RoadNodeSerialize& road);
    // Chooses the tile's sprite from the four neighbours (a road, or a door facing
    // it, joins) and writes its name into the record. Nothing for a record without
    // its tile on the map.
    static void CheckOtherRoadTile(RoadNodeSerialize& road);
    // The four-digit neighbour code of a cell: up-left, up-right, down-right, down-left.
    static std::string GetFlag(int32_t x, int32_t y);
};
