// Land, research, salvage and the navigator on the shipped 60 x 60 map with
// 300 buildings: the opening of the first area (grid, trees, masks, walls and
// the next ring) with its twelve effect points; the four technology values of
// every building; a frame step of ten salvages running at once; and the
// navigator's rows for each of its four tabs.
#include <benchmark/benchmark.h>

#include "BenchCity.h"

#include <cstdint>
#include <vector>

#include "city/MapBuildingManager.h"
#include "city/PiaoFuXiangZi.h"
#include "city/PiaoFuXiangZiManager.h"
#include "city/Structure.h"
#include "city/TechCenter.h"
#include "core/GameDataManager.h"
#include "core/GameMain.h"
#include "core/LocalDataManager.h"
#include "data/BuildingTemplate.h"
#include "data/GameConfig.h"
#include "engine/Engine.h"
#include "engine/input/Gesture.h"
#include "panels/UI_BuildingNav.h"

namespace {

const int32_t kKinds[] = {100011, 100030, 100040, 100050, 100060, 100070, 100080, 100090, 100100, 100110};

class City {
public:
    City() : city_("quorvane-areas-bench") {
        if (!city_.ok()) return;
        MapBuildingManager::Instance().GenerateArea(0);
        for (int i = 0; i < 300; ++i) {
            const int32_t id = i == 0 ? 100210 : i == 1 ? 100247 : kKinds[i % 10];
            if (!city_.Place(i, id)) return;
        }
        if (StructureData* centre = GameDataManager::GetTechCenter()) {
            centre->techList = TechCenter::InitTechnologyInstances();
            for (auto& t : centre->techList) t.level = 1;  // every technology researched once
        }
        city_.Finish();
        PiaoFuXiangZiManager::UpdatePiaoFuBoxList();
        engine::Engine::RunFrames(3);
        ok_ = true;
    }
    bool ok() const { return ok_; }

private:
    benchsupport::LargeCity city_;
    bool ok_ = false;
};

void BM_OpenFirstArea(benchmark::State& state) {
    City city;
    if (!city.ok()) {
        state.SkipWithError("no city");
        return;
    }
    MapBuildingManager& map = MapBuildingManager::Instance();
    const auto trees = map.treesData;  // the opening clears the bought land's trees from the layer
    auto clear = [](MapBuildingManager::ObjectGrid& objects) {
        for (auto& column : objects)
            for (auto& obj : column)
                if (engine::GameObject* o = obj.Get()) engine::GameObject::Destroy(o);
    };
    for (auto _ : state) {
        state.PauseTiming();
        // The map as a new player has it, without the objects of the last round.
        clear(map.GeneratedTrees);
        clear(map.GeneratedUnlockAreas);
        clear(map.GeneratedWall);
        engine::Engine::RunFrames(1);
        map.treesData = trees;
        map.GenerateArea(0);
        state.ResumeTiming();
        map.FindAreaCenterPos();
        GameMain::player->OpenAreaIndex = 1;
        map.PlayExtendAreaEffect();
        benchmark::DoNotOptimize(map.effectsPos.size());
    }
}
BENCHMARK(BM_OpenFirstArea)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_TechValuesOf300Buildings(benchmark::State& state) {
    City city;
    if (!city.ok()) {
        state.SkipWithError("no city");
        return;
    }
    std::vector<Structure*> buildings;
    for (const auto& b : GameDataManager::buildings())
        if (Structure* s = b ? b->GetStructure() : nullptr) buildings.push_back(s);
    StructureData* centre = GameDataManager::GetTechCenter();
    for (auto _ : state) {
        int64_t sum = 0;
        for (Structure* s : buildings) {
            sum += s->GetTechValue_Coin() + s->GetTechValue_ProduceCount() + s->GetTechValue_CarryCapacity();
            // The carry-time kind has no reader on the building: asked of the centre directly.
            if (centre && s->Template())
                sum += TechCenter::GetTechValue(*centre,
                                                s->Template()->GetTechInsId(GameConfig::TECHTYPE_CARRYTIME));
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["buildings"] = static_cast<double>(buildings.size());
}
BENCHMARK(BM_TechValuesOf300Buildings)->Unit(benchmark::kMicrosecond);

void BM_FrameOfTenSalvages(benchmark::State& state) {
    City city;
    if (!city.ok()) {
        state.SkipWithError("no city");
        return;
    }
    auto& boxes = PiaoFuXiangZiManager::PiaoFuBoxScr();
    for (auto _ : state) {
        state.PauseTiming();
        for (auto& b : boxes)
            if (PiaoFuXiangZi* box = b.Get()) {
                if (!box->LoadingPre.Get()) box->CreatClickLoadingUI();
                box->gameObject()->SetActive(true);
                box->SetLoadingState(true);
                box->currTime = 1;
            }
        state.ResumeTiming();
        PiaoFuXiangZiManager::UpdatePiaoFuBoxTime();
    }
    state.counters["boxes"] = static_cast<double>(boxes.size());
}
BENCHMARK(BM_FrameOfTenSalvages)->Unit(benchmark::kMicrosecond);

void BM_NavigatorTab(benchmark::State& state) {
    City city;
    if (!city.ok()) {
        state.SkipWithError("no city");
        return;
    }
    const int32_t tab = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        auto rows = UI_BuildingNav::BuildingsOfTab(tab);
        int32_t n = 0;
        for (const auto& b : rows) benchmark::DoNotOptimize(UI_BuildingNav::RowName(*b, ++n));
    }
    state.counters["rows"] = static_cast<double>(UI_BuildingNav::BuildingsOfTab(tab).size());
}
BENCHMARK(BM_NavigatorTab)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace
