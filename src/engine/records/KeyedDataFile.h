#pragma once
// Keyed data files: one JSON object whose members each hold one record as a
// JSON text in a string, { "label": "{\"id\":1,...}", ... }. The labels are
// free and may repeat; members are given in file order, repeats included
// (a plain JSON tree would sort them and drop repeats).
//
//   RecordStatus s = KeyedDataFile::ReadRecords<GameItemTemplate>(fileText,
//       [&](const std::string& label, GameItemTemplate&& item) {
//           item.InitEffect();
//           items.try_emplace(item.id, std::move(item));  // the first of an id wins
//       });
//   if (!s) Log::Error("item.json: " + s.error());
//
// Each record is read strictly (RecordJson::ReadStrict): a misspelt member or
// a value of the wrong kind stops the file with an error naming the record's
// label and the member. The callback may return void, bool (false stops) or a
// RecordStatus (a failure stops and is passed on); records before the failing
// one have been handed over already.
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/records/RecordJson.h"
#include "engine/records/RecordResult.h"

namespace engine {

struct KeyedEntry {
    std::string label;
    std::string text;  // the record's own JSON text
};

class KeyedDataFile {
public:
    // The outer object member by member. Fails when the text is not one JSON
    // object or a member's value is not a string.
    static RecordResult<std::vector<KeyedEntry>> ReadEntries(std::string_view fileText);

    template <class T, class F>
    static RecordStatus ReadRecords(std::string_view fileText, F&& onRecord) {
        auto entries = ReadEntries(fileText);
        if (!entries) return RecordStatus::Fail(entries.error());
        for (KeyedEntry& entry : *entries) {
            auto record = RecordJson::ReadStrict<T>(entry.text);
            if (!record) return RecordStatus::Fail("record \"" + entry.label + "\": " + record.error());
            using Answer = std::invoke_result_t<F&, const std::string&, T&&>;
            if constexpr (std::is_same_v<Answer, bool>) {
                if (!onRecord(entry.label, std::move(*record)))
                    return RecordStatus::Fail("stopped at record \"" + entry.label + "\"");
            } else if constexpr (std::is_same_v<Answer, RecordStatus>) {
                RecordStatus s = onRecord(entry.label, std::move(*record));
                if (!s) return s;
            } else {
                onRecord(entry.label, std::move(*record));
            }
        }
        return RecordStatus::Ok();
    }
};

}  // namespace engine
