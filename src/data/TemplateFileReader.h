#pragma once
// Reads the downloaded data files for the record tables. A keyed file is one
// JSON object whose members each hold one record's JSON in a string; every
// record is read strictly (a member the record lacks or a value of another
// JSON kind fails the file) and handed over in file order. Every error names
// the file and, where there is one, the record's id:
//
//   item.json: the data file is missing
//   item.json, record 105: unknown member "nmae"
//   buildings.json, record 100011: produceItemStr: product "101,1,10" has fewer than five fields
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>

#include "data/RecordTable.h"
#include "engine/records/KeyedDataFile.h"
#include "engine/records/RecordJson.h"
#include "engine/records/RecordResult.h"

class TemplateFileReader {
public:
    TemplateFileReader() = delete;

    // The whole data file, or an error naming it.
    static engine::RecordResult<std::string> ReadText(const std::string& fileName);

    // Each record of a keyed file, in file order: `onRecord(T&&)` answers with a
    // status; a failure stops the file. `keyName` is the member that holds the
    // record's key ("id", "level", "ID"), used to name a record that cannot be read.
    template <class T, class KeyOf, class OnRecord>
    static engine::RecordStatus ReadKeyed(const std::string& fileName, const char* keyName, KeyOf&& keyOf,
                                          OnRecord&& onRecord) {
        auto text = ReadText(fileName);
        if (!text) return text.status();
        auto entries = engine::KeyedDataFile::ReadEntries(*text);
        if (!entries) return FileError(fileName, entries.error());
        for (engine::KeyedEntry& entry : *entries) {
            auto record = engine::RecordJson::ReadStrict<T>(entry.text);
            if (!record) return RecordError(fileName, NameUnread(entry, keyName), record.error());
            int32_t key = keyOf(*record);
            engine::RecordStatus s = onRecord(std::move(*record));
            if (!s) return RecordError(fileName, std::to_string(key), s.error());
        }
        return engine::RecordStatus::Ok();
    }

    // When a table's set-up runs: on every record read (before the key check,
    // so also on records then dropped as a repeated key), or on kept records only.
    enum class SetUp { None, EveryRecord, KeptRecords };

    // A keyed file into a table, the first record of a key winning, with the
    // record's set-up `init(T&)` (answering a status) at its moment.
    template <class T, class KeyOf, class Init>
    static engine::RecordStatus LoadTable(const std::string& fileName, const char* keyName,
                                          RecordTable<T>& table, KeyOf keyOf, SetUp when, Init init) {
        return ReadKeyed<T>(fileName, keyName, keyOf, [&](T&& record) {
            if (when == SetUp::EveryRecord) {
                if (engine::RecordStatus s = init(record); !s) return s;
            }
            int32_t key = keyOf(record);
            T* kept = table.TryAdd(key, std::move(record));
            if (kept && when == SetUp::KeptRecords) return init(*kept);
            return engine::RecordStatus::Ok();
        });
    }
    template <class T, class KeyOf>
    static engine::RecordStatus LoadTable(const std::string& fileName, const char* keyName,
                                          RecordTable<T>& table, KeyOf keyOf) {
        return LoadTable(fileName, keyName, table, keyOf, SetUp::None,
                         [](T&) { return engine::RecordStatus::Ok(); });
    }

    // Each record of a keyed file as a generic JSON object (the quest file).
    template <class OnTree>
    static engine::RecordStatus ReadKeyedTrees(const std::string& fileName, const char* keyName,
                                               OnTree&& onTree) {
        auto text = ReadText(fileName);
        if (!text) return text.status();
        auto entries = engine::KeyedDataFile::ReadEntries(*text);
        if (!entries) return FileError(fileName, entries.error());
        for (engine::KeyedEntry& entry : *entries) {
            auto tree = engine::RecordJson::Parse(entry.text);
            if (!tree) return RecordError(fileName, NameUnread(entry, keyName), tree.error());
            if (!tree->is_object())
                return RecordError(fileName, NameUnread(entry, keyName),
                                   std::string("expected an object, found ") + tree->type_name());
            engine::RecordStatus s = onTree(*tree);
            if (!s) return RecordError(fileName, NameUnread(entry, keyName), s.error());
        }
        return engine::RecordStatus::Ok();
    }

    // A whole-file record (the tavern and the bag).
    template <class T>
    static engine::RecordResult<T> ReadWhole(const std::string& fileName) {
        auto text = ReadText(fileName);
        if (!text) return engine::RecordResult<T>::Fail(text.error());
        auto record = engine::RecordJson::ReadStrict<T>(*text);
        if (!record) return engine::RecordResult<T>::Fail(FileError(fileName, record.error()).error());
        return record;
    }

    static engine::RecordStatus FileError(const std::string& fileName, const std::string& error);
    static engine::RecordStatus RecordError(const std::string& fileName, const std::string& record,
                                            const std::string& error);

private:
    // The record's key when its text names one, else its label in quotes.
    static std::string NameUnread(const engine::KeyedEntry& entry, const char* keyName);
};
