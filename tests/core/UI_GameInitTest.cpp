// The launch and its data-file updater, in-process against the local server:
// the list and its versions, the update question, the download pass, the
// load, the time request and their failures with the retry dialog, the bar's
// pacing, and the city scene let in at the end.
#include "core/UI_GameInit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "city/MapBuildingManager.h"
#include "core/CityScene.h"
#include "core/GameDataManager.h"
#include "core/GameInitScene.h"
#include "core/GameSetup.h"
#include "core/GlobalSetting.h"
#include "core/LaunchTestSupport.h"
#include "core/NetworkManager.h"
#include "core/ResourcesManager.h"
#include "data/GameConfig.h"
#include "data/GameSoldierUpgradeTemplate.h"
#include "data/LocalizationManager.h"
#include "data/TemplateDataManager.h"
#include "devtools/DemoScenes.h"
#include "devtools/ScratchData.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/input/InputScript.h"
#include "engine/platform/Analytics.h"
#include "engine/storage/Files.h"
#include "support/Frames.h"
#include "support/HeadlessEngine.h"
#include "support/LocalServer.h"

using engine::SceneManager;
using launchtest::English;
namespace fs = std::filesystem;

namespace {

// A line of /proc/self/status in KiB ("VmRSS", "VmHWM"); 0 where there is none.
long ResidentKiB(const std::string& field) {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(field + ":", 0) == 0) return std::atol(line.c_str() + field.size() + 1);
    return 0;
}

// ---------------------------------------------------------------- the list text

TEST(DataFileListTest, VersionLineAndNames) {
    struct Case {
        const char* text;
        bool hasVersion;
        int32_t version;
        bool readable;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"3\nitem.json\nmap.xml\n", true, 3, true, {"item.json", "map.xml"}},
        {"3\nitem.json\n\n\nmap.xml", true, 3, true, {"item.json", "map.xml"}},  // empty lines skipped
        {"12\r\nitem.json\r\n\r\nmap.xml\r\n", true, 12, true, {"item.json", "map.xml"}},
        {" 7 \nitem.json\n", true, 7, true, {"item.json"}},
        {"", false, 0, true, {}},                          // no list: no update
        {"\nitem.json\n", false, 0, true, {"item.json"}},  // an empty first line: no update
        {"v2\nitem.json\n", false, 0, false, {"item.json"}},
        {"2.5\n", false, 0, false, {}},
        {"99999999999\n", false, 0, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        bool readable = true;
        std::optional<int32_t> v = UI_GameInit::ListVersion(c.text, readable);
        EXPECT_EQ(v.has_value(), c.hasVersion);
        if (c.hasVersion) {
            EXPECT_EQ(*v, c.version);
        }
        EXPECT_EQ(readable, c.readable);
        EXPECT_EQ(UI_GameInit::GetUpdateFilelist(c.text), c.names);
    }
}

// ---------------------------------------------------------------- the launch in-process

class LaunchTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        // A small screen: the launch's frames are counted, not looked at.
        engine_ = std::make_unique<testsupport::HeadlessEngine>(320, 180);
        ResetGame();
        server_ = std::make_unique<testsupport::LocalServer>();
        launchtest::CopyContent(server_->contentDir());
        PointAt(server_->baseUrl());
        // The launch, not the tutorial the city would open for a new player.
        engine::Settings::Set("openGuide", "0");
        core::RegisterGame();
        devtools::RegisterDeveloperScenes();
    }
    void TearDown() override {
        ResetGame();
        engine::Settings::Set("openGuide", "");
        engine::Settings::Set("fileServer", "");
        engine::Settings::Set("gameServer", "");
        engine::Application::ResetQuit();
        server_.reset();
        EngineTest::TearDown();
    }
    static void ResetGame() { devtools::ForgetLoadedGame(); }
    static void PointAt(const std::string& url) {
        engine::Settings::Set("fileServer", url);
        engine::Settings::Set("gameServer", url);
    }
    // The data files of the current version, as a launch that went well leaves them.
    static void InstallContent() { launchtest::CopyContent(GlobalSetting::DataFolder()); }
    static fs::path DataFile(const std::string& name) { return fs::path(GlobalSetting::DataFolder()) / name; }

    void Launch() {
        SceneManager::LoadScene(GameInitScene::NAME);
        Frames(2);  // built at the end of the first, started in the second
        ASSERT_NE(Init(), nullptr);
    }
    // Leaves the city as a new run of the program would find the game: nothing loaded.
    void Relaunch() {
        SceneManager::LoadScene("demo");
        Frames(2);
        ResetGame();
        Launch();
    }
    static UI_GameInit* Init() { return UI_GameInit::Instance(); }
    static int32_t Status() { return Init() ? Init()->status : -100; }
    static bool InCity() { return SceneManager::ActiveScene()->name() == CityScene::NAME; }
    static bool DialogShown() {
        UI_GameInit* g = Init();
        return g && g->retryConfirm.Get() && g->retryConfirm->activeSelf();
    }
    static std::string DialogText(const std::string& child) {
        engine::GameObject* o = SceneManager::FindObject("GameInit/RetryConfirm/" + child);
        std::string text;
        if (o)
            for (auto& c : o->components())
                if (c->DumpText(text)) break;
        return text;
    }
    static float Bar() { return Init() && Init()->progressBar.Get() ? Init()->progressBar->fillAmount : -1; }
    bool RunUntil(const std::function<bool()>& done, double seconds = 30) {
        return testsupport::RunFramesUntil(done, seconds);
    }
    // The state is set and its entry has run.
    static bool Entered(int32_t status) { return Status() == status && !Init()->statusChanged; }
    bool WaitForStatus(int32_t status) {
        return RunUntil([&] { return Entered(status); });
    }
    // A tap through the real input path, as the player would.
    void Tap(const std::string& button) {
        auto* runner =
            engine::InputScriptRunner::Install("tap-object GameInit/RetryConfirm/" + button + "\n");
        ASSERT_NE(runner, nullptr);
        runner->quitWhenDone = false;
        ASSERT_TRUE(RunUntil([&] { return runner->finished(); }));
        EXPECT_FALSE(runner->failed()) << runner->error();
        engine::Engine::RemoveSystem(runner);
    }
    // Waits for the update question and says yes.
    void ConfirmUpdate() {
        ASSERT_TRUE(WaitForStatus(UI_GameInit::STATE_UPDATECONFIRM)) << "status " << Status();
        EXPECT_EQ(DialogText("Message"), English("gameinit_newrestitle"));
        Tap("BtnRetry");
    }
    void ExpectRetryDialog() {
        ASSERT_TRUE(DialogShown());
        EXPECT_EQ(DialogText("Title"), English("gameinit_warningpaneltitle"));
        EXPECT_EQ(DialogText("Message").substr(0, English("gameinit_retrytitle").size()),
                  English("gameinit_retrytitle"));
        EXPECT_EQ(DialogText("BtnRetry/Label"), English("gameinit_retrybtn"));
        EXPECT_EQ(DialogText("BtnCancel/Label"), English("gameinit_retrycancel"));
    }
    // The city scene is in, with the map drawn from the map file.
    void ExpectCity() {
        ASSERT_TRUE(RunUntil([] { return InCity(); })) << "status " << Status();
        Frames(2);
        MapBuildingManager& map = MapBuildingManager::Instance();
        ASSERT_EQ(map.rowCount(), 60);
        EXPECT_NE(map.GeneratedMap[0][0].Get(), nullptr);
        EXPECT_NE(map.GeneratedMap[59][59].Get(), nullptr);
        EXPECT_NE(SceneManager::FindObject(MapBuildingManager::tileMapParent + "/" +
                                           MapBuildingManager::tileLayerName),
                  nullptr);
        EXPECT_GT(NetworkManager::GameStartTime, 1600000000);
        EXPECT_EQ(UI_GameInit::Instance(), nullptr);  // the launch scene is gone
    }
    // How often the analytics service heard a load step's name.
    static int LoadSteps(const std::string& step) {
        std::ifstream in(engine::Analytics::LogPath());
        int n = 0;
        for (std::string line; std::getline(in, line);)
            if (line.find("\"" + step + "\"") != std::string::npos) ++n;
        return n;
    }

    std::unique_ptr<testsupport::LocalServer> server_;
};

