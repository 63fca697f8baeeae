/*
 * Loads the skill records and sorts them into two kinds of weighted pool. Buff pools fill while
 * the records are being read; debuff pools are built afterwards from the finished table. The pools
 * hold bare pointers into the table and droppedBuffs, so all of them must be emptied together.
 * Loading appends to the buff pools, so Clear() has to come before a repeated load.
 */
#include "data/GameSkillTemplate.h"

#include "data/LocalizationManager.h"
#include "data/RecordLists.h"
#include "data/TemplateFileReader.h"

using engine::RecordStatus;

namespace {

// The integers of a "|" list into the first slots; the rest stay 0.
template <size_t N>
std::array<int32_t, N> Slots(const std::string& text) {
    // Slots<4> of "5|x|7" gives 5, 0, 7, 0; parts beyond N are ignored.
    std::array<int32_t, N> slots{};
    if (text.empty()) return slots;
    std::vector<std::string> parts = RecordLists::Split(text, '|');
    for (size_t i = 0; i < parts.size() && i < N; ++i) slots[i] = RecordLists::ParseInt(parts[i]).value_or(0);
    return slots;
}

}  // namespace

const std::string& GameSkillTemplate::name() const {
    return LocalizationManager::GetInstance().GetValue(namecn, nameen, namect);
}
const std::string& GameSkillTemplate::description() const {
    return LocalizationManager::GetInstance().GetValue(descriptioncn, descriptionen, descriptionct);
}

std::array<int32_t, 4> GameSkillTemplate::GetTargetInfo() const { return Slots<4>(buffTargetStr); }

int32_t GameSkillTemplate::GetBuffValue(int32_t heroQuality) const {
    if (heroQuality < 0 || heroQuality >= 7) return 0;
    return Slots<7>(buffValue)[static_cast<size_t>(heroQuality)];
}

RecordStatus GameSkillTemplateManager::loadGameSkillTemplateData() {
    RecordStatus s = TemplateFileReader::ReadKeyed<GameSkillTemplate>(
        "skills.json", "id", [](const GameSkillTemplate& t) { return t.id; },
        [](GameSkillTemplate&& skill) {
            // Key and pool are read before the move, because TryAdd may take the contents of
            // skill.
            int32_t key = skill.id;
            bool buff = skill.skillpartyIndex == 0;
            const GameSkillTemplate* pooled = skilltemplates.TryAdd(key, std::move(skill));
            // This path moves skill a second time, so it relies on a refused TryAdd leaving the
            // record intact.
            if (!pooled && buff) {
                // A second record of an id still joins the buff pool.
                droppedBuffs.push_back(std::make_unique<GameSkillTemplate>(std::move(skill)));
                pooled = droppedBuffs.back().get();
            }
            if (buff) {
                buffs[pooled->clazz].push_back(pooled);
                // Pushed together with the skill, so that index i means the same skill in both
                // lists.
                buffsweight[pooled->clazz].push_back(pooled->wight);
            }
            return RecordStatus::Ok();
        });
    if (!s) return s;
    for (int32_t k = 0; k <= 6; ++k) {
        auto& list = debuffs[k];
        auto& weights = debuffsweight[k];
        list.clear();
        weights.clear();
        for (const GameSkillTemplate& skill : skilltemplates) {
            // A class 6 debuff lands in all seven lists, a class 2 debuff only in list 2.
            if (skill.skillpartyIndex == 1 && (skill.clazz == k || skill.clazz == 6)) {
                list.push_back(&skill);
                weights.push_back(skill.wight);
            }
        }
    }
    return RecordStatus::Ok();
}

void GameSkillTemplateManager::Clear() {
    skilltemplates.Clear();
    buffs.clear();
    buffsweight.clear();
    debuffs.clear();
    debuffsweight.clear();
    droppedBuffs.clear();
}
