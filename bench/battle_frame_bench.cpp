// A frame of the stage battle on screen in the middle of a fight between the
// largest lines: four lines a side of at least fifteen soldier figures each
// (8 x 15), ten heroes of the player's, the boss, the three camera rigs and
// the battle screen on top. The infantry fight is measured in the split view
// (both side rigs, each into its half of the screen) and in the single view
// (the centre rig over the whole field), and once undrawn. Target: under a
// third of 16.7 ms.
#include <benchmark/benchmark.h>

#include "BenchGame.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "army/CombatSceneManager.h"
#include "army/HeroData.h"
#include "army/MapcopyLevelInstance.h"
#include "army/SoldierUpgradeInstance.h"
#include "core/GameMain.h"
#include "core/GameSetup.h"
#include "core/LoadedGame.h"
#include "core/PlayerDataHooks.h"
#include "core/SceneSingleton.h"
#include "core/ui/UIManager.h"
#include "data/GameConfig.h"
#include "data/GameSkillTemplate.h"
#include "data/LocalizationManager.h"
#include "data/MapcopyLevelTemplate.h"
#include "data/RolePropertyTemplate.h"
#include "data/TemplateDataManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/storage/Files.h"
#include "engine/storage/KeyValueStore.h"
#include "panels/heroes/UI_pve_tuitu.h"

