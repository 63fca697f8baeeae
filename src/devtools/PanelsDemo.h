#pragma once
// The developer scene "panels": the UI root with its counters, a toast and the common hint popup.
namespace devtools {

void RegisterPanelsDemo();

}  // namespace devtools
