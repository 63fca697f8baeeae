/*
 * Resolves a template id to an icon and a display name, asking the item table first and the
 * equipment table second, so an id found in both shows as the item.
 */
#include "panels/heroes/StageItems.h"

#include "core/ResourcesManager.h"
#include "core/ui/UIBase.h"
#include "data/GameEquipTemplate.h"
#include "data/GameItemTemplate.h"
#include "data/LocalizationManager.h"
#include "engine/ui/Image.h"

namespace {
std::string IconOf(int32_t id) {
    if (const GameItemTemplate* item = ItemTemplateManager::GetGameItemTemplate(id)) return item->icon;
    if (const GameEquipTemplate* equip = GameEquipTemplateManager::GetGameEquipTemplate(id))
        return equip->icon;
    return "";
}
}  // namespace

std::string StageItems::Name(int32_t templateId) {
    if (const GameItemTemplate* item = ItemTemplateManager::GetGameItemTemplate(templateId))
        return item->name();
    if (const GameEquipTemplate* equip = GameEquipTemplateManager::GetGameEquipTemplate(templateId))
        return LocalizationManager::GetInstance().GetValue(equip->name, equip->name_en, equip->name_ct);
    // An id in neither table is shown as its digits, so 9999 would read "9999" rather than leave
    // the label blank.
    return std::to_string(templateId);
}

void StageItems::Fill(engine::GameObject* icon, engine::GameObject* name, int32_t templateId) {
    // Only the icon is checked here, because a component is fetched from it; the name object is
    // handed on as it is.
    if (icon)
        UIBase::SetImage(icon->GetComponent<engine::ui::Image>(),
                         ResourcesManager::LoadIconSprite(IconOf(templateId)));
    UIBase::SetText(name, Name(templateId));
}
