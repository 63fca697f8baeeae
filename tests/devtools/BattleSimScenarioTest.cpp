// The battle developer scene, as the program runs it against the local
// server: a first launch makes the player, the test prepares the save through
// the records (a barracks, soldiers, heroes), then "battlesim" fights a stage
// on it. Checked: its report, the save it leaves, the server's copy and mail,
// and the scene dump.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "army/battle/BattleReport.h"
#include "army/battle/StageBattle.h"
#include "core/GameData.h"
#include "core/PlayerData.h"
#include "data/GameConfig.h"
#include "data/MapcopyLevelTemplate.h"
#include "data/RolePropertyTemplate.h"
#include "engine/records/JsonText.h"
#include "engine/records/RecordJson.h"
#include "engine/storage/Files.h"
#include "support/LocalServer.h"
#include "support/SaveRecordsTest.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Both server options get the same address, since LocalServer plays both parts. The call waits for
// the program to end, and "2>&1" comes after the redirection so that errors land in the same log.
// The result is the raw status of std::system; the callers take 0 as success.
int RunGame(const testsupport::LocalServer& server, const fs::path& data, const std::string& args,
            const fs::path& log) {
    std::string command = std::string(QUORVANE_BINARY_DIR) +
                          "/quorvane --headless --size 480x270 --persistent-dir " + data.string() +
                          " --file-server " + server.baseUrl() + " --game-server " + server.baseUrl() + " " +
                          args + " > " + log.string() + " 2>&1";
    return std::system(command.c_str());
}

// The save file is these two records as JSON, the city first and the player second, with a '|'
// between them. ReadSave and WriteSave must keep that order.
struct Save {
    GameData city;
    PlayerData player;
};

Save ReadSave(const fs::path& file) {
    std::string text = testsupport::ReadFile(file);
    // The bar is searched outside strings because a text inside a record may hold a '|' of its
    // own, and cutting there would break both halves.
    size_t bar = engine::JsonText::FindOutsideStrings(text, '|');
    EXPECT_NE(bar, std::string::npos);
    auto city = engine::RecordJson::Read<GameData>(std::string_view(text).substr(0, bar));
    auto player = engine::RecordJson::Read<PlayerData>(std::string_view(text).substr(bar + 1));
    // EXPECT and not ASSERT, because ASSERT returns without a value and this function must give
    // one. A half that cannot be read becomes an empty record, so the test goes on but is already
    // marked as failed.
    EXPECT_TRUE(city && player);
    return {city ? std::move(*city) : GameData{}, player ? std::move(*player) : PlayerData{}};
}

