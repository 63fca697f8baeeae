#pragma once
// One side's army line of one soldier type: the group and, on the player's
// side, the heroes it leads (the boss on the enemy's side); the strikes of one
// fight, whether the line can still fight and its power. The figures that show
// a line on the battle ground are the screen's.
#include <cstdint>
#include <memory>
#include <vector>

#include "army/battle/ArmyList.h"
#include "army/battle/LoaclArmyBase.h"
#include "engine/Math.h"

class ArmyClazz {
public:
    std::shared_ptr<ArmyInfoData> currArmyInfo;
    std::vector<std::shared_ptr<LocalRoleInfo>> currHeroInfoLis;  // fallen heroes stay listed

    static constexpr int32_t NumberOfRow = 5;          // rows of soldier figures
    static constexpr int32_t Rows = 3;                 // columns of soldier figures
    static constexpr float Rider_Damage_Rote = 0.02f;  // recoil per enemy struck by a charge

    // The figures' own state, set by the battle screen.
    int32_t NumberOfUnit = 1;
    float CurrNumberOfUnit = 0;
    float Army_Socal = 0.6f;
    engine::Vector3 posChangeValue{0, 0.1f, 0};
    std::vector<std::vector<int32_t>> posIdxMatrix;
    engine::Vector3 CamerPos{};

    void InitSolider(std::shared_ptr<ArmyInfoData> data);
    void AddHero(std::shared_ptr<LocalRoleInfo> data) { currHeroInfoLis.push_back(std::move(data)); }
    bool IsEnemy() const { return isEnemy; }
    // Soldiers at the last catch-up, or a living hero.
    bool IsCanFight() const;
    int32_t GetInsHeroCount() const;
    int32_t GetLoss() const { return currArmyInfo ? currArmyInfo->maxcount - currArmyInfo->count : 0; }
    float GetAllFightPower() const;

    // The group's strike by its soldier type.
    void SoliderAttackContorllor(ArmyList& target);
    // Every living hero's skill, then its strike by class.
    void HeroAttackContorllor(ArmyList& target);

    // The group's patterns.
    void SoliderAttackFront(ArmyList& target);
    void SoliderAttackAfter(ArmyList& target);
    void SoliderAttackPenetrate(ArmyList& target);
    void SoliderAttackAll(ArmyList& target);
    // A hero's patterns.
    void HeroAttackFront(ArmyList& target, LocalRoleInfo& hero);
    void HeroAttackPenetrate(ArmyList& target, LocalRoleInfo& hero);
    void HeroAttackAfter(ArmyList& target, LocalRoleInfo& hero);
    void HeroAttackHero(ArmyList& target, LocalRoleInfo& hero);
    void HeroAttackAll(ArmyList& target, LocalRoleInfo& hero);

    // The lines of a side that can fight, front to rear.
    static std::vector<ArmyClazz*> FightingLines(ArmyList& lines);

private:
    bool isEnemy = false;
    // The power of one soldier of the group's kind, found once (it never changes in a battle).
    mutable int32_t unitPower_ = -1;

    // The group strikes one line: its group while it has soldiers, else each hero.
    // Returns what a charge's recoil counts for that line.
    int32_t GroupStrikesLine(ArmyClazz& line);
    // A hero strikes one line: its heroes while it has any, else its group.
    int32_t HeroStrikesLine(LocalRoleInfo& hero, ArmyClazz& line);
    static void Recoil(LoaclArmyBase& striker, int32_t struck);
};
