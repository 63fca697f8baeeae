// The stage battle played through the program itself, headless, against the
// local server. A first launch makes the player; the test prepares the save
// through the records (a level-1 barracks, trained soldiers, Ada). Scripts
// then tap the bottom bar's map button, a stage, Enter, Auto, the soldier
// sliders and Start, and leave or retreat. Checked: the scene dumps of the
// preview, the set-up and the result, the save, the log the battle writes
// and, after a restart, the server's copy.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "army/GameItem.h"
#include "army/HeroData.h"
#include "core/GameData.h"
#include "core/PlayerData.h"
#include "data/GameConfig.h"
#include "data/MapcopyLevelTemplate.h"
#include "data/RolePropertyTemplate.h"
#include "engine/records/JsonText.h"
#include "engine/records/RecordJson.h"
#include "engine/storage/Files.h"
#include "support/GameProgram.h"
#include "support/LocalServer.h"
#include "support/SaveRecordsTest.h"
#include "support/SceneDump.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The window is a third of the 1920-wide reference that scripts use for drags, so a pixel from a
// scene dump is multiplied by 3 before it goes into a script.
constexpr int kWidth = 640, kHeight = 360;

// Runs the game as a separate process and blocks until it exits, so files it writes can be read as
// soon as this returns. One local server plays both the file server and the game server. Normal
// output and errors land together in the log. The result is the raw status of std::system, which
// callers only compare with 0.
int RunGame(const testsupport::LocalServer& server, const fs::path& data, const std::string& args,
            const fs::path& log) {
    std::string command = testsupport::GameProgram() + " --headless --size " + std::to_string(kWidth) + "x" +
                          std::to_string(kHeight) + " --persistent-dir " + data.string() + " --file-server " +
                          server.baseUrl() + " --game-server " + server.baseUrl() + " " + args + " > " +
                          log.string() + " 2>&1";
    return std::system(command.c_str());
}

// The two records that share one save file: the city first, then the player, with a bar between
// them.
struct Save {
    GameData city;
    PlayerData player;
};

// Splits the file at the first bar outside a JSON string, so a bar inside a name does not cut a
// record in two. A missing bar or an unreadable record marks the test as failed but does not stop
// it: the caller gets default-made records in place of those that could not be read.
Save ReadSave(const fs::path& file) {
    std::string text = testsupport::ReadFile(file);
    size_t bar = engine::JsonText::FindOutsideStrings(text, '|');
    EXPECT_NE(bar, std::string::npos);
    auto city = engine::RecordJson::Read<GameData>(std::string_view(text).substr(0, bar));
    auto player = engine::RecordJson::Read<PlayerData>(std::string_view(text).substr(bar + 1));
    EXPECT_TRUE(city && player);
    return {city ? std::move(*city) : GameData{}, player ? std::move(*player) : PlayerData{}};
}

// Writes the same city, bar, player form that ReadSave splits. It replaces the file, so call it
// between runs of the game: a running game would not be playing from the new records.
void WriteSave(const fs::path& file, const Save& save) {
    testsupport::WriteFile(
        file, engine::RecordJson::Write(save.city) + "|" + engine::RecordJson::Write(save.player));
}

// The texts, activity and screen rectangles of a scene dump by path.
using Dump = testsupport::SceneDump;

// Keeps the matching lines in the order of the log, so a caller can take index 0 as the first
// event and index 1 as the second. The part is matched as plain text anywhere in the line.
std::vector<std::string> LinesWith(const std::string& text, const std::string& part) {
    std::vector<std::string> out;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.find(part) != std::string::npos) out.push_back(line);
    return out;
}

// Scene paths for the scripts and the dumps alike. Those used as prefixes end in a slash, so a
// child's name can be added directly.
const std::string kMap = "UIRoot/UI_map/";
const std::string kLevels = kMap + "Go_GameInstancePanel/ui_intro_ScrollView/LevelList/";
const std::string kPreview = "UIRoot/UI_pve_tuitu_monster/Body/";
const std::string kSetup = "UIRoot/UI_pve_tuitu_hero/panel/";
const std::string kScreen = "UIRoot/UI_pve_tuitu/";
const std::string kResult = kScreen + "ResultUI/panel_win/";
const std::string kConfirm = "UIRoot/UI_build_hh_submenu_warm/";
// The offer of an advert over the result, turned down.
const std::string kNoAdvert =
    "wait-for " + kConfirm + "btn_cancel 120\ntap-object " + kConfirm + "btn_cancel\nwait 10\n";

