#pragma once
// The building-upgrade panel ("UI_build_hh_update"), the one upgrade dialog of
// every kind: the current level beside the next with what each brings, the
// next level's condition (a town-hall level, or for the town hall prosperity)
// and its cost in gold and items; OK starts the upgrade.
//
//   UIManager::Instance()->OpenUI("UI_build_hh_update");
//   UI_build_hh_update::Instance()->Init(farm->Data());
#include <string>
#include <vector>

#include "core/ui/UIBase.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class BuildingTemplate;
class StructureData;
class Structure;

class UI_build_hh_update : public UIBase {
public:
    const char* TypeName() const override { return "UI_build_hh_update"; }
    static inline const std::string UINAME = "UI_build_hh_update";

    static UI_build_hh_update* Instance();
    static void Build(engine::GameObject& root);

    engine::Handle<Structure> currentStructure;
    engine::Color defaultOutlineColor;
    engine::Handle<engine::ui::Text> buildingTitle;
    engine::Handle<engine::ui::Text> currentLevel;
    engine::Handle<engine::ui::Text> nextLevel;
    // Bonus panels: child 0 the list, whose child 0 is a row template (name, icon, value)
    // and child 1 a text-line template.
    engine::Handle<engine::GameObject> curProspAdd;
    engine::Handle<engine::GameObject> nextProspAdd;
    engine::Handle<engine::ui::Text> curConditionHintText;
    engine::Handle<engine::ui::Text> nextConditionHintText;
    engine::Handle<engine::ui::Image> currentBuildingPos;
    engine::Handle<engine::ui::Image> nextBuildingPos;
    engine::Handle<engine::ui::Text> txt_needCitycenterLevel;
    engine::Handle<engine::ui::Text> needProsp;  // inside its row (its parent)
    // Cost cells: child 0 icon, child 1 amount when enough, child 2 amount when short.
    std::vector<engine::Handle<engine::ui::Button>> expendItems;
    engine::Handle<engine::ui::Button> btn_Ok;
    engine::Handle<engine::ui::Button> btn_Cancel;
    engine::Handle<engine::GameObject> remind;
    // Labels written when the panel is made.
    engine::Handle<engine::ui::Text> txtCurrentLabel, txtNextLabel, txtNeedLabel, txtExpendLabel,
        txtProspLabel;

    void Awake() override;
    void Start() override;

    // Binds the panel to the building of the record. A building at its top level gets
    // the toast "StructureLimitLevel" and the panel closes.
    void Init(StructureData& buildingData);
    void Click_OK();
    void Click_Close();
    void ClickItem(engine::ui::Button* cell);

private:
    void FillBonusPanel(engine::GameObject* panel, const BuildingTemplate& t);
    void FillCostCell(engine::ui::Button* cell, int32_t itemId, int32_t need);
};
