#pragma once
// The barracks' panel ("UI_build_barracks"): one training row per soldier
// class (infantry, archer, gunner, cavalry) with its amount of 1 to 999, its
// price and the soldiers owned, a detail area for the class shown (stats,
// power, level and figure), the capacity hint, the upgrade and the army
// panel ("UI_build_barracks_info") with the army's share by class.
//
//   UIManager::Instance()->OpenUI(UI_build_barracks::UINANME);
//   UI_build_barracks::Instance()->Init(barracks);
#include <array>
#include <optional>
#include <string>

#include "core/ui/UIBase.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

class GameSoldierUpgradeTemplate;
class SoldierUpgradeInstance;
class Structure;

class UI_build_barracks : public UIBase {
public:
    const char* TypeName() const override { return "UI_build_barracks"; }
    static inline const std::string UINANME = "UI_build_barracks";
    static constexpr int kClasses = 4;

    static UI_build_barracks* Instance();
    static void Build(engine::GameObject& root);

    engine::Handle<Structure> curStructure;
    int32_t maxDrillUnitNum = 999;
    std::array<int32_t, kClasses> drillUnitNum{1, 1, 1, 1};
    std::array<int32_t, kClasses> DrillUnitPrice{0, 0, 0, 0};
    int32_t CurrentTabIndex = 0;
    int32_t maxBarracksNum = 0;
    int32_t mBarracksLvNumber = 0;

    // ---- bound by the layout (per class, in class order)
    std::array<engine::Handle<engine::GameObject>, kClasses> drill_dismiss_pnls;
    std::array<engine::Handle<engine::ui::InputField>, kClasses> inputNums;
    std::array<engine::Handle<engine::ui::Text>, kClasses> txtPrices, txtTotalCounts, lblTotalCounts,
        lblPrices, txtCaptions;
    std::array<engine::Handle<engine::ui::Button>, kClasses> buttonBg;
    std::array<engine::Handle<engine::ui::Toggle>, kClasses> occupation_toggle_Arr;
    std::array<engine::Handle<engine::GameObject>, kClasses> occBgArr;
    engine::Handle<engine::ui::Text> txtTitle, txtBarracksLv, txtHp, txtAttack, txtDefense, txtPowerLabel,
        txtPower, txtClassLevel, lblHp, lblAttack, lblDefense, lblLevel, txtCapacityHint, txtLevel,
        txtProsperity;
    engine::Handle<engine::GameObject> soldierModelPos;
    engine::Handle<engine::ui::Button> BtnShowProperty, Btn_Upgrade, BtnHelp;

    void Awake() override;
    void Start() override;

    // Binds the panel to the barracks; without one it logs and closes.
    void Init(Structure* structure);
    // Sets a class's amount within 1..999 and shows it with its total price.
    void DrillUnitNum(int32_t type, int64_t amount);
    void Click_Drill(engine::GameObject* row);
    void Click_DrillMin(engine::GameObject* row);
    void Click_DrillMax(engine::GameObject* row);
    void Click_DrillAdd(engine::GameObject* row);
    void Click_DrillReduce(engine::GameObject* row);
    // A typed amount: a whole number (past the integer range: above 999); anything else is ignored.
    void OnInputChanged(int32_t type, const std::string& text);
    void OccupationTabSelectHandler(int32_t type);
    void SetSoldierModel(const GameSoldierUpgradeTemplate& t, int32_t type);
    void ClickShowProperty();
    void Click_UpdateButton();
    void Click_HelpButton();
    void Click_Close();

    // The text read as a whole number for the amount fields, or nullopt.
    static std::optional<int64_t> ReadAmount(const std::string& text);

private:
    int32_t RowType(engine::GameObject* row) const;
    SoldierUpgradeInstance* Record(int32_t type) const;
    const GameSoldierUpgradeTemplate* Template(int32_t type) const;
    // The barracks' level, given to all four classes when the infantry's differs (saved).
    void SyncLevels();
};

// The army panel: the soldiers of each class and their stacked share.
class UI_build_barracks_info : public UIBase {
public:
    const char* TypeName() const override { return "UI_build_barracks_info"; }
    static inline const std::string UINANME = "UI_build_barracks_info";

    static UI_build_barracks_info* Instance();
    static void Build(engine::GameObject& root);

    std::array<engine::Handle<engine::ui::Image>, 4> bars;
    std::array<engine::Handle<engine::ui::Text>, 4> numbers, soldierTypes;
    engine::Handle<engine::ui::Text> txtTitle, barracks_number_Text;
    engine::Handle<engine::ui::Button> BtnOk, BtnCancel;

    void Awake() override;
    void Start() override;
    void Click_Close();
    // The stacked fills of counts c0..c3: infantry (c0+c1+c2+c3)/T, archer (c1+c2+c3)/T,
    // gunner (c2+c3)/T, cavalry c3/T; all 0 without soldiers.
    static std::array<float, 4> Fills(const std::array<int32_t, 4>& counts);
};
