#pragma once
// The owner of the stage records (kept in the player record) and their idle
// battles: the stage list of a new player, the catch-up of the time away at
// login, starting, stopping and collecting an idle battle, and every frame's
// advance of the running ones. It holds no stage data of its own.
//
//   MapCopyManager::Instance()->StartOnhook(1001, {1, 2}, 3 * 3600);
//   MapCopyManager::GetOnHookRewardToBag(1001);   // after the bag's room check
//   MapCopyManager::StopOnhook(1001);
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/SceneSingleton.h"

class MapcopyLevelInstance;

class MapCopyManager : public SceneSingleton<MapCopyManager> {
public:
    // The idle durations the set-up offers, in hours.
    static constexpr std::array<int32_t, 4> onhookTimes = {1, 3, 8, 12};

    const char* TypeName() const override { return "MapCopyManager"; }
    // At the end of the login: without saved stages, one record per stage of every chapter in
    // the data's order, the first of each chapter unlocked (nothing else). With saved stages,
    // records for stages the data has gained since, then the seconds away go to every record
    // and OnhookFinish (0) is broadcast.
    void InitLevels(int32_t offlinesecs);
    // The player's record of that stage, or null (with a log line).
    static std::shared_ptr<MapcopyLevelInstance> GetMapcopy(int32_t templateId);
    // Starts an idle battle of `time` seconds on a passed stage without one; false (with a
    // log line) for any other stage.
    static bool StartOnhook(int32_t templateId, std::vector<int32_t> heroIds, int32_t time);
    // Returns a running or finished idle battle to open: heroes back to rest, rewards gone.
    static void StopOnhook(int32_t templateId);
    // Hands the stage's idle rewards to the player (the list stays; StopOnhook clears it).
    static void GetOnHookRewardToBag(int32_t insId);
    // Every running idle battle advances by the frame.
    void Update() override;
    // The same advance by `deltaTime` seconds.
    static void AdvanceOnhooks(float deltaTime);

private:
    // Records for the stages of the chapters the saved list lacks.
    static void AddMissingStages();
};