// Each test edits the save on disk, then starts the game with a script of taps and reads back what
// that process left behind: dumps, log and save. Nothing is shared with the game in memory, so the
// order is fixed: Prepare, WriteSave, LookAtSetup for the slider positions, Play, and only then
// the checks.
class StageBattleScenarioTest : public testsupport::SaveRecordsTest {
protected:
    // One first launch for the suite; each test plays on its own copy of its data folder.
    static void SetUpTestSuite() {
        // The server must be up and its content folder filled before the first launch, which is
        // pointed at it for its files.
        server_ = std::make_unique<testsupport::LocalServer>();
        engine::Files::CopyFolder(QUORVANE_DEFAULT_CONTENT_DIR, server_->contentDir().string());
        first_ = std::make_unique<testsupport::TempDir>();
        // The first launch stops at a retry prompt, and the main scene is not reached until the
        // script taps its button. The last wait lets the game run on for a while before it ends,
        // so that the new player's data is there to copy.
        testsupport::WriteFile(*first_ / "update.script",
                               "wait-for GameInit/RetryConfirm/BtnRetry 600\n"
                               "tap-object GameInit/RetryConfirm/BtnRetry\n"
                               "wait-for GameMain 1200\n"
                               "wait 300\n");
        // Only the outcome is kept here; SetUp asserts it, so after a failed launch each test
        // fails with the launch's log instead of playing on a half-made data folder.
        launched_ = RunGame(*server_, *first_ / "data", "--script " + (*first_ / "update.script").string(),
                            *first_ / "first.log") == 0;
    }
    static void TearDownTestSuite() {
        first_.reset();
        server_.reset();
    }
    void SetUp() override {
        SaveRecordsTest::SetUp();
        ASSERT_TRUE(launched_) << testsupport::ReadFile(*first_ / "first.log");
        data_ = dir_ / "data";
        // A battle changes the save, so each test works on a fresh copy and the suite's own folder
        // stays as the first launch left it. The server, however, is shared by the tests.
        ASSERT_TRUE(engine::Files::CopyFolder((*first_ / "data").string(), data_.string()));
        // The server names its stored player record after this id.
        playerId_ = testsupport::ReadFile(data_ / "username");
    }

    // The new player's save with a level-1 barracks, these soldiers and heroes.
    Save Prepare(const std::array<int32_t, 4>& soldiers,
                 const std::vector<std::shared_ptr<HeroData>>& heroes) {
        // Starts from the save the game itself made, so the starting city, the gold and the map
        // progress are real. The barracks is added to the existing buildings, while soldiers and
        // heroes are replaced outright. Nothing is written here: the caller may go on editing the
        // result and must pass it to WriteSave.
        Save save = ReadSave(data_ / "playerdata");
        auto barracks = std::make_shared<StructureData>();
        barracks->InitBuildData(100027);
        barracks->instanceId = 900;
        barracks->mapX = 20;
        barracks->mapY = 20;
        save.city.buildings.push_back(barracks);
        save.player.soldierUpgradeInstances.clear();
        // The position in the array decides the soldier type, by way of SoldierIds. A type with a
        // count of 0 still gets its record, so {10, 0, 0, 0} makes four records and not one.
        for (int32_t i = 0; i < 4; ++i) {
            SoldierUpgradeInstance r = SoldierUpgradeInstance::Make(i, GameConfig::SoldierIds[i]);
            r.soldierCount = soldiers[static_cast<size_t>(i)];
            save.player.soldierUpgradeInstances.push_back(r);
        }
        save.player.herosData = heroes;
        return save;
    }
    // A fresh hero on each call. Her instance id of 1 is the one the tests later look up with
    // GetHero(1), and her name is what the battle log is searched for.
    static std::shared_ptr<HeroData> Ada() {
        auto ada =
            std::make_shared<HeroData>(RolePropertyTemplateManager::GetRoleInfoTemplate(1000)->GetRoleData());
        ada->instanceId = 1;
        ada->name = "Ada";
        ada->skill1 = 3001;
        ada->skill2 = 3102;
        ada->SetHeroState(GameConfig::HeroWorkState::Rest);
        return ada;
    }

