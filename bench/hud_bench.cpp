// The bag panel over a full bag, half of it marked new: the tab's order, the
// All tab drawn again (every row), a frame with the bag open, and one sale
// through the sell dialog with the bag redrawn as it closes. For the largest
// configured bag (100 slots) and a bag of 1000 slots.
#include <benchmark/benchmark.h>

#include "BenchGame.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "army/Bag.h"
#include "core/GameMain.h"
#include "core/GameSetup.h"
#include "core/LoadedGame.h"
#include "core/PlayerDataHooks.h"
#include "core/SceneSingleton.h"
#include "core/ui/UIManager.h"
#include "data/GameConfig.h"
#include "data/LocalizationManager.h"
#include "data/TemplateDataManager.h"
#include "devtools/DemoScenes.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/storage/Files.h"
#include "engine/storage/KeyValueStore.h"
#include "mainscreen/MainScreenHud.h"
#include "mainscreen/UI_BuyorSell_other.h"
#include "mainscreen/UI_MainMenu_Bottom.h"
#include "mainscreen/UI_bag.h"

namespace {

// The game's content and the town view on a headless engine, with a player whose bag is full.
class FullBag {
public:
    explicit FullBag(size_t slots) : path_(std::filesystem::temp_directory_path() / "quorvane-hud-bench") {
        ok_ = benchsupport::StartWithContent(path_);
        if (!ok_) return;
        core::RegisterGame();
        devtools::RegisterDeveloperScenes();
        SceneSingletonRoot::Place();
        UIManager* ui = UIManager::Place();
        MainScreenHud::Place(ui);
        engine::Engine::RunFrames(2);

        GameMain::player = std::make_unique<PlayerData>();
        Bag& bag = GameMain::player->bag;
        bag.grids.resize(slots);
        // Items and equipment of every kind and quality; every other slot arrived new.
        const int32_t templates[] = {401, 402, 403, 404, 421, 428, 111, 2001, 2002, 2101, 2201};
        for (size_t i = 0; i < slots; ++i) {
            int32_t id = templates[i % std::size(templates)];
            int32_t type = id >= 2000 ? GameConfig::ITEMTYPE_EQUIP : GameConfig::ITEMTYPE_ITEM;
            bag.grids[i].item = std::make_shared<GameItem>(type, static_cast<int32_t>(i + 1), id);
            bag.grids[i].count = type == GameConfig::ITEMTYPE_EQUIP ? 1 : 50;
            bag.grids[i].timeMark = i % 2 == 0 ? 1700000000.0f + static_cast<float>(i) : 0;
        }
        UI_MainMenu_Bottom::Instance()->ClickBag();
        engine::Engine::RunFrames(2);
    }
    ~FullBag() {
        if (engine::Engine::initialized()) engine::Engine::Shutdown();
        LoadedGame::Forget();
        PlayerDataHooks::HoldClock(std::nullopt);
        TemplateDataManager::ClearAllTemplateData();
        GameConfig::ResetConfig();
        LocalizationManager::ResetInstance();
        std::filesystem::remove_all(path_);
    }
    bool ok() const { return ok_ && UI_bag::Instance(); }

private:
    std::filesystem::path path_;
    bool ok_ = false;
};

void BM_BagSortAll(benchmark::State& state) {
    FullBag bag(static_cast<size_t>(state.range(0)));
    if (!bag.ok()) return state.SkipWithError("the bag did not open");
    for (auto _ : state) {
        auto list = UI_bag::GetNewGridListBySort(GameMain::player->bag, UI_bag::BagType::ALL);
        benchmark::DoNotOptimize(list.data());
    }
}
BENCHMARK(BM_BagSortAll)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_BagRedrawAll(benchmark::State& state) {
    FullBag bag(static_cast<size_t>(state.range(0)));
    if (!bag.ok()) return state.SkipWithError("the bag did not open");
    for (auto _ : state) UI_bag::Instance()->UpdateWindowByType(UI_bag::BagType::ALL);
}
BENCHMARK(BM_BagRedrawAll)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_BagOpenFrame(benchmark::State& state) {
    FullBag bag(static_cast<size_t>(state.range(0)));
    if (!bag.ok()) return state.SkipWithError("the bag did not open");
    for (auto _ : state) engine::Engine::RunFrame();
}
BENCHMARK(BM_BagOpenFrame)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// One manual sold from the first stack: the dialog opened and bound, OK, the save, the bag redrawn.
void BM_SaleAndRedraw(benchmark::State& state) {
    FullBag bag(static_cast<size_t>(state.range(0)));
    if (!bag.ok()) return state.SkipWithError("the bag did not open");
    UIManager* ui = UIManager::Instance();
    for (auto _ : state) {
        UI_bag::Instance()->ClickItem(1);  // 50 manuals
        UI_BuyorSell_other::Instance()->ClickOK();
        state.PauseTiming();
        GameMain::player->bag.grids[1].count = 50;
        engine::Engine::RunFrame();  // the closed dialog goes
        state.ResumeTiming();
    }
    state.counters["open_panels"] = static_cast<double>(ui->allUI.size());
}
BENCHMARK(BM_SaleAndRedraw)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
