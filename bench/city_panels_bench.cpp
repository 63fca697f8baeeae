// The city-wide buildings' panels and the bank's coin sign on the shipped map:
// the warehouse panel's list built over 200 stored kinds, and a frame of the
// bank with its sign following the map as the camera moves.
#include <benchmark/benchmark.h>

#include "BenchEngine.h"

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

class City {
public:
    City() : dir_(std::filesystem::temp_directory_path() / "quorvane-city-panels-bench") {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        benchsupport::StartHeadless(1280, 720, dir_.string());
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
        UIManager::Place();
        CameraControl::CreateCityCamera();
        bank_ = dynamic_cast<Bank*>(Place(100249, 36, 30));
        warehouse_ = Place(100225, 33, 30);
        if (!bank_ || !warehouse_) error_ = "the bank or the warehouse could not be placed";
        engine::Engine::RunFrames(120);
    }
    ~City() {
        PlayerDataHooks::HoldClock(std::nullopt);
        devtools::ForgetLoadedGame();
        MapBuildingManager::ResetInstance();
        engine::Engine::Shutdown();
        std::filesystem::remove_all(dir_);
    }
    const std::string& error() const { return error_; }
    Bank* bank() const { return bank_; }
    Structure* warehouse() const { return warehouse_; }

private:
    static Structure* Place(int32_t id, int x, int y) {
        MapBuildingManager& map = MapBuildingManager::Instance();
        const BuildingTemplate* t = StructureTemplateManager::GetBuildingData(id);
        Structure* s = t ? Structure::CreateModel(t->sceneModel) : nullptr;
        if (!s) return nullptr;
        s->InitBuildData(t->id);
        const engine::Vector3 p = map.GetWorldPosByMapXY(x, y);
        s->gameObject()->SetParent(map.GetMapParent());
        s->gameObject()->SetPosition(p);
        s->Data().SetStructureData({static_cast<float>(x), static_cast<float>(y)}, p, s->BuildingName());
        s->SetControlState_Normal();
        s->SetBuildingState(StructureData::STATE_ANIM_NORMAL);
        s->UpdateGridFlag();
        GameDataManager::buildings().push_back(s->structureData);
        return s;
    }

    std::filesystem::path dir_;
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
