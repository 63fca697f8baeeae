// The program itself, headless, against the local server: a first launch
// answers the update question, stores every data file and the list and ends
// in the city; a second launch finds the data current and gets there alone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/LaunchTestSupport.h"
#include "support/LocalServer.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Runs the game with `args`; its output goes to `log`.
int RunGame(const testsupport::LocalServer& server, const fs::path& data, const std::string& args,
            const fs::path& log) {
    std::string command = std::string(QUORVANE_BINARY_DIR) +
                          "/quorvane --headless --size 480x270 --persistent-dir " + data.string() +
                          " --file-server " + server.baseUrl() + " --game-server " + server.baseUrl() + " " +
                          args + " > " + log.string() + " 2>&1";
    return std::system(command.c_str());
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

    // The first launch: the question is answered, then the city is waited for.
    const fs::path first = dir / "first.png";
    testsupport::WriteFile(dir / "update.script",
                           "wait-for GameInit/RetryConfirm/BtnRetry 600\n"
                           "tap-object GameInit/RetryConfirm/BtnRetry\n"
                           "wait-for CityStart 1200\n"
                           "wait 10\n"
                           "screenshot " +
                               first.string() + "\n");
    ASSERT_EQ(RunGame(server, data, "--script " + (dir / "update.script").string(), dir / "first.log"), 0)
        << testsupport::ReadFile(dir / "first.log");
    std::string log = testsupport::ReadFile(dir / "first.log");
    EXPECT_NE(log.find("scene: City"), std::string::npos) << log;
    EXPECT_TRUE(IsPng(first));
    // Every shipped data file and the list, byte for byte, and nothing beside them but the device id
    // and the engine's own folder.
    auto stored = launchtest::FilesUnder(data);
    for (const auto& e : fs::directory_iterator(launchtest::ContentDir())) {
        std::string name = e.path().filename().string();
        ASSERT_TRUE(stored.count(name)) << name;
        EXPECT_EQ(stored[name], launchtest::ContentFile(name)) << name;
        stored.erase(name);
    }
    stored.erase("username");
    for (const auto& [name, text] : stored)
        if (name.rfind(".engine/", 0) != 0) ADD_FAILURE() << "unexpected file " << name;  // the engine's own

    // The second launch: no question, only the list is fetched, the city comes by itself.
    ASSERT_TRUE(server.Reset());
    const fs::path second = dir / "second.png";
    ASSERT_EQ(RunGame(server, data, "--frames 700 --screenshot " + second.string(), dir / "second.log"), 0)
        << testsupport::ReadFile(dir / "second.log");
    log = testsupport::ReadFile(dir / "second.log");
    EXPECT_NE(log.find("oldVersion =============== 1"), std::string::npos) << log;
    EXPECT_NE(log.find("scene: City"), std::string::npos) << log;
    EXPECT_EQ(log.find("downloadFile"), std::string::npos);
    EXPECT_EQ(server.Count("files"), 1);
    EXPECT_EQ(server.Count("gettime"), 1);
    EXPECT_TRUE(IsPng(second));
}

}  // namespace
