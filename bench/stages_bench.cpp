// Idle battles at 24 and at 240 stages (the game's four chapters, and a
// fixture of forty), every stage running a 12 h battle: a login 24 h later
// catching them all up (2880 drops each, one save), one frame advancing them,
// a chapter's stage list built, and the idle list built with every battle.
#include <benchmark/benchmark.h>

#include "BenchEngine.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "army/MapCopyManager.h"
#include "army/MapcopyLevelInstance.h"
#include "core/GameDataManager.h"
#include "core/GameMain.h"
#include "core/GameSetup.h"
#include "core/LoadedGame.h"
#include "core/PlayerDataHooks.h"
#include "core/SceneSingleton.h"
#include "core/ui/UIManager.h"
#include "data/GameConfig.h"
#include "data/LocalizationManager.h"
#include "data/MapcopyLevelTemplate.h"
#include "data/TemplateDataManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/storage/Files.h"
#include "engine/storage/KeyValueStore.h"
#include "mainscreen/MainScreenHud.h"
#include "panels/heroes/UI_map.h"

namespace {

// Sets up process-wide state (engine, templates, clock, player) and undoes it in the destructor,
// so only one may live at a time. A constructor that stops early leaves ok() false, and nothing
// else may be used then.
class StageCity {
public:
    explicit StageCity(int chapters)
        : path_(std::filesystem::temp_directory_path() / "quorvane-stages-bench") {
        // Leftovers of a run that ended without its destructor would otherwise mix with the fresh
        // content.
        std::filesystem::remove_all(path_);
        ok_ = benchsupport::StartHeadless(1280, 720, path_.string());
        if (!ok_) return;
        engine::Files::CopyFolder(QUORVANE_DEFAULT_CONTENT_DIR, path_.string());
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
        // A loopback address keeps requests to the configured game server on this machine.
        engine::Settings::Set("gameServer", "http://127.0.0.1:9");
        // The language is stored before the reset, so an instance made afterwards finds English
        // there and not what an earlier run left.
        engine::KeyValueStore::SetInt(LocalizationManager::LASTLANGUAGE, LocalizationManager::English);
        LocalizationManager::ResetInstance();
        ok_ = TemplateDataManager::LoadAllTemplateData() && GameConfig::LoadConfig();
        if (!ok_) return;
        // Needs the loaded tables to copy from, and comes before InitLevels so that the added
        // stages are there when the player's stages are set up.
        AddChapters(chapters);
        // A fixed time makes runs comparable; the destructor lets the clock go again.
        PlayerDataHooks::HoldClock(1700000000);
        core::RegisterGame();
        SceneSingletonRoot::Place();
        MainScreenHud::Place(UIManager::Place());
        GameMain::player = std::make_unique<PlayerData>();
        GameMain::player->bag.InitBagGrids();
        // Zero seconds away: the stages are set up without any idle time to catch up. StartAll
        // works on the list this leaves in the player.
        MapCopyManager::Instance()->InitLevels(0);
        engine::Engine::RunFrames(2);
    }
    // Also runs after a constructor that returned early, hence the test for an initialized engine.
    // The engine stops first, while the templates and configuration it ran on still exist.
    ~StageCity() {
        if (engine::Engine::initialized()) engine::Engine::Shutdown();
        LoadedGame::Forget();
        PlayerDataHooks::HoldClock(std::nullopt);
        TemplateDataManager::ClearAllTemplateData();
        GameConfig::ResetConfig();
        LocalizationManager::ResetInstance();
        engine::Settings::Set("gameServer", "");
        std::filesystem::remove_all(path_);
    }
    bool ok() const { return ok_; }
    // Every stage passed and 12 h into nothing of its idle battle.
    static void StartAll() {
        for (const auto& s : GameMain::player->mapcopylevels) {
            s->lockState = MapcopyLevelInstance::LOCKSTATE_PASSLEVEL;
            s->onhookState = MapcopyLevelInstance::ONHOOKSTATE_OPEN;
            // Benchmarks may call this repeatedly: the state goes back to open and the old drops
            // are cleared, so a battle starts the same way each time and drops do not pile up.
            s->rewards.clear();
            s->SetOnhookState(MapcopyLevelInstance::ONHOOKSTATE_ONHOOKING, 12 * 3600, {});
        }
    }
    static int Drops() {
        int n = 0;
        for (const auto& s : GameMain::player->mapcopylevels)
            for (const OnhookGrid& g : s->rewards) n += g.count > 0 ? 1 : 0;
        return n;
    }

private:
    // Chapters 5.. copied from chapter 4, six new stages each.
    static void AddChapters(int chapters) {
        auto& table = MapcopyLevelTemplateManager::mapcopyChapters;
        // A copy, not a reference, because the loop below adds to the same table.
        const ChapterConfig last = table.At(table.size() - 1);
        // Ids follow on from the table size: with four chapters loaded the first new one is 5. An
        // argument of 4 adds nothing; 40 adds 36 chapters of six stages, 216 on top of the 24.
        for (int c = static_cast<int>(table.size()) + 1; c <= chapters; ++c) {
            ChapterConfig chapter = last;
            chapter.id = c;
            chapter.levels.clear();
            for (int k = 0; k < 6; ++k) {
                MapcopyLevelTemplate stage = *MapcopyLevelTemplateManager::GetMapcopyLevelTemplate(19 + k);
                stage.id = c * 100 + k;
                stage.ChapterNumber = c;
                // The stages form a chain inside their chapter: in chapter 5, stage 500 unlocks
                // 501 and so on up to 505, whose -1 ends it.
                stage.unlockLevelId = k < 5 ? stage.id + 1 : -1;
                if (MapcopyLevelTemplate* added =
                        MapcopyLevelTemplateManager::mapcopyLevels.TryAdd(stage.id, std::move(stage)))
                    (void)added->Init();
                // Builds the comma-separated id list, "500,501,502,503,504,505" for chapter 5,
                // which is why the copied text was cleared first.
                chapter.levels += (k ? "," : "") + std::to_string(c * 100 + k);
            }
            table.TryAdd(c, std::move(chapter));
        }
    }
    std::filesystem::path path_;
    bool ok_ = false;
};

// InitLevels(86400): every battle of 12 h runs out with (43200 / 15) drops.
void BM_InitLevels(benchmark::State& state) {
    StageCity city(static_cast<int>(state.range(0)));
    if (!city.ok()) return state.SkipWithError("content did not load");
    for (auto _ : state) {
        state.PauseTiming();
        // Restarted for each iteration, since the timed call runs the battles out; the pause keeps
        // the restart out of the result.
        StageCity::StartAll();
        state.ResumeTiming();
        MapCopyManager::Instance()->InitLevels(86400);
        // Inside the timed part on purpose: the save belongs to the cost of a login.
        GameDataManager::FlushSave();
    }
    state.counters["stages"] = static_cast<double>(GameMain::player->mapcopylevels.size());
    // Worked out, not counted: 24 stages give 69120 drops, 240 give 691200.
    state.counters["drops"] = static_cast<double>(GameMain::player->mapcopylevels.size() * 2880);
}
BENCHMARK(BM_InitLevels)->Arg(4)->Arg(40)->Unit(benchmark::kMillisecond);

void BM_FrameAdvance(benchmark::State& state) {
    StageCity city(static_cast<int>(state.range(0)));
    if (!city.ok()) return state.SkipWithError("content did not load");
    StageCity::StartAll();
    // The battles are started once and go on through the loop. At 1/60 s a call, one of 43200 s
    // lasts about 2592000 calls.
    for (auto _ : state) MapCopyManager::AdvanceOnhooks(1.0f / 60);
    state.counters["battles"] = static_cast<double>(GameMain::player->mapcopylevels.size());
}
BENCHMARK(BM_FrameAdvance)->Arg(4)->Arg(40)->Unit(benchmark::kMicrosecond);

void BM_ChapterList(benchmark::State& state) {
    StageCity city(static_cast<int>(state.range(0)));
    if (!city.ok()) return state.SkipWithError("content did not load");
    StageCity::StartAll();
    UIManager::Instance()->OpenUI(UI_map::UINAME);
    engine::Engine::RunFrames(1);
    UI_map* map = UI_map::Instance();
    if (!map) return state.SkipWithError("no chapter map");
    // Taken by position, so it is the last chapter: a copied one with six stages when the argument
    // is 40. The reference holds as long as the table is not changed.
    const ChapterConfig& chapter = MapcopyLevelTemplateManager::mapcopyChapters.At(
        MapcopyLevelTemplateManager::mapcopyChapters.size() - 1);
    for (auto _ : state) map->SetCurrentChapterLevels(chapter);
}
BENCHMARK(BM_ChapterList)->Arg(4)->Arg(40)->Unit(benchmark::kMicrosecond);

void BM_IdleList(benchmark::State& state) {
    StageCity city(static_cast<int>(state.range(0)));
    if (!city.ok()) return state.SkipWithError("content did not load");
    StageCity::StartAll();
    UIManager::Instance()->OpenUI(UI_map::UINAME);
    engine::Engine::RunFrames(1);
    UI_map* map = UI_map::Instance();
    if (!map) return state.SkipWithError("no chapter map");
    // The idle list is opened once, untimed; the loop then rebuilds it in place.
    map->ClickOnhook();
    for (auto _ : state) map->UpdateOnHookList();
    // Read after the last rebuild, so it shows how many children the list is left with.
    state.counters["rows"] = static_cast<double>(map->OnHookList.Get()->childCount());
}
BENCHMARK(BM_IdleList)->Arg(4)->Arg(40)->Unit(benchmark::kMicrosecond);

}  // namespace
