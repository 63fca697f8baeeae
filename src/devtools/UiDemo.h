#pragma once
// The "uidemo" scene: every widget of the UI toolkit on one screen.
namespace devtools {

void RegisterUiDemo();

}  // namespace devtools
