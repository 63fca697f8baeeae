/*
 * Loads the help entries and builds the lookups by index and by type. Entries are appended to one
 * vector, and InitConfigs then rebuilds the lookups from the whole of it, so it must run again
 * after any change to that vector.
 */
#include "data/GameHelpConfig.h"

#include <algorithm>

#include "data/LocalizationManager.h"
#include "engine/Resources.h"
#include "engine/records/KeyedDataFile.h"

using engine::RecordStatus;

const std::string& GameHelpInfo::GetTypeName() const {
    return LocalizationManager::GetInstance().GetValue(typename_, typename_en, typename_ct);
}
const std::string& GameHelpInfo::GetName() const {
    return LocalizationManager::GetInstance().GetValue(name, name_en, name_ct);
}
const std::string& GameHelpInfo::GetContents() const {
    return LocalizationManager::GetInstance().GetValue(contents, contents_en, contents_ct);
}

RecordStatus GameHelpConfig::ReadText(std::string_view text) {
    RecordStatus s = engine::KeyedDataFile::ReadRecords<GameHelpInfo>(
        text, [&](const std::string&, GameHelpInfo&& info) { gameHelpInfo.push_back(std::move(info)); });
    // Runs after a failed read too, so the lookups match the entries read before the failure.
    InitConfigs();
    return s;
}

RecordStatus GameHelpConfig::LoadPackaged() {
    std::string path = ResFolderPath + PathGameHelpConfig;
    auto text = engine::Resources::LoadText(path);
    if (!text) return RecordStatus::Fail(path + ": the help text is missing");
    RecordStatus s = ReadText(*text);
    if (!s) return RecordStatus::Fail(path + ": " + s.error());
    return s;
}

void GameHelpConfig::InitConfigs() {
    configs.clear();
    // Stores positions, not pointers, because a growing vector moves its elements. The first entry
    // of a repeated index wins.
    for (size_t i = 0; i < gameHelpInfo.size(); ++i) configs.try_emplace(gameHelpInfo[i].index, i);
    helpTypeTitles.clear();
    type2HelpInfo.clear();
    typeOrder.clear();
    for (const GameHelpInfo& info : gameHelpInfo) {
        // The title is a copy in the language current now, taken from the type's first entry.
        helpTypeTitles.try_emplace(info.type, info.GetTypeName());
        auto [it, added] = type2HelpInfo.try_emplace(info.type);
        // The map sorts by type, so this list keeps the file's order: types 3, 1, 3 give 3, 1.
        if (added) typeOrder.push_back(info.type);
        std::vector<int32_t>& indexes = it->second;
        if (std::find(indexes.begin(), indexes.end(), info.index) == indexes.end())
            indexes.push_back(info.index);
    }
}

// The pointer is good only until gameHelpInfo changes.
const GameHelpInfo* GameHelpConfig::GetConfig(int32_t index) const {
    auto it = configs.find(index);
    return it == configs.end() ? nullptr : &gameHelpInfo[it->second];
}
