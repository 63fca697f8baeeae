#pragma once
// The damage tally of a battle: per side and army line, the damage its soldier
// group and its heroes (or the boss) took this round and how many units share
// it. The figures show the average plus a small spread over a unit that is
// hit; the numbers change no result. The running battle owns one and empties
// it at its start and at every round start.
#include <cstdint>
#include <map>

// One line's entry; a count is fixed by the first record that finds it 0.
class DamageInfo {
public:
    int32_t heroValue = 0;
    int32_t heroCount = 0;
    int32_t soliderValue = 0;
    int32_t soliderCount = 0;
};

class FightDamageManager {
public:
    // `clazz` is the soldier type of the line; `isEnemy` the opposing side.
    void AddHeroDamageValue(int32_t clazz, bool isEnemy, int32_t value, int32_t count);
    void AddSoliderDamageValue(int32_t clazz, bool isEnemy, int32_t value, int32_t count);
    // The number a figure shows: 0 for nothing.
    int32_t GetRoleTypeDmageValue(bool isEnemy, int32_t clazz, bool isHero) const;
    // ceil(sum / count) plus 0..4 from the shared generator (presentation only); 0 for none.
    static float GetRandomValue(float allValue, int32_t count);
    void ClearDic();

    // The entry of a line, or null when it took no damage this round.
    const DamageInfo* Find(bool isEnemy, int32_t clazz) const;

private:
    std::map<int32_t, DamageInfo> selfDic;
    std::map<int32_t, DamageInfo> enemyDic;
};
