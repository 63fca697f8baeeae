// Production and delivery in a large city on the shipped 60 x 60 map: 300
// producing buildings (100 farms, 100 factories, 100 shops), 2 warehouses,
// 2000 road tiles, 100 cars mid-trip. A frame of production and delivery for
// all of them, without and with the whole-second step; one building's route
// and every building's route (the work the road change spreads over frames);
// 100 decorative cars driving at once (the game shows one); and the catch-up
// of all 300 after a day away and after a minute.
#include <benchmark/benchmark.h>

#include "BenchEngine.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "city/CarPathFinding.h"
#include "city/MapBuildingManager.h"
#include "city/RoadNode.h"
#include "city/Structure.h"
#include "city/StructureData.h"
#include "core/GameDataManager.h"
#include "core/GameMain.h"
#include "core/GameSetup.h"
#include "core/LoadedGame.h"
#include "core/PlayerDataHooks.h"
#include "core/ResourcesManager.h"
#include "core/SceneSingleton.h"
#include "data/BuildingTemplate.h"
#include "data/LocalizationManager.h"
#include "devtools/ScratchData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/storage/Files.h"
#include "engine/storage/KeyValueStore.h"

namespace {

constexpr int32_t kFarm = 100011, kFactory = 100070, kShop = 100120, kWarehouse = 100225;

class City {
public:
    City() : dir_(std::filesystem::temp_directory_path() / "quorvane-production-bench") {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        benchsupport::StartHeadless(1280, 720, dir_.string());
        engine::Engine::SetDrawing(false);
        core::RegisterGame();
        SceneSingletonRoot::Place();
        engine::Files::CopyFolder(QUORVANE_DEFAULT_CONTENT_DIR, dir_.string());
        engine::KeyValueStore::SetInt(LocalizationManager::LASTLANGUAGE, LocalizationManager::English);
        PlayerDataHooks::HoldClock(1700000000);
        if (auto loaded = devtools::LoadLikeTheLaunch(); !loaded) {
            error_ = "the launch's loads failed: " + loaded.error();
            return;
        }
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
        GameMain::player = std::make_unique<PlayerData>();
        if (!Lay()) {
            error_ = "the city could not be laid out";
            return;
        }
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
    ~City() {
        PlayerDataHooks::HoldClock(std::nullopt);
        devtools::ForgetLoadedGame();
        MapBuildingManager::ResetInstance();
        engine::Engine::Shutdown();
        std::filesystem::remove_all(dir_);
    }
    const std::string& error() const { return error_; }
    const std::vector<Structure*>& producers() const { return producers_; }

private:
    // Buildings in 16 rows of 20 (the last row holds the two warehouses and the rest of the
    // shops), a road row under each row and a road column in each gap, the rest of the 2000
    // tiles a block below.
    bool Lay() {
        MapBuildingManager& map = MapBuildingManager::Instance();
        const std::string tile = map.GetRoadSpriteName(0, "0000");
        int laid = 0;
        auto road = [&](int x, int y) {
            if (!map.CanBuild({static_cast<float>(x), static_cast<float>(y)}) || laid >= 2000) return;
            auto record = std::make_shared<RoadNodeSerialize>(RoadNodeSerialize::Make(x, y, 0, tile));
            if (!record->InitRoadNode()) return;
            GameDataManager::AddRoadNode(record);
            ++laid;
        };
        for (int k = 0; k < 16; ++k) {
            for (int x = 0; x < 60; ++x) road(x, 3 * k + 2);
            for (int j = 0; j < 20; ++j)
                for (int dy = 0; dy < 2; ++dy) road(3 * j + 2, 3 * k + dy);
        }
        for (int y = 50; laid < 2000 && y < 60; ++y)
            for (int x = 0; x < 60; ++x) road(x, y);
        const int32_t kinds[] = {kFarm, kFactory, kShop};
        for (int i = 0; i < 302; ++i) {
            const int32_t id = i == 150 || i == 301 ? kWarehouse : kinds[i % 3];
            const BuildingTemplate* t = StructureTemplateManager::GetBuildingData(id);
            Structure* s = t ? Structure::CreateModel(t->sceneModel) : nullptr;
            if (!s) return false;
            s->InitBuildData(t->id);
            const int x = i % 20 * 3, y = i / 20 * 3 + 1;
            const engine::Vector3 p = map.GetWorldPosByMapXY(x, y);
            s->gameObject()->SetParent(map.GetMapParent());
            s->gameObject()->SetPosition(p);
            s->Data().SetStructureData({static_cast<float>(x), static_cast<float>(y)}, p, s->BuildingName());
            s->UpdateGridFlag();
            GameDataManager::buildings().push_back(s->structureData);
            if (id != kWarehouse) producers_.push_back(s);
        }
        GameDataManager::CheckAllRoadsState();
        return laid == 2000 && producers_.size() == 300;
    }

    std::filesystem::path dir_;
    std::string error_;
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
