// The city-wide buildings' panels and the bank's coin sign on the shipped map:
// the warehouse panel's list built over 200 stored kinds, and a frame of the
// bank with its sign following the map as the camera moves.
#include <benchmark/benchmark.h>

#include "BenchCity.h"

#include <cstdint>
#include <filesystem>
#include <string>

#include "city/Bank.h"
#include "city/CameraControl.h"
#include "city/MapBuildingManager.h"
#include "core/GameDataManager.h"
#include "core/GameMain.h"
#include "core/GameSetup.h"
#include "core/PlayerDataHooks.h"
#include "core/SceneSingleton.h"
#include "core/ui/UIManager.h"
#include "data/BuildingTemplate.h"
#include "data/GameItemTemplate.h"
#include "data/LocalizationManager.h"
#include "devtools/ScratchData.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/storage/Files.h"
#include "engine/storage/KeyValueStore.h"
#include "panels/UI_build_warehouse.h"

namespace {

// A bank and a warehouse standing side by side, the camera settled.
class City {
public:
    City() : city_("quorvane-city-panels-bench", true) {
        if (!city_.ok()) return;
        UIManager::Place();
        CameraControl::CreateCityCamera();
        bank_ = dynamic_cast<Bank*>(Standing(city_.PlaceAtCell(100249, 36, 30)));
        warehouse_ = Standing(city_.PlaceAtCell(100225, 33, 30));
        if (!bank_ || !warehouse_) error_ = "the bank or the warehouse could not be placed";
        engine::Engine::RunFrames(120);
    }
    const std::string& error() const { return city_.ok() ? error_ : city_.error(); }
    Bank* bank() const { return bank_; }
    Structure* warehouse() const { return warehouse_; }

private:
    static Structure* Standing(Structure* s) {
        if (!s) return nullptr;
        s->SetControlState_Normal();
        s->SetBuildingState(StructureData::STATE_ANIM_NORMAL);
        return s;
    }

    benchsupport::LargeCity city_;
    std::string error_;
    Bank* bank_ = nullptr;
    Structure* warehouse_ = nullptr;
};

void BM_WarehousePanelInitOverTwoHundredKinds(benchmark::State& state) {
    City city;
    if (!city.error().empty()) {
        state.SkipWithError(city.error().c_str());
        return;
    }
    // 200 slots of the item table's kinds, in table order (round again when it has fewer).
    auto& slots = GameMain::player->wareHouseDepot.Grids();
    const auto& items = ItemTemplateManager::gameItems;
    for (size_t i = 0; slots.size() < 200; ++i) {
        StructureDepotGrid slot;
        slot.id = items.At(i % items.size()).id;
        slot.count = static_cast<int32_t>(i % 120);
        slots.push_back(slot);
    }
    UIManager::Instance()->OpenUI(UI_build_warehouse::UINAME);
    UI_build_warehouse* panel = UI_build_warehouse::Instance();
    if (!panel) {
        state.SkipWithError("the warehouse panel did not open");
        return;
    }
    for (auto _ : state) {
        panel->Init(city.warehouse());
        engine::Engine::RunFrames(1);  // the old rows go, the new ones are laid out
    }
    state.counters["rows"] = static_cast<double>(panel->itemObjs.size());
}
BENCHMARK(BM_WarehousePanelInitOverTwoHundredKinds)->Unit(benchmark::kMillisecond);

void BM_FrameWithTheBanksSignFollowingADrag(benchmark::State& state) {
    City city;
    if (!city.error().empty()) {
        state.SkipWithError(city.error().c_str());
        return;
    }
    city.bank()->AddTempCoin(30000);
    engine::Camera* cam = engine::Camera::main();
    if (!cam || !city.bank()->goldcoinhint) {
        state.SkipWithError("no camera or no coin sign");
        return;
    }
    engine::Engine::SetDrawing(false);
    float step = 0.05f;
    int frames = 0;
    for (auto _ : state) {
        const engine::Vector3 p = cam->gameObject()->position();
        if (++frames % 60 == 0) step = -step;  // back and forth over the bank
        cam->gameObject()->SetPosition({p.x + step, p.y, p.z});
        engine::Engine::RunFrames(1);
    }
}
BENCHMARK(BM_FrameWithTheBanksSignFollowingADrag)->Unit(benchmark::kMicrosecond);

}  // namespace
