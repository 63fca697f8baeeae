#pragma once
// Developer scenes the game itself never opens.
namespace devtools {

void RegisterDemoScenes();
// Every developer scene (demo, platform, motion, UI, panels, city map, city game, map
// editor, battle simulator, task demo, test scenes, placeholder dialogs, developer
// console), with the settings they read; the
// program registers them after the game's own scenes.
void RegisterDeveloperScenes();

}  // namespace devtools
