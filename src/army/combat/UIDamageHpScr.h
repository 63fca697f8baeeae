#pragma once
// The number rising over a figure that is hit or falls: "13/t" in the
// critical style for odd numbers, the plain style for even ones (the style
// tells the two apart at a glance, not the hit); it rises one unit in 0.7 s,
// then fades out at fixed steps and goes back to the pool.
//
//   number->InitHp(n % 2, n, figurePosition + Vector3(0, 1, 0));
#include <cstdint>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/WorldText.h"

class UIDamageHpScr : public engine::ComponentT<UIDamageHpScr> {
public:
    const char* TypeName() const override { return "UIDamageHpScr"; }

    enum class AttackType : int32_t { Type_Normal = 0, Type_CriticalStrike = 1 };
    static constexpr int32_t State_None = 0;
    static constexpr int32_t State_Alph = 1;
    static constexpr float kRise = 1.0f;
    static constexpr float kRiseSeconds = 0.7f;

    engine::Handle<engine::GameObject> NormalObj;
    engine::Handle<engine::GameObject> CriticalStrikeObj;
    int32_t state = State_None;

    void InitHp(int32_t TypeId, int32_t Num, engine::Vector3 Pos);
    void SetTextMove(engine::Vector3 pos);
    void FixedUpdate() override;

    engine::WorldText* Shown() const { return selectText.Get(); }

private:
    engine::Handle<engine::WorldText> selectText;
    float speed = 5;
};
