/*
 * Defines the single GameTables object and binds static members of the managers and of GameConfig
 * to its fields as references. Code that writes through those names fills this object, and lookups
 * through them read from it. A reference cannot be bound again, so emptying works by assigning new
 * values into the same fields.
 */
#include "data/GameTables.h"

#include "data/GameConfig.h"
#include "data/TemplateDataManager.h"

GameTables GameTables::current_;

// Assigns into the existing object, so the references below still name the right fields and now
// see them empty. Pointers to records taken before the call must not be used after it.
void GameTables::Forget() { current_ = GameTables{}; }

// Where each manager's table lives. The mail table is bound in MailManager.cpp.
namespace {
// These are constexpr and return references to a static object, so the bindings below can be made
// before dynamic initializers in other source files run. That covers only the binding, not the
// construction of the tables themselves.
constexpr GameTables::Templates& T() { return GameTables::Current().templates; }
constexpr GameTables::ConfigText& C() { return GameTables::Current().configText; }
constexpr GameTables::HeroNames& N() { return GameTables::Current().heroNames; }
}  // namespace

// Bound to the unique_ptr and not to the config it owns, so this name follows when a new config is
// put in.
std::unique_ptr<TavernConfig>& TemplateDataManager::tavernConfig = T().tavernConfig;
std::unique_ptr<BagConfig>& TemplateDataManager::bagConfig = T().bagConfig;
RecordTable<SpecialitySkillTemplate>& TemplateDataManager::specialityTemplates = T().specialityTemplates;
RecordTable<HeroUpgradeConfig>& TemplateDataManager::heroUpgradeConfigs = T().heroUpgradeConfigs;
RecordTable<TechnologyTemplate>& TechnologyTemplateManager::technologys = T().technologys;
RecordTable<GameSoldierUpgradeTemplate>& SoldierUpgradeTemplateManager::soldierupgrades = T().soldierupgrades;
RecordTable<GameItemTemplate>& ItemTemplateManager::gameItems = T().gameItems;
RecordTable<BuildingTemplate>& StructureTemplateManager::buildingDatas = T().buildingDatas;
RecordTable<GameEquipTemplate>& GameEquipTemplateManager::equiptemplates = T().equiptemplates;
RecordTable<RolePropertyTemplate>& RolePropertyTemplateManager::roleinfos = T().roleinfos;
RecordTable<MapcopyLevelTemplate>& MapcopyLevelTemplateManager::mapcopyLevels = T().mapcopyLevels;
RecordTable<ChapterConfig>& MapcopyLevelTemplateManager::mapcopyChapters = T().mapcopyChapters;
RecordTable<PiaoFuBoxRandomTemplate>& PiaoFuBoxRandomTemplateManager::PiaoFuBoxConfig = T().PiaoFuBoxConfig;
RecordTable<CharacterModelTemplate>& CharacterModelTemplateManager::modeltemplates = T().modeltemplates;
RecordTable<GameSkillTemplate>& GameSkillTemplateManager::skilltemplates = T().skilltemplates;
std::map<int32_t, std::vector<const GameSkillTemplate*>>& GameSkillTemplateManager::buffs = T().buffs;
std::map<int32_t, std::vector<int32_t>>& GameSkillTemplateManager::buffsweight = T().buffsweight;
std::map<int32_t, std::vector<const GameSkillTemplate*>>& GameSkillTemplateManager::debuffs = T().debuffs;
std::map<int32_t, std::vector<int32_t>>& GameSkillTemplateManager::debuffsweight = T().debuffsweight;
// Owns the skills that some entries of buffs point at. It sits in Templates beside the pools, so
// one assignment to templates drops pointers and owners alike.
std::vector<std::unique_ptr<GameSkillTemplate>>& GameSkillTemplateManager::droppedBuffs = T().droppedBuffs;
RecordTable<AreaExtend>& AreaExtendTemplateManager::areaextends = T().areaextends;
RecordTable<GameMuseumTemplate>& MuseumTemplateManager::gameMuseumTemplates = T().gameMuseumTemplates;
RecordTable<GameQuestTemplate>& GameQuestTemplateManager::questtemplates = T().questtemplates;

std::vector<int32_t>& GameConfig::heroExpItems = C().heroExpItems;
std::vector<int32_t>& GameConfig::heroBreakItems = C().heroBreakItems;
std::vector<int32_t>& GameConfig::roadPrice = C().roadPrice;
std::vector<int32_t>& GameConfig::shopitem0 = C().shopitem0;
std::vector<int32_t>& GameConfig::shopitem1 = C().shopitem1;
std::vector<int32_t>& GameConfig::shopitem2 = C().shopitem2;
std::vector<std::vector<std::string>>& GameConfig::npcResNames = C().npcResNames;
// Single values are bound by reference too: a write to GameConfig::OpenGuide changes configText,
// and Forget() sets it back to false.
bool& GameConfig::OpenGuide = C().OpenGuide;
std::array<int32_t, 6>& GameConfig::adsSpeedup = C().adsSpeedup;
float& GameConfig::StrengthCostRate = C().StrengthCostRate;
std::vector<int32_t>& GameConfig::initRoads = C().initRoads;
std::vector<int32_t>& GameConfig::initStructures = C().initStructures;
std::vector<int32_t>& GameConfig::HeadIconsItemIds = C().HeadIconsItemIds;
std::string& GameConfig::AdsAppId = C().AdsAppId;
std::string& GameConfig::AdsUnitId = C().AdsUnitId;
int32_t& GameConfig::AdsRewardDiamondCount = C().AdsRewardDiamondCount;
bool& GameConfig::ShowAds = C().ShowAds;
int32_t& GameConfig::noviceGiftId = C().noviceGiftId;
std::vector<int32_t>& GameConfig::propsGift = C().propsGift;
bool& GameConfig::CanUseGMTool = C().CanUseGMTool;
std::vector<std::string>& GameConfig::maleFirstNames = N().maleFirstNames;
std::vector<std::string>& GameConfig::femaleFirstNames = N().femaleFirstNames;
std::vector<std::string>& GameConfig::maleLastNames = N().maleLastNames;
std::vector<std::string>& GameConfig::femaleLastNames = N().femaleLastNames;
// Like configText and heroNames, this lies outside Templates, so clearing templates alone leaves
// it filled.
std::vector<std::string>& GameConfig::loadingTipStr = GameTables::Current().loadingTips;
