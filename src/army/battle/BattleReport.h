#pragma once
// A battle told fight by fight, one JSON line each: the fight, its round and
// soldier type, and per side and line the group's Hp, count and oldCount, its
// heroes' Hp and the tally's four numbers; then a last line with the end-of-
// fight result, the fights fought and whether the battle was won.
//
//   battle.onFightEnd = [&](const StageBattle& b) { lines.push_back(BattleReport::FightLine(b)); };
//   battle.RunToEnd();
//   lines.push_back(BattleReport::ResultLine(battle));
#include <string>

class StageBattle;

class BattleReport {
public:
    BattleReport() = delete;
    static std::string FightLine(const StageBattle& battle);
    static std::string ResultLine(const StageBattle& battle);
};
