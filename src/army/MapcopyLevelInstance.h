#pragma once
// The saved state of one stage: locked, unlocked or passed; its idle battle
// (open, running, over) with the rewards gathered, the heroes on it and the
// seconds left. A running idle battle counts down once a second of frame time
// and rolls one weighted drop every 15 s; the time the game was away is caught
// up in one step by the same counts.
//
//   stage.SetOnhookState(MapcopyLevelInstance::ONHOOKSTATE_ONHOOKING, 3600, {1, 2});
//   stage.updateStateOnhooking(Time::deltaTime());   // the stage owner, every frame
//   stage.CheckOfflineTime(7200);                    // at login and on a return to the game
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
    // The idle state of a passed stage (nothing for any other): 1 starts with the seconds and
    // heroes given (the heroes go on the idle battle), 2 ends the countdown and keeps heroes and
    // rewards, 0 sends the heroes back to rest and clears heroes and rewards. Saves.
    void SetOnhookState(int32_t _state, int32_t _time = 0, std::vector<int32_t> _heroIds = {});
    // One weighted drop of the stage's idle drops into `rewards`. Does not save.
    void ProcessDrop();
    // The seconds the game was away, for a running idle battle: the countdown and its drops
    // in one step. Saves in every case.
    void CheckOfflineTime(int32_t offlinesecs);
    // The advert's skip of `addtime` seconds: the drops of the skipped seconds (the running
    // drop interval kept), or the end with the drops of what was left. Saves in every case.
    void AbsSpeedUp(int32_t addtime);
    // The skip advert may be offered: time left, and more than a minute since the start.
    bool IsCanShowAbs() const;
    // One frame of a running idle battle: a countdown step per whole second of frame time
    // (the excess dropped), a drop (and a save) per 15 s.
    void updateStateOnhooking(float deltaTime);

    // The two timers that are not saved (seconds towards the next countdown step and drop).
    float Delay() const { return delay; }
    float DropTimer() const { return rewardDropIntervalTime; }
    // Sets them, as though that much had run since the last step and drop.
    void SetTimers(float _delay, float _dropTimer) {
        delay = _delay;
        rewardDropIntervalTime = _dropTimer;
    }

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
    // `count` drops in a row.
    void ProcessDrops(int64_t count);
    // The drops of the seconds left (and the running interval), then over.
    void FinishWithRest();

    // Not saved: they start at 0 at every load.
    float delay = 0;                   // frame time towards the next whole second
    float rewardDropIntervalTime = 0;  // seconds towards the next drop
    bool dropRefusalLogged = false;    // a stage without drops says so once
};
