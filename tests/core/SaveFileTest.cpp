// The save file's two records and every record nested in them: the member
// names in their order, the number and text forms, and a save that is read
// back and written again to the same bytes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "army/Bag.h"
#include "army/HeroData.h"
#include "army/MapcopyLevelInstance.h"
#include "army/OnhookGrid.h"
#include "army/SoldierUpgradeInstance.h"
#include "city/Car.h"
#include "city/JiuguanData.h"
#include "city/MuseumItemData.h"
#include "city/RoadNodeSerialize.h"
#include "city/StructureData.h"
#include "city/WareHouseDepot.h"
#include "core/GameDataManager.h"
#include "core/GameMain.h"
#include "core/PlayerData.h"
#include "data/GameMuseumTemplate.h"
#include "data/MapcopyLevelTemplate.h"
#include "data/RolePropertyTemplate.h"
#include "engine/records/RecordJson.h"
#include "mainscreen/QuestionInstance.h"
#include "support/SaveHalves.h"
#include "support/SaveRecordsTest.h"

using engine::RecordJson;

namespace {

using Names = std::vector<std::string>;

// The save text is the city record as JSON, a "|", and then the player record, and these tests pin
// that text down to the byte. Some write single records and compare member order, defaults and
// number forms, while others read hand-written JSON to see how gaps, nulls and unknown members are
// treated. The round trips build a city, save it, load both halves into GameDataManager and
// GameMain, save again and compare the two texts. That comparison works because both saves carry
// the same fixed time, 1700000000.
template <class T>
std::string Written(const T& record) {
    return RecordJson::Write(record);
}

// Returns the keys in the order they stand in the text, which works only while the parsed tree
// keeps that order instead of sorting. The expected lists are not alphabetical: PlayerData starts
// with bag, goldCoin, diamond.
Names MemberNames(const std::string& json) {
    auto tree = RecordJson::Parse(json);
    Names names;
    // Text that does not parse, or is not an object, gives an empty list, so the caller's
    // comparison fails with a readable difference instead of a crash.
    if (!tree || !tree->is_object()) return names;
    for (const auto& member : tree->items()) names.push_back(member.key());
    return names;
}

// The two halves of a save text, split at the first "|" outside a text.
std::pair<std::string, std::string> Halves(const std::string& save) { return testsupport::SaveHalves(save); }

class SaveFileTest : public testsupport::SaveRecordsTest {
protected:
    // Reads a save text back into the city and the player, as the login does.
    void LoadSave(const std::string& save) {
        auto [city, player] = Halves(save);
        // Both halves are read and checked before either global is touched, so a text that fails
        // to read leaves the present city and player in place. A failed assertion leaves this
        // helper only; the calling test goes on.
        auto gameData = RecordJson::Read<GameData>(city);
        ASSERT_TRUE(gameData) << gameData.error();
        auto playerData = RecordJson::Read<PlayerData>(player);
        ASSERT_TRUE(playerData) << playerData.error();
        // The whole city and the whole player are replaced here. References taken from them before
        // the call must not be used afterwards.
        GameDataManager::gameData = std::move(*gameData);
        GameMain::player = std::make_unique<PlayerData>(std::move(*playerData));
    }

