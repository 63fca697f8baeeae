#pragma once
// Plain log lines with a level, to stderr and, once opened, to a log file.
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

class Log {
public:
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    // Also append every line to this file (created with its folder). Empty path closes it.
    static bool OpenFile(const std::string& path);
    static void CloseFile();
    // Lines below this level are not printed to stderr (the file gets everything).
    static void SetConsoleLevel(LogLevel level);
    // Tests can capture lines; the sink sees every line after it is set.
    using Sink = void (*)(LogLevel, std::string_view, void* user);
    static void SetSink(Sink sink, void* user);
    static const char* LevelName(LogLevel level);
};

}  // namespace engine
