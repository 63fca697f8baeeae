// Save-sized record JSON: a city of 2000 road tiles and 300 buildings (the
// game's own city record), written and read back whole, and the same tiles as a keyed data file.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "core/GameData.h"
#include "engine/records/KeyedDataFile.h"
#include "engine/records/RecordJson.h"

using engine::KeyedDataFile;
using engine::RecordJson;

namespace {

// The game's own records (their Visit is the only member list), filled as a large city would be.
GameData MakeCity() {
    GameData city;
    for (int i = 0; i < 2000; ++i) {
        // Column i % 120 and row i / 120 give each tile a cell of its own: tile 0 lies at (0, 0)
        // and tile 1999 at (79, 16).
        auto t =
            std::make_shared<RoadNodeSerialize>(RoadNodeSerialize::Make(i % 120, i / 120, i % 3, "0101"));
        t->flipX = i & 1;
        city.roadList.push_back(t);
    }
    for (int i = 0; i < 300; ++i) {
        auto b = std::make_shared<StructureData>();
        b->instanceId = i;
        b->id = 100000 + i;
        b->mapX = i % 100;
        b->mapY = i / 3;
        // The times run from 12.25 to about 42.15, below the maximum of 60, and most carry a
        // fraction, so the float text is not just whole numbers.
        b->curItemProduceTime = 12.25f + static_cast<float>(i) * 0.1f;
        b->curItemProduceTimeMax = 60.0f;
        b->LogoutTime = 1700000000 + i;
        // One name has non-ASCII text and a '|' inside it, the character that also joins the two
        // records of a whole save, so it has to stay part of the string.
        b->StructurName = i == 0 ? "\u5E02\u653F\u5385|Hall" : "Workshop";
        b->resourceName = "building_" + std::to_string(i % 20);
        b->depot.limitCapacity(500);
        // The amounts are 0, 7, 14, 21 and 28, 70 in total, which stays under the 500 set just
        // before.
        for (int k = 0; k < 5; ++k) b->depot.Add(200 + k, k * 7);
        // Only even buildings load their car, so full and untouched car depots both occur in the
        // text.
        if (i % 2 == 0) {
            b->car.depot.limitCapacity(100);
            for (int k = 0; k < 5; ++k) b->car.depot.Add(200 + k, k * 3);
        }
        b->techList.resize(3);
        city.buildings.push_back(b);
    }
    return city;
}

void BM_WriteCity(benchmark::State& state) {
    GameData city = MakeCity();
    size_t bytes = 0;
    for (auto _ : state) {
        std::string text = RecordJson::Write(city);
        // The city does not change between passes, so the size of the last text stands for every
        // pass in the byte rate below.
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_WriteCity)->Unit(benchmark::kMillisecond);

// The text is made once, outside the timing. Each pass builds a new city and frees it at the end
// of the loop body, so the time includes that cleanup.
void BM_ReadCity(benchmark::State& state) {
    std::string text = RecordJson::Write(MakeCity());
    for (auto _ : state) {
        auto city = RecordJson::Read<GameData>(text);
        if (!city) state.SkipWithError(city.error().c_str());
        benchmark::DoNotOptimize(city);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadCity)->Unit(benchmark::kMillisecond);

void BM_ReadKeyedRoadTiles(benchmark::State& state) {
    GameData city = MakeCity();
    nlohmann::ordered_json file = nlohmann::ordered_json::object();
    // Each value is a string that itself holds a record's JSON, under the keys "0" to "1999", so
    // dump() has to escape its inner quotes.
    for (size_t i = 0; i < city.roadList.size(); ++i)
        file[std::to_string(i)] = RecordJson::Write(*city.roadList[i]);
    std::string text = file.dump();
    for (auto _ : state) {
        size_t n = 0;
        // The callback only counts the records and keeps none of them.
        auto status = KeyedDataFile::ReadRecords<RoadNodeSerialize>(
            text, [&](const std::string&, RoadNodeSerialize&&) { ++n; });
        if (!status) state.SkipWithError(status.error().c_str());
        benchmark::DoNotOptimize(n);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadKeyedRoadTiles)->Unit(benchmark::kMillisecond);

}  // namespace
