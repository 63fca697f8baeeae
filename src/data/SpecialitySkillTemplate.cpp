/*
 * Picks a speciality's name and description in the current language and parses its list of
 * building types when the record is loaded.
 */
#include "data/SpecialitySkillTemplate.h"

#include "data/LocalizationManager.h"
#include "data/RecordLists.h"

using engine::RecordStatus;

const std::string& SpecialitySkillTemplate::name() const {
    return LocalizationManager::GetInstance().GetValue(nameCn, nameEn, nameCt);
}
const std::string& SpecialitySkillTemplate::description() const {
    return LocalizationManager::GetInstance().GetValue(descriptionCn, descriptionEn, descriptionCt);
}

RecordStatus SpecialitySkillTemplate::Init() {
    effectBuildTypes.clear();
    // An empty list is valid: the speciality then names no building types.
    if (effectStructureSmallTypes.empty()) return RecordStatus::Ok();
    return RecordLists::ParseInts(effectStructureSmallTypes, ',', effectBuildTypes,
                                  "effectStructureSmallTypes");
}
