#pragma once
// A chain of road tiles being laid, first to last. Until road drawing is
// built, only the starting roads of a new city use it: each tile is made on
// the map at once and the chain's sprites follow its neighbours.
//
//   RoadList chain;
//   chain.AddLastForInit("0000", {30, 31});
//   for (auto& road : chain.nodes) GameDataManager::AddRoadNode(road);
#include <memory>
#include <string>
#include <vector>

#include "city/RoadNodeSerialize.h"
#include "engine/Math.h"

class RoadList {
public:
    // The chain's tiles, first to last.
    std::vector<std::shared_ptr<RoadNodeSerialize>> nodes;
    int32_t Count() const { return static_cast<int32_t>(nodes.size()); }

    // A level-0 tile of the starting roads appended: made on the map with the
    // sprite of `code`; then the chain's and the city's road sprites are chosen again.
    std::shared_ptr<RoadNodeSerialize> AddLastForInit(const std::string& code, engine::Vector2Int cell);
    // Re-chooses the sprite of every tile of the chain.
    void CheckAllRoads();
};
