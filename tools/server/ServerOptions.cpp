/*
 * Turns the command line into a ServerOptions value, or into an error text for the caller to show.
 * Flags are read from left to right, and the first bad one ends the parse. Whether the needed
 * flags were given is checked only after the loop.
 */
#include "ServerOptions.h"

#include <charconv>
#include <string_view>

namespace server {
namespace {
// True only when the whole text is a number that fits T: "80x" stops before the end and fails, as
// do empty text, a leading space and a leading "+".
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size();
}
}  // namespace

const char* ServerUsage() {
    return "usage: quorvane-server --port P --content DIR --store DIR [--clock-offset S] [--verbose]\n"
           "  --port P            port on 127.0.0.1 (0: any free port)\n"
           "  --content DIR       folder served under /veltradodata/quorvane/\n"
           "  --store DIR         folder of the players' saves and mail (made when missing)\n"
           "  --clock-offset S    seconds added to the server's clock (may be negative)\n"
           "  --verbose           log every request to stderr\n"
           "The first line on stdout is \"listening on 127.0.0.1:PORT\".\n";
}

std::optional<ServerOptions> ParseServerOptions(int argc, const char* const* argv, std::string& error) {
    ServerOptions o;
    bool havePort = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view flag = argv[i];
        // Moves `i` on to the value, so the loop does not read it as a flag. Whatever follows is
        // taken: "--port --verbose" tries "--verbose" as the port.
        auto value = [&](std::string_view& out) {
            if (i + 1 >= argc) {
                error = std::string(flag) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string_view v;
        if (flag == "--help" || flag == "-h") {
            o.help = true;
        } else if (flag == "--verbose") {
            o.verbose = true;
        } else if (flag == "--port") {
            if (!value(v)) return std::nullopt;
            // The number is parsed as an int first, so 70000 is read correctly and then refused by
            // the range.
            if (!ParseNumber(v, o.port) || o.port < 0 || o.port > 65535) {
                error = "--port needs a number from 0 to 65535";
                return std::nullopt;
            }
            havePort = true;
        } else if (flag == "--content") {
            if (!value(v)) return std::nullopt;
            o.contentDir = v;
        } else if (flag == "--store") {
            if (!value(v)) return std::nullopt;
            o.storeDir = v;
        } else if (flag == "--clock-offset") {
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, o.clockOffsetSeconds)) {
                error = "--clock-offset needs a whole number of seconds";
                return std::nullopt;
            }
        } else {
            error = "unknown flag " + std::string(flag);
            return std::nullopt;
        }
    }
    // Comes before the check for needed flags, so "--help" works alone; an unknown flag beside it
    // is still an error.
    if (o.help) return o;
    // Port 0 is a valid choice, so a separate bool records whether the flag was given. An empty
    // folder name counts as missing.
    if (!havePort || o.contentDir.empty() || o.storeDir.empty()) {
        error = "--port, --content and --store are needed";
        return std::nullopt;
    }
    return o;
}

}  // namespace server
