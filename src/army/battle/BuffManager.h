#pragma once
// The passive skills of a round: a unit's buff or debuff sets a percentage on
// units of its own or the opposing side's lines; of one kind the larger value
// holds, and every application is listed by id. Holds no state.
#include <cstdint>

#include "army/battle/ArmyList.h"

class BuffGainIns;
class BuffSkillTeamplate;

class BuffManager {
public:
    BuffManager() = delete;
    // One passive of a unit of the side `formList`; `toList` is the opposing side.
    static void AddBuffDataToBuffIns(const BuffSkillTeamplate& buffSkillInfo, ArmyList& formList,
                                     ArmyList& toList);
    // One effect on one line's units, chosen by the target code (1 all, 2 heroes, 3 the group).
    static void ParseBuffData(int32_t target, int32_t effectIdx, int32_t buffValue, ArmyClazz& armyClazz,
                              int32_t skillId);
    static void BuffEffectData(BuffGainIns& buffGainIns, int32_t effectType, int32_t buffValue,
                               int32_t skillId);
};
