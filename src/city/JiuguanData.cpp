/*
 * Finds and removes offered heroes by instance id, and prices the next refresh from the tavern
 * configuration, with amount and item taken from the same row.
 */
#include "city/JiuguanData.h"

#include <algorithm>

#include "data/TavernConfig.h"
#include "data/TemplateDataManager.h"

namespace {

const TavernRefreshPrice* PriceRow(int32_t refreshCount) {
    const TavernConfig* config = TemplateDataManager::tavernConfig.get();
    if (!config || config->refreshPrice.empty()) return nullptr;
    size_t last = config->refreshPrice.size() - 1;
    // Counts beyond the table stay on its last row: with 5 rows, a count of 9 reads index 4. The
    // sign is tested before the cast, which would turn a negative count into a huge index.
    size_t index = refreshCount <= 0 ? 0 : std::min(static_cast<size_t>(refreshCount), last);
    return &config->refreshPrice[index];
}

}  // namespace

std::shared_ptr<HeroData> JiuguanData::GetHeroData(int32_t insId) const {
    for (const auto& hero : heros)
        if (hero && hero->instanceId == insId) return hero;
    return nullptr;
}

void JiuguanData::RemoveHero(int32_t insId) {
    auto it = std::find_if(heros.begin(), heros.end(), [insId](const std::shared_ptr<HeroData>& h) {
        return h && h->instanceId == insId;
    });
    // An unknown id removes nothing, and only the first match goes.
    if (it != heros.end()) heros.erase(it);
}

int32_t JiuguanData::GetRefreshPrice() const {
    const TavernRefreshPrice* row = PriceRow(refreshCount);
    return row ? row->itemcount : 0;
}

int32_t JiuguanData::RefreshItemId() const {
    const TavernRefreshPrice* row = PriceRow(refreshCount);
    return row ? row->itemid : 0;
}
