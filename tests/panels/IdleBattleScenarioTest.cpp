// Idle battles reached the player's way, in-process by real taps from the
// prepared hero-building city: the bottom bar's map button, stage 1 won,
// its idle set-up with the automatic pick, the start and the view; the save
// and the scene dump. Then the program itself, two hours later on the local
// server's clock, finds the battle over with one drop per 15 s of the time
// that was left, in the save and the server's copy; a last start collects it
// through the idle list.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "army/HeroData.h"
#include "army/MapcopyLevelInstance.h"
#include "army/SoldierUpgradeInstance.h"
#include "core/GameMain.h"
#include "core/LaunchTestSupport.h"
#include "core/PlayerData.h"
#include "core/ui/UIManager.h"
#include "data/MapcopyLevelTemplate.h"
#include "engine/Engine.h"
#include "engine/input/InputScript.h"
#include "engine/records/JsonText.h"
#include "engine/records/RecordJson.h"
#include "panels/UI_build_hh_submenu_warm.h"
#include "panels/heroes/UI_Ads_Button.h"
#include "panels/heroes/UI_pve_guaji.h"
#include "support/CityGame.h"
#include "support/GameProgram.h"
#include "support/HeroBuildingsCity.h"
#include "support/LocalServer.h"
#include "support/SceneDump.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using City = testsupport::HeroBuildingsCity;

constexpr int kWidth = 1280, kHeight = 720;
const std::string kMap = "UIRoot/UI_map/";
const std::string kLevels = kMap + "Go_GameInstancePanel/ui_intro_ScrollView/LevelList/";
const std::string kPreview = "UIRoot/UI_pve_tuitu_monster/Body/";
const std::string kBattleSetup = "UIRoot/UI_pve_tuitu_hero/panel/";
const std::string kResult = "UIRoot/UI_pve_tuitu/ResultUI/panel_win/";
const std::string kConfirm = "UIRoot/UI_build_hh_submenu_warm/";
const std::string kIdleSetup = "UIRoot/UI_pve_guaji_main1/Body/";
const std::string kView = "UIRoot/UI_pve_guaji/Body/";
const std::string kGoMap = "UIRoot/MainUI/UI_MainMenu_Bottom/btn_main/BtnGoMap";

// A scene dump's texts, activity and screen rectangles by path.
using Dump = testsupport::SceneDump;

class IdleBattleScenarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.running());
        launchtest::CopyContent(server.contentDir());  // the program's launch finds nothing to update
        clock_ = static_cast<int32_t>(std::time(nullptr));
    }

    // The prepared city at the map's town hall; the barracks' infantry ten strong for stage 1.
    // The records read the data tables, which come with a start: one without a server, put
    // away again at once.
    void WritePreparedSave() {
        ASSERT_TRUE(game.Start(nullptr, clock_));
        City prepared(30, 30);
        GameData city = prepared.City(clock_);
        PlayerData player = prepared.Player(clock_);
        player.soldierUpgradeInstances.at(0).soldierCount = 10;
        const std::string text = engine::RecordJson::Write(city) + "|" + engine::RecordJson::Write(player);
        game.Stop();
        testsupport::WriteFile(game.SavePath(), text);
    }
    bool Play(const std::string& script, int maxFrames = 60 * 200) {
        engine::InputScriptRunner* runner = engine::InputScriptRunner::Install(script, "idle scenario");
        if (!runner) return false;
        runner->quitWhenDone = false;
        for (int i = 0; i < maxFrames && !runner->finished(); ++i) game.Frames(1);
        EXPECT_TRUE(runner->finished());
        EXPECT_FALSE(runner->failed()) << runner->error();
        return runner->finished() && !runner->failed();
    }
    std::string Dumped(const std::string& name) const {
        return "dump-scene " + (folder.path() / (name + ".json")).string() + "\n";
    }
    Dump Read(const std::string& name) const { return Dump(folder.path() / (name + ".json")); }
    // A drag of a slider to its right end, in the script's reference coordinates.
    static std::string SliderToEnd(const Dump& d, const std::string& path) {
        EXPECT_TRUE(d.rects.count(path)) << path;
        if (!d.rects.count(path)) return "";
        const std::vector<float>& r = d.rects.at(path);
        const float k = 1920.0f / kWidth;
        auto at = [k](float v) { return std::to_string(static_cast<int>(v * k)); };
        const float y = r[1] + r[3] / 2;
        return "drag " + at(r[0] + 2) + " " + at(y) + " " + at(r[0] + r[2] + 10) + " " + at(y) +
               " 10\nwait 5\n";
    }
    static json PlayerHalf(const std::string& save) {
        const size_t bar = engine::JsonText::FindOutsideStrings(save, '|');
        return json::parse(bar == std::string::npos ? save : save.substr(bar + 1), nullptr, false);
    }
    static json StageOf(const json& player, int32_t id) {
        if (player.is_object() && player["mapcopylevels"].is_array())
            for (const auto& s : player["mapcopylevels"])
                if (s["templateId"] == id) return s;
        return {};
    }
    static json HeroOf(const json& player, int32_t id) {
        if (player.is_object() && player["herosData"].is_array())
            for (const auto& h : player["herosData"])
                if (h["instanceId"] == id) return h;
        return {};
    }
    // Drops so far: each drop of an item adds the count stage 1 lists for it (read while a
    // game runs: the tables are emptied with it).
    void KeepDropCounts() {
        const MapcopyLevelTemplate* t = MapcopyLevelTemplateManager::GetMapcopyLevelTemplate(1);
        ASSERT_NE(t, nullptr);
        for (const MapCopyOwn& d : t->HangupProduceItems()) dropCounts_[d.id] = d.count;
    }
    int Drops(const json& stage) const {
        int n = 0;
        if (stage.is_object() && stage["rewards"].is_array())
            for (const auto& r : stage["rewards"]) {
                auto d = dropCounts_.find(r["itemId"].get<int>());
                if (d != dropCounts_.end() && d->second > 0) n += r["count"].get<int>() / d->second;
            }
        return n;
    }

    testsupport::TempDir folder{"quorvane-idle"};
    testsupport::LocalServer server;
    testsupport::CityGame game{folder.path(), kWidth, kHeight};
    int32_t clock_ = 0;
    std::map<int, int> dropCounts_;
};

