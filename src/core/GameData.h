#pragma once
// The city record, the first half of the save: every building and every
// registered road tile, in the order they joined the city, and the rules the
// game asks of them (GameDataManager's queries read them here).
#include <cstdint>
#include <memory>
#include <vector>

#include "city/RoadNodeSerialize.h"
#include "city/StructureData.h"

class GameData {
public:
    std::vector<std::shared_ptr<StructureData>> buildings;
    std::vector<std::shared_ptr<RoadNodeSerialize>> roadList;

    // Whether a building's template is the town hall.
    bool HadTownHall();
    // The highest instance id in the city plus 1; 1 for an empty city.
    int32_t GetStructureNewInstanceId();
    // The first hero house without a resident, or null.
    StructureData* FindEmptyHeroHouse();
    // The hero house with that instance id, or null.
    StructureData* GetHeroHouse(int32_t insId);
    // The warehouse limit per item: the summed stock of all warehouses, those under construction included.
    int32_t GetWareHouseLimitCout();
    // Prosperity of the buildings not under construction plus that of every road tile.
    int32_t ProsperityValue();
    // Water and steam of every building, those under construction included.
    int32_t WaterValue();
    int32_t SteamValue();
    // The first bank, town hall and tavern of the city, or null.
    StructureData* GetBank();
    StructureData* GetTownHall();
    StructureData* GetJiuguan();

    template <class V>
    void Visit(V& v) {
        v.Field("buildings", buildings);
        v.Field("roadList", roadList);
    }
};
