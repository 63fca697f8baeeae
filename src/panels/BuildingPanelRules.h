#pragma once
// What every building panel's Upgrade button does: grey at the building's last
// level; pressed, "StructureUpgrading" while it upgrades, "StructureLimitLevel"
// at the last level, and otherwise the upgrade panel bound to the building.
#include "engine/ui/Button.h"

class Structure;

class BuildingPanelRules {
public:
    BuildingPanelRules() = delete;
    // Greys the button (image and label) at the last level, else shows it normal.
    static void SetUpgradeButton(engine::ui::Button* button, Structure* building);
    static void ClickUpgrade(Structure* building);
    // Whether the building stands at the top of its kind: no next level, or one without a record.
    static bool IsTopLevel(const Structure* building);
};
