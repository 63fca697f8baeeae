/*
 * Turns each equipment record of the table into its usable form. While the table loads, Init runs
 * on each record, parses the comma lists into integers and then derives the power from the parsed
 * properties, so the parsing has to come first. The text getters choose among three language
 * variants at each call.
 */
#include "data/GameEquipTemplate.h"

#include <cmath>

#include "data/GameConfig.h"
#include "data/LocalizationManager.h"
#include "data/RecordLists.h"
#include "data/TemplateFileReader.h"

using engine::RecordStatus;

namespace {

// The labels of the fighter properties in the current language.
size_t PropertyLabelCount() {
    auto text = LocalizationManager::GetInstance().GetValue("RolePropertyDesc");
    // Without the text the count is 0, and Init then rejects every property index.
    if (!text) return 0;
    return RecordLists::Split(*text, ',').size();
}

}  // namespace

const std::string& GameEquipTemplate::GetName() const {
    return LocalizationManager::GetInstance().GetValue(name, name_en, name_ct);
}
const std::string& GameEquipTemplate::GetDesc() const {
    return LocalizationManager::GetInstance().GetValue(descript, descript_en, descript_ct);
}
const std::string& GameEquipTemplate::GetFromPath() const {
    return LocalizationManager::GetInstance().GetValue(equipFrom, equipFrom_en, equipFrom_ct);
}

RecordStatus GameEquipTemplate::Init() {
    // An empty text leaves materails as the record gave it.
    if (!makeMaterails.empty()) {
        materails.clear();
        if (auto s = RecordLists::ParseInts(makeMaterails, ',', materails, "makeMaterails"); !s) return s;
    }
    if (equipProps.empty()) return RecordStatus::Ok();
    std::vector<int32_t> values;
    if (auto s = RecordLists::ParseInts(equipProps, ',', values, "equipProps"); !s) return s;
    if (values.size() % 2 != 0)
        return RecordStatus::Fail("equipProps: \"" + equipProps + "\" is not a list of (index, value) pairs");
    // Properties gets one slot per label, and slots that equipProps does not name stay 0.
    size_t labels = PropertyLabelCount();
    Properties.assign(labels, 0);
    // "0,120,3,8" puts 120 in slot 0 and 8 in slot 3. If an index repeats, its last value wins.
    for (size_t i = 0; i < values.size(); i += 2) {
        int32_t index = values[i];
        if (index < 0 || static_cast<size_t>(index) >= labels)
            return RecordStatus::Fail("equipProps: property index " + std::to_string(index) +
                                      " is beyond the " + std::to_string(labels) +
                                      " labels of the text RolePropertyDesc");
        Properties[static_cast<size_t>(index)] = values[i + 1];
    }
    // Needs the finished Properties. Records without equipProps have returned above and keep the
    // equipPower they were read with.
    equipPower = GetEquipPower();
    return RecordStatus::Ok();
}

int32_t GameEquipTemplate::GetEquipPower() const {
    if (Properties.empty()) return 0;
    using P = GameConfig::ROLEPROPERTY;
    const auto& rate = GameConfig::PowerValueRate;  // attack, defense, hp, crit, crit resistance
    // The weight of each property slot, in slot order.
    const float weights[] = {rate[2], rate[0], rate[1], rate[3], rate[4]};
    static_assert(EnumValue(P::AVOIDCRIT) == 4);
    float sum = 0;
    // Slots past the fifth add nothing to the power. With the header's rates, HP 100 and attack 21
    // give 100 + 10.5, rounded up to 111.
    for (size_t slot = 0; slot < Properties.size() && slot < 5; ++slot)
        sum += static_cast<float>(Properties[slot]) * weights[slot];
    return static_cast<int32_t>(std::ceil(sum));
}

RecordStatus GameEquipTemplateManager::loadGameEquipTemplateData() {
    return TemplateFileReader::LoadTable(
        "equip.json", "id", equiptemplates, [](const GameEquipTemplate& t) { return t.id; },
        TemplateFileReader::SetUp::EveryRecord, [](GameEquipTemplate& equip) { return equip.Init(); });
}

std::vector<int32_t> GameEquipTemplateManager::GetLimitTimeitemIds() {
    std::vector<int32_t> ids;
    for (const GameEquipTemplate& equip : equiptemplates) ids.push_back(equip.id);
    return ids;
}
