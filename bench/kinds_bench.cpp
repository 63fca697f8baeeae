// The building kinds on the shipped 60 x 60 map: 300 buildings of the kinds
// (60 producers animating their working skeletons: farms and timber mills
// with their growing crops, timber and workers, mines, ranches and the three
// factories; the rest shops, homes, water and steam buildings). A frame of
// them without and with drawing (through the cached map layers; the moving
// skeletons are drawn each frame), one production tick of the 60 (the stage
// animations played again), and 100 gain tips queued at once until the tips
// panel closes.
#include <benchmark/benchmark.h>

#include "BenchCity.h"

#include <cstdint>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "city/CameraControl.h"
#include "city/MapBuildingManager.h"
#include "city/Structure.h"
#include "core/GameDataManager.h"
#include "core/GameMain.h"
#include "core/GameSetup.h"
#include "core/PlayerDataHooks.h"
#include "core/SceneSingleton.h"
#include "core/ui/UIManager.h"
#include "data/BuildingTemplate.h"
#include "data/LocalizationManager.h"
#include "devtools/ScratchData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/storage/Files.h"
#include "engine/storage/KeyValueStore.h"

namespace {

// Level-1 templates: the seven producing kinds, then the plain ones.
const int32_t kAnimating[] = {100011, 100050, 100040, 100030, 100060, 100080, 100070};
const int32_t kPlain[] = {100090, 100100, 100110, 100120, 100130, 100160, 100170, 100180, 100190,
                          100200, 100279, 100001, 100002, 100003, 100004, 100005, 100024, 100021};

class City {
public:
    City() : city_("quorvane-kinds-bench", true) {
        if (!city_.ok()) return;
        ui_ = UIManager::Place();
        CameraControl::CreateCityCamera();
        if (!Lay()) error_ = "the city could not be laid out";
        // The camera's zoom settles and the map's chunks are drawn once.
        engine::Engine::RunFrames(120);
    }
    const std::string& error() const { return city_.ok() ? error_ : city_.error(); }
    const std::vector<Structure*>& animating() const { return animating_; }
    UIManager* ui() const { return ui_; }

private:
    // 15 rows of 20 buildings, every fifth one a producer, each producer running its
    // product (a different one along the row).
    bool Lay() {
        for (int i = 0; i < 300; ++i) {
            const bool producer = i % 5 == 0;
            const int32_t id =
                producer ? kAnimating[(i / 5) % std::size(kAnimating)] : kPlain[i % std::size(kPlain)];
            Structure* s = city_.Place(i, id);
            if (!s) return false;
            s->SetControlState_Normal();
            s->SetBuildingState(StructureData::STATE_ANIM_NORMAL);
            if (!producer) continue;
            s->CurrentProduceItemIndex(i / 35 % 3);
            s->StartProduce();
            animating_.push_back(s);
        }
        return animating_.size() == 60;
    }

    benchsupport::LargeCity city_;
    std::string error_;
    UIManager* ui_ = nullptr;
    std::vector<Structure*> animating_;
};

void BM_KindsFrameWithoutDrawing(benchmark::State& state) {
    City city;
    if (!city.error().empty()) return state.SkipWithError(city.error().c_str());
    engine::Engine::SetDrawing(false);
    for (auto _ : state) engine::Engine::RunFrame();
    state.counters["buildings"] = 300;
    state.counters["animating"] = static_cast<double>(city.animating().size());
}
BENCHMARK(BM_KindsFrameWithoutDrawing)->Unit(benchmark::kMicrosecond);

void BM_KindsFrameDrawn(benchmark::State& state) {
    City city;
    if (!city.error().empty()) return state.SkipWithError(city.error().c_str());
    engine::Engine::SetDrawing(true);
    for (auto _ : state) engine::Engine::RunFrame();
    state.counters["buildings"] = 300;
}
BENCHMARK(BM_KindsFrameDrawn)->Unit(benchmark::kMillisecond);

void BM_ProducersStageAnimationsOfOneTick(benchmark::State& state) {
    City city;
    if (!city.error().empty()) return state.SkipWithError(city.error().c_str());
    for (auto _ : state)
        for (Structure* s : city.animating()) s->UpdateProduceAnimation();
    state.counters["producers"] = static_cast<double>(city.animating().size());
}
BENCHMARK(BM_ProducersStageAnimationsOfOneTick)->Unit(benchmark::kMicrosecond);

void BM_HundredTipsUntilThePanelCloses(benchmark::State& state) {
    City city;
    if (!city.error().empty()) return state.SkipWithError(city.error().c_str());
    engine::Engine::SetDrawing(false);
    int frames = 0;
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) city.ui()->ShowGetItemTip(4, "item_111", "Wheat", i + 1, 0);
        frames = 0;
        while (city.ui()->IsUIOpen("ui_build_hint_common") && frames < 100000) {
            engine::Engine::RunFrame();
            ++frames;
        }
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_HundredTipsUntilThePanelCloses)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
