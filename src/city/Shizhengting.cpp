/*
 * Opens the panel by name; without a UIManager the tap does nothing.
 */
#include "city/Shizhengting.h"

#include "core/ui/UIManager.h"
#include "panels/UI_build_townhall.h"

void Shizhengting::OpenStructureUI() {
    if (UIManager* ui = UIManager::Instance()) ui->OpenUI(UI_build_townhall::UINAME);
}
