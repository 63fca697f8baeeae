#pragma once
// The developer scenes' data: a scratch persistent folder holding a copy of
// the source tree's content folder (so the player's own data folder and stored
// values are never touched), and the launch's loads over it.
//
//   if (!devtools::UseScratchData("quorvane-citymap")) return;
//   if (auto s = devtools::LoadLikeTheLaunch(); !s) Log::Error(s.error());
#include <string>

#include "engine/records/RecordResult.h"

namespace devtools {

// Copies content/ into "<temp>/<folderName>" (kept between runs) and makes it the persistent
// folder, with its own key-value store. False, logged, when the copy fails.
bool UseScratchData(const std::string& folderName);

// The launch's loads over the data folder, in its order, then the loading tips.
// Fails, naming the step, at the first step that fails.
engine::RecordStatus LoadLikeTheLaunch();

// Forgets everything a launch and a login loaded (the loaded game, the tables, the language,
// the art tables and map record, analytics), as a new run of the program finds it.
void ForgetLoadedGame();

}  // namespace devtools