    // A city with one of each kind of record in it, and a player who owns a bit of everything.
    void BuildFullCity() {
        // The player comes first because this reference is filled throughout the function and the
        // final save needs a player.
        PlayerData& player = NewPlayer();
        auto townHall = Build(100210, 30, 30);
        // The "|" is also the separator between the two halves, and the quotes need escaping, so
        // this name tests the splitter and the writer together. The Chinese part tests the
        // escapes.
        townHall->StructurName = "市政厅|Quorvane \"Old\" Town";
        Build(100225, 33, 30);
        auto bank = Build(100249, 36, 30);
        bank->depot.Add(GameConfig::TEMPCOINID, 1234);
        auto tavern = Build(100259, 39, 30);
        for (int32_t i = 0; i < 3; ++i) {
            auto hero = std::make_shared<HeroData>(
                RolePropertyTemplateManager::GetRoleInfoTemplate(1000)->GetRoleData());
            // The tavern heroes get the ids 10, 11 and 12, which keeps them apart from hero 1, who
            // ends up in the hero house below.
            hero->instanceId = 10 + i;
            tavern->jiuguanData.AddHero(hero);
        }
        // Both values differ from the default 0, so a member lost on the way through the file
        // would change the second text.
        tavern->jiuguanData.refreshCount = 2;
        tavern->jiuguanData.currentTime = 845;
        auto techCentre = Build(100247, 42, 30);
        techCentre->techList = {TechnologyInstance::Make(5001), TechnologyInstance::Make(5005)};
        // Only the second technology is changed, so the save holds one as Make leaves it and one
        // in the middle of an upgrade.
        techCentre->techList[1].level = 2;
        techCentre->techList[1].templateId = 5007;
        techCentre->techList[1].upgradeSeconds = 300;
        Build(100237, 45, 30);
        auto house = Build(100227, 48, 30);
        Build(100027, 51, 30);  // the barracks gives the four soldier types
        auto mine = Build(100011, 54, 30);
        mine->depot.Add(101, 12);
        mine->car.AddDepot(101, 5);
        mine->car.AddDepot(101, 7);
        mine->car.SetGoDepotState();
        // The times are set after the state call, so they hold these values whatever that call
        // does to them.
        mine->car.transportTime = 7;
        mine->car.transportTimeMax = 20;
        // 12.5 has an exact binary form, in contrast to the 0.1 values set further down.
        mine->curItemProduceTime = 12.5f;
        mine->State_Animation = StructureData::STATE_ANIM_UPGRADING;
        mine->BuildingTime = 95;
        mine->direction = 1;
        // x runs from 30 to 56, which gives the 27 nodes the read-back test counts. The third
        // argument cycles through 0, 1 and 2 while flipX alternates: x = 30 gives 0 and 0, x = 31
        // gives 1 and 1, x = 32 gives 2 and 0.
        for (int32_t x = 30; x <= 56; ++x) {
            auto road =
                std::make_shared<RoadNodeSerialize>(RoadNodeSerialize::Make(x, 31, x % 3, "road_0101"));
            road->flipX = x % 2;
            GameDataManager::AddRoadNode(road);
        }

        auto hero = SampleHero();
        // 0.1 has no exact binary form, so this ratio shows whether a float survives being written
        // as decimal text and read back.
        hero->upgradeRatio = 0.1f;
        player.AddHero(hero);  // moves into the hero house
        // Adding the hero has a side effect on the house built earlier, so the house must exist
        // before AddHero. The id is checked here because the stage below names the same hero.
        ASSERT_EQ(house->EnterHeroInsId, 1);

        player.AddBag(101, 1500, false, false);  // a stack over two slots
        player.AddBag(2001, 1, false, true);     // equipment with its "new" mark
        player.wareHouseDepot.Add(101, 50);
        player.museumItems.push_back(MuseumItemData::Make(*MuseumTemplateManager::GetMuseumTemplate(1)));
        player.AddBag(611, 3, false, true);
        player.InitQuest();
        // Each configured level of each chapter gets its own instance. These entries are what make
        // the indices 0 and 1 below valid.
        for (const ChapterConfig& chapter : MapcopyLevelTemplateManager::mapcopyChapters)
            for (int32_t levelId : chapter.GetLevelIds())
                player.mapcopylevels.push_back(std::make_shared<MapcopyLevelInstance>(levelId));
        // This stage is given values in its nested lists as well as its plain members, so the save
        // contains filled rewards and hero ids and not just empty lists.
        auto& stage = *player.mapcopylevels[0];
        stage.lockState = MapcopyLevelInstance::LOCKSTATE_PASSLEVEL;
        stage.onhookState = MapcopyLevelInstance::ONHOOKSTATE_ONHOOKING;
        stage.rewards = {OnhookGrid(101, 4), OnhookGrid(269, 300)};
        stage.heroIds = {1};
        stage.time = 3500;
        player.mapcopylevels[1]->lockState = MapcopyLevelInstance::LOCKSTATE_UNLOCK;
        player.playerHeadIcon = "head_gear_crest";
        player.GoldcoinAverageValue = 0.1f;
        player.StartProduceBuff(2);
        player.StartProduceBuff(1001);
        player.SetPropGiftState(0, GameConfig::PropGiftState_HadGet);
        // Saving comes last: anything changed after it would be absent from the text the test
        // compares, yet present in the city.
        GameDataManager::SavePlayerData();
    }
};

// One row of the order table. The record types differ, so each row hides its own type behind a
// function that returns the written text, and one loop can check them all.
struct OrderCase {
    const char* record;
    std::function<std::string()> write;
    Names members;
};

TEST_F(SaveFileTest, EveryRecordWritesItsMembersInTheirOrder) {
    // Default records are enough for checking names, because null and empty members are written
    // too and not left out. Case matters: SoldierUpgradeInstance writes both SoldierCount and
    // soldierCount, and a comparison that ignored case would mix them up.
    const std::vector<OrderCase> cases{
        {"PlayerData",
         [] { return Written(PlayerData()); },
         {"bag",
          "goldCoin",
          "diamond",
          "OpenAreaIndex",
          "playerHeadIcon",
          "playerHeadsState",
          "herosData",
          "mapcopylevels",
          "wareHouseDepot",
          "isGuided",
          "isFightGuided",
          "currentGuideStepIndex",
          "currentGuideId",
          "soldierUpgradeInstances",
          "produceBuffs",
          "lastSaveTime",
          "GoldcoinAverageValue",
          "adsGetDiamonCount",
          "propGiftState",
          "questions",
          "HeroCount",
          "museumItems",
          "claimedMailIds",
          "mailOutbox",
          "noviceGiftGot"}},
        {"ProduceBuff",
         [] { return Written(ProduceBuff()); },
         {"SpeedupSeconds", "_speedupRatio", "isRunning"}},
        {"GameData", [] { return Written(GameData()); }, {"buildings", "roadList"}},
        {"StructureData",
         [] { return Written(StructureData()); },
         {"mapX",
          "mapY",
          "instanceId",
          "resourceName",
          "StructurName",
          "id",
          "level",
          "State_Control",
          "State_Animation",
          "BuildingTime",
          "direction",
          "lastDirection",
          "curItemProduceTime",
          "curItemProduceTimeMax",
          "CurrentProduceItemIndex",
          "LoginTime",
          "LogoutTime",
          "depot",
          "car",
          "produceState",
          "techList",
          "TempValue",
          "jiuguanData",
          "EnterHeroInsId",
          "AdsCanShowcountEveryDay",
          "AdsCanSpeedupCreateAndUpgrade"}},
        {"StructureDepot", [] { return Written(StructureDepot()); }, {"limitCapacity", "Grids"}},
        {"CarDepot", [] { return Written(CarDepot()); }, {"limitCapacity", "Grids"}},
        {"WareHouseDepot", [] { return Written(WareHouseDepot()); }, {"limitCapacity", "Grids"}},
        {"StructureDepotGrid", [] { return Written(StructureDepotGrid()); }, {"id", "count", "sortIndex"}},
        {"Car",
         [] { return Written(Car()); },
         {"depot", "state", "transportTime", "transportTimeMax", "destDepotInsId"}},
        {"TechnologyInstance",
         [] { return Written(TechnologyInstance()); },
         {"instanceId", "level", "templateId", "upgradeSeconds"}},
        {"JiuguanData",
         [] { return Written(JiuguanData()); },
         {"HeroDatas", "GetRefreshPrice", "RefreshItemId", "RefreshCountMax", "heros", "refreshCount",
          "currentTime"}},
        {"MuseumItemData",
         [] { return Written(MuseumItemData()); },
         {"museumTemplateId", "itemHadCount", "hadGetCount"}},
        {"RoadNodeSerialize",
         [] { return Written(RoadNodeSerialize()); },
         {"roadName", "mapX", "mapY", "flipX", "flipY", "resourceName", "level"}},
        {"HeroData",
         [] { return Written(HeroData()); },
         {"expMax",
          "power",
          "templateId",
          "instanceId",
          "type",
          "name",
          "roleModelId",
          "model",
          "icon",
          "level",
          "clazz",
          "hp",
          "attack",
          "defense",
          "crit",
          "critSub",
          "hit",
          "dodge",
          "skill1",
          "skill2",
          "skill3",
          "attackEffect",
          "stayStructureInsId",
          "heroHouseInsId",
          "exp",
          "sex",
          "personType",
          "stars",
          "quality",
          "strength",
          "strengthMax",
          "specialitySkill",
          "starsLimit",
          "upgradeStrength",
          "upgradeHp",
          "upgradeAttack",
          "upgradeDefense",
          "upgradeCrit",
          "upgradeCritSub",
          "upgradeHit",
          "upgradeDodge",
          "upgradeRatio",
          "state",
          "equipIds",
          "restTimer",
          "recoverStrengthTime",
          "recoverStrengthValue"}},
        {"SoldierUpgradeInstance",
         [] { return Written(SoldierUpgradeInstance()); },
         {"SoldierCount", "InstanceId", "Level", "templateId", "soldierCount"}},
        {"Bag", [] { return Written(Bag()); }, {"extendsCount", "grids"}},
        {"BagGrid", [] { return Written(BagGrid()); }, {"item", "count", "timeMark"}},
        {"GameItem",
         [] { return Written(GameItem()); },
         {"itemType", "InstanceId", "templateId", "properties"}},
        {"MapcopyLevelInstance",
         [] { return Written(MapcopyLevelInstance()); },
         {"lockState", "onhookState", "defeatCount", "rewards", "templateId", "heroIds", "time",
          "OnHookStartTime", "ActionNodeTime"}},
        {"OnhookGrid", [] { return Written(OnhookGrid()); }, {"itemId", "count"}},
        {"QuestionInstance",
         [] { return Written(QuestionInstance()); },
         {"questId", "questName", "description", "questType", "isFinish", "questConditions", "questRewards"}},
        {"QuestCondition",
         [] { return Written(QuestCondition()); },
         {"id", "name", "nowAmount", "targetAmount", "preChildIndex", "isFinish", "reward"}},
        {"QuestReward", [] { return Written(QuestReward()); }, {"id", "amount"}},
    };
    // A mismatch does not stop the loop, so one run reports every record whose order has changed,
    // each under its name.
    for (const auto& c : cases) EXPECT_EQ(MemberNames(c.write()), c.members) << c.record;
}

TEST_F(SaveFileTest, ANewRecordWritesItsDefaultsAndNulls) {
    // isRunning is written as the number 0, not as the word false.
    EXPECT_EQ(Written(ProduceBuff()), R"({"SpeedupSeconds":120,"_speedupRatio":10,"isRunning":0})");
    EXPECT_EQ(Written(StructureDepot()), R"({"limitCapacity":99,"Grids":[]})");
    EXPECT_EQ(Written(SoldierUpgradeInstance()),
              R"({"SoldierCount":0,"InstanceId":0,"Level":1,"templateId":0,"soldierCount":0})");
    // An empty slot still writes its item, as null. The ".0" marks timeMark as a floating-point
    // member even when its value is whole, while count stays a plain 0.
    EXPECT_EQ(Written(BagGrid()), R"({"item":null,"count":0,"timeMark":0.0})");
    // The properties list has ten zeros although the constructor call names only the type, the
    // instance and the template.
    EXPECT_EQ(Written(GameItem(1, 4, 2001)),
              R"({"itemType":1,"InstanceId":4,"templateId":2001,"properties":[0,0,0,0,0,0,0,0,0,0]})");
    // the tavern's refresh price of the first row of the configuration
    EXPECT_EQ(Written(JiuguanData()),
              R"({"HeroDatas":[],"GetRefreshPrice":0,"RefreshItemId":-1,"RefreshCountMax":30,"heros":[],)"
              R"("refreshCount":0,"currentTime":0})");
    std::string building = Written(StructureData());
    // Null and empty text are kept apart: resourceName starts as null, StructurName as "".
    EXPECT_NE(building.find(R"("resourceName":null,"StructurName":"")"), std::string::npos) << building;
    EXPECT_NE(building.find(R"("EnterHeroInsId":-1)"), std::string::npos) << building;

    std::string player = Written(PlayerData());
    // The first of the twelve head icons starts at 1 and the others at 0, one place for each
    // configured icon.
    EXPECT_NE(player.find(R"("goldCoin":50000,"diamond":200,"OpenAreaIndex":0,"playerHeadIcon":null,)"
                          R"("playerHeadsState":[1,0,0,0,0,0,0,0,0,0,0,0],)"),
              std::string::npos)
        << player;
    EXPECT_NE(player.find(R"("currentGuideStepIndex":-1,"currentGuideId":1,)"), std::string::npos);
    EXPECT_NE(player.find(R"("propGiftState":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0])"), std::string::npos);
    EXPECT_NE(player.find(R"("GoldcoinAverageValue":0.0,)"), std::string::npos);
    // The writer puts no spaces between members. The check can cover the whole text because no
    // default value contains a space itself; the town name in the full city does.
    EXPECT_EQ(player.find(' '), std::string::npos);
}

TEST_F(SaveFileTest, FloatsAndChineseTextsInTheRecordsTakeTheSavesForms) {
    PlayerData player;
    player.GoldcoinAverageValue = 0.1f;
    // The float nearest to 0.1 is 0.10000000149011611..., and the text keeps 15 significant digits
    // of it. A float needs at most nine to be recovered exactly, so reading this back gives the
    // same value and the next save writes the same digits.
    EXPECT_NE(Written(player).find(R"("GoldcoinAverageValue":0.100000001490116,)"), std::string::npos);

    StructureData townHall;
    townHall.curItemProduceTime = 3;
    townHall.curItemProduceTimeMax = 1.5f;
    townHall.StructurName = "市政厅";  // U+5E02 U+653F U+5385
    std::string text = Written(townHall);
    // A whole value gets ".0", so 3 becomes 3.0, while 1.5 is written as it is with no padding.
    EXPECT_NE(text.find(R"("curItemProduceTime":3.0,"curItemProduceTimeMax":1.5,)"), std::string::npos)
        << text;
    // Characters outside ASCII become escapes with four upper-case hex digits. The expected text
    // is a raw string, so each backslash is matched as a character of the file.
    EXPECT_NE(text.find(R"("StructurName":"\u5E02\u653F\u5385")"), std::string::npos) << text;

    HeroData hero;
    hero.name = "阿达";  // U+963F U+8FBE
    hero.upgradeRatio = 0.1f;
    text = Written(hero);
    EXPECT_NE(text.find(R"("name":"\u963F\u8FBE")"), std::string::npos) << text;
    // The same text and float forms hold in the hero record, which has its own list of members.
    EXPECT_NE(text.find(R"("upgradeRatio":0.100000001490116,)"), std::string::npos) << text;
}

TEST_F(SaveFileTest, ANewPlayerAndCityReadBackToTheSameBytes) {
    NewPlayer();
    GameDataManager::SavePlayerData();
    std::string first = SaveText();
    ASSERT_FALSE(first.empty());
    // A search backwards from position 0 can match only at the very start, so this tests the
    // beginning of the save. An empty city still writes both of its lists ahead of the separator.
    EXPECT_EQ(
        first.rfind(R"({"buildings":[],"roadList":[]}|{"bag":{"extendsCount":0,"grids":[{"item":null,)", 0),
        0u);
    EXPECT_NE(first.find(R"("lastSaveTime":1700000000,)"), std::string::npos);

    LoadSave(first);
    // The old file is removed after loading and before saving. Otherwise a save that wrote nothing
    // would leave the first text in place and the comparison would pass.
    RemoveSave();
    GameDataManager::SavePlayerData();
    EXPECT_EQ(SaveText(), first);
    // Slots read from the text must replace those already in the bag: a reader that appended to
    // them would end up with more than 40.
    EXPECT_EQ(GameMain::player->bag.grids.size(), 40u);
}

TEST_F(SaveFileTest, AFullCityReadBackToTheSameBytes) {
    BuildFullCity();
    std::string first = SaveText();
    ASSERT_FALSE(first.empty());
    // the town name's "|" and quotes stay inside its text
    auto [city, player] = Halves(first);
    EXPECT_NE(city.find(R"("StructurName":"\u5E02\u653F\u5385|Quorvane \"Old\" Town")"), std::string::npos);
    // Proves that the split happened at the separator between the records. Splitting at the "|" in
    // the town name would start this half with "Quorvane".
    EXPECT_EQ(player.substr(0, 8), R"({"bag":{)");
    EXPECT_NE(city.find(R"("LogoutTime":1700000000,)"), std::string::npos);

    LoadSave(first);
    // Taken after LoadSave, which replaces the player object; a reference from before it would
    // dangle.
    const PlayerData& loaded = *GameMain::player;
    // BuildFullCity places nine buildings. The count is asserted because the lines below index the
    // list, where 0 is the town hall and 3 the tavern, so their order has to survive as well.
    ASSERT_EQ(GameDataManager::buildings().size(), 9u);
    EXPECT_EQ(GameDataManager::roadList().size(), 27u);
    EXPECT_EQ(GameDataManager::buildings()[0]->StructurName, "市政厅|Quorvane \"Old\" Town");
    EXPECT_EQ(GameDataManager::buildings()[3]->jiuguanData.heros.size(), 3u);
    ASSERT_EQ(loaded.herosData.size(), 1u);
    // Equipment slots may be null in a valid save, so the slot is asserted before its template is
    // read.
    ASSERT_NE(loaded.herosData[0]->equipIds[2], nullptr);
    EXPECT_EQ(loaded.herosData[0]->equipIds[2]->templateId, 2003);
    // The stack of 1500 is spread over two slots, and the count adds them up. The 50 of the same
    // item in the warehouse are not part of the bag and do not appear here.
    EXPECT_EQ(loaded.bag.GetItemCountByTemplateId(101), 1500);
    EXPECT_EQ(loaded.soldierUpgradeInstances.size(), 4u);
    EXPECT_FALSE(loaded.questions.empty());
    EXPECT_FALSE(loaded.mapcopylevels.empty());
    EXPECT_FLOAT_EQ(loaded.GoldcoinAverageValue, 0.1f);

    RemoveSave();
    GameDataManager::SavePlayerData();
    // Byte equality also covers the members not checked one by one above: a value dropped,
    // defaulted or rounded during loading would show here.
    EXPECT_EQ(SaveText(), first);
}

TEST_F(SaveFileTest, TheReaderKeepsDefaultsIgnoresStrangersAndDropsComputedValues) {
    // The text mixes a known member, an unknown one with nested content, and three nulls. The
    // unknown value has to be skipped as a whole, and a null for depot or techList must not make
    // the read fail.
    auto building = RecordJson::Read<StructureData>(
        R"({"mapX":4,"somethingNew":{"a":[1,2]},"depot":null,"techList":null,"resourceName":null})");
    ASSERT_TRUE(building) << building.error();
    EXPECT_EQ(building->mapX, 4);
    EXPECT_EQ(building->EnterHeroInsId, -1);  // missing: the constructor's value
    // The null left the depot with its usual limit of 99 instead of 0.
    EXPECT_EQ(building->depot.limitCapacity(), 99);
    EXPECT_TRUE(building->techList.empty());
    // This member can hold null itself, so here the null is kept as a value.
    EXPECT_FALSE(building->resourceName);

    auto hero =
        RecordJson::Read<HeroData>(R"({"expMax":123456,"power":9,"level":2,"quality":3,"equipIds":[null,)"
                                   R"({"itemType":1,"InstanceId":2,"templateId":2001},null,null,null]})");
    ASSERT_TRUE(hero) << hero.error();
    // The stored 123456 is dropped and the value is worked out from level 2 and quality 3: (2 * 30
    // + 270) * 3 = 990. The text still carries the member because the writer puts it out.
    EXPECT_EQ(hero->expMax(), (2 * 30 + 270) * 3);
    ASSERT_EQ(hero->equipIds.size(), 5u);
    EXPECT_EQ(hero->equipIds[1]->templateId, 2001);
    EXPECT_EQ(hero->equipIds[1]->properties.size(), 10u);  // missing: ten zeros

    auto depot = RecordJson::Read<StructureDepot>(R"({"limitCapacity":30,"Grids":[{"id":101,"count":7}]})");
    ASSERT_TRUE(depot) << depot.error();
    // Unlike expMax, this limit is taken from the text: 30 replaces the default 99. The grid entry
    // has no sortIndex, and its item is still counted.
    EXPECT_EQ(depot->limitCapacity(), 30);
    EXPECT_EQ(depot->GetItemCount(101), 7);

    auto player = RecordJson::Read<PlayerData>(R"({"goldCoin":12,"future":true})");
    ASSERT_TRUE(player) << player.error();
    // Only goldCoin comes from the text. The 200 diamonds and the six buffs are the constructor's,
    // which lets a save without those members still load.
    EXPECT_EQ(player->goldCoin, 12);
    EXPECT_EQ(player->diamond, 200);
    EXPECT_EQ(player->produceBuffs.size(), 6u);
}

TEST_F(SaveFileTest, HeadIconsConfiguredAfterTheSaveAreAddedLockedAtLoad) {
    // Reading keeps the list as short as the text has it, so filling it up is a separate step to
    // be done after the read.
    auto player = RecordJson::Read<PlayerData>(R"({"playerHeadsState":[1]})");
    ASSERT_TRUE(player) << player.error();
    ASSERT_EQ(GameConfig::HeadIconsItemIds.size(), 12u);  // 701 to 712
    player->LengthenHeadsState();
    // The 1 already stored keeps its place and eleven zeros follow it, so an icon unlocked before
    // the list grew stays unlocked.
    EXPECT_EQ(player->playerHeadsState, (std::vector<int32_t>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // the last icon now has its place: unlocking it is kept
    player->AddBag(712, 1, false, false);
    // Item 712 maps to index 712 - 701 = 11, the last of the twelve. A list of one entry would
    // have no such place.
    EXPECT_EQ(player->playerHeadsState[11], 1);
    // a list longer than the configuration is left as it is
    player->playerHeadsState.assign(14, 1);
    // Lengthening never shortens: 14 entries stay although 12 icons are configured, so no stored
    // state is thrown away.
    player->LengthenHeadsState();
    EXPECT_EQ(player->playerHeadsState.size(), 14u);
}

TEST_F(SaveFileTest, NoPlayerMeansNoSave) {
    // NewPlayer is not called here, so a building is placed while there is no player to fill the
    // second half of the save. No file may appear, not even one with the city alone.
    Build(100210);
    EXPECT_FALSE(SaveExists());
}

}  // namespace
