/*
 * Loads the item table and answers questions about single items. The use effect is parsed once per
 * record at load and stored with its values, while the needed items are parsed anew at each call.
 * Texts are picked by the current language when asked for.
 */
#include "data/GameItemTemplate.h"

#include "data/LocalizationManager.h"
#include "data/RecordLists.h"
#include "data/TemplateFileReader.h"
#include "engine/Log.h"

using engine::RecordStatus;

const std::string& GameItemTemplate::name() const {
    return LocalizationManager::GetInstance().GetValue(namecn, nameen, namect);
}
const std::string& GameItemTemplate::itemFrom() const {
    return LocalizationManager::GetInstance().GetValue(itemFromcn, itemFromen, itemFromct);
}
const std::string& GameItemTemplate::description() const {
    return LocalizationManager::GetInstance().GetValue(descriptioncn, descriptionen, descriptionct);
}

// The number before "|" is the effect, and the part after it holds the values. "2|150" gives the
// effect 2 with useValues {150}, and "1|0,35,2" gives the effect 1 with {0, 35, 2}.
RecordStatus GameItemTemplate::InitEffect() {
    // Values from the record or an earlier run must not mix with the parsed ones.
    useValues.clear();
    std::vector<std::string> parts = RecordLists::Split(useFuncArr, '|');
    int32_t effect = 0;
    if (auto s = RecordLists::ParseInt(parts[0], effect, "useFuncArr"); !s) return s;
    useEffect = static_cast<GameConfig::ItemUseEffect>(effect);
    // Only these two effects take values. For the others, text after "|" is ignored and useValues
    // stays empty.
    if (useEffect == GameConfig::ItemUseEffect::AddHeroExp ||
        useEffect == GameConfig::ItemUseEffect::OpenBox) {
        if (parts.size() < 2)
            return RecordStatus::Fail("useFuncArr: \"" + useFuncArr + "\" lacks the values after \"|\"");
        if (useEffect == GameConfig::ItemUseEffect::AddHeroExp) {
            int32_t exp = 0;
            if (auto s = RecordLists::ParseInt(parts[1], exp, "useFuncArr"); !s) return s;
            useValues.push_back(exp);
        } else {
            // kind (0 item, 1 equipment), template id, count; triple after triple
            if (auto s = RecordLists::ParseInts(parts[1], ',', useValues, "useFuncArr"); !s) return s;
        }
    }
    return RecordStatus::Ok();
}

std::vector<int32_t> GameItemTemplate::GetNeedItems() const {
    std::vector<int32_t> ids;
    if (openNeedItems.empty()) return ids;
    // A malformed list costs a warning here and does not fail the load, since InitEffect does not
    // look at openNeedItems.
    if (!RecordLists::ParseInts(openNeedItems, ',', ids, "openNeedItems")) {
        engine::Log::Warning("item " + std::to_string(id) + ": openNeedItems \"" + openNeedItems +
                             "\" is not a list of item ids");
        // Drops ids parsed before the bad part, so callers get the full list or none.
        ids.clear();
    }
    return ids;
}

bool GameItemTemplate::CanShowQuality() const {
    using T = GameConfig::ItemTypes;
    return itemType == EnumValue(T::Equip) || itemType == EnumValue(T::Jiandinpin) ||
           itemType == EnumValue(T::Baoxiang) || itemType == EnumValue(T::Headicon) ||
           itemType == EnumValue(T::Lihe);
}

// Narrower than CanShowQuality: equipment alone passes both.
bool GameItemTemplate::CanShowStars() const { return itemType == EnumValue(GameConfig::ItemTypes::Equip); }

RecordStatus ItemTemplateManager::loadItemTemplateData() {
    return TemplateFileReader::LoadTable(
        "item.json", "id", gameItems, [](const GameItemTemplate& t) { return t.id; },
        TemplateFileReader::SetUp::EveryRecord, [](GameItemTemplate& item) { return item.InitEffect(); });
}

// Filters by itemType, unlike the equipment manager's method of the same name, which returns every
// id.
std::vector<int32_t> ItemTemplateManager::GetLimitTimeitemIds() {
    std::vector<int32_t> ids;
    for (const GameItemTemplate& item : gameItems)
        if (item.itemType == EnumValue(GameConfig::ItemTypes::Daoju) ||
            item.itemType == EnumValue(GameConfig::ItemTypes::Material))
            ids.push_back(item.id);
    return ids;
}
