/*
 * Loads the museum collections and turns the item text of each into a list of ids.
 */
#include "data/GameMuseumTemplate.h"

#include "data/LocalizationManager.h"
#include "data/RecordLists.h"
#include "data/TemplateFileReader.h"

using engine::RecordStatus;

const std::string& GameMuseumTemplate::name() const {
    return LocalizationManager::GetInstance().GetValue(nameCn, nameEn, nameCt);
}

RecordStatus GameMuseumTemplate::Init() {
    // Absent items leave itemIds as read. An empty but present text still goes to the parser.
    if (!items) return RecordStatus::Ok();
    itemIds.clear();
    return RecordLists::ParseInts(*items, ',', itemIds, "items");
}

RecordStatus MuseumTemplateManager::LoadGameMuseumTemplateData() {
    return TemplateFileReader::LoadTable(
        "museumconfig.json", "id", gameMuseumTemplates, [](const GameMuseumTemplate& t) { return t.id; },
        TemplateFileReader::SetUp::EveryRecord, [](GameMuseumTemplate& m) { return m.Init(); });
}
