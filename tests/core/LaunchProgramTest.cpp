// The program itself, headless, against the local server: a first launch
// answers the update question, stores every data file and the list, ends in
// the city and logs in as a new player, saving locally and on the server; a
// second launch finds the data current, gets there alone and keeps the save.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "core/LaunchTestSupport.h"
#include "engine/PixelBuffer.h"
#include "support/GameProgram.h"
#include "support/LocalServer.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Runs the game in `cwd` with `args`; its output goes to `log`.
int RunGame(const testsupport::LocalServer& server, const fs::path& data, const std::string& args,
            const fs::path& log, const fs::path& cwd = fs::current_path()) {
    std::string command = "cd " + cwd.string() + " && " + testsupport::GameProgram() +
                          " --headless --size 480x270 --persistent-dir " + data.string() + " --file-server " +
                          server.baseUrl() + " --game-server " + server.baseUrl() + " " + args + " > " +
                          log.string() + " 2>&1";
    return std::system(command.c_str());
}

// The README's first-launch script, as a newcomer copies it.
std::string ReadmeFirstLaunchScript() {
    const std::string readme = testsupport::ReadFile(fs::path(QUORVANE_TEST_DATA_DIR) / ".." / "README.md");
    size_t at = readme.find("a script answers it");
    size_t open = readme.find("```\n", at);
    size_t close = readme.find("```", open + 4);
    if (at == std::string::npos || open == std::string::npos || close == std::string::npos) return "";
    return readme.substr(open + 4, close - open - 4);
}

// The share of pixels where green leads: the grass of the city, not the loading window's teal.
double GreenShare(const fs::path& png) {
    engine::PixelBuffer px;
    if (!engine::PixelBuffer::LoadImageFile(png.string(), px)) return 0;
    int green = 0, all = 0;
    for (int y = 0; y < px.height(); y += 3)
        for (int x = 0; x < px.width(); x += 3, ++all) {
            engine::Color c = px.GetPixel(x, y);
            if (c.g > c.r + 0.05f && c.g > c.b + 0.05f) ++green;
        }
    return all ? static_cast<double>(green) / all : 0;
}

bool IsPng(const fs::path& file) {
    std::string bytes = fs::exists(file) ? testsupport::ReadFile(file) : "";
    return bytes.size() > 100 && bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0;
}

