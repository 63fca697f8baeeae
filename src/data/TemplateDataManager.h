#pragma once
// Loads every data file into its record table at launch, in a fixed order
// (a building's set-up looks up technologies and items, so those come first),
// and holds the tavern, the bag, the specialities and the experience table.
//
//   engine::RecordStatus s = TemplateDataManager::LoadAllTemplateData();
//   if (!s) ShowLoadError(s.error());   // "item.json, record 105: unknown member \"nmae\""
//
// A file that is missing or cannot be read stops the load there: the tables
// keep what was read so far, later files stay unread. A retried load first
// empties everything (ClearAllTemplateData), so no stale record wins.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "data/BagConfig.h"
#include "data/HeroUpgradeConfig.h"
#include "data/RecordTable.h"
#include "data/SpecialitySkillTemplate.h"
#include "data/TavernConfig.h"
#include "engine/records/RecordResult.h"

class TemplateDataManager {
public:
    TemplateDataManager() = delete;

    // Absent until their files are read.
    static std::unique_ptr<TavernConfig>& tavernConfig;
    static std::unique_ptr<BagConfig>& bagConfig;
    static RecordTable<SpecialitySkillTemplate>& specialityTemplates;
    static RecordTable<HeroUpgradeConfig>& heroUpgradeConfigs;  // by level

    // One step of the load: the files it reads and its loader.
    struct LoadStep {
        const char* files;
        engine::RecordStatus (*load)();
    };
    // The eighteen steps in their order.
    static std::span<const LoadStep> LoadSteps();
    // Every step in order; the first failure stops the load and is answered.
    static engine::RecordStatus LoadAllTemplateData();
    // Empties every table, the skill pools and the two whole-file records.
    static void ClearAllTemplateData();

    static engine::RecordStatus LoadTavernConfig();
    static engine::RecordStatus LoadBagConfig();
    static engine::RecordStatus loadSpecialitySkillTemplateData();
    static engine::RecordStatus LoadHeroUpgradeConfigs();
    // "mail.json" into the mail table (MailManager::loadGameMailTemplateData).
    static engine::RecordStatus LoadMailTemplates();

    static const SpecialitySkillTemplate* GetSpecialityTemplate(int32_t id) {
        return specialityTemplates.Find(id);
    }
    // The needexp of that level's experience record, or -1.
    static int32_t GetHeroUpgradeNeedExp(int32_t level);
};
