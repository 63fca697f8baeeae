/*
 * Checks and carries out the purchase of the next map area. CheckBuyNextArea gathers the price
 * from the area's record and compares it with what the player holds, and ApplyBuyNextArea spends
 * on the strength of that check. The player's OpenAreaIndex links the two: the check names the
 * area after it, and the apply goes ahead only while that is still the next one.
 */
#include "city/AreaActions.h"

#include <algorithm>

#include "army/Bag.h"
#include "city/MapBuildingManager.h"
#include "core/AnalyticsEvents.h"
#include "core/GameDataManager.h"
#include "core/GameMain.h"
#include "core/TextFormat.h"
#include "data/AreaExtend.h"
#include "data/GameConfig.h"
#include "data/TextConstant.h"
#include "engine/Log.h"
#include "mainscreen/QuestionManager.h"

namespace {

// Works on a copy of the check so far, so a refusal still carries the area id and the price
// already filled in.
AreaCheck Refuse(AreaCheck check, const std::string& key, const std::string& text) {
    check.refusalKey = key;
    check.refusal = text;
    return check;
}

// Gold and diamonds are counters on the player; other ids are counted in the bag.
int32_t Held(const PlayerData& player, int32_t itemId) {
    if (itemId == GameConfig::GOLDCOINID) return player.goldCoin;
    if (itemId == GameConfig::DIAMONDID) return player.diamond;
    return player.bag.GetItemCountByTemplateId(itemId);
}

}  // namespace

const AreaExtend* AreaActions::NextArea() {
    const PlayerData* player = GameMain::player.get();
    if (!player) return nullptr;
    return AreaExtendTemplateManager::GetMapcopyLevelTemplate(player->OpenAreaIndex + 1);
}

AreaCheck AreaActions::CheckBuyNextArea() {
    AreaCheck check;
    const PlayerData* player = GameMain::player.get();
    const AreaExtend* area = NextArea();
    if (!player || !area) return Refuse(check, NoAreaLeft, "");
    check.areaId = area->id;
    check.needCenterLevel = area->needCenterLevel;
    check.cost.gold = area->expendCoins;
    const std::vector<int32_t> ids = area->GetItemIds();
    const std::vector<int32_t> counts = area->GetItemCount();
    // Stops at the shorter list, so an id without a count, or a count without an id, is left out
    // of the price.
    for (size_t i = 0; i < ids.size() && i < counts.size(); ++i)
        check.cost.items.emplace_back(ids[i], counts[i]);

    if (player->goldCoin < area->expendCoins)
        return Refuse(check, "NotEnoughCoin", TextConstant::Text("NotEnoughCoin").value_or(""));
    if (BuildingActions::TownHallLevel() < area->needCenterLevel)
        return Refuse(check, "NeedCitycenterLevel",
                      FormatText(TextConstant::NeedCitycenterLevel().value_or(""), area->needCenterLevel));
    for (const auto& [id, count] : check.cost.items)
        if (Held(*player, id) < count)
            return Refuse(check, "NotEnoughMaterial", TextConstant::Text("NotEnoughMaterial").value_or(""));
    return check;
}

void AreaActions::ApplyBuyNextArea(const AreaCheck& check) {
    PlayerData* player = GameMain::player.get();
    // The id test stops a check from being spent twice: a check for area 4 passes at index 3, but
    // the purchase raises the index to 4, and the next area is then 5.
    if (!player || !check.ok() || check.areaId != player->OpenAreaIndex + 1) {
        engine::Log::Error("areas: a purchase without a fresh check of the next area; nothing taken");
        return;
    }
    BuildingActions::Pay(check.cost);
    player->OpenAreaIndex = check.areaId;
    if (QuestionManager* quests = QuestionManager::Instance()) quests->AddExtendArea(1);
    AnalyticsEvents::TrackExtendMap(player->OpenAreaIndex);
    MapBuildingManager::Instance().PlayExtendAreaEffect();
    // The raised index and the taken items are saved with the gold, so a quit keeps what was paid for.
    GameDataManager::SavePlayerData();
}

int32_t AreaActions::ClampOpenAreaIndex(int32_t saved) {
    // An empty table would give -1, and std::clamp needs its lower bound not to exceed the upper
    // one. With 12 records last is 11, so a saved 15 reads as 11 and -2 as 0.
    const int32_t last = std::max(AreaExtendTemplateManager::GetAreaExtendCount() - 1, 0);
    const int32_t index = std::clamp(saved, 0, last);
    if (index != saved)
        engine::Log::Warning("areas: the saved open-area index " + std::to_string(saved) +
                             " lies outside 0.." + std::to_string(last) + "; it reads as " +
                             std::to_string(index));
    return index;
}
