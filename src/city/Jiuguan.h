#pragma once
// The tavern building. Until the building kinds exist, the login's call on a
// new day is here as a log line, and the offer's re-roll on the record.
#include <string>

#include "city/StructureData.h"
#include "engine/Log.h"

class Jiuguan {
public:
    Jiuguan() = delete;
    // The tavern's new day: a fresh offer and refresh count.
    static void ChangeDayProcess(StructureData& tavern) {
        engine::Log::Info("tavern " + std::to_string(tavern.instanceId) +
                          ": new-day process not run (the tavern building is not built yet)");
    }
    // A new offer: three heroes rolled with the weights of the tavern's level (instance
    // ids from the player's next one on; during the tutorial's guide 13 the first is
    // the tutorial's hero), the re-roll countdown started again.
    static void RandomHeros(StructureData& tavern);
    static constexpr int32_t kOfferedHeroes = 3;
    static constexpr int32_t kGuideHeroGuideId = 13;
};