TEST_F(LaunchTest, FileServerDownGivesTheRetryDialogAndRetryAfterItIsBackReachesTheCity) {
    std::string dead = server_->baseUrl();
    server_->Stop();
    PointAt(dead);
    Launch();
    ASSERT_TRUE(WaitForStatus(UI_GameInit::STATE_ERROR));
    ExpectRetryDialog();
    // Nothing is retried without the player.
    Frames(30);
    EXPECT_EQ(Status(), UI_GameInit::STATE_ERROR);

    ASSERT_TRUE(server_->Restart());
    PointAt(server_->baseUrl());
    Tap("BtnRetry");
    EXPECT_FALSE(DialogShown() && Status() == UI_GameInit::STATE_ERROR);
    ConfirmUpdate();  // a first install is asked too
    ExpectCity();
    EXPECT_EQ(testsupport::ReadFile(DataFile("datafilelist.txt")),
              launchtest::ContentFile("datafilelist.txt"));
    EXPECT_EQ(testsupport::ReadFile(DataFile("map.xml")), launchtest::ContentFile("map.xml"));
}

TEST_F(LaunchTest, AFileMissingOnTheServerFailsThePassAndTheNextPassFetchesEveryFileAgain) {
    fs::remove(server_->contentDir() / "skills.json");
    Launch();
    ConfirmUpdate();
    ASSERT_TRUE(WaitForStatus(UI_GameInit::STATE_ERROR));
    ExpectRetryDialog();
    // Files stored before the failure stay, and those still on their way are stored too; the
    // queued ones wait for Retry. The installed version does not move.
    Frames(60);
    EXPECT_GE(Init()->m_DownloadFileCount, 14);  // every file listed before skills.json
    EXPECT_LT(Init()->m_DownloadFileCount, launchtest::ShippedFileCount());
    EXPECT_EQ(Init()->m_TotalDownloadFileCount, launchtest::ShippedFileCount());
    EXPECT_TRUE(fs::exists(DataFile("item.json")));
    EXPECT_FALSE(fs::exists(DataFile("datafilelist.txt")));
    EXPECT_EQ(UI_GameInit::GetOldVersion(), 0);
    Frames(120);
    EXPECT_EQ(Status(), UI_GameInit::STATE_ERROR);  // a pass with a failed file never completes

    fs::copy_file(launchtest::ContentDir() / "skills.json", server_->contentDir() / "skills.json");
    ASSERT_TRUE(server_->Reset());
    Tap("BtnRetry");
    ConfirmUpdate();  // the old version is still installed, so it asks again
    ExpectCity();
    EXPECT_EQ(server_->Count("files"),
              1 + launchtest::ShippedFileCount());  // the list, then every file of the new pass
    EXPECT_EQ(UI_GameInit::GetOldVersion(), launchtest::ShippedVersion());
}

TEST_F(LaunchTest, ABrokenDataFileGivesTheDialogNamingItAndRetryAfterTheFixReachesTheCity) {
    server_->WriteContent("item.json", "{\"105\": \"{ not a record\"");
    Launch();
    ConfirmUpdate();
    ASSERT_TRUE(WaitForStatus(UI_GameInit::STATE_ERROR));
    ExpectRetryDialog();
    EXPECT_NE(DialogText("Message").find("item.json"), std::string::npos) << DialogText("Message");
    // Installed version 0 and empty tables: Retry downloads and loads everything afresh.
    EXPECT_FALSE(fs::exists(DataFile("datafilelist.txt")));
    EXPECT_EQ(Init()->oldVersion, 0);
    EXPECT_EQ(TemplateDataManager::tavernConfig, nullptr);
    EXPECT_TRUE(SoldierUpgradeTemplateManager::soldierupgrades.empty());
    EXPECT_EQ(LoadSteps("TemplateDataLoadOK"), 0);

    server_->WriteContent("item.json", launchtest::ContentFile("item.json"));
    Tap("BtnRetry");
    ConfirmUpdate();
    ExpectCity();
    EXPECT_EQ(LoadSteps("TemplateDataLoadOK"), 1);
    EXPECT_EQ(LoadSteps("GenerateTileMapOK"), 1);
    EXPECT_EQ(testsupport::ReadFile(DataFile("item.json")), launchtest::ContentFile("item.json"));
}

