/*
 * Ties both the look of an upgrade button and the answer to its press to the one test in
 * IsTopLevel, so that a greyed button and a refused upgrade agree.
 */
#include "panels/BuildingPanelRules.h"

#include "city/BuildingActions.h"
#include "city/Structure.h"
#include "core/ui/UIManager.h"
#include "data/BuildingTemplate.h"
#include "data/TextConstant.h"
#include "engine/ui/Builder.h"
#include "panels/UI_build_hh_update.h"

bool BuildingPanelRules::IsTopLevel(const Structure* building) {
    // A null building or a missing template counts as top level, so NextLevel is reached only with
    // a real template.
    const BuildingTemplate* t = building ? building->Template() : nullptr;
    return !t || building->IsLimitLevel() || !BuildingActions::NextLevel(*t);
}

void BuildingPanelRules::SetUpgradeButton(engine::ui::Button* button, Structure* building) {
    if (!button) return;
    UIManager* ui = UIManager::Instance();
    const bool top = IsTopLevel(building);
    auto* image = button->gameObject()->GetComponent<engine::ui::Image>();
    engine::ui::Text* label = engine::ui::LabelOf(button);
    if (!ui) return;
    if (top) {
        ui->SetImageGray(image);
        ui->SetTextGray(label);
    } else {
        ui->SetImageNormal(image);
        ui->SetTextNormal(label);
    }
}

void BuildingPanelRules::ClickUpgrade(Structure* building) {
    UIManager* ui = UIManager::Instance();
    if (!building || !ui) return;
    // Tested before the level, so a building still upgrading gets this reminder even where
    // IsTopLevel is true.
    if (building->IsUpgradingAnimState()) {
        ui->ShowRemind(TextConstant::StructureUpgrading().value_or(""));
        return;
    }
    if (IsTopLevel(building)) {
        ui->ShowRemind(TextConstant::StructureLimitLevel().value_or(""));
        return;
    }
    ui->OpenUI(UI_build_hh_update::UINAME);
    // Asked for after OpenUI, which may be what creates the panel; on null, nothing is bound.
    if (UI_build_hh_update* panel = UI_build_hh_update::Instance()) panel->Init(building->Data());
}
