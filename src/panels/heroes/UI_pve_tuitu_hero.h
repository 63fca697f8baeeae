#pragma once
// The stage set-up ("UI_pve_tuitu_hero"), the second step of a stage fight:
// the hero line-up (at most ten, by hand through the multi-select dialog or
// by the automatic pick, at most five leading one kind of soldier) and a
// slider per soldier type for the soldiers who march, within the city's army
// cap. Start hands the line-up, the stage and the soldiers to the battle
// screen, takes the stage's strength from every hero of the line-up, and
// closes the set-up and the preview.
//
//   UIManager::Instance()->OpenUI(UI_pve_tuitu_hero::UINAME);   // binds itself to the preview's stage
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/ui/UIBase.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

class HeroData;

class UI_pve_tuitu_hero : public UIBase {
public:
    const char* TypeName() const override { return "UI_pve_tuitu_hero"; }
    static inline const std::string UINAME = "UI_pve_tuitu_hero";
    static constexpr int32_t kSoldierTypes = 4;
    static constexpr int32_t kMaxOfClassGroup = 5;  // a battle line stands five heroes
    static constexpr float kModelScale = 0.5f;

    static UI_pve_tuitu_hero* Instance();
    static void Build(engine::GameObject& root);

    int32_t Max_Hero_Count = 10;
    std::vector<std::shared_ptr<HeroData>> selectHeroList;
    std::map<int32_t, int32_t> SoliderCostDic;  // soldier type -> soldiers chosen
    int32_t Max_Cost_Solider_Count = 500;

    // ---- bound by the layout
    engine::Handle<engine::ui::Text> TxtTitle, TxtAttackPower;
    engine::Handle<engine::ui::Button> BtnAutoGetHero, BtnStartCombat, BtnClose;
    engine::Handle<engine::GameObject> soldierItemsGrid;  // row i: soldier type i
    engine::Handle<engine::ui::Text> txtHerolistLabel, txtHerocountlabel, txtMySoldierslabel,
        txtSoldiercountlabel, txtMypownerlabel;
    // Found by path when the panel first runs.
    engine::Handle<engine::GameObject> heroItems, heroItemsContent;
    engine::Handle<engine::ui::Text> heroItemsCount_text, allSoliderCountText;

    void Awake() override;

    void Init();
    // The line-up becomes these heroes, strongest first, at most Max_Hero_Count.
    void AddSelectHeroListDate(std::vector<std::shared_ptr<HeroData>> addate);
    void UpdateUIView();
    void ClickAddHero();
    void ClickAutoGethero();
    void ClickStartCombat();
    void ClickClose();
    void OnSliderValueChangeCallBack(float value, int32_t type, int32_t maxCount, engine::ui::Text* countText,
                                     engine::ui::Slider* sd);
    int32_t GetSoldiersCount(int32_t idx) const;
    int32_t GetMaxCount(int32_t type) const;
    int32_t TotalChosen() const;
    int32_t AttackPower() const;

    // ---- the rules
    // Whether fewer than five of `addItem`'s class group are in the list.
    static bool CheckClazzIsMax(const std::vector<std::shared_ptr<HeroData>>& autoSelect,
                                const HeroData& addItem);
    // The soldier type a hero class leads, -1 for none.
    static int32_t ClazzChange(int32_t clazz);
    // The most heroes of one class group in a list.
    static int32_t MostOfOneClassGroup(const std::vector<std::shared_ptr<HeroData>>& heroes);
    // The automatic pick over the player's heroes (which it sorts by power, ties kept in order).
    static std::vector<std::shared_ptr<HeroData>> AutoPick(std::vector<std::shared_ptr<HeroData>>& heroes,
                                                           int32_t cost, int32_t maxHeroes);
    // "" when the line-up may fight, else the key of the toast that says why not.
    std::string CheckIsCanCombat() const;
    void DeductHeroStrength();

private:
    void SetOwnHeroInfo();
    void UpdateAttackPower();
    void UpdaeUISoldier();
    void SetSoldierInfo(engine::GameObject* row, int32_t index);
    int32_t FightStrengthUse() const;
};
