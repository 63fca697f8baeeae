#pragma once
// The hero detail panel ("UI_hero_individual"): one hero's header (name,
// strength and time to full, level, race, class, speciality, work state,
// experience bar, power, stars, the animated figure) over three tab pages:
// information (five equipment slots, attributes with their equipment bonus,
// speciality, skills, quick-equip), upgrade (experience items, one per tap or
// automatically as many as the next level needs) and break-through (a material
// and gold for one star more). It also sends a working hero to rest, dismisses
// a hero and refills strength for diamonds.
//
//   UIManager::Instance()->OpenUI(UI_hero_individual::UINAME);
//   UI_hero_individual::Instance()->Init(hero);   // bound again on every row tap
//
// The hero list opens it and stays beneath it. Tabs other than information are
// locked (grey, "NeedHeroHouse") for a hero without a house. Paths:
// "CanvasGroupMain/Tabs/0".."2", "…/CanvasGroupHeroInfoanel/equips/0".."4",
// "…/CanvasGroupHeroUpgradePanel/GoUpgradeItems/0".., "…/BtnUpgrade",
// "…/CanvasGroupBreakPanel/BtnBreak", "CanvasGroupMain/BtnClose".
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ui/UIBase.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/motion/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

class GameItem;
class HeroData;

class UI_hero_individual : public UIBase {
public:
    const char* TypeName() const override { return "UI_hero_individual"; }
    static inline const std::string UINAME = "UI_hero_individual";
    enum class ExpChangeState : int32_t { None = 0, state_1 = 1, state_2 = 2 };
    static constexpr int kAttributeLines = 5;
    static constexpr int kSkillEntries = 3;
    static constexpr int kUpgradeItemSlots = 4;
    // Effect states of the four effect objects.
    static inline const std::string ANIM_WING = "ui_hero_wing_breakthrough";
    static inline const std::string ANIM_STAR = "ui_hero_star_update";
    static inline const std::string ANIM_EXP = "ui_hero_line_update";
    static inline const std::string ANIM_ITEM = "ui_hero_rim_act_breakthrough";

    static UI_hero_individual* Instance();
    // The template: lays the panel out on `root` and binds its fields.
    static void Build(engine::GameObject& root);

    // ---- state
    std::shared_ptr<HeroData> curHero;
    int curTglIdx = 0;  // 0 information, 1 upgrade, 2 break-through
    ExpChangeState expState = ExpChangeState::None;
    float UpdateStrengthTime = 0;

