#pragma once
// A hero speciality of "speciality.json", held by TemplateDataManager.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/records/RecordResult.h"

class SpecialitySkillTemplate {
public:
    int32_t id = 0;
    std::string nameCn, nameCt, nameEn;
    int32_t triggerIndex = 0;  // 1: changes the production of effectBuildTypes by addPercent
    int32_t addValue = 0;
    int32_t addPercent = 0;
    std::string descriptionCn, descriptionCt, descriptionEn;
    std::string effectStructureSmallTypes;  // building small types by ","
    std::vector<int32_t> effectBuildTypes;  // derived

    const std::string& name() const;
    const std::string& description() const;
    // Set-up on every record read.
    engine::RecordStatus Init();

    template <class V>
    void Visit(V& v) {
        v.Field("id", id);
        v.Field("nameCn", nameCn);
        v.Field("nameCt", nameCt);
        v.Field("nameEn", nameEn);
        v.Field("triggerIndex", triggerIndex);
        v.Field("addValue", addValue);
        v.Field("addPercent", addPercent);
        v.Field("descriptionCn", descriptionCn);
        v.Field("descriptionCt", descriptionCt);
        v.Field("descriptionEn", descriptionEn);
        v.Field("effectStructureSmallTypes", effectStructureSmallTypes);
        v.Field("effectBuildTypes", effectBuildTypes);
    }
};