namespace {

namespace fs = std::filesystem;

constexpr int32_t kStage = 24;          // the last stage: four full lines and its boss
constexpr int32_t kSoldiersAType = 60;  // well above the 15 figures a line shows

// A quality-5 hero of a kind at its top level, with its class's first passives.
std::shared_ptr<HeroData> TopHero(int32_t kind, int32_t instanceId) {
    const RolePropertyTemplate* t = RolePropertyTemplateManager::GetRoleInfoTemplate(kind);
    auto hero = std::make_shared<HeroData>(t->GetRoleData());
    hero->instanceId = instanceId;
    hero->level = GameConfig::HeroStarWithLevel.back();
    const auto& buffs = GameSkillTemplateManager::buffs[hero->clazz];
    const auto& debuffs = GameSkillTemplateManager::debuffs[hero->clazz];
    hero->skill1 = buffs.empty() ? 0 : buffs.front()->id;
    hero->skill2 = debuffs.empty() ? 0 : debuffs.front()->id;
    hero->strength = hero->strengthMax = 100;
    hero->SetHeroState(GameConfig::HeroWorkState::Rest);
    return hero;
}

// The game's content, the interface root and a player with a full army on a headless engine.
class BattleScreen {
public:
    BattleScreen() : path_(fs::temp_directory_path() / "quorvane-battle-frame-bench") {
        ok_ = benchsupport::StartWithContent(path_);
        if (!ok_) return;
        core::RegisterGame();
        SceneSingletonRoot::Place();
        ok_ = UIManager::Place() != nullptr;
        engine::Engine::RunFrames(2);
    }
    ~BattleScreen() {
        if (engine::Engine::initialized()) engine::Engine::Shutdown();
        LoadedGame::Forget();
        PlayerDataHooks::HoldClock(std::nullopt);
        TemplateDataManager::ClearAllTemplateData();
        GameConfig::ResetConfig();
        LocalizationManager::ResetInstance();
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    bool ok() const { return ok_; }

    // A new battle on a fresh player, run undrawn up to the blows of its first infantry fight.
    CombatSceneManager* OpenAtInfantryBlows() {
        if (UIManager* ui = UIManager::Instance(); ui && UI_pve_tuitu::Instance()) {
            ui->CloseUI(UI_pve_tuitu::UINAME);
            engine::Engine::RunFrames(1);
        }
        NewPlayer();
        UIManager* ui = UIManager::Instance();
        ui->OpenUI(UI_pve_tuitu::UINAME);
        UI_pve_tuitu* screen = UI_pve_tuitu::Instance();
        if (!screen) return nullptr;
        CombatSceneManager* director = screen->Director();
        if (!director) return nullptr;
        animating_ = false;
        director->onStep = [this](const std::string& step) {
            if (step == "animate") animating_ = director_ && director_->CurrFightSoliderType() == 0;
            if (step == "end") animating_ = false;
        };
        director_ = director;
        const MapcopyLevelTemplate* stage = MapcopyLevelTemplateManager::GetMapcopyLevelTemplate(kStage);
        std::map<int32_t, int32_t> soldiers;
        for (int32_t i = 0; i < 4; ++i) soldiers[i] = kSoldiersAType;
        if (!stage || !screen->OnWindowOpen(GameMain::player->herosData, *stage, soldiers)) return nullptr;
        engine::Engine::SetDrawing(false);
        for (int i = 0; i < 60 * 120 && !animating_; ++i) engine::Engine::RunFrame();
        engine::Engine::RunFrames(30);  // the lines meet
        engine::Engine::SetDrawing(true);
        return animating_ ? director : nullptr;
    }
    bool InFight() const { return animating_; }

private:
    static void NewPlayer() {
        GameMain::player = std::make_unique<PlayerData>();
        PlayerData& player = *GameMain::player;
        player.bag.InitBagGrids();
        for (int32_t i = 0; i < 4; ++i) {
            SoldierUpgradeInstance r = SoldierUpgradeInstance::Make(i, GameConfig::SoldierIds[i]);
            r.soldierCount = kSoldiersAType;
            player.soldierUpgradeInstances.push_back(r);
        }
        for (const MapcopyLevelTemplate& t : MapcopyLevelTemplateManager::mapcopyLevels)
            player.mapcopylevels.push_back(std::make_shared<MapcopyLevelInstance>(t.id));
        // four heroes lead the infantry, two each the other lines
        const int32_t kinds[] = {20050, 20150, 20050, 20150, 20250, 20250, 20350, 20450, 20550, 20550};
        for (int32_t i = 0; i < 10; ++i) player.herosData.push_back(TopHero(kinds[i], i + 1));
    }

    fs::path path_;
    bool ok_ = false;
    bool animating_ = false;
    CombatSceneManager* director_ = nullptr;
};

void RunFightFrames(benchmark::State& state, bool single, bool draw = true) {
    BattleScreen screen;
    if (!screen.ok()) return state.SkipWithError("the content does not load");
    CombatSceneManager* director = screen.OpenAtInfantryBlows();
    if (!director) return state.SkipWithError("the battle reaches no infantry fight");
    int64_t reopened = 0;
    for (auto _ : state) {
        if (!screen.InFight()) {
            state.PauseTiming();
            director = screen.OpenAtInfantryBlows();
            ++reopened;
            state.ResumeTiming();
            if (!director) {
                state.SkipWithError("the battle reaches no infantry fight");
                break;
            }
        }
        director->CameraSate(single);
        engine::Engine::SetDrawing(draw);
        engine::Engine::RunFrame();
    }
    state.counters["reopened"] = static_cast<double>(reopened);
    int32_t figures = 0;
    if (director && director->battle) {
        for (const auto& line : director->battle->SelfArmyDataList()) figures += line->SoldierFigureCount();
        for (const auto& line : director->battle->EnemyArmyDataList()) figures += line->SoldierFigureCount();
    }
    state.counters["soldier_figures"] = figures;
}

void BM_FightFrameSplitView(benchmark::State& state) { RunFightFrames(state, false); }
BENCHMARK(BM_FightFrameSplitView)->Unit(benchmark::kMillisecond);

void BM_FightFrameSingleView(benchmark::State& state) { RunFightFrames(state, true); }
BENCHMARK(BM_FightFrameSingleView)->Unit(benchmark::kMillisecond);

// The same frames without drawing: the figures, rigs, physics and the screen's layout alone.
void BM_FightFrameUndrawn(benchmark::State& state) { RunFightFrames(state, false, false); }
BENCHMARK(BM_FightFrameUndrawn)->Unit(benchmark::kMillisecond);

}  // namespace
