// The program, headless, against the local server with its clock held: a run
// that draws only the frames its screenshots ask for (--draw-every 0) plays a
// script to the same save, the same copy on the server, the same scene dump and
// the same screenshots as a run that draws every frame.
//
// The launch waits on the network, and how many frames pass until an answer
// lands depends on how fast the frames go: the script starts once the city is
// rebuilt, and from there on every frame is the same. What counts the launch
// itself is left out of the comparison: the clock's seconds written at the save,
// the dump's frame number, and two pieces of the top bar: the needles of the
// water and steam gauges, which take their angle from the random stream and
// wobble on since the launch, and the advert flag, which lights up when the
// advert stand-in answers in real time, and the city's walker, chosen and sent off from that
// same random stream. Nothing else may differ, and the
// pictures only under those pieces.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "core/LaunchTestSupport.h"
#include "engine/Math.h"
#include "engine/PixelBuffer.h"
#include "support/GameProgram.h"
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

bool IsGaugeNeedle(const std::string& path) {
    return path.find("/waterPointer") != std::string::npos || path.find("/steamPointer") != std::string::npos;
}
bool IsAdvertFlag(const std::string& path) { return path.find("/UI_HeadInfo/dayFlag") != std::string::npos; }
// The city's walker: which one walks, and where, comes from the random stream the needles draw on.
bool IsWalker(const std::string& path) { return path.find("TileMapParent/npc_") != std::string::npos; }

// The dump's objects by path, the needles apart; the rectangles of the pieces timed by
// the launch (screen pixels, y up).
struct Scene {
    std::map<std::string, std::string> objects;
    std::vector<engine::Rect> timed;
    int height = 0;
    int walkerParts = 0;
};

Scene ReadScene(const std::string& dump) {
    Scene scene;
    nlohmann::json j = nlohmann::json::parse(dump, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j["objects"].is_array()) return scene;
    if (j["screen"].is_array() && j["screen"].size() == 2) scene.height = j["screen"][1].get<int>();
    for (const auto& o : j["objects"]) {
        const std::string path = o.value("path", "");
        if ((IsGaugeNeedle(path) || IsAdvertFlag(path) || IsWalker(path)) && o["rect"].is_array() &&
            o["rect"].size() == 4)
            scene.timed.emplace_back(o["rect"][0].get<float>(), o["rect"][1].get<float>(),
                                     o["rect"][2].get<float>(), o["rect"][3].get<float>());
        if (IsWalker(path))
            ++scene.walkerParts;
        else if (!IsGaugeNeedle(path))
            scene.objects[path] = o.dump();
    }
    return scene;
}

struct Outcome {
    int exitCode = -1;
    double seconds = 0;
    std::string save, log;
    Scene scene, pannedScene;                   // at the end, and where the pan's screenshot was taken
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
                           "wait-for TileMapParent/building_farm 100000\n"
                           "wait 120\n"
                           "drag 1200 600 700 400 30\n"
                           "wait 240\n"
                           "screenshot " +
                               (dir / "panned.png").string() +
                               "\n"
                               "dump-scene " +
                               (dir / "panned.json").string() +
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
    const std::string command = testsupport::GameProgram() + " --headless --seed 7 --size 640x360" +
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
    if (fs::exists(dir / "scene.json")) out.scene = ReadScene(testsupport::ReadFile(dir / "scene.json"));
    if (fs::exists(dir / "panned.json"))
        out.pannedScene = ReadScene(testsupport::ReadFile(dir / "panned.json"));
    for (auto& [name, text] : launchtest::FilesUnder(server.storeDir()))
        out.server[name] = WithoutClockSeconds(text);
    engine::PixelBuffer::LoadImageFile((dir / "panned.png").string(), out.panned);
    engine::PixelBuffer::LoadImageFile((dir / "zoomed.png").string(), out.zoomed);
    return out;
}

// Pixels that differ outside the pieces timed by the launch in either run.
int DifferingOutside(const engine::PixelBuffer& a, const engine::PixelBuffer& b,
                     const std::vector<engine::Rect>& timed, int screenHeight) {
    if (a.empty() || a.width() != b.width() || a.height() != b.height()) return -1;
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            if (std::equal(a.data() + y * a.pitch() + x * 4, a.data() + y * a.pitch() + x * 4 + 3,
                           b.data() + y * b.pitch() + x * 4))
                continue;
            const engine::Vector2 p{static_cast<float>(x) + 0.5f,
                                    static_cast<float>(screenHeight - y) - 0.5f};
            bool timedPiece = std::any_of(timed.begin(), timed.end(), [&](const engine::Rect& r) {
                return engine::Rect(r.x - 2, r.y - 2, r.width + 4, r.height + 4).Contains(p);
            });
            if (!timedPiece) ++differing;
        }
    return differing;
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
    ASSERT_FALSE(every.scene.objects.empty());
    EXPECT_EQ(none.scene.walkerParts, every.scene.walkerParts) << "one walker in both";
    EXPECT_GE(every.scene.timed.size(), 5u) << "the needles, their pictures, the advert flag and the walker";
    for (const auto& [path, object] : every.scene.objects) {
        auto other = none.scene.objects.find(path);
        if (other == none.scene.objects.end())
            ADD_FAILURE() << "only drawing every frame: " << path;
        else
            EXPECT_EQ(other->second, object);
    }
    EXPECT_EQ(none.scene.objects.size(), every.scene.objects.size());
    // The timed pieces where each picture was taken, in either run.
    auto timedIn = [](const Scene& a, const Scene& b) {
        std::vector<engine::Rect> timed = a.timed;
        timed.insert(timed.end(), b.timed.begin(), b.timed.end());
        return timed;
    };
    EXPECT_EQ(DifferingOutside(none.panned, every.panned, timedIn(none.pannedScene, every.pannedScene),
                               every.scene.height),
              0)
        << "after the pan";
    EXPECT_EQ(
        DifferingOutside(none.zoomed, every.zoomed, timedIn(none.scene, every.scene), every.scene.height), 0)
        << "after the pinch";
}

}  // namespace
