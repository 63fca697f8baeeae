/*
 * Keeps the player's items in a row of slots, grids, whose length follows the bag level in
 * extendsCount. Items with a maxCount of 2 or more share slots up to that count; other items and
 * equipment take one slot per piece. The adding and removing methods that take a commit flag can
 * run as a trial that changes nothing, and the template-id adders make such a trial before the
 * real call. Those adders also tell the quests and save, whereas the removal methods leave saving
 * to their caller.
 */
#include "army/Bag.h"

#include <algorithm>
#include <string>

#include "core/EventCenter.h"
#include "core/PlayerDataHooks.h"
#include "data/GameConfig.h"
#include "data/GameEquipTemplate.h"
#include "data/GameItemTemplate.h"
#include "data/TemplateDataManager.h"
#include "engine/Log.h"

namespace {

// An item that fills slots up to its maxCount; everything else takes one slot each.
bool IsStacking(const GameItem& item, const GameItemTemplate*& t) {
    // Equipment and unknown items leave t null, so a caller may read t->maxCount only after a true
    // result. An item with a maxCount of 1 also counts as not stacking.
    t = item.itemType == GameConfig::ITEMTYPE_ITEM ? item.GetItemTemplate() : nullptr;
    return t && t->maxCount >= 2;
}

}  // namespace

// Total is the wanted length, not the number to add: with 20 slots, a total of 25 adds 5, and a
// total of 20 or less adds none. Slots are not removed here.
void Bag::AppendEmptySlots(int32_t total) {
    while (static_cast<int64_t>(grids.size()) < total) grids.emplace_back();
}

// Expects an empty grids, because it appends the level's full slot count to what is already there.
// A level outside the configuration is logged and leaves the bag as it was.
void Bag::InitBagGrids() {
    const BagConfig* config = TemplateDataManager::bagConfig.get();
    if (!config || extendsCount < 0 || static_cast<size_t>(extendsCount) >= config->grids.size()) {
        engine::Log::Error("InitBagGrids: the bag configuration has no level " +
                           std::to_string(extendsCount));
        return;
    }
    int32_t slots = config->grids[static_cast<size_t>(extendsCount)].gridcount;
    for (int32_t i = 0; i < slots; ++i) grids.emplace_back();
    engine::Log::Info("InitBagGrids-------------------------------------------------");
}

void Bag::UpgradeBag() {
    const BagConfig* config = TemplateDataManager::bagConfig.get();
    // The size is made signed before 1 is subtracted; an unsigned 0 would wrap round and let an
    // empty configuration through. At the last level the call does nothing.
    if (!config || extendsCount < 0 ||
        static_cast<int64_t>(extendsCount) >= static_cast<int64_t>(config->grids.size()) - 1)
        return;
    ++extendsCount;
    // The gridcount of a level is the total for that level, so only the difference is appended and
    // items already held stay in their slots.
    AppendEmptySlots(config->grids[static_cast<size_t>(extendsCount)].gridcount);
}

// Counts occupied slots, not pieces: a stack of 50 counts as one.
int32_t Bag::GetHadItemGridsCount() const {
    return static_cast<int32_t>(
        std::count_if(grids.begin(), grids.end(), [](const BagGrid& g) { return g.item != nullptr; }));
}

void Bag::CheckBagIsHasNewEquip() const {
    bool marked = std::any_of(grids.begin(), grids.end(), [](const BagGrid& g) { return g.timeMark > 0; });
    // Sent with false as well, so listeners also learn that no marked slot is left.
    EventCenter::Broadcast(EventCenter::EventType::GetNewEquip, marked);
}

