#pragma once
// One side's army line of one soldier type: the group and, on the player's
// side, the heroes it leads (the boss on the enemy's side); the strikes of one
// fight, whether the line can still fight and its power. On the battle screen
// the line also shows itself by figures (ArmyClazzFigures.cpp): at most 15
// soldier figures, 5 rows by 3 columns, and a column of hero figures; it
// places them, re-packs them after every fight, lets them fall as the line
// loses soldiers and heroes, and starts their attacks.
#include <cstdint>
#include <memory>
#include <vector>

#include "army/battle/ArmyList.h"
#include "army/battle/Formation.h"
#include "army/battle/LoaclArmyBase.h"
#include "engine/Math.h"
#include "engine/Object.h"

class SoliderScr;
namespace engine {
class GameObject;
}

class ArmyClazz {
public:
    std::shared_ptr<ArmyInfoData> currArmyInfo;
    std::vector<std::shared_ptr<LocalRoleInfo>> currHeroInfoLis;  // fallen heroes stay listed

    static constexpr int32_t NumberOfRow = 5;          // rows of soldier figures
    static constexpr int32_t Rows = 3;                 // columns of soldier figures
    static constexpr float Rider_Damage_Rote = 0.02f;  // recoil per enemy struck by a charge

    // ---- the figures (the battle screen's)
    static constexpr int32_t kMaxHeroes = 5;                    // one a row of the hero column
    std::vector<engine::Handle<SoliderScr>> AllSoliderScrList;  // soldiers first, then heroes
    int32_t NumberOfUnit = 1;    // soldiers a figure stands for below the limit
    float CurrNumberOfUnit = 0;  // soldiers a figure stands for in this battle
    float Army_Socal = 0.6f;
    engine::Vector3 posChangeValue{0, 0.1f, 0};
    std::shared_ptr<FormationGrid> posIdxMatrix = std::make_shared<FormationGrid>();
    engine::Vector3 CamerPos{};

    // Places the figures from that column of the side's grid on; the next free column.
    int32_t ArrangeSolider(const ArmyPosGrid& posArray, int32_t starLineIdx);
    // The standing figures packed again from that column; the next free column.
    int32_t UpdateArrangeSolider(const ArmyPosGrid& posArray, int32_t starLineIdx);
    SoliderScr* CreateSoliderModel(float scale, engine::Vector3 pos, FormationCell StandPos);
    SoliderScr* CreateBossModel(const std::shared_ptr<LocalRoleInfo>& bossInfo, engine::Vector3 pos,
                                FormationCell StandPos);
    SoliderScr* CreateHeroModel(const std::shared_ptr<LocalRoleInfo>& RoleInfo, float scale,
                                engine::Vector3 pos, FormationCell StandPos);
    // A rider's figure gets its physics body, switched off until it charges.
    void CheakRider(engine::GameObject* obj) const;
    static void SetLayer(engine::GameObject* tran, int layer);
    // The director's rear end of this side.
    void SetSoliderLastPos(float limitX) const;
    void ResetPosIdxMatrix() { posIdxMatrix->Clear(); }
    // Soldier figures that should stand for the soldiers left.
    int32_t GetInsSoliderCount() const;
    int32_t SoldierFigureCount() const;
    int32_t HeroFigureCount() const;
    // More figures stand than soldiers and living heroes are left.
    bool CheckHasDeath() const;
    // At most one figure falls: a soldier standing at the cell, else a fallen hero.
    void SoliderInsDeath(FormationCell StandIdx);
    // Every figure that is due and can fall now falls.
    void SetSoliderInsDeath();
    void CloseHeroHeadEffect();
    void UpdateLogic();
    void SetSoliderState(SoliderState _state);
    // A figure's position drawn at random; the camera point when the line has none.
    engine::Vector3 GetSoliderPosRandom() const;
    engine::Vector3 GetCameraPos() const { return CamerPos; }
    void PlayActionAttack(float targetx, bool isAllCamera);
    void ChangeArmyCount();
    // Round 1: the heroes' passives play on their figures; whether any did.
    bool PlayBuffEffect(int32_t currRound);
    void UpdateBuffByArmyUI();
    void PlayFightEndAnimation(bool isVactor);
    void ClearArmy();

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