    // One script step that writes the scene to a file in the test's own folder. The file can be
    // read only after the run, under the same name.
    std::string Dumped(const std::string& name) const {
        return "dump-scene " + (dir_ / name).string() + "\n";
    }
    // Taps the map button, chapter 1 and the stage's row, and waits for the preview.
    static std::string ToSetup(int32_t stage) {
        // Despite its name this ends at the preview, once its Enter button is there; add Enter()
        // to reach the set-up. It has to start in the city, where the bottom bar's map button can
        // be tapped. Each wait-for gives a panel time to appear before the next tap.
        const std::string row = kLevels + "level" + std::to_string(stage);
        return "tap-object UIRoot/MainUI/UI_MainMenu_Bottom/btn_main/BtnGoMap\n"
               "wait-for " +
               kMap + "GoChapters/1/Btn 120\nwait 2\ntap-object " + kMap + "GoChapters/1/Btn\n" +
               "wait-for " + row + " 120\nwait 2\ntap-object " + row + "\n" + "wait-for " + kPreview +
               "BtnEnter 120\nwait 5\n";
    }
    // Goes on from the preview that ToSetup leaves open, and ends when the set-up's Start button
    // is present.
    static std::string Enter() {
        return "tap-object " + kPreview + "BtnEnter\nwait-for " + kSetup + "BtnStartCombat 120\nwait 5\n";
    }
    // A drag of soldier row i's slider to its right end, in the script's reference coordinates.
    static std::string SliderToEnd(const Dump& setup, int row) {
        // The rectangle is read as left, top or bottom edge, width and height, in window pixels.
        // The drag starts 2 pixels inside the left end and goes 10 past the right one, so that it
        // reaches the maximum. For a slider at x 100 and 80 wide, the factor 3 gives a drag from
        // 306 to 570. If the dump lacks the slider, the test is marked failed and the script
        // simply gets no drag.
        const std::string path = kSetup + "troops_panel/soldierItemsGrid/" + std::to_string(row) + "/Slider";
        EXPECT_TRUE(setup.rects.count(path)) << path;
        if (!setup.rects.count(path)) return "";
        const std::vector<float>& r = setup.rects.at(path);
        const float k = 1920.0f / kWidth;
        auto at = [k](float v) { return std::to_string(static_cast<int>(v * k)); };
        const float y = r[1] + r[3] / 2;
        return "drag " + at(r[0] + 2) + " " + at(y) + " " + at(r[0] + r[2] + 10) + " " + at(y) +
               " 10\nwait 5\n";
    }
    // Where the set-up's sliders lie: the map, the stage, Enter, a dump; nothing is spent.
    Dump LookAtSetup(int32_t stage) {
        // A launch of its own, because a script is written before its run starts and the drags
        // need positions only a dump can give. It holds for the later run since both use the same
        // window size. The script stops before Start, so the soldiers and the strength are still
        // there for Play.
        testsupport::WriteFile(dir_ / "look.script", "wait-for GameMain 1200\nwait 300\n" + ToSetup(stage) +
                                                         Enter() + Dumped("look.json"));
        EXPECT_EQ(RunGame(*server_, data_, "--script " + (dir_ / "look.script").string(), dir_ / "look.log"),
                  0)
            << testsupport::ReadFile(dir_ / "look.log");
        return Dump(dir_ / "look.json");
    }
    // Puts the wait for the main scene in front, so the caller's script begins in the city. The
    // status is returned rather than asserted, which lets the caller show PlayLog with the
    // failure.
    int Play(const std::string& script) {
        testsupport::WriteFile(dir_ / "play.script", "wait-for GameMain 1200\nwait 300\n" + script);
        return RunGame(*server_, data_, "--draw-every 8 --script " + (dir_ / "play.script").string(),
                       dir_ / "play.log");
    }
    std::string PlayLog() const { return testsupport::ReadFile(dir_ / "play.log"); }

    // The static members live for the whole suite and are made in SetUpTestSuite; the rest belong
    // to one test, and data_ is its private copy inside dir_.
    static inline std::unique_ptr<testsupport::LocalServer> server_;
    static inline std::unique_ptr<testsupport::TempDir> first_;
    static inline bool launched_ = false;
    testsupport::TempDir dir_;
    fs::path data_;
    std::string playerId_;
};

