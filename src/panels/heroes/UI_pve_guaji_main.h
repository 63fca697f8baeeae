#pragma once
// The idle-battle set-up ("UI_pve_guaji_main1"): one of four durations, up to
// ten resting heroes (by hand through the hero multi-select dialog, or picked
// automatically, strongest first), and the start. The battle costs the hours
// times the stage's strength rate, shared among the heroes by their strength.
// Starting hands the battle to the stage owner and opens its view behind the
// loading window through the chapter map.
//
//   UIManager::Instance()->OpenUI(UI_pve_guaji_main::UINAME);
//   UI_pve_guaji_main::Instance()->Init(stageTemplate);
//
// Paths: "Body/ExpentStrength/0".."3" (durations), "Body/heroGrid/hero0".."hero9",
// "Body/BtnAutoGetHero", "Body/BtnStart", "Body/BtnVeiwDrop", "Body/BtnClose".
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/ui/UIBase.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

class HeroData;
class MapcopyLevelTemplate;

class UI_pve_guaji_main : public UIBase {
public:
    const char* TypeName() const override { return "UI_pve_guaji_main"; }
    static inline const std::string UINAME = "UI_pve_guaji_main1";

    static UI_pve_guaji_main* Instance();
    static void Build(engine::GameObject& root);

    int32_t mapcopyLevelTemplateId = 0;  // the stage bound by Init (looked up when used)
    int32_t Max_Hero_Count = 10;
    std::vector<std::shared_ptr<HeroData>> selectHeroList;
    int32_t onhookTimeIndex = 0;

    // ---- bound by the layout
    engine::Handle<engine::ui::Text> TxtTitle, TxtMyAttackPower, heroItemsCount_text, txtHerolistlabel,
        txtAllHeroStrength;
    std::vector<engine::Handle<engine::ui::Toggle>> ExpentStrength;
    engine::Handle<engine::GameObject> heroGrid, heroItems;
    engine::Handle<engine::ui::Button> BtnVeiwDrop, BtnAutoGetHero, BtnStart, BtnClose;

    void Awake() override;
    void Start() override;

    void Init(const MapcopyLevelTemplate* _template);
    const MapcopyLevelTemplate* mapcopyLevelTemplate() const;
    void AddSelectHeroListDate(std::vector<std::shared_ptr<HeroData>> addate);
    void ClickViewDropItems();
    void ClickAutoGethero();
    // Whether the battle started.
    bool ClickStartFight();
    void ClickClose();
    void ClickAddHero();
    void OnValueChanged(engine::ui::Toggle* toggle, bool value);

    void SetOwnHeroInfo();
    void SetHeroinfo(engine::GameObject* heroItem, const HeroData* heroInfo);
    void UpdateMySelfStrength();
    int32_t GetAllCurrStrength() const;
    void UpdateStrengt();
    void SetExpentStrengthInfo(engine::GameObject* item, int32_t time, int32_t strengthValue);
    // The chosen duration's cost: hours times the stage's strength rate.
    int32_t Cost() const;
    bool CheckStrengthEnough() const;
    void SetHeroStateOnhook();
    void DeductHeroStrength();

    // The heroes the automatic pick takes from a list sorted strongest first, for a cost.
    static std::vector<std::shared_ptr<HeroData>> AutoPick(
        const std::vector<std::shared_ptr<HeroData>>& sorted, int32_t cost, int32_t maxCount);
    // What each hero of a team loses of a cost: floor(strength / total x cost) in single precision.
    static int32_t StrengthShare(int32_t strength, int32_t total, int32_t cost);
};
