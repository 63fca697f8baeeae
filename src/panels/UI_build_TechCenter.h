#pragma once
// The technology centre's panels. "UI_build_TechCenter" lists the buildings
// whose technologies the centre researches, one row each on three tabs (raw
// materials, factories, shops), with the current value of each technology and
// a hint while a slot is held; a row's Research opens "UI_build_TechCenter_study",
// where one technology of that building is researched for gold, watched while
// it counts down and finished at once for diamonds through the pay dialog.
//
//   UIManager::Instance()->OpenUI("UI_build_TechCenter");
//   UI_build_TechCenter::Instance()->Init(centre);
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "city/TechCenter.h"
#include "core/ui/UIBase.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

struct TechnologyInstance;
class TechnologyTemplate;

// The value of kind k of a technology level (0 at level 0), and its shown form.
struct TechFormats {
    static constexpr std::array<const char*, 4> flags = {"+{0}%", "+{0}%", "+{0}", "+{0}"};
    static constexpr std::array<const char*, 4> descKeys = {"TechUpgradeCoinDesc", "TechUpgradeZjDesc",
                                                            "TechUpgradeProduceDesc", "TechUpgradeZjrlDesc"};
    static int32_t Value(const TechnologyTemplate* t, int32_t kind);
    static std::string Text(int32_t kind, int32_t value);
    // A last level's description: the part after the first full-width comma (all without one).
    static std::string LastLevelDescription(const std::string& text);
};

class UI_build_TechCenter : public UIBase {
public:
    const char* TypeName() const override { return "UI_build_TechCenter"; }
    static inline const std::string UINAME = "UI_build_TechCenter";
    static UI_build_TechCenter* Instance();
    static void Build(engine::GameObject& root);

    engine::Handle<TechCenter> curStructure, center;
    std::vector<TechCenter::Row> techList;
    std::vector<int32_t> techTypes;
    std::vector<engine::Handle<engine::GameObject>> TabList;
    std::vector<std::string> buildNames;
    engine::Handle<engine::ui::Button> BtnClose;
    engine::Handle<engine::ui::Text> txtTitle;
    std::vector<engine::Handle<engine::ui::Toggle>> toggles;
    engine::Handle<engine::GameObject> Togglegroup, Grid, BuildItem;
    // The hint template; its copy under the UI root lives while the panel is enabled.
    engine::Handle<engine::GameObject> hintPrefab, HintIns;

    void Awake() override;
    void Start() override;
    void OnDisable() override;

    void Init(TechCenter* structure);
    void RefreshUI();
    // The hint of the technology whose instance id names the slot.
    void OnPointerDown(engine::GameObject* slot);
    void OnPointerUp(engine::GameObject* slot);
    // The tab filter: tab 0 raw materials, 1 factories, 2 shops.
    void OnValueChange(bool isOn, int32_t tab);
    void ClickStudy(engine::GameObject* button);
    void ClickClose();

private:
    void FillRow(engine::GameObject* row, size_t r);
};

// A technology slot's press and release, handed to the panel.
class TechSlotPress : public engine::ComponentT<TechSlotPress>,
                      public engine::ui::IPointerDownHandler,
                      public engine::ui::IPointerUpHandler {
public:
    const char* TypeName() const override { return "TechSlotPress"; }
    void OnPointerDown(engine::ui::PointerEventData& e) override;
    void OnPointerUp(engine::ui::PointerEventData& e) override;
};

class UI_build_TechCenter_study : public UIBase {
public:
    const char* TypeName() const override { return "UI_build_TechCenter_study"; }
    static inline const std::string UINAME = "UI_build_TechCenter_study";
    static UI_build_TechCenter_study* Instance();
    static void Build(engine::GameObject& root);

    engine::Handle<TechCenter> techCenter;
    TechCenter::Row techesIns{-1, -1, -1, -1};
    std::string buildingName;
    int32_t curUpgradeTechIns = -1;  // the technology researched or sped up last (by id)
    std::vector<engine::Handle<engine::ui::Button>> upgradeEndNeedShowGoldBtns, upgradeRmwBtns;
    engine::Handle<engine::ui::Button> BtnCancel;
    engine::Handle<engine::ui::Text> TxtTitle;
    std::array<engine::Handle<engine::GameObject>, 4> Teches;

    void Awake() override;
    void Start() override;

    void Init(const std::string& buildName, const TechCenter::Row& teches, TechCenter* centre);
    void ClickGold(engine::GameObject* button);
    void ClickSpeedUp(engine::GameObject* button);
    // The pay dialog's action: the next level at once for the research being sped up.
    void FinishUpgrade();
    void ClickCancel();
    // The time-left text of the research being watched.
    void RefreshTimes();
    void Refill();

private:
    void FillSlot(size_t k);
};
