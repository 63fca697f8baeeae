#pragma once
// Everything the launch reads from the data folder, in one owned object: the
// template tables of the data files (with the skill pools and the whole-file
// records), the values of the configuration text, the hero names and the
// loading tips. The managers' static tables are accessors onto the one
// GameTables, so a template reads as ever:
//
//   const BuildingTemplate* t = StructureTemplateManager::GetBuildingData(id);
//   GameTables::Current().templates = {};   // TemplateDataManager::ClearAllTemplateData
//   GameTables::Forget();                   // the tables as a new run of the program finds them
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/AreaExtend.h"
#include "data/BagConfig.h"
#include "data/BuildingTemplate.h"
#include "data/CharacterModelTemplate.h"
#include "data/GameEquipTemplate.h"
#include "data/GameItemTemplate.h"
#include "data/GameMuseumTemplate.h"
#include "data/GameQuestTemplate.h"
#include "data/GameSkillTemplate.h"
#include "data/GameSoldierUpgradeTemplate.h"
#include "data/GuideUnit.h"
#include "data/HeroUpgradeConfig.h"
#include "data/MailTemplate.h"
#include "data/MapcopyLevelTemplate.h"
#include "data/PiaoFuBoxRandomTemplate.h"
#include "data/RecordTable.h"
#include "data/RolePropertyTemplate.h"
#include "data/SpecialitySkillTemplate.h"
#include "data/TavernConfig.h"
#include "data/TechnologyTemplate.h"

class GameTables {
public:
    // The data files' tables, in load order.
    struct Templates {
        std::unique_ptr<TavernConfig> tavernConfig;  // absent until read
        std::unique_ptr<BagConfig> bagConfig;
        RecordTable<TechnologyTemplate> technologys;
        RecordTable<GameSoldierUpgradeTemplate> soldierupgrades;
        RecordTable<GameItemTemplate> gameItems;
        RecordTable<BuildingTemplate> buildingDatas;  // points at technologies and items
        RecordTable<GameEquipTemplate> equiptemplates;
        RecordTable<RolePropertyTemplate> roleinfos;
        RecordTable<MapcopyLevelTemplate> mapcopyLevels;
        RecordTable<ChapterConfig> mapcopyChapters;
        RecordTable<PiaoFuBoxRandomTemplate> PiaoFuBoxConfig;
        RecordTable<SpecialitySkillTemplate> specialityTemplates;
        RecordTable<HeroUpgradeConfig> heroUpgradeConfigs;
        RecordTable<CharacterModelTemplate> modeltemplates;
        RecordTable<GameSkillTemplate> skilltemplates;
        std::map<int32_t, std::vector<const GameSkillTemplate*>> buffs;
        std::map<int32_t, std::vector<int32_t>> buffsweight;
        std::map<int32_t, std::vector<const GameSkillTemplate*>> debuffs;
        std::map<int32_t, std::vector<int32_t>> debuffsweight;
        std::vector<std::unique_ptr<GameSkillTemplate>> droppedBuffs;
        RecordTable<AreaExtend> areaextends;
        RecordTable<GameMuseumTemplate> gameMuseumTemplates;
        RecordTable<GameQuestTemplate> questtemplates;
        RecordTable<MailTemplate> mailTemplates;
        std::map<int32_t, GuideUnit> guideUnits;  // the tutorial's scripts
    };
    // The configuration text's values: no, zeros and empty lists until it is read.
    struct ConfigText {
        std::vector<int32_t> heroExpItems;
        std::vector<int32_t> heroBreakItems;
        std::vector<int32_t> roadPrice;
        std::vector<int32_t> shopitem0;
        std::vector<int32_t> shopitem1;
        std::vector<int32_t> shopitem2;
        std::vector<std::vector<std::string>> npcResNames;
        bool OpenGuide = false;
        std::array<int32_t, 6> adsSpeedup{};
        float StrengthCostRate = 0;
        std::vector<int32_t> initRoads;
        std::vector<int32_t> initStructures;
        std::vector<int32_t> HeadIconsItemIds;
        std::string AdsAppId;
        std::string AdsUnitId;
        int32_t AdsRewardDiamondCount = 0;
        bool ShowAds = false;
        int32_t noviceGiftId = 0;
        std::vector<int32_t> propsGift;
        bool CanUseGMTool = false;
    };
    struct HeroNames {
        std::vector<std::string> maleFirstNames;
        std::vector<std::string> femaleFirstNames;
        std::vector<std::string> maleLastNames;
        std::vector<std::string> femaleLastNames;
    };

    Templates templates;
    ConfigText configText;
    HeroNames heroNames;
    std::vector<std::string> loadingTips;  // of the current language, one per line

    // The one set of tables.
    static constexpr GameTables& Current() { return current_; }
    // Every table, value and list made new.
    static void Forget();

private:
    static GameTables current_;
};
