#pragma once
// The player's inventory: an ordered row of slots that grows by extension
// levels. Adds run a dry run first and commit only what fits; gold and
// diamonds never come here (the player record turns them into currencies).
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "army/BagGrid.h"
#include "army/OnhookGrid.h"

class Bag {
public:
    int32_t extendsCount = 0;  // extension level: index into the bag configuration's levels
    std::vector<BagGrid> grids;

    // Appends the empty slots of the current level (for a new player's empty bag).
    void InitBagGrids();
    // One extension level more, with its new empty slots; nothing at the last level. Does not save.
    void UpgradeBag();
    // Slots that hold an item.
    int32_t GetHadItemGridsCount() const;
    // Broadcasts GetNewEquip: true when a slot carries the "new" mark.
    void CheckBagIsHasNewEquip() const;
    // True when every listed item would fit; changes nothing. Gold is
    // skipped; every piece of equipment needs an empty slot.
    bool CheckBagIsFull(std::span<const OnhookGrid> itemGridList) const;
    // Adds count of an item template (stacking where it may) when it all fits; saves.
    void AddGameItem(int32_t templateId, int32_t count, bool isTip);
    // Adds count pieces of an equipment template, each in its own slot with the
    // "new" mark, when they all fit; saves.
    void AddGameEquip(int32_t templateId, int32_t count, bool isTip);
    // Puts worn equipment back into the first empty slot, without the mark; saves.
    void AddGameInsEquip(const std::shared_ptr<GameItem>& gameItem);
    // The core add: a dry run when isCommit is false (nothing changes), else
    // the commit. A stacking item spreads over slots; anything else comes as
    // count pieces, one to an empty slot with count 1 and (with isRedTip) the
    // "new" mark, all or none; the first piece is gameItem, the others get
    // the next instance ids.
    bool AddGameItem(const std::shared_ptr<GameItem>& gameItem, int32_t count, bool isCommit, bool isRedTip);
    // One more than the largest instance id in the bag and, for the player's
    // bag, on the heroes' worn equipment (1 when there is none).
    int32_t GetItemNewInstanceId() const;
    // Everything held of a template, counting only items whose template exists.
    int32_t GetItemCountByTemplateId(int32_t templateId) const;
    // Empties the first slot holding that instance; false when none does.
    bool DelGameItemByInsId(int32_t insId, int32_t count, bool iscommit);
    // Takes count from that slot; at exactly 0 the slot is empty and loses its mark.
    void DelGameItemByBagGrid(BagGrid& targetgrid, int32_t count);
    // Removes count of a template across slots, all or nothing.
    bool DelGameItemByTemplateId(int32_t templateId, int32_t count, bool iscommit);
    // Removes and reports the use to the quests; does not save.
    bool UseGameItemByTemplateId(int32_t templateId, int32_t count);
    void DelGameItemByGridIndexTemplateId(int32_t gridIndex, int32_t templateId, int32_t count);

    template <class V>
    void Visit(V& v) {
        v.Field("extendsCount", extendsCount);
        v.Field("grids", grids);
    }

private:
    void AppendEmptySlots(int32_t total);
};
