#pragma once
// Fills the numbered places of a text: "{0}", "{1}"... become the arguments.
//
//   FormatText(TextConstant::NeedCitycenterLevel().value_or(""), 7)   // "Requires Town Hall Lv7."
//
// A place without an argument stays as it is.
#include <concepts>
#include <string>
#include <string_view>
#include <vector>

namespace textformat {
inline std::string ToText(std::string_view s) { return std::string(s); }
inline std::string ToText(const char* s) { return s ? std::string(s) : std::string(); }
inline std::string ToText(const std::string& s) { return s; }
inline std::string ToText(bool b) { return b ? "True" : "False"; }
template <std::integral T>
requires(!std::same_as<T, bool> && !std::same_as<T, char>) std::string ToText(T n) {
    return std::to_string(n);
}
std::string ToText(double d);
std::string Fill(std::string_view format, const std::vector<std::string>& args);
}  // namespace textformat

template <class... A>
std::string FormatText(std::string_view format, const A&... args) {
    return textformat::Fill(format, {textformat::ToText(args)...});
}
