#pragma once
// One pooled effect object of the battle: a projectile that flies from a
// figure to its target (a bullet straight, an arrow on a curve that tilts from
// 60 degrees up to 60 degrees down), plays its end animation there, shows the
// damage of the figures it lands among, tells the director and goes back to
// the pool; or a passive skill's effect shown on a figure for its buff.
//
//   auto* shot = obj->AddComponent<ItemPoolScr>();
//   shot->InitOnShow(from, to, isEnemy, isHero, true, 1.5f);   // an arrow of 1.5 s
#include <array>
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/motion/Skeleton.h"

class ItemPoolScr : public engine::Component {
public:
    const char* TypeName() const override { return "ItemPoolScr"; }

    static constexpr int32_t State_None = -1;
    static constexpr int32_t State_Moving = 0;
    static constexpr int32_t State_End = 1;
    // The figures within this distance of a landing show their damage.
    static constexpr float kHitRadius = 1.0f;

    int32_t state = State_None;

    void Awake() override;

    // A flight: placed a little ahead of the start, turned for its side and kind, then moving.
    void InitOnShow(engine::Vector3 selfPos, engine::Vector3 targetPos, bool isEnemy, bool isFromHero,
                    bool isArcherType, float durTime);
    // Nothing while the object is inactive (sent back while flying).
    void SetEffectState(int32_t state);
    void moveEffect();
    void SetAvatarBeAttack();
    // Back to the pool now (0) or after that many seconds.
    void SetTimeRecycleObj(float time);
    // Its timers stopped, back to the pool.
    void SetObjDefault();
    engine::RoutineId TimeStart(float time, std::function<void()> action);
    // Every direct child with a skeleton plays its default animation once.
    void PlayChildAnimationOnece();
    void SetPos(engine::Vector3 Pos);

    engine::Vector3 Destination() const { return dest; }
    bool IsArcher() const { return isArcher; }
    float FlightSeconds() const { return durTime; }

private:
    engine::Routine ITimeAction(float time, std::function<void()> action);

    engine::Handle<engine::Skeleton> armature;
    std::array<std::string, 2> effectNames{"moving", "end"};
    engine::Vector3 dest;
    bool isArcher = false;
    bool isEnemy = false;
    bool isFromHero = false;
    float durTime = 0;
};
