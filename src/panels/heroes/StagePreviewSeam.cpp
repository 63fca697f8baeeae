/*
 * Opens a panel through UIManager and then passes it its data through the panel's own instance.
 * The order matters: the instance is looked up only after OpenUI, and the data is dropped if there
 * is still none.
 */
#include "panels/heroes/StagePreviewSeam.h"

#include "core/ui/UIManager.h"
#include "data/GameConfig.h"
#include "data/MapcopyLevelTemplate.h"
#include "panels/heroes/UI_pve_tuitu_hero_select.h"
#include "panels/heroes/UI_pve_tuitu_monster.h"

void StagePreviewSeam::OpenPreview(const MapcopyLevelTemplate& stage) {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    ui->OpenUI(UI_pve_tuitu_monster::UINAME);
    if (UI_pve_tuitu_monster* preview = UI_pve_tuitu_monster::Instance()) preview->Init(stage);
}

void StagePreviewSeam::OpenHeroSelect(const std::vector<std::shared_ptr<HeroData>>& chosen) {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    ui->OpenUI(UI_pve_tuitu_hero_select::UINAME);
    if (UI_pve_tuitu_hero_select* dialog = UI_pve_tuitu_hero_select::Instance())
        dialog->OnOpenWindow(chosen, GameConfig::SelectHeroUIType::GuaJi);
}
