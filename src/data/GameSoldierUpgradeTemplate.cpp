/*
 * Reads the soldier levels into a keyed table and has each record split its animation names as it
 * is read.
 */
#include "data/GameSoldierUpgradeTemplate.h"

#include "data/LocalizationManager.h"
#include "data/RecordLists.h"
#include "data/TemplateFileReader.h"

using engine::RecordStatus;

const std::string& GameSoldierUpgradeTemplate::name() const {
    return LocalizationManager::GetInstance().GetValue(nameCn, nameEn, nameCt);
}

RecordStatus GameSoldierUpgradeTemplate::Init() {
    // The optional tells a missing value from an empty text: only the missing one fails the
    // record, an empty text goes on to Split.
    if (!actionsName) return RecordStatus::Fail("actionsName is missing");
    actions = RecordLists::Split(*actionsName, '|');
    return RecordStatus::Ok();
}

RecordStatus SoldierUpgradeTemplateManager::loadGameSoldierUpgradeTemplateData() {
    return TemplateFileReader::LoadTable(
        "soldierupgrade.json", "id", soldierupgrades,
        [](const GameSoldierUpgradeTemplate& t) { return t.id; }, TemplateFileReader::SetUp::EveryRecord,
        [](GameSoldierUpgradeTemplate& t) { return t.Init(); });
}
