// Heroes: 100 character figures put together from their parts, and the hero
// list rebuilt over 200 heroes.
#include <benchmark/benchmark.h>

#include "BenchEngine.h"

#include <filesystem>
#include <memory>
#include <optional>

#include "army/ActorsManager.h"
#include "army/HeroData.h"
#include "core/GameMain.h"
#include "core/GameSetup.h"
#include "core/LoadedGame.h"
#include "core/PlayerDataHooks.h"
#include "core/ResourcesManager.h"
#include "core/SceneSingleton.h"
#include "core/ui/UIManager.h"
#include "data/CharacterModelTemplate.h"
#include "data/GameConfig.h"
#include "data/LocalizationManager.h"
#include "data/RolePropertyTemplate.h"
#include "data/TemplateDataManager.h"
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
        std::filesystem::remove_all(path_);
        ok_ = benchsupport::StartHeadless(1280, 720, path_.string());
        if (!ok_) return;
        engine::Files::CopyFolder(QUORVANE_DEFAULT_CONTENT_DIR, path_.string());
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
        engine::KeyValueStore::SetInt(LocalizationManager::LASTLANGUAGE, LocalizationManager::English);
        LocalizationManager::ResetInstance();
        ok_ = TemplateDataManager::LoadAllTemplateData() && GameConfig::LoadConfig();
        if (!ok_) return;
        PlayerDataHooks::HoldClock(1700000000);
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

private:
    std::filesystem::path path_;
    bool ok_ = false;
};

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
