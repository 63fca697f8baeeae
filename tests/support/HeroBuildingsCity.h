#pragma once
// A prepared city for the hero-building tests, written with the game's own
// save writer: a town hall of level 4 with a tavern, two hero lodges, the
// Food Works, the barracks and the smithy, and a player with one resting
// hero (a foreman: factories are its trade) in the first lodge, below full
// strength, with the four soldier records a barracks brings.
//
//   testsupport::HeroBuildingsCity city(30, 30);      // the town hall's cell
//   LocalDataManager::SaveFile(city.SaveText(clock), GameDataManager::GAMEDATAFILENAME);
#include <cstdint>
#include <memory>
#include <string>

#include "core/GameData.h"
#include "core/PlayerData.h"

namespace testsupport {

class HeroBuildingsCity {
public:
    // Instance ids and templates.
    static constexpr int32_t kHall = 1, kTavern = 2, kLodgeA = 3, kLodgeB = 4, kFoodWorks = 5, kBarracks = 6,
                             kSmithy = 7;
    static constexpr int32_t kHallTemplate = 10021004, kTavernTemplate = 100259, kLodgeTemplate = 100227,
                             kFoodWorksTemplate = 100070, kBarracksTemplate = 100027,
                             kSmithyTemplate = 100220;
    static constexpr int32_t kHero = 1;           // the resting hero's instance id
    static constexpr int32_t kForeman = 171;      // works faster in the three factories
    static constexpr int32_t kHeroStrength = 20;  // of its maximum 30

    // The buildings stand around the town hall's cell (x, y) in 2 x 2 footprints, 3 cells apart.
    HeroBuildingsCity(int32_t x, int32_t y);

    // Every building last saved at `clock` (no time away to catch up at that clock).
    GameData City(int32_t clock = 0) const;
    PlayerData Player(int32_t clock) const;
    // "<city JSON>|<player JSON>" as the game writes its save.
    std::string SaveText(int32_t clock) const;
    // The cell of a building by instance id.
    int32_t X(int32_t instanceId) const;
    int32_t Y(int32_t instanceId) const;

private:
    int32_t x_, y_;
};

}  // namespace testsupport