// The tutorial's scripts load last, only with the tutorial on; a broken one is refused like any file.
TEST_F(LaunchTest, TheTutorialScriptsLoadOnlyWithTheTutorialOnAndABrokenOneGivesTheDialog) {
    Launch();
    ConfirmUpdate();
    ExpectCity();
    EXPECT_EQ(LoadSteps("UpdatePiaoFuBoxListOK"), 1);
    EXPECT_EQ(LoadSteps("LoadGuideDataOK"), 0);

    // The installed scripts broken: the launch refuses them and Retry fetches them again.
    engine::Settings::Set("openGuide", "1");
    for (const char* name : {"guides.xml", "guides_en.xml", "guides_ct.xml"})
        testsupport::WriteFile(DataFile(name), "<catalog><guide id=\"2\">");
    Relaunch();
    ASSERT_TRUE(WaitForStatus(UI_GameInit::STATE_ERROR));
    ExpectRetryDialog();
    EXPECT_NE(DialogText("Message").find("guides"), std::string::npos) << DialogText("Message");
    EXPECT_EQ(LoadSteps("LoadGuideDataOK"), 0);

    Tap("BtnRetry");
    ConfirmUpdate();
    ExpectCity();
    EXPECT_EQ(LoadSteps("LoadGuideDataOK"), 1);
    EXPECT_EQ(testsupport::ReadFile(DataFile("guides_en.xml")), launchtest::ContentFile("guides_en.xml"));
    EXPECT_EQ(GameDataManager::guideUnits.size(), 20u);
}

// A file refused after the tables loaded: the retried load starts over from the first step.
TEST_F(LaunchTest, ABrokenMapFileFailsAfterTheTablesAndTheRetriedLoadStartsOver) {
    server_->WriteContent("map.xml", "<map><layer");
    Launch();
    ConfirmUpdate();
    ASSERT_TRUE(WaitForStatus(UI_GameInit::STATE_ERROR));
    ExpectRetryDialog();
    EXPECT_NE(DialogText("Message").find("map.xml"), std::string::npos) << DialogText("Message");
    EXPECT_EQ(LoadSteps("LoadConfigOK"), 1);
    EXPECT_EQ(LoadSteps("LoadMapInitDataOK"), 0);
    EXPECT_EQ(UI_GameInit::GetOldVersion(), 0);
    EXPECT_TRUE(SoldierUpgradeTemplateManager::soldierupgrades.empty());

    server_->WriteContent("map.xml", launchtest::ContentFile("map.xml"));
    Tap("BtnRetry");
    ConfirmUpdate();
    ExpectCity();
    EXPECT_EQ(LoadSteps("TemplateDataLoadOK"), 2);
    EXPECT_EQ(LoadSteps("GenerateTileMapOK"), 1);
    EXPECT_FALSE(SoldierUpgradeTemplateManager::soldierupgrades.empty());
    EXPECT_EQ(UI_GameInit::GetOldVersion(), launchtest::ShippedVersion());
}

TEST_F(LaunchTest, AGarbageTimeAnswerGivesTheRetryDialogAndRetryAsksForTheTimeOnly) {
    InstallContent();
    ASSERT_TRUE(server_->SetMode("gettime", "garbage"));
    Launch();
    ASSERT_TRUE(WaitForStatus(UI_GameInit::STATE_ERROR));
    ExpectRetryDialog();
    EXPECT_EQ(server_->Count("gettime"), 1);
    EXPECT_EQ(NetworkManager::GameStartTime, 0);
    Frames(30);
    EXPECT_FALSE(InCity());

    ASSERT_TRUE(server_->SetMode("gettime", "normal"));
    Tap("BtnRetry");
    ExpectCity();
    EXPECT_EQ(server_->Count("gettime"), 2);
    EXPECT_EQ(server_->Count("files"), 1);          // the list was not fetched again
    EXPECT_EQ(LoadSteps("TemplateDataLoadOK"), 1);  // nor the data loaded twice
}