TEST_F(StageBattleScenarioTest, ANewcomerWinsTheFirstStageAndTheCityKeepsTheSpoils) {
    // The save has to be written before LookAtSetup, since that run already loads it: the soldier
    // rows it measures come from these records.
    WriteSave(data_ / "playerdata", Prepare({10, 0, 0, 0}, {Ada()}));
    const Dump look = LookAtSetup(1);
    // One run goes from the city through the battle and back, with a dump at each stop. Only row 0
    // is dragged, as only the first soldier type has anyone to send. The advert question lies over
    // the result, so kNoAdvert must answer it before the result's own quit button is tapped. The
    // result is dumped before that, which is why the question's text can be checked there too.
    ASSERT_EQ(Play(ToSetup(1) + Dumped("preview.json") + Enter() + "tap-object " + kSetup +
                   "hero_panel/hero_title_panel/BtnAutoGetHero\nwait 5\n" + SliderToEnd(look, 0) +
                   Dumped("setup.json") + "tap-object " + kSetup + "BtnStartCombat\n" + "wait-for " +
                   kResult + "BtnEndQuit 6000\nwait 90\n" + Dumped("result.json") + kNoAdvert +
                   "tap-object " + kResult + "BtnEndQuit\nwait 60\n" + Dumped("city.json")),
              0)
        << PlayLog();
    {
        SCOPED_TRACE("the preview");
        Dump d(dir_ / "preview.json");
        EXPECT_EQ(d.Text(kPreview + "TxtTitle"), "1-1 Scrapyard Gate");
        EXPECT_EQ(d.Text(kPreview + "TxtBossName"), "None");
        EXPECT_EQ(d.Text(kPreview + "TxtCombatpower"), "504");
        EXPECT_EQ(d.Text(kPreview + "TxtHerostrength"), "6 strength per hero");
        EXPECT_EQ(d.Text(kPreview + "rewards/reward0/count"), "X500");
        EXPECT_EQ(d.Text(kPreview + "rewards/reward1/count"), "X1");
    }
    {
        SCOPED_TRACE("the set-up");
        Dump d(dir_ / "setup.json");
        const std::string rows = kSetup + "hero_panel/Scroll View/Viewport/Content/";
        EXPECT_EQ(d.Text(rows + "item0/strength"), "140") << "Ada in the first row";
        EXPECT_FALSE(d.Shows(rows + "item1/strength"));
        // The label and the numbers are one text, without a space between them. 10 of 10 shows
        // that the drag really reached the slider's end.
        EXPECT_EQ(d.Text(kSetup + "troops_panel/soldierItemsGrid/0/count_text"), "Deploy10 / 10");
        // the cap: 50 of the barracks, 10 of the starting city's workers' cottage
        EXPECT_EQ(d.Text(kSetup + "troops_panel/troops_count"), "Soldiers: 10/60");
    }
    {
        SCOPED_TRACE("the result");
        Dump d(dir_ / "result.json");
        EXPECT_TRUE(d.Shows(kResult + "win"));
        EXPECT_FALSE(d.Shows(kResult + "lose"));
        EXPECT_EQ(d.Text(kResult + "win/txtWin"), "Victory!");
        // The battle may cost one soldier or none, so both texts pass. The check of the save
        // allows the same: 10 less 1 leaves at least 9.
        const std::string lost = d.Text(kResult + "bubing_text/num");
        EXPECT_TRUE(lost == "- 0" || lost == "- 1") << lost;
        EXPECT_TRUE(d.Shows(kResult + "award_panel/slot0"));
        EXPECT_TRUE(d.Shows(kResult + "award_panel/slot1"));
        // The preview promised two rewards, so a third slot must stay hidden.
        EXPECT_FALSE(d.Shows(kResult + "award_panel/slot2"));
        EXPECT_FALSE(d.Shows(kResult + "panel_Buttons")) << "no ways to the buildings after a victory";
        EXPECT_EQ(d.Text(kConfirm + "txt_content"), "Watch an ad to claim this battle's rewards again?");
    }
    {
        SCOPED_TRACE("back in the city");
        Dump d(dir_ / "city.json");
        EXPECT_FALSE(d.Shows("UIRoot/UI_pve_tuitu"));
        EXPECT_TRUE(d.Shows("UIRoot/MainUI/UI_MainMenu_Bottom/btn_main/BtnGoMap"))
            << "the city's interface is back";
        EXPECT_TRUE(d.Shows(kMap + "GoChapters/1")) << "the chapter map is back, its lists closed";
    }
    // The same checks serve the local save and the server's copy, and the trace names which one
    // failed. A lockState of 2 marks a stage that was won and 1 one that is open to play, so
    // winning stage 1 must also open stage 2. The strength falls from 140 to 134, the 6 per hero
    // the preview announced. An ASSERT in here leaves only the lambda, not the test.
    auto expectSpoils = [](const PlayerData& player, const std::string& where) {
        SCOPED_TRACE(where);
        EXPECT_EQ(player.goldCoin, 50500);
        EXPECT_EQ(player.bag.GetItemCountByTemplateId(401), 1);
        ASSERT_NE(player.GetMapcopy(1), nullptr);
        EXPECT_EQ(player.GetMapcopy(1)->lockState, 2);
        EXPECT_EQ(player.GetMapcopy(2)->lockState, 1);
        ASSERT_NE(player.GetHero(1), nullptr);
        EXPECT_EQ(player.GetHero(1)->strength, 140 - 6);
        EXPECT_GE(player.soldierUpgradeInstances.at(0).soldierCount, 9);
    };
    expectSpoils(ReadSave(data_ / "playerdata").player, "the local save");

    // After a restart the game uploads what it read: the server's copy holds the spoils.
    ASSERT_TRUE(server_->Reset());
    // This run has no script; it is bounded by its 500 frames, within which the upload has to
    // happen.
    ASSERT_EQ(RunGame(*server_, data_, "--frames 500", dir_ / "restart.log"), 0)
        << testsupport::ReadFile(dir_ / "restart.log");
    const fs::path copy = server_->storeDir() / (playerId_ + ".player.json");
    ASSERT_TRUE(fs::exists(copy));
    auto player = engine::RecordJson::Read<PlayerData>(testsupport::ReadFile(copy));
    ASSERT_TRUE(player);
    expectSpoils(*player, "the server's copy");
}

