#include "army/MapcopyLevelInstance.h"

#include <string>

#include "data/MapcopyLevelTemplate.h"
#include "engine/Log.h"

const MapcopyLevelTemplate* MapcopyLevelInstance::Template() const {
    return MapcopyLevelTemplateManager::GetMapcopyLevelTemplate(templateId);
}

void MapcopyLevelInstance::CheckOfflineTime(int32_t seconds) {
    engine::Log::Info("stage " + std::to_string(templateId) + ": " + std::to_string(seconds) +
                      " s away, not caught up (the idle battles are not built yet)");
}
