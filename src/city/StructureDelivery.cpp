// Delivery on the building base. A producer's, factory's or shop's car is a
// saved record, not an object: once a second it loads the building's goods,
// drives the route's seconds to the warehouse, unloads (what the warehouse
// cannot hold is sold to the bank), takes a factory's or shop's materials
// from the warehouse, drives back and unloads them into the store. The trip
// follows the road route to the nearest warehouse that a road reaches.
// Apart from that, one decorative car drives the roads for the eye.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "city/Bank.h"
#include "city/CarPathFinding.h"
#include "city/MapBuildingManager.h"
#include "city/Structure.h"
#include "core/GameDataManager.h"
#include "core/GameMain.h"
#include "core/ResourcesManager.h"
#include "data/BuildingTemplate.h"
#include "data/GameConfig.h"
#include "data/GameItemTemplate.h"
#include "engine/Log.h"

namespace {

constexpr int32_t kProducer = 1, kFactory = 2, kShop = 3;
// Slots one trip takes from the store.
constexpr size_t kSlotsPerTrip = 5;

// The seconds a running delivery-time buff of the building type takes off a trip.
int32_t BuffShare(int32_t buildingType, int32_t seconds) {
    PlayerData* player = GameMain::player.get();
    const int32_t family = GameConfig::GetCarTimeTypeByStructureType(buildingType);
    if (!player || family < 0 || !player->IsProduceBuffRun(family)) return 0;
    return static_cast<int32_t>(player->GetProduceBuffRatio(family) * static_cast<float>(seconds));
}

}  // namespace

// ---------------------------------------------------------------- the route

int32_t Structure::GetNearestCanReachDepotGrids(const Structure* start, const Structure* target) {
    if (!start || !target) return 0;
    return static_cast<int32_t>(
        GameDataManager::GetShortestRoadNodes(start->Data().instanceId, target->Data().instanceId).size());
}

int32_t Structure::GetCarCarryTime() {
    Structure* depot = GameDataManager::GetShortestPathDepot(structureData->instanceId);
    if (!depot) return 0;
    structureData->car.destDepotInsId = depot->Data().instanceId;
    roadnodecount = GetNearestCanReachDepotGrids(this, depot);
    const BuildingTemplate* t = Template();
    return t ? t->carspeed * roadnodecount : 0;
}

void Structure::ProcessCarryTimeMax() {
    const int32_t type = TypeOfBuilding();
    if (type >= kProducer && type <= kShop) carryTimeMax = GetCarCarryTime();
}

int32_t Structure::GetCarLimitCapacity() const {
    return structureData->car.depot.limitCapacity() + GetTechValue_CarryCapacity();
}

// ---------------------------------------------------------------- the car's step

void Structure::RunCar() {
    Car& car = structureData->car;
    const int32_t type = TypeOfBuilding();
    switch (car.state) {
        case Car::STATE_STOP:
            if (carryTimeMax < 1) break;
            // A producer's car waits for the first batch; a factory's or shop's goes for materials.
            if (type != kProducer || !structureData->depot.Grids().empty()) car.SetLoadingState();
            break;
        case Car::STATE_LOADING:
            if (carryTimeMax < 1) {
                car.SetStopState();
                break;
            }
            CarLoading(carryTimeMax);
            if (auto hook = updateUI) hook();
            break;
        case Car::STATE_TODEPOT:
            car.RefreshCarryTime();
            if (car.transportTime <= 1) car.SetUnloadState();
            break;
        case Car::STATE_UNLOAD:
            CarReachDepot();
            car.transportTimeMax = GetReturnTime();
            car.transportTime = car.transportTimeMax;
            car.SetReturnState();
            if (auto hook = updateUI) hook();
            break;
        case Car::STATE_RETURN:
            car.RefreshCarryTime();
            if (car.transportTime <= 1) {
                CarReturn();
                car.SetLoadingState();
            }
            break;
        default:
            engine::Log::Warning("building " + std::to_string(structureData->instanceId) + ": car state " +
                                 std::to_string(car.state) + " is none; the car parks");
            car.SetStopState();
            break;
    }
}

void Structure::CarLoading(int32_t carryTime) {
    Car& car = structureData->car;
    const int32_t type = TypeOfBuilding();
    car.transportTime = car.transportTimeMax = carryTime - BuffShare(type, carryTime);
    const GameItemTemplate* product = CurrentProduceItem();
    const int32_t id = product ? product->id : 0;
    const int32_t cap = GetCarLimitCapacity();
    StructureDepot& store = structureData->depot;
    if (type == kShop) {
        // A shop's output went to the bank: it loads nothing, and what is left goes home.
        for (const StructureDepotGrid& slot : car.depot.Grids()) structureData->AddDepot(slot.id, slot.count);
        car.depot.ClearDepot();
    } else {
        store.Sort(id);
        if (type == kFactory)
            for (const StructureDepotGrid& slot : car.depot.Grids())
                structureData->AddDepot(slot.id, slot.count);
        car.depot.ClearDepot();
        // A factory's raw materials stay home for its own cycles.
        std::vector<StructureDepotGrid> candidates;
        for (const StructureDepotGrid& slot : store.Grids()) {
            if (type == kFactory) {
                const GameItemTemplate* item = ItemTemplateManager::GetGameItemTemplate(slot.id);
                if (item && item->itemType == EnumValue(GameConfig::ItemTypes::Yuanliao)) continue;
            }
            candidates.push_back(slot);
            if (candidates.size() == kSlotsPerTrip) break;
        }
        for (const StructureDepotGrid& slot : candidates) {
            const int32_t n = std::min(slot.count, cap);
            if (n <= 0) continue;
            structureData->DeleteDepot(slot.id, n);
            car.AddDepot(slot.id, n);
        }
    }
    car.SetGoDepotState();
}

