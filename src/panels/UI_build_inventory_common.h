#pragma once
// The building store panel ("UI_build_inventory_common"): one cell per slot
// of a production building's own store, each "count/capacity" (the full
// style at capacity), the capacity in a line, and for a factory three tabs
// that filter all, raw materials and processed goods. A tapped cell shows the
// item's name for a second. It stays in the scene, hidden between uses:
//
//   UI_build_inventory_common::Instance()->Init(UI_build_inventory_common::PRODUCE, &farm->Data().depot);
//
// The cells show the store as it was at Init; OK hides the panel and removes them.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/ui/UI_PermanentBase.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

class StructureDepot;

class UI_build_inventory_common : public UI_PermanentBase {
public:
    const char* TypeName() const override { return "UI_build_inventory_common"; }
    static inline const std::string UINAME = "UI_build_inventory_common";
    // Store kinds.
    enum DepotType : int32_t { PRODUCE = 0, FACTORY = 1, BUSINESS = 2 };
    static constexpr float kNameBelow = 80;

    static UI_build_inventory_common* Instance();
    static void Build(engine::GameObject& root);

    int32_t currentDepotType = PRODUCE;
    const StructureDepot* depot = nullptr;  // the building keeps it
    std::vector<engine::Handle<engine::GameObject>> all, metrails, items;

    engine::Handle<engine::ui::Text> text_title;
    engine::Handle<engine::GameObject> grid;  // child 0: the hidden template cell
    engine::Handle<engine::GameObject> item;
    engine::Handle<engine::ui::Button> btn_Ok, btnClose_Back;
    std::array<engine::Handle<engine::GameObject>, 3> tabs;
    engine::Handle<engine::GameObject> nameHint;  // child 0: its text
    engine::Handle<engine::ui::Text> capacityHint;

    void Awake() override;
    void Start() override;

    // Fills the cells of the store and shows the panel.
    void Init(int32_t depotType, const StructureDepot* store);
    void Click_OK();
    void OnTabValueChange(engine::GameObject* tab);
    void ClickItem(engine::GameObject* cell);
    void ShowItemName(const std::string& name, engine::GameObject* cell);
    bool IsShown() const;

private:
    void ShowTab(int index);
    engine::RoutineId hintRoutine;
};
