#pragma once
// The battle's units: LoaclArmyBase, the common record of every unit, with its
// strikes and damage rules; ArmyInfoData, a group of soldiers or monsters of
// one soldier type; LocalRoleInfo, a hero or the stage boss. Made from the
// save and the stage by BattleRecords, dropped with the battle, never saved.
//
// All arithmetic of a strike is single precision, in the rules' order.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "army/battle/BuffGainIns.h"
#include "army/battle/SkillInsInfo.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/motion/Tween.h"

class BattleField;
class HeroData;
class SoliderHpTweenScr;
namespace engine {
class GameObject;
}

class LoaclArmyBase {
public:
    virtual ~LoaclArmyBase() = default;

    int32_t templateId = 0;  // the unit's kind; 0 = no unit
    int32_t instanceId = 0;  // a hero's instance id
    int32_t type = 0;        // GameConfig::RoleType: 0 hero, 1 soldier, 2 monster, 3 boss
    int32_t clazz = 0;       // a soldier type for groups and the boss, a ClazzType for heroes
    std::string name;
    std::vector<std::string> actions;
    int32_t level = 0;
    std::array<int32_t, 5> property{};  // one soldier's (or the hero's) hp, attack, defense, crit, critSub
    int32_t Hp = 0;
    int32_t MaxHp = 0;
    int32_t count = 0;         // soldiers standing (1 for a hero or the boss)
    int32_t oldCount = 0;      // count at the end of the last fight's damage: strikes and defends with it
    int32_t maxcount = 0;      // soldiers at the start
    int32_t oneMonsterHp = 0;  // one soldier's hit points; 0 for heroes and the boss
    int32_t tempOldReduceCount = 0;  // losses already taken from the player's stock
    BuffGainIns buffGainIns;

    static constexpr float Crit_Add_Value = 1.5f;  // damage factor of a critical hit

    // The battle the unit fights in (its lines, tally, generator and the player); none for a lone unit.
    BattleField* field = nullptr;

    // One strike on one unit; the damage dealt, 0 when nothing happened.
    float LaunchingAttack(LoaclArmyBase& tar);
    // The damage of a strike on `tar`: the critical roll, the base, the buffs.
    float GetActionDamageValue(LoaclArmyBase& tar);
    // The base damage: ceil(a * a / (a + d)), a critical ceil(* 1.5), at least 1.
    static float GetDamageValue(float attack, float defen, float tarAttack, int32_t actinIdx);
    // The unit's values for this fight, by oldCount, with the critical buffs.
    std::array<float, 5> GetProperty() const;
    // The unit takes damage (strikes, skills and recoil alike).
    void ChangeDamageValue(float damageValue);
    // Hands the damage taken to the battle's tally.
    void RecordDamage(int32_t value);
    // Moves a player's group's new losses into the soldier stock, once each.
    void ChangeSoliderCount();
    void ChangeOldCount() { oldCount = count; }
    bool GetisEnmey() const { return type == 2 || type == 3; }

    // The chance in percent that A's strike on T is critical: ceil(crit / critSub * 5),
    // held to 0..100 (no resistance: certain for any critical; no critical: never).
    static int32_t CritChance(float crit, float critSub);
};

class ArmyInfoData : public LoaclArmyBase {
public:
    std::string model;
    std::string icon;
    bool notBattle = false;  // the group has no soldiers
    // On the battle screen: the line's hit-point bar and its row of buff icons.
    engine::Handle<SoliderHpTweenScr> hpScr;
    engine::Handle<engine::GameObject> buffGrid;
};

class LocalRoleInfo : public LoaclArmyBase {
public:
    std::string model;
    int32_t skill1 = 0, skill2 = 0, skill3 = 0;
    SkillInsInfo skillIns;  // the active skill, from skill3
    int32_t roleModeId = 0;
    std::string icon;
    int32_t stars = 0;
    int32_t quality = 0;  // 0 for the boss
    std::string normalAttackEffect;
    // Whether the skill mark on the unit's card shows (its release this fight).
    int32_t skillEffectState = 0;
    // On the battle screen: the skill mark of the unit's card, which pulses while it shows.
    engine::Handle<engine::GameObject> HpHandEffectObj;
    engine::Vector3 tweenScale{0.2f, 0.2f, 0.2f};
    engine::TweenPtr handTween;
    engine::Vector3 oldTweenScal{1, 1, 1};

    // The mark shown (and the card pulsing from the start) or hidden (the pulse rewound).
    void SetSkillEffectState(int32_t state);
    // The player's hero record with this instanceId, or null.
    HeroData* GetHeroInfo() const;
};
