#pragma once
// The owner of the stage records and their idle battles. Until the stages are
// built, only the login's call is here, as a log line.
#include <cstdint>

#include "core/SceneSingleton.h"

class MapCopyManager : public SceneSingleton<MapCopyManager> {
public:
    const char* TypeName() const override { return "MapCopyManager"; }
    // At the end of the login: makes the stage records of a new player, or
    // hands the seconds away to every stage record.
    void InitLevels(int32_t offlinesecs);
};
