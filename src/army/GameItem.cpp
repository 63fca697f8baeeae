/*
 * Looks up an item's templates by its id and keeps the pointers; a null result is not kept, so the
 * next call asks again.
 */
#include "army/GameItem.h"

#include "data/GameEquipTemplate.h"
#include "data/GameItemTemplate.h"

const GameItemTemplate* GameItem::GetItemTemplate() const {
    if (!itemTemplate) itemTemplate = ItemTemplateManager::GetGameItemTemplate(templateId);
    return itemTemplate;
}

const GameEquipTemplate* GameItem::GetEquipTemplate() const {
    if (!equipTemplate) equipTemplate = GameEquipTemplateManager::GetGameEquipTemplate(templateId);
    return equipTemplate;
}
