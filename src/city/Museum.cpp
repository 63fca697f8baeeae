/*
 * Opens the museum panel by its name through the UI manager, and does nothing while there is no
 * manager.
 */
#include "city/Museum.h"

#include "core/ui/UIManager.h"
#include "panels/UI_build_museum.h"

void Museum::OpenStructureUI() {
    if (UIManager* ui = UIManager::Instance()) ui->OpenUI(UI_build_museum::UINAME);
}
