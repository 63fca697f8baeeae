#pragma once
// The technology centre (small type 11): it keeps the player's technologies,
// one saved TechnologyInstance per technology chain of eighteen building
// templates, researches them level by level for gold on one-second
// countdowns, catches up the time away and plays its working animation while
// anything is researched. Buildings read the bonus of a level through
// Structure::GetTechValue_*.
//
//   TechCenter* centre = ...;                       // the building on the map
//   if (centre->CanUpgrade(10020)) centre->StartUpgradeTech(10020);  // after taking the gold
//   TechCenter::CheckOffline(record, secondsAway);  // from the building's catch-up
//
// The rules work on the saved record, so the catch-up and the countdowns need
// no building object; a countdown finds its research again by the centre's and
// the technology's ids on every tick, and the countdowns belong to the loaded
// game (forgetting it ends them).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "city/Structure.h"
#include "city/TechnologyInstance.h"

class MyTimer;
class StructureData;

class TechCenter : public Structure {
public:
    const char* TypeName() const override { return "TechCenter"; }
    using Row = std::array<int32_t, 4>;  // a building's four technology ids, -1 for an empty slot

    // The building templates whose technologies the centre offers, in display order.
    static constexpr std::array<int32_t, 18> StructureTemplateIds = {
        100011, 100030, 100040, 100050, 100060, 100070, 100080, 100090, 100100,
        100110, 100120, 100130, 100160, 100170, 100180, 100190, 100200, 100279};
    std::array<std::string, 2> animations = {"act_B_TechCenter_normal", "act_B_TechCenter_working"};

    // One fresh instance per filled technology slot of the eighteen templates.
    static std::vector<TechnologyInstance> InitTechnologyInstances();
    // The first instance of the record's list with that instance id, or null.
    static TechnologyInstance* GetTechnologyInstance(StructureData& centre, int32_t techId);
    TechnologyInstance* GetTechnologyInstance(int32_t techId) {
        return GetTechnologyInstance(Data(), techId);
    }
    // The template ids in the building template's four slots (-1 empty, all -1 without the template).
    static Row GetTechnologyInstances(int32_t buildId);
    static std::vector<Row> GetTechListForView();
    // The building type of each of the eighteen templates (0 for a missing template).
    static std::vector<int32_t> GetTechTypes();
    // Whether a research of that technology may start now: no technology of its set researches.
    static bool CanUpgrade(StructureData& centre, int32_t techInsId);
    bool CanUpgrade(int32_t techInsId) { return CanUpgrade(Data(), techInsId); }
    // Starts (or resumes with the seconds left) the technology's countdown; charges nothing.
    static void StartUpgradeTech(StructureData& centre, int32_t techInsId);
    void StartUpgradeTech(int32_t techInsId) { StartUpgradeTech(Data(), techInsId); }
    // The technology's countdown in the loaded game, or null.
    static MyTimer* GetMyTimerByTechInsId(int32_t techInsId);
    // The bonus of the technology's current level: its first amount above 0; 0 at level 0.
    static int32_t GetTechValue(StructureData& centre, int32_t techInsId);
    int32_t GetTechValue(int32_t techInsId) { return GetTechValue(Data(), techInsId); }
    // The research's end bought: the next level at once, the countdown stopped, the quests told;
    // false (nothing changed) for a research that is not running or a technology at its last level.
    static bool FinishResearch(StructureData& centre, int32_t techInsId);
    // Diamonds that finish a research with that many seconds left: one per whole minute, at least 1.
    static int32_t SpeedUpCost(int32_t secondsLeft);

    // The working animation while any research runs, else the idle one.
    void CheckWorkState();
    void PlayNormalAnimation();
    void PlayWorkingAnimation();
    // The catch-up of the time away: researches end or go on with their seconds reduced.
    static void CheckOffline(StructureData& centre, int32_t offlineTime);

    void updateOwn() override;
    void OpenStructureUI() override;

private:
    float checkAnimationStateTime = 0;  // seconds since the last work check
};
