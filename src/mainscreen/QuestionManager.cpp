#include "mainscreen/QuestionManager.h"

#include <string>

#include "core/MathTools.h"
#include "data/GameConfig.h"
#include "data/GameEquipTemplate.h"
#include "engine/Log.h"

void QuestionManager::AddQuestEvent(int32_t id, int32_t count) {
    engine::Log::Info("quest progress: key " + std::to_string(id) + " amount " + std::to_string(count) +
                      " (no quests yet)");
}

void QuestionManager::InitQuests(const std::vector<std::shared_ptr<QuestionInstance>>& questions) {
    engine::Log::Info("quests: " + std::to_string(questions.size()) +
                      " saved quests not registered (no quests yet)");
}

void QuestionManager::AddTech(int32_t count) {
    AddQuestEvent(EnumValue(GameConfig::QuestTrigger::TechStudiedCount), count);
}

void QuestionManager::AddOpenProduct(int32_t itemId) {
    AddQuestEvent(MathTools::GetInt(EnumValue(GameConfig::QuestTrigger::OpenProduct), itemId), 1);
}

namespace {
int32_t Key(GameConfig::QuestTrigger trigger) { return EnumValue(trigger); }
int32_t Key(GameConfig::QuestTrigger trigger, int32_t parameter) {
    return MathTools::GetInt(EnumValue(trigger), parameter);
}
}  // namespace

void QuestionManager::AddUserLogin(int32_t count) {
    AddQuestEvent(Key(GameConfig::QuestTrigger::UserLogin), count);
}

void QuestionManager::AddWatchAdsCount(int32_t adType, int32_t count) {
    AddQuestEvent(Key(GameConfig::QuestTrigger::WatchAds, adType), count);
}

void QuestionManager::AddHeroUpgrade(int32_t count) {
    AddQuestEvent(Key(GameConfig::QuestTrigger::HeroUpgrade), count);
}

void QuestionManager::AddHeroBreak(int32_t count) {
    AddQuestEvent(Key(GameConfig::QuestTrigger::HeroBreak), count);
}

void QuestionManager::AddHaveHeroCount_Quality(int32_t quality, int32_t count) {
    AddQuestEvent(Key(GameConfig::QuestTrigger::HaveHeroCount_Quality, quality), count);
}

void QuestionManager::AddHaveHeroCount_Star(int32_t star, int32_t count) {
    AddQuestEvent(Key(GameConfig::QuestTrigger::HaveHeroCount_Stars, star), count);
}

void QuestionManager::AddEventGameItem(int32_t itemId, int32_t count) {
    AddQuestEvent(Key(GameConfig::QuestTrigger::GetMaterail, itemId), count);
}

void QuestionManager::AddEquip(int32_t equipId, int32_t count) {
    const GameEquipTemplate* equip =
        equipId == -1 ? nullptr : GameEquipTemplateManager::GetGameEquipTemplate(equipId);
    if (!equip) return;
    using E = GameConfig::EQUIPTYPE;
    if (equip->equipType == EnumValue(E::Cloth))
        AddQuestEvent(Key(GameConfig::QuestTrigger::MakeArmor), count);
    else if (equip->equipType == EnumValue(E::Hat))
        AddQuestEvent(Key(GameConfig::QuestTrigger::MakeHat), count);
    else if (equip->equipType == EnumValue(E::Shoes))
        AddQuestEvent(Key(GameConfig::QuestTrigger::MakeShoes), count);
    else if (equip->equipType < EnumValue(E::Cloth))
        AddQuestEvent(Key(GameConfig::QuestTrigger::MakeWeapon), count);
}

void QuestionManager::AddUseBagItem(int32_t itemId, int32_t count) {
    AddQuestEvent(Key(GameConfig::QuestTrigger::UseBagItem, itemId), count);
}

void QuestionManager::AddProsperty(int32_t count) {
    AddQuestEvent(Key(GameConfig::QuestTrigger::ProspertyValue), count);
}

void QuestionManager::AddWaterValue(int32_t value) {
    AddQuestEvent(Key(GameConfig::QuestTrigger::WaterValue), value);
}

void QuestionManager::AddSteamValue(int32_t value) {
    AddQuestEvent(Key(GameConfig::QuestTrigger::SteamValue), value);
}

