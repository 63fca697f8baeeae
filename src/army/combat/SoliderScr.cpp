/*
 * Runs one figure of the battle as a state machine: SoliderUpdate acts on the current state each
 * frame, and SetSoliderState changes it and starts the matching animation, whose end callback
 * often leads to the next state. An attack order either launches a pooled projectile or runs the
 * figure to the meeting line, where it fights or, if a rider, returns to its place. Figures mark
 * their cells in a shared formation grid, so those behind can close up as others fall.
 * DeleteSolider makes a dead figure reusable by Init.
 */
#include "army/combat/SoliderScr.h"

#include <cmath>
#include <string>

#include "army/CombatSceneManager.h"
#include "army/battle/LoaclArmyBase.h"
#include "army/combat/InstanceManager.h"
#include "army/combat/ItemPoolScr.h"
#include "army/combat/MyCameraControl.h"
#include "army/combat/UIDamageHpScr.h"
#include "core/MathTools.h"
#include "core/ResourcesManager.h"
#include "data/GameConfig.h"
#include "data/GameSkillTemplate.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Physics2D.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "panels/heroes/UI_tuitu_SkillTipScr.h"

using namespace engine;

namespace {

using State = SoliderScr::SoliderState;
using Action = GameConfig::ActionType;

constexpr int32_t A(Action a) { return static_cast<int32_t>(a); }
const std::string kNone;

// Returns the target itself once it is within a step, which lets MoveStep test for arrival by
// exact equality. From 0 to 10 in steps of 4 gives 4, 8, 10.
Vector3 MoveTowards(Vector3 from, Vector3 to, float step) {
    Vector3 d = to - from;
    float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    if (len <= step || len == 0) return to;
    return from + d * (step / len);
}

}  // namespace

void SoliderScr::Awake() {
    bodyArm = gameObject()->GetComponentInChildren<Skeleton>(true);
    GameObject* fx = gameObject()->Find("effectPos");
    if (!fx) {
        fx = GameObject::Create("effectPos", gameObject());
        fx->SetLocalPosition({0, 0, 0});
        fx->SetLocalScale({1, 1, 1});
        fx->SetLayer(gameObject()->layer());
    }
    effectPos = fx;
    // A random delay in hundredths of a second, such as 37 giving 0.37 s, keeps figures that
    // arrive together from striking in unison.
    attackCd = static_cast<float>(MathTools::GetRandom(100)) / 100.0f;
}

// Having a heroInfo is what makes a figure a hero. The grid isn't marked here but in SetPos. The
// state change at the end is refused for a figure still in Death, which DeleteSolider clears
// before a reuse.
void SoliderScr::Init(const std::vector<std::string>& actions_, bool isEnemy_, int32_t soliderType_,
                      std::shared_ptr<LocalRoleInfo> heroInfo_, FormationCell standPosIdx_,
                      std::shared_ptr<FormationGrid> posIdxMatrix_) {
    actions = actions_;
    isEnemy = isEnemy_;
    soliderType = soliderType_;
    heroInfo = std::move(heroInfo_);
    isHero = heroInfo != nullptr;
    standPosIdx = standPosIdx_;
    posIdxMatrix = std::move(posIdxMatrix_);
    MoveEndCallBack = nullptr;
    attackCdTime = 0;
    attackMark = false;
    SetSoliderState(State::StandNone);
}

const std::string& SoliderScr::ActionName(int32_t type) const {
    return type >= 0 && static_cast<size_t>(type) < actions.size() ? actions[static_cast<size_t>(type)]
                                                                   : kNone;
}

ItemPoolScr* SoliderScr::PassiveEffect() const { return buffScr.Get(); }

// Without a skeleton or a name the callback is dropped, so a state that waits for its animation's
// end is not left. A time of -1 leaves the play count to the animation data.
void SoliderScr::PlayAnimation(int32_t type, int32_t time, std::function<void()> callback) {
    Skeleton* body = bodyArm.Get();
    const std::string& name = ActionName(type);
    if (!body || name.empty()) return;
    body->Play(name, time == -1 ? Skeleton::kFromData : time, std::move(callback));
}