TEST_F(LaunchTest, ASecondLaunchAsksNothingAndANewerShorterListIsAskedFetchedAndStoredExactly) {
    Launch();
    ConfirmUpdate();
    ExpectCity();
    ASSERT_EQ(UI_GameInit::GetOldVersion(), launchtest::ShippedVersion());

    // The second launch: the data are current.
    ASSERT_TRUE(server_->Reset());
    Relaunch();
    ASSERT_TRUE(RunUntil([] { return Entered(UI_GameInit::STATE_LOADINGSCENE) || DialogShown(); }));
    EXPECT_FALSE(DialogShown());
    ExpectCity();
    EXPECT_EQ(server_->Count("files"), 1);  // the list only

    // A newer list that names two files: both are fetched, the others stay as they are,
    // and the local list becomes exactly the new one.
    ASSERT_TRUE(server_->Reset());
    const std::string newList = launchtest::NewerVersion() + "\r\nitem.json\r\n\r\nmap.xml\r\n";
    const std::string newItems = launchtest::ContentFile("item.json") + "\n";
    server_->WriteContent("datafilelist.txt", newList);
    server_->WriteContent("item.json", newItems);
    Relaunch();
    ConfirmUpdate();
    ExpectCity();
    EXPECT_EQ(server_->Count("files"), 1 + 2);
    EXPECT_EQ(testsupport::ReadFile(DataFile("datafilelist.txt")),
              launchtest::NewerVersion() + "\nitem.json\n\nmap.xml\n");
    EXPECT_EQ(UI_GameInit::GetOldVersion(), launchtest::ShippedVersion() + 1);
    EXPECT_EQ(testsupport::ReadFile(DataFile("item.json")), newItems);
    EXPECT_EQ(testsupport::ReadFile(DataFile("skills.json")), launchtest::ContentFile("skills.json"));
}

TEST_F(LaunchTest, CurrentDataAsksNothingAndTheBarFillsOverAHundredFrames) {
    InstallContent();
    Launch();
    EXPECT_FALSE(Init()->progressObj->activeSelf());  // hidden while the logo plays
    ASSERT_TRUE(WaitForStatus(UI_GameInit::STATE_LOADINGSCENE));
    EXPECT_FALSE(DialogShown());
    EXPECT_TRUE(Init()->progressObj->activeSelf());
    EXPECT_EQ(Init()->txtTip->text(), English("gameinit_loadingtip"));
    EXPECT_FLOAT_EQ(Init()->loadSceneStartRatio, 0);
    // One step a frame from 0; the state lasts a hundred frames although the data loads in one.
    EXPECT_NEAR(Bar(), 0.01f, 1e-4f);
    int frames = 1;
    while (Status() == UI_GameInit::STATE_LOADINGSCENE && frames < 200) {
        Frames(1);
        ++frames;
        if (Status() == UI_GameInit::STATE_LOADINGSCENE) {
            EXPECT_NEAR(Bar(), frames / 100.0f, 1e-4f) << frames;
        }
        EXPECT_FALSE(DialogShown());
    }
    EXPECT_EQ(frames, 100);
    EXPECT_TRUE(Init()->isLoadTemplateDataFinish);
    ExpectCity();
    EXPECT_EQ(server_->Count("files"), 1);
}

TEST_F(LaunchTest, AnUpdateFillsTheBarByTimeThenLoadsFromHalfWay) {
    ASSERT_TRUE(server_->SetMode("files", "slow", 300));
    Launch();
    ConfirmUpdate();
    ASSERT_EQ(Status(), UI_GameInit::STATE_DOWNLOADING);
    EXPECT_EQ(Init()->txtTip->text(), English("gameinit_loadingwarning"));
    EXPECT_FLOAT_EQ(Init()->loadSceneStartRatio, 0.5f);
    // A tenth of the bar a second, whatever the bytes.
    float before = Bar();
    Frames(30);
    ASSERT_EQ(Status(), UI_GameInit::STATE_DOWNLOADING);
    EXPECT_NEAR(Bar() - before, 30 * 0.1f / 60, 1e-3f);
    ASSERT_TRUE(WaitForStatus(UI_GameInit::STATE_LOADINGSCENE));
    EXPECT_NEAR(Bar(), 0.505f, 1e-3f);
    EXPECT_EQ(Init()->txtTip->text(), English("gameinit_loadingwarning"));
    ExpectCity();
}

