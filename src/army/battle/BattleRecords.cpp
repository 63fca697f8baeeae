/*
 * Copies values of the player's soldiers, the heroes and the stage's templates into fresh battle
 * records. Soldier lines take two passes: the first places what it can under the soldier type of
 * its kind, the second fills the types still missing with EmptyLine, so a skipped entry needs no
 * handling of its own. DeductHeroStrength stands apart: it writes to the heroes it is given and
 * saves, so calling it twice charges twice.
 */
#include "army/battle/BattleRecords.h"

#include <algorithm>
#include <string>

#include "army/HeroData.h"
#include "army/SoldierData.h"
#include "army/SoldierUpgradeInstance.h"
#include "core/GameDataManager.h"
#include "core/PlayerData.h"
#include "data/GameConfig.h"
#include "data/GameSoldierUpgradeTemplate.h"
#include "data/MapcopyLevelTemplate.h"
#include "engine/Log.h"
#include "mainscreen/UI_Guide.h"

namespace {

constexpr int32_t kLines = 4;
constexpr int32_t kSoldierSide = EnumValue(GameConfig::RoleType::Soldier);

// Fits a list to the five property slots: {7, 8} becomes {7, 8, 0, 0, 0}, and values past the
// fifth are dropped.
std::array<int32_t, 5> Five(const std::vector<int32_t>& values) {
    std::array<int32_t, 5> out{};
    for (size_t i = 0; i < out.size() && i < values.size(); ++i) out[i] = values[i];
    return out;
}

}  // namespace

// Side and soldier type are set even here, so the line can still be told apart; `notBattle` is the
// same mark a known kind gets when its count is 0.
std::shared_ptr<ArmyInfoData> BattleRecords::EmptyLine(int32_t targetType, int32_t soldierType) {
    auto line = std::make_shared<ArmyInfoData>();
    line->type = targetType;
    line->clazz = soldierType;
    line->notBattle = true;
    return line;
}

ArmyMap BattleRecords::InitArmyLocalData(int32_t targetType, const MapcopyLevelTemplate& stage,
                                         const PlayerData& player,
                                         const std::map<int32_t, int32_t>& SoliderCostDic) {
    const bool own = targetType == kSoldierSide;
    const char* side = own ? "own" : "enemy";
    ArmyMap out;
    for (int32_t i = 0; i < kLines; ++i) {
        const GameSoldierUpgradeTemplate* unit = nullptr;
        int32_t count = 0;
        int32_t level = 0;
        if (own) {
            if (static_cast<size_t>(i) < player.soldierUpgradeInstances.size()) {
                const SoldierUpgradeInstance& record = player.soldierUpgradeInstances[static_cast<size_t>(i)];
                unit = record.GetTemplate();
                level = record.Level;
            }
            // Looked up by place i, not by the kind's soldier type. A missing or negative choice
            // counts as 0, and the line then keeps its kind but is marked `notBattle`.
            auto chosen = SoliderCostDic.find(i);
            count = chosen == SoliderCostDic.end() ? 0 : std::max(0, chosen->second);
        } else if (static_cast<size_t>(i) < stage.Monsters().size()) {
            const MapCopyOwn& entry = stage.Monsters()[static_cast<size_t>(i)];
            unit = SoldierUpgradeTemplateManager::GetGameItemTemplate(entry.id);
            count = std::max(0, entry.count);
            if (unit) level = unit->level;
        }
        // Reached when the list has no place i as well as when the id has no template.
        if (!unit) {
            engine::Log::Warning(std::string("battle: no soldier kind for the ") + side + " line " +
                                 std::to_string(i) + " of stage " + std::to_string(stage.id) +
                                 "; it fights empty");
            continue;
        }
        SoldierData data = unit->GetSoldierData();
        // The first kind of a type wins. With entries of types 0, 0, 2, 3 the second is refused,
        // and type 1 gets an empty line below.
        if (out.count(data.clazz)) {
            engine::Log::Error("职业重复  name=" + data.name.value_or(""));
            continue;
        }
        // The type becomes the map key, so one outside 0 to 3 would add a line beyond the four.
        if (data.clazz < 0 || data.clazz >= kLines) {
            engine::Log::Error("battle: soldier kind " + std::to_string(unit->id) +
                               " is of no soldier type (" + std::to_string(data.clazz) + "); the " + side +
                               " line " + std::to_string(i) + " fights empty");
            continue;
        }
        auto line = std::make_shared<ArmyInfoData>();
        line->templateId = data.templateId;
        line->instanceId = data.instanceId;
        line->name = data.name.value_or("");
        line->icon = data.icon.value_or("");
        line->actions = data.actions;
        line->clazz = data.clazz;
        line->model = data.model.value_or("");
        line->count = line->oldCount = line->maxcount = count;
        line->level = level;
        line->oneMonsterHp = data.hp;
        // Hit points are pooled for the group: 10 soldiers of 50 each start at 500.
        line->Hp = line->MaxHp = count * data.hp;
        line->property = Five(data.GetAllPropertyValue());
        line->type = targetType;
        line->notBattle = count == 0;
        out[data.clazz] = std::move(line);
    }
    for (int32_t i = 0; i < kLines; ++i)
        if (!out.count(i)) out[i] = EmptyLine(targetType, i);
    return out;
}

