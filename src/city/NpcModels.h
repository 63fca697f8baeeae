#pragma once
// The packaged walker models ("Npcs/<name>"): a little jointed figure with
// the stand and the two walks, carrying the walker's component, one per name
// the houses' walker groups may use.
//
//   NpcModels::Register();                              // with the other packaged templates
//   bool shipped = NpcModels::Has("npc_worker_01");
#include <string>
#include <vector>

class NpcModels {
public:
    NpcModels() = delete;
    // Every shipped walker model name.
    static const std::vector<std::string>& Names();
    static bool Has(const std::string& name);
    // Their art and templates.
    static void Register();
};
