#pragma once
// Stand-ins for the record tables that the kernel already reads: the Chinese
// names of stages, quests and skills (analytics) and the next level of a
// technology (research timer). Each lookup finds nothing until the record
// tables are loaded from the data files; the real tables replace this file,
// keeping these names.
#include <cstdint>
#include <string>
#include <vector>

struct MapcopyLevelTemplate {
    int32_t id = 0;
    std::string nameCn;
};
class MapcopyLevelTemplateManager {
public:
    static const MapcopyLevelTemplate* GetMapcopyLevelTemplate(int32_t id);
};

struct GameQuestTemplate {
    int32_t id = 0;
    std::string nameCn;
    std::string name;                         // in the language of the launch
    std::vector<std::string> childQuestNams;  // one per condition
};
class GameQuestTemplateManager {
public:
    static const GameQuestTemplate* GetGameQuestTemplate(int32_t id);
};

struct GameSkillTemplate {
    int32_t id = 0;
    std::string namecn;
};
class GameSkillTemplateManager {
public:
    static const GameSkillTemplate* GetGameSkillTemplate(int32_t id);
};

struct TechnologyTemplate {
    int32_t id = 0;
    int32_t level = 0;
    int32_t nexttechid = -1;  // -1 at the last level
};
class TechnologyTemplateManager {
public:
    static const TechnologyTemplate* GetGameItemTemplate(int32_t id);
};
