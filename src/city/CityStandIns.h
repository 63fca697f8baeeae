#pragma once
// Plain objects that stand on the map for buildings and road tiles until the
// building and road components are built: the building's packaged model, or
// a labelled block in its place, at the building's cell; a road tile copied
// from the road templates; the cells they take in the occupancy grid; and the
// road sprites chosen from the neighbours. The records are the real ones.
//
//   CityStandIns::MakeBuilding(record);                  // linked: record.GetStructure()
//   map.SetBuildingGridFlag(CityStandIns::GetGridsMapPosition(record));
//   CityStandIns::MakeRoadTile(road);                    // its cell becomes road
#include <string>
#include <vector>

#include "city/RoadNodeSerialize.h"
#include "city/StructureData.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

class CityStandIns {
public:
    CityStandIns() = delete;

    // The building's object under the map root, standing on its cell, linked to the
    // record: a copy of its model ("Building/" + resourceName) when one is packaged,
    // else a block as wide as its footprint with its name on the roof.
    static engine::GameObject* MakeBuilding(StructureData& building);
    // The cells a building takes, each with its occupancy value: 2 x 2 from the
    // anchor cell towards higher x and lower y (the anchor is the front corner),
    // the door on the anchor (5, or 4 when the building is mirrored), 2 elsewhere.
    static std::vector<engine::Vector3Int> GetGridsMapPosition(const StructureData& building);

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
