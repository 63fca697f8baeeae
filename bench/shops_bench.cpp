// The factory and shop panels and the item shop in a large city on the shipped
// 60 x 60 map: 300 producing buildings (100 producers, 100 factories, 100
// shops) and 2000 road tiles. A frame with the factory panel open on a
// smeltery (10 products) and with it closed; one refill of its rows (after
// each car step); 60 frames of the shop panel (its once-a-second step); a
// limited draw from 71 and from 10000 ids; a novice gift of 30 triples.
#include <benchmark/benchmark.h>

#include "BenchCity.h"

#include <cstdint>
#include <string>
#include <vector>

#include "city/Structure.h"
#include "core/ui/UIManager.h"
#include "data/GameItemTemplate.h"
#include "engine/Engine.h"
#include "mainscreen/NoviceGift.h"
#include "panels/UI_build_factory.h"
#include "panels/shop/LimitedShop.h"

namespace {

constexpr int32_t kFarm = 100011, kSmeltery = 100060, kShop = 100120;

// The constructor can stop early and leave the interface root null, so the benchmarks that build a
// City test error() before using it; an empty text means it is ready.
class City {
public:
    City() : city_("quorvane-shops-bench") {
        if (!city_.ok() || !city_.LayRoads(16)) return;
        const int32_t kinds[] = {kFarm, kSmeltery, kShop};
        for (int i = 0; i < 300; ++i) {
            // The kinds alternate by index: 0 is kFarm, 1 kSmeltery, 2 kShop, 3 kFarm again.
            // smeltery() and shop() rely on this order.
            Structure* s = city_.Place(i, kinds[i % 3]);
            if (!s) return;
            buildings_.push_back(s);
        }
        city_.Finish();
        for (Structure* s : buildings_) {
            s->ProcessCarryTimeMax();
            s->CheckProduceStructureState();
        }
        ui_ = UIManager::Place();
        if (!ui_) city_error_ = "no interface root";
    }
    // An error of the city itself comes before the one about the interface root.
    std::string error() const { return !city_.error().empty() ? city_.error() : city_error_; }
    // Index 1 holds the first smeltery, as 1 % 3 picks kinds[1]; null if the constructor stopped
    // before placing it.
    Structure* smeltery() const { return buildings_.size() > 1 ? buildings_[1] : nullptr; }
    Structure* shop() const { return buildings_.size() > 2 ? buildings_[2] : nullptr; }
    UIManager* ui() const { return ui_; }

private:
    benchsupport::LargeCity city_;
    std::vector<Structure*> buildings_;
    UIManager* ui_ = nullptr;
    std::string city_error_;
};

void BM_FrameWithTheFactoryPanel(benchmark::State& state) {
    City city;
    if (!city.error().empty()) return state.SkipWithError(city.error().c_str());
    // Arg(1) opens the panel and Arg(0) leaves it shut, so the gap between the two results is what
    // the open panel costs.
    const bool open = state.range(0) != 0;
    if (open) city.ui()->OpenFactoryUI(city.smeltery());
    // Run before the timed loop, so the first frames after opening stay out of the result.
    engine::Engine::RunFrames(2);
    UI_build_factory* panel = UI_build_factory::Instance();
    if (open && (!panel || panel->produceItems.size() != 10))
        return state.SkipWithError("no panel of 10 rows");
    for (auto _ : state) engine::Engine::RunFrames(1);
    state.SetLabel(open ? "open" : "closed");
}
BENCHMARK(BM_FrameWithTheFactoryPanel)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_FactoryRowRefill(benchmark::State& state) {
    City city;
    if (!city.error().empty()) return state.SkipWithError(city.error().c_str());
    city.ui()->OpenFactoryUI(city.smeltery());
    engine::Engine::RunFrames(2);
    UI_build_factory* panel = UI_build_factory::Instance();
    if (!panel) return state.SkipWithError("no panel");
    // No frame runs between the calls, so work the refill leaves to a later frame is not in the
    // time.
    for (auto _ : state) panel->InitCarryItems();
}
BENCHMARK(BM_FactoryRowRefill)->Unit(benchmark::kMicrosecond);

void BM_SixtyShopPanelFrames(benchmark::State& state) {
    City city;
    if (!city.error().empty()) return state.SkipWithError(city.error().c_str());
    city.ui()->OpenUI(UI_build_business::UI_NAME);
    UI_build_business* panel = UI_build_business::Instance();
    if (!panel) return state.SkipWithError("no panel");
    // The panel is fetched after OpenUI and given its shop before the untimed frames.
    panel->Init(city.shop());
    engine::Engine::RunFrames(2);
    // One iteration is 60 frames: a result of 30 ms means 0.5 ms a frame.
    for (auto _ : state) engine::Engine::RunFrames(60);
}
BENCHMARK(BM_SixtyShopPanelFrames)->Unit(benchmark::kMillisecond);

void BM_LimitedDraw(benchmark::State& state) {
    std::vector<int32_t> pool(static_cast<size_t>(state.range(0)));
    for (size_t i = 0; i < pool.size(); ++i) pool[i] = static_cast<int32_t>(1000 + i);
    uint32_t seed = 1;
    auto pick = [&seed](int32_t size) {
        // Wrapping 32-bit arithmetic from a fixed seed, so the series is the same in repeated
        // runs. From seed 1 the first state is 1015568748, and a size of 71 then gives 13. The
        // size must be above 0; the result lies in 0 to size - 1.
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int32_t>(seed % static_cast<uint32_t>(size));
    };
    for (auto _ : state) benchmark::DoNotOptimize(LimitedShop::Draw(pool, 1700000000, pick));
}
BENCHMARK(BM_LimitedDraw)->Arg(71)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_GiftOfThirtyTriples(benchmark::State& state) {
    GameItemTemplate gift;
    gift.id = 521;
    // The triples run from {0, 401, 1} to {1, 430, 30}, 90 numbers in all.
    for (int i = 0; i < 30; ++i) gift.useValues.insert(gift.useValues.end(), {i % 2, 401 + i, 1 + i});
    size_t items = 0;
    for (auto _ : state) {
        // The list is built and freed inside the loop, so both are timed.
        const std::vector<OnhookGrid> mail = NoviceGift::MailItems(gift);
        items = mail.size();
        benchmark::DoNotOptimize(mail.data());
    }
    state.counters["pairs"] = static_cast<double>(items);
}
BENCHMARK(BM_GiftOfThirtyTriples)->Unit(benchmark::kMicrosecond);

}  // namespace
