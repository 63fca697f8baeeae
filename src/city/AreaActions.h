#pragma once
// Buying the next area of the map as a checked action: the check says why
// not (gold, the town hall's level, an item, in that order) or what the area
// costs, and changes nothing; the apply takes the gold and the items, raises
// the player's open-area index, reports the quest progress, opens the land on
// the map and saves once.
//
//   AreaCheck check = AreaActions::CheckBuyNextArea();
//   if (!check.ok()) ShowRemind(check.refusal);   // "Not enough gold." ...
//   else AreaActions::ApplyBuyNextArea(check);
#include <cstdint>

#include "city/BuildingActions.h"

class AreaExtend;

struct AreaCheck : CityCheck {
    int32_t areaId = -1;  // the area the check is about; -1 when there is none to buy
    int32_t needCenterLevel = 0;
};

class AreaActions {
public:
    AreaActions() = delete;
    static inline const std::string NoAreaLeft = "NoAreaLeft";

    // The record of the next area to buy (open-area index + 1), or null when every area is open.
    static const AreaExtend* NextArea();
    // The next area: none left (a silent refusal), gold short ("NotEnoughCoin"), the town hall
    // below its level ("NeedCitycenterLevel" with the level; no town hall counts as level 0),
    // an item short ("NotEnoughMaterial"), or its price.
    static AreaCheck CheckBuyNextArea();
    // Takes the price, raises the open-area index, reports ExtendArea and the analytics
    // event, opens the area on the map and saves. The check must be fresh and ok.
    static void ApplyBuyNextArea(const AreaCheck& check);
    // The saved open-area index brought into 0..(records - 1), with a log line when it was outside.
    static int32_t ClampOpenAreaIndex(int32_t saved);
};