TEST_F(StageBattleScenarioTest, ACleavingHeroThenASecondBattleOnTheSameFiguresAndARetreat) {
    // 50 soldiers in all, with some of each type, so the second battle can field four lines. The
    // last check of this test relies on that sum.
    Save save = Prepare({15, 15, 10, 10}, {Ada()});
    std::shared_ptr<HeroData> ada = save.player.herosData.front();
    ada->equipIds[2] = std::make_shared<GameItem>(GameConfig::ITEMTYPE_EQUIP, 1, 2003);  // the Steam Sword
    // Comes after the sword is put in its slot, so that the hero's equipment values are worked out
    // with it.
    ada->InitHeroEquipAttr();
    // Stage 1 counts as won and stages 2 and 4 as open, so the test can go straight to the two
    // battles it needs without playing the ones before them.
    save.player.GetMapcopy(1)->lockState = 2;
    save.player.GetMapcopy(2)->lockState = 1;
    save.player.GetMapcopy(4)->lockState = 1;
    WriteSave(data_ / "playerdata", save);
    // Measured at stage 2 but used for stage 4 as well: the soldier rows have to lie in the same
    // places at both stages.
    const Dump look = LookAtSetup(2);

    std::string sliders;
    for (int row = 0; row < 4; ++row) sliders += SliderToEnd(look, row);
    const std::string autoPick =
        "tap-object " + kSetup + "hero_panel/hero_title_panel/BtnAutoGetHero\nwait 5\n";
    // Both battles run in one launch, because figures can be taken over only within the same
    // process. After the first result the map is closed with its return button, since ToSetup
    // begins at the city's map button. The second battle is not waited out: after 1500 it is
    // dumped while still going on, then left through the quit button and its confirmation. If it
    // ended sooner, there would be nothing to retreat from.
    ASSERT_EQ(Play(ToSetup(2) + Enter() + autoPick + SliderToEnd(look, 0) + "tap-object " + kSetup +
                   "BtnStartCombat\nwait-for " + kResult + "BtnEndQuit 30000\nwait 30\n" +
                   Dumped("first.json") + kNoAdvert + "tap-object " + kResult + "BtnEndQuit\nwait 60\n" +
                   "tap-object UIRoot/UI_map/BtnReturn\nwait 10\n" +
                   // the second battle: every soldier type against four lines
                   ToSetup(4) + Enter() + autoPick + sliders + Dumped("second-setup.json") + "tap-object " +
                   kSetup + "BtnStartCombat\nwait 1500\n" + Dumped("second.json") + "tap-object " + kScreen +
                   "BtnQuit\nwait-for UIRoot/UI_build_hh_submenu_warm/btn_ok 60\n" +
                   "tap-object UIRoot/UI_build_hh_submenu_warm/btn_ok\nwait 30\n" + Dumped("retreated.json")),
              0)
        << PlayLog();

    // Cleave cools down for two rounds: in the first battle it is released in the odd rounds only.
    const std::string log = PlayLog();
    // Cuts the log at the first victory, so releases from the second battle, whose rounds start
    // over, do not mix into the sequence.
    const size_t firstEnd = log.find("battle: stage 2 won");
    ASSERT_NE(firstEnd, std::string::npos) << log;
    const std::vector<std::string> cleaves = LinesWith(log.substr(0, firstEnd), "Ada releases Cleave");
    // Two releases are the least that can show the pause between them. Release i belongs to round
    // 2 * i + 1: the first to round 1, the second to round 3, the third to round 5.
    ASSERT_GE(cleaves.size(), 2u) << log;
    for (size_t i = 0; i < cleaves.size(); ++i)
        EXPECT_NE(cleaves[i].find("battle: round " + std::to_string(2 * i + 1) + ": Ada releases Cleave"),
                  std::string::npos)
            << cleaves[i];
    // The second battle stands on the first one's infantry figures and makes only the other kinds.
    const std::vector<std::string> stands = LinesWith(log, "battle: the lines stand");
    // One such line per battle, in order. Infantry stands at x15 in both, the number prepared and
    // sent each time; the cavalry's x10 appears in the second, where the other sliders were
    // dragged too.
    ASSERT_EQ(stands.size(), 2u) << log;
    EXPECT_NE(stands[0].find("soldier_infantry_1 x15"), std::string::npos) << stands[0];
    EXPECT_NE(stands[1].find("soldier_infantry_1 x15"), std::string::npos) << stands[1];
    EXPECT_NE(stands[1].find("soldier_cavalry_1 x10"), std::string::npos) << stands[1];

    {
        SCOPED_TRACE("the second battle: four rows, four lines a side, on the figures of the first");
        // Taken before the retreat, while the battle screen is still up, so both sides of each of
        // the four rows must be showing.
        Dump d(dir_ / "second.json");
        for (int i = 0; i < 4; ++i) {
            const std::string row = kScreen + "ArmyGrid/" + std::to_string(i) + "/";
            EXPECT_TRUE(d.Shows(row + "my_panel/info")) << i;
            EXPECT_TRUE(d.Shows(row + "enemy_panel/info")) << i;
        }
    }
    {
        SCOPED_TRACE("retreated");
        Dump d(dir_ / "retreated.json");
        EXPECT_FALSE(d.Shows("UIRoot/UI_pve_tuitu"));
    }
    Save after = ReadSave(data_ / "playerdata");
    EXPECT_EQ(after.player.GetMapcopy(2)->lockState, 2) << "the first battle was won";
    EXPECT_EQ(after.player.GetMapcopy(4)->lockState, 1) << "a retreat passes nothing";
    // 140 - 6 - 6 leaves 128: the strength is spent on going into battle, and a retreat does not
    // give it back.
    EXPECT_EQ(after.player.GetHero(1)->strength, 140 - 6 - 6) << "both battles cost their strength";
    int32_t left = 0;
    for (const auto& r : after.player.soldierUpgradeInstances) left += r.soldierCount;
    // 15 + 15 + 10 + 10 is 50. Losses vary with the course of the battles, so only the upper bound
    // is fixed: no soldiers may be gained.
    EXPECT_LE(left, 50);
}

}  // namespace
