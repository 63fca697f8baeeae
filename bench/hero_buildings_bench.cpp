// The hero-building panels on the shipped map, headless: the hero picker's
// list over 300 heroes, the smithy made over 200 forgeable pieces and a tab
// switch there, 1000 free tavern refreshes, and a frame with the tavern open.
#include <benchmark/benchmark.h>

#include "BenchEngine.h"

#include <memory>
#include <vector>

#include "army/HeroData.h"
#include "city/MapBuildingManager.h"
#include "city/Structure.h"
#include "core/GameDataManager.h"
#include "core/GameMain.h"
#include "core/GameSetup.h"
#include "core/ui/UIManager.h"
#include "data/BuildingTemplate.h"
#include "data/GameEquipTemplate.h"
#include "data/RolePropertyTemplate.h"
#include "devtools/ScratchData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "panels/BuildingPanels.h"
#include "panels/UI_build_select_hero.h"
#include "panels/UI_build_smithy.h"
#include "panels/UI_build_tavern.h"

namespace {

// Puts together a small headless game, made afresh by each benchmark: four placed buildings, a
// player with heroes, and the equipment table topped up. The constructor does all the set-up and
// raises its success flag last, so a benchmark checks ok() before it touches a building or a
// panel. Each benchmark then opens one panel through ui(), binds it to a building picked by index
// and runs frames inside or around the timed loop. The engine and the game's data are
// process-wide, so the destructor takes them down before the next benchmark starts.
class City {
public:
    City() {
        benchsupport::StartHeadless(1280, 720);
        core::RegisterGame();
        // An early return leaves ok_ false, yet the object counts as built, so the destructor
        // still runs and shuts the engine down.
        if (!devtools::UseScratchData("quorvane-hero-buildings-bench") || !devtools::LoadLikeTheLaunch())
            return;
        MapBuildingManager& map = MapBuildingManager::Instance();
        map.GenerateArea(0);
        ui_ = UIManager::Place();
        BuildingPanels::PlaceCityInterface(ui_);
        GameMain::player = std::make_unique<PlayerData>();
        GameMain::player->bag.InitBagGrids();
        // The order fixes the indices passed to Building(): 1 is the tavern's, 2 the hero picker's
        // and 3 the smithy's.
        const int32_t kinds[] = {100210, 100259, 100070, 100220};
        for (size_t i = 0; i < 4; ++i) {
            const BuildingTemplate* t = StructureTemplateManager::GetBuildingData(kinds[i]);
            Structure* s = t ? Structure::CreateModel(t->sceneModel) : nullptr;
            if (!s) return;
            s->InitBuildData(kinds[i]);
            s->gameObject()->SetParent(map.GetMapParent());
            // Three tiles apart in one row: x is 30, 33, 36 and 39.
            s->MoveToTile({static_cast<float>(30 + 3 * i), 30});
            s->SetBuildingState(Structure::STATE_ANIM_NORMAL);
            s->UpdateGridFlag();
            GameDataManager::AddBuilding(s->structureData);
            buildings_.push_back(s);
        }
        // 300 resting foremen: every one is offered in the Food Works.
        for (int32_t id = 1; id <= 300; ++id) {
            auto hero = std::make_shared<HeroData>(
                RolePropertyTemplateManager::GetRoleInfoTemplate(1000)->GetRoleData());
            hero->instanceId = id;
            hero->specialitySkill = 171;
            hero->state = 1;
            GameMain::player->herosData.push_back(hero);
        }
        // 200 forgeable pieces in all (the shipped ones and copies of the Iron Sword).
        const GameEquipTemplate sword = *GameEquipTemplateManager::GetGameEquipTemplate(2001);
        int32_t forgeable = 0;
        for (const GameEquipTemplate& t : GameEquipTemplateManager::equiptemplates)
            forgeable += t.canMerge == 1;
        // Adds only what is missing: with 30 forgeable pieces loaded, 170 copies follow, with ids
        // 90000 to 90169.
        for (int32_t id = 90000; forgeable < 200; ++id, ++forgeable) {
            GameEquipTemplate t = sword;
            t.id = id;
            // Type runs 0 to 9 and quality 1 to 5, both from the id, so id 90007 gives type 7 and
            // quality 3. Since 5 divides 10, copies of one type share one quality.
            t.equipType = id % 10;
            t.quality = id % 5 + 1;
            GameEquipTemplateManager::equiptemplates.TryAdd(id, std::move(t));
        }
        GameDataManager::FlushSave();
        // Set-up leaves drawing off; a benchmark that measures drawing has to turn it on itself.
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
    // No bounds check: the index must be 0 to 3, and all four exist only once ok() is true.
    Structure* Building(size_t i) const { return buildings_[i]; }
    UIManager* ui() const { return ui_; }

private:
    std::vector<Structure*> buildings_;
    UIManager* ui_ = nullptr;
    bool ok_ = false;
};

void BM_HeroPickerInitOver300Heroes(benchmark::State& state) {
    City city;
    if (!city.ok()) {
        state.SkipWithError("the city could not be set up");
        return;
    }
    city.ui()->OpenUI(UI_build_select_hero::UINAME);
    UI_build_select_hero* picker = UI_build_select_hero::Instance();
    engine::Engine::RunFrames(1);
    for (auto _ : state) {
        picker->Init(city.Building(2), {});
        benchmark::DoNotOptimize(picker->heros.size());
        // Timed on purpose: without a frame in each pass, the replaced rows would pile up from one
        // Init to the next.
        engine::Engine::RunFrames(1);  // the rows of the last list go
    }
}
BENCHMARK(BM_HeroPickerInitOver300Heroes)->Unit(benchmark::kMillisecond);

void BM_SmithyCreateAndTabSwitchOver200Pieces(benchmark::State& state) {
    City city;
    if (!city.ok()) {
        state.SkipWithError("the city could not be set up");
        return;
    }
    for (auto _ : state) {
        // Opening and closing sit inside the loop, so each pass pays for making the panel as well
        // as filling it.
        city.ui()->OpenUI(UI_build_smithy::UINAME);
        UI_build_smithy* smithy = UI_build_smithy::Instance();
        smithy->Init(city.Building(3));
        engine::Engine::RunFrames(1);
        // Going to tab 1 and back ends each pass on tab 0.
        smithy->toggles[1]->SetIsOn(true);
        smithy->toggles[0]->SetIsOn(true);
        benchmark::DoNotOptimize(smithy->itemCount);
        city.ui()->CloseUI(UI_build_smithy::UINAME);
        engine::Engine::RunFrames(1);
    }
}
BENCHMARK(BM_SmithyCreateAndTabSwitchOver200Pieces)->Unit(benchmark::kMillisecond);

void BM_Tavern1000Refreshes(benchmark::State& state) {
    City city;
    if (!city.ok()) {
        state.SkipWithError("the city could not be set up");
        return;
    }
    city.ui()->OpenUI(UI_build_tavern::UINAME);
    UI_build_tavern* tavern = UI_build_tavern::Instance();
    tavern->Init(city.Building(1));
    engine::Engine::RunFrames(1);
    // A reference into the same building the panel was bound to, so resetting the count below
    // reaches the tavern's own data.
    JiuguanData& offer = city.Building(1)->Data().jiuguanData;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            offer.refreshCount = 0;  // the free row: the roll and the cards alone
            tavern->RefreshOK();
        }
        // One save per 1000 refreshes is part of the time, so a pass of 5 ms means about 5 µs a
        // refresh, with its share of the save.
        GameDataManager::FlushSave();
    }
}
BENCHMARK(BM_Tavern1000Refreshes)->Unit(benchmark::kMillisecond);

void BM_FrameWithTheTavernOpen(benchmark::State& state) {
    City city;
    if (!city.ok()) {
        state.SkipWithError("the city could not be set up");
        return;
    }
    city.ui()->OpenUI(UI_build_tavern::UINAME);
    UI_build_tavern::Instance()->Init(city.Building(1));
    engine::Engine::SetDrawing(true);
    // Two untimed frames keep the panel's first layout and drawing out of the figure.
    engine::Engine::RunFrames(2);
    for (auto _ : state) engine::Engine::RunFrames(1);
}
BENCHMARK(BM_FrameWithTheTavernOpen)->Unit(benchmark::kMicrosecond);

}  // namespace
