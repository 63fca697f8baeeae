#pragma once
// The hero multi-select dialog ("UI_pve_tuitu_hero_select") of the stage and
// idle-battle set-ups: the player's resting heroes with enough strength,
// strongest first, under five class tabs; up to ten ticked, the caller's
// line-up ticked at the start. OK hands the ticked heroes back to the set-up
// that opened it; Cancel leaves its line-up as it was. For a stage a sixth
// hero leading one kind of soldier is refused (a line stands five).
//
//   UIManager::Instance()->OpenUI(UI_pve_tuitu_hero_select::UINAME);
//   UI_pve_tuitu_hero_select::Instance()->OnOpenWindow(lineUp, GameConfig::SelectHeroUIType::TuiTu);
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/ui/UIBase.h"
#include "data/GameConfig.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

class HeroData;

class UI_pve_tuitu_hero_select : public UIBase {
public:
    const char* TypeName() const override { return "UI_pve_tuitu_hero_select"; }
    static inline const std::string UINAME = "UI_pve_tuitu_hero_select";
    enum class HeroClazzTgl : int32_t { All = 0, ZhanShi = 1, QiangShou = 2, GongJian = 3, QiShi = 4 };
    static constexpr int kTabs = 5;

    static UI_pve_tuitu_hero_select* Instance();
    static void Build(engine::GameObject& root);

    int32_t Max_Hero_Count = 10;
    GameConfig::SelectHeroUIType SelectType = GameConfig::SelectHeroUIType::TuiTu;
    int32_t strengtCost = 0;
    // The ticked heroes by instance id, in the order they were ticked.
    std::vector<std::pair<int32_t, std::shared_ptr<HeroData>>> selectHeroDic;
    HeroClazzTgl currSlectType = HeroClazzTgl::All;

    // ---- bound by the layout
    std::vector<engine::Handle<engine::ui::Toggle>> toggles;
    engine::Handle<engine::GameObject> ItemList;
    engine::Handle<engine::GameObject> HeroItem;  // the hidden row template
    engine::Handle<engine::ui::Text> TxtHeroCount, txtTitle, txtHeroCountLabel;
    engine::Handle<engine::ui::Button> BtnOK, BtnCancel;

    void Awake() override;

    void OnOpenWindow(const std::vector<std::shared_ptr<HeroData>>& listData,
                      GameConfig::SelectHeroUIType selectType);
    void Init();
    void UpdateHeroListUI();
    // The eligible heroes of one class, appended in the player's order.
    void GetHeroInfosByClazz(int32_t select, std::vector<std::shared_ptr<HeroData>>& currHeroList) const;
    // The list the current tab shows, strongest first.
    std::vector<std::shared_ptr<HeroData>> TabList() const;
    void ShowHeroList(const std::vector<std::shared_ptr<HeroData>>& heroList);
    void SetHeroInfo(engine::GameObject* item, const std::shared_ptr<HeroData>& heroDate);
    void OnValueChangeTab(int32_t index);
    void OnValueChangeHeroSelected(bool isOn, const std::shared_ptr<HeroData>& heroDate,
                                   engine::ui::Toggle* click);
    void UpdateheroCountText();
    void ClickOK();
    void ClickCancel();

    bool IsTicked(int32_t instanceId) const;
    bool IsEligible(const HeroData& hero) const;
    // The classes a tab lists, in the order it collects them.
    static std::vector<int32_t> TabClasses(HeroClazzTgl tab);
};