void SoliderScr::SetSoliderState(SoliderState state) {
    // Death is final: late callbacks of earlier animations cannot revive the figure. Only
    // DeleteSolider, which writes the field directly, leaves it.
    if (currSoliderState == State::Death) return;
    currSoliderState = state;
    Handle<SoliderScr> self(this);
    switch (state) {
        case State::StandNone:
            PlayAnimation(A(Action::AttackStandby), -1);
            break;
        case State::TakeOutWeapon:
            PlayAnimation(A(Action::TakeOutWeapon), 1, [self] {
                if (SoliderScr* me = self.Get()) me->SetSoliderState(State::Stand);
            });
            break;
        case State::Stand:
        case State::Wait:
            PlayAnimation(A(Action::AttackReady), -1);
            break;
        case State::Buff:
            PlayAnimation(A(Action::Buff), 1, [self] {
                SoliderScr* me = self.Get();
                if (!me) return;
                me->SetSoliderState(State::Stand);
                if (ItemPoolScr* effect = me->buffScr.Get()) effect->SetTimeRecycleObj(0);
                me->buffScr = nullptr;
            });
            break;
        case State::Move:
            PlayAnimation(A(Action::AttackRun), -1);
            break;
        case State::Fight:
            attackMark = false;
            break;
        case State::Death:
            // The cell is freed as the fall begins, so the figure behind can step up without
            // waiting for the animation.
            if (posIdxMatrix) posIdxMatrix->Set(standPosIdx, 0);
            PlayAnimation(A(Action::Dead), 1, [self] {
                if (SoliderScr* me = self.Get()) me->DeleteSolider();
            });
            break;
        default:
            break;
    }
}

void SoliderScr::SetPos(Vector3 Pos, FormationCell cell) {
    gameObject()->SetPosition(Pos);
    standPosIdx = cell;
    if (posIdxMatrix) posIdxMatrix->Set(cell, 1);
}

// ------------------------------------------------------------------ every frame

void SoliderScr::SoliderUpdate() {
    switch (currSoliderState) {
        // Figures draw their weapons as the centre rig passes them: one at x = 3 waits until the
        // rig reaches 3.
        case State::StandNone:
            if (CombatSceneManager* director = CombatSceneManager::Instance())
                if (MyCameraControl* center = director->cameraCenter.Get())
                    if (center->GetPosX() >= gameObject()->position().x)
                        SetSoliderState(State::TakeOutWeapon);
            break;
        case State::Stand:
            CheckPosNeedMove();
            break;
        case State::Move:
            MoveStep();
            break;
        case State::Fight:
            FightStep();
            break;
        default:
            break;
    }
}

void SoliderScr::MoveStep() {
    Vector3 at = MoveTowards(gameObject()->position(), MoveTargetPos, speed * Time::deltaTime());
    gameObject()->SetPosition(at);
    if (at.x != MoveTargetPos.x || at.y != MoveTargetPos.y || at.z != MoveTargetPos.z) return;
    // Taken out of the member first, so a callback that begins another move keeps the new callback
    // it sets.
    if (auto done = std::move(MoveEndCallBack)) {
        MoveEndCallBack = nullptr;
        done();
    }
}

void SoliderScr::FightStep() {
    // Closing up comes before striking, and attackMark holds off both the timer and a new blow
    // until the current one ends.
    if (CheckPosNeedMove() || attackMark) return;
    attackCdTime += Time::deltaTime();
    // With a delay of 0.37 s and frames of 0.1 s the blow starts on the fourth frame, at 0.4.
    if (attackCdTime <= attackCd) return;
    attackCdTime = 0;
    attackMark = true;
    PalySkillEffect(false);
    Handle<SoliderScr> self(this);
    PlayAnimation(A(Action::Attack), 1, [self] {
        SoliderScr* me = self.Get();
        if (!me) return;
        me->AttackAniCallBack();
        me->attackMark = false;
    });
}

