/*
 * Starts, counts down and ends one timed speed-up. StartBuff sets the percent, the seconds and the
 * running flag together; the frame countdown and the offline deduction take from the same seconds
 * and clear the flag at 0.
 */
#include "core/ProduceBuff.h"

#include <algorithm>
#include <cmath>

#include "data/GameConfig.h"
#include "engine/Time.h"

void ProduceBuff::StartBuff(int32_t structureType) {
    int32_t ratio = 0;
    int32_t seconds = 0;
    if (structureType >= 1 && structureType <= 3) {
        // The table holds a percent and a seconds entry for each family, so family 3 reads entries
        // 4 and 5.
        auto slot = static_cast<size_t>(structureType - 1) * 2;
        ratio = GameConfig::adsSpeedup[slot];
        seconds = GameConfig::adsSpeedup[slot + 1];
    } else if (structureType >= GameConfig::ADSTYPE_CARTIME_PRODUCE &&
               structureType <= GameConfig::ADSTYPE_CARTIME_BUSSINESS) {
        ratio = 50;
        seconds = GameConfig::ADSSPEEDUP_TIME;
    } else {
        return;
    }
    _speedupRatio = ratio;
    SpeedupSeconds = seconds;
    isRunning = 1;
}

void ProduceBuff::UpdataBuff() { UpdataBuff(engine::Time::deltaTime()); }

void ProduceBuff::UpdataBuff(float deltaTime) {
    if (isRunning == 0) return;
    timer += deltaTime;
    // Frames of 0.4 s reach 1.2 on the third, which takes one second off.
    if (std::trunc(timer) < 1) return;
    timer = 0;
    SpeedupSeconds -= 1;
    if (SpeedupSeconds <= 0) isRunning = 0;
}

void ProduceBuff::ApplyOfflineTime(int32_t offlineTime) {
    int64_t left = static_cast<int64_t>(SpeedupSeconds) - std::max(offlineTime, 0);
    if (left > 0) {
        SpeedupSeconds = static_cast<int32_t>(left);
        return;
    }
    SpeedupSeconds = 0;
    isRunning = 0;
}
