#pragma once
// A full city for measuring frames and comparing pictures: on the map already laid
// out (MapBuildingManager) with every area open, the land no purchase opens cleared
// as well (its trees and masks removed, its cells free unless water or rock), then,
// placeholder buildings (plain static blocks, not the game's building component)
// and, through the game's own stand-ins, road tiles on free cells: buildings two by
// two in rows, a road row after every pair of building rows, the rest of the roads
// wherever cells are still free. The records are the caller's; their objects stand
// on the map.
//
//   map.GenerateArea(devtools::EveryAreaOpen());
//   devtools::FullCity city = devtools::LayFullCity();   // 300 buildings, 2000 road tiles
#include <cstdint>
#include <memory>
#include <vector>

#include "city/RoadNodeSerialize.h"
#include "city/StructureData.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace devtools {

struct FullCity {
    std::vector<std::shared_ptr<StructureData>> buildings;
    std::vector<engine::Handle<engine::GameObject>> buildingObjects;  // the block of each, in order
    std::vector<std::shared_ptr<RoadNodeSerialize>> roads;
};

// The four cells of a placeholder building and the flags it writes: its door on the
// front corner (x, y), house on the other three.
std::vector<engine::Vector3Int> Footprint(const StructureData& building);

// The open-area index of the last purchase (the last wall layer).
int32_t EveryAreaOpen();
// Fewer when the map has no room for them (the counts say how many were laid).
FullCity LayFullCity(int32_t buildings = 300, int32_t roads = 2000);

}  // namespace devtools
