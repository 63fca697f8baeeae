#include "city/RoadList.h"

#include "city/CityStandIns.h"
#include "city/MapBuildingManager.h"
#include "core/GameDataManager.h"

std::shared_ptr<RoadNodeSerialize> RoadList::AddLastForInit(const std::string& code,
                                                            engine::Vector2Int cell) {
    const int32_t level = 0;
    std::string name = MapBuildingManager::Instance().GetRoadSpriteName(level, code);
    auto road = std::make_shared<RoadNodeSerialize>(RoadNodeSerialize::Make(cell.x, cell.y, level, name));
    CityStandIns::MakeRoadTile(*road);
    nodes.push_back(road);
    CheckAllRoads();
    GameDataManager::CheckAllRoadsState();
    return road;
}

void RoadList::CheckAllRoads() {
    for (const auto& road : nodes)
        if (road) CityStandIns::CheckOtherRoadTile(*road);
}
