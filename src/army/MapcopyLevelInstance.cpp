#include "army/MapcopyLevelInstance.h"

#include "data/MapcopyLevelTemplate.h"

const MapcopyLevelTemplate* MapcopyLevelInstance::Template() const {
    return MapcopyLevelTemplateManager::GetMapcopyLevelTemplate(templateId);
}
