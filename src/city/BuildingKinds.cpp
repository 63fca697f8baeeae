#include "city/BuildingKinds.h"

#include "core/ui/UIManager.h"

void RawMaterialBuilding::OpenStructureUI() {
    if (UIManager* ui = UIManager::Instance()) ui->OpenProductUI(this);
}
