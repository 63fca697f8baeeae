#pragma once
// The exact text forms of the save's JSON: numbers and texts as the save
// writer puts them down, byte for byte. Appends to `out`.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class JsonText {
public:
    static void Int(std::string& out, int64_t value);
    static void UInt(std::string& out, uint64_t value);
    // Widened to double, at most 15 significant digits, "E" exponent form where
    // the general format takes it, ".0" appended when there is neither "." nor
    // "E": 0.1f -> 0.100000001490116, 2.0f -> 2.0, 1e20f -> 1E+20.
    // A value that is not finite is written 0.0 with an error log line naming `member`.
    static void Float(std::string& out, float value, const char* member = nullptr);
    // The shortest text that reads back to the same double, in the same style.
    static void Double(std::string& out, double value, const char* member = nullptr);
    static void Bool(std::string& out, bool value) { out += value ? "true" : "false"; }
    static void Null(std::string& out) { out += "null"; }
    // In double quotes: \" \\ \n \r \t \f \b; every other character below 32 or
    // above 126 as \u and four upper-case hex digits of its UTF-16 code unit
    // (a surrogate pair beyond the basic plane); "/" and "|" as they are.
    // A byte that is not part of valid UTF-8 is written as \uFFFD.
    static void String(std::string& out, std::string_view utf8);

    // Position of the first `c` that stands outside a JSON string value, or npos.
    // The save file "<city>|<player>" is split with it, so a "|" inside a text survives.
    static size_t FindOutsideStrings(std::string_view text, char c);
    // The deepest nesting of objects and arrays in the text (strings skipped).
    static size_t NestingDepth(std::string_view text);
    // Texts nested deeper than this are refused before parsing: no record is
    // that deep, and a parsed tree that deep could exhaust the stack.
    static constexpr size_t kMaxNesting = 256;
};

}  // namespace engine
