/*
 * Loads the quests from JSON trees into the quest table. Each tree is read member by member
 * through two tables of names and fields, then Init splits the packed texts into lists, and only
 * then is the quest offered to the table. The first error in any of these steps ends the work on
 * that record and is returned to the reader.
 */
#include "data/GameQuestTemplate.h"

#include <nlohmann/json.hpp>

#include "data/LocalizationManager.h"
#include "data/RecordLists.h"
#include "data/TemplateFileReader.h"

using engine::RecordStatus;

namespace {

// Pairs a JSON member name with the field it fills, so one loop in ReadQuest can read all members
// of a kind. The field is a pointer to member and is applied to a quest with ".*".
struct TextMember {
    const char* name;
    std::string GameQuestTemplate::*field;
};
struct NumberMember {
    const char* name;
    int32_t GameQuestTemplate::*field;
};

// Each member listed here or in kNumberMembers is required: ReadQuest fails if one is missing. A
// new member needs a row in the table of its type, and its name in MemberNames too.
const TextMember kTextMembers[] = {
    {"triggersStr", &GameQuestTemplate::triggersStr},
    {"triggerNamesStrCn", &GameQuestTemplate::triggerNamesStrCn},
    {"triggerNamesStrEn", &GameQuestTemplate::triggerNamesStrEn},
    {"triggerNamesStrCt", &GameQuestTemplate::triggerNamesStrCt},
    {"childRewardsStr", &GameQuestTemplate::childRewardsStr},
    {"triggerParamsStr", &GameQuestTemplate::triggerParamsStr},
    {"triggerValuesStr", &GameQuestTemplate::triggerValuesStr},
    {"rewardsStr", &GameQuestTemplate::rewardsStr},
    {"nameCn", &GameQuestTemplate::nameCn},
    {"nameEn", &GameQuestTemplate::nameEn},
    {"nameCt", &GameQuestTemplate::nameCt},
    {"chilequestRelationsStr", &GameQuestTemplate::chilequestRelationsStr},
    {"gotouiStr", &GameQuestTemplate::gotouiStr},
    {"desc", &GameQuestTemplate::desc},
};
const NumberMember kNumberMembers[] = {
    {"id", &GameQuestTemplate::id},
    {"preQuestId", &GameQuestTemplate::preQuestId},
    {"canRepeat", &GameQuestTemplate::canRepeat},
    {"questType", &GameQuestTemplate::questType},
};

// A member as text: a string as it is, a number as its decimal text.
RecordStatus MemberText(const nlohmann::ordered_json& tree, const char* name, std::string& out) {
    auto it = tree.find(name);
    // A null counts as missing, whereas an empty string is accepted and makes Init skip that list.
    if (it == tree.end() || it->is_null())
        return RecordStatus::Fail(std::string("member \"") + name + "\" is missing");
    if (it->is_string()) {
        out = it->get<std::string>();
    } else if (it->is_number()) {
        // The number becomes its JSON text, so 12 and "12" give the same result.
        out = it->dump();
    } else {
        // Booleans, arrays and objects end up here, and the message names the type found.
        return RecordStatus::Fail(std::string("member \"") + name +
                                  "\": expected a text or a number, found " + it->type_name());
    }
    return RecordStatus::Ok();
}

// The record of one quest member by member.
RecordStatus ReadQuest(const nlohmann::ordered_json& tree, GameQuestTemplate& quest) {
    for (const TextMember& m : kTextMembers)
        if (auto s = MemberText(tree, m.name, quest.*m.field); !s) return s;
    // Numbers take the way through text, so a quest may write its id as 7 or as "7". The member
    // name goes along to ParseInt for its error message.
    for (const NumberMember& m : kNumberMembers) {
        std::string text;
        if (auto s = MemberText(tree, m.name, text); !s) return s;
        if (auto s = RecordLists::ParseInt(text, quest.*m.field, m.name); !s) return s;
    }
    return RecordStatus::Ok();
}

}  // namespace

// Holds the names of both member tables in one list, but in a different order, with the numbers
// between the texts. The list is built at the first call and shared by later ones, so the returned
// reference stays valid.
const std::vector<std::string>& GameQuestTemplate::MemberNames() {
    static const std::vector<std::string> names{"triggersStr",
                                                "triggerNamesStrCn",
                                                "triggerNamesStrEn",
                                                "triggerNamesStrCt",
                                                "childRewardsStr",
                                                "triggerParamsStr",
                                                "triggerValuesStr",
                                                "rewardsStr",
                                                "id",
                                                "nameCn",
                                                "nameEn",
                                                "nameCt",
                                                "preQuestId",
                                                "canRepeat",
                                                "questType",
                                                "chilequestRelationsStr",
                                                "gotouiStr",
                                                "desc"};
    return names;
}