// True means that the whole list fits. The entries are placed one after another into a scratch
// copy, so they compete for the same free slots, and the real bag is not touched.
bool Bag::CheckBagIsFull(std::span<const OnhookGrid> itemGridList) const {
    struct Scratch {
        int32_t id;
        int64_t count;
    };
    std::vector<Scratch> scratch;
    scratch.reserve(grids.size());
    // An id of 0 together with a count of 0 stands for an empty slot; both loops below test for
    // that pair.
    for (const auto& grid : grids)
        scratch.push_back(grid.item ? Scratch{grid.item->templateId, grid.count} : Scratch{0, 0});
    // Puts one piece in each empty slot and reports whether all of them found one. Zero or fewer
    // pieces count as placed.
    auto takeEmptySlots = [&scratch](int32_t id, int64_t pieces) {
        for (auto& slot : scratch) {
            if (pieces <= 0) break;
            if (slot.id != 0 || slot.count != 0) continue;
            slot = Scratch{id, 1};
            --pieces;
        }
        return pieces <= 0;
    };

    // An id found in neither template table takes no room and does not affect the answer.
    for (const OnhookGrid& entry : itemGridList) {
        if (const GameItemTemplate* t = ItemTemplateManager::GetGameItemTemplate(entry.itemId)) {
            // Gold coins need no slot.
            if (entry.itemId == GameConfig::GOLDCOINID) continue;
            int64_t rest = entry.count;
            // Partly filled and empty slots are used in slot order in a single pass. With a
            // maxCount of 99, 20 pieces meeting a stack of 90 put 9 there and 11 in the next empty
            // slot.
            for (auto& slot : scratch) {
                if (rest <= 0) break;
                if (slot.id == 0 && slot.count == 0) {
                    int64_t n = std::min<int64_t>(t->maxCount, rest);
                    // A maxCount of 0 or less must not claim the slot; the remainder then stays
                    // above 0 and the check below answers false.
                    if (n <= 0) continue;
                    slot = Scratch{entry.itemId, n};
                    rest -= n;
                } else if (slot.id == entry.itemId && slot.count < t->maxCount) {
                    int64_t n = std::min<int64_t>(t->maxCount - slot.count, rest);
                    slot.count += n;
                    rest -= n;
                }
            }
            if (rest > 0) return false;
        } else if (GameEquipTemplateManager::GetGameEquipTemplate(entry.itemId)) {
            // Every piece of equipment takes a slot of its own.
            if (!takeEmptySlots(entry.itemId, entry.count)) return false;
        }
    }
    return true;
}

// Returns whether count pieces fit, and changes slots only when isCommit is set. The stacking part
// writes as it goes, so a committed call that returns false may already have placed some pieces;
// the overloads by template id make a trial call first for that reason.
bool Bag::AddGameItem(const std::shared_ptr<GameItem>& gameItem, int32_t count, bool isCommit,
                      bool isRedTip) {
    if (!gameItem) return false;
    const GameItemTemplate* t = nullptr;
    if (!IsStacking(*gameItem, t)) {
        // n pieces take n empty slots, each piece with an id and a mark of its own; all or nothing.
        if (count <= 0) return true;
        // The slots are gathered before anything is written, which is what makes this branch all
        // or nothing. The search stops once it has enough.
        std::vector<size_t> empty;
        for (size_t i = 0; i < grids.size() && empty.size() < static_cast<size_t>(count); ++i)
            if (!grids[i].item) empty.push_back(i);
        if (empty.size() < static_cast<size_t>(count)) return false;
        if (!isCommit) return true;
        const float now = static_cast<float>(PlayerDataHooks::GetCurrentTime());
        for (size_t k = 0; k < empty.size(); ++k) {
            BagGrid& slot = grids[empty[k]];
            // The first slot takes the caller's object and the others get new ones. Each new id is
            // computed after the earlier pieces are in place, so ids do not repeat: if the given
            // piece has the highest id, 12, the next two get 13 and 14.
            slot.item = k == 0 ? gameItem
                               : std::make_shared<GameItem>(gameItem->itemType, GetItemNewInstanceId(),
                                                            gameItem->templateId);
            slot.count = 1;
            if (isRedTip) slot.timeMark = now;
        }
        // One broadcast covers all the pieces. The stacking branch below neither marks slots nor
        // broadcasts.
        if (isRedTip) EventCenter::Broadcast(EventCenter::EventType::GetNewEquip, true);
        return true;
    }
    int64_t rest = count;
    for (auto& grid : grids) {
        if (rest <= 0) break;
        // Stacks merge by template id, and a stack that is topped up keeps the item object it
        // already had.
        if (grid.item && grid.item->templateId == gameItem->templateId && grid.count < t->maxCount) {
            int64_t n = std::min<int64_t>(t->maxCount - grid.count, rest);
            if (isCommit) grid.count += static_cast<int32_t>(n);
            rest -= n;
        } else if (!grid.item) {
            int64_t n = std::min<int64_t>(t->maxCount, rest);
            if (isCommit) {
                // Slots opened in the same call share this one object and therefore its
                // InstanceId.
                grid.item = gameItem;
                grid.count = static_cast<int32_t>(n);
            }
            rest -= n;
        }
    }
    return rest <= 0;
}

