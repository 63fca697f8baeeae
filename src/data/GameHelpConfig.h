#pragma once
// The in-game help of the settings panel: the packaged keyed record file
// "Data/gamehelpconfig", entries grouped by help type in order of appearance.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/records/RecordResult.h"

class GameHelpInfo {
public:
    int32_t index = 0;
    int32_t type = 0;
    std::string typename_, typename_en, typename_ct;  // the type's title ("typename" in the file)
    std::string name, name_en, name_ct;
    std::string contents, contents_en, contents_ct;

    const std::string& GetTypeName() const;
    const std::string& GetName() const;
    const std::string& GetContents() const;

    template <class V>
    void Visit(V& v) {
        v.Field("index", index);
        v.Field("type", type);
        v.Field("typename", typename_);
        v.Field("typename_en", typename_en);
        v.Field("typename_ct", typename_ct);
        v.Field("name", name);
        v.Field("name_en", name_en);
        v.Field("name_ct", name_ct);
        v.Field("contents", contents);
        v.Field("contents_en", contents_en);
        v.Field("contents_ct", contents_ct);
    }
};

class GameHelpConfig {
public:
    static inline const std::string PathGameHelpConfig = "/gamehelpconfig";
    // The packaged resource folder the help is read from.
    static inline const std::string ResFolderPath = "Data";

    std::vector<GameHelpInfo> gameHelpInfo;         // in file order
    std::map<int32_t, std::string> helpTypeTitles;  // help type to its title
    // Help type to its entry indexes. The types in order of first appearance:
    std::map<int32_t, std::vector<int32_t>> type2HelpInfo;
    std::vector<int32_t> typeOrder;

    // Appends every entry of a keyed help text, then InitConfigs. A text that
    // cannot be read leaves the entries read before it and fails.
    engine::RecordStatus ReadText(std::string_view text);
    // Reads the packaged help (ResFolderPath + PathGameHelpConfig).
    engine::RecordStatus LoadPackaged();
    void InitConfigs();
    // The first entry of that index, or nullptr.
    const GameHelpInfo* GetConfig(int32_t index) const;
    // The number of distinct entry indexes.
    int32_t InfoCount() const { return static_cast<int32_t>(configs.size()); }

private:
    std::map<int32_t, size_t> configs;  // entry index to its position in gameHelpInfo
};
