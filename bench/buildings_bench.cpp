// Buildings on the shipped 60 x 60 map, headless: 300 buildings standing, 100
// of them counting down a construction: their work of one frame (countdown,
// countdown bars, production hooks, depth); the same inside a whole frame
// without drawing; and one drag step of a held 2 x 2 building (its move, its
// record's cell and the tint of its footprint markers).
#include <benchmark/benchmark.h>

#include "BenchEngine.h"

#include <vector>

#include "city/CameraControl.h"
#include "city/CameraManager.h"
#include "city/MapBuildingManager.h"
#include "city/Structure.h"
#include "core/GameDataManager.h"
#include "core/GameMain.h"
#include "core/GameSetup.h"
#include "core/LoadedGame.h"
#include "core/ui/UIManager.h"
#include "data/GameTables.h"
#include "devtools/ScratchData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "panels/BuildingPanels.h"

namespace {

class City {
public:
    City() {
        benchsupport::StartHeadless(1280, 720);
        core::RegisterGame();
        if (!devtools::UseScratchData("quorvane-buildings-bench") || !devtools::LoadLikeTheLaunch()) return;
        MapBuildingManager& map = MapBuildingManager::Instance();
        map.GenerateArea(0);
        BuildingPanels::PlaceCityInterface(UIManager::Place());
        CameraControl::CreateCityCamera();
        CameraManager::Instance().Init();
        GameMain::player = std::make_unique<PlayerData>();
        const int32_t kinds[] = {100011, 100225, 100001, 100030, 100040,
                                 100050, 100060, 100070, 100080, 100090};
        for (int32_t i = 0; i < 300; ++i) {
            // 30 x 10 footprints of 2 x 2 side by side in the first 20 rows; the first is the town hall.
            const int32_t x = i % 30 * 2, y = i / 30 * 2 + 1;
            const int32_t id = i == 0 ? 100210 : kinds[i % 10];
            Structure* s = Structure::CreateModel(StructureTemplateManager::GetBuildingData(id)->sceneModel);
            if (!s) return;
            s->InitBuildData(id);
            s->gameObject()->SetParent(map.GetMapParent());
            s->MoveToTile({static_cast<float>(x), static_cast<float>(y)});
            s->SetBuildingState(i % 3 == 1 ? Structure::STATE_ANIM_CREATING : Structure::STATE_ANIM_NORMAL);
            // A long countdown: it runs through the whole benchmark.
            if (s->IsCreatingAnimState()) s->Data().BuildingTime = 1000000;
            s->UpdateGridFlag();
            GameDataManager::AddBuilding(s->structureData);
            buildings_.push_back(s);
        }
        GameDataManager::FlushSave();
        engine::Engine::SetDrawing(false);
        engine::Engine::RunFrames(3);
        ok_ = true;
    }
    ~City() {
        engine::Engine::SetDrawing(true);
        devtools::ForgetLoadedGame();
        engine::Engine::Shutdown();
    }
    bool ok() const { return ok_; }
    const std::vector<Structure*>& buildings() const { return buildings_; }

private:
    std::vector<Structure*> buildings_;
    bool ok_ = false;
};

void BM_BuildingsFrameWork(benchmark::State& state) {
    City city;
    if (!city.ok()) {
        state.SkipWithError("the city did not load");
        return;
    }
    int counting = 0;
    for (Structure* s : city.buildings()) counting += s->isTimeUpdate ? 1 : 0;
    for (auto _ : state)
        for (Structure* s : city.buildings()) {
            s->Update();
            s->LateUpdate();
        }
    state.counters["buildings"] = static_cast<double>(city.buildings().size());
    state.counters["counting_down"] = counting;
}
BENCHMARK(BM_BuildingsFrameWork)->Unit(benchmark::kMicrosecond);

void BM_BuildingsWholeFrameWithoutDrawing(benchmark::State& state) {
    City city;
    if (!city.ok()) {
        state.SkipWithError("the city did not load");
        return;
    }
    for (auto _ : state) engine::Engine::RunFrame();
}
BENCHMARK(BM_BuildingsWholeFrameWithoutDrawing)->Unit(benchmark::kMicrosecond);

void BM_DragStepOfAHeldBuilding(benchmark::State& state) {
    City city;
    if (!city.ok()) {
        state.SkipWithError("the city did not load");
        return;
    }
    Structure* held = city.buildings()[2];
    held->ClearGridFlag();
    held->SetControlState_Edit();
    int step = 0;
    for (auto _ : state) {
        // Back and forth over free ground and over other buildings.
        const float x = static_cast<float>(20 + step % 20), y = static_cast<float>(step % 2 == 0 ? 30 : 5);
        held->MoveToTile({x, y});
        ++step;
    }
}
BENCHMARK(BM_DragStepOfAHeldBuilding)->Unit(benchmark::kMicrosecond);

}  // namespace
