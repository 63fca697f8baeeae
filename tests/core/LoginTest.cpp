// The login's rules on a loaded map with the game clock held: reading a save
// or a login answer, the new day, the time away, the new city's layout and
// the save read back through the login.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "city/MapBuildingManager.h"
#include "core/GameDataManager.h"
#include "core/GameMain.h"
#include "core/GameSetup.h"
#include "core/LoadedGame.h"
#include "core/LocalDataManager.h"
#include "core/ResourcesManager.h"
#include "data/GameConfig.h"
#include "data/GameQuestTemplate.h"
#include "data/RolePropertyTemplate.h"
#include "devtools/CityGameDemo.h"
#include "devtools/DemoScenes.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/platform/Analytics.h"
#include "engine/records/RecordJson.h"
#include "engine/storage/KeyValueStore.h"
#include "support/LogCapture.h"
#include "support/SaveRecordsTest.h"

using engine::RecordJson;

namespace {

// Unix times of the game clock for a moment of UTC+8.
int32_t China(int y, unsigned mo, unsigned d, int h, int m, int s) {
    std::chrono::sys_days date{std::chrono::year{y} / std::chrono::month{mo} / std::chrono::day{d}};
    return static_cast<int32_t>(date.time_since_epoch().count() * 86400 + h * 3600 + m * 60 + s - 28800);
}

class LoginTest : public testsupport::SaveRecordsTest {
protected:
    void SetUp() override {
        SaveRecordsTest::SetUp();
        core::RegisterGame();
        devtools::RegisterDeveloperScenes();
        auto loaded = devtools::LoadLikeTheLaunch();
        ASSERT_TRUE(loaded) << loaded.error();
        PlayerDataHooks::HoldClock(kClock);
    }
    void TearDown() override {
        ResourcesManager::Clear();
        MapBuildingManager::ResetInstance();
        SaveRecordsTest::TearDown();
    }
    // The game forgotten (records, grid, map) and the launch's loads run again, as a new run would.
    static void ForgetGame() {
        ResetRecords();
        auto loaded = devtools::LoadLikeTheLaunch();
        ASSERT_TRUE(loaded) << loaded.error();
    }
    // Logs in with the text and runs the rebuild to its end.
    void LoginWith(const std::string& text) {
        ASSERT_TRUE(GameDataManager::InitStructureNew(text));
        for (int i = 0; i < 200 && GameDataManager::IsRebuilding(); ++i) Frames(1);
        ASSERT_FALSE(GameDataManager::IsRebuilding());
    }
    // A new player's first start, then the records emptied as a quit would.
    std::string FirstStartSave() {
        LoginWith("fail");
        return SaveText();
    }
    static bool Sent(const std::string& eventName) {
        std::ifstream in(engine::Analytics::LogPath());
        for (std::string line; std::getline(in, line);)
            if (nlohmann::json::parse(line)["name"] == eventName) return true;
        return false;
    }
    // The save text of the current records (as SavePlayerData writes it) without saving.
    static std::string SaveOfRecords() {
        return RecordJson::Write(GameDataManager::gameData) + "|" + RecordJson::Write(*GameMain::player);
    }
};

TEST_F(LoginTest, TheAnswerFailMakesANewPlayerInANewCity) {
    LoginWith("fail");
    PlayerData& player = *GameMain::player;
    EXPECT_EQ(player.goldCoin, 50000);
    EXPECT_EQ(player.diamond, 200);
    EXPECT_FALSE(player.bag.grids.empty());  // the first extension's slots
    ASSERT_EQ(GameDataManager::buildings().size(), 1 + GameConfig::initStructures.size() / 3);
    EXPECT_TRUE(GameDataManager::HadTownHall());
    StructureData* bank = GameDataManager::GetBank();
    ASSERT_NE(bank, nullptr);
    EXPECT_EQ(bank->depot.GetItemCount(GameConfig::TEMPCOINID), 50000);
    EXPECT_TRUE(Sent("LoadingEnd_First"));
    EXPECT_FALSE(Sent("LoadingEnd"));
    EXPECT_EQ(SaveText(), SaveOfRecords());
}

TEST_F(LoginTest, OnlyFailOrEmptyHalvesMakeRecordsNewAndAnythingUnreadableChangesNothing) {
    // "fail", or nothing on either side of the bar: a new player and city.
    for (const std::string answer : {"fail", "|"}) {
        ForgetGame();
        LoginWith(answer);
        EXPECT_EQ(GameMain::player->goldCoin, 50000) << answer;
        EXPECT_EQ(GameDataManager::buildings().size(), 1 + GameConfig::initStructures.size() / 3) << answer;
    }
    // No save (an empty answer, a proxy's page, a cut answer) or a half that is there but
    // broken: false, and the records stay as they were.
    const std::string before = SaveOfRecords();
    for (const std::string answer :
         {"", "no bar here", "<html><body>Sign in</body></html>", "fai", "{\"buildings\":[",
          "{\"buildings\":[|{}", "{}|{\"goldCoin\":", "{}|[1,2]", "null|{}"}) {
        testsupport::LogCapture log;
        EXPECT_FALSE(GameDataManager::InitStructureNew(answer)) << answer;
        EXPECT_EQ(SaveOfRecords(), before) << answer;
        EXPECT_FALSE(GameDataManager::IsRebuilding());
    }
}

TEST_F(LoginTest, ABarInTheTownsNameReadsBackWhole) {
    FirstStartSave();
    StructureData* hall = GameDataManager::buildings()[0].get();
    hall->StructurName = "市政厅|Quorvane \"Old\" Town|";
    GameMain::player->goldCoin = 4321;
    GameDataManager::SavePlayerData();
    std::string save = SaveText();
    ForgetGame();
    LoginWith(save);
    EXPECT_EQ(GameDataManager::buildings()[0]->StructurName, "市政厅|Quorvane \"Old\" Town|");
    EXPECT_EQ(GameMain::player->goldCoin, 4321);
    EXPECT_EQ(GameDataManager::buildings().size(), 1 + GameConfig::initStructures.size() / 3);
}

TEST_F(LoginTest, AnEmptyCityWithAStoredPlayerGetsANewCityAroundThePlayer) {
    PlayerData stored;
    stored.goldCoin = 1234;
    stored.diamond = 7;
    stored.lastSaveTime = kClock;
    stored.bag.InitBagGrids();
    LoginWith("|" + RecordJson::Write(stored));
    EXPECT_EQ(GameMain::player->goldCoin, 1234);
    EXPECT_EQ(GameMain::player->diamond, 7);
    EXPECT_TRUE(GameDataManager::HadTownHall());
    EXPECT_EQ(GameDataManager::buildings().size(), 1 + GameConfig::initStructures.size() / 3);
    EXPECT_EQ(GameDataManager::roadList().size(), GameConfig::initRoads.size() / 2);
    EXPECT_TRUE(Sent("LoadingEnd_First"));
}

TEST_F(LoginTest, ANewDayBeginsAtMidnightInUtcPlusEightAndNeverBackwards) {
    struct Case {
        int32_t lastSave, now;
        bool newDay;
    };
    const Case cases[] = {
        {China(2024, 5, 1, 23, 59, 50), China(2024, 5, 2, 0, 0, 10), true},   // over midnight
        {China(2023, 12, 31, 12, 0, 0), China(2024, 1, 1, 8, 0, 0), true},    // over the new year
        {China(2024, 1, 31, 22, 0, 0), China(2024, 2, 1, 1, 0, 0), true},     // over a month's end
        {China(2024, 5, 2, 0, 0, 10), China(2024, 5, 2, 23, 59, 59), false},  // the same day
        {China(2024, 4, 10, 9, 0, 0), China(2024, 3, 20, 9, 0, 0), false},    // the clock went back
        {China(2024, 5, 2, 0, 0, 10), China(2024, 5, 1, 23, 59, 50), false},  // back over midnight
        {China(2024, 5, 1, 7, 59, 0), China(2024, 5, 1, 8, 1, 0), false},     // midnight in UTC is no new day
    };
    for (const Case& c : cases) {
        PlayerDataHooks::HoldClock(c.now);
        EXPECT_EQ(GameDataManager::ChangeDay(c.lastSave), c.newDay) << c.lastSave << " -> " << c.now;
    }
}

TEST_F(LoginTest, ANewDayStartsTheDailyQuestsAndCountersOver) {
    const int32_t lastSave = China(2024, 5, 1, 23, 59, 50);
    PlayerDataHooks::HoldClock(lastSave);
    FirstStartSave();
    PlayerData& player = *GameMain::player;
    StructureData* farm = GameDataManager::buildings()[3].get();
    farm->AdsCanShowcountEveryDay = 7;
    farm->AdsCanSpeedupCreateAndUpgrade = 3;
    player.adsGetDiamonCount = 12;
    LocalDataManager::PiaoFuBoxTodayGetNum(4);
    std::shared_ptr<QuestionInstance> daily, main;
    for (const auto& quest : player.questions) {
        const GameQuestTemplate* t = GameQuestTemplateManager::GetGameQuestTemplate(quest->questId);
        if (!t || quest->questConditions.empty()) continue;
        // (not the check-in, which the login itself counts again)
        if (!daily && t->questType == EnumValue(GameConfig::QuestType::Daily) &&
            t->triggers[0] != EnumValue(GameConfig::QuestTrigger::UserLogin))
            daily = quest;
        if (!main && t->questType == EnumValue(GameConfig::QuestType::MainQuest)) main = quest;
    }
    ASSERT_TRUE(daily && main);
    for (auto* q : {daily.get(), main.get()}) {
        q->questConditions[0].nowAmount = 5;
        q->isFinish = GameConfig::QUESTSTATE_FINISHED;
    }
    GameDataManager::SavePlayerData();
    std::string save = SaveText();

    auto loginAt = [&](int32_t now) {
        ForgetGame();
        PlayerDataHooks::HoldClock(now);
        LoginWith(save);
    };
    // Five seconds later, on the same day: nothing starts over.
    loginAt(lastSave + 5);
    EXPECT_EQ(GameDataManager::buildings()[3]->AdsCanShowcountEveryDay, 7);
    EXPECT_EQ(GameMain::player->adsGetDiamonCount, 12);

    // Twenty seconds later, past midnight.
    testsupport::LogCapture log;
    loginAt(lastSave + 20);
    PlayerData& next = *GameMain::player;
    EXPECT_TRUE(log.Contains("ChangeDayChangeDayChangeDay"));
    EXPECT_EQ(GameDataManager::buildings()[3]->AdsCanShowcountEveryDay, 0);
    EXPECT_EQ(GameDataManager::buildings()[3]->AdsCanSpeedupCreateAndUpgrade, 0);
    EXPECT_EQ(next.adsGetDiamonCount, 0);
    EXPECT_EQ(LocalDataManager::PiaoFuBoxTodayGetNum(), 0);
    EXPECT_EQ(next.GetQuestion(daily->questId)->questConditions[0].nowAmount, 0);
    EXPECT_EQ(next.GetQuestion(daily->questId)->isFinish, GameConfig::QUESTSTATE_UNFINISHED);
    EXPECT_EQ(next.GetQuestion(main->questId)->questConditions[0].nowAmount, 5);  // main quests stay
}

TEST_F(LoginTest, TheTavernHearsOfTheNewDayAtTheEndOfTheRebuild) {
    const int32_t lastSave = China(2024, 5, 1, 23, 59, 50);
    PlayerDataHooks::HoldClock(lastSave);
    FirstStartSave();
    Build(100259, 42, 30)->jiuguanData.refreshCount = 2;  // a tavern with two refreshes today, saved
    std::string save = SaveText();
    ForgetGame();
    PlayerDataHooks::HoldClock(lastSave + 20);
    LoginWith(save);
    // The new day: no refreshes made, a fresh countdown and offer.
    const StructureData* tavern = GameDataManager::GetJiuguan();
    ASSERT_NE(tavern, nullptr);
    EXPECT_EQ(tavern->jiuguanData.refreshCount, 0);
    EXPECT_EQ(tavern->jiuguanData.heros.size(), 3u);
    EXPECT_GT(tavern->jiuguanData.currentTime, 1100);
    EXPECT_LE(tavern->jiuguanData.currentTime, 1200);
}

TEST_F(LoginTest, TheTimeAwayRunsDownTheBuffsRestoresRestingHeroesAndPaysCoins) {
    BuildingTemplate* house = AddBuildingTemplate(990001, EnumValue(GameConfig::SMALLTYPES::HeroHouse));
    house->recoveryHpTime = 600;
    house->recoveryHpValue = 5;
    FirstStartSave();
    PlayerData& player = *GameMain::player;
    auto lodge = Build(990001, 44, 30);
    auto resting =
        std::make_shared<HeroData>(RolePropertyTemplateManager::GetRoleInfoTemplate(1000)->GetRoleData());
    resting->instanceId = 1;
    resting->strengthMax = 100;
    resting->strength = 50;
    player.herosData.push_back(resting);
    lodge->SetHerohouseFinded(*resting);
    auto full = std::make_shared<HeroData>(*resting);
    full->instanceId = 2;
    full->strength = 90;  // a second house would cap it
    auto other = Build(990001, 47, 30);
    player.herosData.push_back(full);
    other->SetHerohouseFinded(*full);
    player.StartProduceBuff(2);
    player.produceBuffs[PlayerData::GetProduceBuffSlot(2)].SpeedupSeconds = 100;
    player.GoldcoinAverageValue = 0.5f;
    GameDataManager::SavePlayerData();
    std::string save = SaveText();

    struct Case {
        int32_t away;
        int32_t strength, fullStrength, buffSeconds, buffRunning, coins;
        bool neverSaved = false;  // the save's lastSaveTime is 0
    };
    const Case cases[] = {
        {3600, 80, 100, 0, 0, 1800},                                 // six recoveries of 5; the buff ran out
        {250, 50, 90, 0, 0, 125},                                    // no whole recovery yet
        {30, 50, 90, 70, 1, 15},         {-500, 50, 90, 100, 1, 0},  // the clock went back: no time away
        {3600, 50, 90, 100, 1, 0, true},  // never saved before: 1970 is no last visit
    };
    for (const Case& c : cases) {
        ForgetGame();
        PlayerDataHooks::HoldClock(kClock + c.away);
        std::string text = save;
        if (c.neverSaved) {
            const size_t bar = save.find('|');
            auto p = RecordJson::Read<PlayerData>(save.substr(bar + 1));
            ASSERT_TRUE(p);
            p->lastSaveTime = 0;
            text = save.substr(0, bar + 1) + RecordJson::Write(*p);
        }
        testsupport::LogCapture log;
        LoginWith(text);
        PlayerData& p = *GameMain::player;
        EXPECT_EQ(GameDataManager::OfflineTime(), c.neverSaved ? 0 : std::max(c.away, 0));
        EXPECT_EQ(p.GetHero(1)->strength, c.strength) << c.away;
        EXPECT_EQ(p.GetHero(2)->strength, c.fullStrength) << c.away;
        const ProduceBuff& buff = p.produceBuffs[PlayerData::GetProduceBuffSlot(2)];
        EXPECT_EQ(buff.SpeedupSeconds, c.buffSeconds) << c.away;
        EXPECT_EQ(buff.isRunning, c.buffRunning) << c.away;
        EXPECT_TRUE(log.Contains("offlinegoldcount =" + std::to_string(c.coins))) << c.away;
    }
}

TEST_F(LoginTest, OfflineCoinsAreTheAverageTimesTheSecondsTruncatedAndBounded) {
    struct Case {
        float average;
        int32_t seconds;
        int32_t coins;
    };
    const Case cases[] = {
        {0.5f, 3600, 1800}, {0.1f, 10, 1},        {0.7f, 3, 2}, {0, 100000, 0},
        {-2, 50, 0},        {3e9f, 2, INT32_MAX}, {0.5f, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameDataManager::OfflineGoldCount(c.average, c.seconds), c.coins)
            << c.average << " x " << c.seconds;
}

TEST_F(LoginTest, ACityReadByTheLoginAndSavedAgainIsTheSameToTheByte) {
    // The same clock: no time away, no new day. The rebuild stamps the login
    // time on every building and changes nothing else, so a second pass gives the same bytes.
    auto expectRoundTrip = [&](const std::string& save, size_t buildingCount) {
        ForgetGame();
        LoginWith(save);
        const std::string second = SaveText();
        EXPECT_EQ(GameDataManager::buildings().size(), buildingCount);
        std::string stamped = save;
        for (size_t at = 0; (at = stamped.find("\"LoginTime\":0,", at)) != std::string::npos;)
            stamped.replace(at, 14, "\"LoginTime\":" + std::to_string(kClock) + ",");
        EXPECT_EQ(second, stamped);
        ForgetGame();
        LoginWith(second);
        EXPECT_EQ(SaveText(), second);
    };
    // A new city as the first start leaves it.
    expectRoundTrip(FirstStartSave(), 1 + GameConfig::initStructures.size() / 3);

    PlayerData& player = *GameMain::player;
    player.AddHero(SampleHero());
    player.AddBag(101, 1500, false, false);
    player.AddBag(2001, 1, false, true);
    player.wareHouseDepot.Add(101, 50);
    player.mapcopylevels.push_back(std::make_shared<MapcopyLevelInstance>(1));
    player.mapcopylevels[0]->lockState = MapcopyLevelInstance::LOCKSTATE_UNLOCK;
    player.GoldcoinAverageValue = 0.1f;
    player.StartProduceBuff(1001);
    ASSERT_FALSE(player.questions.empty());
    for (auto& condition : player.questions[0]->questConditions) condition.nowAmount = 3;
    Build(100259, 42, 30);
    GameDataManager::buildings()[0]->StructurName = "新城|Quorvane";
    GameDataManager::SavePlayerData();
    const std::string first = SaveText();
    ASSERT_NE(first.find("\"GoldcoinAverageValue\":0.100000001490116"), std::string::npos);
    ASSERT_NE(first.find("\\u65B0\\u57CE|Quorvane"), std::string::npos);

    // A city with heroes, bag items, stored goods, stages, quests and one more building.
    expectRoundTrip(first, 2 + GameConfig::initStructures.size() / 3);
}

}  // namespace

namespace {

// What a loaded game holds that the next login must not find.
std::string GameSnapshot() {
    std::string out =
        "player " + (GameMain::player ? RecordJson::Write(*GameMain::player) : std::string("none"));
    out += "\ncity " + RecordJson::Write(GameDataManager::gameData);
    out += "\naway " + std::to_string(GameDataManager::OfflineTime());
    out += "\nproducts " + RecordJson::Write(LocalDataManager::openProductIds);
    const OccupancyGrid& grid = GameDataManager::Grid();
    out += "\ngrid " + std::to_string(grid.rows()) + "x" + std::to_string(grid.columns()) + "\n";
    for (int32_t x = 0; x < grid.rows(); ++x) {
        for (int32_t y = 0; y < grid.columns(); ++y)
            out += std::to_string(grid.Flag(x, y)) + ":" + std::to_string(grid.Path(x, y)) + " ";
        out += "\n";
    }
    return out;
}

}  // namespace

TEST_F(LoginTest, AForgottenCityLeavesNothingForTheNextOne) {
    // The second player's game as a run of its own loads it.
    PlayerData second;
    second.goldCoin = 777;
    second.lastSaveTime = kClock - 30;
    second.bag.InitBagGrids();
    const std::string secondSave = "|" + RecordJson::Write(second);
    LoginWith(secondSave);
    const std::string alone = GameSnapshot();
    ASSERT_NE(alone.find("away 30\n"), std::string::npos);

    // The first city: other gold, a building moved, an hour away, a product opened.
    ForgetGame();
    FirstStartSave();
    GameMain::player->goldCoin = 4321;
    GameDataManager::buildings()[3]->mapX += 6;
    GameMain::player->lastSaveTime = kClock - 3600;
    std::string first =
        RecordJson::Write(GameDataManager::gameData) + "|" + RecordJson::Write(*GameMain::player);
    ForgetGame();
    LoginWith(first);
    LocalDataManager::openProductIds.push_back(555);
    ASSERT_EQ(GameDataManager::OfflineTime(), 3600);
    ASSERT_NE(GameSnapshot(), alone);
    engine::GameObject* map = engine::SceneManager::FindObject(MapBuildingManager::tileMapParent, true);
    ASSERT_NE(map, nullptr);
    ASSERT_GT(map->childCount(), 0);

    // Forgotten, nothing of it is left; the second game loads as it did alone.
    LoadedGame::Forget();
    // Its buildings leave the map with it: they hold records and templates that are gone.
    EXPECT_EQ(engine::SceneManager::FindObject(MapBuildingManager::tileMapParent, true), nullptr);
    EXPECT_EQ(GameMain::player, nullptr);
    EXPECT_TRUE(GameDataManager::buildings().empty());
    EXPECT_TRUE(GameDataManager::roadList().empty());
    EXPECT_EQ(GameDataManager::OfflineTime(), 0);
    EXPECT_TRUE(LocalDataManager::openProductIds.empty());
    EXPECT_TRUE(GameDataManager::Grid().empty());
    EXPECT_FALSE(GameDataManager::IsRebuilding());
    ForgetGame();
    LoginWith(secondSave);
    EXPECT_EQ(GameSnapshot(), alone);
}

TEST_F(LoginTest, CoinsEarnedAwayArePaidIntoTheBankAndOutliveTheNextLaunch) {
    FirstStartSave();
    StructureData* bank = GameDataManager::GetBank();
    ASSERT_NE(bank, nullptr);
    const int32_t stock = bank->GetBuildingTemplate()->stock;
    ASSERT_GT(stock, 1000);
    struct Case {
        int32_t held;      // the stored "TempCoins" at the launch
        int32_t expected;  // in the bank afterwards: held + 2 coins a second for 100 s, up to the stock
    };
    for (const Case& c : {Case{700, 900}, Case{stock - 50, stock}}) {
        GameMain::player->GoldcoinAverageValue = 2.0f;
        GameMain::player->lastSaveTime = kClock - 100;
        const std::string save =
            RecordJson::Write(GameDataManager::gameData) + "|" + RecordJson::Write(*GameMain::player);
        ForgetGame();
        engine::KeyValueStore::SetInt(GameConfig::TempCoinSaveCount, c.held);
        testsupport::LogCapture log;
        LoginWith(save);
        bank = GameDataManager::GetBank();
        EXPECT_EQ(bank->depot.GetItemCount(GameConfig::TEMPCOINID), c.expected) << c.held;
        EXPECT_EQ(engine::KeyValueStore::GetInt(GameConfig::TempCoinSaveCount, 0), c.expected) << c.held;
        // The offline reward shows what went in: the stock may take less than was earned.
        EXPECT_TRUE(log.Contains(" x" + std::to_string(c.expected - c.held)))
            << "the offline reward is shown";

        // The next launch, with no time away, finds the coins where they were.
        const std::string next = SaveText();
        ForgetGame();
        LoginWith(next);
        EXPECT_EQ(GameDataManager::GetBank()->depot.GetItemCount(GameConfig::TEMPCOINID), c.expected)
            << c.held;
    }
}
