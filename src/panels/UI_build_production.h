#pragma once
// The raw-material building's panel ("UI_build_production"): the farm's,
// mine's, ranch's and sawmill's products to choose from, the current product
// with its batch, progress and buff line, the delivery car's load and state,
// and the speed-up, upgrade, demolish, store and close buttons.
//
//   UIManager::Instance()->OpenProductUI(farm);   // opens it and binds it at once
//
// While it is open the building calls back into it (`updateUI` rewrites the
// car block, `refreshProduceState` the running and stopped labels); closing
// clears both first, and so does the panel's destruction however it comes; a
// building that is gone closes its panel. A locked row's cover takes the taps
// meant for its choose button, so a product the building has not reached
// cannot be picked.
//
// The factory and shop panels (UI_build_factory.h) share this frame: they
// derive from it and change what their Parts change through the virtual steps.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/ui/UIBase.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

class BuildingTemplate;
class Structure;

class UI_build_production : public UIBase {
public:
    const char* TypeName() const override { return "UI_build_production"; }
    static inline const std::string UINAME = "UI_build_production";
    // The kinds in background order: Farm, Mine, Rangeland, Sawmill (small types).
    static constexpr std::array<int32_t, 4> ProductType = {20, 17, 18, 19};
    static constexpr int kCarrySlots = 5;
    static constexpr int32_t kSpeedUpDiamonds = 30;
    static constexpr int32_t kAdsTypeSpeedUp = 99;

    static UI_build_production* Instance();
    static void Build(engine::GameObject& root);

    // ---- panel state
    engine::Handle<Structure> curStructure;
    const BuildingTemplate* templateData = nullptr;  // the building's level when bound
    std::vector<engine::Handle<engine::GameObject>> produceItems;
    std::vector<engine::Handle<engine::ui::Toggle>> toggles;
    int32_t nextToggleIndex = 0;
    float refrestSeconds = 0;

    // ---- widgets (bound as the template is built)
    engine::Handle<engine::ui::Text> text_title, text_level, text_AddProsperity;
    std::vector<engine::Handle<engine::GameObject>> bgAnimations;
    engine::Handle<engine::ui::Image> sprite_icon;
    engine::Handle<engine::ui::Text> text_name;
    std::array<engine::Handle<engine::ui::Text>, 2> productState;  // running, stopped
    engine::Handle<engine::ui::Image> image_progress;
    std::array<engine::Handle<engine::ui::Text>, 2> text_progress;  // without, with the buff
    engine::Handle<engine::ui::Text> speedUpHint;
    engine::Handle<engine::ui::Button> speedUp;
    engine::Handle<engine::ui::ScrollRect> scrollView;
    engine::Handle<engine::ui::ToggleGroup> toggleGroup;
    engine::Handle<engine::GameObject> item;  // the hidden row the rows are copies of
    engine::Handle<engine::ui::Button> btn_ViewDepot;
    engine::Handle<engine::ui::Text> txt_depotName;
    std::vector<engine::Handle<engine::GameObject>> carryItems;  // child 0 icon, child 1 count
    engine::Handle<engine::ui::Text> txt_carryTime;
    engine::Handle<engine::ui::Text> info_state;
    engine::Handle<engine::ui::Button> btn_Upgrade, btn_Close, btn_Destroy;
    engine::Handle<engine::GameObject> go_Remind;  // child 0: its text
    engine::Handle<engine::ui::Text> txtCapacityLabel, txtCarStatuLabel, txtCarhintForDis;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Binds the panel to the building and fills it.
    virtual void Init(Structure* structure);
    // The car block: the cargo slots against the car's capacity, and the car's state.
    virtual void InitCarryItems();
    // The running and stopped labels from the production state.
    virtual void RefreshProduceState();
    void RefreshCarTime();
    void CheckUpgradeBtnState();

    virtual void ClickSpeedup();
    void AdsSpeedUpOk();
    void SpeedUpOK();
    virtual void Click_ChooseItem(engine::ui::Button* btn);
    void Click_Upgrade();
    void Click_Destroy();
    virtual void Click_ViewDepot();
    virtual void Click_Close();
    void ShowRemind(const std::string& text);

protected:
    // The frame every production panel shares, with its rows made by `rowTemplate`; the
    // kind's backgrounds go under the returned holder (named `backgroundsName`). The car
    // block's advert shortens the deliveries of the panel's family (`carTimeAdvert`: 1000,
    // 1001 or 1002).
    static engine::GameObject* BuildFrame(engine::GameObject& root, UI_build_production* panel,
                                          engine::GameObject* (*rowTemplate)(engine::GameObject* parent),
                                          const std::string& backgroundsName, int32_t carTimeAdvert);
    virtual void FillRow(engine::GameObject* row, int32_t index);
    virtual void ShowCurrentProduct();
    virtual void ShowBackground();
    void MarkCurrentRows();
    virtual void SwitchProduct();
    void Demolish();
    virtual void RefreshProgress();
    void RefreshBuffLine();
    virtual const BuildingTemplate* Products() const;
    std::string ProductName(int32_t index) const;
    // The switch to product `index` asked through the confirm dialog.
    void AskSwitch(int32_t index);
    // The product index a choose button names, or nullopt (logged) for none in the list.
    std::optional<int32_t> ChosenIndex(const engine::ui::Button* btn) const;
    // Binding in steps, for the panels that order them their own way.
    void ClearRows();
    void RegisterCallbacks(Structure& structure);
    void BuildRows();
    void SelectCurrentToggle();
    // The panel's name for the panel manager.
    virtual const std::string& PanelName() const { return UINAME; }
    // The store panel's kind of store.
    virtual int32_t StoreKind() const;
    // The car's state in words.
    virtual std::string CarStateText() const;

    bool bound_ = false;  // bound to a building once; its going closes the panel
    engine::RoutineId remindRoutine;
};
