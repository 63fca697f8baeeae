// An idle battle played in-process by real taps: the chapter map, stage 1
// passed, its idle set-up with the automatic pick, the start and the view;
// the save, the server's copy and the scene dump; then a start two hours later
// that finds the battle over with the drops of its remaining time, collected
// through the idle list.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "army/ActorsManager.h"
#include "army/HeroData.h"
#include "army/MapcopyLevelInstance.h"
#include "core/GameMain.h"
#include "core/ui/UIManager.h"
#include "data/MapcopyLevelTemplate.h"
#include "data/RolePropertyTemplate.h"
#include "engine/Engine.h"
#include "engine/input/InputScript.h"
#include "mainscreen/UI_MainMenu_Bottom.h"
#include "panels/heroes/UI_Ads_Button.h"
#include "panels/heroes/UI_map.h"
#include "panels/heroes/UI_pve_guaji.h"
#include "support/CityGame.h"
#include "support/LocalServer.h"
#include "support/TempDir.h"

namespace {

constexpr int32_t kClock = 1700000000;

class IdleBattleScenarioTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.running()); }

    bool Play(const std::string& script, int maxFrames = 60 * 20) {
        engine::InputScriptRunner* runner = engine::InputScriptRunner::Install(script, "idle scenario");
        if (!runner) return false;
        runner->quitWhenDone = false;
        for (int i = 0; i < maxFrames && !runner->finished(); ++i) game.Frames(1);
        EXPECT_TRUE(runner->finished());
        EXPECT_FALSE(runner->failed()) << runner->error();
        return runner->finished() && !runner->failed();
    }
    static nlohmann::json PlayerHalf(const std::string& save) {
        const size_t bar = save.find('|');
        return nlohmann::json::parse(bar == std::string::npos ? save : save.substr(bar + 1), nullptr, false);
    }
    static nlohmann::json StageOf(const nlohmann::json& player, int32_t id) {
        for (const auto& s : player["mapcopylevels"])
            if (s["templateId"] == id) return s;
        return {};
    }
    // Drops so far: each drop of an item adds the count its stage lists for it.
    static int Drops(const nlohmann::json& stage) {
        const MapcopyLevelTemplate* t =
            MapcopyLevelTemplateManager::GetMapcopyLevelTemplate(stage["templateId"]);
        int n = 0;
        for (const auto& r : stage["rewards"])
            for (const MapCopyOwn& d : t->HangupProduceItems())
                if (d.id == r["itemId"].get<int>()) n += r["count"].get<int>() / d.count;
        return n;
    }

    testsupport::TempDir folder{"quorvane-idle"};
    testsupport::LocalServer server;
    testsupport::CityGame game{folder.path(), 1280, 720};
};