// ------------------------------------------------------------------ closing ranks

bool SoliderScr::CheckPosNeedMove() {
    // Only a figure standing or fighting may close up, so a move already under way is never given
    // a second target. An infantry hero keeps its place.
    if (currSoliderState != State::Stand && currSoliderState != State::Fight) return false;
    if (IsInfantryHero() || !posIdxMatrix) return false;
    FormationGrid& grid = *posIdxMatrix;
    const FormationCell at = standPosIdx;
    if (at.column >= 1) {
        // Behind the front only the column changes: row 2, column 3 takes column 2 if free,
        // otherwise it waits. The old cell is freed and the new one marked before the walk starts,
        // so no other figure picks the same cell and the one in column 4 can follow.
        FormationCell ahead{at.row, at.column - 1};
        if (!grid.IsFree(ahead)) return false;
        grid.Set(at, 0);
        grid.Set(ahead, 1);
        standPosIdx = ahead;
        MovePosByIndx(false, true);
        return true;
    }
    // The front column closes towards row 0: rows 1 and 2 into 0, 3 into 1, 4 into 2.
    int32_t into = at.row == 1 || at.row == 2 ? 0 : at.row == 3 ? 1 : at.row == 4 ? 2 : -1;
    if (into < 0) return false;
    FormationCell ahead{into, 0};
    if (!grid.IsFree(ahead)) return false;
    grid.Set(at, 0);
    grid.Set(ahead, 1);
    standPosIdx = ahead;
    // Rows 1 and 3 lie up and back of the row they close into, rows 2 and 4 down and ahead.
    MovePosByIndx(true, at.row == 2 || at.row == 4);
    return true;
}

// isAdd matters only for a row change. A column step is one unit towards the other side, mirrored
// for enemies; the row step is the same for both, matching the row offsets in SetSolidrMove. It
// starts from the present position, so the figure must be at rest in its old cell.
void SoliderScr::MovePosByIndx(bool isRow, bool isAdd) {
    Vector3 step;
    if (isRow)
        step = isAdd ? Vector3(-DisX, DisY, DisZ) : Vector3(DisX, -DisY, -DisZ);
    else
        step = Vector3(isEnemy ? -1.0f : 1.0f, 0, 0);
    MoveTargetPos = gameObject()->position() + step;
    Handle<SoliderScr> self(this);
    MoveEndCallBack = [self] {
        if (SoliderScr* me = self.Get()) me->ChangePosEndCallBack();
    };
    SetSoliderState(State::Move);
}

// In the front column the figure fights at once; further back it stands, and SoliderUpdate lets it
// close up again next frame, one cell at a time.
void SoliderScr::ChangePosEndCallBack() {
    if (standPosIdx.column == 0) {
        if (currSoliderState != State::Death) {
            currSoliderState = State::Fight;
            attackMark = false;
        }
        return;
    }
    SetSoliderState(State::Stand);
}

// ------------------------------------------------------------------ attacks

void SoliderScr::SetSoliderAttack(float targetX, bool isAllCamera) {
    // The skill is switched to Useing before any effect is chosen, since
    // GetNormalAttackSkillEffect reads that state to pick the skill's effect over the normal one.
    if (isHero && heroInfo && heroInfo->skillIns.IsCanRelease(*heroInfo)) {
        heroInfo->skillIns.SetSkillState(GameConfig::SkilluseState::Useing);
        if (const GameSkillTemplate* skill =
                GameSkillTemplateManager::GetGameSkillTemplate(heroInfo->skill3)) {
            const CombatSceneManager* director = CombatSceneManager::Instance();
            const int32_t round = director && director->battle ? director->battle->CurrFigfhtRound() : 0;
            Log::Info("battle: round " + std::to_string(round) + ": " + heroInfo->name + " releases " +
                      skill->name());
            if (UI_tuitu_SkillTipScr* tips = UI_tuitu_SkillTipScr::Instance())
                tips->SetSkillTipShow(skill->name(), isEnemy);
        }
    }
    // Types 1 and 2 shoot from where they stand and end in Wait, a state SoliderUpdate ignores;
    // the rest run to targetX.
    const bool ranged = soliderType == 1 || soliderType == 2;
    if (ranged) {
        Handle<SoliderScr> self(this);
        PlayAnimation(A(Action::Attack), 1, [self] {
            if (SoliderScr* me = self.Get()) me->SetSoliderState(State::Wait);
        });
        std::string shot = GetNormalAttackSkillEffect(soliderType == 1 ? ArrowName : BulletName);
        SendBulletEffect(gameObject()->position(), shot, isAllCamera);
        return;
    }
    // Must precede the run: a hero who is a rider shows the effect from the start of the charge,
    // while others play it with each blow.
    if (isHero) CreateAttackEffect(GetNormalAttackSkillEffect(""));
    SetSolidrMove(targetX);
}

