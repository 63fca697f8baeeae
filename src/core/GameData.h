#pragma once
// The city record, the first half of the save: every building and every
// registered road tile, in the order they joined the city.
#include <memory>
#include <vector>

#include "city/RoadNodeSerialize.h"
#include "city/StructureData.h"

class GameData {
public:
    std::vector<std::shared_ptr<StructureData>> buildings;
    std::vector<std::shared_ptr<RoadNodeSerialize>> roadList;

    template <class V>
    void Visit(V& v) {
        v.Field("buildings", buildings);
        v.Field("roadList", roadList);
    }
};
