#pragma once
// The warehouse's panel ("UI_build_warehouse"): one row per item kind of the
// player's warehouse with its picture, quality frame, stars and count (red at
// the per-item limit), three tabs (all, raw materials, processed goods), the
// capacity line, the sell dialog of a tapped row and the upgrade of the
// tapped warehouse. The list is built again when the sell dialog closes, on
// the tab that was on, the tapped row marked.
//
//   UIManager::Instance()->OpenUI(UI_build_warehouse::UINAME);
//   UI_build_warehouse::Instance()->Init(warehouse);
#include <cstdint>
#include <string>
#include <vector>

#include "core/ui/UIBase.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

class GameItemTemplate;
#include "city/Structure.h"

class UI_build_warehouse : public UIBase {
public:
    const char* TypeName() const override { return "UI_build_warehouse"; }
    static inline const std::string UINAME = "UI_build_warehouse";
    static constexpr int kTabCount = 3;
    // Children of a row's button (child 0 of the row).
    static constexpr int kRowIcon = 1, kRowQuality = 2, kRowStars = 3, kRowCount = 4, kRowMark = 5;

    static UI_build_warehouse* Instance();
    static void Build(engine::GameObject& root);

    engine::Handle<Structure> structure;
    int32_t limitCount = 0;
    std::vector<const GameItemTemplate*> items;                // the item of each row, in row order
    std::vector<engine::Handle<engine::GameObject>> itemObjs;  // the rows
    int32_t currentSelectIndex = 0;                            // the row carrying the mark
    int32_t currentTab = 0;                                    // the tab that is on

    // ---- bound by the layout
    engine::Handle<engine::ui::Text> TxtLevel, txtProsp, TxtHint, txtTitle;
    engine::Handle<engine::ui::Button> BtnClose, BtnUpgrade;
    std::vector<engine::Handle<engine::ui::Toggle>> Toggles;
    engine::Handle<engine::ui::ToggleGroup> ToggGroup;
    engine::Handle<engine::ui::ScrollRect> scrollView;
    engine::Handle<engine::GameObject> itemList, GoItem, RemindUpgrade;

    void Awake() override;
    void Start() override;

    // Binds the panel to the warehouse and builds the list (the tab that is on applied).
    void Init(Structure* warehouse);
    // The sell dialog closed: the list again.
    void RefreshUI() { Init(structure.Get()); }
    void ToggleActionAll(bool on);
    void ToggleActionYuanliao(bool on);
    void ToggleActionChengpin(bool on);
    void ClickItem(engine::GameObject* button);
    void ClickUpgrade();
    void ClickClose();
    // Whether row i shows on the tab (0 all, 1 item type 4, 2 item type 12).
    static bool ShowsOnTab(const GameItemTemplate& item, int tab);

private:
    void FillRow(engine::GameObject* row, const GameItemTemplate& item, int32_t count, int32_t index);
    void ApplyTab(int tab);
};
