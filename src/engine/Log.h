#pragma once
// Plain log lines with a level, to stderr and, once opened, to a log file.
// Lines may carry the UI's rich-text colour tags: the console shows them as
// terminal colours (on a terminal, unless NO_COLOR is set) or not at all, the
// file holds the plain text, and a test sink sees the line as written.
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug = -1, Info = 0, Warning = 1, Error = 2 };

class Log {
public:
    // Detail for whoever asks for it: off the console unless its level is Debug.
    static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);
    // Whether a line of that level goes anywhere (console, file or sink): callers of
    // Debug test it before building a costly line.
    static bool IsEnabled(LogLevel level);

    // Also append every line to this file (created with its folder). Empty path closes it.
    // False (with the reason in `why`) when the file cannot be opened.
    static bool OpenFile(const std::string& path, std::string* why = nullptr);
    static void CloseFile();
    // Lines below this level are not printed to stderr (the file gets everything).
    static void SetConsoleLevel(LogLevel level);
    // Tests can capture lines; the sink sees every line after it is set.
    using Sink = void (*)(LogLevel, std::string_view, void* user);
    static void SetSink(Sink sink, void* user);
    static const char* LevelName(LogLevel level);

    // One line as the console or the file shows it: "[level] text", the tags taken
    // out; with `colours`, coloured runs and the level get terminal colour codes.
    static std::string Format(LogLevel level, std::string_view text, bool colours);
    // Whether stderr shows colours: a terminal, TERM not "dumb", NO_COLOR not set.
    static bool ConsoleHasColours();
};

}  // namespace engine
