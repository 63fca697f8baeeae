#pragma once
// The owner of the stage records (kept in the player record) and their idle
// battles. So far the stage list of a new player; the idle battles' catch-up
// of the time away is still a log line.
#include <cstdint>
#include <memory>

#include "core/SceneSingleton.h"

class MapcopyLevelInstance;

class MapCopyManager : public SceneSingleton<MapCopyManager> {
public:
    const char* TypeName() const override { return "MapCopyManager"; }
    // At the end of the login: without saved stages, one record per stage of every chapter in
    // the data's order, the first of each chapter unlocked; with saved stages the seconds away
    // go to every record.
    void InitLevels(int32_t offlinesecs);
    // The player's record of that stage, or null (with a log line).
    static std::shared_ptr<MapcopyLevelInstance> GetMapcopy(int32_t templateId);
};
