// The quests of a player with 300 live quests of three goals each, every
// daily and growing one with its row in the quest panel: 10000 mixed
// reports, the registration of all of them at start-up (rows made), a tab
// switch that sorts the 300 rows, and 100 reports that reach the main quest
// within one frame (which writes the save once).
#include <benchmark/benchmark.h>

#include "BenchGame.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameDataManager.h"
#include "core/GameMain.h"
#include "core/GameSetup.h"
#include "core/LoadedGame.h"
#include "core/PlayerDataHooks.h"
#include "core/SceneSingleton.h"
#include "core/ui/UIManager.h"
#include "data/GameConfig.h"
#include "data/GameQuestTemplate.h"
#include "data/LocalizationManager.h"
#include "data/TemplateDataManager.h"
#include "devtools/DemoScenes.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/storage/Files.h"
#include "engine/storage/KeyValueStore.h"
#include "mainscreen/MainScreenHud.h"
#include "mainscreen/QuestUIItem.h"
#include "mainscreen/QuestionInstance.h"
#include "mainscreen/QuestionManager.h"
#include "mainscreen/UI_task.h"

namespace {

constexpr int kQuests = 300;
constexpr int32_t kFirstId = 800000;
// The keys the goals count: a road, a login, a material, a won stage, a total.
const int32_t kKeys[] = {16, 42, (29 << 16) | 421, (27 << 16) | 3, 43};

// The game's content and the town view on a headless engine, with 300 quests registered.
class ManyQuests {
public:
    ManyQuests() : path_(std::filesystem::temp_directory_path() / "quorvane-quest-bench") {
        ok_ = benchsupport::StartWithContent(path_);
        if (!ok_) return;
        core::RegisterGame();
        devtools::RegisterDeveloperScenes();
        SceneSingletonRoot::Place();
        MainScreenHud::Place(UIManager::Place());
        engine::Engine::RunFrames(2);

        GameMain::player = std::make_unique<PlayerData>();
        // One main quest, the rest daily and growing; targets far off, so every report counts.
        for (int i = 0; i < kQuests; ++i) {
            GameQuestTemplate t;
            t.id = kFirstId + i;
            t.questType = i == 0 ? 0 : 1 + i % 2;
            t.preQuestId = -2;  // never a first quest of the game's own
            t.nameEn = t.nameCn = t.nameCt = "Bench quest " + std::to_string(i);
            for (int g = 0; g < 3; ++g) {
                t.triggers.push_back(16);
                t.childQuestParams.push_back(0);
                t.childQuestValues.push_back(1000000000);
                t.childQuestRelations.push_back(g == 0 ? -1 : g - 1);
                t.childQuestNams.push_back("goal");
                t.childQuestRewards.push_back({269, 100});
            }
            MapCopyOwn reward;
            reward.id = 270;
            reward.count = 5;
            t.rewardItems.push_back(reward);
            GameQuestTemplateManager::questtemplates.TryAdd(t.id, std::move(t));
            auto quest = std::make_shared<QuestionInstance>(kFirstId + i);
            // Each goal counts one of the keys.
            for (int g = 0; g < 3; ++g)
                quest->questConditions[static_cast<size_t>(g)].id = kKeys[(i + g) % std::size(kKeys)];
            GameMain::player->AddQuestion(quest);
        }
        QuestionManager::Instance()->InitQuests(GameMain::player->questions);
        engine::Engine::RunFrames(2);
    }
    ~ManyQuests() {
        if (engine::Engine::initialized()) engine::Engine::Shutdown();
        LoadedGame::Forget();
        PlayerDataHooks::HoldClock(std::nullopt);
        TemplateDataManager::ClearAllTemplateData();
        GameConfig::ResetConfig();
        LocalizationManager::ResetInstance();
        std::filesystem::remove_all(path_);
    }
    bool ok() const {
        return ok_ && UI_task::Instance() && UI_task::Instance()->dictionary.size() == kQuests - 1;
    }

    // Every row dropped and every quest unregistered, as before a start-up.
    static void Unregister() {
        UI_task* panel = UI_task::Instance();
        for (auto& [id, row] : panel->dictionary)
            if (QuestUIItem* item = row.Get()) engine::GameObject::Destroy(item->gameObject());
        panel->dictionary.clear();
        QuestionManager::dictionary().clear();
        engine::Engine::RunFrame();
    }

private:
    std::filesystem::path path_;
    bool ok_ = false;
};

void BM_MixedReports(benchmark::State& state) {
    ManyQuests quests;
    if (!quests.ok()) return state.SkipWithError("the quests did not register");
    QuestionManager* manager = QuestionManager::Instance();
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) {
            // The five keys the goals count and one that none does.
            const int32_t key = i % 6 == 5 ? 33 : kKeys[i % 5];
            manager->AddQuestEvent(key, key == 43 ? i : 1);
        }
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_MixedReports)->Unit(benchmark::kMillisecond);

void BM_InitQuests(benchmark::State& state) {
    ManyQuests quests;
    if (!quests.ok()) return state.SkipWithError("the quests did not register");
    for (auto _ : state) {
        state.PauseTiming();
        ManyQuests::Unregister();
        state.ResumeTiming();
        QuestionManager::Instance()->InitQuests(GameMain::player->questions);
    }
    state.counters["rows"] = static_cast<double>(UI_task::Instance()->dictionary.size());
}
BENCHMARK(BM_InitQuests)->Unit(benchmark::kMillisecond);

void BM_TabSwitchSortsTheRows(benchmark::State& state) {
    ManyQuests quests;
    if (!quests.ok()) return state.SkipWithError("the quests did not register");
    UI_task* panel = UI_task::Instance();
    panel->SetUIEnabled(true);
    // Some claimable, some claimed, so the sort moves rows both ways.
    int n = 0;
    for (const auto& q : GameMain::player->questions)
        if (q->questType != 0) q->isFinish = 1 + (n++ % 3);
    for (auto _ : state) {
        panel->OnToggleValueChange(panel->toggles[1].Get(), true);
        panel->OnToggleValueChange(panel->toggles[2].Get(), true);
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_TabSwitchSortsTheRows)->Unit(benchmark::kMicrosecond);

// Counts the save writes the log tells of.
struct SaveCount {
    int writes = 0;
    static void Take(engine::LogLevel, std::string_view text, void* user) {
        if (text.find("SavePlayerData <<<") != std::string_view::npos)
            ++static_cast<SaveCount*>(user)->writes;
    }
};

void BM_MainReportsInOneFrame(benchmark::State& state) {
    ManyQuests quests;
    if (!quests.ok()) return state.SkipWithError("the quests did not register");
    QuestionManager* manager = QuestionManager::Instance();
    SaveCount saves;
    engine::Log::SetSink(&SaveCount::Take, &saves);
    int frames = 0;
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) manager->AddQuestEvent(16, 1);  // the main quest's first goal
        engine::Engine::RunFrame();
        ++frames;
    }
    engine::Log::SetSink(nullptr, nullptr);
    state.counters["saves_per_frame"] = frames ? static_cast<double>(saves.writes) / frames : 0;
}
BENCHMARK(BM_MainReportsInOneFrame)->Unit(benchmark::kMillisecond);

}  // namespace
