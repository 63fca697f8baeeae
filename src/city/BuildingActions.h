#pragma once
// The city changes of buildings as checked actions: a check says why a change
// cannot be made, or what it costs, and changes nothing; the apply spends the
// cost, writes the occupancy grid through its one place and marks the save.
// Previews ask the check every time they move; the OK buttons apply.
//
//   CityCheck check = BuildingActions::CheckNewBuilding(*farmTemplate);
//   if (!check.ok()) ShowRemind(check.refusal);        // "Not enough gold." ...
//   else BuildingActions::Pay(check.cost);              // the gold and the items taken
//
// The refusals come in the order the rules test them; the first one wins.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class BuildingTemplate;
class Structure;
class StructureData;

// What a change costs: gold, then (item id, count) pairs taken from the bag.
struct CityCost {
    int32_t gold = 0;
    std::vector<std::pair<int32_t, int32_t>> items;
};

// The outcome of a check: empty `refusalKey` when the change may be made.
struct CityCheck {
    std::string refusalKey;  // the text key of the first rule that refuses
    std::string refusal;     // that rule's text, formatted, as the player reads it
    CityCost cost;
    bool ok() const { return refusalKey.empty(); }
};

class BuildingActions {
public:
    BuildingActions() = delete;

    // The town hall's level; 0 without a town hall.
    static int32_t TownHallLevel();
    // How many buildings of the kind the town hall's level allows. A list shorter
    // than the level reads its last entry, an empty one 0, and no town hall 0 (each
    // logged).
    static int32_t LimitAtTownHall(const BuildingTemplate& t);
    // A new building of the kind, as the placement toolbar's OK tests it: the town
    // hall's level, the count limit (every kind), water and steam (not for the kind's
    // own supply), gold, the two needed items.
    static CityCheck CheckNewBuilding(const BuildingTemplate& t);
    // The same as the build menu's Create tests it: decorations pass the count limit,
    // and water, steam, gold and items all read "hint_Lackofconditions".
    static CityCheck CheckCreate(const BuildingTemplate& t);
    // The next level of a building: its state, a next level at all, gold, the
    // prosperity (town hall) or the town hall's level (any other kind), the items.
    static CityCheck CheckUpgrade(const StructureData& building);
    // The template of the next level, or null at the top (none, or an id without a record).
    static const BuildingTemplate* NextLevel(const BuildingTemplate& t);

    // Takes the cost from the player: the gold, then each item from the bag.
    static void Pay(const CityCost& cost);

    // The one place a building's footprint enters and leaves the occupancy grid.
    static void Occupy(const Structure& building);
    static void Free(const Structure& building);
};
