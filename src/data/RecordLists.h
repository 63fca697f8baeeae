#pragma once
// The lists inside the text fields of data records: "|" between entries and
// "," inside an entry (":" in a building product's materials), every part a
// decimal integer. A part that is not a number stops the data load, so the
// parsers answer with a status naming the field and the part.
//
//   std::vector<int32_t> ids;
//   if (auto s = RecordLists::ParseInts(items, ',', ids, "items"); !s) return s;
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/records/RecordResult.h"

class RecordLists {
public:
    RecordLists() = delete;
    // Every part between separators: "" gives one empty part, "5,,7," four.
    static std::vector<std::string> Split(std::string_view text, char separator);
    // An optional sign and decimal digits, white space around them ignored;
    // nullopt for anything else (an empty part included) or a value beyond 32 bits.
    static std::optional<int32_t> ParseInt(std::string_view text);
    // One part as an integer; `field` names the record field in the error.
    static engine::RecordStatus ParseInt(std::string_view part, int32_t& out, std::string_view field);
    // Every part of the text, in order, appended to `out`.
    static engine::RecordStatus ParseInts(std::string_view text, char separator, std::vector<int32_t>& out,
                                          std::string_view field);
    // "field: \"part\" is not a whole number"
    static engine::RecordStatus NotANumber(std::string_view field, std::string_view part);
};
