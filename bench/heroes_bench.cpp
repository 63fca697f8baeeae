// Heroes: a frame of 100 resting heroes walking a city of 2000 road tiles (and
// the worst frame, every one of them searching a path at once), 100 character
// figures put together from their parts, and the hero list rebuilt over 200
// heroes.
#include <benchmark/benchmark.h>

#include "BenchGame.h"

#include <filesystem>
#include <memory>
#include <optional>

#include "army/ActorPathFinding.h"
#include "army/ActorsManager.h"
#include "army/Hero.h"
#include "army/HeroData.h"
#include "city/MapBuildingManager.h"
#include "city/RoadNode.h"
#include "city/StructureData.h"
#include "core/GameDataManager.h"
#include "core/GameMain.h"
#include "core/GameSetup.h"
#include "core/LoadedGame.h"
#include "core/PlayerDataHooks.h"
#include "core/ResourcesManager.h"
#include "core/SceneSingleton.h"
#include "core/ui/UIManager.h"
#include "data/AreaExtend.h"
#include "data/CharacterModelTemplate.h"
#include "data/GameConfig.h"
#include "data/LocalizationManager.h"
#include "data/RolePropertyTemplate.h"
#include "data/TemplateDataManager.h"
#include "devtools/FullCity.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/storage/Files.h"
#include "engine/storage/KeyValueStore.h"
#include "panels/heroes/UI_hero_mainmenu.h"

namespace {

// The game's content on a headless engine, with a player holding `heroes` heroes of every kind.
class Heroes {
public:
    explicit Heroes(int heroes) : path_(std::filesystem::temp_directory_path() / "quorvane-heroes-bench") {
        ok_ = benchsupport::StartWithContent(path_);
        if (!ok_) return;
        core::RegisterGame();
        SceneSingletonRoot::Place();
        UIManager::Place();
        engine::Engine::RunFrames(2);
        GameMain::player = std::make_unique<PlayerData>();
        const auto& kinds = RolePropertyTemplateManager::roleinfos;
        for (int i = 0; i < heroes; ++i) {
            auto hero =
                std::make_shared<HeroData>(kinds.At(static_cast<size_t>(i) % kinds.size()).GetRoleData());
            hero->instanceId = i + 1;
            hero->equipIds[2] = std::make_shared<GameItem>(GameConfig::ITEMTYPE_EQUIP, 1000 + i, 2003);
            hero->InitHeroEquipAttr();
            GameMain::player->herosData.push_back(hero);
        }
    }
    ~Heroes() {
        if (engine::Engine::initialized()) engine::Engine::Shutdown();
        LoadedGame::Forget();
        ResourcesManager::Clear();
        PlayerDataHooks::HoldClock(std::nullopt);
        TemplateDataManager::ClearAllTemplateData();
        GameConfig::ResetConfig();
        LocalizationManager::ResetInstance();
        std::filesystem::remove_all(path_);
    }
    bool ok() const { return ok_; }

    // The shipped map with every area open and the full city on it: its 2000 road tiles
    // registered as the game's roads. False when it could not be laid out.
    bool LayCity() {
        MapBuildingManager& map = MapBuildingManager::Instance();
        AreaExtendTemplateManager::areaextends.Clear();
        AreaExtendTemplateManager::LoadAreaExtendData();
        ResourcesManager::LoadResources();
        if (!ResourcesManager::LoadMapInitData()) return false;
        map.CreateMapParent();
        if (!map.LoadMapEditorData() || !map.GenerateTileMap()) return false;
        map.GenerateArea(devtools::EveryAreaOpen());
        city_ = devtools::LayFullCity();
        for (const auto& road : city_.roads) GameDataManager::AddRoadNode(road);
        GameDataManager::CheckAllRoadsState();
        return GameDataManager::roadList().size() == 2000;
    }

private:
    std::filesystem::path path_;
    bool ok_ = false;
    devtools::FullCity city_;
};

// Each hero resting in a house of its own (the houses are records only) with its figure on the roads.
void HouseAndShowEveryHero() {
    for (const auto& hero : GameMain::player->herosData) {
        auto house = std::make_shared<StructureData>();
        house->InitBuildData(100227);
        GameDataManager::buildings().push_back(house);
        house->SetHerohouseFinded(*hero);
        ActorPathFinding::MakeFigure(hero);
    }
}

// state.range(0): 0 a frame of walking (after 30 s of it), 1 the frame where every hero searches.
void BM_RestingHeroesFrame(benchmark::State& state) {
    const bool searching = state.range(0) != 0;
    Heroes game(100);
    if (!game.ok() || !game.LayCity()) return state.SkipWithError("the city did not lay out");
    engine::Engine::SetDrawing(false);
    HouseAndShowEveryHero();
    auto step = [] {
        engine::Engine::RunFrame();
        for (const auto& hero : GameMain::player->herosData) hero->update();
    };
    for (int i = 0; i < 30 * 60; ++i) step();
    const auto& roads = GameDataManager::roadList();
    size_t walking = 0;
    for (auto _ : state) {
        if (searching) {
            state.PauseTiming();
            // Every figure aims at a far tile of the list, as if all had just arrived.
            size_t k = 0;
            for (const auto& hero : GameMain::player->herosData)
                if (Hero* figure = hero->GetHero()) {
                    figure->targetMapPos = roads[(k += 997) % roads.size()]->GetRoadNode()->MapPos();
                    hero->SetAiState(GameConfig::HeroAiState::CheckTargetValid);
                }
            state.ResumeTiming();
        }
        step();
    }
    for (const auto& hero : GameMain::player->herosData)
        walking += hero->GetAiSate() == static_cast<int32_t>(GameConfig::HeroAiState::PathFinding) ? 1 : 0;
    state.counters["heroes"] = static_cast<double>(GameMain::player->herosData.size());
    state.counters["roads"] = static_cast<double>(roads.size());
    state.counters["walking"] = static_cast<double>(walking);
}
BENCHMARK(BM_RestingHeroesFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// 100 scene figures of the player's heroes, each dressed in its parts and its weapon.
void BM_SpawnActorModel(benchmark::State& state) {
    Heroes game(100);
    if (!game.ok()) return state.SkipWithError("the game did not start");
    for (auto _ : state) {
        for (const auto& hero : GameMain::player->herosData) {
            engine::Skeleton* figure = ActorsManager::SpawnActorModel(hero->roleModelId, false, hero.get());
            state.PauseTiming();
            if (figure) engine::GameObject::DestroyImmediate(figure->gameObject());
            state.ResumeTiming();
        }
    }
    state.counters["figures"] = 100;
}
BENCHMARK(BM_SpawnActorModel)->Unit(benchmark::kMillisecond);

// The hero list over 200 heroes: sorted by power, every row filled.
void BM_UpdateHeroWindowList(benchmark::State& state) {
    Heroes game(200);
    if (!game.ok()) return state.SkipWithError("the game did not start");
    UIManager::Instance()->OpenUI(UI_hero_mainmenu::UINAME);
    engine::Engine::RunFrames(1);
    UI_hero_mainmenu* list = UI_hero_mainmenu::Instance();
    if (!list) return state.SkipWithError("the hero list did not open");
    for (auto _ : state) list->UpdateHeroWindowList();
    state.counters["rows"] = static_cast<double>(list->GoList->childCount());
}
BENCHMARK(BM_UpdateHeroWindowList)->Unit(benchmark::kMillisecond);

}  // namespace
