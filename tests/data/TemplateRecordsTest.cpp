// The records' set-ups, derived fields and helpers, each from a record text
// as a data file holds it.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "army/HeroData.h"
#include "army/SoldierData.h"
#include "data/AreaExtend.h"
#include "data/BuildingTemplate.h"
#include "data/CharacterModelTemplate.h"
#include "data/GameEquipTemplate.h"
#include "data/GameHelpConfig.h"
#include "data/GameItemTemplate.h"
#include "data/GameMuseumTemplate.h"
#include "data/GameQuestTemplate.h"
#include "data/GameSkillTemplate.h"
#include "data/GameSoldierUpgradeTemplate.h"
#include "data/MapcopyLevelTemplate.h"
#include "data/PiaoFuBoxRandomTemplate.h"
#include "data/RolePropertyTemplate.h"
#include "data/SpecialitySkillTemplate.h"
#include "data/TavernConfig.h"
#include "data/TechnologyTemplate.h"
#include "data/TemplateTestSupport.h"
#include "engine/Random.h"
#include "engine/records/RecordJson.h"

using engine::RecordJson;

namespace {

// Feeds short record texts to the game's template types, runs each type's own set-up call where it
// has one, and compares the fields derived from the text, rejected texts included. Records come
// either from Read, which parses JSON strictly, or from a default object whose text fields are set
// by hand. Some set-ups and getters look other rows up in static manager tables, so a test adds
// those rows before it uses the record under test. These tables and the random generator are
// shared by the whole process; the base fixture empties the tables around each test, and the seed
// is dropped on the way out.
class TemplateRecordsTest : public testsupport::TemplateDataTest {
protected:
    // The base set-up comes first because it prepares the language data and empties the tables;
    // the text file is written on top of that state.
    void SetUp() override {
        TemplateDataTest::SetUp();
        // Five comma-separated names, as many as the property slots the equipment test expects.
        WriteDataFile("English.txt", "RolePropertyDesc=HP,Attack,Defense,Crit,Crit Resist\n");
    }
    // Unseeding here rather than at the end of a test body matters because a failed ASSERT leaves
    // the body early, while GoogleTest still runs TearDown. Without it the fixed seed of
    // SkillPoolPicks would carry over into later tests in the same process.
    void TearDown() override {
        engine::Random::Unseed();
        TemplateDataTest::TearDown();
    }
    // A record read strictly from its data-file text.
    template <class T>
    static T Read(const std::string& json) {
        // A parse failure is reported with EXPECT, since ASSERT needs a function returning void.
        // The caller then gets a default T, so the test goes on and may report follow-on failures
        // after the parse error.
        auto r = RecordJson::ReadStrict<T>(json);
        EXPECT_TRUE(r) << r.error();
        return r ? std::move(*r) : T{};
    }
    // Stores a skill and fills the pools the random picks draw from. The pools hold pointers to
    // the stored record, so the table entry has to outlive its pool entries.
    static void AddSkill(const std::string& json) {
        auto skill = Read<GameSkillTemplate>(json);
        // Copied out before the move, so the key does not depend on a record that is being handed
        // over in the same call.
        int32_t key = skill.id;
        const GameSkillTemplate* kept =
            GameSkillTemplateManager::skilltemplates.TryAdd(key, std::move(skill));
        // Party index 0 marks a buff, which goes only into the pool of its own class. Record and
        // weight are pushed together because the two lists are matched by position.
        if (kept && kept->skillpartyIndex == 0) {
            GameSkillTemplateManager::buffs[kept->clazz].push_back(kept);
            GameSkillTemplateManager::buffsweight[kept->clazz].push_back(kept->wight);
        }
        // Party index 1 marks a debuff. Class 6 joins the pools 0 to 6, while another class joins
        // just its own: class 2 passes the test only at k = 2. A null from TryAdd skips both
        // branches.
        if (kept && kept->skillpartyIndex == 1)
            for (int32_t k = 0; k <= 6; ++k)
                if (kept->clazz == k || kept->clazz == 6) {
                    GameSkillTemplateManager::debuffs[k].push_back(kept);
                    GameSkillTemplateManager::debuffsweight[k].push_back(kept->wight);
                }
    }
};

// The text is a kind number, then a bar, then comma-separated values. Kind 0 needs no values, but
// kind 2 without them is an error, and one bad number such as the "a" in "1|0,a,1" rejects the
// whole text.
TEST_F(TemplateRecordsTest, ItemUseEffects) {
    struct Case {
        const char* useFuncArr;
        bool ok;
        GameConfig::ItemUseEffect effect;
        std::vector<int32_t> values;
    };
    using E = GameConfig::ItemUseEffect;
    // In the failing rows the effect and values are placeholders: the loop moves on before
    // comparing them. "7|1,2" succeeds with its number kept as the effect, yet its values are
    // dropped and the list stays empty.
    for (const Case& c :
         {Case{"2|500", true, E::AddHeroExp, {500}},
          Case{"1|0,101,2,1,55,1", true, E::OpenBox, {0, 101, 2, 1, 55, 1}}, Case{"0", true, E::NONE, {}},
          Case{"7|1,2", true, static_cast<E>(7), {}}, Case{"", false, E::NONE, {}},
          Case{"x", false, E::NONE, {}}, Case{"2", false, E::NONE, {}}, Case{"2|x", false, E::NONE, {}},
          Case{"1|0,a,1", false, E::NONE, {}}}) {
        SCOPED_TRACE(c.useFuncArr);
        GameItemTemplate item;
        item.useFuncArr = c.useFuncArr;
        auto s = item.InitEffect();
        ASSERT_EQ(bool(s), c.ok) << s.error();
        if (!c.ok) {
            // The message has to name the field, so that a bad data row can be traced to its
            // column.
            EXPECT_NE(s.error().find("useFuncArr"), std::string::npos);
            continue;
        }
        EXPECT_EQ(item.useEffect, c.effect);
        EXPECT_EQ(item.useValues, c.values);
    }
}

TEST_F(TemplateRecordsTest, ItemFramesAndNeededItems) {
    // Collecting the accepted types over 0 to 13 checks the refusals as well: a type wrongly
    // accepted would show up as an extra member of the set.
    std::set<int32_t> quality;
    for (int32_t type = 0; type <= 13; ++type) {
        GameItemTemplate item;
        item.itemType = type;
        if (item.CanShowQuality()) quality.insert(type);
        EXPECT_EQ(item.CanShowStars(), type == 1);
    }
    EXPECT_EQ(quality, (std::set<int32_t>{1, 3, 9, 10, 11}));

    GameItemTemplate item;
    // With no text set the list is empty rather than an error.
    EXPECT_TRUE(item.GetNeedItems().empty());
    item.openNeedItems = "101,269";
    EXPECT_EQ(item.GetNeedItems(), (std::vector<int32_t>{101, 269}));
}

// The property text is a flat list of index and value pairs that may come in any order.
// "1,20,0,100" puts 20 in slot 1 and 100 in slot 0; the slots not named stay 0.
TEST_F(TemplateRecordsTest, EquipmentPropertiesAndPower) {
    auto sword =
        Read<GameEquipTemplate>(R"({"id":55,"equipProps":"1,20,0,100","makeMaterails":"101,2,102,1"})");
    ASSERT_TRUE(sword.Init());
    EXPECT_EQ(sword.Properties, (std::vector<int32_t>{100, 20, 0, 0, 0}));
    EXPECT_EQ(sword.equipPower, 110);
    EXPECT_EQ(sword.materails, (std::vector<int32_t>{101, 2, 102, 1}));

    auto lens = Read<GameEquipTemplate>(R"({"id":56,"equipProps":"3,10"})");
    ASSERT_TRUE(lens.Init());
    EXPECT_EQ(lens.equipPower, 1);  // 0.75 rounded up

    auto later = Read<GameEquipTemplate>(R"({"id":57,"equipProps":"2,5,2,7,4,1"})");
    ASSERT_TRUE(later.Init());
    EXPECT_EQ(later.Properties[2], 7);  // a later pair of an index wins
    EXPECT_EQ(later.equipPower, 19);    // 7 x 2 + 1 x 5

    // Without a property text Init leaves the power from the file alone, so the field reads 42.
    // GetEquipPower works from the empty property list instead and gives 0, so the two are not
    // interchangeable.
    auto plain = Read<GameEquipTemplate>(R"({"id":58,"equipPower":42})");
    ASSERT_TRUE(plain.Init());
    EXPECT_TRUE(plain.Properties.empty());
    EXPECT_EQ(plain.equipPower, 42);
    EXPECT_EQ(plain.GetEquipPower(), 0);

    // In turn: an index without its value, an index past the last slot (4), a negative index, and
    // a value that is not a number.
    for (const char* props : {"1,20,0", "5,1", "-1,3", "1,x"}) {
        GameEquipTemplate broken;
        broken.equipProps = props;
        EXPECT_FALSE(broken.Init()) << props;
    }
}

// A buff index past the end or below zero reads 0 instead of failing. The target text has five
// fields here, of which the first four are returned; without a text the four are zeros.
TEST_F(TemplateRecordsTest, SkillBuffValuesAndTargets) {
    auto skill = Read<GameSkillTemplate>(R"({"id":1,"buffValue":"10|20|30","buffTargetStr":"1|0|1|1|1"})");
    EXPECT_EQ(skill.GetBuffValue(1), 20);
    EXPECT_EQ(skill.GetBuffValue(3), 0);
    EXPECT_EQ(skill.GetBuffValue(7), 0);
    EXPECT_EQ(skill.GetBuffValue(-1), 0);
    EXPECT_EQ(skill.GetTargetInfo(), (std::array<int32_t, 4>{1, 0, 1, 1}));
    GameSkillTemplate empty;
    EXPECT_EQ(empty.GetTargetInfo(), (std::array<int32_t, 4>{0, 0, 0, 0}));
    EXPECT_EQ(empty.GetBuffValue(0), 0);
}

TEST_F(TemplateRecordsTest, SkillPoolPicks) {
    AddSkill(R"({"id":1,"clazz":0,"wight":10,"skillpartyIndex":0})");
    AddSkill(R"({"id":2,"clazz":3,"wight":10,"skillpartyIndex":0})");
    AddSkill(R"({"id":3,"clazz":3,"wight":0,"skillpartyIndex":0})");
    AddSkill(R"({"id":4,"clazz":6,"wight":5,"skillpartyIndex":1})");
    AddSkill(R"({"id":5,"clazz":2,"wight":5,"skillpartyIndex":1})");

    // a single skill comes back without a random draw
    engine::Random::Seed(7);
    // The first number after seeding is the yardstick. Seeding again and making the two
    // single-skill picks must leave the generator where it was, so the next number drawn is this
    // same one.
    uint32_t first = engine::Random::CryptoU32();
    engine::Random::Seed(7);
    EXPECT_EQ(GameSkillTemplateManager::RandomBuffTemplate(0)->id, 1);
    EXPECT_EQ(GameSkillTemplateManager::RandomDeBuffTemplate(0)->id, 4);  // class 6 serves every class
    EXPECT_EQ(engine::Random::CryptoU32(), first);

    // Class 5 never got a buff pool. The cleared debuff pool of class 1 below covers the other way
    // to have nothing to pick: the key is there but its list is empty. Both give null.
    EXPECT_EQ(GameSkillTemplateManager::RandomBuffTemplate(5), nullptr);  // a class without buffs
    GameSkillTemplateManager::debuffs[1].clear();
    GameSkillTemplateManager::debuffsweight[1].clear();
    EXPECT_EQ(GameSkillTemplateManager::RandomDeBuffTemplate(1), nullptr);
    std::set<int32_t> debuffs;
    // Class 2 sees its own debuff 5 and the class 6 debuff 4 at equal weight, so fifty picks are
    // ample for both to turn up.
    for (int i = 0; i < 50; ++i) debuffs.insert(GameSkillTemplateManager::RandomDeBuffTemplate(2)->id);
    EXPECT_EQ(debuffs, (std::set<int32_t>{4, 5}));
}

// A technology slot holds an id only if that id is in the technology table, which is why 5 and 7
// are added first. An empty or unknown entry reads -1.
TEST_F(TemplateRecordsTest, BuildingTechnologySlots) {
    for (int32_t id : {5, 7}) {
        TechnologyTemplate tech;
        tech.id = id;
        TechnologyTemplateManager::technologys.TryAdd(id, std::move(tech));
    }
    struct Case {
        const char* json;  // the techStr member, or nothing
        bool ok;
        std::array<int32_t, 4> ids;
    };
    // The separators count. "5,,7," has four fields and fills slots 0 and 2, whereas a lone "5"
    // fills no slot although 5 is in the table. Five fields or a non-number fail, and so does a
    // row without techStr, unlike one with an empty techStr.
    for (const Case& c :
         {Case{R"("techStr":"5,,7,")", true, {5, -1, 7, -1}},
          Case{R"("techStr":"5")", true, {-1, -1, -1, -1}}, Case{R"("techStr":"")", true, {-1, -1, -1, -1}},
          Case{R"("techStr":",,,9")", true, {-1, -1, -1, -1}},  // not in the table
          Case{R"("techStr":"5,7,5,7,5")", false, {}}, Case{R"("techStr":"5,x")", false, {}},
          Case{R"("limitCount":"1")", false, {}}}) {
        SCOPED_TRACE(c.json);
        // The fragment is wrapped into a full record, for example {"id":1,"techStr":"5"}, so a
        // case can also leave techStr out altogether.
        auto b = Read<BuildingTemplate>(std::string("{\"id\":1,") + c.json + "}");
        auto s = b.Init();
        ASSERT_EQ(bool(s), c.ok) << s.error();
        if (!c.ok) continue;
        for (int32_t slot = 0; slot < 4; ++slot)
            EXPECT_EQ(b.GetTechInsId(slot), c.ids[static_cast<size_t>(slot)]);
    }
    // Before Init, and for a slot number out of range, the answer is also -1.
    BuildingTemplate fresh;
    EXPECT_EQ(fresh.GetTechInsId(0), -1);
    EXPECT_EQ(fresh.GetTechInsId(9), -1);
}

// Entries are split at the bar, and their first five fields are item, opening level, count, time
// and materials. Each entry adds one element to each of the parallel lists, so one index reads the
// same product in all of them.
TEST_F(TemplateRecordsTest, BuildingProductsStayIndexForIndex) {
    for (int32_t id : {101, 102}) {
        GameItemTemplate item;
        item.id = id;
        ItemTemplateManager::gameItems.TryAdd(id, std::move(item));
    }
    auto factory = Read<BuildingTemplate>(
        R"({"id":1,"techStr":",,,","limitCount":"1,2,3",)"
        R"("produceItemStr":"101,1,10,60,|999,2,5,120,|102,3,1,30,101:2:102:1,extra"})");
    ASSERT_TRUE(factory.Init());
    // ASSERT rather than EXPECT, because the next lines index into the list.
    ASSERT_EQ(factory.produceItems.size(), 3u);
    // The list points at the records in the item table, so that table must stay filled as long as
    // the building is used.
    EXPECT_EQ(factory.produceItems[0], ItemTemplateManager::GetGameItemTemplate(101));
    EXPECT_EQ(factory.produceItems[1], nullptr);  // unknown item keeps its place
    EXPECT_EQ(factory.produceItems[2], ItemTemplateManager::GetGameItemTemplate(102));
    EXPECT_EQ(factory.openLevel, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(factory.produceCount, (std::vector<int32_t>{10, 5, 1}));
    EXPECT_EQ(factory.produceTime, (std::vector<int32_t>{60, 120, 30}));
    // An empty fifth field still adds an empty list, which keeps the third product's materials at
    // index 2. Its colon-separated text 101:2:102:1 turns into four numbers, and the sixth field,
    // "extra", is ignored.
    EXPECT_EQ(factory.metrails, (std::vector<std::vector<int32_t>>{{}, {}, {101, 2, 102, 1}}));
    EXPECT_EQ(factory.limitCreateCount, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(factory.limitCreateCount[2], 3);  // three at town-hall level 3

    auto plain = Read<BuildingTemplate>(R"({"id":2,"techStr":",,,"})");
    ASSERT_TRUE(plain.Init());
    EXPECT_TRUE(plain.produceItems.empty());
    EXPECT_TRUE(plain.limitCreateCount.empty());

    // The text ends right after 60, making four fields. The accepted entries above end in a comma,
    // which supplies an empty fifth field.
    auto four = Read<BuildingTemplate>(R"({"id":3,"techStr":",,,","produceItemStr":"101,1,10,60"})");
    auto s = four.Init();
    EXPECT_FALSE(s);
    EXPECT_NE(s.error().find("fewer than five fields"), std::string::npos);
}

// Going through 0 to 53 checks the refusals too, so a new steam or water small type in this range
// has to be added to the expected values here.
TEST_F(TemplateRecordsTest, SteamAndWaterBuildings) {
    for (int32_t small = 0; small <= 53; ++small) {
        BuildingTemplate b;
        b.smallType = small;
        EXPECT_EQ(b.IsSteamStructure(), small == 2 || small == 38 || small == 39) << small;
        EXPECT_EQ(b.IsWaterStructure(), small == 3 || small == 40 || small == 41) << small;
    }
}

TEST_F(TemplateRecordsTest, MuseumSalvageBoxAndAreaLists) {
    auto museum = Read<GameMuseumTemplate>(R"({"id":1,"items":"101,102,103"})");
    ASSERT_TRUE(museum.Init());
    EXPECT_EQ(museum.itemIds, (std::vector<int32_t>{101, 102, 103}));
    // A missing items member is accepted and gives an empty list, but an items member that is
    // present and empty is refused.
    auto noItems = Read<GameMuseumTemplate>(R"({"id":2})");
    EXPECT_TRUE(noItems.Init());
    EXPECT_TRUE(noItems.itemIds.empty());
    EXPECT_FALSE(Read<GameMuseumTemplate>(R"({"id":3,"items":""})").Init());

    // The three texts are parallel lists: item 101 goes with weight 70 and count 5, item 102 with
    // weight 30 and count 1.
    auto box = Read<PiaoFuBoxRandomTemplate>(
        R"({"id":1,"itemarray":"101|102","weightarray":"70|30","erveryitemcount":"5|1","limitarray":10})");
    ASSERT_TRUE(box.Init());
    EXPECT_EQ(box.itemarrayList, (std::vector<int32_t>{101, 102}));
    EXPECT_EQ(box.weightarrayLst, (std::vector<int32_t>{70, 30}));
    EXPECT_EQ(box.erveryitemcountLst, (std::vector<int32_t>{5, 1}));
    EXPECT_FALSE(Read<PiaoFuBoxRandomTemplate>(R"({"id":2,"itemarray":"101|gear"})").Init());

    // Item ids and counts alternate in a single text and are handed out as two lists, so
    // 271,5,272,5 becomes 271,272 and 5,5. An odd number of values, as in the last case, fails.
    auto area = Read<AreaExtend>(R"({"id":1,"expendCoins":5000,"expendItems":"271,5,272,5"})");
    ASSERT_TRUE(area.Init());
    EXPECT_EQ(area.GetItemIds(), (std::vector<int32_t>{271, 272}));
    EXPECT_EQ(area.GetItemCount(), (std::vector<int32_t>{5, 5}));
    std::vector<int32_t> copy = area.GetItemIds();
    copy[0] = 1;
    EXPECT_EQ(area.GetItemIds()[0], 271);  // a copy: the record stays as it was
    // An empty text is valid here, in contrast to the museum's items: the area simply costs no
    // items.
    auto start = Read<AreaExtend>(R"({"id":0,"expendItems":""})");
    EXPECT_TRUE(start.Init());
    EXPECT_TRUE(start.GetItemIds().empty());
    EXPECT_FALSE(Read<AreaExtend>(R"({"id":2,"expendItems":"271,5,272"})").Init());
}

// Bars separate groups and commas separate the numbers within one. Monsters are pairs of id and
// count; the rewards and idle drops are triples that end in a weight.
TEST_F(TemplateRecordsTest, StageArmiesRewardsAndIdleDrops) {
    auto stage = Read<MapcopyLevelTemplate>(
        R"({"id":1,"monstersStr":"1010,5|1020,3","producesStr":"101,2,50|102,1,50",)"
        R"("hangupproduceitems":"201,1,10,202,1,30|203,5,60"})");
    ASSERT_TRUE(stage.Init());
    ASSERT_EQ(stage.Monsters().size(), 2u);
    EXPECT_EQ(stage.Monsters()[1].id, 1020);
    EXPECT_EQ(stage.Monsters()[1].count, 3);
    ASSERT_EQ(stage.ProduceItems().size(), 2u);
    EXPECT_EQ(stage.ProduceItems()[0].weight, 50);
    EXPECT_EQ(stage.ProduceItems()[1].weight, 50);
    // The first group holds two triples and the second holds one. They are flattened into a single
    // list of three, so index 1 is item 202 from the first group.
    ASSERT_EQ(stage.HangupProduceItems().size(), 3u);
    EXPECT_EQ(stage.HangupProduceItems()[1].id, 202);
    EXPECT_EQ(stage.HangupProduceItems()[2].weight, 60);
    // Equal addresses show that the getter returns one stored list by reference instead of
    // building a new one on each call.
    EXPECT_EQ(&stage.Monsters(), &stage.Monsters());

    auto empty = Read<MapcopyLevelTemplate>(R"({"id":2,"monstersStr":""})");
    ASSERT_TRUE(empty.Init());
    EXPECT_TRUE(empty.Monsters().empty());

    // In turn: a monster without a count, a reward without a weight, four numbers where triples
    // are needed, and a count that is not a number.
    for (const char* json :
         {R"({"id":3,"monstersStr":"1010"})", R"({"id":3,"producesStr":"101,2"})",
          R"({"id":3,"hangupproduceitems":"201,1,10,202"})", R"({"id":3,"monstersStr":"1010,many"})"})
        EXPECT_FALSE(Read<MapcopyLevelTemplate>(json).Init()) << json;

    // The chapter is used without any set-up call; the getter itself turns the text into ids and
    // returns the same list each time. A bad number yields an empty list, so the caller sees no
    // error.
    auto chapter = Read<ChapterConfig>(R"({"id":1,"levels":"1,2,3"})");
    const std::vector<int32_t>& ids = chapter.GetLevelIds();
    EXPECT_EQ(ids, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(&chapter.GetLevelIds(), &ids);
    EXPECT_TRUE(Read<ChapterConfig>(R"({"id":2,"levels":"1,x"})").GetLevelIds().empty());
}

// A part is written as a name, a bar and a skin index. An empty text or a missing index gives no
// part, and a part number without a match gives none either, so callers must test the result
// before using it.
TEST_F(TemplateRecordsTest, CharacterPartsAndAnimations) {
    auto model = Read<CharacterModelTemplate>(
        R"({"id":5000,"body":"body01_ske|0","hat":"","weapon":"sword01_ske|2","pants":"pants01_ske",)"
        R"("animations":"stand,idle|walk,walk_ne"})");
    ASSERT_TRUE(model.InitAnimationNames());
    // Each animation entry is a pair of which only the second name is kept: "walk,walk_ne" gives
    // "walk_ne". An entry without a second name fails, as does a record without the member.
    EXPECT_EQ(model.animationNames, (std::vector<std::string>{"idle", "walk_ne"}));
    ASSERT_TRUE(model.Body());
    EXPECT_EQ(model.Body()->name, "body01_ske");
    // Part number 10 is the weapon, the only part in this record with skin index 2.
    EXPECT_EQ(model.GetPartInfo(10)->index, 2);
    EXPECT_FALSE(model.Hat());
    EXPECT_FALSE(model.Pants());  // no skin index
    EXPECT_FALSE(model.GetPartInfo(19));
    EXPECT_FALSE(model.GetPartInfo(-1));
    EXPECT_FALSE(Read<CharacterModelTemplate>(R"({"id":1,"animations":"stand"})").InitAnimationNames());
    EXPECT_FALSE(Read<CharacterModelTemplate>(R"({"id":1})").InitAnimationNames());
}

TEST_F(TemplateRecordsTest, SpecialitySoldierAndTheirRecords) {
    auto none = Read<SpecialitySkillTemplate>(R"({"id":1,"effectStructureSmallTypes":""})");
    ASSERT_TRUE(none.Init());
    EXPECT_TRUE(none.effectBuildTypes.empty());

    auto soldier = Read<GameSoldierUpgradeTemplate>(
        R"({"id":100,"nameCn":"弓手","nameEn":"Archer","nameCt":"弓手","type":1,"model":"archer","clazz":2,)"
        R"("level":1,"hp":80,"attack":15,"defense":3,"crit":4,"critsub":6,"hit":95,"dodge":8,"skill1":3,)"
        R"("skill2":4,"skill3":-1,"icon":"soldier_100","actionsName":"stand|walk|shoot"})");
    ASSERT_TRUE(soldier.Init());
    SoldierData data = soldier.GetSoldierData();
    EXPECT_EQ(data.templateId, 100);
    // The record carries three names, and the one for the tests' language is taken.
    EXPECT_EQ(data.name, "Archer");
    EXPECT_EQ(data.critSub, 6);
    EXPECT_EQ(data.hit, 95);
    EXPECT_EQ(data.model, "archer");
    EXPECT_EQ(data.actions, (std::vector<std::string>{"stand", "walk", "shoot"}));
    // These two values have no source in the record; they are the starting values a fresh soldier
    // must have.
    EXPECT_EQ(data.roleModelId, 0);
    EXPECT_EQ(data.stayStructureInsId, -1);
    // A missing actionsName is an error, but an empty one is accepted.
    EXPECT_FALSE(Read<GameSoldierUpgradeTemplate>(R"({"id":1})").Init());
    auto emptyActions = Read<GameSoldierUpgradeTemplate>(R"({"id":1,"actionsName":""})");
    EXPECT_TRUE(emptyActions.Init());
}

TEST_F(TemplateRecordsTest, ANewHeroFromItsKind) {
    // Skill 12 is a buff of another class and must never be given to a class 3 hero. Skill 21 is a
    // class 6 debuff, so it also sits in the class 3 pool.
    AddSkill(R"({"id":11,"clazz":3,"wight":10,"skillpartyIndex":0})");
    AddSkill(R"({"id":12,"clazz":0,"wight":10,"skillpartyIndex":0})");
    AddSkill(R"({"id":21,"clazz":6,"wight":10,"skillpartyIndex":1})");
    // Each model gets an icon built from its own id, so the loop below can tell that icon and
    // model came from the same pick.
    for (int32_t id : {5001, 5002, 5003}) {
        CharacterModelTemplate model;
        model.id = id;
        model.icon = "icon_" + std::to_string(id);
        CharacterModelTemplateManager::modeltemplates.TryAdd(id, std::move(model));
    }
    // The kind's own skill1 to skill3 are all 9, a value no added skill has, so a hero showing 9
    // would have copied them instead of drawing from the pools.
    auto kind = Read<RolePropertyTemplate>(
        R"({"id":20310,"personType":3,"roleModels":"5001,5002,5003","sex":1,"quality":3,"level":1,"clazz":3,)"
        R"("limitStars":5,"LimitLevelStr":"35|45|55","powermax":90,"hpmax":400,"attackmax":50,"defensemax":30,)"
        R"("critmax":6,"critSubMax":4,"upgradeRatioStr":"2|20|5|3|1|1","skill1":9,"skill2":9,"skill3":9,)"
        R"("specialityskills":4,"name":"Quill","attackEffect":"bolt"})");
    // ProcessData has to run before GetRoleData, as it turns the text fields into the lists and
    // numbers the hero is made from.
    ASSERT_TRUE(kind.ProcessData());
    EXPECT_EQ(kind.LimitLevel, (std::vector<int32_t>{35, 45, 55}));
    EXPECT_EQ(kind.roleType, 0);

    std::set<int32_t> models;
    // The model is drawn at random without a seed. If the three are equally likely, the chance
    // that sixty heroes miss one of them is below one in a billion.
    for (int i = 0; i < 60; ++i) {
        HeroData hero = kind.GetRoleData();
        models.insert(hero.roleModelId);
        EXPECT_EQ(hero.icon, "icon_" + std::to_string(hero.roleModelId));
        EXPECT_EQ(hero.stars, 1);
        EXPECT_EQ(hero.skill1, 11);  // a buff of its own class only
        EXPECT_EQ(hero.skill2, 21);
        EXPECT_EQ(hero.skill3, -1);
        // Strength and its maximum both start from powermax, so a new hero begins at full
        // strength.
        EXPECT_EQ(hero.strength, 90);
        EXPECT_EQ(hero.strengthMax, 90);
    }
    EXPECT_EQ(models, (std::set<int32_t>{5001, 5002, 5003}));

    HeroData hero = kind.GetRoleData();
    EXPECT_EQ(hero.templateId, 20310);
    EXPECT_EQ(hero.name, "Quill");
    EXPECT_EQ(hero.sex, 1);
    EXPECT_EQ(hero.personType, 3);
    EXPECT_EQ(hero.quality, 3);
    EXPECT_EQ(hero.starsLimit, 5);
    // The second of the six upgrade ratios in "2|20|5|3|1|1".
    EXPECT_EQ(hero.upgradeHp, 20);
    EXPECT_EQ(hero.upgradeCritSub, 1);
    EXPECT_EQ(hero.hp, 400);
    EXPECT_EQ(hero.critSub, 4);
    EXPECT_EQ(hero.attackEffect, "bolt");
    EXPECT_EQ(hero.specialitySkill, 4);
    EXPECT_EQ(hero.heroHouseInsId, -1);

    // a class without any buff or debuff: the skills read -1
    auto lone = Read<RolePropertyTemplate>(
        R"({"id":1,"roleModels":"5001","clazz":5,"upgradeRatioStr":"1|1|1|1|1|1"})");
    // The class 6 debuff was also put in the pool of class 5, so the debuff pools must be emptied
    // for this hero to find none. No buff of class 5 was added.
    GameSkillTemplateManager::debuffs.clear();
    ASSERT_TRUE(lone.ProcessData());
    HeroData loner = lone.GetRoleData();
    EXPECT_EQ(loner.skill1, -1);
    EXPECT_EQ(loner.skill2, -1);
    EXPECT_EQ(loner.roleModelId, 5001);
}

// The child quests are spread over parallel texts, and child n takes the nth entry of each. The
// second child, for example, has trigger 19, the name "Upgrade", reward 270 times 5, parameter 2
// and value 1.
TEST_F(TemplateRecordsTest, QuestChildren) {
    GameQuestTemplate quest;
    quest.triggersStr = "16|19|41";
    quest.triggerNamesStrEn = "Roads|Upgrade|Produce";
    quest.childRewardsStr = "269,100|270,5|269,200";
    quest.triggerParamsStr = "0|2|101";
    quest.triggerValuesStr = "5|1|10";
    quest.chilequestRelationsStr = "||0";
    quest.gotouiStr = "a|b|c";
    quest.rewardsStr = "269,500,270,10";
    ASSERT_TRUE(quest.Init());
    EXPECT_EQ(quest.triggers, (std::vector<int32_t>{16, 19, 41}));
    EXPECT_EQ(quest.childQuestNams, (std::vector<std::string>{"Roads", "Upgrade", "Produce"}));
    ASSERT_EQ(quest.childQuestRewards.size(), 3u);
    EXPECT_EQ(quest.childQuestRewards[1].id, 270);
    EXPECT_EQ(quest.childQuestRewards[1].amount, 5);
    EXPECT_EQ(quest.childQuestParams, (std::vector<int32_t>{0, 2, 101}));
    EXPECT_EQ(quest.childQuestValues, (std::vector<int32_t>{5, 1, 10}));
    // An empty relation entry is allowed and reads -1, which keeps it apart from the real relation
    // 0 of the third child.
    EXPECT_EQ(quest.childQuestRelations, (std::vector<int32_t>{-1, -1, 0}));
    EXPECT_EQ(quest.childQuestGotoUIs, (std::vector<std::string>{"a", "b", "c"}));
    ASSERT_EQ(quest.rewardItems.size(), 2u);
    EXPECT_EQ(quest.rewardItems[0].id, 269);
    EXPECT_EQ(quest.rewardItems[0].count, 500);
    EXPECT_EQ(quest.rewardItems[1].count, 10);

    // A quest with only its triggers set is valid; the lists without a text stay empty.
    GameQuestTemplate bare;
    bare.triggersStr = "42";
    ASSERT_TRUE(bare.Init());
    EXPECT_TRUE(bare.childQuestRewards.empty());
    EXPECT_TRUE(bare.rewardItems.empty());

    struct Case {
        std::string GameQuestTemplate::*field;
        const char* text;
        bool ok;
    };
    // Each case sets a single field on a fresh quest, so a failure can come only from that text.
    // The same "1||2" is refused as parameters but accepted as relations.
    for (const Case& c : {Case{&GameQuestTemplate::childRewardsStr, "269,100|270", false},
                          Case{&GameQuestTemplate::rewardsStr, "269,500,270", false},
                          Case{&GameQuestTemplate::triggerParamsStr, "1||2", false},
                          Case{&GameQuestTemplate::chilequestRelationsStr, "1||2", true}}) {
        GameQuestTemplate q;
        // The dot in c.field binds tighter than the .* operator, so this assigns to the member of
        // q that the case names.
        q.*c.field = c.text;
        auto s = q.Init();
        EXPECT_EQ(bool(s), c.ok) << c.text << ": " << s.error();
    }
}

TEST_F(TemplateRecordsTest, TavernRowsAndHelpEntries) {
    auto tavern = Read<TavernConfig>(
        R"({"qualityOpenInfo":[{"level":1,"qualityMax":3,"ratio":[6,3,1],"price":[0,1,2,3]},)"
        R"({"level":1,"qualityMax":6,"ratio":[],"price":[]}],"refreshPrice":[{"refreshCount":0,"itemid":269,"itemcount":5}]})");
    tavern.InitConfigs();
    // Both rows have level 1. The lookup keeps the first one, with a qualityMax of 3, while the
    // raw list still holds both.
    EXPECT_EQ(tavern.GetConfig(1)->qualityMax, 3);
    EXPECT_EQ(tavern.GetConfig(2), nullptr);
    EXPECT_EQ(tavern.qualityOpenInfo.size(), 2u);
    // The misspelt member sits inside a nested row, so the strict read has to refuse unknown names
    // below the top level as well.
    EXPECT_FALSE(RecordJson::ReadStrict<TavernConfig>(R"({"qualityOpenInfo":[{"levle":1}]})"));

    GameHelpConfig help;
    // Each value is itself JSON stored as a string, hence the doubled escaping. Entries a and c
    // share index 1 to exercise duplicates.
    auto s = help.ReadText(
        "{\"a\":\"{\\\"index\\\":1,\\\"type\\\":2,\\\"typename_en\\\":\\\"\\\",\\\"name_en\\\":\\\"Roads\\\"}"
        "\","
        "\"b\":\"{\\\"index\\\":3,\\\"type\\\":1,\\\"typename_en\\\":\\\"Heroes\\\"}\","
        "\"c\":\"{\\\"index\\\":1,\\\"type\\\":2,\\\"typename_en\\\":\\\"City\\\",\\\"name_en\\\":"
        "\\\"Again\\\"}\"}");
    ASSERT_TRUE(s) << s.error();
    EXPECT_EQ(help.gameHelpInfo.size(), 3u);
    // The first entry of an index wins, so the name is "Roads" and not "Again". The raw map keeps
    // three entries, but only two are counted and type 2 lists index 1 once.
    EXPECT_EQ(help.GetConfig(1)->GetName(), "Roads");
    EXPECT_EQ(help.InfoCount(), 2);
    EXPECT_EQ(help.type2HelpInfo[2], (std::vector<int32_t>{1}));
    EXPECT_EQ(help.helpTypeTitles[2], "");  // the first entry's empty title stays
    // Types are listed in the order they first appear, not sorted by number.
    EXPECT_EQ(help.typeOrder, (std::vector<int32_t>{2, 1}));
}

}  // namespace