void Bag::AddGameItem(int32_t templateId, int32_t count, bool isTip) {
    auto item = std::make_shared<GameItem>(GameConfig::ITEMTYPE_ITEM, GetItemNewInstanceId(), templateId);
    // The trial comes first and && skips the commit when it fails, so either the full count goes
    // in or none of it.
    bool added = AddGameItem(item, count, false, true) && AddGameItem(item, count, true, true);
    // Nothing is shown or counted for items that did not fit.
    if (added) {
        const GameItemTemplate* t = item->GetItemTemplate();
        // A tip needs the template for its icon, name and quality; the quests are told whether or
        // not a tip is shown.
        if (isTip && t)
            PlayerDataHooks::ShowGetItemTip(PlayerDataHooks::ItemTipType::item, t->icon, t->name(), count,
                                            t->quality);
        PlayerDataHooks::Quests::AddEventGameItem(templateId, count);
    } else {
        engine::Log::Warning("bag: no room for " + std::to_string(count) + " of item " +
                             std::to_string(templateId));
    }
    // Runs in both cases, even when no room was found.
    PlayerDataHooks::SavePlayerData();
}

void Bag::AddGameEquip(int32_t templateId, int32_t count, bool isTip) {
    auto item = std::make_shared<GameItem>(GameConfig::ITEMTYPE_EQUIP, GetItemNewInstanceId(), templateId);
    // The same trial and commit as for items, but each piece takes its own slot and is marked as
    // new.
    bool added = AddGameItem(item, count, false, true) && AddGameItem(item, count, true, true);
    if (added) {
        PlayerDataHooks::Quests::AddEquip(templateId, count);
        const GameEquipTemplate* t = item->GetEquipTemplate();
        if (isTip && t)
            PlayerDataHooks::ShowGetItemTip(PlayerDataHooks::ItemTipType::equip, t->icon, t->GetName(), count,
                                            t->quality);
    } else {
        engine::Log::Warning("bag: no room for equipment " + std::to_string(templateId));
    }
    PlayerDataHooks::SavePlayerData();
}

// Puts an existing piece into the first empty slot under the id it already has. No mark is set and
// neither tip nor quest follows, and the save happens only if a slot was found.
void Bag::AddGameInsEquip(const std::shared_ptr<GameItem>& gameItem) {
    if (!gameItem) return;
    auto empty = std::find_if(grids.begin(), grids.end(), [](const BagGrid& g) { return !g.item; });
    if (empty == grids.end()) {
        engine::Log::Warning("bag: no empty slot for equipment " + std::to_string(gameItem->templateId));
        return;
    }
    empty->item = gameItem;
    empty->count = 1;
    PlayerDataHooks::SavePlayerData();
}

