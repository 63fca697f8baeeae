#pragma once
// A developer scene that plays the game from the city on: "citygame" copies
// the source tree's content folder into a scratch persistent folder (kept
// between runs, so a second run is a second start), does the launch's loads,
// asks the game server for the time and enters the city scene "City", whose
// main object logs in and rebuilds the city. "--set citygame.fresh=1" starts
// over with no save in the scratch folder (a new player, unless the server
// has a copy). The game itself starts from the launch scene instead.
//
//   quorvane --scene citygame --game-server http://127.0.0.1:PORT
#include "devtools/ScratchData.h"

namespace devtools {

void RegisterCityGameDemo();

}  // namespace devtools
