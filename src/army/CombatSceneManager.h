#pragma once
// The director of a stage battle on screen. It is made with the battle
// screen ("UI_pve_tuitu") and destroyed with it, so every battle has a fresh
// one. It drives the battle's rules (StageBattle, the same object battlesim
// fights with) fight by fight and lets the figures play each fight out under
// three camera rigs:
//
//   loading (one army line a frame, then the chapter's ground), the sweep over
//   the field, then each round: its banner for 3 s and its fights (archer,
//   gunner, infantry, cavalry). A fight: the rigs glide to the two lines
//   (0.5 s), 1 s, in round 1 another 1 s while the heroes' passives play, then
//   the attack with the fight's damage computed at once. The figures end it:
//   the first projectile landing (3 s more), the first charge finished (1 s
//   more), or for infantry at least 3 s of blows with no fall pending (0.8 s
//   more). Then bars, cards, power and formation follow the result, and the
//   next fight, the next round or the end.
//
// Every timed step is a routine on the director, so closing the battle stops
// them all. A fight that reports no end (no projectile, an animation that
// never completes) is ended 30 s after its attack began.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "army/battle/BattleRecords.h"
#include "army/battle/Formation.h"
#include "army/battle/StageBattle.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class MapCopyOwn;
class MapcopyLevelTemplate;
class MyCameraControl;

class CombatSceneManager : public engine::Component {
public:
    const char* TypeName() const override { return "CombatSceneManager"; }

    static constexpr int32_t Max_Line = StageBattle::Max_Line;
    static constexpr int32_t Max_Row = StageBattle::Max_Row;
    static constexpr int32_t Max_Round = StageBattle::Max_Round;
    static constexpr int32_t Max_FightRound = StageBattle::Max_FightRound;
    static constexpr int32_t Max_Defeat_Count = StageBattle::Max_Defeat_Count;
    static constexpr int32_t Fight_Defeat = StageBattle::Fight_Defeat;
    static constexpr int32_t Fight_Victory = StageBattle::Fight_Victory;
    static constexpr int32_t Fight_Continue = StageBattle::Fight_Continue;
    static constexpr int32_t kLoadingSteps = 9;
    static constexpr float kRoundTipSeconds = 3;
    static constexpr float kReadySeconds = 1;  // after the rigs arrive
    static constexpr float kBuffSeconds = 1;   // while round 1's passives play
    static constexpr float kRemoteEndSeconds = 3;
    static constexpr float kRiderEndSeconds = 1;
    static constexpr float kFootEndSeconds = 0.8f;
    static constexpr float kNoEndSeconds = 30;  // a fight without an end report
    static constexpr float footmanmFightLimitTime = 3;
    static constexpr float kGridRowX[5] = {0, -0.2f, 0.2f, -0.4f, 0.4f};
    static constexpr float kGridRowY[5] = {0, 0.7f, -0.7f, 1.4f, -1.4f};
    static constexpr float kGridRowZ[5] = {0, 1, -1, 2, -2};
    static inline const std::string ADS_NOT_READY = "广告准备中，请稍后再试！";

    // The director while a battle view exists; null otherwise.
    static CombatSceneManager* Instance() {
        CombatSceneManager* c = instance_.Get();
        return c && !c->IsDestroying() ? c : nullptr;
    }

    // The interface pieces of the battle screen the view draws into and shows.
    struct ScreenParts {
        engine::Handle<engine::ui::RawImage> leftImage, rightImage, centerImage;
        engine::Handle<engine::ui::Text> RoundTip;
        engine::Handle<engine::GameObject> ResultUI;
        engine::Handle<engine::GameObject> ScreenTwinkleUI;
    };
    // Makes the battle view in the world (on the layer "Combat", inactive until a battle opens):
    // the director, the grid origins, the ground's parent and the three rigs drawing into the
    // screen's pictures.
    static CombatSceneManager* CreateView(const ScreenParts& parts);

    // ---- the battle
    std::unique_ptr<StageBattle> battle;

    // ---- the scene
    engine::Handle<engine::GameObject> selfOrgPos, enemyOrgPos, MapParent;
    engine::Handle<MyCameraControl> cameraLeft, cameraRight, cameraCenter;
    engine::Handle<engine::ui::Text> RoundTip;
    engine::Handle<engine::GameObject> ResultUI, ScreenTwinkleUI;
    float rightLimit = 0;  // x of the enemy's rearmost column in use
    float leftLimit = 0;   // x of the player's rearmost column in use

