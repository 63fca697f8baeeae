#pragma once
// The saved state of one stage: locked, unlocked or passed; its idle battle
// (open, running, over) with the rewards gathered, the heroes on it and the
// seconds left.
#include <cstdint>
#include <memory>
#include <vector>

#include "army/OnhookGrid.h"

class MapcopyLevelTemplate;

class MapcopyLevelInstance {
public:
    // Lock and idle states, as the stage owner names them.
    static constexpr int32_t LOCKSTATE_LOCK = 0;
    static constexpr int32_t LOCKSTATE_UNLOCK = 1;
    static constexpr int32_t LOCKSTATE_PASSLEVEL = 2;
    static constexpr int32_t ONHOOKSTATE_OPEN = 0;
    static constexpr int32_t ONHOOKSTATE_ONHOOKING = 1;
    static constexpr int32_t ONHOOKSTATE_ONHOOKOVER = 2;

    int32_t lockState = LOCKSTATE_LOCK;
    int32_t onhookState = ONHOOKSTATE_OPEN;
    int32_t defeatCount = 0;
    std::vector<OnhookGrid> rewards;  // idle rewards so far, one entry per item in order of first drop
    int32_t templateId = 0;           // the stage's MapcopyLevelTemplate
    std::vector<int32_t> heroIds;     // the heroes on the idle battle
    int32_t time = 0;                 // seconds of idle battle left
    int32_t OnHookStartTime = 0;      // game clock at the start of the idle battle
    int32_t ActionNodeTime = 0;       // game clock of the last countdown step; written only

    MapcopyLevelInstance() = default;
    explicit MapcopyLevelInstance(int32_t stageTemplateId) : templateId(stageTemplateId) {}

    const MapcopyLevelTemplate* Template() const;
    bool CanOnhook() const { return lockState == LOCKSTATE_PASSLEVEL && onhookState == ONHOOKSTATE_OPEN; }
    void FightDefeat() { ++defeatCount; }
    // Sets the lock state; passing (2) also unlocks the stage the template names next, in the
    // player's stage list `stages`, when that one is still locked (a passed stage stays passed).
    void SetLockState(int32_t _lockstate, const std::vector<std::shared_ptr<MapcopyLevelInstance>>& stages);
    // Catches the running idle battle up with the seconds the game was away.
    // Not built yet: a log line.
    void CheckOfflineTime(int32_t seconds);

    template <class V>
    void Visit(V& v) {
        v.Field("lockState", lockState);
        v.Field("onhookState", onhookState);
        v.Field("defeatCount", defeatCount);
        v.Field("rewards", rewards);
        v.Field("templateId", templateId);
        v.Field("heroIds", heroIds);
        v.Field("time", time);
        v.Field("OnHookStartTime", OnHookStartTime);
        v.Field("ActionNodeTime", ActionNodeTime);
    }

private:
    // Not saved: they start at 0 at every load.
    float delay = 0;                   // frame time towards the next whole second
    float rewardDropIntervalTime = 0;  // seconds towards the next drop
};
