// The battle tutorial's first half walked in-process by the real input path,
// from a city whose main tutorial is over (the farm, the roads, the hero lodge,
// the tavern and the barracks the main guides leave): the first tap on the map
// button starts guide 10 instead of the chapter map; the map is shown and
// closed, the main quest's reached goal is claimed, 50 infantry are trained
// and the tutorial's hero recruited for nothing, the hero is seen in its
// lodge, and the choice leads to the stage set-up (15) or the closing words
// (20); the save and the server's copy after the next start hold it all. A
// restart inside any of guides 10 to 14 starts that guide again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "city/RoadNodeSerialize.h"
#include "city/StructureData.h"
#include "core/GameData.h"
#include "core/GameDataManager.h"
#include "core/GameMain.h"
#include "core/LocalDataManager.h"
#include "core/PlayerData.h"
#include "core/ui/UIManager.h"
#include "core/ui/UI_Loading.h"
#include "data/BuildingTemplate.h"
#include "data/GameConfig.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/platform/Analytics.h"
#include "engine/records/JsonText.h"
#include "engine/records/RecordJson.h"
#include "engine/storage/Files.h"
#include "engine/storage/KeyValueStore.h"
#include "mainscreen/QuestionInstance.h"
#include "mainscreen/UI_Guide.h"
#include "support/CityGame.h"
#include "support/GuideWalker.h"
#include "support/LocalServer.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testsupport::GuideWalker;

constexpr int32_t kClock = 1700000000;
const std::string kMapButton = "UIRoot/MainUI/UI_MainMenu_Bottom/btn_main/BtnGoMap";

// What guides 2 to 8 leave standing, on the cells they build on.
struct Placed {
    int32_t templateId, x, y;
};
constexpr Placed kBuilt[] = {
    {100011, 42, 30},  // the farm
    {100227, 34, 35},  // the hero lodge
    {100259, 37, 35},  // the tavern
    {100027, 40, 35},  // the barracks
};
constexpr int32_t kLodgeTemplate = 100227;

json PlayerHalf(const std::string& save) {
    const size_t bar = engine::JsonText::FindOutsideStrings(save, '|');
    return bar == std::string::npos ? json() : json::parse(save.substr(bar + 1));
}
json CityHalf(const std::string& save) {
    const size_t bar = engine::JsonText::FindOutsideStrings(save, '|');
    return bar == std::string::npos ? json() : json::parse(save.substr(0, bar));
}

class GuideBattleWalkTest : public ::testing::Test {
protected:
    // One new city for the suite, made by the game and grown into the prepared one; each test
    // plays on its own copy of the folder.
    static void SetUpTestSuite() {
        server_ = std::make_unique<testsupport::LocalServer>();
        base_ = std::make_unique<testsupport::TempDir>("quorvane-guidebattle");
        prepared_ = Prepare(*base_ / "city");
    }
    static void TearDownTestSuite() {
        base_.reset();
        server_.reset();
    }