    // Told each step of the battle ("open", "start", "round", "fight", "ready", "attack",
    // "animate", "end", "finish", "close"), for tests and the log.
    std::function<void(const std::string& step)> onStep;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // ---- opening
    // The battle screen's records, for its stage and heroes (UI_pve_tuitu). False (logged)
    // when the battle cannot open.
    bool InitBatScene(const ArmyMap& selfArmy, const ArmyMap& enemyArmy,
                      const std::vector<std::shared_ptr<LocalRoleInfo>>& heroArmy,
                      const std::shared_ptr<LocalRoleInfo>& bossArmy);
    bool InitBatScene(const ArmyMap& selfArmy, const ArmyMap& enemyArmy,
                      const std::vector<std::shared_ptr<LocalRoleInfo>>& heroArmy,
                      const std::shared_ptr<LocalRoleInfo>& bossArmy, const MapcopyLevelTemplate& stage,
                      std::vector<int32_t> heroIds);
    // The records made from the save, as the battle screen makes them (tests and benchmarks).
    bool OpenFromSave(const MapcopyLevelTemplate& stage, const std::vector<int32_t>& heroIds,
                      const std::map<int32_t, int32_t>& soldiers);

    // ---- what the figures and the rigs call
    void CameraSate(bool IsCenter);
    void ScreenShake(bool isShake);
    void ScreenTwinkle(bool isHosw);
    void CameraMoveChange(engine::GameObject* target, bool isAllCamera, bool isEnemy);
    engine::Vector3 GetBulletTargetPos(bool targetIsEnemy, bool archer);
    void OnFootManAttackCallBack(FormationCell standPosIdx);
    void RiderAttackCallBack(int32_t TargerTypeIdx, FormationCell standPosIdx, bool TargetisEnemy);
    void RiderFinishCallBack();
    void RemoteAttackFinishCallBack();
    void UpdateSoliderIns();
    void SetSoliderUpdate(bool isStar) { IsDoUpdate = isStar; }
    engine::RoutineId TimeStart(float time, std::function<void()> action);
    float GetRiderLastPos(bool isEnemy, float camerahalfWidth) const;

    // ---- the result and the close
    void OnFightFinish(bool isVictor);
    void ShowResulsUI(bool isWin);
    void SetItemInfo(engine::GameObject* item, const MapCopyOwn& gameitem);
    void WinOrLoseAnimation(bool isVector);
    engine::Vector3 GetVactorCameraPos(ArmyList& armys, bool isEnemy);
    void AbsContrllor(bool isWin);
    void SucceedShowABS();
    void DefeatShowABS();
    // The advert 397 after a victory: the stage's rewards once more.
    void SucceedShowABSAction();
    // The advert 398 after a defeat: the team's strength cost back.
    void RecoverHeroStrength();
    void CloseBatScene();

    // ---- what the tests and the screen read
    const ArmyPosGrid& MyArrayPos() const { return myArrayPos; }
    const ArmyPosGrid& EnemyArrayPos() const { return enemyArrayPos; }
    static ArmyPosGrid InitArmyposInfo(bool isEnemy, engine::Vector3 orgPos);
    bool IsDoingUpdate() const { return IsDoUpdate; }
    bool IsRoundEndWait() const { return RoundEndWait; }
    float FootmanFightTime() const { return footmanmFightTime; }
    bool IsClosed() const { return closed_; }
    int32_t CurrFightSoliderType() const { return battle ? battle->CurrFightSoliderType() : 0; }

private:
    void Step(const std::string& step);
    engine::Routine LoadArmy();
    void LoadingStep();
    void LoadMapDate();
    void ScenceStar();
    void UpdateBuffUI();
    void UpdateFightArmyUI(int32_t indx);
    void StartCenterCamera();
    void OnRoundStart(int32_t roundIndex);
    void FightSolider();
    void MoveCameraToReady(ArmyClazz& selfAc, ArmyClazz& enemyAc);
    void AttackAnimation();
    bool AddBuffEffect();
    void DoAnimation();
    void RemoteAttack();
    void CloseCombat();
    float GetFightPos(ArmyList& LisClass, bool isEnemy);
    void SoliderDeathCallBack();
    void FightEnd();
    void UpdateFightResult();
    void UpdateArrangeSolider();
    void UpdatetAllFightPower();
    void SetAllCameraDelfaulPos(bool setPos);
    void SetAllSoliderState(SoliderState state);
    bool AnyDeathPending() const;
    void After(float seconds, std::function<void()> action);
    engine::Routine ITimeAction(float time, std::function<void()> action);
    ArmyClazz& SelfLine(int32_t type) const;
    ArmyClazz& EnemyLine(int32_t type) const;
    void WriteRoundText(int32_t round) const;

    ArmyPosGrid myArrayPos{};
    ArmyPosGrid enemyArrayPos{};
    bool RoundEndWait = false;
    bool IsDoUpdate = false;
    float footmanmFightTime = 0;
    bool footmanmFightEndBool = false;
    bool waitsForLoadingWindow_ = false;
    bool closed_ = false;
    engine::RoutineId noEndWatch_;
    static inline engine::Handle<CombatSceneManager> instance_;
};
