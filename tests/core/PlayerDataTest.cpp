// The player record's operations: currencies, rewards by item kind, the
// museum, heroes, stages, quests, prosperity gifts and advert buffs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EventCenter.h"
#include "core/GameDataManager.h"
#include "core/GameMain.h"
#include "core/PlayerData.h"
#include "data/GameItemTemplate.h"
#include "data/GameMuseumTemplate.h"
#include "data/GameQuestTemplate.h"
#include "data/MapcopyLevelTemplate.h"
#include "data/RolePropertyTemplate.h"
#include "support/LogCapture.h"
#include "support/SaveRecordsTest.h"

namespace {

// Hears ChangeStructureState broadcasts.
struct StateListener {
    std::vector<EventCenter::IntArray> heard;
    void OnChange(EventCenter::IntArray a) { heard.push_back(std::move(a)); }
    StateListener() {
        EventCenter::AddListener(EventCenter::EventType::ChangeStructureState, this,
                                 &StateListener::OnChange);
    }
    // The listener is a local of its test, so it has to sign off before it goes out of scope.
    ~StateListener() {
        EventCenter::RemoveListener(EventCenter::EventType::ChangeStructureState, this,
                                    &StateListener::OnChange);
    }
};

class PlayerDataTest : public testsupport::SaveRecordsTest {
protected:
    // Makes a hero from the data of role template 1000 and then overwrites the three fields that
    // the tests count by. The template is used without a null check, so the role tables must be
    // loaded first.
    std::shared_ptr<HeroData> NewHero(int32_t insId, int32_t quality, int32_t stars) {
        auto hero =
            std::make_shared<HeroData>(RolePropertyTemplateManager::GetRoleInfoTemplate(1000)->GetRoleData());
        hero->instanceId = insId;
        hero->quality = quality;
        hero->stars = stars;
        return hero;
    }
};

TEST_F(PlayerDataTest, ANewRecordHoldsTheStartingGoods) {
    PlayerData player;
    EXPECT_EQ(player.goldCoin, 50000);
    EXPECT_EQ(player.diamond, 200);
    ASSERT_EQ(player.produceBuffs.size(), 6u);
    for (const ProduceBuff& buff : player.produceBuffs) {
        EXPECT_EQ(buff.isRunning, 0);
        EXPECT_EQ(buff._speedupRatio, 10);
        EXPECT_EQ(buff.SpeedupSeconds, 120);
    }
    ASSERT_EQ(player.playerHeadsState.size(), GameConfig::HeadIconsItemIds.size());
    EXPECT_EQ(player.playerHeadsState[0], 1);
    // Exactly one head is unlocked at the start, and with the check above it is the first.
    EXPECT_EQ(std::count(player.playerHeadsState.begin(), player.playerHeadsState.end(), 1), 1);
    EXPECT_TRUE(player.bag.grids.empty());  // laid out by the login
}

TEST_F(PlayerDataTest, SpendingMoreThanIsHeldChangesAndSavesNothing) {
    PlayerData& player = NewPlayer();
    player.goldCoin = 100;
    testsupport::LogCapture log;
    // One coin too many is refused as a whole: the balance is not taken down to 0, and no save is
    // written.
    EXPECT_FALSE(player.DelGoldCoin(101));
    EXPECT_EQ(player.goldCoin, 100);
    EXPECT_FALSE(SaveExists());
    // Spending the exact balance is allowed, and here the save and the coin label follow.
    EXPECT_TRUE(player.DelGoldCoin(100));
    EXPECT_EQ(player.goldCoin, 0);
    EXPECT_TRUE(SaveExists());
    EXPECT_TRUE(log.Contains("coin label: 0"));

    // The save is removed so that the next checks show what DelDiamond writes, not what
    // DelGoldCoin left behind.
    RemoveSave();
    EXPECT_FALSE(player.DelDiamond(201));
    EXPECT_FALSE(SaveExists());
    EXPECT_TRUE(player.DelDiamond(200));
    EXPECT_EQ(player.diamond, 0);
    EXPECT_TRUE(log.Contains("diamond label: 0"));
    EXPECT_TRUE(SaveExists());

    // currencies stop at the end of their range
    player.goldCoin = INT32_MAX - 5;
    // INT32_MAX - 5 + 100 does not fit into 32 bits; the sum is held at INT32_MAX instead of
    // turning negative.
    player.AddGoldCoin(100, false, false);
    EXPECT_EQ(player.goldCoin, INT32_MAX);
}

TEST_F(PlayerDataTest, RewardsGoWhereTheirItemKindBelongs) {
    PlayerData& player = NewPlayer();
    // Collectibles are counted in collections the player already holds, so both are put in place
    // before any item arrives.
    player.museumItems.push_back(MuseumItemData::Make(*MuseumTemplateManager::GetMuseumTemplate(1)));
    player.museumItems.push_back(MuseumItemData::Make(*MuseumTemplateManager::GetMuseumTemplate(2)));
    testsupport::LogCapture log;

    // diamonds with a tip, saved although isSave is false
    player.AddBag(GameConfig::DIAMONDID, 5, false, true);
    EXPECT_EQ(player.diamond, 205);
    EXPECT_TRUE(SaveExists());
    EXPECT_EQ(log.Count("gain tip 2:"), 1);

    player.AddBag(GameConfig::GOLDCOINID, 300, false, false);
    EXPECT_EQ(player.goldCoin, 50300);
    // The last argument asks for the tip: false here, so the gold arrives without one.
    EXPECT_EQ(log.Count("gain tip 1:"), 0);

    // a collectible raises its collection's counter by the whole amount
    player.AddBag(612, 3, false, true);
    // Item 612 is the second of collection 1, so index 1 goes from 0 to 3. The other collection
    // stays untouched.
    EXPECT_EQ(player.museumItems[0].itemHadCount, (std::vector<int32_t>{0, 3, 0, 0, 0}));
    EXPECT_EQ(player.museumItems[1].itemHadCount, (std::vector<int32_t>{0, 0, 0, 0, 0}));
    EXPECT_EQ(log.Count("gain tip 5:"), 1);
    EXPECT_TRUE(log.Contains(" x3 "));
    // Currencies and collectibles take no grid in the bag.
    EXPECT_EQ(player.bag.GetHadItemGridsCount(), 0);

    // a head icon unlocks its place
    player.AddBag(705, 1, false, false);
    EXPECT_EQ(player.playerHeadsState[4], 1);

    // any other item and equipment go into the bag
    RemoveSave();
    player.AddBag(101, 20, false, false);
    EXPECT_EQ(player.bag.GetItemCountByTemplateId(101), 20);
    EXPECT_TRUE(SaveExists());  // the bag saves its own adds
    player.AddBag(2001, 1, false, true);
    EXPECT_EQ(player.bag.GetItemCountByTemplateId(2001), 1);
    EXPECT_EQ(log.Count("gain tip 3:"), 1);

    // an id of neither table adds nothing
    int32_t before = player.bag.GetHadItemGridsCount();
    player.AddBag(987654, 1, false, false);
    EXPECT_EQ(player.bag.GetHadItemGridsCount(), before);
}

TEST_F(PlayerDataTest, StageRewardsGoToTheBagWhenAllFitElseAllByMail) {
    PlayerData& player = NewPlayer();
    auto reward = [](int32_t id, int32_t count) {
        MapCopyOwn own;
        own.id = id;
        own.count = count;
        return own;
    };
    testsupport::LogCapture log;
    // Item 269 is paid out as gold, 50000 + 100, and needs no grid; the other two go into the bag.
    player.AddRewardItem(std::vector<MapCopyOwn>{reward(269, 100), reward(101, 5), reward(2001, 1)});
    EXPECT_EQ(player.goldCoin, 50100);
    EXPECT_EQ(player.bag.GetItemCountByTemplateId(101), 5);
    EXPECT_EQ(player.bag.GetItemCountByTemplateId(2001), 1);
    EXPECT_FALSE(log.Contains("bag-full mail"));

    // a bag with room for all but one: nothing goes in, everything by mail, the currencies still count
    player.bag.grids.resize(3);
    // Two of the three grids hold 101 and 2001, so one is free while 102 and 2002 need two. The
    // fit is judged for the whole reward, and so not even 102 goes in. The 10 diamonds are
    // credited at once.
    player.AddRewardItem(std::vector<MapCopyOwn>{reward(270, 10), reward(102, 5), reward(2002, 1)});
    EXPECT_EQ(player.diamond, 210);
    EXPECT_EQ(player.bag.GetItemCountByTemplateId(102), 0);
    EXPECT_EQ(player.bag.GetItemCountByTemplateId(2002), 0);
    EXPECT_TRUE(log.Contains("bag-full mail: "));
    // The mail carries just the two items; the diamonds were already paid and would otherwise
    // count twice.
    EXPECT_TRUE(
        log.Contains("\"attachmentItems\":[{\"itemId\":102,\"count\":5},{\"itemId\":2002,\"count\":1}]"));
    EXPECT_TRUE(log.Contains("toast: "));

    // only currencies never go by mail
    log.Clear();
    player.AddRewardItem(std::vector<MapCopyOwn>{reward(269, 1), reward(270, 1)});
    EXPECT_FALSE(log.Contains("bag-full mail"));
}

TEST_F(PlayerDataTest, AMuseumSetWaitingForItsRewardIsAnnounced) {
    PlayerData& player = NewPlayer();
    player.museumItems.push_back(MuseumItemData::Make(*MuseumTemplateManager::GetMuseumTemplate(1)));
    StateListener listener;
    // Four of the five items of the set: every add broadcasts, but the second number stays 0 as
    // long as the set is incomplete.
    for (int32_t item : {611, 612, 613, 614}) player.AddItem2Museum(item, 1, false);
    ASSERT_EQ(listener.heard.size(), 4u);
    EXPECT_EQ(listener.heard.back(), (EventCenter::IntArray{5, 0}));
    // The fifth item completes the set, and the second number turns to 1: a reward is waiting.
    player.AddItem2Museum(615, 2, false);
    EXPECT_EQ(listener.heard.back(), (EventCenter::IntArray{5, 1}));
    // The spare 615 makes no second set, since the other four items are there once. With one
    // reward taken, none is left to announce.
    player.museumItems[0].hadGetCount = 1;
    // Writing hadGetCount directly tells nobody, so the check is called by hand to send the new
    // state.
    player.CheckMuseumHadNotReward();
    EXPECT_EQ(listener.heard.back(), (EventCenter::IntArray{5, 0}));
}

TEST_F(PlayerDataTest, ANewHeroMovesIntoAFreeHeroHouse) {
    PlayerData& player = NewPlayer();
    // The house must stand before the heroes come, because AddHero looks for a free one at that
    // moment.
    auto house = Build(100227);
    player.AddHero(NewHero(1, 2, 1));
    player.AddHero(NewHero(2, 3, 2));
    auto first = player.GetHero(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(house->EnterHeroInsId, 1);
    EXPECT_EQ(first->heroHouseInsId, house->instanceId);
    EXPECT_TRUE(first->IsRestState());
    EXPECT_EQ(first->recoverStrengthTime, 60);  // the house template's recovery
    EXPECT_EQ(first->recoverStrengthValue, 5);
    // -1 means that the hero has no house. Being without one does not stop the hero from joining.
    EXPECT_EQ(player.GetHero(2)->heroHouseInsId, -1);  // the house was taken
    EXPECT_EQ(LocalDataManager::AddHeroInsIds(), (std::vector<int32_t>{1, 2}));

    EXPECT_EQ(player.GetHeroCount(), 2);
    // A quality of 0 counts every hero, and a star count of 0 does the same below.
    EXPECT_EQ(player.GetHeroCount(0), 2);
    EXPECT_EQ(player.GetHeroCount(3), 1);
    EXPECT_EQ(player.GetHeroCountByStars(0), 2);
    // Stars are matched exactly: the two-star hero is not counted for 1, where a minimum would
    // give 2.
    EXPECT_EQ(player.GetHeroCountByStars(1), 1);
    player.DelHero(1);
    EXPECT_EQ(player.GetHero(1), nullptr);
    EXPECT_EQ(player.GetHeroCount(), 1);
}

TEST_F(PlayerDataTest, TheCurrentChapterIsTheFirstWithAStageNotPassed) {
    PlayerData& player = NewPlayer();
    const auto& chapters = MapcopyLevelTemplateManager::mapcopyChapters;
    ASSERT_GE(chapters.size(), 2u);
    // Every stage of every chapter starts as passed, so the one reopened further down is the only
    // one that can change the answer.
    for (const ChapterConfig& chapter : chapters)
        for (int32_t level : chapter.GetLevelIds()) {
            auto stage = std::make_shared<MapcopyLevelInstance>(level);
            stage->lockState = MapcopyLevelInstance::LOCKSTATE_PASSLEVEL;
            player.mapcopylevels.push_back(stage);
        }
    // With nothing left to pass, the last chapter stays the current one, not a number past the
    // end.
    EXPECT_EQ(player.GetPlayerCurrChapterID(), static_cast<int32_t>(chapters.size()));
    EXPECT_TRUE(player.MapcopyCanShow(chapters.At(1).id));

    // Takes the third stage, so the second chapter must have at least three.
    int32_t secondChapterStage = chapters.At(1).GetLevelIds()[2];
    player.GetMapcopy(secondChapterStage)->lockState = MapcopyLevelInstance::LOCKSTATE_UNLOCK;
    // The search stops at the first chapter with an open stage, even though all later chapters are
    // passed.
    EXPECT_EQ(player.GetPlayerCurrChapterID(), 2);
    EXPECT_FALSE(player.MapcopyCanShow(chapters.At(1).id));
    // Ids that belong to no chapter, such as 0 and 999, are answered with true.
    EXPECT_TRUE(player.MapcopyCanShow(0));
    EXPECT_TRUE(player.MapcopyCanShow(999));

    testsupport::LogCapture log;
    // An unknown stage gives null and a log line, so a caller has to check the result before using
    // it.
    EXPECT_EQ(player.GetMapcopy(999), nullptr);
    EXPECT_TRUE(log.Contains("没有在 GameMain.player.mapcopylevels 找到关卡挂机数据"));
}

TEST_F(PlayerDataTest, StartingQuestsAreMadeOnlyForAPlayerWithoutQuests) {
    PlayerData& player = NewPlayer();
    size_t starting = 0;
    // The expected number is counted from the table, so new starting quests in the data do not
    // break the test. A preQuestId of -1 marks a quest with none before it.
    for (const GameQuestTemplate& quest : GameQuestTemplateManager::questtemplates)
        if (quest.preQuestId == -1) ++starting;
    player.InitQuest();
    EXPECT_EQ(player.questions.size(), starting);
    EXPECT_TRUE(player.HadMainQuest());

    // One remaining quest is enough to keep InitQuest from adding the starting ones again.
    player.questions.resize(1);
    player.InitQuest();
    EXPECT_EQ(player.questions.size(), 1u);
    // no two quests of one id
    player.AddQuestion(std::make_shared<QuestionInstance>(player.questions[0]->questId));
    EXPECT_EQ(player.questions.size(), 1u);
    player.RemoveQuestion(player.questions[0]->questId);
    EXPECT_TRUE(player.questions.empty());
}

TEST_F(PlayerDataTest, ProsperityGiftsOpenWithTheCitysProsperity) {
    PlayerData& player = NewPlayer();
    Build(100210);
    int32_t prosperity = GameDataManager::ProsperityValue();
    // A prosperity of 0 would make the comparison with the prices below say little.
    ASSERT_GT(prosperity, 0);
    // The next gift is the first one not yet claimed, whether or not the city's prosperity has
    // reached it.
    EXPECT_EQ(player.GetNextGiftItemId(), 531);
    player.CheckPropGiftState();
    size_t open = 0;
    for (size_t i = 0; i < 15; ++i) {
        // The gift item's price_Coin serves as the prosperity needed to open it, and reaching it
        // exactly is enough.
        int32_t price = ItemTemplateManager::GetGameItemTemplate(GameConfig::propsGift[i])->price_Coin;
        EXPECT_EQ(player.propGiftState[i], prosperity >= price ? 1 : 0) << i;
        open += prosperity >= price;
    }
    EXPECT_EQ(player.CanGetPropGift(), open > 0);

    // with fewer gifts configured, the places beyond them count as claimed
    GameConfig::propsGift = {531, 532};
    // State 2 means claimed, next to 0 for closed and 1 for open. The second gift is still
    // unclaimed, so it becomes the next one.
    player.SetPropGiftState(0, 2);
    EXPECT_FALSE(player.IsAllPropGiftGet());
    EXPECT_EQ(player.GetNextGiftItemId(), 532);
    player.SetPropGiftState(1, 2);
    EXPECT_TRUE(player.IsAllPropGiftGet());
    // When all are claimed, the item id comes back as 0 and the index as -1, and neither may be
    // used for a lookup.
    EXPECT_EQ(player.GetNextGiftItemId(), 0);
    EXPECT_EQ(player.GetLastGiftItemIndex(), -1);
}

TEST_F(PlayerDataTest, AdvertBuffsRunTheirSecondsAndAnswerByFamily) {
    PlayerData& player = NewPlayer();
    // delivery-time families: idle ratio 1, running 0.5 for 120 s
    EXPECT_FLOAT_EQ(player.GetProduceBuffRatio(1000), 1.0f);
    // The idle answer depends on the family: delivery times are multiplied, so 1 changes nothing,
    // while for production 0 means no bonus.
    EXPECT_FLOAT_EQ(player.GetProduceBuffRatio(1), 0.0f);
    player.StartProduceBuff(1000);
    EXPECT_TRUE(player.IsProduceBuffRun(1000));
    EXPECT_FLOAT_EQ(player.GetProduceBuffRatio(1000), 0.5f);
    EXPECT_EQ(player.GetProcudeBuffTime(1000), 120);
    // A family's number is not its slot: 3 has index 4, and below 1 has index 2 while 0 has index
    // 0. Code that reaches into produceBuffs must go through this lookup.
    EXPECT_EQ(player.GetProduceBuffIndex(3), 4);
    // production families take the configuration's percent and seconds (30 % for 600 s)
    player.StartProduceBuff(2);
    // The configured 30 percent comes back as the fraction 0.3.
    EXPECT_FLOAT_EQ(player.GetProduceBuffRatio(2), 0.3f);
    EXPECT_EQ(player.GetProcudeBuffTime(2), 600);
    EXPECT_EQ(player.GetProduceBuffIndex(0), 0);
    EXPECT_EQ(player.GetProduceBuffIndex(1), 2);

    // a running buff started again gets its full time back
    ProduceBuff& buff = player.produceBuffs[3];
    buff.SpeedupSeconds = 30;
    player.StartProduceBuff(1000);
    // The time is set back to the full 120 s, not added to the 30 s left, which would give 150.
    EXPECT_EQ(buff.SpeedupSeconds, 120);

    // one second per whole second of frame time, the rest dropped; it stops at 0
    buff.SpeedupSeconds = 2;
    buff.UpdataBuff(0.6f);
    EXPECT_EQ(buff.SpeedupSeconds, 2);
    // 0.6 + 0.6 makes 1.2 s, so one second is taken off and the 0.2 dropped. Were it kept, the
    // next 0.9 would make 1.1 and take off a second too early.
    buff.UpdataBuff(0.6f);
    EXPECT_EQ(buff.SpeedupSeconds, 1);
    buff.UpdataBuff(0.9f);
    EXPECT_EQ(buff.SpeedupSeconds, 1);
    // 0.9 + 0.2 passes one second again, which uses up the last one and ends the buff by itself.
    buff.UpdataBuff(0.2f);
    EXPECT_EQ(buff.SpeedupSeconds, 0);
    EXPECT_EQ(buff.isRunning, 0);
    EXPECT_FLOAT_EQ(player.GetProduceBuffRatio(1000), 1.0f);

    // families without a slot
    player.StartProduceBuff(7);
    EXPECT_FALSE(player.IsProduceBuffRun(7));
    EXPECT_EQ(player.GetProcudeBuffTime(7), 0);
    EXPECT_FLOAT_EQ(player.GetProduceBuffRatio(7), 0.0f);
}

TEST_F(PlayerDataTest, TimeAwayRunsDownTheBuffs) {
    ProduceBuff buff;
    buff.StartBuff(1001);
    buff.SpeedupSeconds = 100;
    // 250 s away is more than the 100 s left, so the time stops at 0, not at -150, and the buff
    // ends.
    buff.ApplyOfflineTime(250);
    EXPECT_EQ(buff.SpeedupSeconds, 0);
    EXPECT_EQ(buff.isRunning, 0);

    buff.StartBuff(1001);
    buff.ApplyOfflineTime(20);
    // StartBuff had put the full 120 s back, and 20 s away leave 100.
    EXPECT_EQ(buff.SpeedupSeconds, 100);
    EXPECT_EQ(buff.isRunning, 1);
    // a clock that went back gives no time
    buff.ApplyOfflineTime(-500);
    // Taking off -500 unchecked would have stretched the buff to 600 s.
    EXPECT_EQ(buff.SpeedupSeconds, 100);
    EXPECT_EQ(buff.isRunning, 1);
}

TEST_F(PlayerDataTest, WaterAndSteamCountFinishedBuildingsOnly) {
    PlayerData& player = NewPlayer();
    const BuildingTemplate* steam = nullptr;
    const BuildingTemplate* water = nullptr;
    // Takes the first building of each kind that yields something; with an output of 0, counted
    // and not counted would look alike. The loop runs by reference because the addresses kept must
    // point into the table, not at a copy.
    for (const BuildingTemplate& t : StructureTemplateManager::buildingDatas) {
        if (!steam && t.IsSteamStructure() && t.addSteam > 0) steam = &t;
        if (!water && t.IsWaterStructure() && t.addWater > 0) water = &t;
    }
    ASSERT_NE(steam, nullptr);
    ASSERT_NE(water, nullptr);
    auto works = Build(steam->id);
    auto tank = Build(water->id);
    EXPECT_EQ(player.SteamValue(), steam->addSteam);
    EXPECT_EQ(player.WaterValue(), water->addWater);
    // A building under construction gives the player no steam.
    works->State_Animation = StructureData::STATE_ANIM_CREATING;
    tank->State_Animation = StructureData::STATE_ANIM_UPGRADING;
    EXPECT_EQ(player.SteamValue(), 0);
    // The upgrading tank still counts in full, so for water an upgrade does not interrupt the
    // supply.
    EXPECT_EQ(player.WaterValue(), water->addWater);
    // This total differs from player.SteamValue, which is 0 at the same moment, so the two cannot
    // stand in for each other.
    EXPECT_EQ(GameDataManager::SteamValue(), steam->addSteam);  // the city's total counts both
}

}  // namespace
