/*
 * Turns the current state of a battle into single-line JSON texts, reading it through const
 * access. The ordered JSON type keeps keys in the order they are set, so reordering the
 * assignments changes the output. FightLine calls Side once for each side; ResultLine needs just
 * the battle's own counters and outcome.
 */
#include "army/battle/BattleReport.h"

#include <nlohmann/json.hpp>

#include "army/battle/ArmyClazz.h"
#include "army/battle/StageBattle.h"

namespace {

using Json = nlohmann::ordered_json;

Json Side(const StageBattle& battle, bool isEnemy) {
    Json side = Json::array();
    const BattleField& field = battle.field();
    // Both sides need their four lines, each with a group, before a report is made.
    for (int32_t i = 0; i < BattleField::kLines; ++i) {
        const ArmyClazz* line = field.Line(isEnemy, i);
        Json entry;
        const ArmyInfoData& group = *line->currArmyInfo;
        entry["Hp"] = group.Hp;
        entry["count"] = group.count;
        entry["oldCount"] = group.oldCount;
        Json heroes = Json::array();
        for (const auto& hero : line->currHeroInfoLis) heroes.push_back(hero->Hp);
        entry["heroes"] = heroes;
        const DamageInfo* tally = field.damage.Find(isEnemy, i);
        // Declared outside the `if` so that `tally` can still point at it below; a line without a
        // tally entry reports four zeros.
        DamageInfo none;
        if (!tally) tally = &none;
        entry["heroValue"] = tally->heroValue;
        entry["heroCount"] = tally->heroCount;
        entry["soliderValue"] = tally->soliderValue;
        entry["soliderCount"] = tally->soliderCount;
        side.push_back(entry);
    }
    return side;
}

}  // namespace

std::string BattleReport::FightLine(const StageBattle& battle) {
    Json line;
    line["fight"] = battle.CurrFigfhtIndex();
    line["round"] = battle.CurrFigfhtRound();
    line["type"] = battle.CurrFightSoliderType();
    line["self"] = Side(battle, false);
    line["enemy"] = Side(battle, true);
    return line.dump();
}

std::string BattleReport::ResultLine(const StageBattle& battle) {
    Json line;
    line["result"] = battle.FinishResult();
    line["fights"] = battle.CurrFigfhtIndex();
    line["victory"] = battle.IsVictory();
    return line.dump();
}
