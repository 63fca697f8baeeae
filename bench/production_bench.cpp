// Production and delivery in a large city on the shipped 60 x 60 map: 300
// producing buildings (100 farms, 100 factories, 100 shops), 2 warehouses,
// 2000 road tiles, 100 cars mid-trip. A frame of production and delivery for
// all of them, without and with the whole-second step; one building's route
// and every building's route (the work the road change spreads over frames);
// 100 decorative cars driving at once (the game shows one); and the catch-up
// of all 300 after a day away and after a minute.
#include <benchmark/benchmark.h>

#include "BenchCity.h"

#include <cstdint>
#include <string>
#include <vector>

#include "city/CarPathFinding.h"
#include "city/Structure.h"
#include "city/StructureData.h"

namespace {

constexpr int32_t kFarm = 100011, kFactory = 100070, kShop = 100120, kWarehouse = 100225;

// 302 buildings in 16 rows of 20 (the last row holds the two warehouses and the rest of
// the shops) and 2000 road tiles.
class City {
public:
    City() : city_("quorvane-production-bench") {
        if (!city_.ok() || !city_.LayRoads(16)) return;
        const int32_t kinds[] = {kFarm, kFactory, kShop};
        for (int i = 0; i < 302; ++i) {
            const int32_t id = i == 150 || i == 301 ? kWarehouse : kinds[i % 3];
            Structure* s = city_.Place(i, id);
            if (!s) return;
            if (id != kWarehouse) producers_.push_back(s);
        }
        city_.Finish();
        for (Structure* s : producers_) {
            s->ProcessCarryTimeMax();
            s->CheckProduceStructureState();
        }
        // Every third producer's car is on its way with a load.
        for (size_t i = 0; i < producers_.size() && i < 300; i += 3) {
            Car& car = producers_[i]->Data().car;
            car.AddDepot(111, 5);
            car.transportTimeMax = car.transportTime = 1000000;
            car.SetGoDepotState();
        }
    }
    const std::string& error() const { return city_.error(); }
    const std::vector<Structure*>& producers() const { return producers_; }

private:
    benchsupport::LargeCity city_;
    std::vector<Structure*> producers_;
};

void BM_ProductionFrameWithoutTheSecondStep(benchmark::State& state) {
    City city;
    if (!city.error().empty()) return state.SkipWithError(city.error().c_str());
    for (auto _ : state)
        for (Structure* s : city.producers()) {
            s->timeforProduce = s->timeforRefresh = 0;  // the frame that reaches no whole second
            s->ProduceFrame(1 / 60.0f);
        }
    state.counters["buildings"] = static_cast<double>(city.producers().size());
}
BENCHMARK(BM_ProductionFrameWithoutTheSecondStep)->Unit(benchmark::kMicrosecond);

void BM_ProductionFrameWithTheSecondStep(benchmark::State& state) {
    City city;
    if (!city.error().empty()) return state.SkipWithError(city.error().c_str());
    int moving = 0;
    for (auto _ : state)
        for (Structure* s : city.producers()) s->AdvanceSeconds(1);
    for (Structure* s : city.producers()) moving += s->Data().car.state != Car::STATE_STOP ? 1 : 0;
    state.counters["cars_moving"] = moving;
}
BENCHMARK(BM_ProductionFrameWithTheSecondStep)->Unit(benchmark::kMicrosecond);

void BM_OneBuildingsRoute(benchmark::State& state) {
    City city;
    if (!city.error().empty()) return state.SkipWithError(city.error().c_str());
    Structure* farm = city.producers()[100];
    for (auto _ : state) farm->ProcessCarryTimeMax();
    state.counters["route_tiles"] = farm->roadnodecount;
}
BENCHMARK(BM_OneBuildingsRoute)->Unit(benchmark::kMicrosecond);

void BM_EveryBuildingsRoute(benchmark::State& state) {
    City city;
    if (!city.error().empty()) return state.SkipWithError(city.error().c_str());
    int reached = 0;
    for (auto _ : state) {
        reached = 0;
        for (Structure* s : city.producers()) {
            s->ProcessCarryTimeMax();
            reached += s->carryTimeMax > 0 ? 1 : 0;
        }
    }
    state.counters["reached"] = reached;
}
BENCHMARK(BM_EveryBuildingsRoute)->Unit(benchmark::kMillisecond);

void BM_HundredDecorativeCarsAtOnce(benchmark::State& state) {
    City city;
    if (!city.error().empty()) return state.SkipWithError(city.error().c_str());
    std::vector<CarPathFinding*> cars;
    for (size_t i = 0; i < 100; ++i) {
        Structure* owner = city.producers()[i * 3];
        engine::GameObject* obj = ResourcesManager::SpawnCar(owner->Data().level);
        CarPathFinding* car = obj ? obj->GetComponent<CarPathFinding>() : nullptr;
        if (!car) return state.SkipWithError("no car model");
        car->structureInsId = owner->Data().instanceId;
        cars.push_back(car);
    }
    for (auto _ : state)
        for (CarPathFinding* car : cars) {
            car->isCargoWati = false;  // no bubble holds them up here
            car->updateCarAi();
        }
    int driving = 0;
    for (CarPathFinding* car : cars) driving += car->newPath ? 1 : 0;
    state.counters["driving"] = driving;
}
BENCHMARK(BM_HundredDecorativeCarsAtOnce)->Unit(benchmark::kMicrosecond);

// The catch-up of every building after that many seconds away.
void BM_CatchUpOfEveryBuilding(benchmark::State& state) {
    City city;
    if (!city.error().empty()) return state.SkipWithError(city.error().c_str());
    const int32_t away = static_cast<int32_t>(state.range(0));
    for (auto _ : state)
        for (Structure* s : city.producers()) {
            StructureData& data = s->Data();
            data.curItemProduceTime = 30;
            data.LogoutTime = 1700000000;
            data.LoginTime = 1700000000 + away;
            data.ComputeOfflineGain();
        }
    state.counters["seconds_away"] = away;
}
BENCHMARK(BM_CatchUpOfEveryBuilding)->Arg(60)->Arg(86400)->Unit(benchmark::kMicrosecond);

}  // namespace
