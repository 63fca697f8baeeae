/*
 * Cuts list texts into parts and reads the parts as 32-bit integers. ParseInts splits the text and
 * hands each part to the ParseInt that returns a status, which wraps the optional one and names
 * the field on failure.
 */
#include "data/RecordLists.h"

#include <charconv>

using engine::RecordStatus;

std::vector<std::string> RecordLists::Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t end = text.find(separator, start);
        // After a trailing separator start equals the text's length, and substr then gives the
        // last, empty part.
        if (end == std::string_view::npos) {
            parts.emplace_back(text.substr(start));
            return parts;
        }
        parts.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
}

std::optional<int32_t> RecordLists::ParseInt(std::string_view text) {
    auto isSpace = [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
    };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    // from_chars accepts a minus but no plus, so the plus is removed here; without the check
    // below, "+-5" would pass as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;  // "+-5"
    }
    if (text.empty()) return std::nullopt;
    int32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Stopping early means stray characters, as in "12a".
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

RecordStatus RecordLists::NotANumber(std::string_view field, std::string_view part) {
    return RecordStatus::Fail(std::string(field) + ": \"" + std::string(part) + "\" is not a whole number");
}

RecordStatus RecordLists::ParseInt(std::string_view part, int32_t& out, std::string_view field) {
    auto value = ParseInt(part);
    if (!value) return NotANumber(field, part);
    out = *value;
    return RecordStatus::Ok();
}

// On failure the numbers before the bad part stay in `out`. An empty text fails as one empty part,
// so callers that allow it test for it first.
RecordStatus RecordLists::ParseInts(std::string_view text, char separator, std::vector<int32_t>& out,
                                    std::string_view field) {
    for (const std::string& part : Split(text, separator)) {
        int32_t value = 0;
        if (auto s = ParseInt(part, value, field); !s) return s;
        out.push_back(value);
    }
    return RecordStatus::Ok();
}
