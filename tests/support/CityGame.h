#pragma once
// The game from the city on, in-process, for scenario tests: each Start runs
// a headless engine on one persistent folder (which outlives the start, so a
// second start finds the first one's save and stored values), copies the
// game's content into it once, points the game server at a local server,
// does the launch's loads with the game clock at a chosen time and enters the
// city scene, whose main object logs in and rebuilds the city. Stop shuts the
// engine down and empties every table and record of the game, as a quit would.
//
//   testsupport::TempDir folder;
//   testsupport::LocalServer server;
//   testsupport::CityGame game(folder.path());
//   ASSERT_TRUE(game.Start(&server, 1700000000));
//   ASSERT_TRUE(game.RunUntilRunning());          // game step 1: rebuilt, saved, uploaded
//   game.Stop();
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "support/LocalServer.h"

class GameMain;

namespace testsupport {

class CityGame {
public:
    static constexpr const char* kPlayerId = "scenario-player";

    explicit CityGame(std::filesystem::path persistentDir, int width = 640, int height = 360);
    ~CityGame();
    CityGame(const CityGame&) = delete;
    CityGame& operator=(const CityGame&) = delete;

    // False (with the reason reported to the test) when the engine or a load step fails.
    // Without a server the game server's address is one where nothing listens.
    bool Start(const LocalServer* server, int32_t clock);
    void Stop();
    bool running() const { return running_; }
    // Whether the tutorial runs for a new player (the "openGuide" setting); off unless asked,
    // so a test of the city plays it as a player who has done the tutorial would.
    void SetTutorial(bool on) { tutorial_ = on; }
    // Whether frames are drawn (on unless asked): long stretches of play checked only by their
    // logic (a battle, a whole tutorial) skip the software renderer's work.
    void SetDrawing(bool on) { drawing_ = on; }

    void Frames(int n);
    // Frames until the condition holds, resting while requests are on their way; false on time-out.
    bool RunUntil(const std::function<bool()>& done, double maxSeconds = 15);
    // Frames until the main object runs the game (step 1) and both uploads have arrived.
    bool RunUntilRunning(double maxSeconds = 15);
    // The main object, or null.
    static GameMain* Main();

    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path SavePath() const { return folder_ / "playerdata"; }
    // The save on disk once a write under way has finished.
    bool SaveExists() const;
    std::string SaveText() const;
    // The server's stored halves for this player ("" when none).
    static std::string ServerCity(const LocalServer& server);
    static std::string ServerPlayer(const LocalServer& server);

private:
    std::filesystem::path folder_;
    int width_, height_;
    const LocalServer* server_ = nullptr;
    bool running_ = false;
    bool tutorial_ = false;
    bool drawing_ = true;
};

}  // namespace testsupport
