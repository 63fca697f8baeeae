#include "city/BuildingKinds.h"

#include "core/ui/UIManager.h"
#include "engine/Log.h"
#include "panels/UI_build_barracks.h"
#include "panels/UI_build_factory.h"
#include "panels/UI_build_herohouse.h"
#include "panels/UI_build_smithy.h"

void RawMaterialBuilding::OpenStructureUI() {
    if (UIManager* ui = UIManager::Instance()) ui->OpenProductUI(this);
}

void HeroHouse::OpenStructureUI() {
    if (UIManager* ui = UIManager::Instance())
        ui->OpenHeroHouseInfo(UI_build_herohouse::UINAME, structureData.get());
}

void Junying::OpenStructureUI() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    ui->OpenUI(UI_build_barracks::UINANME);
    if (UI_build_barracks* panel = UI_build_barracks::Instance()) panel->Init(this);
}

void Tiejiangpu::OpenStructureUI() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    ui->OpenUI(UI_build_smithy::UINAME);
    if (UI_build_smithy* panel = UI_build_smithy::Instance()) panel->Init(this);
}

void FactoryBuilding::OpenStructureUI() {
    if (UIManager* ui = UIManager::Instance()) ui->OpenFactoryUI(this);
}

void BusinessBuilding::OpenStructureUI() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    ui->OpenUI(UI_build_business::UI_NAME);
    if (UI_build_business* panel = UI_build_business::Instance()) panel->Init(this);
}

void WareHouse::OpenStructureUI() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    ui->OpenUI("UI_build_warehouse");
    // The panel binds itself to the warehouse once the warehouse panel is in the game.
    if (ui->IsUIOpen("UI_build_warehouse"))
        engine::Log::Info("warehouse " + std::to_string(structureData->instanceId) + ": its panel is open");
}
