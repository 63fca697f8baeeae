#pragma once
// The hit-point bar of one army line on the battle screen: a front bar that
// jumps to the new value and a trailing bar that drains after it, the number
// counting down with it and pulsing while it does, and the line's icon, grey
// once the line has nothing left.
//
//   bar->SetDelf(icon);     // the row is set up: empty, "0" and "/ 0"
//   bar->InitHp(600);       // the battle starts: the bar fills up to 600
//   bar->SetHpChange(420);  // after a fight
#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/motion/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class SoliderHpTweenScr : public engine::Component {
public:
    const char* TypeName() const override { return "SoliderHpTweenScr"; }

    static constexpr int32_t State_None = 0;
    static constexpr int32_t State_Init = 1;
    static constexpr int32_t State_Damage = 2;
    static constexpr float Mid_Socal = 1.5f;
    static constexpr float Max_Socal = 1.8f;
    static constexpr float kPulseSeconds = 0.2f;

    engine::Handle<engine::ui::Text> Hptext;
    engine::Handle<engine::ui::Text> MaxHptext;
    engine::Handle<engine::ui::Image> hpImage;       // the front bar
    engine::Handle<engine::ui::Image> hpImage_back;  // the trailing bar
    int32_t state = State_None;

    void Awake() override;
    void Update() override;

    void InitHp(int32_t Max);
    void SetDelf(engine::ui::Image* icon);
    void SetHpChange(int32_t newValue);
    void SocalChange(bool isStart);

    int32_t CurrHp() const { return currHp; }
    int32_t MaxHp() const { return maxHp; }
    float Temp() const { return temp; }
    bool Pulsing() const { return pulse && pulse->IsPlaying(); }
    engine::ui::Image* Icon() const { return SoliderIcon.Get(); }

private:
    float Fill(float value) const { return maxHp > 0 ? value / static_cast<float>(maxHp) : 0.0f; }
    void SetFills(float front, float back);
    void ShowHp(int32_t value);

    int32_t currHp = 0;
    int32_t maxHp = 0;
    float speed = 3;
    float targetValue = 0;
    float temp = 0;
    engine::Handle<engine::ui::Image> SoliderIcon;
    engine::TweenPtr pulse;
    engine::Vector3 orgSocal{1, 1, 1};
};