TEST(LaunchProgramTest, FirstLaunchUpdatesIntoTheCityAndTheSecondAsksNothing) {
    testsupport::LocalServer server;
    launchtest::CopyContent(server.contentDir());
    testsupport::TempDir dir;
    const fs::path data = dir / "data";

    // The first launch runs the README's script as written, from the folder of the test run;
    // a scene dump after it shows what the picture shows.
    const std::string readmeScript = ReadmeFirstLaunchScript();
    ASSERT_NE(readmeScript.find("screenshot city.png"), std::string::npos) << readmeScript;
    const fs::path first = dir / "city.png";
    testsupport::WriteFile(dir / "first.script",
                           readmeScript + "dump-scene " + (dir / "city.json").string() + "\n");
    ASSERT_EQ(RunGame(server, data, "--script first.script", dir / "first.log", dir.path()), 0)
        << testsupport::ReadFile(dir / "first.log");
    std::string log = testsupport::ReadFile(dir / "first.log");
    EXPECT_NE(log.find("scene: City"), std::string::npos) << log;
    // The console shows the game's coloured lines as plain text, and warns only of what matters.
    EXPECT_NE(log.find("SavePlayerData"), std::string::npos) << log;
    EXPECT_EQ(log.find("<color="), std::string::npos) << log;
    EXPECT_EQ(log.find("Time_halved_Button"), std::string::npos) << log;
    EXPECT_TRUE(IsPng(first));
    EXPECT_GT(GreenShare(first), 0.3) << "the picture shows the city's land, not the loading window";
    // On the screen: the new player's purse in the city's head counters, and no loading window.
    std::map<std::string, std::string> texts;
    const nlohmann::json dump = nlohmann::json::parse(testsupport::ReadFile(dir / "city.json"));
    for (const auto& o : dump["objects"]) {
        EXPECT_NE(o["path"], "UIRoot/UI_Loading");
        if (o.contains("text") && o["text"].is_string()) texts[o["path"]] = o["text"];
    }
    EXPECT_EQ(texts["UIRoot/MainUI/GoldCounter/Value"], "50000");
    EXPECT_EQ(texts["UIRoot/MainUI/DiamondCounter/Value"], "200");
    // Every shipped data file and the list, byte for byte, and nothing beside them but the device id
    // and the engine's own folder.
    auto stored = launchtest::FilesUnder(data);
    for (const auto& e : fs::directory_iterator(launchtest::ContentDir())) {
        std::string name = e.path().filename().string();
        ASSERT_TRUE(stored.count(name)) << name;
        EXPECT_EQ(stored[name], launchtest::ContentFile(name)) << name;
        stored.erase(name);
    }
    // The login made a new player: the local save and both halves on the server.
    ASSERT_TRUE(stored.count("playerdata"));
    const std::string save = stored["playerdata"];
    EXPECT_NE(save.find("|"), std::string::npos);
    EXPECT_NE(save.find("\"goldCoin\":50000"), std::string::npos) << save.substr(0, 400);
    const std::string id = stored["username"];
    ASSERT_FALSE(id.empty());
    EXPECT_TRUE(fs::exists(server.storeDir() / (id + ".city.json")));
    EXPECT_TRUE(fs::exists(server.storeDir() / (id + ".player.json")));
    stored.erase("playerdata");
    stored.erase("username");
    for (const auto& [name, text] : stored)
        if (name.rfind(".engine/", 0) != 0) ADD_FAILURE() << "unexpected file " << name;  // the engine's own

    // The second launch: no question, only the list is fetched, the city comes by itself.
    ASSERT_TRUE(server.Reset());
    const fs::path second = dir / "second.png";
    ASSERT_EQ(RunGame(server, data, "--frames 700 --screenshot " + second.string(), dir / "second.log"), 0)
        << testsupport::ReadFile(dir / "second.log");
    log = testsupport::ReadFile(dir / "second.log");
    EXPECT_NE(log.find("oldVersion =============== " + std::to_string(launchtest::ShippedVersion())),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("scene: City"), std::string::npos) << log;
    EXPECT_EQ(log.find("downloadFile"), std::string::npos);
    EXPECT_EQ(server.Count("files"), 1);
    EXPECT_EQ(server.Count("gettime"), 1);
    EXPECT_TRUE(IsPng(second));
    // The local save wins over the server's answer and is read back, not replaced by a new player.
    EXPECT_NE(log.find("offlineTime"), std::string::npos) << log;
    EXPECT_EQ(server.Count("postdata"), 1);  // the rebuilt city goes up again
    for (const auto& e : fs::directory_iterator(data))
        EXPECT_EQ(e.path().filename().string().rfind("playerdata.unreadable", 0), std::string::npos);
    EXPECT_NE(testsupport::ReadFile(data / "playerdata").find("\"goldCoin\":50000"), std::string::npos);
}

// A headless run told to stop (as a service manager or Ctrl-C does) ends cleanly at the
// end of its frame: exit code 0, the save whole and readable.
TEST(LaunchProgramTest, ARunSentSigtermMidPlayEndsCleanlyWithItsSaveIntact) {
    testsupport::LocalServer server;
    launchtest::CopyContent(server.contentDir());
    testsupport::TempDir dir;
    const fs::path data = dir / "data";
    launchtest::CopyContent(data);  // current data: no question
    testsupport::WriteFile(dir / "play.script", "wait-for GameMain 1200\nwait 100000000\n");
    const std::string binary = std::string(QUORVANE_BINARY_DIR) + "/quorvane";
    const std::string log = (dir / "run.log").string();
    std::vector<std::string> args = {binary,           "--headless",       "--size",
                                     "320x180",        "--persistent-dir", data.string(),
                                     "--file-server",  server.baseUrl(),   "--game-server",
                                     server.baseUrl(), "--script",         (dir / "play.script").string(),
                                     "--set",          "openGuide=0"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    ASSERT_EQ(posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);

    // Mid-play: the city is rebuilt, saved and uploaded.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (server.Count("postplayer") < 1 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_EQ(kill(pid, SIGTERM), 0);
    int status = 0;
    pid_t done = 0;
    // A guard against a run that never ends, not a measure of speed.
    until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while ((done = waitpid(pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (done == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        FAIL() << "the run did not end after SIGTERM\n" << testsupport::ReadFile(log);
    }
    const std::string output = testsupport::ReadFile(log);
    ASSERT_TRUE(WIFEXITED(status)) << output;
    EXPECT_EQ(WEXITSTATUS(status), 0) << output;
    EXPECT_NE(output.find("asked to stop"), std::string::npos) << output;
    const std::string save = testsupport::ReadFile(data / "playerdata");
    const size_t bar = save.find("]}|{");
    ASSERT_NE(bar, std::string::npos) << save.substr(0, 200);
    EXPECT_TRUE(nlohmann::json::accept(save.substr(0, bar + 2)));
    EXPECT_TRUE(nlohmann::json::accept(save.substr(bar + 3)));
    for (const auto& e : fs::directory_iterator(data))
        EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
}

}  // namespace
