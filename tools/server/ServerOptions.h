#pragma once
// The local server's command line.
#include <optional>
#include <string>

namespace server {

struct ServerOptions {
    int port = 0;  // 0: any free port
    std::string contentDir;
    std::string storeDir;
    long long clockOffsetSeconds = 0;
    bool verbose = false;
    bool help = false;
};

// Parses argv; on a bad flag or value, returns nullopt and sets `error`.
std::optional<ServerOptions> ParseServerOptions(int argc, const char* const* argv, std::string& error);
const char* ServerUsage();

}  // namespace server
