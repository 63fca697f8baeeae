/*
 * Works out what one unit's strike does to another and books the result. LaunchingAttack prices
 * the blow from both units' values and passes it to the struck unit, which records it in the
 * battle's tally, lowers its Hp and derives its soldier count. Strength scales with oldCount, so
 * losses weaken a group only after ChangeOldCount. ChangeSoliderCount, called separately, moves
 * losses into the player's stock.
 */
#include "army/battle/LoaclArmyBase.h"

#include <cmath>
#include <string>

#include "army/HeroData.h"
#include "army/SoldierUpgradeInstance.h"
#include "army/battle/BattleField.h"
#include "core/MathTools.h"
#include "core/PlayerData.h"
#include "data/GameConfig.h"
#include "engine/Log.h"

namespace {

constexpr int32_t kHero = EnumValue(GameConfig::RoleType::Hero);
constexpr int32_t kSoldier = EnumValue(GameConfig::RoleType::Soldier);
constexpr int32_t kMonster = EnumValue(GameConfig::RoleType::Monster);
constexpr int32_t kBoss = EnumValue(GameConfig::RoleType::Boss);

// Critical rolls happen just between a hero and the boss, in either direction.
bool CritPair(const LoaclArmyBase& a, const LoaclArmyBase& t) {
    return (a.type == kHero && t.type == kBoss) || (a.type == kBoss && t.type == kHero);
}

// The soldier type a hero's class leads, or -1.
int32_t LedType(int32_t heroClazz) {
    auto it = GameConfig::HeroClazzTypeChange.find(heroClazz);
    return it == GameConfig::HeroClazzTypeChange.end() ? -1 : it->second;
}

}  // namespace

float LoaclArmyBase::LaunchingAttack(LoaclArmyBase& tar) {
    if (tar.Hp <= 0 || Hp <= 0) return 0;
    float damage = GetActionDamageValue(tar);
    if (engine::Log::IsEnabled(engine::LogLevel::Debug))
        engine::Log::Debug("strike: " + name + " (" + std::to_string(type) + "/" + std::to_string(clazz) +
                           ") on " + tar.name + " (" + std::to_string(tar.type) + "/" +
                           std::to_string(tar.clazz) + "): " + std::to_string(damage) + ", hp " +
                           std::to_string(tar.Hp));
    tar.ChangeDamageValue(damage);
    return damage;
}

// Crit and critSub also take their percentage buffs: property[3] = 10 with Crit_Up = 50 and
// oldCount = 20 gives 1.5 * 10 * 20 = 300.
std::array<float, 5> LoaclArmyBase::GetProperty() const {
    std::array<float, 5> values{};
    for (size_t i = 0; i < 3; ++i) values[i] = static_cast<float>(property[i] * oldCount);
    values[3] = (buffGainIns.Crit_Up / 100.0f + 1.0f) * static_cast<float>(property[3]) *
                static_cast<float>(oldCount);
    values[4] = (buffGainIns.CritSub_Up / 100.0f + 1.0f) * static_cast<float>(property[4]) *
                static_cast<float>(oldCount);
    return values;
}

// For example, crit 300 against critSub 200 gives 1.5 * 5 = 7.5, rounded up to 8 percent.
int32_t LoaclArmyBase::CritChance(float crit, float critSub) {
    // Held to a percentage: no resistance against any critical is certain, no critical never is
    // (the plain quotient would divide by zero).
    if (!(crit > 0)) return 0;
    if (!(critSub > 0)) return 100;
    float c = std::ceil(crit / critSub * 0.05f * 100.0f);
    if (c >= 100.0f) return 100;
    return static_cast<int32_t>(c);
}