TEST_F(LaunchTest, ServerListsThatAreNotNewerAskNothingAndUnreadableOnesGiveTheRetryDialog) {
    struct Case {
        std::string list;
        bool asks;
        bool fails;
    };
    const int shipped = launchtest::ShippedVersion();
    const Case cases[] = {
        {std::to_string(shipped) + "\nitem.json\n", false, false},      // the same version
        {std::to_string(shipped - 1) + "\nitem.json\n", false, false},  // older
        {"\nitem.json\n", false, false},                                // an empty first line: no update
        {"", false, false},
        {std::to_string(shipped + 1) + "\nitem.json\n", true, false},  // newer
        {"two\nitem.json\n", false, true},
    };
    InstallContent();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        server_->WriteContent("datafilelist.txt", c.list);
        Launch();
        ASSERT_TRUE(RunUntil([] {
            return Entered(UI_GameInit::STATE_LOADINGSCENE) || Entered(UI_GameInit::STATE_UPDATECONFIRM) ||
                   Entered(UI_GameInit::STATE_ERROR);
        }));
        EXPECT_EQ(Status() == UI_GameInit::STATE_UPDATECONFIRM, c.asks);
        EXPECT_EQ(Status() == UI_GameInit::STATE_ERROR, c.fails);
        EXPECT_EQ(DialogShown(), c.asks || c.fails);
        EXPECT_EQ(UI_GameInit::GetOldVersion(),
                  launchtest::ShippedVersion());  // the installed list is left alone
        SceneManager::LoadScene("demo");
        Frames(2);
        ResetGame();
    }
}

TEST_F(LaunchTest, NamesThatAreNotDataFileNamesRefuseTheUpdateAndFetchNothing) {
    // The save shares the data folder: a list naming it must not replace it.
    const std::string save = "{\"buildings\":[]}|{\"gold\":1}";
    testsupport::WriteFile(DataFile("playerdata"), save);
    const fs::path data = GlobalSetting::DataFolder();
    const bool hadOutside = fs::exists(data / ".." / "x");  // the folder above is shared
    // So do the copies kept aside, the device id, the list, temporary files and the engine's folder.
    const std::string keptAside = "{\"buildings\":[]}|{\"gold\":2}";
    testsupport::WriteFile(DataFile("playerdata.unreadable-20200101-000000"), keptAside);
    testsupport::WriteFile(DataFile("username"), "device-1");
    for (const char* bad : {"..", "../x", "..\\x", "sub/x", "/tmp/quorvane-absolute", "playerdata",
                            "username", "datafilelist.txt", "playerdata.unreadable-20200101-000000",
                            "playerdata.repaired-20200101-000000", "playerdata2", "PlayerData", ".engine/x",
                            ".engine", ".playerdata.tmp-1-2", "x.tmp", "item.json.tmp-3"}) {
        SCOPED_TRACE(bad);
        ASSERT_TRUE(server_->Reset());
        server_->WriteContent("datafilelist.txt", launchtest::NewerVersion() + "\nitem.json\n" + bad + "\n");
        Launch();
        ConfirmUpdate();
        ASSERT_TRUE(WaitForStatus(UI_GameInit::STATE_ERROR));
        ExpectRetryDialog();
        EXPECT_NE(DialogText("Message").find(bad), std::string::npos);
        Frames(10);
        EXPECT_EQ(server_->Count("files"), 1);  // the list only
        EXPECT_FALSE(fs::exists(DataFile("item.json")));
        EXPECT_FALSE(fs::exists(DataFile("datafilelist.txt")));
        SceneManager::LoadScene("demo");
        Frames(2);
        ResetGame();
    }
    EXPECT_FALSE(fs::exists("/tmp/quorvane-absolute"));
    // Nothing beside or above the data folder either.
    if (!hadOutside) {
        EXPECT_FALSE(fs::exists(data / ".." / "x"));
    }
    EXPECT_FALSE(fs::exists(data / "sub"));
    EXPECT_FALSE(fs::exists(data / "..\\x"));
    EXPECT_EQ(testsupport::ReadFile(DataFile("playerdata")), save);
    EXPECT_EQ(testsupport::ReadFile(DataFile("playerdata.unreadable-20200101-000000")), keptAside);
    EXPECT_EQ(testsupport::ReadFile(DataFile("username")), "device-1");
    EXPECT_FALSE(fs::exists(DataFile("x.tmp")));
    EXPECT_FALSE(fs::exists(DataFile("playerdata2")));
}