int32_t QuestionManager::BuildingKey(int32_t trigger, int32_t type, int32_t level) {
    return (trigger & 0xFF) | (type & 0xFF) << 8 | (level & 0xFF) << 16;
}

void QuestionManager::AddStructure(int32_t structureType, int32_t level, int32_t count) {
    AddQuestEvent(BuildingKey(Key(GameConfig::QuestTrigger::StructurHadCount), structureType, level), count);
}

void QuestionManager::AddCreateStructure(int32_t structureType, int32_t count) {
    AddQuestEvent(Key(GameConfig::QuestTrigger::CreateStrcuture, structureType), count);
}

void QuestionManager::AddBussinessStructureCount(int32_t count) {
    AddQuestEvent(Key(GameConfig::QuestTrigger::BusinessStructure), count);
}

void QuestionManager::AddCenterLevel(int32_t level, int32_t count) {
    AddQuestEvent(Key(GameConfig::QuestTrigger::CenterLevel, level), count);
}

void QuestionManager::AddStructureUpgrade(int32_t smallType, int32_t level) {
    const int32_t trigger = Key(GameConfig::QuestTrigger::StructureUpgrade);
    if (smallType == EnumValue(GameConfig::SMALLTYPES::None))
        AddQuestEvent(Key(GameConfig::QuestTrigger::StructureUpgrade, smallType), level);
    else
        AddQuestEvent(BuildingKey(trigger, smallType, level), level & 0xFF);
}

void QuestionManager::AddStructureSpeedup(int32_t count) {
    AddQuestEvent(Key(GameConfig::QuestTrigger::StructureSpeedup), count);
}

void QuestionManager::AddMapcopyFightSucc(int32_t levelId, int32_t count) {
    AddQuestEvent(Key(GameConfig::QuestTrigger::MapcopyFightSucc, levelId), count);
}

void QuestionManager::AddRecoverHeroStrength(int32_t count) {
    AddQuestEvent(Key(GameConfig::QuestTrigger::HeroStrengthRecover), count);
}

void QuestionManager::AddRecoverSpeedupHeroStrength(int32_t count) {
    AddQuestEvent(Key(GameConfig::QuestTrigger::HeroStrengthRecoverSpeedup), count);
}

void QuestionManager::AddDelHero(int32_t count) {
    AddQuestEvent(Key(GameConfig::QuestTrigger::DelHero), count);
}

void QuestionManager::AddGetHero(int32_t count) {
    AddQuestEvent(Key(GameConfig::QuestTrigger::GetHeroCount), count);
}

void QuestionManager::AddWearEquip(int32_t equipType, int32_t count) {
    AddQuestEvent(Key(GameConfig::QuestTrigger::WearEquip, equipType), count);
    // Every weapon also counts as "a weapon" (parameter 10).
    if (equipType >= 0 && equipType <= EnumValue(GameConfig::EQUIPTYPE::Weapon2))
        AddQuestEvent(Key(GameConfig::QuestTrigger::WearEquip, 10), count);
}

void QuestionManager::AddDestroyStructure(int32_t count) {
    AddQuestEvent(Key(GameConfig::QuestTrigger::DestroyStructure), count);
}

void QuestionManager::AddPutRoad(int32_t count) {
    AddQuestEvent(Key(GameConfig::QuestTrigger::PutRoad), count);
}

void QuestionManager::AddTavernRefresh(int32_t count) {
    AddQuestEvent(Key(GameConfig::QuestTrigger::JiuguanRefresh), count);
}

void QuestionManager::AddHeroEntedFactory(int32_t count) {
    AddQuestEvent(Key(GameConfig::QuestTrigger::HeroEnterdFactory), count);
}

void QuestionManager::AddHeroEntedBussiness(int32_t count) {
    AddQuestEvent(Key(GameConfig::QuestTrigger::HeroEnterdBusiness), count);
}

void QuestionManager::AddDrillSoldierCount(int32_t soldierType, int32_t count) {
    AddQuestEvent(Key(GameConfig::QuestTrigger::DrillSoldierCount, soldierType), count);
}

void QuestionManager::AddDrillCount(int32_t soldierType, int32_t count) {
    AddQuestEvent(Key(GameConfig::QuestTrigger::DrillCount, soldierType), count);
}