    // The game's new city (tutorial off), then its save with the main guides' buildings and
    // roads, the soldier types a barracks brings, the farm's and the road's goals of the first
    // main quest reached, the main tutorial done and the battle one not.
    static std::string Prepare(const fs::path& folder) {
        testsupport::CityGame game(folder);
        if (!game.Start(server_.get(), kClock) || !game.RunUntilRunning())
            return "the new city did not start";
        const std::string text = game.SaveText();
        const size_t bar = engine::JsonText::FindOutsideStrings(text, '|');
        if (bar == std::string::npos) return "the new city's save has no player half";
        auto city = engine::RecordJson::Read<GameData>(std::string_view(text).substr(0, bar));
        auto player = engine::RecordJson::Read<PlayerData>(std::string_view(text).substr(bar + 1));
        if (!city || !player || city->roadList.empty()) return "the new city's save does not read";
        int32_t next = city->GetStructureNewInstanceId();
        for (const Placed& p : kBuilt) {
            auto b = std::make_shared<StructureData>();
            const BuildingTemplate* t = StructureTemplateManager::GetBuildingData(p.templateId);
            if (!t) return "no building template " + std::to_string(p.templateId);
            b->id = p.templateId;
            b->instanceId = next++;
            b->mapX = p.x;
            b->mapY = p.y;
            b->level = t->Level;
            b->LoginTime = b->LogoutTime = kClock;
            b->resourceName = t->sceneModel;
            city->buildings.push_back(std::move(b));
        }
        const std::string roadKind = city->roadList.front()->resourceName;
        for (int32_t x = 41; x <= 43; ++x)
            city->roadList.push_back(
                std::make_shared<RoadNodeSerialize>(RoadNodeSerialize::Make(x, 31, 0, roadKind)));
        player->soldierUpgradeInstances.clear();
        for (size_t i = 0; i < GameConfig::SoldierIds.size(); ++i)
            player->soldierUpgradeInstances.push_back(
                SoldierUpgradeInstance::Make(static_cast<int32_t>(i), GameConfig::SoldierIds[i]));
        std::shared_ptr<QuestionInstance> first = player->GetQuestion(1);
        if (!first || first->questConditions.size() < 2) return "the new player has no first main quest";
        for (size_t i = 0; i < 2; ++i) {
            first->questConditions[i].nowAmount = first->questConditions[i].targetAmount;
            first->questConditions[i].isFinish = GameConfig::QUESTSTATE_FINISHED;
        }
        player->isGuided = 1;
        player->isFightGuided = 0;
        gold_ = player->goldCoin;
        const std::string prepared =
            engine::RecordJson::Write(*city) + "|" + engine::RecordJson::Write(*player);
        game.Stop();
        testsupport::WriteFile(game.SavePath(), prepared);
        return "";
    }

    void SetUp() override {
        ASSERT_TRUE(server_->running());
        ASSERT_EQ(prepared_, "");
        ASSERT_TRUE(engine::Files::CopyFolder((*base_ / "city").string(), city_.string()));
        game.SetTutorial(true);
        game.SetDrawing(false);  // checked by its logic: frames go undrawn
    }
    void TearDown() override { game.Stop(); }

    // A start of the prepared city a little later; the tutorial does not open by itself.
    void StartCity(int32_t after) {
        ASSERT_TRUE(game.Start(server_.get(), kClock + after));
        ASSERT_TRUE(game.RunUntilRunning());
        ASSERT_TRUE(game.RunUntil([] { return UI_Loading::Instance() == nullptr; }, 5));
        EXPECT_EQ(UI_Guide::Instance(), nullptr);
    }
    void TapMapButton() {
        engine::Vector2 at;
        ASSERT_TRUE(GuideWalker::CentreOf(engine::SceneManager::FindObject(kMapButton), at));
        walker.Tap(at);
    }
    static bool AtChoice() {
        const std::string wait = GuideWalker::Wait();
        return wait.size() >= 8 && wait.compare(wait.size() - 8, 8, ": choice") == 0;
    }
    static bool MapOpen() {
        UIManager* ui = UIManager::Instance();
        return ui && ui->GetUI("UI_map");
    }
    static json Stored() {
        const std::string text = engine::KeyValueStore::GetString(LocalDataManager::guidesaveflag, "");
        return text.empty() ? json() : json::parse(text);
    }
    // Whether the analytics log holds a begun event of that name.
    static bool Began(const std::string& name) {
        std::ifstream in(engine::Analytics::LogPath());
        for (std::string line; std::getline(in, line);) {
            const json j = json::parse(line, nullptr, false);
            if (j.is_object() && j.value("kind", "") == "begin" && j.value("name", "") == name) return true;
        }
        return false;
    }

    static inline std::unique_ptr<testsupport::LocalServer> server_;
    static inline std::unique_ptr<testsupport::TempDir> base_;
    static inline std::string prepared_;
    static inline int32_t gold_ = 0;
    testsupport::TempDir folder{"quorvane-guidebattle-walk"};
    fs::path city_ = folder / "city";
    testsupport::CityGame game{city_};
    GuideWalker walker{game};
};

