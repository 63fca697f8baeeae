// The program, headless, against the local server with its clock held: a run
// that draws only the frames its screenshots ask for (--draw-every 0) plays a
// script to the same save, the same copy on the server, the same scene dump and
// the same screenshots as a run that draws every frame.
//
// The launch waits on the network, and how many frames pass until an answer
// lands depends on how fast the frames go: the script starts once the city is
// rebuilt, and from there on every frame is the same. What counts the launch
// itself, the clock's seconds written at the save and the dump's frame number,
// is left out of the comparison.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>

#include "core/LaunchTestSupport.h"
#include "engine/PixelBuffer.h"
#include "support/LocalServer.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

constexpr long long kClock = 1700000000;

// The save with the seconds of the held clock (a time at or after kClock) left out.
std::string WithoutClockSeconds(const std::string& text) {
    static const std::regex clock(std::to_string(kClock / 1000000) + "[0-9]{6}\\b");
    return std::regex_replace(text, clock, "<clock>");
}

std::string WithoutFrameNumber(const std::string& dump) {
    nlohmann::json j = nlohmann::json::parse(dump, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return dump;
    j.erase("frame");
    return j.dump();
}

struct Outcome {
    int exitCode = -1;
    double seconds = 0;
    std::string save, scene, log;
    std::map<std::string, std::string> server;  // the server's store, file by file
    engine::PixelBuffer panned, zoomed;
};

// One run from a copy of `installed`, against a server of its own whose clock stands still.
Outcome Play(const fs::path& installed, const fs::path& dir, int drawEvery) {
    Outcome out;
    testsupport::LocalServer server;
    launchtest::CopyContent(server.contentDir());
    if (!server.HoldClock(kClock)) return out;
    const fs::path data = dir / "data";
    fs::create_directories(data);
    fs::copy(installed, data, fs::copy_options::recursive);
    // From the last building of the new city's rebuild on: a pan, a pinch and a stretch of play.
    testsupport::WriteFile(dir / "play.script",
                           "wait-for TileMapParent/building_farm_4 100000\n"
                           "wait 120\n"
                           "drag 1200 600 700 400 30\n"
                           "wait 240\n"
                           "screenshot " +
                               (dir / "panned.png").string() +
                               "\n"
                               "pinch 960 540 1.6\n"
                               "wait 600\n"
                               "drag 700 500 900 300 20\n"
                               "wait 600\n"
                               "screenshot " +
                               (dir / "zoomed.png").string() +
                               "\n"
                               "dump-scene " +
                               (dir / "scene.json").string() +
                               "\n"
                               "quit\n");
    const std::string command = std::string(QUORVANE_BINARY_DIR) + "/quorvane --headless --size 640x360" +
                                " --persistent-dir " + data.string() + " --file-server " + server.baseUrl() +
                                " --game-server " + server.baseUrl() + " --draw-every " +
                                std::to_string(drawEvery) + " --script " + (dir / "play.script").string() +
                                " > " + (dir / "run.log").string() + " 2>&1";
    const auto start = std::chrono::steady_clock::now();
    out.exitCode = std::system(command.c_str());
    out.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    out.log = testsupport::ReadFile(dir / "run.log");
    if (fs::exists(data / "playerdata"))
        out.save = WithoutClockSeconds(testsupport::ReadFile(data / "playerdata"));
    if (fs::exists(dir / "scene.json"))
        out.scene = WithoutFrameNumber(testsupport::ReadFile(dir / "scene.json"));
    for (auto& [name, text] : launchtest::FilesUnder(server.storeDir()))
        out.server[name] = WithoutClockSeconds(text);
    engine::PixelBuffer::LoadImageFile((dir / "panned.png").string(), out.panned);
    engine::PixelBuffer::LoadImageFile((dir / "zoomed.png").string(), out.zoomed);
    return out;
}

bool SamePixels(const engine::PixelBuffer& a, const engine::PixelBuffer& b) {
    return !a.empty() && a.width() == b.width() && a.height() == b.height() &&
           std::equal(a.data(), a.data() + a.pitch() * a.height(), b.data());
}

TEST(DrawEveryProgramTest, ARunDrawingOnlyItsScreenshotsPlaysTheSameGameAsOneDrawingEveryFrame) {
    testsupport::TempDir dir;
    // Both runs start from one installed data folder and one device id.
    const fs::path installed = dir / "installed";
    launchtest::CopyContent(installed);
    testsupport::WriteFile(installed / "username", "draw-every-player");

    const Outcome every = Play(installed, dir / "every", 1);
    const Outcome none = Play(installed, dir / "none", 0);
    ASSERT_EQ(every.exitCode, 0) << every.log;
    ASSERT_EQ(none.exitCode, 0) << none.log;
    // The test's own log of what drawing costs (never asserted: the machine is shared).
    std::cout << "[ timing   ] drawing every frame " << every.seconds << " s, only the screenshots "
              << none.seconds << " s\n";

    ASSERT_FALSE(every.save.empty());
    ASSERT_NE(every.save.find("<clock>"), std::string::npos) << "the save is stamped with the held clock";
    EXPECT_EQ(none.save, every.save);
    EXPECT_EQ(none.server.size(), 2u);
    EXPECT_EQ(none.server, every.server);
    ASSERT_FALSE(every.scene.empty());
    EXPECT_EQ(none.scene, every.scene);
    EXPECT_TRUE(SamePixels(none.panned, every.panned)) << "the screenshot after the pan";
    EXPECT_TRUE(SamePixels(none.zoomed, every.zoomed)) << "the screenshot after the pinch";
}

}  // namespace
