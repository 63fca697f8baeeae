/*
 * Shared helpers for showing and checking rewards, all static and without state of their own. An
 * id is looked up among the items first and then among the equipment, so an id found in both is
 * treated as an item. The room test runs from BagTakes through BagItems to NeedsNoRoom, which
 * filters out what takes no slot before the bag is asked.
 */
#include "mainscreen/QuestPanelTools.h"

#include "army/Bag.h"
#include "core/GameMain.h"
#include "core/ResourcesManager.h"
#include "core/TextFormat.h"
#include "core/ui/UIBase.h"
#include "core/ui/UIManager.h"
#include "data/GameConfig.h"
#include "data/GameEquipTemplate.h"
#include "data/GameItemTemplate.h"
#include "data/TextConstant.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"

using engine::GameObject;

// The two currencies are settled by id alone, without needing an item record. An unknown id gives
// false, which leaves it for BagItems to log.
bool QuestPanelTools::NeedsNoRoom(int32_t itemId) {
    if (itemId == GameConfig::GOLDCOINID || itemId == GameConfig::DIAMONDID) return true;
    const GameItemTemplate* item = ItemTemplateManager::GetGameItemTemplate(itemId);
    return item && item->itemType == EnumValue(GameConfig::ItemTypes::Headicon);
}

std::vector<OnhookGrid> QuestPanelTools::BagItems(std::span<const OnhookGrid> rewards,
                                                  const std::string& who) {
    std::vector<OnhookGrid> items;
    for (const OnhookGrid& r : rewards) {
        if (NeedsNoRoom(r.itemId)) continue;
        if (!ItemTemplateManager::GetGameItemTemplate(r.itemId) &&
            !GameEquipTemplateManager::GetGameEquipTemplate(r.itemId)) {
            engine::Log::Warning(who + ": reward " + std::to_string(r.itemId) +
                                 " names no item or equipment; left out of the bag's room test");
            continue;
        }
        items.push_back(r);
    }
    return items;
}

// With nothing left to store this is true even without a player; otherwise a missing player means
// no.
bool QuestPanelTools::BagTakes(std::span<const OnhookGrid> rewards, const std::string& who) {
    std::vector<OnhookGrid> items = BagItems(rewards, who);
    if (items.empty()) return true;
    const PlayerData* player = GameMain::player.get();
    // Despite its name, a true result from CheckBagIsFull is used here as "the items fit".
    return player && player->bag.CheckBagIsFull(items);
}

engine::SpritePtr QuestPanelTools::IconOf(int32_t id) {
    if (const GameItemTemplate* item = ItemTemplateManager::GetGameItemTemplate(id))
        return ResourcesManager::LoadIconSprite(item->icon);
    if (const GameEquipTemplate* equip = GameEquipTemplateManager::GetGameEquipTemplate(id))
        return ResourcesManager::LoadIconSprite(equip->icon);
    return nullptr;
}

int32_t QuestPanelTools::QualityOf(int32_t id) {
    if (const GameItemTemplate* item = ItemTemplateManager::GetGameItemTemplate(id)) return item->quality;
    if (const GameEquipTemplate* equip = GameEquipTemplateManager::GetGameEquipTemplate(id))
        return equip->quality;
    // An id in neither table gets quality 0, the same as a record whose quality is 0.
    return 0;
}

// Relies on the button's child order: the icon first, the amount text second. A missing icon child
// is skipped, and without frames the quality is not shown.
void QuestPanelTools::ShowReward(GameObject* button, int32_t itemId, int32_t amount, GameObject* frames) {
    if (!button) return;
    if (GameObject* icon = button->GetChild(0)) UIBase::SetImage(icon, IconOf(itemId));
    UIBase::SetText(button, 1, "x" + std::to_string(amount));
    if (frames) UIBase::SetQuality(frames, QualityOf(itemId));
}

void QuestPanelTools::ShowItemTip(int32_t itemId, const GameObject* button) {
    if (itemId == GameConfig::GOLDCOINID || itemId == GameConfig::DIAMONDID) return;
    const GameItemTemplate* item = ItemTemplateManager::GetGameItemTemplate(itemId);
    UIManager* ui = UIManager::Instance();
    if (!item || !ui) return;
    const auto& colours = GameConfig::QualityColor;
    // The quality indexes a list of format strings that wrap the name. A negative value or one
    // past the end falls back to "{0}", which gives the plain name.
    const std::string format = item->quality >= 0 && static_cast<size_t>(item->quality) < colours.size()
                                   ? colours[static_cast<size_t>(item->quality)]
                                   : std::string("{0}");
    // Without a button the tip is placed at the default vector instead of at a reward.
    ui->ShowCommonRemind(FormatText(format, item->name()), item->quality,
                         TextConstant::taskui_remindtitle().value_or(""), item->description(),
                         button ? button->position() : engine::Vector3{});
}

void QuestPanelTools::Toast(const std::optional<std::string>& text) { Toast(text.value_or("")); }

void QuestPanelTools::Toast(const std::string& text) {
    // Does nothing when there is no UI manager.
    if (UIManager* ui = UIManager::Instance()) ui->ShowRemind(text);
}
