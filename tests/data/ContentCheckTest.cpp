// The game's starter content (content/ and the packaged help) read as the
// launch reads it, then checked for what a strict load cannot see: every id a
// record names exists, level chains end, list texts parse, every shown text
// is there in all three languages, and the ids the game code fixes exist.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "army/ActorsManager.h"
#include "data/AreaExtend.h"
#include "data/BuildingTemplate.h"
#include "data/CharacterModelTemplate.h"
#include "data/GameConfig.h"
#include "data/GameEquipTemplate.h"
#include "data/GameHelpConfig.h"
#include "data/GameItemTemplate.h"
#include "data/GameMuseumTemplate.h"
#include "data/GameQuestTemplate.h"
#include "data/GameSkillTemplate.h"
#include "data/GameSoldierUpgradeTemplate.h"
#include "data/MapcopyLevelTemplate.h"
#include "data/PiaoFuBoxRandomTemplate.h"
#include "data/RecordLists.h"
#include "data/RolePropertyTemplate.h"
#include "data/TechnologyTemplate.h"
#include "data/TemplateTestSupport.h"
#include "mainscreen/MailManager.h"

namespace {

// Ids the game code fixes.
const std::vector<std::vector<int32_t>> kBuildMenuTabs{
    {100001, 100002, 100003, 100004, 100005},
    {100011, 100030, 100040, 100050},
    {100070, 100060, 100080},
    {100279, 100110, 100090, 100180, 100170, 100190, 100200, 100120, 100130, 100160, 100100},
    {100227, 100024, 100025, 100026, 100021, 100022, 100023, 100225, 100237, 100249, 100247},
    {100027, 100259, 100220},
    {100289, 100290, 100291, 100292, 100293, 100294, 100295, 100296, 100297, 100298, 100299}};
const std::vector<int32_t> kTechnologyCentreBuildings{100011, 100030, 100040, 100050, 100060, 100070,
                                                      100080, 100090, 100100, 100110, 100120, 100130,
                                                      100160, 100170, 100180, 100190, 100200, 100279};
constexpr int32_t kTownHall = 100210;
constexpr int32_t kTutorialHero = 1000;
// The classes the tavern draws for each race.
const std::map<int32_t, std::vector<int32_t>> kTavernClasses{
    {0, {0, 1, 2, 3, 4, 5}}, {1, {0, 1, 5}}, {2, {2}}, {3, {3, 4}}};

// Everything that is wrong, each with where it is.
class Problems {
public:
    void operator()(const std::string& where, const std::string& what) {
        list_.push_back(where + ": " + what);
    }
    bool empty() const { return list_.empty(); }
    std::string str() const {
        std::ostringstream out;
        for (const auto& line : list_) out << "\n  " << line;
        return out.str();
    }

private:
    std::vector<std::string> list_;
};

std::string Where(const char* kind, int32_t id) { return std::string(kind) + " " + std::to_string(id); }

class ContentCheckTest : public testsupport::TemplateDataTest {
protected:
    void SetUp() override {
        TemplateDataTest::SetUp();
        CopyDataFiles(ContentFolder());
        auto s = TemplateDataManager::LoadAllTemplateData();
        ASSERT_TRUE(s) << s.error();
    }
    void TearDown() override {
        EXPECT_TRUE(problems.empty()) << problems.str();
        TemplateDataTest::TearDown();
    }

