#pragma once
// One figure of the stage battle: a soldier of an army line, a hero or the
// boss. It plays its skeleton's animations by action, keeps its cell in its
// line's formation grid, closes ranks into free cells ahead, rushes into
// melee, fires projectiles, shows the damage it takes and falls. It holds no
// battle numbers: it reports melee blows, cavalry contacts and the end of its
// rushes to the director, which decides who falls.
//
//   auto* fig = obj->GetComponent<SoliderScr>();
//   fig->Init(group.actions, isEnemy, group.clazz, nullptr, {row, column}, line.posIdxMatrix);
//   fig->SetSoliderAttack(targetX, false);
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "army/battle/Formation.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/motion/Skeleton.h"

class ItemPoolScr;
class LocalRoleInfo;

namespace engine {
class Rigidbody2D;
}

class SoliderScr : public engine::Component {
public:
    const char* TypeName() const override { return "SoliderScr"; }

    using SoliderState = ::SoliderState;

    // One row step of the formation, and the rush speeds.
    static constexpr float DisX = 0.2f, DisY = 0.7f, DisZ = 1.0f;
    static constexpr float kStartSpeed = 3.0f;
    static constexpr float kRushSpeed = 2.5f, kHeroRushSpeed = 3.0f, kRiderRushSpeed = 4.0f;
    static constexpr float kArrowSeconds = 1.5f, kBulletSeconds = 1.0f;
    static inline const std::string HpDmagePathname = "UI_HpDamage";
    static inline const std::string BulletName = "effect_shooter_normal";
    static inline const std::string ArrowName = "effect_sagittary_normal";

    SoliderState currSoliderState = SoliderState::None;
    bool isEnemy = false;
    int32_t soliderType = 0;  // GameConfig::SoldierType of the line (the boss: its class)
    bool isHero = false;      // a hero or the boss
    std::shared_ptr<LocalRoleInfo> heroInfo;
    FormationCell standPosIdx;
    std::shared_ptr<FormationGrid> posIdxMatrix;
    engine::Vector3 MoveTargetPos;

    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    void Init(const std::vector<std::string>& actions, bool isEnemy, int32_t soliderType,
              std::shared_ptr<LocalRoleInfo> heroInfo, FormationCell standPosIdx,
              std::shared_ptr<FormationGrid> posIdxMatrix);
    // The state machine; a fallen figure ignores every request.
    void SetSoliderState(SoliderState state);
    // `time` 1 plays once, -1 as often as the animation's data says.
    void PlayAnimation(int32_t type, int32_t time, std::function<void()> callback = {});
    // Straight there, on that cell (marked in the grid).
    void SetPos(engine::Vector3 Pos, FormationCell standPosIdx);
    // The per-frame step (while the director runs the figures).
    void SoliderUpdate();
    void SetSoliderAttack(float targetX, bool isAllCamera);
    // Falls when standing, fighting, waiting, or rushing as a rider; true when it does.
    bool SetSoliderDeath();
    void BeRiderAttack();
    void BeAttack();
    void BeAttackShowDamageUI();
    void ShowBuff(const std::string& path);
    void DeleteSolider();

    // ---- steps of its own
    std::string GetNormalAttackSkillEffect(const std::string& DelfName) const;
    void CreateAttackEffect(const std::string& effectName);
    void PalySkillEffect(bool isLoop);
    void SetSolidrMove(float moveDis);
    void SoliderRushEnd();
    void SetBack();
    void MovePosByIndx(bool isRow, bool isAdd);
    void ChangePosEndCallBack();
    bool CheckPosNeedMove();
    void SendBulletEffect(engine::Vector3 startPos, const std::string& effectname, bool allCamra);
    engine::Vector3 GetBulletTargetPos() const;
    void AttackAniCallBack();

    // ---- what the tests and the director read
    bool IsRider() const { return soliderType == 3; }
    bool IsInfantryHero() const { return isHero && soliderType == 0; }
    float Speed() const { return speed; }
    float AttackCd() const { return attackCd; }
    bool AttackMark() const { return attackMark; }
    engine::Vector3 RushStart() const { return StandPos; }
    engine::Skeleton* Body() const { return bodyArm.Get(); }
    engine::GameObject* CurrentSkillEffect() const { return currSkillEffect.Get(); }
    ItemPoolScr* PassiveEffect() const;
    // The actions' animation name of a type, or "".
    const std::string& ActionName(int32_t type) const;

private:
    engine::Rigidbody2D* Body2D() const;
    void SetRiderSimulated(bool on);
    void FightStep();
    void MoveStep();

    std::vector<std::string> actions;
    engine::Vector3 StandPos;
    std::function<void()> MoveEndCallBack;
    float speed = kStartSpeed;
    float attackCd = 0;
    float attackCdTime = 0;
    bool attackMark = false;
    engine::Handle<engine::Skeleton> bodyArm;
    engine::Handle<engine::GameObject> effectPos;
    engine::Handle<engine::GameObject> currSkillEffect;
    engine::Handle<ItemPoolScr> buffScr;
};
