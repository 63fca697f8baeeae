#pragma once
// Registers everything the game is made of with the engine: scenes,
// templates, placeholder art and systems. Called once after the engine starts
// (the program adds the developer scenes, devtools::RegisterDeveloperScenes).
namespace core {

void RegisterGame();
// Only the scenes (and the settings they read): what the command line checks before the
// engine starts. RegisterGame does this too.
void RegisterScenes();
// The scene the program opens when the command line names none.
const char* DefaultScene();

}  // namespace core
