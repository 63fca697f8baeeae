/*
 * Loads the stage and chapter tables and turns their text fields into lists. Stages are set up
 * during the load by Init, so a malformed entry there makes the load fail. A chapter's stage ids
 * are parsed only when first asked for, too late to stop the load, so a bad part is logged
 * instead. Names and descriptions are picked by language on each call.
 */
#include "data/MapcopyLevelTemplate.h"

#include "data/LocalizationManager.h"
#include "data/RecordLists.h"
#include "data/TemplateFileReader.h"
#include "engine/Log.h"

using engine::RecordStatus;

namespace {

// "|"-parts of `fields` fields or more each: the first `fields` parsed into id, count(, weight).
RecordStatus ReadEntries(const std::string& text, size_t fields, const char* field,
                         std::vector<MapCopyOwn>& out) {
    // Split would give one empty part for an empty text, which fails the field count below; here
    // it means an empty list.
    if (text.empty()) return RecordStatus::Ok();
    for (const std::string& part : RecordLists::Split(text, '|')) {
        std::vector<std::string> values = RecordLists::Split(part, ',');
        // Extra fields are ignored without being parsed: "101,5,7" read with two fields gives id
        // 101, count 5 and weight 0. A trailing "|" leaves an empty entry and fails.
        if (values.size() < fields)
            return RecordStatus::Fail(std::string(field) + ": entry \"" + part + "\" has fewer than " +
                                      std::to_string(fields) + " fields");
        MapCopyOwn entry;
        // In the order of the fields in the text; `fields` must not exceed these three.
        int32_t* targets[] = {&entry.id, &entry.count, &entry.weight};
        for (size_t i = 0; i < fields; ++i)
            if (auto s = RecordLists::ParseInt(values[i], *targets[i], field); !s) return s;
        out.push_back(entry);
    }
    return RecordStatus::Ok();
}

}  // namespace

const std::string& MapcopyLevelTemplate::name() const {
    return LocalizationManager::GetInstance().GetValue(nameCn, nameEn, nameCt);
}
const std::string& MapcopyLevelTemplate::description() const {
    return LocalizationManager::GetInstance().GetValue(descriptionCn, descriptionEn, descriptionCt);
}

// Appends to the list, as do SetProduces and the idle drops in Init, so set-up must run once per
// record or the entries double.
RecordStatus MapcopyLevelTemplate::SetMonsters() {
    return ReadEntries(monstersStr, 2, "monstersStr", monsters);
}

RecordStatus MapcopyLevelTemplate::SetProduces() {
    return ReadEntries(producesStr, 3, "producesStr", produceItems);
}

RecordStatus MapcopyLevelTemplate::Init() {
    if (auto s = SetMonsters(); !s) return s;
    if (auto s = SetProduces(); !s) return s;
    if (hangupproduceitems.empty()) return RecordStatus::Ok();
    // Triples read from the start, so one "|"-part may hold several.
    std::vector<int32_t> values;
    for (const std::string& part : RecordLists::Split(hangupproduceitems, '|'))
        if (auto s = RecordLists::ParseInts(part, ',', values, "hangupproduceitems"); !s) return s;
    // Checked before the loop so that i + 2 stays in range. "5,1,10,6,2,20|7,1,30" has nine
    // numbers and gives three drops; four numbers would fail.
    if (values.size() % 3 != 0)
        return RecordStatus::Fail("hangupproduceitems: \"" + hangupproduceitems +
                                  "\" is not a list of (item id, count, weight) triples");
    for (size_t i = 0; i < values.size(); i += 3) {
        MapCopyOwn drop;
        drop.id = values[i];
        drop.count = values[i + 1];
        drop.weight = values[i + 2];
        mapcopyhangupproduceitems.push_back(drop);
    }
    return RecordStatus::Ok();
}

const std::string& ChapterConfig::mapcopyName() const {
    return LocalizationManager::GetInstance().GetValue(mapcopyNameCn, mapcopyNameEn, mapcopyNameCt);
}
const std::string& ChapterConfig::description() const {
    return LocalizationManager::GetInstance().GetValue(descriptionCn, descriptionEn, descriptionCt);
}

const std::vector<int32_t>& ChapterConfig::GetLevelIds() const {
    if (LevelIds) return *LevelIds;
    // Made before parsing, so a failure is remembered too: it is logged once and later calls
    // return the empty list.
    LevelIds.emplace();
    if (auto s = RecordLists::ParseInts(levels, ',', *LevelIds, "levels"); !s) {
        engine::Log::Error("chapter " + std::to_string(id) + ": " + s.error());
        // ParseInts keeps what it read before the bad part: "11,12,x" would otherwise leave 11 and
        // 12.
        LevelIds->clear();
    }
    return *LevelIds;
}

// A failure in the stages returns before the chapters are read.
RecordStatus MapcopyLevelTemplateManager::LoadMapcopyTemplateData() {
    RecordStatus s = TemplateFileReader::LoadTable(
        "mapcopy.json", "id", mapcopyLevels, [](const MapcopyLevelTemplate& t) { return t.id; },
        TemplateFileReader::SetUp::KeptRecords, [](MapcopyLevelTemplate& t) { return t.Init(); });
    if (!s) return s;
    return TemplateFileReader::LoadTable("mapcopyconfig.json", "id", mapcopyChapters,
                                         [](const ChapterConfig& t) { return t.id; });
}
