/*
 * Resolves the strikes of one army line against the other side's lines, and reckons whether the
 * line can still fight and how strong it is. The attack controllers choose a pattern by class; the
 * pattern gathers the target lines that can fight and passes its blows to the striker's
 * LaunchingAttack. A group strikes soldiers before heroes, a hero strikes heroes before soldiers.
 * Groups are judged by oldCount, their size at the last catch-up, while heroes are judged by their
 * present Hp. InitSolider comes first, since it sets the side and forgets the stored unit power.
 */
#include "army/battle/ArmyClazz.h"

#include <string>

#include "army/HeroData.h"
#include "army/SoldierData.h"
#include "data/GameConfig.h"
#include "data/GameSoldierUpgradeTemplate.h"
#include "engine/Log.h"

namespace {

constexpr int32_t kMonster = EnumValue(GameConfig::RoleType::Monster);
constexpr int32_t kBoss = EnumValue(GameConfig::RoleType::Boss);

// The power of one unit of a soldier-upgrade template; 0 when there is none.
int32_t TemplatePower(int32_t templateId) {
    // Builds a full soldier record for each call, so GetAllFightPower keeps the group's result in
    // unitPower_.
    const GameSoldierUpgradeTemplate* t = SoldierUpgradeTemplateManager::GetGameItemTemplate(templateId);
    return t ? t->GetSoldierData().GetHeroPowerValue() : 0;
}

// A PenetrateNum of 0 means the default reach of two lines; any other value replaces that 2 and is
// not added to it.
int32_t Pierce(const BuffGainIns& buffs) { return buffs.PenetrateNum == 0 ? 2 : buffs.PenetrateNum; }

}  // namespace

void ArmyClazz::InitSolider(std::shared_ptr<ArmyInfoData> data) {
    currArmyInfo = std::move(data);
    // -1 marks the unit power as not yet reckoned, so a new group never inherits the power of the
    // one before.
    unitPower_ = -1;
    isEnemy = currArmyInfo && (currArmyInfo->type == kMonster || currArmyInfo->type == kBoss);
}

bool ArmyClazz::IsCanFight() const {
    if (currArmyInfo && currArmyInfo->oldCount > 0) return true;
    for (const auto& hero : currHeroInfoLis)
        if (hero->Hp > 0) return true;
    return false;
}

int32_t ArmyClazz::GetInsHeroCount() const {
    int32_t living = 0;
    for (const auto& hero : currHeroInfoLis)
        if (hero->Hp > 0) ++living;
    return living;
}

// Uses the present count, not oldCount: 100 soldiers of unit power 12 and a living hero of power
// 350 give 1550.
float ArmyClazz::GetAllFightPower() const {
    float power = 0;
    if (currArmyInfo) {
        if (unitPower_ < 0) unitPower_ = TemplatePower(currArmyInfo->templateId);
        power = static_cast<float>(unitPower_ * currArmyInfo->count);
    }
    for (const auto& unit : currHeroInfoLis) {
        if (unit->Hp <= 0) continue;
        // An enemy line's listed units are bosses, whose power comes from a soldier-upgrade
        // template; the player's heroes use their own records, and a unit without one adds
        // nothing.
        if (isEnemy) {
            power += static_cast<float>(TemplatePower(unit->templateId));
        } else if (const HeroData* hero = unit->GetHeroInfo()) {
            power += static_cast<float>(hero->GetHeroPowerValue());
        }
    }
    return power;
}

// Keeps the order of the list, so front() is the foremost line and back() the rearmost. The
// pointers are borrowed and last only as long as the lines in the list.
std::vector<ArmyClazz*> ArmyClazz::FightingLines(ArmyList& lines) {
    std::vector<ArmyClazz*> out;
    for (auto& line : lines)
        if (line && line->IsCanFight()) out.push_back(line.get());
    return out;
}

// ------------------------------------------------------------------ the group

int32_t ArmyClazz::GroupStrikesLine(ArmyClazz& line) {
    // The callers must make sure the group exists; it is dereferenced here without a test.
    ArmyInfoData& striker = *currArmyInfo;
    if (line.currArmyInfo && line.currArmyInfo->oldCount > 0) {
        striker.LaunchingAttack(*line.currArmyInfo);
        // Every soldier of the struck group counts towards recoil, so a group of 200 counts 200,
        // while heroes count one each.
        return line.currArmyInfo->oldCount;
    }
    for (auto& hero : line.currHeroInfoLis) striker.LaunchingAttack(*hero);
    return static_cast<int32_t>(line.currHeroInfoLis.size());
}

void ArmyClazz::SoliderAttackContorllor(ArmyList& target) {
    if (!currArmyInfo) return;
    switch (currArmyInfo->clazz) {
        case 0:
            SoliderAttackFront(target);
            break;
        case 1:
            SoliderAttackAfter(target);
            break;
        case 2:
            SoliderAttackPenetrate(target);
            break;
        case 3:
            SoliderAttackAll(target);
            break;
        default:
            break;
    }
}

void ArmyClazz::SoliderAttackFront(ArmyList& target) {
    std::vector<ArmyClazz*> lines = FightingLines(target);
    if (!lines.empty()) GroupStrikesLine(*lines.front());
}

