/*
 * Turns argv into an EngineOptions and holds the help text. Parse walks the arguments once from
 * left to right, a flag that needs a value taking the argument after it, and stops at the first
 * error with a message in `error` and no options. Rules that join several flags wait until the
 * loop has ended, so the flags can come in any order. Files and folders named here are not opened
 * or looked up.
 */
#include "engine/CommandLine.h"

#include <cctype>
#include <charconv>
#include <cstring>

namespace engine {

std::string CommandLine::Usage(const std::vector<std::string>& scenes, const std::string& defaultServer) {
    std::string sceneList;
    // The comma goes in only once the list has text, so none leads or trails.
    for (const std::string& name : scenes) sceneList += (sceneList.empty() ? "" : ", ") + name;
    return "usage: quorvane [options]\n"
           "  --headless              no window or sound: dummy drivers, software renderer, fixed step\n"
           "  --frames N              quit after N frames\n"
           "  --dt S                  fixed frame time in seconds (headless default 1/60)\n"
           "  --draw-every N          draw every Nth frame (0: only screenshots and the last frame)\n"
           "  --size WxH              window or frame size, " +
           std::to_string(kMinSide) + " to " + std::to_string(kMaxSide) +
           " a side (default 1280x720)\n"
           "  --screenshot FILE.png   write the last frame on exit\n"
           "  --persistent-dir DIR    where the save and downloaded data live\n"
           "                          (default $XDG_DATA_HOME/quorvane or ~/.local/share/quorvane)\n"
           "  --file-server URL       data-file server base address (default " +
           defaultServer +
           ")\n"
           "  --game-server URL       game server base address (default: the file server's)\n"
           "  --script FILE           run an input script\n"
           "  --scene NAME            open another scene than the launch, one of\n"
           "                          " +
           sceneList +
           "\n"
           "  --seed N                repeatable random numbers\n"
           "  --set KEY=VALUE         override a setting (a headless run refuses unknown keys)\n"
           "  --log FILE              also write the log to FILE\n"
           "  --help                  this text\n"
           "Nothing here starts the servers: tools/play starts the local game and file server\n"
           "and points the game at it.\n";
}

namespace {
// from_chars stops at the first character that does not fit, so its end pointer must also be the
// end of the text: "12x" is refused, as are "", "+5", " 5" and a number too large for T.
template <class T>
bool ParseNumber(const std::string& s, T& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}
// Letter case is ignored, so "Shot.PNG" passes. The length test refuses a bare ".png", which has
// no name before the ending.
bool EndsWithPng(const std::string& name) {
    if (name.size() <= 4) return false;
    std::string tail = name.substr(name.size() - 4);
    for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return tail == ".png";
}
bool ParseDouble(const std::string& s, double& out) {
    try {
        // stod throws on text that is no number or is out of range, and `used` shows whether
        // anything was left over, as in "0.5s". It also reads "nan" and "inf", which the caller's
        // range test has to turn away.
        size_t used = 0;
        out = std::stod(s, &used);
        return used == s.size();
    } catch (...) {
        return false;
    }
}
}  // namespace

std::optional<EngineOptions> CommandLine::Parse(int argc, const char* const* argv, std::string& error) {
    EngineOptions o;
    bool dtGiven = false;
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        // Takes the next argument whatever it looks like, and moves `i` past it so that the loop
        // does not read the value as a flag.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = flag + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (flag == "--headless") {
            o.headless = true;
        } else if (flag == "--help" || flag == "-h") {
            o.help = true;
        } else if (flag == "--frames") {
            if (!value(v)) return std::nullopt;
            // A negative count is refused because -1 is the default that means no limit.
            if (!ParseNumber(v, o.frames) || o.frames < 0) {
                error = "--frames needs a whole number, not '" + v + "'";
                return std::nullopt;
            }
        } else if (flag == "--dt") {
            if (!value(v)) return std::nullopt;
            // Written as a negated range so that NaN, for which every comparison is false, is
            // refused too. Zero is refused since a dt of 0 means real time.
            if (!ParseDouble(v, o.dt) || !(o.dt > 0 && o.dt <= 1)) {
                error = "--dt needs seconds between 0 and 1, not '" + v + "'";
                return std::nullopt;
            }
            dtGiven = true;
        } else if (flag == "--draw-every") {
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, o.drawEvery) || o.drawEvery < 0) {
                error = "--draw-every needs a whole number, not '" + v + "'";
                return std::nullopt;
            }
        } else if (flag == "--size") {
            if (!value(v)) return std::nullopt;
            size_t x = v.find('x');
            // For "800x600" x is 3, which gives 800 and 600. "800x" fails on its empty second part
            // and "800x600x2" on the text left after 600.
            if (x == std::string::npos || !ParseNumber(v.substr(0, x), o.width) ||
                !ParseNumber(v.substr(x + 1), o.height) || o.width < kMinSide || o.height < kMinSide ||
                o.width > kMaxSide || o.height > kMaxSide) {
                error = "--size needs WIDTHxHEIGHT, " + std::to_string(kMinSide) + " to " +
                        std::to_string(kMaxSide) + " a side, not '" + v + "'";
                return std::nullopt;
            }
        } else if (flag == "--screenshot") {
            if (!value(o.screenshot)) return std::nullopt;
            if (!EndsWithPng(o.screenshot)) {
                error = "--screenshot needs a .png file name, not '" + o.screenshot + "'";
                return std::nullopt;
            }
        } else if (flag == "--persistent-dir") {
            if (!value(o.persistentDir)) return std::nullopt;
        } else if (flag == "--file-server") {
            if (!value(o.fileServer)) return std::nullopt;
        } else if (flag == "--game-server") {
            if (!value(o.gameServer)) return std::nullopt;
        } else if (flag == "--script") {
            if (!value(o.script)) return std::nullopt;
        } else if (flag == "--scene") {
            if (!value(v)) return std::nullopt;
            o.scene = v;
        } else if (flag == "--log") {
            if (!value(o.logFile)) return std::nullopt;
        } else if (flag == "--seed") {
            if (!value(v)) return std::nullopt;
            uint64_t seed = 0;
            // The seed is unsigned, and from_chars reads no minus sign for such a type, so "-1" is
            // refused.
            if (!ParseNumber(v, seed)) {
                error = "--seed needs a whole number, not '" + v + "'";
                return std::nullopt;
            }
            o.seed = seed;
        } else if (flag == "--set") {
            if (!value(v)) return std::nullopt;
            size_t eq = v.find('=');
            // Only the first '=' splits: "a=b=c" gives the key "a" and the value "b=c". An empty
            // value, as in "a=", is accepted, an empty key is not.
            if (eq == std::string::npos || eq == 0) {
                error = "--set needs KEY=VALUE, not '" + v + "'";
                return std::nullopt;
            }
            o.settings.emplace_back(v.substr(0, eq), v.substr(eq + 1));
        } else {
            error = "unknown option '" + flag + "'";
            return std::nullopt;
        }
    }
    // Decided after the loop, so --dt wins whether it stands before or after --headless.
    if (o.headless && !dtGiven) o.dt = 1.0 / 60.0;
    if (o.headless && o.frames < 0 && o.script.empty() && !o.help) {
        error = "a headless run needs --frames N or --script FILE";
        return std::nullopt;
    }
    return o;
}

}  // namespace engine