int32_t Bag::GetItemNewInstanceId() const {
    // Equipment a hero wears keeps its id while it is out of the bag, so it counts too:
    // otherwise an id would repeat and removal by id could empty the wrong slot.
    int32_t highest = PlayerDataHooks::HighestWornEquipInstanceId(*this);
    for (const auto& grid : grids)
        if (grid.item) highest = std::max(highest, grid.item->InstanceId);
    // With 7 as the highest worn id and 5 as the highest in the bag, the next id is 8; with
    // neither above 0 it would be 1.
    return highest + 1;
}

int32_t Bag::GetItemCountByTemplateId(int32_t templateId) const {
    int64_t total = 0;
    for (const auto& grid : grids) {
        if (!grid.item || grid.item->templateId != templateId) continue;
        // Pieces whose template can no longer be found are left out of the count, each kind being
        // looked up in its own table.
        bool valid = grid.item->itemType == GameConfig::ITEMTYPE_EQUIP
                         ? grid.item->GetEquipTemplate() != nullptr
                         : grid.item->GetItemTemplate() != nullptr;
        if (valid) total += grid.count;
    }
    // The sum is 64-bit and capped, so very large holdings report INT32_MAX instead of wrapping to
    // a negative number.
    return static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX));
}

// Empties the first slot holding that instance, whatever its count. Without iscommit it only tells
// whether such a slot exists.
bool Bag::DelGameItemByInsId(int32_t insId, int32_t, bool iscommit) {
    auto it = std::find_if(grids.begin(), grids.end(),
                           [insId](const BagGrid& g) { return g.item && g.item->InstanceId == insId; });
    if (it == grids.end()) return false;
    if (iscommit) {
        it->item.reset();
        it->count = 0;
    }
    return true;
}

void Bag::DelGameItemByBagGrid(BagGrid& targetgrid, int32_t count) {
    targetgrid.count -= count;
    // The slot is cleared only at exactly 0, so the caller must not ask for more than the slot
    // holds.
    if (targetgrid.count == 0) {
        targetgrid.item.reset();
        targetgrid.timeMark = 0;
    }
}

bool Bag::DelGameItemByTemplateId(int32_t templateId, int32_t count, bool iscommit) {
    int64_t held = 0;
    for (const auto& grid : grids)
        if (grid.item && grid.item->templateId == templateId) held += grid.count;
    // Checked before any slot is touched, so a shortage removes nothing. The trial call ends right
    // after this check.
    if (held < count) return false;
    if (!iscommit) return true;
    int32_t rest = count;
    for (auto& grid : grids) {
        if (rest <= 0) break;
        if (!grid.item || grid.item->templateId != templateId) continue;
        // Slots are drained from the front. Taking 8 from stacks of 5 and 10 empties the first,
        // leaves 3 to take, and brings the second down to 7.
        if (grid.count >= rest) {
            grid.count -= rest;
            rest = 0;
            if (grid.count == 0) grid.item.reset();
        } else {
            rest -= grid.count;
            grid.count = 0;
            grid.item.reset();
        }
    }
    return true;
}

bool Bag::UseGameItemByTemplateId(int32_t templateId, int32_t count) {
    // The quests hear of a use only after the items have really been removed.
    if (!DelGameItemByTemplateId(templateId, count, true)) return false;
    engine::Log::Info("使用道具 id=" + std::to_string(templateId) + " count = " + std::to_string(count));
    PlayerDataHooks::Quests::AddUseBagItem(templateId, count);
    return true;
}

void Bag::DelGameItemByGridIndexTemplateId(int32_t gridIndex, int32_t templateId, int32_t count) {
    if (gridIndex < 0 || static_cast<size_t>(gridIndex) >= grids.size()) return;
    BagGrid& grid = grids[static_cast<size_t>(gridIndex)];
    // The index alone is not enough: if the slot now holds something else, or nothing, the call
    // leaves it untouched.
    if (!grid.item || grid.item->templateId != templateId) return;
    grid.count -= count;
    if (grid.count <= 0) grid.item.reset();
}
