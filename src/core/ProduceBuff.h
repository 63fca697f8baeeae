#pragma once
// One advert buff: faster production or a shorter delivery for one family of
// buildings, for a number of seconds. The player record keeps six.
#include <cstdint>

class ProduceBuff {
public:
    int32_t SpeedupSeconds = 120;  // seconds the buff still runs
    int32_t _speedupRatio = 10;    // strength in percent
    int32_t isRunning = 0;         // 1 while the buff runs

    // Families 1, 2, 3 (production of the produce, factory and shop
    // buildings) take their percent and seconds from the configuration text;
    // 1000, 1001, 1002 (their delivery time) run at 50 percent for 120 s.
    // A running buff starts over with its full time; any other family does nothing.
    void StartBuff(int32_t structureType);
    // The per-frame countdown: one second off whenever the frame times add up
    // to a whole second (the rest is dropped); stops at 0.
    void UpdataBuff();
    void UpdataBuff(float deltaTime);
    // The time the game was away comes off; at 0 or below the buff stops at 0.
    // A negative time counts as none.
    void ApplyOfflineTime(int32_t offlineTime);

    template <class V>
    void Visit(V& v) {
        v.Field("SpeedupSeconds", SpeedupSeconds);
        v.Field("_speedupRatio", _speedupRatio);
        v.Field("isRunning", isRunning);
    }

private:
    float timer = 0;  // frame time towards the next whole second; not saved
};
