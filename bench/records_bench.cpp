// Save-sized record JSON: a city of 2000 road tiles and 300 buildings,
// written and read back whole, and the same tiles as a keyed data file.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/records/KeyedDataFile.h"
#include "engine/records/RecordJson.h"

using engine::KeyedDataFile;
using engine::RecordJson;

namespace {

struct RoadTile {
    std::optional<std::string> roadName;
    int32_t mapX = 0, mapY = 0, flipX = 0, flipY = 0;
    std::optional<std::string> resourceName;
    int32_t level = 1;
    template <class V>
    void Visit(V& v) {
        v.Field("roadName", roadName);
        v.Field("mapX", mapX);
        v.Field("mapY", mapY);
        v.Field("flipX", flipX);
        v.Field("flipY", flipY);
        v.Field("resourceName", resourceName);
        v.Field("level", level);
    }
};

struct Slot {
    int32_t id = 0, count = 0, sortIndex = 0;
    template <class V>
    void Visit(V& v) {
        v.Field("id", id);
        v.Field("count", count);
        v.Field("sortIndex", sortIndex);
    }
};

struct Depot {
    std::vector<Slot> grids;
    std::vector<int32_t> capacities;
    int32_t LimitCapacity() const { return static_cast<int32_t>(grids.size()) * 100; }
    template <class V>
    void Visit(V& v) {
        v.Property("limitCapacity", [&] { return LimitCapacity(); });
        v.Field("grids", grids);
        v.Field("capacities", capacities);
    }
};

struct Car {
    int32_t state = 0, timer = 0;
    float progress = 0;
    Depot cargo;
    template <class V>
    void Visit(V& v) {
        v.Field("state", state);
        v.Field("timer", timer);
        v.Field("progress", progress);
        v.Field("cargo", cargo);
    }
};

struct Building {
    int32_t instanceId = 0, id = 0, mapX = 0, mapY = 0, State_Control = 0, State_Animation = 0;
    int32_t BuildingTime = 0, direction = 0, lastDirection = 0, produceState = 0, CurrentProduceItemIndex = 0;
    float curItemProduceTime = 0, curItemProduceTimeMax = 0;
    int32_t LoginTime = 0, LogoutTime = 0, TempValue = 0, EnterHeroInsId = -1;
    int32_t AdsCanShowcountEveryDay = 0, AdsCanSpeedupCreateAndUpgrade = 0;
    std::optional<std::string> StructurName, resourceName;
    Depot depot;
    std::optional<Car> car;
    std::vector<int32_t> techList;
    template <class V>
    void Visit(V& v) {
        v.Field("instanceId", instanceId);
        v.Field("id", id);
        v.Field("mapX", mapX);
        v.Field("mapY", mapY);
        v.Field("State_Control", State_Control);
        v.Field("State_Animation", State_Animation);
        v.Field("BuildingTime", BuildingTime);
        v.Field("direction", direction);
        v.Field("lastDirection", lastDirection);
        v.Field("produceState", produceState);
        v.Field("CurrentProduceItemIndex", CurrentProduceItemIndex);
        v.Field("curItemProduceTime", curItemProduceTime);
        v.Field("curItemProduceTimeMax", curItemProduceTimeMax);
        v.Field("LoginTime", LoginTime);
        v.Field("LogoutTime", LogoutTime);
        v.Field("TempValue", TempValue);
        v.Field("EnterHeroInsId", EnterHeroInsId);
        v.Field("AdsCanShowcountEveryDay", AdsCanShowcountEveryDay);
        v.Field("AdsCanSpeedupCreateAndUpgrade", AdsCanSpeedupCreateAndUpgrade);
        v.Field("StructurName", StructurName);
        v.Field("resourceName", resourceName);
        v.Field("depot", depot);
        v.Field("car", car);
        v.Field("techList", techList);
    }
};

struct City {
    std::vector<Building> buildings;
    std::vector<RoadTile> roadList;
    template <class V>
    void Visit(V& v) {
        v.Field("buildings", buildings);
        v.Field("roadList", roadList);
    }
};

City MakeCity() {
    City city;
    for (int i = 0; i < 2000; ++i) {
        RoadTile t;
        t.roadName = "road_" + std::to_string(i);
        t.mapX = i % 120;
        t.mapY = i / 120;
        t.flipX = i & 1;
        t.resourceName = "0101";
        t.level = 1 + i % 3;
        city.roadList.push_back(t);
    }
    for (int i = 0; i < 300; ++i) {
        Building b;
        b.instanceId = i;
        b.id = 100000 + i;
        b.mapX = i % 100;
        b.mapY = i / 3;
        b.curItemProduceTime = 12.25f + static_cast<float>(i) * 0.1f;
        b.curItemProduceTimeMax = 60.0f;
        b.LogoutTime = 1700000000 + i;
        b.StructurName = i == 0 ? "\u5E02\u653F\u5385|Hall" : "Workshop";
        b.resourceName = "building_" + std::to_string(i % 20);
        for (int k = 0; k < 5; ++k) b.depot.grids.push_back(Slot{200 + k, k * 7, k});
        b.depot.capacities = {100, 100, 100, 100, 100};
        if (i % 2 == 0) b.car = Car{1, 30, 0.5f, b.depot};
        b.techList = {1, 2, 3};
        city.buildings.push_back(b);
    }
    return city;
}

void BM_WriteCity(benchmark::State& state) {
    City city = MakeCity();
    size_t bytes = 0;
    for (auto _ : state) {
        std::string text = RecordJson::Write(city);
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_WriteCity)->Unit(benchmark::kMillisecond);

void BM_ReadCity(benchmark::State& state) {
    std::string text = RecordJson::Write(MakeCity());
    for (auto _ : state) {
        auto city = RecordJson::Read<City>(text);
        if (!city) state.SkipWithError(city.error().c_str());
        benchmark::DoNotOptimize(city);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadCity)->Unit(benchmark::kMillisecond);

void BM_ReadKeyedRoadTiles(benchmark::State& state) {
    City city = MakeCity();
    nlohmann::ordered_json file = nlohmann::ordered_json::object();
    for (size_t i = 0; i < city.roadList.size(); ++i)
        file[std::to_string(i)] = RecordJson::Write(city.roadList[i]);
    std::string text = file.dump();
    for (auto _ : state) {
        size_t n = 0;
        auto status =
            KeyedDataFile::ReadRecords<RoadTile>(text, [&](const std::string&, RoadTile&&) { ++n; });
        if (!status) state.SkipWithError(status.error().c_str());
        benchmark::DoNotOptimize(n);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadKeyedRoadTiles)->Unit(benchmark::kMillisecond);

}  // namespace
