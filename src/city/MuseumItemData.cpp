/*
 * Keeps one count per item, matched by position to the template's list of item ids. The template
 * is looked up by id on each use and not held, so the record itself is plain data. Without a
 * template no item belongs to the record and added items are dropped.
 */
#include "city/MuseumItemData.h"

#include <algorithm>
#include <limits>

#include "data/GameMuseumTemplate.h"

MuseumItemData MuseumItemData::Make(const GameMuseumTemplate& museum) {
    MuseumItemData data;
    data.museumTemplateId = museum.id;
    // The counts get their full length at once, so a new record of a non-empty collection reads 0
    // complete sets until each item has been found.
    data.itemHadCount.assign(museum.itemIds.size(), 0);
    return data;
}

const GameMuseumTemplate* MuseumItemData::GetTemplate() const {
    return MuseumTemplateManager::GetMuseumTemplate(museumTemplateId);
}

bool MuseumItemData::IsOwnItem(int32_t gameItemId) const {
    const GameMuseumTemplate* museum = GetTemplate();
    return museum &&
           std::find(museum->itemIds.begin(), museum->itemIds.end(), gameItemId) != museum->itemIds.end();
}

void MuseumItemData::AddItem(int32_t itemTemplateId, int32_t count) {
    const GameMuseumTemplate* museum = GetTemplate();
    if (!museum) return;
    auto it = std::find(museum->itemIds.begin(), museum->itemIds.end(), itemTemplateId);
    if (it == museum->itemIds.end()) return;
    auto place = static_cast<size_t>(it - museum->itemIds.begin());
    // A record from before the collection grew has fewer counts: the new items start at 0.
    if (itemHadCount.size() < museum->itemIds.size()) itemHadCount.resize(museum->itemIds.size(), 0);
    // The sum is taken in 64 bits and then clamped, so 2147483647 plus 1 stays 2147483647 and does
    // not wrap to a negative count.
    int64_t sum = static_cast<int64_t>(itemHadCount[place]) + count;
    itemHadCount[place] = static_cast<int32_t>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

int32_t MuseumItemData::HadGetAllCount() const {
    // The smallest element below may only be read when there is one.
    if (itemHadCount.empty()) return 0;
    // Items the record has no count for are not found yet: no set is complete.
    if (const GameMuseumTemplate* museum = GetTemplate())
        if (itemHadCount.size() < museum->itemIds.size()) return 0;
    // Each set uses one of every item, so the scarcest item decides: counts 3, 1 and 2 make 1 set.
    return *std::min_element(itemHadCount.begin(), itemHadCount.end());
}

bool MuseumItemData::CanShow() const {
    return std::any_of(itemHadCount.begin(), itemHadCount.end(), [](int32_t c) { return c > 0; });
}