// ---------------------------------------------------------------- the walk, both choices

struct Choice {
    const char* name;
    bool cancel;
    int next;  // the guide the choice starts
};

class GuideBattleChoiceTest : public GuideBattleWalkTest, public ::testing::WithParamInterface<Choice> {};

TEST_P(GuideBattleChoiceTest, TheMapButtonLeadsThroughTheMapQuestBarracksAndTavernToTheChoice) {
    const Choice& c = GetParam();
    StartCity(100);
    TapMapButton();
    ASSERT_NE(UI_Guide::Instance(), nullptr) << "the first tap on the map button starts no guide";
    EXPECT_EQ(GuideWalker::Place().first, 10);
    EXPECT_EQ(Stored().value("currentGuideId", 0), 10);
    EXPECT_TRUE(Began("BeginGuide2"));

    // Guides 10 to 14, answered as a player would, up to the choice.
    std::set<int> guides;
    bool mapShown = false;
    ASSERT_TRUE(walker.AnswerWhile(
        [&] {
            guides.insert(GuideWalker::Place().first);
            mapShown = mapShown || (GuideWalker::Place().first == 10 && MapOpen());
            return UI_Guide::Instance() && GuideWalker::Place().first <= 14 && !AtChoice();
        },
        120))
        << "stuck at " << GuideWalker::Wait();
    ASSERT_TRUE(AtChoice()) << GuideWalker::Wait();
    EXPECT_EQ(GuideWalker::Place().first, 14);
    EXPECT_EQ(guides, (std::set<int>{10, 11, 12, 13, 14}));
    EXPECT_TRUE(mapShown);
    EXPECT_FALSE(MapOpen());

    // What the guides did: the farm's goal claimed (its 1000 gold), 50 infantry and the
    // tutorial's hero for nothing, the hero lodged in the lodge.
    PlayerData& player = *GameMain::player;
    EXPECT_EQ(player.goldCoin, gold_ + 1000);
    EXPECT_EQ(player.soldierUpgradeInstances.at(0).soldierCount, 50);
    ASSERT_EQ(player.herosData.size(), 1u);
    EXPECT_EQ(player.herosData[0]->templateId, 1000);
    StructureData* lodge = GameDataManager::GetBuildingByMapXY(34, 35);
    ASSERT_TRUE(lodge && lodge->id == kLodgeTemplate);
    EXPECT_EQ(lodge->EnterHeroInsId, player.herosData[0]->instanceId);

    ASSERT_TRUE(walker.Answer(c.cancel));
    EXPECT_EQ(GuideWalker::Place().first, c.next) << GuideWalker::Wait();
    EXPECT_EQ(Stored().value("currentGuideId", 0), c.next);
    if (c.next == 20) {
        // The closing words end the battle tutorial; its stored place stays as it was.
        ASSERT_TRUE(walker.AnswerWhile([] { return UI_Guide::Instance() != nullptr; }, 20))
            << "stuck at " << GuideWalker::Wait();
        EXPECT_EQ(player.isFightGuided, 1);
        EXPECT_EQ(Stored().value("currentGuideId", 0), 20);
        TapMapButton();
        EXPECT_TRUE(MapOpen()) << "after the battle tutorial the map button opens the map";
        EXPECT_EQ(UI_Guide::Instance(), nullptr);
    }

    // The save holds it all.
    const std::string save = game.SaveText();
    const json saved = PlayerHalf(save);
    ASSERT_TRUE(saved.is_object());
    ASSERT_EQ(saved["herosData"].size(), 1u);
    EXPECT_EQ(saved["herosData"][0]["templateId"], 1000);
    EXPECT_EQ(saved["herosData"][0]["heroHouseInsId"], lodge->instanceId);
    EXPECT_EQ(saved["soldierUpgradeInstances"][0]["soldierCount"], 50);
    EXPECT_EQ(saved["goldCoin"], gold_ + 1000);
    EXPECT_EQ(saved["isGuided"], 1);
    EXPECT_EQ(saved["isFightGuided"], c.next == 20 ? 1 : 0);
    bool claimed = false;
    for (const json& q : saved["questions"])
        if (q["questId"] == 1) claimed = q["questConditions"][0]["isFinish"] == GameConfig::QUESTSTATE_HADGET;
    EXPECT_TRUE(claimed) << "the farm's goal of the first main quest is not claimed";
    bool lodged = false;
    const json city = CityHalf(save);
    for (const json& b : city["buildings"])
        if (b["id"] == kLodgeTemplate) lodged = b["EnterHeroInsId"] == saved["herosData"][0]["instanceId"];
    EXPECT_TRUE(lodged);

    // The next start opens no tutorial by itself and uploads the same to the server.
    game.Stop();
    StartCity(200);
    const json uploaded = json::parse(testsupport::CityGame::ServerPlayer(*server_), nullptr, false);
    ASSERT_TRUE(uploaded.is_object());
    ASSERT_EQ(uploaded["herosData"].size(), 1u);
    EXPECT_EQ(uploaded["herosData"][0]["templateId"], 1000);
    EXPECT_EQ(uploaded["soldierUpgradeInstances"][0]["soldierCount"], 50);
    EXPECT_EQ(uploaded["isFightGuided"], c.next == 20 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(BothChoices, GuideBattleChoiceTest,
                         ::testing::Values(Choice{"FightNow", false, 15}, Choice{"Later", true, 20}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- restarts inside the guides

TEST_F(GuideBattleWalkTest, ARestartInsideAnyOfTheFirstBattleGuidesStartsItAgainFromTheMapButton) {
    // Guides 10 to 14 keep no threshold: a restart (the game forgotten, the save loaded)
    // wherever inside one starts that guide again at the next tap of the map button. Each row
    // walks on to a wait inside its guide, restarts there and looks at where the guide opens.
    struct Row {
        int guide;
        const char* stopAt;  // a part of the wait the restart comes at
        const char* opens;   // the wait the guide opens on again
    };
    const Row rows[] = {
        {10, "guide 10 step 1: board", "guide 10 step 1: board"},  // the chapter map open
        {11, "btnMain0", "guide 11 step 0: board"},                // the quest panel open
        {12, "BtnDrill", "guide 12 step 0: board"},                // the barracks open, 50 chosen
        {13, "BtnBuy", "guide 13 step 1: board"},                  // the tavern open
        {14, "btnClose_Back", "guide 14 step 1: board"},           // the lodge open
    };
    StartCity(100);
    TapMapButton();
    int32_t after = 100;
    for (const Row& row : rows) {
        SCOPED_TRACE("guide " + std::to_string(row.guide));
        ASSERT_TRUE(walker.AnswerWhile(
            [&] { return UI_Guide::Instance() && GuideWalker::Wait().find(row.stopAt) == std::string::npos; },
            40))
            << "stuck at " << GuideWalker::Wait();
        ASSERT_EQ(GuideWalker::Place().first, row.guide) << GuideWalker::Wait();

        game.Stop();
        after += 100;
        StartCity(after);
        TapMapButton();
        ASSERT_NE(UI_Guide::Instance(), nullptr);
        EXPECT_EQ(GuideWalker::Wait(), row.opens);
        EXPECT_EQ(Stored().value("currentGuideId", 0), row.guide);
        EXPECT_EQ(MapOpen(), row.guide == 10);
    }
    // Nothing was done twice: the goal's gold once, one hero, 50 infantry.
    ASSERT_TRUE(walker.AnswerWhile([] { return UI_Guide::Instance() && !AtChoice(); }, 40))
        << "stuck at " << GuideWalker::Wait();
    EXPECT_EQ(GameMain::player->goldCoin, gold_ + 1000);
    EXPECT_EQ(GameMain::player->herosData.size(), 1u);
    EXPECT_EQ(GameMain::player->soldierUpgradeInstances.at(0).soldierCount, 50);
}

}  // namespace