// A figure without hero data gets the default, as does a hero whose skill in use has no template.
// The result can be empty, which both callers' next steps check for.
std::string SoliderScr::GetNormalAttackSkillEffect(const std::string& DelfName) const {
    if (!isHero || !heroInfo) return DelfName;
    if (heroInfo->skillIns.skillUse == GameConfig::SkilluseState::Useing) {
        const GameSkillTemplate* skill = GameSkillTemplateManager::GetGameSkillTemplate(heroInfo->skill3);
        return skill ? skill->effect : DelfName;
    }
    return heroInfo->normalAttackEffect;
}

void SoliderScr::CreateAttackEffect(const std::string& effectName) {
    GameObject* holder = effectPos.Get();
    if (!holder) return;
    // Effects stay under the holder, hidden and found again by name, so a repeated attack doesn't
    // load its effect anew.
    for (const auto& child : holder->children()) child->SetActive(false);
    currSkillEffect = nullptr;
    if (effectName.empty()) return;
    GameObject* effect = holder->Find(effectName);
    if (!effect) {
        GameObject* t = ResourcesManager::LoadBullet(effectName);
        if (!t) {
            Log::Warning("battle: no effect \"" + effectName + "\" for " + gameObject()->name());
            return;
        }
        effect = GameObject::Instantiate(t, holder);
        effect->SetLocalPosition(IsRider() ? Vector3(-1.5f, -0.5f, -0.1f) : Vector3(1, -0.5f, -0.1f));
        effect->SetLocalScale({2, 2, 2});
        effect->SetName(effectName);
        effect->SetLayer(GameConfig::Layer_Combat, true);
        if (auto* s = effect->GetComponentInChildren<Skeleton>(true)) s->SetDefaultAnimation("end");
    }
    effect->SetActive(false);
    currSkillEffect = effect;
}

void SoliderScr::PalySkillEffect(bool isLoop) {
    GameObject* effect = currSkillEffect.Get();
    if (!effect) return;
    effect->SetActive(true);
    if (auto* s = effect->GetComponentInChildren<Skeleton>(true)) s->PlayDefault(isLoop);
}

// Places the figure around the meeting line by its cell. With moveDis 10, the front of row 0 stops
// at 9.5 and its enemy counterpart at 10.5, one unit apart; in column 2 they stop at 7.5 and 12.5.
// Rows 1 to 4 shift this by one or two DisX, odd rows left and even rows right when DisX is
// positive.
void SoliderScr::SetSolidrMove(float moveDis) {
    speed = IsRider() ? kRiderRushSpeed : IsInfantryHero() ? kHeroRushSpeed : kRushSpeed;
    const float c = IsInfantryHero() ? 0.0f : static_cast<float>(standPosIdx.column);
    float e = isEnemy ? c : -c;
    switch (standPosIdx.row) {
        case 0:
            break;
        case 1:
            e -= DisX;
            break;
        case 2:
            e += DisX;
            break;
        case 3:
            e -= 2 * DisX;
            break;
        case 4:
            e += 2 * DisX;
            break;
        default:
            e = 0;
            break;
    }
    Vector3 at = gameObject()->position();
    MoveTargetPos =
        Vector3(moveDis + e + (isEnemy ? 0.5f : -0.5f), at.y, at.z + (IsInfantryHero() ? 0.1f : 0));
    // Kept for SetBack, which returns a rider here after the charge.
    StandPos = at;
    Handle<SoliderScr> self(this);
    MoveEndCallBack = [self] {
        if (SoliderScr* me = self.Get()) me->SoliderRushEnd();
    };
    SetSoliderState(State::Move);
    // A rider's body is switched on for the charge and off at its end, so contact with opponents
    // is raised during the run.
    if (IsRider()) {
        SetRiderSimulated(true);
        if (isHero) PalySkillEffect(true);
    }
}

