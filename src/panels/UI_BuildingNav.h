#pragma once
// The building navigator ("UI_BuildingNav"): the player's buildings on four
// tabs (raw materials, factories, shops, civic and military), each row with
// the kind's number, its level and signs of its production and of the hero
// working there. A tap on a row moves the camera to that building in a second,
// selects it and closes the navigator. The right menu opens it by name.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/ui/UIBase.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

class StructureData;

class UI_BuildingNav : public UIBase {
public:
    const char* TypeName() const override { return "UI_BuildingNav"; }
    static inline const std::string UINAME = "UI_BuildingNav";
    static constexpr int32_t kRows = 50;
    static UI_BuildingNav* Instance();
    static void Build(engine::GameObject& root);

    std::vector<std::shared_ptr<StructureData>> needShowBuildings;
    std::vector<engine::Handle<engine::GameObject>> allItems;
    std::map<int32_t, int32_t> buildShowIds;
    std::vector<int32_t> rowInsIds;  // the building each row acts for now
    std::vector<engine::Handle<engine::ui::Toggle>> toggles;
    engine::Handle<engine::GameObject> toggleGroup, navItem, List;
    engine::Handle<engine::ui::ScrollRect> scroll;
    engine::Handle<engine::ui::Button> BtnCloseBack;
    engine::Handle<engine::ui::Text> txtTitle;

    void Awake() override;
    void Start() override;

    void Init();
    void OnValueChange(bool isOn, int32_t tab);
    void ClickStructure(int32_t insId);
    void Click_Close();
    // The buildings of a tab in row order (the town hall first in tab 3).
    static std::vector<std::shared_ptr<StructureData>> BuildingsOfTab(int32_t tab);
    // A row's name: "<name>(n) Lv<level>", or "<name>(n) " for a kind of one level.
    static std::string RowName(const StructureData& b, int32_t n);

private:
    engine::GameObject* MakeRow();
    void FillRow(size_t i, const StructureData& b);
};
