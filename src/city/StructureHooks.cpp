// The walker on the roads: a house on screen sends out the city's one walker.
#include "city/NpcPathFinding.h"
#include "city/Structure.h"
#include "core/GameDataManager.h"
#include "core/ResourcesManager.h"
#include "data/BuildingTemplate.h"
#include "data/GameConfig.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace {

using SmallType = GameConfig::SMALLTYPES;

// Besides the plain House type, the whole enum range from Gaojigongyu to Haozhai counts, both ends
// included, so a value added between them becomes a house too.
bool IsHouse(const BuildingTemplate& t) {
    return t.smallType == EnumValue(SmallType::House) ||
           (t.smallType >= EnumValue(SmallType::Gaojigongyu) && t.smallType <= EnumValue(SmallType::Haozhai));
}

}  // namespace

void Structure::CheckNpcs() {
    const BuildingTemplate* t = Template();
    if (!t || !IsHouse(*t) || !IsInScreen()) return;
    auto& npcs = GameDataManager::npcs();
    if (!npcs.empty()) return;  // one walker serves the whole game
    const auto& groups = GameConfig::npcResNames;
    // Levels count from 1 and groups from 0, so a level 3 house draws from groups[2]. The test
    // keeps level 0, a level past the list and an empty group away from the indexing and the
    // random draw below.
    if (t->Level < 1 || static_cast<size_t>(t->Level) > groups.size() ||
        groups[static_cast<size_t>(t->Level - 1)].empty()) {
        engine::Log::Error("walkers: no walker group for houses of level " + std::to_string(t->Level));
        return;
    }
    const auto& names = groups[static_cast<size_t>(t->Level - 1)];
    const std::string& name =
        names[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(names.size())))];
    engine::GameObject* walker = ResourcesManager::SpawnNpcModel(name);
    if (!walker) {
        engine::Log::Error("walkers: no walker model \"" + name + "\"");
        return;
    }
    walker->SetName(name);
    auto* npc = walker->GetComponent<NpcPathFinding>();
    if (!npc) npc = walker->AddComponent<NpcPathFinding>();
    // Being in this list is what makes the next house return early; the failures above leave it
    // empty, so a later call tries again.
    npcs.push_back(npc);
}