void SoliderScr::SoliderRushEnd() {
    CombatSceneManager* director = CombatSceneManager::Instance();
    if (IsRider()) {
        SetRiderSimulated(false);
        if (director) director->RiderFinishCallBack();
        SetBack();
        return;
    }
    // Heroes fight in any column; other figures behind the front stand, so CheckPosNeedMove can
    // bring them forward.
    if (!isHero && standPosIdx.column != 0)
        SetSoliderState(State::Stand);
    else if (currSoliderState != State::Death)
        SetSoliderState(State::Fight);
    if (director) director->UpdateSoliderIns();
}

void SoliderScr::SetBack() {
    if (GameObject* effect = currSkillEffect.Get()) effect->SetActive(false);
    SetSoliderState(State::Wait);
    gameObject()->SetPosition(StandPos);
}

void SoliderScr::AttackAniCallBack() {
    CombatSceneManager* director = CombatSceneManager::Instance();
    if (!director) return;
    director->ScreenShake(true);
    // A hero reports the front cell of its row whichever column it holds.
    director->OnFootManAttackCallBack(isHero ? FormationCell{standPosIdx.row, 0} : standPosIdx);
}

// ------------------------------------------------------------------ projectiles

Vector3 SoliderScr::GetBulletTargetPos() const {
    Vector3 target;
    if (CombatSceneManager* director = CombatSceneManager::Instance())
        target = director->GetBulletTargetPos(!isEnemy, soliderType == 1);
    // The same r shifts x and y, so landings scatter along a diagonal: r = 0.05 turns (5, 2) into
    // (5.05, 2.05).
    float r = Random::Range(-0.1f, 0.1f);
    return {target.x + r, target.y + r, target.z - 0.1f};
}

void SoliderScr::SendBulletEffect(Vector3 startPos, const std::string& effectname, bool allCamra) {
    Vector3 target = GetBulletTargetPos();
    if (effectname.empty()) {
        Log::Error("-------------子弹特效为null--------------");
        Log::Error(isHero && heroInfo ? heroInfo->name : gameObject()->name());
        return;
    }
    InstanceManager* pools = InstanceManager::Instance();
    GameObject* obj = pools->GetItemObj(effectname);
    if (!obj) return;
    auto* shot = obj->GetComponent<ItemPoolScr>();
    if (!shot) shot = obj->AddComponent<ItemPoolScr>();
    const bool archer = soliderType == 1;
    shot->InitOnShow(startPos, target, isEnemy, isHero, archer, archer ? kArrowSeconds : kBulletSeconds);
    if (CombatSceneManager* director = CombatSceneManager::Instance())
        director->CameraMoveChange(obj, allCamra, isEnemy);
}

// ------------------------------------------------------------------ hits and falls

void SoliderScr::OnTriggerEnter2D(Collider2D* other) {
    if (!other) return;
    auto* figure = other->gameObject()->GetComponent<SoliderScr>();
    // Contact with the same side, or with anything that isn't a figure, does nothing, so riders
    // pass through their own ranks.
    if (!figure || figure->isEnemy == isEnemy) return;
    BeRiderAttack();
}

