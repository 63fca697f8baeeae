#include "mainscreen/QuestionManager.h"

#include <string>

#include "core/MathTools.h"
#include "data/GameConfig.h"
#include "engine/Log.h"

void QuestionManager::AddQuestEvent(int32_t id, int32_t count) {
    engine::Log::Info("quest progress: key " + std::to_string(id) + " amount " + std::to_string(count) +
                      " (no quests yet)");
}

void QuestionManager::AddTech(int32_t count) {
    AddQuestEvent(EnumValue(GameConfig::QuestTrigger::TechStudiedCount), count);
}

void QuestionManager::AddOpenProduct(int32_t itemId) {
    AddQuestEvent(MathTools::GetInt(EnumValue(GameConfig::QuestTrigger::OpenProduct), itemId), 1);
}
