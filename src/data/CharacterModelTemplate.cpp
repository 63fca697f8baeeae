/*
 * Decodes the packed text of a character model in two ways. Animation names are split once, while
 * the table loads, and a malformed entry makes the record's set-up fail. Parts are parsed again on
 * each request, and a malformed one is only logged and comes back as nullopt.
 */
#include "data/CharacterModelTemplate.h"

#include <iterator>

#include "data/RecordLists.h"
#include "data/TemplateFileReader.h"
#include "engine/Log.h"

using engine::RecordStatus;

std::optional<CharacterPart> CharacterModelTemplate::Part(const std::string& text) const {
    if (text.empty()) return std::nullopt;
    std::vector<std::string> parts = RecordLists::Split(text, '|');
    // "hat_a|3" gives the name hat_a and index 3. A missing second field is handled like one that
    // is not a number, and fields after the second are ignored.
    std::optional<int32_t> index = parts.size() >= 2 ? RecordLists::ParseInt(parts[1]) : std::nullopt;
    if (!index) {
        engine::Log::Error("character model " + std::to_string(id) + ": part \"" + text +
                           "\" is not \"name|index\"");
        return std::nullopt;
    }
    return CharacterPart{parts[0], *index};
}

std::optional<CharacterPart> CharacterModelTemplate::GetPartInfo(int32_t partType) const {
    // The order of this array is the part numbering: 0 is body, 8 weaponL, 18 pants. Moving or
    // inserting an entry would hand callers a different part for the same number.
    const std::string* texts[] = {&body, &hat,     &head,    &hair,   &face,  &cloth,  &wing,
                                  &tail, &weaponL, &weaponR, &weapon, &horse, &effect, &skin,
                                  &armL, &armR,    &legL,    &legR,   &pants};
    if (partType < 0 || partType >= static_cast<int32_t>(std::size(texts))) return std::nullopt;
    return Part(*texts[partType]);
}

RecordStatus CharacterModelTemplate::InitAnimationNames() {
    animationNames.clear();
    for (const std::string& entry : RecordLists::Split(animations, '|')) {
        std::vector<std::string> parts = RecordLists::Split(entry, ',');
        if (parts.size() < 2)
            return RecordStatus::Fail("animations: entry \"" + entry + "\" is not \"key,animation name\"");
        // The key is dropped, so a name is known only by its position: "1,idle|2,run" gives {idle,
        // run}.
        animationNames.push_back(parts[1]);
    }
    return RecordStatus::Ok();
}

RecordStatus CharacterModelTemplateManager::loadTemplateData() {
    return TemplateFileReader::LoadTable(
        "character.json", "id", modeltemplates, [](const CharacterModelTemplate& t) { return t.id; },
        TemplateFileReader::SetUp::EveryRecord,
        [](CharacterModelTemplate& m) { return m.InitAnimationNames(); });
}
