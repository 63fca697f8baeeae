/*
 * Flies a pooled effect to its target, plays its end animation there and returns it to the pool.
 * InitOnShow places it and enters State_Moving, whose tween leads to State_End on landing; that
 * state shows the damage, tells the director and recycles the object once the animation completes.
 * The callbacks hold handles, so they do nothing once the component is gone. The object must be
 * active before InitOnShow, as GetItemObj leaves it.
 */
#include "army/combat/ItemPoolScr.h"

#include "army/CombatSceneManager.h"
#include "army/combat/InstanceManager.h"
#include "army/combat/SoliderScr.h"
#include "engine/GameObject.h"
#include "engine/motion/Tweens.h"

using namespace engine;

void ItemPoolScr::Awake() { armature = gameObject()->GetComponentInChildren<Skeleton>(true); }

void ItemPoolScr::InitOnShow(Vector3 selfPos, Vector3 targetPos, bool isEnemy_, bool isFromHero_,
                             bool isArcherType, float durTime_) {
    // A flight of this object before it was last sent back must not land this one.
    Tweens::Kill(gameObject());
    isEnemy = isEnemy_;
    isFromHero = isFromHero_;
    isArcher = isArcherType;
    durTime = durTime_;
    dest = targetPos;
    // The start is shifted 0.1 forward and 0.5 up: a player's shot from (-1, -0.5, 0) starts at
    // (-0.9, 0, 0), an enemy's from (1, -0.5, 0) at (0.9, 0, 0).
    gameObject()->SetPosition(selfPos + Vector3(isEnemy ? -0.1f : 0.1f, 0.5f, 0));
    gameObject()->SetEulerAngles({0, isEnemy ? 180.0f : 0.0f, isArcher ? 60.0f : 0.0f});
    SetEffectState(State_Moving);
}

void ItemPoolScr::SetEffectState(int32_t newState) {
    // A callback that arrives after the object was switched off changes nothing, not even the
    // state.
    if (!gameObject()->activeInHierarchy()) return;
    state = newState;
    if (state == State_Moving) {
        if (Skeleton* s = armature.Get()) s->Play(effectNames[0], Skeleton::kFromData);
        moveEffect();
    } else if (state == State_End) {
        if (Skeleton* s = armature.Get()) {
            Handle<ItemPoolScr> self(this);
            s->Play(effectNames[1], 1, [self] {
                if (ItemPoolScr* me = self.Get())
                    if (InstanceManager* pools = InstanceManager::Find()) pools->RecycleObj(me->gameObject());
            });
        }
        // Runs as the end animation starts, not when it completes.
        SetAvatarBeAttack();
    }
}

void ItemPoolScr::moveEffect() {
    Handle<ItemPoolScr> self(this);
    auto land = [self] {
        if (ItemPoolScr* me = self.Get()) me->SetEffectState(State_End);
    };
    GameObject* obj = gameObject();
    Vector3 from = obj->position();
    if (!isArcher) {
        // Only x changes, so a straight shot keeps its launch height and ignores the height of
        // dest.
        Tweens::Move(obj, {dest.x, from.y, from.z}, durTime)->SetEase(Ease::Linear)->OnComplete(land);
        return;
    }
    // The pool stands at the world origin, so world points are its nodes' own coordinates.
    Vector3 mid{(dest.x + from.x) / 2, from.y + 2, from.z};
    // The arc peaks near mid: from (-0.9, 0, 0) to (1, -0.5, 0) mid is (0.05, 2, 0).
    Tweens::MovePath(obj, {from, mid, dest}, durTime, false, 10)->SetEase(Ease::Linear)->OnComplete(land);
    Vector3 e = obj->eulerAngles();
    // The tilt goes from 60 to -60 in the same time as the flight, so the arrow points up at
    // launch and down on landing. The shortest way is 120 degrees through level, not 240 the other
    // way round.
    Tweens::Rotate(obj, {e.x, e.y, -e.z}, durTime, RotateMode::Shortest)->SetEase(Ease::Linear);
}

void ItemPoolScr::SetAvatarBeAttack() {
    if (InstanceManager* pools = InstanceManager::Find())
        for (GameObject* near : pools->GetTransListByPos(gameObject()->position(), kHitRadius))
            if (auto* figure = near->GetComponent<SoliderScr>()) figure->BeAttackShowDamageUI();
    // Told once per landing, even when no figure was in reach.
    if (CombatSceneManager* director = CombatSceneManager::Instance()) director->RemoteAttackFinishCallBack();
}

void ItemPoolScr::SetTimeRecycleObj(float time) {
    if (time == 0) {
        SetObjDefault();
        return;
    }
    Handle<ItemPoolScr> self(this);
    TimeStart(time, [self] {
        if (ItemPoolScr* me = self.Get()) me->SetObjDefault();
    });
}

void ItemPoolScr::SetObjDefault() {
    // A timed recycle still waiting would otherwise fire after the object had been lent out again
    // and take it back in mid-use.
    Routines::StopAll(this);
    if (InstanceManager* pools = InstanceManager::Find()) pools->RecycleObj(gameObject());
}

RoutineId ItemPoolScr::TimeStart(float time, std::function<void()> action) {
    return Routines::Start(this, ITimeAction(time, std::move(action)));
}

// The action is taken by value so that it lives in the coroutine's frame; a reference could dangle
// after the wait.
Routine ItemPoolScr::ITimeAction(float time, std::function<void()> action) {
    co_await WaitSeconds(time);
    if (action) action();
}

void ItemPoolScr::PlayChildAnimationOnece() {
    for (const auto& child : gameObject()->children())
        if (auto* s = child->GetComponent<Skeleton>()) s->PlayDefault(false);
}

void ItemPoolScr::SetPos(Vector3 Pos) { gameObject()->SetPosition(Pos); }