    // ---- bound by the layout: pages
    engine::Handle<engine::ui::CanvasGroup> CanvasGroupMain, CanvasGroupHeroInfoanel,
        CanvasGroupHeroUpgradePanel, CanvasGroupBreakPanel, CanvasGroupAttributeDescript;
    // ---- the header
    engine::Handle<engine::ui::Text> TxtName, TxtStrength, TxtTime, TxtLevel, TxtType, TxtClazz,
        TxtSpecialSkill, TxtState, TxtExp, TxtAttackPower;
    engine::Handle<engine::ui::Image> ImgExpProgress;
    engine::Handle<engine::GameObject> GoStars, HeroPos;
    // ---- tabs
    engine::Handle<engine::ui::ToggleGroup> Tab;
    std::vector<engine::Handle<engine::ui::Toggle>> Tabs;  // named "0".."2"; child 0 image, child 2 label
    engine::Handle<engine::ui::Button> toggle_mak;         // over the locked tabs
    // ---- the information page
    std::vector<engine::Handle<engine::ui::Button>>
        equips;  // slot k = body position k; "noEquip", "hasEquip"
    std::vector<engine::Handle<engine::ui::Text>> TxtAttribs, TxtUpgradeAttribs,
        TxtBreakAttribs;  // line: parent
    engine::Handle<engine::ui::Text> TxtSpecialSkillName, TxtSpecialSkillDescript;
    std::vector<engine::Handle<engine::GameObject>> SkillIcons;
    engine::Handle<engine::ui::ScrollRect> SkillParentTrans;
    engine::Handle<engine::ui::Button> quickEquipBtn;
    // ---- buttons
    engine::Handle<engine::ui::Button> BtnClose, BtnReturn, BtnCloseAttributePanel, BtnRest, BtnExpel,
        BtnFullStrength;
    // ---- the upgrade and break-through pages
    engine::Handle<engine::GameObject> GoUpgradeItems;  // slots: icon, experience text, count
    engine::Handle<engine::ui::Button> BtnUpgrade;
    engine::Handle<engine::GameObject> GoBreakItem;  // icon, held/needed text, button
    engine::Handle<engine::ui::Text> TxtBreakPrice;
    engine::Handle<engine::GameObject> breakPriceIcon;
    engine::Handle<engine::ui::Button> BtnBreak;  // child 0 its label
    // ---- effects
    engine::Handle<engine::Animator> AnimBreak, AnimUpgrade, AnimExp, AnimItem;
    // ---- labels written once
    engine::Handle<engine::ui::Text> txtBtnGear, txtLevelLabel, txtZhongzuLabel, txtClazzLabel,
        txtPropSpecialSkillLabel, txtSpecialSkillLabel, txtStatuLabel, txtExpLabel, txtQuzhuLabel,
        txtEquipLabel, txtAttLabel, txtUpgrade_PropLabel, txtBreak_PropLabel, txtBasicAttLabel,
        txtUpgrade_BasicPropLabel, txtBreak_BasicPropLabel, txtSkillLabel, txtUpgradeBtnText, txtBreakBtnText,
        txtBreakHintLabel;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // ---- the hero detail
    void Init(const std::shared_ptr<HeroData>& hero);
    void ShowMainUI();
    void HideMainUI();
    bool IsMainShown() const;
    void UpdateHeroInfo();
    void InitInfoTab();
    void UpdateAttributes();
    void OnValueChange(int index, bool tgl);
    void CheckInitTogglesSate();
    void SetStrengthTime();
    void UpdateHeroModel();
    void ClickEquip(int slot);
    void ClickQuickEquip();
    // The best fitting bag piece for a slot: the first, replaced only by a strictly stronger one.
    std::shared_ptr<GameItem> GetTheBestEquip(int posIdx) const;
    void ClickHeroRest();
    void ClickTakeout();
    void Takeouthero();
    void OneKeyFullStrenth();
    void FullStrenthOk();
    void ClickClose();
    void ClickReturn();
    void ClickCloseAttributePanel();

    // ---- upgrade and break-through
    void InitUpgradeTab();
    void InitBreakTab();
    void ClickUpgradeHeroOne(int k);
    // Experience goes to a resting hero; while the tutorial runs, also to one on an idle battle.
    static bool CanTakeExperience(const HeroData& hero);
    void ClickUpgradeHero();
    // Feeds the configured experience items in order until the next level's need is
    // covered: false ("levelUpItemNotEnough") when the bag holds none of them.
    bool CostExpToLevelUp();
    void ClickBreakItem();
    void ClickBreak();
    bool CheckBreakStarCostEnough();
    void CheckBtnIsShow();
    void PlayHeroEffect();
    void UpdateheroExpChange(float deltaTime);
    bool ClickButtonWaitTime();
    // The break-through triple of a star count: material item, count, gold; none when the
    // configuration lacks any of its three entries.
    struct BreakCost {
        int32_t itemId = 0, count = 0, gold = 0;
    };
    static std::optional<BreakCost> BreakCostOfStars(int32_t stars);
    // Whether a piece fits a hero's class and a body slot (class 6 fits every class).
    static bool FitsSlot(const GameItem& piece, int32_t heroClazz, int posIdx);
    // The classes that may not use the off-hand slot (JIANSHI, SHUANGQIANGSHOU, QISHI).
    static bool IsTwoHandClazz(int32_t clazz);

private:
    static void ShowGroup(engine::ui::CanvasGroup* group, bool shown);
    static void Toast(const std::optional<std::string>& text);
    void ShowTabPage(int index);
    void SetSkills();
    void PlayEffect(engine::Animator* effect, const std::string& state, float hideAfter);
};