// Null heroes are skipped, so a record's index can be lower than its hero's index in the team.
std::vector<std::shared_ptr<LocalRoleInfo>> BattleRecords::InitHeroLocalData(
    const std::vector<std::shared_ptr<HeroData>>& heroes) {
    std::vector<std::shared_ptr<LocalRoleInfo>> out;
    for (const auto& hero : heroes) {
        if (!hero) continue;
        auto info = std::make_shared<LocalRoleInfo>();
        info->templateId = hero->templateId;
        info->instanceId = hero->instanceId;
        info->type = hero->type;
        info->clazz = hero->clazz;
        info->name = hero->name.value_or("");
        info->model = hero->model.value_or("");
        info->level = hero->level;
        // The bar starts from the hero's own hit points; its attributes carry the equipment.
        info->Hp = info->MaxHp = hero->hp;
        info->roleModeId = hero->roleModelId;
        info->icon = hero->icon.value_or("");
        info->stars = hero->stars;
        info->quality = hero->quality;
        info->skill1 = hero->skill1;
        info->skill2 = hero->skill2;
        info->skill3 = hero->skill3;
        // Made from `skill3` alone; the other two skills are copied as they are.
        info->skillIns = SkillInsInfo(hero->skill3);
        info->count = info->oldCount = info->maxcount = 1;
        info->property = Five(hero->GetAllPropertyValue());
        info->normalAttackEffect = hero->attackEffect.value_or("");
        out.push_back(std::move(info));
    }
    return out;
}

// A stage without a boss and a boss id without a template both return the blank record made first,
// so a caller tests `templateId` rather than null.
std::shared_ptr<LocalRoleInfo> BattleRecords::InitBossLocalData(const MapcopyLevelTemplate& stage) {
    auto boss = std::make_shared<LocalRoleInfo>();
    if (stage.bossid == 0 || stage.bossid == -1) return boss;
    const GameSoldierUpgradeTemplate* unit = SoldierUpgradeTemplateManager::GetGameItemTemplate(stage.bossid);
    if (!unit) {
        engine::Log::Warning("battle: stage " + std::to_string(stage.id) + " names boss " +
                             std::to_string(stage.bossid) + ", which does not exist; no boss");
        return boss;
    }
    SoldierData data = unit->GetSoldierData();
    boss->templateId = data.templateId;
    boss->instanceId = data.instanceId;
    boss->type = data.type;
    boss->clazz = data.clazz;
    boss->name = data.name.value_or("");
    boss->model = data.model.value_or("");
    boss->level = data.level;
    boss->Hp = boss->MaxHp = data.hp;
    boss->icon = data.icon.value_or("");
    boss->actions = data.actions;
    boss->skill1 = data.skill1;
    boss->skill2 = data.skill2;
    boss->skill3 = data.skill3;
    boss->skillIns = SkillInsInfo(data.skill3);
    boss->count = boss->oldCount = boss->maxcount = 1;
    boss->property = Five(data.GetAllPropertyValue());
    // Taken from the template itself, while the values above come through its SoldierData.
    boss->normalAttackEffect = unit->attackEffect;
    return boss;
}

void BattleRecords::DeductHeroStrength(const std::vector<std::shared_ptr<HeroData>>& heroes,
                                       int32_t fightStrengthUse) {
    if (UI_Guide::Instance()) return;  // the tutorial's battle costs nothing
    // A hero with less than the cost is not refused: strength 3 at a cost of 5 ends at 0. One save
    // after the loop covers the whole team.
    for (const auto& hero : heroes)
        if (hero) hero->strength = std::max(0, hero->strength - fightStrengthUse);
    GameDataManager::SavePlayerData();
}
