/*
 * Gives a technology's texts in the current language and loads the technology table from its data
 * file.
 */
#include "data/TechnologyTemplate.h"

#include "data/LocalizationManager.h"
#include "data/TemplateFileReader.h"

using engine::RecordStatus;

// GetValue takes Chinese, English, then traditional Chinese, unlike the field order in the header;
// swapping two would show the wrong language.
const std::string& TechnologyTemplate::nameingame() const {
    return LocalizationManager::GetInstance().GetValue(nameingameCn, nameingameEn, nameingameCt);
}
const std::string& TechnologyTemplate::buildName() const {
    return LocalizationManager::GetInstance().GetValue(buildNameCn, buildNameEn, buildNameCt);
}
const std::string& TechnologyTemplate::descript() const {
    return LocalizationManager::GetInstance().GetValue(descriptCn, descriptEn, descriptCt);
}

RecordStatus TechnologyTemplateManager::loadTechnologyTemplateData() {
    return TemplateFileReader::LoadTable("teches.json", "id", technologys,
                                         [](const TechnologyTemplate& t) { return t.id; });
}
