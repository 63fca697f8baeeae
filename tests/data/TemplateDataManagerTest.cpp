// The launch's load of every data file: order, first-of-a-key, table order,
// the errors that stop it, and a retried load.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/AreaExtend.h"
#include "data/BuildingTemplate.h"
#include "data/GameItemTemplate.h"
#include "data/GameQuestTemplate.h"
#include "data/GameSkillTemplate.h"
#include "data/MapcopyLevelTemplate.h"
#include "data/RolePropertyTemplate.h"
#include "data/TechnologyTemplate.h"
#include "data/TemplateTestSupport.h"
#include "mainscreen/MailManager.h"

namespace {

// Loads the game's data tables from the small fixture set copied into the test's folder and checks
// what the managers then hold. The tables are static, so a load adds to what an earlier one left
// until ClearAllTemplateData empties them. Two parameterised suites remove or replace one file of
// the small set and check whether the load stops, and where. Many expectations rest on the order
// of the files: what a step needs must be loaded before it, and a load that stops leaves the
// earlier tables filled and the later ones empty.
class TemplateDataManagerTest : public testsupport::TemplateDataTest {
protected:
    template <class Table>
    static std::vector<int32_t> Keys(const Table& table) {
        std::vector<int32_t> keys;
        for (size_t i = 0; i < table.size(); ++i) keys.push_back(table.KeyAt(i));
        return keys;
    }
};

TEST_F(TemplateDataManagerTest, NothingIsFoundBeforeTheLoad) {
    EXPECT_EQ(ItemTemplateManager::GetGameItemTemplate(269), nullptr);
    EXPECT_EQ(StructureTemplateManager::GetBuildingData(100210), nullptr);
    EXPECT_EQ(MapcopyLevelTemplateManager::GetMapcopyLevelTemplate(1), nullptr);
    EXPECT_EQ(GameQuestTemplateManager::GetGameQuestTemplate(1), nullptr);
    // -1 means no such level; the same answer comes back after the load for a level the file
    // lacks, such as 3 in the next test.
    EXPECT_EQ(TemplateDataManager::GetHeroUpgradeNeedExp(1), -1);
    EXPECT_EQ(AreaExtendTemplateManager::GetAreaExtendCount(), 0);
    EXPECT_EQ(TemplateDataManager::tavernConfig, nullptr);
    EXPECT_EQ(TemplateDataManager::bagConfig, nullptr);
    EXPECT_TRUE(ItemTemplateManager::GetLimitTimeitemIds().empty());
}

TEST_F(TemplateDataManagerTest, TheFirstRecordOfAKeyWinsAndTablesKeepFileOrder) {
    CopyDataFiles(Fixture("minimal"));
    auto s = TemplateDataManager::LoadAllTemplateData();
    ASSERT_TRUE(s) << s.error();

    // item 101 comes twice: the first stays, at its own position
    EXPECT_EQ(Keys(ItemTemplateManager::gameItems), (std::vector<int32_t>{269, 101, 102, 103, 104}));
    EXPECT_EQ(ItemTemplateManager::GetGameItemTemplate(101)->name(), "Coal");
    // Comparing addresses shows that position and key lead to one and the same record, not to two
    // copies.
    EXPECT_EQ(&ItemTemplateManager::gameItems.At(1), ItemTemplateManager::GetGameItemTemplate(101));
    // only props (7) and materials (13), in file order; the dropped second 101 was a prop
    EXPECT_EQ(ItemTemplateManager::GetLimitTimeitemIds(), (std::vector<int32_t>{103, 104}));
    EXPECT_EQ(Keys(StructureTemplateManager::buildingDatas), (std::vector<int32_t>{100011, 100210}));
    EXPECT_EQ(StructureTemplateManager::GetBuildingData(100011)->GetName(), "Mine");

    // exp.json by level, mail.json by ID, quests with ids as numbers or texts alike
    EXPECT_EQ(TemplateDataManager::GetHeroUpgradeNeedExp(2), 330);
    EXPECT_EQ(TemplateDataManager::GetHeroUpgradeNeedExp(3), -1);
    ASSERT_NE(MailManager::GetMailTemplate(1), nullptr);
    EXPECT_EQ(MailManager::GetMailTemplate(1)->mailTitle, "Welcome");
    EXPECT_EQ(Keys(GameQuestTemplateManager::questtemplates), (std::vector<int32_t>{1, 2}));
    const GameQuestTemplate* daily = GameQuestTemplateManager::GetGameQuestTemplate(2);
    ASSERT_NE(daily, nullptr);
    EXPECT_EQ(daily->preQuestId, -1);
    EXPECT_TRUE(daily->CanRepeat());
    EXPECT_EQ(daily->questType, 1);

    // whole-file records and the rest of the order
    ASSERT_NE(TemplateDataManager::tavernConfig, nullptr);
    EXPECT_EQ(TemplateDataManager::tavernConfig->GetConfig(1)->qualityMax, 3);
    ASSERT_NE(TemplateDataManager::bagConfig, nullptr);
    EXPECT_EQ(TemplateDataManager::bagConfig->grids.size(), 2u);
    EXPECT_EQ(AreaExtendTemplateManager::GetAreaExtendCount(), 2);
    EXPECT_EQ(Keys(MapcopyLevelTemplateManager::mapcopyChapters), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(TemplateDataManager::GetSpecialityTemplate(1)->effectBuildTypes,
              (std::vector<int32_t>{17, 19}));

    // buildings were set up after the technologies and items they name
    const BuildingTemplate* mine = StructureTemplateManager::GetBuildingData(100011);
    // The building holds pointers to the entries of the other two tables, so teches.json and
    // item.json have to be loaded before buildings.json.
    EXPECT_EQ(mine->techs[0], TechnologyTemplateManager::GetGameItemTemplate(5));
    EXPECT_EQ(mine->produceItems[0], ItemTemplateManager::GetGameItemTemplate(101));
}

TEST_F(TemplateDataManagerTest, ARepeatedSkillIdStillJoinsTheBuffPool) {
    CopyDataFiles(Fixture("minimal"));
    ASSERT_TRUE(TemplateDataManager::LoadAllTemplateData());
    // The table keeps the first skill 1 with weight 10, yet the pool also takes the repeat. buffs
    // and buffsweight run in step: Second rally sits at index 1 and so does its weight 30.
    EXPECT_EQ(GameSkillTemplateManager::GetGameSkillTemplate(1)->wight, 10);
    ASSERT_EQ(GameSkillTemplateManager::buffs[0].size(), 2u);
    EXPECT_EQ(GameSkillTemplateManager::buffs[0][1]->nameen, "Second rally");
    EXPECT_EQ(GameSkillTemplateManager::buffsweight[0], (std::vector<int32_t>{10, 30}));
    // the one debuff is of class 6: every class draws it
    for (int32_t k = 0; k <= 6; ++k) {
        ASSERT_EQ(GameSkillTemplateManager::debuffs[k].size(), 1u) << "class " << k;
        // With one entry in the pool the random draw has only one possible result.
        EXPECT_EQ(GameSkillTemplateManager::RandomDeBuffTemplate(k)->id, 2);
    }
}

TEST_F(TemplateDataManagerTest, StepByStepLoadsTheSameFilesInTheSameOrder) {
    CopyDataFiles(Fixture("minimal"));
    std::vector<std::string> files;
    // Each step pairs its file names with a function that loads them. Running the steps in turn
    // does the work of LoadAllTemplateData, as the final counts of items and mails show.
    for (const auto& step : TemplateDataManager::LoadSteps()) {
        files.push_back(step.files);
        auto s = step.load();
        ASSERT_TRUE(s) << s.error();
    }
    // Eighteen steps, with the two mapcopy files sharing one. The fault cases below lean on this
    // order: tavernconfig.json comes first and mail.json last.
    EXPECT_EQ(files,
              (std::vector<std::string>{"tavernconfig.json", "bagconfig.json", "teches.json",
                                        "soldierupgrade.json", "item.json", "buildings.json", "equip.json",
                                        "roles.json", "mapcopy.json, mapcopyconfig.json", "randomitems.json",
                                        "speciality.json", "exp.json", "character.json", "skills.json",
                                        "areaextend.json", "museumconfig.json", "quests.json", "mail.json"}));
    EXPECT_EQ(ItemTemplateManager::gameItems.size(), 5u);
    EXPECT_EQ(MailManager::mailTemplates.size(), 1u);
}

struct FaultCase {
    const char* fixture;    // folder under faults/ (nullptr: the file is removed)
    const char* file;       // the file it breaks
    const char* errorPart;  // what the error names
    size_t itemsKept;       // item records read before the load stopped
};

class LoadFaultTest : public TemplateDataManagerTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(LoadFaultTest, StopsAtTheBrokenFileNamingIt) {
    const FaultCase& c = GetParam();
    CopyDataFiles(Fixture("minimal"));
    if (c.fixture)
        CopyDataFiles(Fixture(std::string("faults/") + c.fixture));
    else
        RemoveDataFile(c.file);

    auto s = TemplateDataManager::LoadAllTemplateData();
    ASSERT_FALSE(s);
    // rfind with position 0 can only match at the start, so the error must begin with the file's
    // name.
    EXPECT_EQ(s.error().rfind(c.file, 0), 0u) << s.error();
    EXPECT_NE(s.error().find(c.errorPart), std::string::npos) << s.error();
    // what was read before stays; what comes after is never read
    EXPECT_NE(TemplateDataManager::tavernConfig, nullptr);
    EXPECT_EQ(ItemTemplateManager::gameItems.size(), c.itemsKept);
    // mail.json is the last step, so its table is empty in each case, even when only that file is
    // missing.
    EXPECT_EQ(MailManager::mailTemplates.size(), 0u);
}

// The last number follows from the load order. teches.json comes before item.json, so 0 items are
// in. A fault in record 101 finds one record already stored, which makes 1. quests.json and
// mail.json come after the items, so all 5 are in.
INSTANTIATE_TEST_SUITE_P(
    Faults, LoadFaultTest,
    ::testing::Values(
        FaultCase{nullptr, "teches.json", "the data file is missing", 0},
        FaultCase{nullptr, "mail.json", "the data file is missing", 5},
        FaultCase{"not-json", "item.json", "not valid JSON", 0},
        FaultCase{"not-a-string", "item.json", "must be a text holding one record", 0},
        FaultCase{"broken-record", "item.json", "record \"101\": not valid JSON", 1},
        FaultCase{"misspelt-member", "item.json", "record 101: unknown member \"nmaeen\"", 1},
        FaultCase{"wrong-kind", "item.json", "record 101: member \"itemType\": expected a whole number", 1},
        FaultCase{"quest-lacks-member", "quests.json", "record 1: member \"gotouiStr\" is missing", 5}));

struct DuplicateCase {
    const char* file;
    bool stops;  // its set-up runs on every record, so also on the dropped repeat
};

class DuplicateSetUpTest : public TemplateDataManagerTest,
                           public ::testing::WithParamInterface<DuplicateCase> {};

TEST_P(DuplicateSetUpTest, ARepeatWhoseSetUpFailsStopsOnlyWhereEveryRecordIsSetUp) {
    const DuplicateCase& c = GetParam();
    CopyDataFiles(Fixture("minimal"));
    // Without overwrite_existing the copy would fail, since the small set has already put a file
    // of this name there.
    std::filesystem::copy_file(Fixture("duplicate-setup") / c.file, dir_ / c.file,
                               std::filesystem::copy_options::overwrite_existing);
    auto s = TemplateDataManager::LoadAllTemplateData();
    if (c.stops) {
        ASSERT_FALSE(s);
        // A stop names the file and then the record. In the other cases the repeat is dropped
        // without its set-up, so the fault in it never shows.
        EXPECT_EQ(s.error().rfind(std::string(c.file) + ", record ", 0), 0u) << s.error();
    } else {
        EXPECT_TRUE(s) << s.error();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, DuplicateSetUpTest,
    ::testing::Values(DuplicateCase{"soldierupgrade.json", true}, DuplicateCase{"item.json", true},
                      DuplicateCase{"buildings.json", true}, DuplicateCase{"equip.json", true},
                      DuplicateCase{"speciality.json", true}, DuplicateCase{"character.json", true},
                      DuplicateCase{"museumconfig.json", true}, DuplicateCase{"quests.json", true},
                      DuplicateCase{"roles.json", false}, DuplicateCase{"mapcopy.json", false},
                      DuplicateCase{"randomitems.json", false}, DuplicateCase{"areaextend.json", false}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so the name is cut at the dot:
        // item.json becomes item.
        std::string name = info.param.file;
        return name.substr(0, name.find('.'));
    });

TEST_F(TemplateDataManagerTest, ARetriedLoadStartsFromEmptyTables) {
    CopyDataFiles(Fixture("minimal"));
    RemoveDataFile("roles.json");
    // roles.json comes after item.json, so this load stops with the items already in.
    ASSERT_FALSE(TemplateDataManager::LoadAllTemplateData());
    ASSERT_EQ(ItemTemplateManager::GetGameItemTemplate(101)->nameen, "Coal");

    // the file arrives, and the item file changed meanwhile
    CopyDataFiles(Fixture("minimal"));
    // Written after the copy, which would otherwise put the fixture's item.json back. Each value
    // in the file is a text that itself holds a JSON record, hence the double escaping.
    testsupport::WriteFile(
        dir_ / "item.json",
        "{\"101\":\"{\\\"id\\\":101,\\\"nameen\\\":\\\"Anthracite\\\",\\\"useFuncArr\\\":\\\"0\\\"}\"}");
    // The first of a key also wins across loads: Coal is still there from the stopped load, so
    // Anthracite is dropped as a repeat.
    ASSERT_TRUE(TemplateDataManager::LoadAllTemplateData());
    EXPECT_EQ(ItemTemplateManager::GetGameItemTemplate(101)->nameen, "Coal");  // the stale record still wins

    TemplateDataManager::ClearAllTemplateData();
    auto s = TemplateDataManager::LoadAllTemplateData();
    ASSERT_TRUE(s) << s.error();
    EXPECT_EQ(ItemTemplateManager::GetGameItemTemplate(101)->nameen, "Anthracite");
    EXPECT_EQ(ItemTemplateManager::gameItems.size(), 1u);
    // Pools take repeats too, so without the clearing this load would have added two more to the
    // two of the load before, giving 4.
    EXPECT_EQ(GameSkillTemplateManager::buffs[0].size(), 2u);  // the pools were emptied too
    EXPECT_NE(RolePropertyTemplateManager::GetRoleInfoTemplate(1000), nullptr);
}

}  // namespace
