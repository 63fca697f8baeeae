/*
 * Turns the text columns of a building record into number lists and links to other records. The
 * loader runs Init on every record, and Init resolves technology and item ids to plain pointers,
 * so those tables must be filled first and must keep their records in place afterwards. A field
 * that does not parse ends Init at once with a failure, leaving whatever was derived up to then.
 */
#include "data/BuildingTemplate.h"

#include "data/GameItemTemplate.h"
#include "data/LocalizationManager.h"
#include "data/RecordLists.h"
#include "data/TechnologyTemplate.h"
#include "data/TemplateFileReader.h"

using engine::RecordStatus;

const std::string& BuildingTemplate::GetName() const {
    return LocalizationManager::GetInstance().GetValue(Name_InGameCn, Name_InGameEn, Name_InGameCt);
}
const std::string& BuildingTemplate::GetDesc() const {
    return LocalizationManager::GetInstance().GetValue(smallDescCn, smallDescEn, smallDescCt);
}

int32_t BuildingTemplate::GetTechInsId(int32_t techtype) const {
    // The range is tested before the cast to size_t, since a negative type would otherwise become
    // a huge index.
    if (techtype < 0 || techtype >= static_cast<int32_t>(techs.size())) return -1;
    const TechnologyTemplate* tech = techs[static_cast<size_t>(techtype)];
    return tech ? tech->id : -1;
}

bool BuildingTemplate::IsSteamStructure() const {
    return smallType == 2 || smallType == 38 || smallType == 39;
}
bool BuildingTemplate::IsWaterStructure() const {
    return smallType == 3 || smallType == 40 || smallType == 41;
}

RecordStatus BuildingTemplate::Init() {
    // Visit can also fill limitCreateCount straight from the record: text in limitCount replaces
    // that list, while empty text leaves it as it was.
    if (!limitCount.empty()) {
        limitCreateCount.clear();
        if (auto s = RecordLists::ParseInts(limitCount, ',', limitCreateCount, "limitCount"); !s) return s;
    }

    if (!techStr)
        return RecordStatus::Fail("techStr is missing (\",,,\" for a building without technologies)");
    techs.fill(nullptr);
    // Text without a comma links nothing, so "7" leaves all four slots null, while "7,,9," looks
    // up 7 for slot 0 and 9 for slot 2.
    if (techStr->find(',') != std::string::npos) {
        std::vector<std::string> parts = RecordLists::Split(*techStr, ',');
        if (parts.size() > techs.size())
            return RecordStatus::Fail("techStr: \"" + *techStr + "\" has more than four parts");
        for (size_t i = 0; i < parts.size(); ++i) {
            if (parts[i].empty()) continue;
            int32_t techId = 0;
            if (auto s = RecordLists::ParseInt(parts[i], techId, "techStr"); !s) return s;
            techs[i] = TechnologyTemplateManager::GetGameItemTemplate(techId);
        }
    }

    if (produceItemStr.empty()) return RecordStatus::Ok();
    produceItems.clear();
    openLevel.clear();
    produceCount.clear();
    produceTime.clear();
    metrails.clear();
    // "12,3,5,60,7:2:8:1|13,4,1,90," gives openLevel {3, 4}, produceCount {5, 1}, produceTime {60,
    // 90} and metrails {{7, 2, 8, 1}, {}}.
    for (const std::string& product : RecordLists::Split(produceItemStr, '|')) {
        std::vector<std::string> fields = RecordLists::Split(product, ',');
        // The fifth field, the materials, may be empty but its comma must be there; fields after
        // it are ignored.
        if (fields.size() < 5)
            return RecordStatus::Fail("produceItemStr: product \"" + product +
                                      "\" has fewer than five fields");
        int32_t itemId = 0, open = 0, count = 0, seconds = 0;
        // Each pair ties a field to its variable, so the four numbers share one parse and one
        // error path. Nothing is pushed until all four have parsed.
        for (auto [text, out] : {std::pair{&fields[0], &itemId}, std::pair{&fields[1], &open},
                                 std::pair{&fields[2], &count}, std::pair{&fields[3], &seconds}}) {
            if (auto s = RecordLists::ParseInt(*text, *out, "produceItemStr"); !s) return s;
        }
        openLevel.push_back(open);
        produceCount.push_back(count);
        produceTime.push_back(seconds);
        // An unknown item keeps its place, so the lists stay index for index.
        produceItems.push_back(ItemTemplateManager::GetGameItemTemplate(itemId));
        std::vector<int32_t> materials;
        if (!fields[4].empty()) {
            if (auto s = RecordLists::ParseInts(fields[4], ':', materials, "produceItemStr"); !s) return s;
        }
        metrails.push_back(std::move(materials));
    }
    return RecordStatus::Ok();
}

RecordStatus StructureTemplateManager::loadStructureTemplateData() {
    return TemplateFileReader::LoadTable(
        "buildings.json", "id", buildingDatas, [](const BuildingTemplate& t) { return t.id; },
        TemplateFileReader::SetUp::EveryRecord, [](BuildingTemplate& b) { return b.Init(); });
}
