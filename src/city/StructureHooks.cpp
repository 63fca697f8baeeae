// The building's hooks into production, delivery, walkers and the car. Until
// production and delivery exist, a producer, factory or shop shows its stop
// sign while no road reaches a warehouse; a house on screen sends out the
// city's walker. The building base calls them where the rules say.
#include "city/Build_productionStates.h"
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

// The stop sign of a producer, factory or shop standing in the city while the
// roads reach no warehouse; out of sight otherwise.
void ShowRoadConnection(Structure& s) {
    const int32_t type = s.BuildingType();
    if (type < 1 || type > 3) return;
    const bool standing = !s.IsEditing() && !s.IsPreviewAnimState() && !s.IsCreatingAnimState();
    const bool connected = !standing || GameDataManager::GetShortestPathDepot(s.Data().instanceId);
    if (connected) {
        if (Build_productionStates* bubble = s.ui_ProductionStates.Get()) bubble->Close();
        return;
    }
    Build_productionStates* bubble = s.GetProductionStatesObj();
    if (!bubble) return;
    bubble->ShowStopState();
    s.RefreshBuildingStateHint(true);
}

bool IsHouse(const BuildingTemplate& t) {
    return t.smallType == EnumValue(SmallType::House) ||
           (t.smallType >= EnumValue(SmallType::Gaojigongyu) && t.smallType <= EnumValue(SmallType::Haozhai));
}

}  // namespace

// Re-decides the production state and its bubble (placed again when asked).
void Structure::RefreshProduceState(bool) { ShowRoadConnection(*this); }
// A road edit was confirmed: the route and the production state again.
void Structure::RefreshProduceStateWithRoadchange(bool) { ShowRoadConnection(*this); }
// After a completion: a producer starts, a factory or shop runs or stops by its materials.
void Structure::CheckProduceStructureState() {}
// Records the products the current level opens.
void Structure::CheckProducts() {}
// One frame of production.
void Structure::ProduceTick(float) {}
// A hero house's resident spends strength, once a second.
void Structure::CheckEnteredHeroStrength() {}
// The delivery time over the route to the nearest warehouse.
void Structure::ProcessCarryTimeMax() {
    engine::Log::Info("building " + std::to_string(structureData->instanceId) +
                      ": its delivery time waits for the delivery cars, which are not in the game yet");
}
// The once-a-second delivery step.
void Structure::RunCar() {}
// The decorative car on the roads, taken or given back.
void Structure::CheckCar() {}
void Structure::HideMyCar() {}

void Structure::CheckNpcs() {
    const BuildingTemplate* t = Template();
    if (!t || !IsHouse(*t) || !IsInScreen()) return;
    auto& npcs = GameDataManager::npcs();
    if (!npcs.empty()) return;  // one walker serves the whole game
    const auto& groups = GameConfig::npcResNames;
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
    npcs.push_back(npc);
}
