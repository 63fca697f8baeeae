/*
 * Answers each lookup with nullptr whatever the id, so code using these tables must cope with a
 * record that is absent.
 */
#include "data/TemplateStandIns.h"

const MapcopyLevelTemplate* MapcopyLevelTemplateManager::GetMapcopyLevelTemplate(int32_t) { return nullptr; }
const GameQuestTemplate* GameQuestTemplateManager::GetGameQuestTemplate(int32_t) { return nullptr; }
const GameSkillTemplate* GameSkillTemplateManager::GetGameSkillTemplate(int32_t) { return nullptr; }
const TechnologyTemplate* TechnologyTemplateManager::GetGameItemTemplate(int32_t) { return nullptr; }