void Structure::CarReachDepot() {
    Car& car = structureData->car;
    PlayerData* player = GameMain::player.get();
    if (!player) return;
    WareHouseDepot& warehouse = player->wareHouseDepot;
    // Into the warehouse as far as it has room; the rest is sold to the bank.
    int64_t coins = 0;
    for (StructureDepotGrid& slot : car.depot.Grids()) {
        const int32_t n = std::max(0, std::min(warehouse.GetEmptyCount(slot.id), slot.count));
        if (n > 0) warehouse.Add(slot.id, n);
        slot.count -= n;
        if (slot.count <= 0) continue;
        const GameItemTemplate* item = ItemTemplateManager::GetGameItemTemplate(slot.id);
        if (!item) {
            engine::Log::Warning("building " + std::to_string(structureData->instanceId) + ": item " +
                                 std::to_string(slot.id) + " of its cargo is unknown; it sells for 0");
            continue;
        }
        coins += static_cast<int64_t>(item->price_Coin) * slot.count;
    }
    if (coins > 0)
        if (StructureData* bank = GameDataManager::GetBank())
            Bank::AddTempCoin(*bank, static_cast<int32_t>(std::min<int64_t>(coins, INT32_MAX)));
    car.depot.ClearDepot();

    // A factory or shop brings its materials back: what the warehouse holds, as much as
    // the car carries and the store still takes.
    const int32_t type = TypeOfBuilding();
    if (type != kFactory && type != kShop) return;
    const std::vector<int32_t>* pairs = GetMetarials();
    if (!pairs) return;
    const StructureDepot& store = structureData->depot;
    const int32_t cap = GetCarLimitCapacity();
    for (size_t i = 0; i + 1 < pairs->size(); i += 2) {
        const int32_t id = (*pairs)[i];
        const int32_t room = store.limitCapacity() - store.GetItemCount(id);
        const int32_t held = warehouse.GetItemCount(id);
        if (room <= 0 || held <= 0) continue;
        const int32_t take = std::min({held, cap, room});
        if (take <= 0) continue;
        warehouse.Delete(id, take);
        car.depot.Add(id, take);
    }
}

int32_t Structure::GetReturnTime() {
    const BuildingTemplate* t = Template();
    int32_t seconds = 0;
    if (Structure* depot = GameDataManager::GetStructureByInsId(structureData->car.destDepotInsId)) {
        roadnodecount = GetNearestCanReachDepotGrids(depot, this);
        seconds = t ? t->carspeed * roadnodecount : 0;
    }
    const int32_t result = seconds - BuffShare(TypeOfBuilding(), seconds);
    return result < 4 ? 3 : result;
}

void Structure::CarReturn() {
    Car& car = structureData->car;
    const StructureDepot& store = structureData->depot;
    for (const StructureDepotGrid& slot : car.depot.Grids()) {
        // What the store no longer takes is lost.
        const int32_t n = std::min(slot.count, store.limitCapacity() - store.GetItemCount(slot.id));
        if (n > 0) structureData->AddDepot(slot.id, n);
    }
    car.depot.ClearDepot();
    if (structureData->produceState == PRODUCESTATE_STOP) {
        if (CanProduce())
            SetProduceState(PRODUCESTATE_RUN);
        else
            CheckProduceStructureState();
    }
}

// ---------------------------------------------------------------- the decorative car

void Structure::CheckCar() {
    const int32_t type = TypeOfBuilding();
    if (type < kProducer || type > kShop || roadnodecount < 3 || myCar) return;
    auto& cars = GameDataManager::cars();
    cars.erase(std::remove_if(cars.begin(), cars.end(), [](const auto& c) { return !c; }), cars.end());
    if (!cars.empty()) return;  // the city shows one car at a time
    engine::GameObject* car = ResourcesManager::SpawnCar(structureData->level);
    if (!car) return;
    car->SetParent(MapBuildingManager::Instance().GetMapParent());
    auto* path = car->GetComponent<CarPathFinding>();
    if (!path) path = car->AddComponent<CarPathFinding>();
    path->structureInsId = structureData->instanceId;
    myCar = car;
    cars.emplace_back(path);
}

void Structure::HideMyCar() {
    engine::GameObject* car = myCar.Get();
    myCar = nullptr;
    if (!car) return;
    auto& cars = GameDataManager::cars();
    auto* path = car->GetComponent<CarPathFinding>();
    cars.erase(
        std::remove_if(cars.begin(), cars.end(), [path](const auto& c) { return !c || c.Get() == path; }),
        cars.end());
    ResourcesManager::AddCar(car, structureData->level);
}