TEST_F(IdleBattleScenarioTest, AnHourOnStageOneRunsOnWhileTheGameIsClosedAndIsCollected) {
    ASSERT_TRUE(game.Start(&server, kClock));
    // The advert offer waits behind the loading window for the city, and then slides in.
    game.Frames(2);
    UI_Ads_Button* offer = UIManager::Instance()->adsBtn.Get();
    ASSERT_NE(offer, nullptr);
    ASSERT_TRUE(GameMain::Instance()->IsSpawnMapsStep());
    EXPECT_EQ(offer->state, UI_Ads_Button::STATE_WAIT);
    ASSERT_TRUE(game.RunUntilRunning());
    game.Frames(1);
    EXPECT_EQ(offer->state, UI_Ads_Button::STATE_SHOW);
    EXPECT_EQ(offer->adsBuildingType, 0);
    // A resting hero, and stage 1 won (the battle screen's part).
    auto hero =
        std::make_shared<HeroData>(RolePropertyTemplateManager::GetRoleInfoTemplate(1000)->GetRoleData());
    hero->instanceId = ActorsManager::GetHeroNewInstanceId();
    hero->name = "Ada Brasswheel";
    hero->strength = 40;
    ActorsManager::AddHero(hero);
    hero->SetHeroState(GameConfig::HeroWorkState::Rest);
    auto stage = GameMain::player->GetMapcopy(1);
    stage->SetLockState(MapcopyLevelInstance::LOCKSTATE_PASSLEVEL, GameMain::player->mapcopylevels);
    UIManager::Instance()->OpenUI(UI_map::UINAME);
    engine::Engine::SetDrawing(false);
    ASSERT_TRUE(
        Play("wait 2\n"
             "tap-object UIRoot/UI_map/GoChapters/1/Btn\nwait 5\n"
             "tap-object UIRoot/UI_map/Go_GameInstancePanel/ui_intro_ScrollView/LevelList/level1\nwait 5\n"
             "tap-object UIRoot/UI_pve_guaji_main1/Body/BtnAutoGetHero\nwait 5\n"
             "tap-object UIRoot/UI_pve_guaji_main1/Body/BtnStart\n"
             "wait-for UIRoot/UI_pve_guaji/Body/MapParent 300\nwait 30\n"
             "dump-scene " +
             (folder.path() / "scene.json").string() + "\n"));
    ASSERT_NE(UI_pve_guaji::Instance(), nullptr);
    EXPECT_EQ(stage->onhookState, 1);
    EXPECT_EQ(stage->heroIds, (std::vector<int32_t>{hero->instanceId}));
    EXPECT_EQ(hero->strength, 35);  // 1 h at 5
    EXPECT_TRUE(hero->IsOnhookState());

    // The save, the server's copy and the scene.
    game.Frames(1);
    nlohmann::json saved = StageOf(PlayerHalf(game.SaveText()), 1);
    EXPECT_EQ(saved["onhookState"], 1);
    EXPECT_EQ(saved["heroIds"], nlohmann::json::array({hero->instanceId}));
    const std::string dump = testsupport::ReadFile(folder.path() / "scene.json");
    EXPECT_NE(dump.find("ui_fight_map_1_guaji/parent/hero0\""), std::string::npos);
    EXPECT_NE(dump.find("ui_fight_map_1_guaji/parent/monster0\""), std::string::npos);
    EXPECT_NE(dump.find("\"text\": \"Time left: "), std::string::npos);
    EXPECT_NE(dump.find("1-1 Scrapyard Gate"), std::string::npos);
    UIManager::Instance()->CloseUI(UI_pve_guaji::UINAME);
    game.Frames(2);
    const nlohmann::json last = StageOf(PlayerHalf(game.SaveText()), 1);
    const int savedTime = last["time"].get<int>();
    const int savedDrops = Drops(last);
    EXPECT_GT(savedTime, 3500);
    game.Stop();

    // Two hours later: over, with one drop per 15 s of the time that was left.
    ASSERT_TRUE(game.Start(&server, kClock + 7200));
    ASSERT_TRUE(game.RunUntilRunning());
    auto later = GameMain::player->GetMapcopy(1);
    EXPECT_EQ(later->onhookState, 2);
    nlohmann::json after = StageOf(PlayerHalf(game.SaveText()), 1);
    EXPECT_EQ(after["onhookState"], 2);
    EXPECT_EQ(after["time"], 0);
    EXPECT_EQ(Drops(after), savedDrops + savedTime / 15);
    EXPECT_EQ(StageOf(PlayerHalf("|" + testsupport::CityGame::ServerPlayer(server)), 1)["onhookState"], 2);
    EXPECT_TRUE(UI_MainMenu_Bottom::Instance() != nullptr);

    // Collected through the idle list: the stage is open again, the hero rests.
    UIManager::Instance()->OpenUI(UI_map::UINAME);
    ASSERT_TRUE(
        Play("wait 2\ntap-object UIRoot/UI_map/BtnOnhook\nwait 5\n"
             "tap-object UIRoot/UI_map/Go_OnhookPanel/OnHookScroll/OnHookList/0/ui_gps_sence_1/"
             "stopAndcollect_Button\nwait 5\n"
             "tap-object UIRoot/UI_map/Reward_ListPanel/btnCancelGet/obtainAnduse_button\nwait 5\n"));
    EXPECT_EQ(later->onhookState, 0);
    EXPECT_TRUE(later->rewards.empty());
    EXPECT_TRUE(GameMain::player->GetHero(hero->instanceId)->IsRestState());
    game.Stop();
}

}  // namespace
