#pragma once
// The city changes of roads as checked actions: laying the road drawn in the
// road mode, and removing the laid tiles picked. A check says why not, or what
// the change costs and brings, and changes nothing; the apply spends, registers
// or unregisters the tiles (their cells through the grid's one place) and the
// caller saves once. The price board asks the check whenever the road changes.
//
//   RoadCheck check = RoadActions::CheckLay(bar->roadList, level);
//   if (check.ok()) RoadActions::ApplyLay(bar->roadList, check);
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Object.h"

class RoadList;
class RoadNode;

struct RoadCheck {
    std::string refusalKey;  // empty when the change may be made; "" text for a silent refusal
    std::string refusal;     // the refusal as the player reads it
    int32_t tiles = 0;
    int32_t gold = 0;        // what laying costs
    int32_t prosperity = 0;  // what the city gains (laying) or loses (removing)
    bool ok() const { return refusalKey.empty(); }
};

class RoadActions {
public:
    RoadActions() = delete;
    static inline const std::string NothingDrawn = "NothingDrawn";

    // Whether the town hall opens a road kind: "NeedCitycenterLevel" with 7 for the
    // second kind and 10 for the third.
    static RoadCheck CheckKind(int32_t kind);
    // The drawn road: nothing drawn (silent), gold short ("NotEnoughCoin"), or its price
    // and prosperity.
    static RoadCheck CheckLay(const RoadList& chain, int32_t kind);
    // Every drawn tile, first to last, loses its markers, takes its name and mirror into
    // its record and is registered; the gold is taken. The chain is left for the caller to drop.
    static void ApplyLay(RoadList& chain, const RoadCheck& check);
    // The prosperity the picked tiles take with them (each counted once).
    static RoadCheck CheckRemove(const std::vector<engine::Handle<RoadNode>>& picked);
    // Every picked tile, the last picked first: its cell freed and the tile unregistered;
    // then every laid tile's sprite again. No gold comes back.
    static void ApplyRemove(const std::vector<engine::Handle<RoadNode>>& picked);
};