const std::string& GameQuestTemplate::name() const {
    return LocalizationManager::GetInstance().GetValue(nameCn, nameEn, nameCt);
}
const std::string& GameQuestTemplate::triggerNamesStr() const {
    return LocalizationManager::GetInstance().GetValue(triggerNamesStrCn, triggerNamesStrEn,
                                                       triggerNamesStrCt);
}

// Splits the packed texts into lists. Child quest texts are divided by "|", and a part's position
// in the text is its position in the list. An empty text leaves its list untouched, and each
// parsed list is cleared first, so a second run does not add to the first.
RecordStatus GameQuestTemplate::Init() {
    if (!triggersStr.empty()) {
        triggers.clear();
        if (auto s = RecordLists::ParseInts(triggersStr, '|', triggers, "triggersStr"); !s) return s;
    }
    // The names are stored in the language current when Init runs. A later change of language does
    // not reach childQuestNams until Init runs again.
    if (const std::string& names = triggerNamesStr(); !names.empty())
        childQuestNams = RecordLists::Split(names, '|');
    if (!childRewardsStr.empty()) {
        childQuestRewards.clear();
        // "5,100|6,20" gives two rewards: id 5 with amount 100 and id 6 with amount 20. Fields
        // after the second are ignored.
        for (const std::string& part : RecordLists::Split(childRewardsStr, '|')) {
            std::vector<std::string> fields = RecordLists::Split(part, ',');
            if (fields.size() < 2)
                return RecordStatus::Fail("childRewardsStr: reward \"" + part + "\" lacks its amount");
            QuestReward reward;
            if (auto s = RecordLists::ParseInt(fields[0], reward.id, "childRewardsStr"); !s) return s;
            if (auto s = RecordLists::ParseInt(fields[1], reward.amount, "childRewardsStr"); !s) return s;
            childQuestRewards.push_back(reward);
        }
    }
    if (!triggerParamsStr.empty()) {
        childQuestParams.clear();
        if (auto s = RecordLists::ParseInts(triggerParamsStr, '|', childQuestParams, "triggerParamsStr"); !s)
            return s;
    }
    if (!triggerValuesStr.empty()) {
        childQuestValues.clear();
        if (auto s = RecordLists::ParseInts(triggerValuesStr, '|', childQuestValues, "triggerValuesStr"); !s)
            return s;
    }
    if (!chilequestRelationsStr.empty()) {
        childQuestRelations.clear();
        for (const std::string& part : RecordLists::Split(chilequestRelationsStr, '|')) {
            // An empty part stands for no relation and is stored as -1 instead of being skipped,
            // so later parts keep their positions: "3||4" gives 3, -1, 4.
            int32_t relation = -1;
            if (!part.empty()) {
                if (auto s = RecordLists::ParseInt(part, relation, "chilequestRelationsStr"); !s) return s;
            }
            childQuestRelations.push_back(relation);
        }
    }
    // These parts stay text, so nothing here can fail.
    if (!gotouiStr.empty()) childQuestGotoUIs = RecordLists::Split(gotouiStr, '|');
    // Unlike the child rewards, this is one flat comma list: "11,2,12,5" means 2 of item 11 and 5
    // of item 12. An odd number of values fails, because the last id would have no count.
    if (!rewardsStr.empty()) {
        std::vector<int32_t> values;
        if (auto s = RecordLists::ParseInts(rewardsStr, ',', values, "rewardsStr"); !s) return s;
        if (values.size() % 2 != 0)
            return RecordStatus::Fail("rewardsStr: \"" + rewardsStr +
                                      "\" is not a list of (item id, count) pairs");
        // Cleared only after the text has passed both checks, so a bad text leaves rewardItems as
        // it was.
        rewardItems.clear();
        for (size_t i = 0; i < values.size(); i += 2) {
            MapCopyOwn reward;
            reward.id = values[i];
            reward.count = values[i + 1];
            rewardItems.push_back(reward);
        }
    }
    return RecordStatus::Ok();
}

RecordStatus GameQuestTemplateManager::loadGameQuestTemplateData() {
    return TemplateFileReader::ReadKeyedTrees("quests.json", "id", [](const nlohmann::ordered_json& tree) {
        // A fresh quest for each record, so no list carries over from the one before.
        GameQuestTemplate quest;
        if (auto s = ReadQuest(tree, quest); !s) return s;
        if (auto s = quest.Init(); !s) return s;  // on every record, kept or not
        // The key is copied out first, so it does not depend on the quest that is moved in the
        // same call.
        int32_t key = quest.id;
        // The result of TryAdd is not looked at, so a quest the table does not take is no error.
        questtemplates.TryAdd(key, std::move(quest));
        return RecordStatus::Ok();
    });
}