void ArmyClazz::SoliderAttackAfter(ArmyList& target) {
    std::vector<ArmyClazz*> lines = FightingLines(target);
    if (!lines.empty()) GroupStrikesLine(*lines.back());
}

void ArmyClazz::SoliderAttackPenetrate(ArmyList& target) {
    std::vector<ArmyClazz*> lines = FightingLines(target);
    int32_t k = Pierce(currArmyInfo->buffGainIns);
    // The reach is cut to the lines left: a reach of 2 against a single fighting line strikes
    // once.
    for (int32_t i = 0; i < k && static_cast<size_t>(i) < lines.size(); ++i) GroupStrikesLine(*lines[i]);
}

void ArmyClazz::SoliderAttackAll(ArmyList& target) {
    std::vector<ArmyClazz*> lines = FightingLines(target);
    if (lines.empty()) return;
    int32_t struck = 0;
    for (ArmyClazz* line : lines) struck += GroupStrikesLine(*line);
    Recoil(*currArmyInfo, struck);
}

void ArmyClazz::Recoil(LoaclArmyBase& striker, int32_t struck) {
    // With 150 struck the recoil is 0.02 * 150 = 3; a ThornsDamageDefen of 50 halves it to 1.5 and
    // 100 cancels it.
    float recoil = Rider_Damage_Rote * static_cast<float>(struck) *
                   (1.0f - static_cast<float>(striker.buffGainIns.ThornsDamageDefen) / 100.0f);
    striker.ChangeDamageValue(recoil);
}

// ------------------------------------------------------------------ the heroes

int32_t ArmyClazz::HeroStrikesLine(LocalRoleInfo& hero, ArmyClazz& line) {
    // A line with heroes shields its soldiers from them, even once they have all fallen.
    if (!line.currHeroInfoLis.empty()) {
        for (auto& unit : line.currHeroInfoLis) hero.LaunchingAttack(*unit);
        return static_cast<int32_t>(line.currHeroInfoLis.size());
    }
    if (line.currArmyInfo && line.currArmyInfo->oldCount > 0) {
        hero.LaunchingAttack(*line.currArmyInfo);
        return line.currArmyInfo->oldCount;
    }
    return 0;
}

void ArmyClazz::HeroAttackContorllor(ArmyList& target) {
    for (auto& unit : currHeroInfoLis) {
        LocalRoleInfo& hero = *unit;
        if (hero.Hp <= 0) continue;
        // The skill comes before the strike, and the strike gathers its lines afterwards, so it
        // sees what the skill has changed.
        hero.skillIns.ReleaseSkills(hero, target);
        // The numbering differs from the groups': here 2 strikes the rear and 3 pierces, while for
        // a group 1 strikes the rear and 2 pierces.
        switch (hero.clazz) {
            case 0:
            case 1:
                HeroAttackFront(target, hero);
                break;
            case 3:
                HeroAttackPenetrate(target, hero);
                break;
            case 2:
                HeroAttackAfter(target, hero);
                break;
            case 4:
                HeroAttackHero(target, hero);
                break;
            case 5:
                HeroAttackAll(target, hero);
                break;
            default:
                break;
        }
    }
}

void ArmyClazz::HeroAttackFront(ArmyList& target, LocalRoleInfo& hero) {
    std::vector<ArmyClazz*> lines = FightingLines(target);
    if (!lines.empty()) HeroStrikesLine(hero, *lines.front());
}

// A line without a group uses an empty buff record, which gives the default reach of two.
void ArmyClazz::HeroAttackPenetrate(ArmyList& target, LocalRoleInfo& hero) {
    std::vector<ArmyClazz*> lines = FightingLines(target);
    // The reach is the buff of the striker's line's group.
    int32_t k = Pierce(currArmyInfo ? currArmyInfo->buffGainIns : BuffGainIns{});
    for (int32_t i = 0; i < k && static_cast<size_t>(i) < lines.size(); ++i) HeroStrikesLine(hero, *lines[i]);
}

void ArmyClazz::HeroAttackAfter(ArmyList& target, LocalRoleInfo& hero) {
    std::vector<ArmyClazz*> lines = FightingLines(target);
    if (!lines.empty()) HeroStrikesLine(hero, *lines.back());
}

// Strikes a single target in the front line: its first listed hero, or its group when it lists no
// heroes.
void ArmyClazz::HeroAttackHero(ArmyList& target, LocalRoleInfo& hero) {
    std::vector<ArmyClazz*> lines = FightingLines(target);
    if (lines.empty()) return;
    ArmyClazz& line = *lines.front();
    if (!line.currHeroInfoLis.empty())
        hero.LaunchingAttack(*line.currHeroInfoLis.front());
    else if (line.currArmyInfo && line.currArmyInfo->oldCount > 0)
        hero.LaunchingAttack(*line.currArmyInfo);
}

void ArmyClazz::HeroAttackAll(ArmyList& target, LocalRoleInfo& hero) {
    std::vector<ArmyClazz*> lines = FightingLines(target);
    if (lines.empty()) return;
    int32_t struck = 0;
    for (ArmyClazz* line : lines) struck += HeroStrikesLine(hero, *line);
    // The recoil falls on the hero himself, once, after all lines are struck.
    Recoil(hero, struck);
}
