#pragma once
// The skill-name tips of the battle screen: when a hero or the boss releases
// its active skill, its name pops up in a free tip slot (three for the heroes,
// one for the boss), grows to 1.3, settles below 1.1, stands for a second and
// fades; a skill with no free slot shows no tip.
//
//   UI_tuitu_SkillTipScr::Instance()->SetSkillTipShow("Cleave", false);
#include <cstdint>
#include <string>

#include "core/ui/UIBase.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

// One tip slot.
class SkillTipScr : public UIBase {
public:
    const char* TypeName() const override { return "SkillTipScr"; }
    enum class TipShowType : int32_t { Hide = 0, Show = 1 };
    static constexpr int32_t State_1 = 1;  // grows
    static constexpr int32_t State_2 = 2;  // shrinks
    static constexpr int32_t State_3 = 3;  // stands
    static constexpr int32_t State_4 = 4;  // fades
    static constexpr float kGrowTo = 1.3f, kGrowSpeed = 10;
    static constexpr float kSettleBelow = 1.1f, kShrinkSpeed = 5;
    static constexpr float kStandSeconds = 1;
    static constexpr float kFadeTo = 0.1f, kFadeSpeed = 2;

    engine::Handle<engine::ui::CanvasGroup> cgroup;
    engine::Handle<engine::ui::Text> text;
    TipShowType tipShowType = TipShowType::Hide;
    int32_t State = State_1;
    float standTime = 0;

    void SetItemShow(const std::string& SkillName);
    void LateUpdate() override;
};

class UI_tuitu_SkillTipScr : public UIBase {
public:
    const char* TypeName() const override { return "UI_tuitu_SkillTipScr"; }
    static UI_tuitu_SkillTipScr* Instance();

    engine::Handle<engine::GameObject> HeroTipParent;  // the hero tip slots
    engine::Handle<engine::GameObject> BossTipParent;  // its first child is the boss's slot

    void Awake() override;
    void SetSkillTipShow(const std::string& skillname, bool isEnemy);
};