void WriteSave(const fs::path& file, const Save& save) {
    testsupport::WriteFile(
        file, engine::RecordJson::Write(save.city) + "|" + engine::RecordJson::Write(save.player));
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

// Control runs in one line through a test: SetUp copies the launched folder, Prepare and WriteSave
// change the save in that copy, Fight runs the program on it, and Report, Shown and Log read what
// it left. The server is shared by the whole suite, so what one test sends there is still there in
// the next.
class BattleSimScenarioTest : public testsupport::SaveRecordsTest {
protected:
    // One first launch for the suite; each test fights on its own copy of its data folder.
    static void SetUpTestSuite() {
        server_ = std::make_unique<testsupport::LocalServer>();
        // The content has to be on the server before the launch, because the program fetches its
        // files from there.
        engine::Files::CopyFolder(QUORVANE_DEFAULT_CONTENT_DIR, server_->contentDir().string());
        first_ = std::make_unique<testsupport::TempDir>();
        // The first launch stops at a confirmation, so the script presses its button and then
        // waits for the city. Without the tap the launch would not reach GameMain and there would
        // be no save to copy.
        testsupport::WriteFile(*first_ / "update.script",
                               "wait-for GameInit/RetryConfirm/BtnRetry 100000\n"
                               "tap-object GameInit/RetryConfirm/BtnRetry\n"
                               "wait-for GameMain 100000\n"
                               "wait 300\n");
        // The outcome is only noted here; SetUp asserts it in each test, so a failed launch shows
        // its log there instead of as an unclear missing file.
        launched_ = RunGame(*server_, *first_ / "data", "--script " + (*first_ / "update.script").string(),
                            *first_ / "first.log") == 0;
    }
    static void TearDownTestSuite() {
        // Static members would otherwise live until the program exits, and the folder and the
        // server with them.
        first_.reset();
        server_.reset();
    }
    void SetUp() override {
        SaveRecordsTest::SetUp();
        ASSERT_TRUE(launched_) << testsupport::ReadFile(*first_ / "first.log");
        data_ = dir_ / "data";
        ASSERT_TRUE(engine::Files::CopyFolder((*first_ / "data").string(), data_.string()));
        // The file "username" holds the player's id, which names the player's file in the server's
        // store and later addresses the mailbox.
        playerId_ = testsupport::ReadFile(data_ / "username");
        // Taken before any fight, so that a test can compare the server's copy afterwards byte for
        // byte.
        serverPlayer_ = testsupport::ReadFile(server_->storeDir() / (playerId_ + ".player.json"));
    }

    // The new player's save with a barracks, these soldiers and heroes.
    Save Prepare(const std::array<int32_t, 4>& soldiers,
                 const std::vector<std::shared_ptr<HeroData>>& heroes) {
        // ReadSave gives the new player's real save, so everything not set below stays as the
        // first launch made it. Nothing is written here: the caller must pass the result to
        // WriteSave before Fight.
        Save save = ReadSave(data_ / "playerdata");
        EXPECT_EQ(save.player.mapcopylevels.size(), MapcopyLevelTemplateManager::mapcopyLevels.size());
        auto barracks = std::make_shared<StructureData>();
        barracks->InitBuildData(100027);
        barracks->instanceId = 900;
        barracks->mapX = 20;
        barracks->mapY = 20;
        save.city.buildings.push_back(barracks);
        // Old entries go first, so that index i in the save is the kind soldiers[i] counts; the
        // tests read index 0 on that ground.
        save.player.soldierUpgradeInstances.clear();
        for (int32_t i = 0; i < 4; ++i) {
            SoldierUpgradeInstance r = SoldierUpgradeInstance::Make(i, GameConfig::SoldierIds[i]);
            r.soldierCount = soldiers[static_cast<size_t>(i)];
            save.player.soldierUpgradeInstances.push_back(r);
        }
        save.player.herosData = heroes;
        return save;
    }
    static std::shared_ptr<HeroData> Ada() {
        auto ada =
            std::make_shared<HeroData>(RolePropertyTemplateManager::GetRoleInfoTemplate(1000)->GetRoleData());
        // This is the id that "battlesim.heroes=1" and GetHero(1) refer to. Each call builds a new
        // record, so tests do not share a changed hero.
        ada->instanceId = 1;
        ada->name = "Ada";
        ada->skill1 = 3001;
        ada->skill2 = 3102;
        ada->SetHeroState(GameConfig::HeroWorkState::Rest);
        return ada;
    }

    // Runs "battlesim"; its report lines and the scene dump's texts by path.
    int Fight(const std::string& settings) {
        // The dump must wait for the Done object, because its text is what Shown() looks for; a
        // dump taken earlier would not hold it.
        testsupport::WriteFile(dir_ / "sim.script", "wait-for BattleSim/Done 100000\ndump-scene " +
                                                        (dir_ / "dump.json").string() + "\n");
        return RunGame(*server_, data_,
                       "--scene battlesim --set battlesim.report=" + (dir_ / "report.jsonl").string() + " " +
                           settings + " --script " + (dir_ / "sim.script").string(),
                       dir_ / "sim.log");
    }
    std::vector<std::string> Report() const { return Lines(testsupport::ReadFile(dir_ / "report.jsonl")); }
    std::string Shown() const {
        nlohmann::json dump = nlohmann::json::parse(testsupport::ReadFile(dir_ / "dump.json"));
        // Gives an empty string when the object or its text is missing, so a comparison fails with
        // a clear message and no exception.
        for (const auto& o : dump["objects"])
            if (o["path"] == "BattleSim/Done" && o.contains("text")) return o["text"];
        return "";
    }
    std::string Log() const { return testsupport::ReadFile(dir_ / "sim.log"); }

    static inline std::unique_ptr<testsupport::LocalServer> server_;
    static inline std::unique_ptr<testsupport::TempDir> first_;
    static inline bool launched_ = false;
    testsupport::TempDir dir_;
    fs::path data_;
    std::string playerId_, serverPlayer_;
};

TEST_F(BattleSimScenarioTest, AdaAndTenInfantryWinTheFirstStage) {
    WriteSave(data_ / "playerdata", Prepare({10, 0, 0, 0}, {Ada()}));
    ASSERT_EQ(Fight("--set battlesim.stage=1 --set battlesim.heroes=1 --set battlesim.soldiers=10,0,0,0"), 0)
        << Log();
    std::vector<std::string> report = Report();
    // Eleven fights give one line each and the result adds one more, hence 12.
    ASSERT_EQ(report.size(), 12u) << Log();
    EXPECT_EQ(report.back(), R"({"result":2,"fights":11,"victory":true})");
    EXPECT_EQ(nlohmann::json::parse(report[0])["type"], 1);
    EXPECT_EQ(Shown(), "stage 1: victory after 11 fights");

    Save after = ReadSave(data_ / "playerdata");
    // A new player starts with 50000, as the defeat below also shows by leaving that sum, so the
    // stage paid 500.
    EXPECT_EQ(after.player.goldCoin, 50500);
    EXPECT_EQ(after.player.bag.GetItemCountByTemplateId(401), 1);
    // The won stage goes to 2 and the following one to 1. In the defeat test stage 2 stays at 0,
    // so a loss opens nothing.
    EXPECT_EQ(after.player.GetMapcopy(1)->lockState, 2);
    EXPECT_EQ(after.player.GetMapcopy(2)->lockState, 1);
    // A battle costs 6 strength whether it is won or lost: 140 becomes 134 here, and the fixture's
    // 100 becomes 94 after its defeat.
    EXPECT_EQ(after.player.GetHero(1)->strength, 140 - 6);
    EXPECT_EQ(after.player.soldierUpgradeInstances[0].soldierCount, 10) << "her passives keep every soldier";
    // The extra building is the barracks from Prepare; the count to compare with comes from the
    // untouched folder of the first launch.
    EXPECT_EQ(after.city.buildings.size(),
              ReadSave(first_->path() / "data" / "playerdata").city.buildings.size() + 1)
        << "the city is kept";
    // the server's copy is the city's to upload: untouched here
    EXPECT_EQ(testsupport::ReadFile(server_->storeDir() / (playerId_ + ".player.json")), serverPlayer_);
}

TEST_F(BattleSimScenarioTest, TheFixtureIsFoughtLineForLineAsInTheRules) {
    // All fighting values are set by hand instead of taken from the template as for Ada, so the
    // result can be compared with fixed numbers.
    std::shared_ptr<HeroData> hero = std::make_shared<HeroData>();
    hero->templateId = 1000;
    hero->instanceId = 1;
    hero->name = "Fixture";
    hero->level = 1;
    hero->clazz = 0;
    hero->quality = 3;
    hero->hp = 420;
    hero->attack = 34;
    hero->defense = 22;
    hero->crit = 10;
    hero->critSub = 8;
    hero->strength = hero->strengthMax = 100;
    Save save = Prepare({10, 0, 0, 0}, {hero});
    // The save must be written before its player is moved into GameMain below, since a moved-from
    // record has no dependable content.
    WriteSave(data_ / "playerdata", save);
    ASSERT_EQ(Fight("--set battlesim.stage=2 --set battlesim.heroes=1 --set battlesim.soldiers=10"), 0)
        << Log();

    // The same battle in this process, on the same records.
    GameMain::player = std::make_unique<PlayerData>(std::move(save.player));
    StageBattle battle(*GameMain::player);
    // An empty function replaces the saving, so this second battle cannot touch any save file
    // while it is fought.
    battle.savePlayer = [] {};
    std::vector<std::string> expected;
    // Each finished fight adds its line in the program's own format. The callback must be set
    // before RunToEnd(), or the expected list would hold just the result line.
    battle.onFightEnd = [&](const StageBattle& b) { expected.push_back(BattleReport::FightLine(b)); };
    // Hero id 1 and ten soldiers of kind 0 match the settings given to the program. Those name one
    // soldier number instead of four, so this also shows that a shorter list is accepted.
    ASSERT_TRUE(battle.Open(*MapcopyLevelTemplateManager::GetMapcopyLevelTemplate(2), {1}, {{0, 10}}));
    battle.RunToEnd();
    expected.push_back(BattleReport::ResultLine(battle));
    // Comparing the two whole lists proves that the program and this process fight alike in each
    // step. The 41 lines are 40 fights and the result.
    EXPECT_EQ(Report(), expected);
    ASSERT_EQ(expected.size(), 41u);
    nlohmann::json first = nlohmann::json::parse(expected[0]);
    EXPECT_EQ(first["self"][0]["Hp"], 562);
    EXPECT_EQ(expected.back(), R"({"result":1,"fights":40,"victory":false})");
    EXPECT_EQ(Shown(), "stage 2: defeat after 40 fights");

    Save after = ReadSave(data_ / "playerdata");
    EXPECT_EQ(after.player.soldierUpgradeInstances[0].soldierCount, 0);
    EXPECT_EQ(after.player.GetMapcopy(2)->defeatCount, 1);
    EXPECT_EQ(after.player.GetMapcopy(2)->lockState, 0);
    EXPECT_EQ(after.player.GetHero(1)->strength, 94);
    EXPECT_EQ(after.player.goldCoin, 50000);
}

TEST_F(BattleSimScenarioTest, AFullBagSendsTheItemsByMail) {
    Save save = Prepare({10, 0, 0, 0}, {Ada()});
    // Each slot gets one piece of equipment with its own instance id, so no slot is free and none
    // holds item 401 that the reward could join.
    for (size_t i = 0; i < save.player.bag.grids.size(); ++i) {
        save.player.bag.grids[i].item =
            std::make_shared<GameItem>(GameConfig::ITEMTYPE_EQUIP, static_cast<int32_t>(i + 1), 2001);
        save.player.bag.grids[i].count = 1;
    }
    WriteSave(data_ / "playerdata", save);
    // The suite shares its server, so the test counts from the present number and not from zero.
    long mailsBefore = server_->Count("mailNew");
    ASSERT_EQ(Fight("--set battlesim.stage=1 --set battlesim.heroes=1 --set battlesim.soldiers=10,0,0,0"), 0)
        << Log();
    EXPECT_EQ(Report().back(), R"({"result":2,"fights":11,"victory":true})");

    Save after = ReadSave(data_ / "playerdata");
    EXPECT_EQ(after.player.goldCoin, 50500);
    EXPECT_EQ(after.player.bag.GetItemCountByTemplateId(401), 0);
    // Comparing the written records shows that the bag is unchanged in each slot, not merely that
    // item 401 is absent. The gold needs no slot and is still paid.
    EXPECT_EQ(engine::RecordJson::Write(after.player.bag), engine::RecordJson::Write(save.player.bag));
    EXPECT_EQ(server_->Count("mailNew"), mailsBefore + 1);
    testsupport::HttpReply box = server_->Get("/mail?id=" + playerId_ + "&type=2");
    ASSERT_EQ(box.status, 200);
    nlohmann::json mails = nlohmann::json::parse(box.body)["mailbox"];
    ASSERT_EQ(mails.size(), 1u) << box.body;
    EXPECT_EQ(mails[0]["attachmentItems"], nlohmann::json::parse(R"([{"itemId":401,"count":1}])"));
    EXPECT_EQ(mails[0]["mailType"], 2);
    EXPECT_FALSE(mails[0]["title"].get<std::string>().empty());
    // A title equal to the key would mean that the text was not looked up before sending.
    EXPECT_NE(mails[0]["title"], "mail_BagFull_title");
}

TEST_F(BattleSimScenarioTest, ASaveItCannotReadWholeIsLeftAsItIs) {
    struct Case {
        std::string save;
        std::string logged;
    };
    // Each row fails at another stage: a player half that is cut short, one whose bag has the
    // wrong type, one that reads well but holds a value out of range, and a text without any '|'
    // to split at.
    const Case cases[] = {
        {"{\"buildings\":[]}|{\"goldCoin\":\"lots\"", "battlesim: the player half cannot be read"},
        {"{\"buildings\":[]}|{\"bag\":[],\"goldCoin\":5}",
         "battlesim: the save can be read only by repairing it"},
        {"{\"buildings\":[]}|{\"goldCoin\":-5}", "a negative purse"},
        {"no save here", "the save does not hold both halves"},
    };
    for (const Case& c : cases) {
        testsupport::WriteFile(data_ / "playerdata", c.save);
        // The rows share one folder, so a report from an earlier row must not be mistaken for one
        // of this row.
        std::filesystem::remove(dir_ / "report.jsonl");
        // The program still ends with 0 when it refuses to fight; the refusal shows in the log and
        // in the text on the scene.
        ASSERT_EQ(Fight("--set battlesim.stage=1 --set battlesim.heroes=1 --set battlesim.soldiers=10"), 0)
            << Log();
        EXPECT_EQ(testsupport::ReadFile(data_ / "playerdata"), c.save);
        EXPECT_NE(Log().find(c.logged), std::string::npos) << Log();
        EXPECT_EQ(Shown().rfind("not fought: ", 0), 0u) << Shown();
        EXPECT_FALSE(std::filesystem::exists(dir_ / "report.jsonl"));
        // rfind with position 0 tests the start of a name. The folder must hold no "playerdata."
        // file beside the save, so the refusal leaves no copy or half-written file either.
        for (const auto& e : std::filesystem::directory_iterator(data_))
            EXPECT_EQ(e.path().filename().string().rfind("playerdata.", 0), std::string::npos) << e.path();
    }
}

}  // namespace
