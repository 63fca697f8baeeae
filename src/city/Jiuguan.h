#pragma once
// The tavern building. Until the building kinds exist, only the login's call
// on a new day is here, as a log line.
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
};