TEST_F(IdleBattleScenarioTest, StageOneWonAnHourIdleRunsOnWhileTheGameIsClosedAndIsCollected) {
    ASSERT_NO_FATAL_FAILURE(WritePreparedSave());
    ASSERT_TRUE(game.Start(&server, clock_));
    // The advert offer waits behind the loading window for the city, and then slides in.
    game.Frames(2);
    UI_Ads_Button* offer = UIManager::Instance()->adsBtn.Get();
    ASSERT_NE(offer, nullptr);
    ASSERT_TRUE(GameMain::Instance()->IsSpawnMapsStep());
    EXPECT_EQ(offer->state, UI_Ads_Button::STATE_WAIT);
    ASSERT_TRUE(game.RunUntilRunning());
    ASSERT_NO_FATAL_FAILURE(KeepDropCounts());
    game.Frames(1);
    EXPECT_EQ(offer->state, UI_Ads_Button::STATE_SHOW);
    EXPECT_EQ(offer->adsBuildingType, 0);
    engine::Engine::SetDrawing(false);

    // The map button, chapter 1 and its stage list.
    ASSERT_TRUE(Play("wait-gone UIRoot/UI_Loading 600\nwait 30\ntap-object " + kGoMap + "\nwait-for " + kMap +
                     "GoChapters/1/Btn 120\nwait 2\n" + Dumped("map") + "tap-object " + kMap +
                     "GoChapters/1/Btn\nwait-for " + kLevels + "level1 120\nwait 5\n" + Dumped("levels")));
    {
        SCOPED_TRACE("the chapter map");
        const Dump map = Read("map");
        EXPECT_EQ(map.Text(kMap + "GoChapters/1/Btn/Name"), "The Rusted Outskirts");
        const Dump d = Read("levels");
        EXPECT_EQ(d.Text(kLevels + "level1/TxtNum"), "1-1");
        EXPECT_EQ(d.Text(kLevels + "level1/TxtName"), "Scrapyard Gate");
        EXPECT_EQ(d.Text(kLevels + "level1/TxtLock"), "Unlocked");
        for (int i = 2; i <= 6; ++i) {
            const std::string row = kLevels + "level" + std::to_string(i) + "/";
            EXPECT_EQ(d.Text(row + "TxtLock"), "Locked") << row;
            EXPECT_TRUE(d.Shows(row + "bg/bg_mask")) << row;
        }
    }

    // Stage 1 fought and won: the preview, the set-up, the sliders, the battle.
    ASSERT_TRUE(Play("tap-object " + kLevels + "level1\nwait-for " + kPreview + "BtnEnter 120\nwait 5\n" +
                     "tap-object " + kPreview + "BtnEnter\nwait-for " + kBattleSetup +
                     "BtnStartCombat 120\nwait 5\ntap-object " + kBattleSetup +
                     "hero_panel/hero_title_panel/BtnAutoGetHero\nwait 5\n" + Dumped("battle-setup")));
    const std::string slider =
        SliderToEnd(Read("battle-setup"), kBattleSetup + "troops_panel/soldierItemsGrid/0/Slider");
    ASSERT_TRUE(Play(slider + "tap-object " + kBattleSetup + "BtnStartCombat\nwait-for " + kResult +
                     "BtnEndQuit 20000\nwait 90\n" + Dumped("result")));
    ASSERT_TRUE(Read("result").Shows(kResult + "win"));
    // The offer of an advert over the result, turned down, and back to the chapter map.
    if (UI_build_hh_submenu_warm* dialog = UI_build_hh_submenu_warm::Instance();
        dialog && dialog->IsShown()) {
        ASSERT_TRUE(Play("tap-object " + kConfirm + "btn_cancel\nwait 10\n"));
    }
    ASSERT_TRUE(Play("tap-object " + kResult + "BtnEndQuit\nwait-for " + kMap +
                     "GoChapters/1/Btn 300\nwait 30\n" + "tap-object " + kMap +
                     "GoChapters/1/Btn\nwait-for " + kLevels + "level1 120\nwait 5\n" + Dumped("won")));
    {
        SCOPED_TRACE("after the won battle");
        const Dump d = Read("won");
        EXPECT_EQ(d.Text(kLevels + "level1/TxtLock"), "Cleared");
        EXPECT_EQ(d.Text(kLevels + "level2/TxtLock"), "Unlocked");
    }
    auto ada = GameMain::player->GetHero(City::kHero);
    ASSERT_NE(ada, nullptr);
    ASSERT_TRUE(ada->IsRestState());

    // The idle set-up: the durations, the automatic pick and the start, behind the loading window.
    ASSERT_TRUE(Play("tap-object " + kLevels + "level1\nwait-for " + kIdleSetup + "BtnStart 120\nwait 5\n" +
                     "tap-object " + kIdleSetup + "BtnAutoGetHero\nwait 5\n" + Dumped("idle-setup")));
    {
        SCOPED_TRACE("the idle set-up");
        const Dump d = Read("idle-setup");
        const char* costs[] = {"x5", "x15", "x40", "x60"};
        const char* hours[] = {"1h", "3h", "8h", "12h"};
        for (int i = 0; i < 4; ++i) {
            const std::string box = kIdleSetup + "ExpentStrength/" + std::to_string(i) + "/";
            EXPECT_EQ(d.Text(box + "Background/Cost/Value"), costs[i]) << box;
            EXPECT_EQ(d.Text(box + "Label"), hours[i]) << box;
        }
        EXPECT_EQ(d.Text(kIdleSetup + "heroItemsCount_text"), "1/10");
    }
    const int strengthBefore = ada->strength;
    ASSERT_TRUE(Play("tap-object " + kIdleSetup + "BtnStart\nwait-for " + kView + "MapParent 300\nwait 30\n" +
                     Dumped("view")));
    ASSERT_NE(UI_pve_guaji::Instance(), nullptr);
    auto stage = GameMain::player->GetMapcopy(1);
    EXPECT_EQ(stage->onhookState, MapcopyLevelInstance::ONHOOKSTATE_ONHOOKING);
    EXPECT_EQ(stage->heroIds, (std::vector<int32_t>{City::kHero}));
    EXPECT_EQ(ada->strength, strengthBefore - 5);  // 1 h at 5
    EXPECT_TRUE(ada->IsOnhookState());
    {
        SCOPED_TRACE("the idle view");
        const Dump d = Read("view");
        EXPECT_EQ(d.Text(kView + "TxtTitle"), "1-1 Scrapyard Gate");
        EXPECT_EQ(d.Text(kView + "TxtOnhookTime").rfind("Time left: ", 0), 0u)
            << d.Text(kView + "TxtOnhookTime");
        EXPECT_TRUE(d.Shows(kView + "MapParent/ui_fight_map_1_guaji/parent/hero0"));
        EXPECT_TRUE(d.Shows(kView + "MapParent/ui_fight_map_1_guaji/parent/monster0"));
    }
    // Fifteen seconds on the view: a drop, saved.
    const int dropsBefore = Drops(StageOf(PlayerHalf(game.SaveText()), 1));
    ASSERT_TRUE(Play("wait 905\n"));
    UIManager::Instance()->CloseUI(UI_pve_guaji::UINAME);
    game.Frames(2);
    const json saved = StageOf(PlayerHalf(game.SaveText()), 1);
    EXPECT_EQ(saved["onhookState"], 1);
    EXPECT_EQ(saved["heroIds"], json::array({City::kHero}));
    EXPECT_EQ(HeroOf(PlayerHalf(game.SaveText()), City::kHero)["state"], 3);
    EXPECT_EQ(Drops(saved), dropsBefore + 1);
    const int savedTime = saved["time"].get<int>();
    const int savedDrops = Drops(saved);
    EXPECT_GT(savedTime, 3500);
    game.Stop();

    // The program itself two hours later on the server's clock: over, with the drops of the time left.
    ASSERT_TRUE(server.SetClockOffset(7200));
    const fs::path log = folder.path() / "later.log";
    const fs::path script = folder.path() / "later.script";
    testsupport::WriteFile(script, "wait-for GameMain 100000\nwait-for " + kGoMap +
                                       "/OnhookTip 100000\nwait 300\n" + Dumped("later") + "quit\n");
    const std::string command = testsupport::GameProgram() +
                                " --headless --seed 7 --size 640x360 --draw-every 0" + " --persistent-dir " +
                                folder.path().string() + " --file-server " + server.baseUrl() +
                                " --game-server " + server.baseUrl() + " --script " + script.string() +
                                " > " + log.string() + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << testsupport::ReadFile(log);
    for (const std::string& where : {std::string("the save"), std::string("the server's copy")}) {
        SCOPED_TRACE(where);
        const json player = where == "the save"
                                ? PlayerHalf(game.SaveText())
                                : PlayerHalf("|" + testsupport::CityGame::ServerPlayer(server));
        const json over = StageOf(player, 1);
        EXPECT_EQ(over["onhookState"], 2);
        EXPECT_EQ(over["time"], 0);
        EXPECT_EQ(Drops(over), savedDrops + savedTime / 15);
        EXPECT_EQ(over["heroIds"], json::array({City::kHero}));
    }
    {
        SCOPED_TRACE("the city after the time away");
        const Dump d = Read("later");
        EXPECT_TRUE(d.Shows(kGoMap + "/OnhookTip"));
    }

    // Collected through the idle list: the stage is open again, the hero rests, the spoils are in.
    ASSERT_TRUE(game.Start(&server, clock_ + 7200 + 600));
    ASSERT_TRUE(game.RunUntilRunning());
    engine::Engine::SetDrawing(false);
    auto later = GameMain::player->GetMapcopy(1);
    ASSERT_EQ(later->onhookState, MapcopyLevelInstance::ONHOOKSTATE_ONHOOKOVER);
    const int64_t goldBefore = GameMain::player->goldCoin;
    ASSERT_TRUE(
        Play("wait-gone UIRoot/UI_Loading 600\nwait 30\ntap-object " + kGoMap + "\nwait-for " + kMap +
             "BtnOnhook 120\nwait 5\n" + Dumped("red") + "tap-object " + kMap + "BtnOnhook\nwait 5\n" +
             "tap-object " + kMap +
             "Go_OnhookPanel/OnHookScroll/OnHookList/0/ui_gps_sence_1/stopAndcollect_Button\nwait 5\n" +
             "tap-object " + kMap + "Reward_ListPanel/btnCancelGet/obtainAnduse_button\nwait 5\n"));
    EXPECT_TRUE(Read("red").Shows(kMap + "BtnOnhook/guajiRedTip"));
    EXPECT_EQ(later->onhookState, MapcopyLevelInstance::ONHOOKSTATE_OPEN);
    EXPECT_TRUE(later->rewards.empty());
    EXPECT_TRUE(GameMain::player->GetHero(City::kHero)->IsRestState());
    EXPECT_GT(GameMain::player->goldCoin, goldBefore);
    game.Stop();
}

}  // namespace
