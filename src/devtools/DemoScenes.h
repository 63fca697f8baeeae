#pragma once
// Developer scenes the game itself never opens.
namespace devtools {

void RegisterDemoScenes();

}  // namespace devtools