void SoliderScr::BeRiderAttack() {
    CombatSceneManager* director = CombatSceneManager::Instance();
    if (!director) return;
    // A rider that is touched reports no charge hit, but the shake and the damage number still
    // come.
    if (!IsRider()) director->RiderAttackCallBack(soliderType, standPosIdx, isEnemy);
    director->ScreenShake(true);
    BeAttackShowDamageUI();
}

void SoliderScr::BeAttack() {
    CombatSceneManager* director = CombatSceneManager::Instance();
    if (!director) return;
    director->ScreenShake(true);
    // The state changes only when the animation ends, and then to Wait, which SoliderUpdate leaves
    // alone.
    Handle<SoliderScr> self(this);
    PlayAnimation(A(Action::BeAttack), 1, [self] {
        if (SoliderScr* me = self.Get()) me->SetSoliderState(State::Wait);
    });
}

void SoliderScr::BeAttackShowDamageUI() {
    CombatSceneManager* director = CombatSceneManager::Instance();
    if (!director || !director->battle) return;
    int32_t n = director->battle->field().damage.GetRoleTypeDmageValue(isEnemy, soliderType, isHero);
    // The amount is asked for by side, kind and hero flag, not by figure; zero shows no number at
    // all.
    if (n == 0) return;
    GameObject* obj = InstanceManager::Instance()->GetUIObj(HpDmagePathname);
    if (!obj) return;
    if (auto* number = obj->GetComponent<UIDamageHpScr>())
        number->InitHp(n % 2, n, gameObject()->position() + Vector3(0, 1, 0));
}

bool SoliderScr::SetSoliderDeath() {
    // A foot figure on the move can't fall, but a rider can. One already falling is refused too,
    // so false means that nothing changed.
    const State s = currSoliderState;
    const bool may =
        s == State::Stand || s == State::Fight || s == State::Wait || (s == State::Move && IsRider());
    if (!may) return false;
    if (CombatSceneManager* director = CombatSceneManager::Instance()) director->ScreenShake(true);
    BeAttackShowDamageUI();
    SetSoliderState(State::Death);
    if (isHero && heroInfo) heroInfo->SetSkillEffectState(0);
    return true;
}

void SoliderScr::ShowBuff(const std::string& path) {
    GameObject* obj = InstanceManager::Instance()->GetItemObj(path);
    if (!obj) return;
    auto* effect = obj->GetComponent<ItemPoolScr>();
    if (!effect) effect = obj->AddComponent<ItemPoolScr>();
    // Stored before Buff begins, whose end callback sends this effect back to the pool.
    buffScr = effect;
    effect->SetPos(gameObject()->position());
    effect->PlayChildAnimationOnece();
    SetSoliderState(State::Buff);
}

void SoliderScr::DeleteSolider() {
    currSkillEffect = nullptr;
    // Written directly, because SetSoliderState refuses to leave Death and a reused figure would
    // stay stuck at Init.
    currSoliderState = State::None;
    if (GameObject* holder = effectPos.Get())
        for (const auto& child : holder->children()) child->SetActive(false);
    // A buff cut short still has its effect showing; one already inactive isn't sent back again.
    if (ItemPoolScr* effect = buffScr.Get())
        if (effect->gameObject()->activeSelf()) effect->SetTimeRecycleObj(0);
    buffScr = nullptr;
    // A rider that falls mid-charge never reaches SoliderRushEnd, so its body is switched off
    // here.
    SetRiderSimulated(false);
    if (isHero) {
        GameObject::Destroy(gameObject());
        return;
    }
    // Without a pool manager the figure is only hidden.
    if (InstanceManager* pools = InstanceManager::Find())
        pools->RecycleSoliderObj(gameObject());
    else
        gameObject()->SetActive(false);
}

Rigidbody2D* SoliderScr::Body2D() const { return gameObject()->GetComponent<Rigidbody2D>(); }

void SoliderScr::SetRiderSimulated(bool on) {
    if (Rigidbody2D* body = Body2D()) body->simulated = on;
}
