/*
 * Turns a level and a text into one line and sends it to up to three places: stderr, an open file
 * and a sink. Write formats separately for the console and the file, since only the console may
 * have colours, and hands the sink the raw text. One mutex guards the shared state and is held
 * through the whole of Write, which keeps lines from different threads from mixing.
 */
#include "engine/Log.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>

#include "engine/ui/RichText.h"

namespace engine {
namespace {
struct LogState {
    std::mutex mutex;
    FILE* file = nullptr;
    LogLevel consoleLevel = LogLevel::Info;
    Log::Sink sink = nullptr;
    void* sinkUser = nullptr;
    ~LogState() {
        if (file) std::fclose(file);
    }
};
LogState& State() {
    // Built on first use, so logging also works from the initialisers of other static objects.
    static LogState state;
    return state;
}

// The terminal's colour for a UI colour: exact where the terminal takes 24-bit
// colours, else the nearest of the eight bright ones.
std::string ColourCode(const Color& c) {
    const char* depth = std::getenv("COLORTERM");
    if (depth && (std::strcmp(depth, "truecolor") == 0 || std::strcmp(depth, "24bit") == 0)) {
        // Adding 0.5 rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128. Nothing is clamped, so
        // channels have to be within 0..1.
        auto byte = [](float v) { return std::to_string(static_cast<int>(v * 255.0f + 0.5f)); };
        return "\x1b[38;2;" + byte(c.r) + ";" + byte(c.g) + ";" + byte(c.b) + "m";
    }
    // Red, green and blue add 1, 2 and 4 to the base of the bright colours. (1, 0.8, 0.2) gives 90
    // + 1 + 2 = 93, bright yellow.
    int code = 90 + (c.r > 0.5f ? 1 : 0) + (c.g > 0.5f ? 2 : 0) + (c.b > 0.5f ? 4 : 0);
    return "\x1b[" + std::to_string(code) + "m";
}
constexpr const char* kReset = "\x1b[0m";
}  // namespace

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    // Reached only by a value outside the enum.
    return "info";
}

std::string Log::Format(LogLevel level, std::string_view text, bool colours) {
    std::string line;
    // The longest plain prefix, "[warning] ", takes 10 characters, so an uncoloured line normally
    // fits without growing.
    line.reserve(text.size() + 12);
    const char* levelColour = level == LogLevel::Error     ? "\x1b[91m"
                              : level == LogLevel::Warning ? "\x1b[93m"
                                                           : "";
    if (colours && *levelColour) line += levelColour;
    line += '[';
    line += LevelName(level);
    line += ']';
    if (colours && *levelColour) line += kReset;
    line += ' ';
    // Text without '<' cannot hold a tag and skips the parser.
    if (text.find('<') == std::string_view::npos) {
        line += text;
    } else if (!colours) {
        line += ui::RichText::StripTags(text);
    } else {
        for (const ui::ColouredRun& run : ui::RichText::ColourRuns(text)) {
            if (run.hasColor) line += ColourCode(run.color);
            line += run.text;
            if (run.hasColor) line += kReset;
        }
    }
    return line;
}

bool Log::ConsoleHasColours() {
    // Worked out once and kept, so later changes to the environment have no effect. An empty
    // NO_COLOR counts as not set.
    static const bool colours = [] {
        const char* noColour = std::getenv("NO_COLOR");
        if (noColour && *noColour) return false;
        const char* term = std::getenv("TERM");
        if (term && std::strcmp(term, "dumb") == 0) return false;
        return isatty(fileno(stderr)) == 1;
    }();
    return colours;
}

bool Log::IsEnabled(LogLevel level) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // An open file or a sink takes every level, so with either one even Debug lines are enabled.
    return level >= s.consoleLevel || s.file || s.sink;
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (level >= s.consoleLevel) {
        std::string line = Format(level, text, ConsoleHasColours());
        line += '\n';
        std::fputs(line.c_str(), stderr);
    }
    if (s.file) {
        std::string line = Format(level, text, false);
        line += '\n';
        std::fputs(line.c_str(), s.file);
        // Flushed after each line, so the lines so far reach the file even if the process then
        // dies.
        std::fflush(s.file);
    }
    // Runs with the mutex held: a sink that calls Write, IsEnabled or a setter would lock it a
    // second time and hang.
    if (s.sink) s.sink(level, text, s.sinkUser);
}

bool Log::OpenFile(const std::string& path, std::string* why) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // The old file is closed before the new one is tried, so a failed open leaves no log file at
    // all.
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    if (path.empty()) return true;
    std::error_code ec;
    auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    s.file = std::fopen(path.c_str(), "a");
    // A folder error is preferred as the reason, since it explains why the open failed.
    if (!s.file && why) *why = ec ? ec.message() : std::strerror(errno);
    return s.file != nullptr;
}

void Log::CloseFile() { OpenFile(""); }

void Log::SetConsoleLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().consoleLevel = level;
}

void Log::SetSink(Sink sink, void* user) {
    std::lock_guard lock(State().mutex);
    // Both are set under one lock, so Write never pairs a sink with another sink's user pointer.
    State().sink = sink;
    State().sinkUser = user;
}

}  // namespace engine