float LoaclArmyBase::GetActionDamageValue(LoaclArmyBase& tar) {
    std::array<float, 5> a = GetProperty();
    std::array<float, 5> t = tar.GetProperty();
    int32_t actionIdx = 1;  // a normal hit
    if (CritPair(*this, tar)) {
        int32_t c = CritChance(a[3], t[4]);
        // Index 0 carries the critical's weight, matching the actinIdx == 0 test in
        // GetDamageValue.
        const int32_t weights[] = {c, 100 - c};
        if (field)
            actionIdx = MathTools::Inder(weights, field->generator);
        else
            actionIdx = MathTools::Inder(weights);
    }
    float base = GetDamageValue(a[1], t[2], t[1], actionIdx);
    // The target's percentages are added, not multiplied: Damage_Up 20, otehr_Damange 10 and
    // otehr_Mitigation 30 make 1.2 + 0.1 - 0.3 = 1.
    float factor = (buffGainIns.Damage_Up / 100.0f + 1.0f) + tar.buffGainIns.otehr_Damange / 100.0f -
                   tar.buffGainIns.otehr_Mitigation / 100.0f;
    return base * factor;
}

// Attack 300 against defense 100 gives 90000 / 400 = 225; a critical makes it 337.5, rounded up to
// 338.
float LoaclArmyBase::GetDamageValue(float attack, float defen, float, int32_t actinIdx) {
    // Attack and defense of nothing at all would divide by zero: the least strike is 1.
    if (!(attack + defen > 0)) return 1;
    float d = attack * attack / (attack + defen);
    float value = actinIdx == 0 ? std::ceil(d * Crit_Add_Value) : std::ceil(d);
    return value == 0 ? 1 : value;
}

void LoaclArmyBase::ChangeDamageValue(float damageValue) {
    int32_t whole = static_cast<int32_t>(damageValue);
    // Recorded before Hp is held at 0, so the tally includes damage beyond what the unit had left.
    RecordDamage(whole);
    if (static_cast<float>(Hp) > damageValue)
        Hp -= whole;
    else
        Hp = 0;
    // Rounded up, so a wounded soldier still counts: 250 Hp at 100 each leaves (250 + 99) / 100 =
    // 3.
    if (oneMonsterHp != 0) count = Hp <= 0 ? 0 : (Hp + oneMonsterHp - 1) / oneMonsterHp;
}

// Files the damage under the unit that took it, not the striker. A hero goes under the soldier
// type his class leads; the boss's clazz is used directly.
void LoaclArmyBase::RecordDamage(int32_t value) {
    if (!field) return;
    FightDamageManager& tally = field->damage;
    switch (type) {
        case kHero: {
            int32_t line = LedType(clazz);
            if (line < 0) return;
            ArmyClazz* own = field->Line(false, line);
            tally.AddHeroDamageValue(line, false, value, own ? own->GetInsHeroCount() : 0);
            break;
        }
        case kSoldier: {
            ArmyClazz* own = field->Line(false, clazz);
            tally.AddSoliderDamageValue(clazz, false, value, own ? own->currArmyInfo->oldCount : 0);
            break;
        }
        case kMonster: {
            ArmyClazz* own = field->Line(true, clazz);
            tally.AddSoliderDamageValue(clazz, true, value, own ? own->currArmyInfo->oldCount : 0);
            break;
        }
        case kBoss:
            tally.AddHeroDamageValue(clazz, true, value, 1);
            break;
        default:
            break;
    }
}

// tempOldReduceCount keeps repeated calls from charging a loss twice. From maxcount 100, a count
// of 80 takes 20 from stock; at 70 the change is 20 + 70 - 100 = -10, and another call at 70
// changes nothing.
void LoaclArmyBase::ChangeSoliderCount() {
    if (type != kSoldier || count == maxcount) return;
    SoldierUpgradeInstance* stock = field ? field->SoldierStock(clazz) : nullptr;
    if (!stock) {
        engine::Log::Warning("battle: no soldier record of type " + std::to_string(clazz) +
                             " to take losses from");
        return;
    }
    stock->soldierCount += tempOldReduceCount + count - maxcount;
    tempOldReduceCount = maxcount - count;
}

HeroData* LocalRoleInfo::GetHeroInfo() const {
    if (!field || !field->player) return nullptr;
    return field->player->GetHero(instanceId).get();
}