    // Each of the three texts is filled.
    void Texts(const std::string& where, const char* field, const std::string& cn, const std::string& en,
               const std::string& ct) {
        for (const std::string* text : {&cn, &en, &ct})
            if (text->find_first_not_of(" \t") == std::string::npos)
                problems(where, std::string(field) + " is empty in a language");
    }
    void Item(const std::string& where, int32_t id) {
        if (!ItemTemplateManager::GetGameItemTemplate(id))
            problems(where, "item " + std::to_string(id) + " does not exist");
    }
    // Rewards and loot may be items or equipment.
    void ItemOrEquip(const std::string& where, int32_t id) {
        if (!ItemTemplateManager::GetGameItemTemplate(id) &&
            !GameEquipTemplateManager::GetGameEquipTemplate(id))
            problems(where, "item or equipment " + std::to_string(id) + " does not exist");
    }
    std::vector<int32_t> Ints(const std::string& where, const std::string& text, char separator) {
        std::vector<int32_t> values;
        if (text.empty()) return values;
        if (auto s = RecordLists::ParseInts(text, separator, values, "list"); !s) problems(where, s.error());
        return values;
    }
    // The levels of every building kind, from its first level along nextLevelId.
    std::map<int32_t, std::vector<const BuildingTemplate*>> BuildingChains() {
        std::set<int32_t> targets;
        for (const BuildingTemplate& b : StructureTemplateManager::buildingDatas)
            targets.insert(b.nextLevelId);
        std::map<int32_t, std::vector<const BuildingTemplate*>> chains;
        for (const BuildingTemplate& first : StructureTemplateManager::buildingDatas) {
            if (targets.count(first.id)) continue;
            auto& chain = chains[first.id];
            std::set<int32_t> seen;
            for (int32_t id = first.id; id != -1;) {
                const BuildingTemplate* b = StructureTemplateManager::GetBuildingData(id);
                if (!b || !seen.insert(id).second) {
                    problems(Where("building", first.id),
                             "level chain does not end (at " + std::to_string(id) + ")");
                    break;
                }
                chain.push_back(b);
                id = b->nextLevelId;
            }
        }
        return chains;
    }
    size_t KindLevels(int32_t smallType) {
        for (const auto& [first, chain] : BuildingChains())
            if (!chain.empty() && chain[0]->smallType == smallType) return chain.size();
        return 0;
    }
    // The configuration text's value at a position (between its first and second colon).
    std::string ConfigValue(size_t position) {
        std::string text = testsupport::ReadFile(ContentFolder() / "gameconfig.txt");
        std::vector<std::string> lines = RecordLists::Split(text, '\n');
        if (position >= lines.size()) return "";
        std::vector<std::string> parts = RecordLists::Split(lines[position], ':');
        return parts.size() >= 2 ? parts[1] : "";
    }

    Problems problems;
};

TEST_F(ContentCheckTest, Items) {
    for (int32_t id : {269, 270, 271, 272, 273, 600}) Item("fixed items", id);
    for (const GameItemTemplate& item : ItemTemplateManager::gameItems) {
        std::string where = Where("item", item.id);
        Texts(where, "name", item.namecn, item.nameen, item.namect);
        Texts(where, "itemFrom", item.itemFromcn, item.itemFromen, item.itemFromct);
        Texts(where, "description", item.descriptioncn, item.descriptionen, item.descriptionct);
        if (GameEquipTemplateManager::GetGameEquipTemplate(item.id))
            problems(where, "an equipment shares the id, so a reward cannot tell them apart");
        // The bag's room check never fits an item that no slot can hold.
        if (item.maxCount < 1) problems(where, "maxCount must be at least 1");
        // The sell dialog fills an experience item's description with its name and experience.
        if (item.useEffect == GameConfig::ItemUseEffect::AddHeroExp)
            for (const std::string* text : {&item.descriptioncn, &item.descriptionen, &item.descriptionct})
                if (text->find("{0}") == std::string::npos || text->find("{1}") == std::string::npos)
                    problems(where, "an experience item's description needs {0} (name) and {1} (experience)");
        if (item.useEffect == GameConfig::ItemUseEffect::OpenBox) {
            if (item.useValues.size() % 3 != 0)
                problems(where, "box contents are not (kind, id, count) triples");
            for (size_t i = 0; i + 2 < item.useValues.size(); i += 3) {
                int32_t kind = item.useValues[i], id = item.useValues[i + 1];
                if (kind == 0)
                    Item(where, id);
                else if (kind == 1 && !GameEquipTemplateManager::GetGameEquipTemplate(id))
                    problems(where, "box names equipment " + std::to_string(id) + ", which does not exist");
                else if (kind != 0 && kind != 1)
                    problems(where, "box content kind " + std::to_string(kind));
                if (item.useValues[i + 2] <= 0) problems(where, "box content count must be positive");
            }
        }
        for (int32_t need : item.GetNeedItems()) Item(where, need);
    }
}

TEST_F(ContentCheckTest, TechnologiesAndBuildings) {
    for (const TechnologyTemplate& tech : TechnologyTemplateManager::technologys) {
        std::string where = Where("technology", tech.id);
        Texts(where, "nameingame", tech.nameingameCn, tech.nameingameEn, tech.nameingameCt);
        Texts(where, "buildName", tech.buildNameCn, tech.buildNameEn, tech.buildNameCt);
        Texts(where, "descript", tech.descriptCn, tech.descriptEn, tech.descriptCt);
        std::set<int32_t> seen;
        for (int32_t id = tech.nexttechid; id != -1;) {
            const TechnologyTemplate* next = TechnologyTemplateManager::GetGameItemTemplate(id);
            if (!next || !seen.insert(id).second) {
                problems(where, "technology chain does not end (at " + std::to_string(id) + ")");
                break;
            }
            id = next->nexttechid;
        }
    }

    auto chains = BuildingChains();
    const auto townHall = chains.find(kTownHall);
    size_t townHallLevels = townHall == chains.end() ? 0 : townHall->second.size();
    if (townHallLevels < 12 || townHall->second[0]->smallType != EnumValue(GameConfig::SMALLTYPES::TownHall))
        problems("buildings",
                 "the town hall " + std::to_string(kTownHall) + " needs a chain of at least 12 levels");
    for (const auto& tab : kBuildMenuTabs)
        for (int32_t id : tab)
            if (!chains.count(id))
                problems("build menu", Where("building", id) + " is missing or not a first level");
    for (int32_t id : kTechnologyCentreBuildings)
        if (!StructureTemplateManager::GetBuildingData(id))
            problems("technology centre", Where("building", id) + " is missing");

    for (const BuildingTemplate& b : StructureTemplateManager::buildingDatas) {
        std::string where = Where("building", b.id);
        Texts(where, "name", b.Name_InGameCn, b.Name_InGameEn, b.Name_InGameCt);
        Texts(where, "smallDesc", b.smallDescCn, b.smallDescEn, b.smallDescCt);
        if (b.limitCreateCount.size() < townHallLevels)
            problems(where, "limitCount covers " + std::to_string(b.limitCreateCount.size()) + " of " +
                                std::to_string(townHallLevels) + " town-hall levels");
        if (b.needItem1Count > 0) Item(where, b.needItem1Id);
        if (b.needItem2Count > 0) Item(where, b.needItem2Id);
        if (!StructureTemplateManager::GetBuildingData(b.limitLevelId))
            problems(where, "limitLevelId names nothing");
        if (b.canProduce == 1 && !StructureTemplateManager::GetBuildingData(b.produceAllItemsBuildingLevelId))
            problems(where, "produceAllItemsBuildingLevelId names nothing");
        if (b.techStr && b.techStr->find(',') != std::string::npos) {
            std::vector<std::string> parts = RecordLists::Split(*b.techStr, ',');
            for (size_t i = 0; i < parts.size(); ++i)
                if (!parts[i].empty() && !b.techs[i])
                    problems(where, "technology " + parts[i] + " does not exist");
        }
        for (size_t i = 0; i < b.produceItems.size(); ++i) {
            if (!b.produceItems[i]) problems(where, "product " + std::to_string(i) + " names no item");
            const std::vector<int32_t>& materials = b.metrails[i];
            if (materials.size() % 2 != 0) problems(where, "materials are not (item id, count) pairs");
            for (size_t m = 0; m + 1 < materials.size(); m += 2) Item(where, materials[m]);
        }
    }
}

TEST_F(ContentCheckTest, EquipmentAndSkills) {
    std::set<int32_t> types, weaponClasses;
    for (const GameEquipTemplate& e : GameEquipTemplateManager::equiptemplates) {
        std::string where = Where("equipment", e.id);
        Texts(where, "name", e.name, e.name_en, e.name_ct);
        Texts(where, "descript", e.descript, e.descript_en, e.descript_ct);
        Texts(where, "equipFrom", e.equipFrom, e.equipFrom_en, e.equipFrom_ct);
        types.insert(e.equipType);
        if (e.equipType <= EnumValue(GameConfig::EQUIPTYPE::Gun)) weaponClasses.insert(e.clazz);
        if (e.skillId != -1 && !GameSkillTemplateManager::GetGameSkillTemplate(e.skillId))
            problems(where, "skill " + std::to_string(e.skillId) + " does not exist");
        if (e.materails.size() % 2 != 0) problems(where, "makeMaterails are not pairs");
        for (size_t i = 0; i + 1 < e.materails.size(); i += 2) Item(where, e.materails[i]);
    }
    for (int32_t t = 0; t <= EnumValue(GameConfig::EQUIPTYPE::Shoes); ++t)
        if (!types.count(t)) problems("equipment", "no piece of type " + std::to_string(t));
    for (int32_t c = 0; c <= 5; ++c)
        if (!weaponClasses.count(c)) problems("equipment", "no weapon for class " + std::to_string(c));

    for (const GameSkillTemplate& skill : GameSkillTemplateManager::skilltemplates) {
        std::string where = Where("skill", skill.id);
        Texts(where, "name", skill.namecn, skill.nameen, skill.namect);
        Texts(where, "description", skill.descriptioncn, skill.descriptionen, skill.descriptionct);
        if (Ints(where, skill.buffTargetStr, '|').size() > 4)
            problems(where, "buffTargetStr holds more than four");
        if (Ints(where, skill.buffValue, '|').size() > 7) problems(where, "buffValue holds more than seven");
    }
}

TEST_F(ContentCheckTest, HeroesModelsAndTheTavern) {
    if (!RolePropertyTemplateManager::GetRoleInfoTemplate(kTutorialHero))
        problems("roles", "hero kind 1000 is missing");
    std::map<std::tuple<int32_t, int32_t, int32_t>, int> kinds;  // race, class, quality
    for (const RolePropertyTemplate& role : RolePropertyTemplateManager::roleinfos) {
        std::string where = Where("hero kind", role.id);
        ++kinds[{role.personType, role.clazz, role.quality}];
        if (role.modelIds.empty()) problems(where, "names no character model");
        for (int32_t model : role.modelIds)
            if (!CharacterModelTemplateManager::GetTemplate(model))
                problems(where, "character model " + std::to_string(model) + " does not exist");
        if (role.upgradeRatio.size() < 6) problems(where, "upgradeRatioStr needs six values");
        if (!TemplateDataManager::GetSpecialityTemplate(role.specialityskills))
            problems(where, "speciality " + std::to_string(role.specialityskills) + " does not exist");
        if (role.GetRandomBuffId() < 0) problems(where, "its class has no buff skill");
        if (role.GetRandomDeBuffId() < 0) problems(where, "its class has no debuff skill");
    }

    for (const CharacterModelTemplate& model : CharacterModelTemplateManager::modeltemplates) {
        std::string where = Where("character model", model.id);
        if (!model.Body()) problems(where, "needs a body");
        const std::string* parts[] = {&model.body,    &model.hat,     &model.head,   &model.hair,
                                      &model.face,    &model.cloth,   &model.wing,   &model.tail,
                                      &model.weaponL, &model.weaponR, &model.weapon, &model.horse,
                                      &model.effect,  &model.skin,    &model.armL,   &model.armR,
                                      &model.legL,    &model.legR,    &model.pants};
        for (int32_t k = 0; k < 19; ++k)
            if (!parts[k]->empty() && !model.GetPartInfo(k))
                problems(where, "part \"" + *parts[k] + "\" is not name|index");
        if (model.animationNames.size() <= static_cast<size_t>(EnumValue(GameConfig::ActionType::Common)))
            problems(where, "needs an animation name for every action");
    }

    ASSERT_NE(TemplateDataManager::tavernConfig, nullptr);
    const TavernConfig& tavern = *TemplateDataManager::tavernConfig;
    if (tavern.refreshPrice.empty()) problems("tavern", "needs at least one refresh price");
    size_t tavernLevels = KindLevels(EnumValue(GameConfig::SMALLTYPES::Tavern));
    if (tavernLevels == 0) problems("buildings", "no tavern");
    for (int32_t level = 1; level <= static_cast<int32_t>(tavernLevels); ++level) {
        const TavernQualityOpenInfo* row = tavern.GetConfig(level);
        std::string where = "tavern level " + std::to_string(level);
        if (!row) {
            problems(where, "has no row");
            continue;
        }
        // a draw of 0 always takes quality 1; until the fifth refresh anything above 4 becomes 4
        std::set<int32_t> qualities{1};
        for (size_t i = 0; i < row->ratio.size(); ++i)
            if (row->ratio[i] > 0) qualities.insert(static_cast<int32_t>(i) + 1);
        if (*qualities.rbegin() > 4) qualities.insert(4);
        if (static_cast<int32_t>(row->price.size()) <= *qualities.rbegin())
            problems(where, "has no price for quality " + std::to_string(*qualities.rbegin()));
        for (const auto& [race, classes] : kTavernClasses)
            for (int32_t clazz : classes)
                for (int32_t quality : qualities)
                    if (!kinds.count({race, clazz, quality}))
                        problems(where, "no hero kind of race " + std::to_string(race) + ", class " +
                                            std::to_string(clazz) + ", quality " + std::to_string(quality));
    }
}

TEST_F(ContentCheckTest, SoldiersStagesAndSalvageLoot) {
    size_t barracksLevels = KindLevels(EnumValue(GameConfig::SMALLTYPES::Barrack));
    for (int32_t first : GameConfig::SoldierIds)
        for (int32_t level = 1; level <= std::max<int32_t>(1, static_cast<int32_t>(barracksLevels));
             ++level) {
            const GameSoldierUpgradeTemplate* s =
                SoldierUpgradeTemplateManager::GetGameItemTemplate(first + level - 1);
            if (!s || s->level != level)
                problems(Where("soldier type", first), "no template of level " + std::to_string(level));
        }
    for (const GameSoldierUpgradeTemplate& s : SoldierUpgradeTemplateManager::soldierupgrades) {
        std::string where = Where("soldier", s.id);
        Texts(where, "name", s.nameCn, s.nameEn, s.nameCt);
        for (int32_t skill : {s.skill1, s.skill2, s.skill3})
            if (skill > 0 && !GameSkillTemplateManager::GetGameSkillTemplate(skill))
                problems(where, "skill " + std::to_string(skill) + " does not exist");
    }

    if (!MapcopyLevelTemplateManager::GetMapcopyLevelTemplate(1)) problems("stages", "stage 1 is missing");
    if (MapcopyLevelTemplateManager::mapcopyChapters.size() < 3)
        problems("stages", "fewer than three chapters");
    std::set<int32_t> inChapters;
    for (const ChapterConfig& chapter : MapcopyLevelTemplateManager::mapcopyChapters) {
        std::string where = Where("chapter", chapter.id);
        Texts(where, "mapcopyName", chapter.mapcopyNameCn, chapter.mapcopyNameEn, chapter.mapcopyNameCt);
        Texts(where, "description", chapter.descriptionCn, chapter.descriptionEn, chapter.descriptionCt);
        if (Ints(where, chapter.levels, ',').empty()) problems(where, "lists no stages");
        for (int32_t stage : chapter.GetLevelIds()) {
            inChapters.insert(stage);
            if (!MapcopyLevelTemplateManager::GetMapcopyLevelTemplate(stage))
                problems(where, "stage " + std::to_string(stage) + " does not exist");
        }
    }
    for (const MapcopyLevelTemplate& stage : MapcopyLevelTemplateManager::mapcopyLevels) {
        std::string where = Where("stage", stage.id);
        Texts(where, "name", stage.nameCn, stage.nameEn, stage.nameCt);
        Texts(where, "description", stage.descriptionCn, stage.descriptionEn, stage.descriptionCt);
        if (!inChapters.count(stage.id)) problems(where, "belongs to no chapter");
        if (stage.unlockLevelId != -1 &&
            !MapcopyLevelTemplateManager::GetMapcopyLevelTemplate(stage.unlockLevelId))
            problems(where,
                     "unlocks stage " + std::to_string(stage.unlockLevelId) + ", which does not exist");
        if (stage.Monsters().empty()) problems(where, "has no enemies");
        for (const MapCopyOwn& army : stage.Monsters())
            if (!SoldierUpgradeTemplateManager::GetGameItemTemplate(army.id))
                problems(where, "enemy " + std::to_string(army.id) + " does not exist");
        if (stage.bossid != 0 && !SoldierUpgradeTemplateManager::GetGameItemTemplate(stage.bossid))
            problems(where, "boss " + std::to_string(stage.bossid) + " does not exist");
        for (const MapCopyOwn& reward : stage.ProduceItems()) ItemOrEquip(where, reward.id);
        if (stage.HangupProduceItems().empty()) problems(where, "has no idle rewards");
        for (const MapCopyOwn& drop : stage.HangupProduceItems()) ItemOrEquip(where, drop.id);
    }

    for (size_t position = 1; position <= MapcopyLevelTemplateManager::mapcopyChapters.size(); ++position) {
        std::string where = "salvage loot of chapter " + std::to_string(position);
        const PiaoFuBoxRandomTemplate* loot =
            PiaoFuBoxRandomTemplateManager::GetRandomTemplate(static_cast<int32_t>(position));
        if (!loot) {
            problems(where, "is missing");
            continue;
        }
        if (loot->itemarrayList.empty() || loot->itemarrayList.size() != loot->weightarrayLst.size() ||
            loot->itemarrayList.size() != loot->erveryitemcountLst.size())
            problems(where, "its three lists differ in length");
        for (int32_t item : loot->itemarrayList) ItemOrEquip(where, item);
    }
}

TEST_F(ContentCheckTest, SpecialitiesAreasMuseumAndExperience) {
    std::set<int32_t> smallTypes;
    for (const BuildingTemplate& b : StructureTemplateManager::buildingDatas) smallTypes.insert(b.smallType);
    for (const SpecialitySkillTemplate& skill : TemplateDataManager::specialityTemplates) {
        std::string where = Where("speciality", skill.id);
        Texts(where, "name", skill.nameCn, skill.nameEn, skill.nameCt);
        Texts(where, "description", skill.descriptionCn, skill.descriptionEn, skill.descriptionCt);
        for (int32_t small : skill.effectBuildTypes)
            if (!smallTypes.count(small))
                problems(where, "no building of small type " + std::to_string(small));
    }

    int32_t position = 0;
    for (const AreaExtend& area : AreaExtendTemplateManager::areaextends) {
        std::string where = Where("area", area.id);
        if (area.id != position++) problems(where, "area ids must run 0, 1, 2... in file order");
        for (int32_t item : area.GetItemIds()) Item(where, item);
    }
    if (!AreaExtendTemplateManager::GetMapcopyLevelTemplate(0)) problems("areas", "area record 0 is missing");
    if (AreaExtendTemplateManager::GetAreaExtendCount() < 2) problems("areas", "no area to buy");

    for (const GameMuseumTemplate& museum : MuseumTemplateManager::gameMuseumTemplates) {
        std::string where = Where("museum set", museum.id);
        Texts(where, "name", museum.nameCn, museum.nameEn, museum.nameCt);
        if (museum.itemIds.empty()) problems(where, "holds no items");
        for (int32_t item : museum.itemIds) Item(where, item);
    }

    if (TemplateDataManager::GetHeroUpgradeNeedExp(1) < 0) problems("exp.json", "level 1 is missing");
    int32_t levels = static_cast<int32_t>(TemplateDataManager::heroUpgradeConfigs.size());
    for (int32_t level = 1; level <= levels; ++level)
        if (TemplateDataManager::GetHeroUpgradeNeedExp(level) < 0)
            problems("exp.json", "level " + std::to_string(level) + " is missing");
}

TEST_F(ContentCheckTest, QuestsMailBagAndHelp) {
    std::set<int32_t> smallTypes;
    for (const BuildingTemplate& b : StructureTemplateManager::buildingDatas) smallTypes.insert(b.smallType);
    using T = GameConfig::QuestTrigger;
    int mainStarts = 0;
    std::set<int32_t> types;
    for (const GameQuestTemplate& q : GameQuestTemplateManager::questtemplates) {
        std::string where = Where("quest", q.id);
        Texts(where, "name", q.nameCn, q.nameEn, q.nameCt);
        Texts(where, "triggerNames", q.triggerNamesStrCn, q.triggerNamesStrEn, q.triggerNamesStrCt);
        types.insert(q.questType);
        if (q.questType == EnumValue(GameConfig::QuestType::MainQuest) && q.preQuestId == -1) ++mainStarts;
        if (q.preQuestId != -1 && !GameQuestTemplateManager::GetGameQuestTemplate(q.preQuestId))
            problems(where, "previous quest " + std::to_string(q.preQuestId) + " does not exist");
        size_t children = q.triggers.size();
        if (children == 0) problems(where, "has no conditions");
        // every condition reads its parameter, target, relation and name (nothing reads the goto texts)
        if (q.childQuestParams.size() != children || q.childQuestValues.size() != children ||
            q.childQuestRelations.size() != children || q.childQuestNams.size() != children ||
            (!q.childQuestGotoUIs.empty() && q.childQuestGotoUIs.size() != children))
            problems(where, "its condition lists differ in length");
        for (size_t i = 0; i < q.childQuestRelations.size(); ++i)
            if (q.childQuestRelations[i] < -1 || q.childQuestRelations[i] >= static_cast<int32_t>(i))
                problems(where, "condition " + std::to_string(i) + " waits for a condition not before it");
        if (!q.childQuestRewards.empty() && q.childQuestRewards.size() != children)
            problems(where, "condition rewards differ in number from the conditions");
        for (size_t i = 0; i < children && i < q.childQuestParams.size(); ++i) {
            int32_t trigger = q.triggers[i], param = q.childQuestParams[i];
            if (trigger < 0 || trigger > EnumValue(T::HadExtendArea))
                problems(where, "trigger " + std::to_string(trigger));
            if (trigger == EnumValue(T::MapcopyFightSucc) || trigger == EnumValue(T::StartOnhook)) {
                if (!MapcopyLevelTemplateManager::GetMapcopyLevelTemplate(param))
                    problems(where, "stage " + std::to_string(param) + " does not exist");
            } else if (trigger == EnumValue(T::GetMaterail) || trigger == EnumValue(T::UseBagItem) ||
                       trigger == EnumValue(T::ProduceItem) || trigger == EnumValue(T::OpenProduct)) {
                Item(where, param);
            } else if (trigger == EnumValue(T::StructurHadCount) ||
                       trigger == EnumValue(T::CreateStrcuture) ||
                       (trigger == EnumValue(T::StructureUpgrade) &&
                        param != EnumValue(GameConfig::SMALLTYPES::None))) {
                if (!smallTypes.count(param))
                    problems(where, "no building of small type " + std::to_string(param));
            }
        }
        for (const QuestReward& reward : q.childQuestRewards) ItemOrEquip(where, reward.id);
        for (const MapCopyOwn& reward : q.rewardItems) ItemOrEquip(where, reward.id);
    }
    if (mainStarts != 1) problems("quests", "the main chain needs exactly one first quest");
    for (int32_t type : {0, 1, 2})
        if (!types.count(type)) problems("quests", "no quest of type " + std::to_string(type));

    if (MailManager::mailTemplates.empty()) problems("mail.json", "no mail templates");
    ASSERT_NE(TemplateDataManager::bagConfig, nullptr);
    if (TemplateDataManager::bagConfig->grids.empty()) problems("bagconfig.json", "no bag rows");

    GameHelpConfig help;
    auto s = help.LoadPackaged();  // the packaged "Data/gamehelpconfig", as the settings panel reads it
    if (!s) problems("gamehelpconfig", s.error());
    if (help.gameHelpInfo.empty()) problems("gamehelpconfig", "no help entries");
    for (const GameHelpInfo& info : help.gameHelpInfo) {
        std::string where = Where("help entry", info.index);
        Texts(where, "typename", info.typename_, info.typename_en, info.typename_ct);
        Texts(where, "name", info.name, info.name_en, info.name_ct);
        Texts(where, "contents", info.contents, info.contents_en, info.contents_ct);
    }
}

TEST_F(ContentCheckTest, ConfigurationTextAndLanguageFiles) {
    // Both are read line by line: a carriage return would turn "ShowAds:true" into no
    // and end every last name of a list with it.
    for (const char* file : {"gameconfig.txt", "heronames.txt"}) {
        std::string text = testsupport::ReadFile(ContentFolder() / file);
        if (text.find('\r') != std::string::npos) problems(file, "holds a carriage return");
        if (text.rfind("\xEF\xBB\xBF", 0) == 0) problems(file, "begins with a byte-order mark");
    }
    // positions of "gameconfig.txt"
    for (int32_t id : Ints("heroExpItems", ConfigValue(0), ',')) {
        Item("heroExpItems", id);
        const GameItemTemplate* item = ItemTemplateManager::GetGameItemTemplate(id);
        if (item && item->useEffect != GameConfig::ItemUseEffect::AddHeroExp)
            problems("heroExpItems", Where("item", id) + " gives no experience");
    }
    std::vector<int32_t> breaks = Ints("heroBreakItems", ConfigValue(1), ',');
    if (breaks.size() % 3 != 0) problems("heroBreakItems", "not (item id, count, gold) triples");
    for (size_t i = 0; i + 2 < breaks.size(); i += 3) Item("heroBreakItems", breaks[i]);
    std::vector<int32_t> roadPrice = Ints("roadPrice", ConfigValue(2), ',');
    if (roadPrice.size() != 6) problems("roadPrice", "needs a price and a prosperity for three road levels");
    std::vector<std::string> shops = RecordLists::Split(ConfigValue(3), '|');
    if (shops.size() < 3) problems("shopItems", "needs three lists");
    for (const std::string& shop : shops)
        for (int32_t id : Ints("shopItems", shop, ',')) ItemOrEquip("shopItems", id);
    if (ConfigValue(7) != "false") problems("OpenGuide", "stays false until the tutorial is built");

    std::vector<int32_t> roads = Ints("initRoads", ConfigValue(10), ',');
    if (roads.empty() || roads.size() % 2 != 0) problems("initRoads", "not (x, y) pairs");
    std::vector<int32_t> starting = Ints("initStructures", ConfigValue(11), ',');
    if (starting.size() % 3 != 0) problems("initStructures", "not (template id, x, y) triples");
    std::set<int32_t> startingKinds;
    bool producer = false;
    for (size_t i = 0; i + 2 < starting.size(); i += 3) {
        const BuildingTemplate* b = StructureTemplateManager::GetBuildingData(starting[i]);
        if (!b) {
            problems("initStructures", Where("building", starting[i]) + " does not exist");
            continue;
        }
        startingKinds.insert(b->smallType);
        producer = producer ||
                   (b->canProduce == 1 && b->buildingType == EnumValue(GameConfig::BUILDINGTYPE::Produce));
    }
    if (!startingKinds.count(EnumValue(GameConfig::SMALLTYPES::Depot)) ||
        !startingKinds.count(EnumValue(GameConfig::SMALLTYPES::Bank)) || !producer)
        problems("initStructures", "the starting city needs a warehouse, a bank and a first producer");

    std::vector<int32_t> heads = Ints("headIcons", ConfigValue(12), ',');
    if (heads.size() < 2) {
        problems("headIcons", "needs the first and the last id");
    } else {
        for (int32_t id = heads[0]; id <= heads[1]; ++id) {
            const GameItemTemplate* item = ItemTemplateManager::GetGameItemTemplate(id);
            if (!item || item->itemType != EnumValue(GameConfig::ItemTypes::Headicon))
                problems("headIcons", Where("item", id) + " is not a head icon");
        }
    }
    std::vector<int32_t> gifts = Ints("propsGift", ConfigValue(18), ',');
    if (gifts.size() != 15) problems("propsGift", "needs 15 prosperity gifts");
    for (int32_t id : gifts) Item("propsGift", id);
    if (auto novice = RecordLists::ParseInt(ConfigValue(17))) Item("noviceGiftId", *novice);

    for (const char* file : {"Chinese.txt", "English.txt", "ChineseTraditional.txt"}) {
        std::string text = testsupport::ReadFile(ContentFolder() / file);
        std::optional<std::string> labels;
        for (const std::string& line : RecordLists::Split(text, '\n'))
            if (line.rfind("RolePropertyDesc=", 0) == 0) labels = line.substr(line.find('=') + 1);
        if (!labels || RecordLists::Split(*labels, ',').size() != 5)
            problems(file, "RolePropertyDesc needs the five fighter property labels");
    }
}

}  // namespace
