/*
 * Fills the record tables at launch by walking one ordered list of loaders and stopping at the
 * first that fails. Two kinds of file are read here: keyed files become tables through LoadTable,
 * while the tavern and bag files are each read whole into one object. The tables are shared static
 * state, and a load adds to what they already hold. ClearAllTemplateData therefore has to run
 * before a second load, or records of the earlier one would win over new ones with the same key.
 */
#include "data/TemplateDataManager.h"

#include "data/AreaExtend.h"
#include "data/BuildingTemplate.h"
#include "data/CharacterModelTemplate.h"
#include "data/GameConfig.h"
#include "data/GameEquipTemplate.h"
#include "data/GameItemTemplate.h"
#include "data/GameMuseumTemplate.h"
#include "data/GameQuestTemplate.h"
#include "data/GameSkillTemplate.h"
#include "data/GameSoldierUpgradeTemplate.h"
#include "data/GameTables.h"
#include "data/MapcopyLevelTemplate.h"
#include "data/PiaoFuBoxRandomTemplate.h"
#include "data/RolePropertyTemplate.h"
#include "data/TechnologyTemplate.h"
#include "data/TemplateFileReader.h"
#include "engine/Log.h"

using engine::RecordStatus;

namespace {

// A new step belongs below each file whose records its set-up looks up. The file names are labels
// for the step; LoadAllTemplateData calls only the loader.
const TemplateDataManager::LoadStep kSteps[] = {
    {"tavernconfig.json", &TemplateDataManager::LoadTavernConfig},
    {"bagconfig.json", &TemplateDataManager::LoadBagConfig},
    {"teches.json", &TechnologyTemplateManager::loadTechnologyTemplateData},
    {"soldierupgrade.json", &SoldierUpgradeTemplateManager::loadGameSoldierUpgradeTemplateData},
    {"item.json", &ItemTemplateManager::loadItemTemplateData},
    {"buildings.json", &StructureTemplateManager::loadStructureTemplateData},
    {"equip.json", &GameEquipTemplateManager::loadGameEquipTemplateData},
    {"roles.json", &RolePropertyTemplateManager::LoadRoleInfoTemplateData},
    {"mapcopy.json, mapcopyconfig.json", &MapcopyLevelTemplateManager::LoadMapcopyTemplateData},
    {"randomitems.json", &PiaoFuBoxRandomTemplateManager::LoadPiaoFuBoxTemplateData},
    {"speciality.json", &TemplateDataManager::loadSpecialitySkillTemplateData},
    {"exp.json", &TemplateDataManager::LoadHeroUpgradeConfigs},
    {"character.json", &CharacterModelTemplateManager::loadTemplateData},
    {"skills.json", &GameSkillTemplateManager::loadGameSkillTemplateData},
    {"areaextend.json", &AreaExtendTemplateManager::LoadAreaExtendData},
    {"museumconfig.json", &MuseumTemplateManager::LoadGameMuseumTemplateData},
    {"quests.json", &GameQuestTemplateManager::loadGameQuestTemplateData},
    {"mail.json", &TemplateDataManager::LoadMailTemplates},
};

}  // namespace

std::span<const TemplateDataManager::LoadStep> TemplateDataManager::LoadSteps() { return kSteps; }

RecordStatus TemplateDataManager::LoadAllTemplateData() {
    for (const LoadStep& step : kSteps) {
        RecordStatus s = step.load();
        if (!s) {
            engine::Log::Error("data files: " + s.error());
            return s;
        }
    }
    return RecordStatus::Ok();
}

// Record pointers handed out earlier must not be used after this call.
void TemplateDataManager::ClearAllTemplateData() {
    // Buildings point at technologies and items: all of them go together.
    GameTables::Current().templates = {};
}

RecordStatus TemplateDataManager::LoadTavernConfig() {
    auto config = TemplateFileReader::ReadWhole<TavernConfig>(GameConfig::PathTavernConfig);
    if (!config) return config.status();
    // The old configuration is replaced only here, so a failed read leaves it in place.
    tavernConfig = std::make_unique<TavernConfig>(std::move(*config));
    // GetConfig finds rows only through this index; without the call it would answer nullptr for
    // each level.
    tavernConfig->InitConfigs();
    return RecordStatus::Ok();
}

RecordStatus TemplateDataManager::LoadBagConfig() {
    auto config = TemplateFileReader::ReadWhole<BagConfig>(GameConfig::PathBagConfig);
    if (!config) return config.status();
    bagConfig = std::make_unique<BagConfig>(std::move(*config));
    return RecordStatus::Ok();
}

// Init runs before the key check, so a malformed building list stops the load even in a record
// that would be dropped as a repeat.
RecordStatus TemplateDataManager::loadSpecialitySkillTemplateData() {
    return TemplateFileReader::LoadTable(
        "speciality.json", "id", specialityTemplates, [](const SpecialitySkillTemplate& t) { return t.id; },
        TemplateFileReader::SetUp::EveryRecord, [](SpecialitySkillTemplate& t) { return t.Init(); });
}

// The level is the key: of two records for level 5, the first in the file is kept.
RecordStatus TemplateDataManager::LoadHeroUpgradeConfigs() {
    return TemplateFileReader::LoadTable("exp.json", "level", heroUpgradeConfigs,
                                         [](const HeroUpgradeConfig& t) { return t.level; });
}

// The key member is spelled "ID" in this file; with "id" an unreadable record would be named by
// its label instead.
RecordStatus TemplateDataManager::LoadMailTemplates() {
    return TemplateFileReader::LoadTable("mail.json", "ID", GameTables::Current().templates.mailTemplates,
                                         [](const MailTemplate& t) { return t.ID; });
}

// A level without a record gives -1, as does any level before exp.json is loaded, so callers must
// test for it before comparing experience.
int32_t TemplateDataManager::GetHeroUpgradeNeedExp(int32_t level) {
    const HeroUpgradeConfig* config = heroUpgradeConfigs.Find(level);
    return config ? config->needexp : -1;
}
