// The tutorial's scripts, read at the launch when the tutorial is on.
#include "core/GameDataManager.h"
#include "data/FileTools.h"
#include "data/GameTables.h"
#include "data/LocalizationManager.h"

std::map<int32_t, GuideUnit>& GameDataManager::guideUnits = GameTables::Current().templates.guideUnits;

engine::RecordStatus GameDataManager::LoadGuideData() {
    guideUnits.clear();
    const std::string file = GuideScripts::FileForTriple(LocalizationManager::GetInstance().TripleIndex());
    auto text = FileTools::GetFile(file);
    if (!text) return engine::RecordStatus::Fail(file + " is missing");
    return GuideScripts::Parse(*text, file, guideUnits);
}
