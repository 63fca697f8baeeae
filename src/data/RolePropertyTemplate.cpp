/*
 * Loads the roles, parsing each kept record's text lists in ProcessData, and provides the random
 * draws: a number below a limit, or the id of a buff or debuff skill for the role's clazz.
 */
#include "data/RolePropertyTemplate.h"

#include <random>

#include "data/CharacterModelTemplate.h"
#include "data/GameSkillTemplate.h"
#include "data/RecordLists.h"
#include "data/TemplateFileReader.h"
#include "engine/Log.h"
#include "engine/Random.h"

using engine::RecordStatus;

RecordStatus RolePropertyTemplate::ProcessData() {
    if (!LimitLevelStr.empty()) {
        // ParseInts appends, so the list is emptied first; with an empty text it keeps what it
        // had.
        LimitLevel.clear();
        if (auto s = RecordLists::ParseInts(LimitLevelStr, '|', LimitLevel, "LimitLevelStr"); !s) return s;
    }
    // Set whatever the record held before.
    roleType = 0;
    if (!upgradeRatioStr.empty()) {
        upgradeRatio.clear();
        if (auto s = RecordLists::ParseInts(upgradeRatioStr, '|', upgradeRatio, "upgradeRatioStr"); !s)
            return s;
    }
    if (!roleModels.empty()) {
        modelIds.clear();
        if (auto s = RecordLists::ParseInts(roleModels, ',', modelIds, "roleModels"); !s) return s;
    }
    return RecordStatus::Ok();
}

int32_t RolePropertyTemplate::GetRandomSeed() { return static_cast<int32_t>(engine::Random::CryptoU32()); }

int32_t RolePropertyTemplate::GetRandom(int32_t max) {
    // The distribution needs an upper bound of at least 0, and max 0 would give -1. With max 3 the
    // result is 0, 1 or 2.
    if (max < 1) return 0;
    // Seeded afresh on each call, so no generator state is shared between draws.
    std::mt19937 generator(static_cast<uint32_t>(GetRandomSeed()));
    return std::uniform_int_distribution<int32_t>(0, max - 1)(generator);
}

int32_t RolePropertyTemplate::GetRandomBuffId() const {
    const GameSkillTemplate* skill = GameSkillTemplateManager::RandomBuffTemplate(clazz);
    // -1 stands for no skill found, so callers must test for it before using the id.
    return skill ? skill->id : -1;
}

int32_t RolePropertyTemplate::GetRandomDeBuffId() const {
    const GameSkillTemplate* skill = GameSkillTemplateManager::RandomDeBuffTemplate(clazz);
    return skill ? skill->id : -1;
}

RecordStatus RolePropertyTemplateManager::LoadRoleInfoTemplateData() {
    return TemplateFileReader::LoadTable(
        "roles.json", "id", roleinfos, [](const RolePropertyTemplate& t) { return t.id; },
        TemplateFileReader::SetUp::KeptRecords, [](RolePropertyTemplate& r) { return r.ProcessData(); });
}
