#pragma once
// Log lines in a colour of the rich-text log viewer.
//
//   Debugger::Log("deviceLanguage: English", Debugger::DebuggerColor::Green);
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class Debugger {
public:
    Debugger() = delete;
    enum class DebuggerColor : int32_t { Red = 0, Green = 1, Blue = 2, Yellow = 3 };
    static inline const std::array<std::string, 4> Colors{
        "<color=#ff0000>{0}</color>", "<color=#00ff00>{0}</color>", "<color=#0000ff>{0}</color>",
        "<color=#ffff00>{0}</color>"};
    // One information line: the colour's format with the text in place of "{0}".
    static void Log(std::string_view content, DebuggerColor color);
};