// A long list is fetched a few files at a time; names with spaces and letters beyond
// ASCII are asked for percent-encoded and stored under their own names.
TEST_F(LaunchTest, ALongListIsFetchedAFewAtATimeAndEveryNameArrives) {
    InstallContent();
    std::string list = launchtest::ContentFile("datafilelist.txt");
    list.replace(0, list.find('\n'), launchtest::NewerVersion());
    const std::vector<std::string> odd = {"a b.json", "h\xC3\xA9ros.txt", "100%.txt", "x#y.txt"};
    for (const std::string& name : odd) {
        server_->WriteContent(name, "[" + name + "]");
        list += name + "\n";
    }
    for (int i = 0; i < 200; ++i) {
        std::string name = "extra" + std::to_string(i) + ".txt";
        server_->WriteContent(name, std::to_string(i));
        list += name + "\n";
    }
    server_->WriteContent("datafilelist.txt", list);
    ASSERT_TRUE(server_->SetMode("files", "slow", 5));
    Launch();
    ConfirmUpdate();
    ExpectCity();
    const long most = server_->Count("filesMaxInFlight");
    EXPECT_LE(most, UI_GameInit::kDefaultDownloadsInFlight);
    EXPECT_GE(most, 2);  // still several at once
    EXPECT_EQ(server_->Count("files"), 1 + launchtest::ShippedFileCount() + 4 + 200);
    for (const std::string& name : odd) EXPECT_EQ(testsupport::ReadFile(DataFile(name)), "[" + name + "]");
    EXPECT_EQ(testsupport::ReadFile(DataFile("extra199.txt")), "199");
    EXPECT_EQ(UI_GameInit::GetOldVersion(), launchtest::ShippedVersion() + 1);
}

// A data file over the limit fails the pass with the dialog naming it; it streamed to a
// temporary file that is gone again, and it never sat whole in memory.
TEST_F(LaunchTest, ADataFileOverTheLimitFailsThePassWithoutBeingReadWhole) {
    engine::Settings::Set("downloadMaxFileBytes", "1048576");
    InstallContent();
    server_->WriteContent("datafilelist.txt", launchtest::NewerVersion() + "\nitem.json\nhuge.json\n");
    server_->WriteContent("huge.json", std::string(50u << 20, ' '));
    Launch();
    ASSERT_TRUE(WaitForStatus(UI_GameInit::STATE_UPDATECONFIRM));
    // The peak of resident memory starts over before the download (where the kernel lets us).
    std::ofstream clearRefs("/proc/self/clear_refs");
    const bool peakReset = static_cast<bool>(clearRefs << "5" << std::flush);
    const long before = ResidentKiB("VmRSS");
    Tap("BtnRetry");
    ASSERT_TRUE(WaitForStatus(UI_GameInit::STATE_ERROR));
    ExpectRetryDialog();
    EXPECT_NE(DialogText("Message").find("huge.json"), std::string::npos) << DialogText("Message");
    Frames(10);
    engine::Settings::Set("downloadMaxFileBytes", "");
    EXPECT_FALSE(fs::exists(DataFile("huge.json")));
    for (const auto& e : fs::directory_iterator(GlobalSetting::DataFolder()))
        EXPECT_EQ(e.path().filename().string().find("huge.json"), std::string::npos) << e.path();
    EXPECT_EQ(UI_GameInit::GetOldVersion(), launchtest::ShippedVersion());
    if (peakReset && before > 0) {
        EXPECT_LT(ResidentKiB("VmHWM") - before, 40 * 1024) << "the 50 MiB file was held in memory";
    }
}

TEST_F(LaunchTest, CancelInTheUpdateDialogQuitsAndDownloadsNothing) {
    Launch();
    ASSERT_TRUE(WaitForStatus(UI_GameInit::STATE_UPDATECONFIRM));
    EXPECT_EQ(DialogText("BtnRetry/Label"), English("commonbtn_ok"));
    EXPECT_EQ(DialogText("BtnCancel/Label"), English("commonbtn_cancel"));
    Tap("BtnCancel");
    EXPECT_TRUE(engine::Application::quitRequested());
    EXPECT_EQ(server_->Count("files"), 1);
    EXPECT_EQ(LoadSteps("ExitGame"), 1);
    EXPECT_TRUE(launchtest::FilesUnder(GlobalSetting::DataFolder()).count("item.json") == 0);
}

TEST_F(LaunchTest, TheLoadingTipsAreTheLinesOfTheTipsText) {
    Launch();
    auto tips = ResourcesManager::LoadText(GameConfig::tipsfile());
    ASSERT_TRUE(tips);
    ASSERT_FALSE(GameConfig::loadingTipStr.empty());
    EXPECT_EQ(GameConfig::loadingTipStr.front(), tips->substr(0, tips->find('\n')));
    // A text that ends with a line break gives an empty last tip.
    EXPECT_EQ(GameConfig::loadingTipStr.back().empty(), tips->back() == '\n');
}

}  // namespace
