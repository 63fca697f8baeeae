#pragma once
// What the stage panels ask of the city: its barracks, smithy and tavern, and
// the army cap (the soldier places of the houses and the barracks).
#include <cstdint>

class StructureData;

class StageCity {
public:
    StageCity() = delete;
    static StructureData* Barracks();
    static StructureData* Smithy();
    static StructureData* Tavern();
    static int32_t SoldiersLimitCount();
};
