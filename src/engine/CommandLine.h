#pragma once
// The program's command line.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct EngineOptions {
    bool headless = false;
    int64_t frames = -1;  // quit after this many frames (-1: no limit)
    double dt = 0;        // fixed frame time (0: real time)
    int drawEvery = 1;    // draw every Nth frame (0: only screenshots and the last frame)
    int width = 1280, height = 720;
    std::string screenshot;
    std::string persistentDir;
    std::string fileServer, gameServer;
    std::string script;
    std::optional<std::string> scene;  // the scene asked for (checked against the registered ones)
    std::optional<uint64_t> seed;
    std::vector<std::pair<std::string, std::string>> settings;
    std::string logFile;
    bool help = false;
};

class CommandLine {
public:
    // Parses argv; on a bad flag or value, returns nullopt and sets `error`.
    static std::optional<EngineOptions> Parse(int argc, const char* const* argv, std::string& error);
    // The help text, with the scenes --scene takes and the server address used without
    // --file-server (the game server follows the file server unless given).
    static std::string Usage(const std::vector<std::string>& scenes, const std::string& defaultServer);
    static constexpr int kMinSide = 16, kMaxSide = 8192;
};

}  // namespace engine
