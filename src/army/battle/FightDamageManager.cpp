/*
 * Sums the damage of a round by side and line, and turns a sum into the number shown over a unit.
 * The Add methods create a line's entry on its first hit; Find and GetRoleTypeDmageValue look it
 * up without creating one. A pointer from Find stays valid until ClearDic, which must run between
 * rounds or the sums carry over.
 */
#include "army/battle/FightDamageManager.h"

#include <cmath>
#include <string>

#include "engine/Log.h"
#include "engine/Random.h"

namespace {
std::string Flag(bool b) { return b ? "True" : "False"; }
}  // namespace

void FightDamageManager::AddHeroDamageValue(int32_t clazz, bool isEnemy, int32_t value, int32_t count) {
    // The check spares building the text when debug logging is off.
    if (engine::Log::IsEnabled(engine::LogLevel::Debug))
        engine::Log::Debug("AddHeroDamageValue clazz =  " + std::to_string(clazz) +
                           "isEnemy = " + Flag(isEnemy) + "  count " + std::to_string(count) +
                           "  value =" + std::to_string(value));
    DamageInfo& entry = (isEnemy ? enemyDic : selfDic)[clazz];
    entry.heroValue += value;
    // Later counts are ignored once one is set: hits recorded with 3 and then 2 heroes are still
    // averaged over 3.
    if (entry.heroCount == 0) entry.heroCount = count;
}

void FightDamageManager::AddSoliderDamageValue(int32_t clazz, bool isEnemy, int32_t value, int32_t count) {
    DamageInfo& entry = (isEnemy ? enemyDic : selfDic)[clazz];
    entry.soliderValue += value;
    if (entry.soliderCount == 0) entry.soliderCount = count;
}

const DamageInfo* FightDamageManager::Find(bool isEnemy, int32_t clazz) const {
    const auto& dic = isEnemy ? enemyDic : selfDic;
    auto it = dic.find(clazz);
    return it == dic.end() ? nullptr : &it->second;
}

int32_t FightDamageManager::GetRoleTypeDmageValue(bool isEnemy, int32_t clazz, bool isHero) const {
    const DamageInfo* entry = Find(isEnemy, clazz);
    if (!entry) {
        engine::Log::Debug("有数据据为空  类型 " + std::to_string(clazz) + "  是否敌我 " + Flag(isEnemy) +
                           "   是否英雄  " + Flag(isHero));
        return 0;
    }
    if (isHero)
        return static_cast<int32_t>(GetRandomValue(static_cast<float>(entry->heroValue), entry->heroCount));
    return static_cast<int32_t>(GetRandomValue(static_cast<float>(entry->soliderValue), entry->soliderCount));
}

// A sum of 100 over 3 units gives 33.3, rounded up to 34, so the figure lies between 34 and 38.
// Repeated calls for the same entry can differ.
float FightDamageManager::GetRandomValue(float allValue, int32_t count) {
    // A zero count must return here, before the division below.
    if (allValue == 0 || count == 0) {
        engine::Log::Debug("造成伤害" + std::to_string(allValue) + " count =" + std::to_string(count));
        return 0;
    }
    int32_t c = static_cast<int32_t>(std::ceil(allValue / static_cast<float>(count)));
    return static_cast<float>(engine::Random::Range(c, c + 5));
}

void FightDamageManager::ClearDic() {
    selfDic.clear();
    enemyDic.clear();
}
