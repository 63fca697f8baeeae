#pragma once
// A developer scene that fights one stage battle by the rules on the save of
// the persistent folder, with no city and no figures, and tells it fight by
// fight. It loads the data as the launch does and the save as the login
// reads it, builds the battle from the settings (each soldier count at most
// what is owned), takes the team's strength, fights it to the end, applies
// the end (rewards, the stage, the saves; no advert is offered), writes the
// report and shows "BattleSim/Done" with the result once the server has the
// mail it may have sent.
//
//   quorvane --headless --persistent-dir DIR --game-server URL --scene battlesim
//       --set battlesim.stage=1 --set battlesim.heroes=1,2 --set battlesim.soldiers=10,0,0,0
//       --set battlesim.report=report.jsonl --script wait-done.txt
//
// The report is a JSON line per fight, then {"result", "fights", "victory"};
// --seed repeats a battle.
namespace devtools {

void RegisterBattleSim();

}  // namespace devtools
