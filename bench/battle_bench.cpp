// Stage battles by the rules, headless and without figures: whole battles a
// second, from the records to the end. Two battles: the fixture (stage 2
// against ten infantry and one hero, lost after forty fights) and the largest
// the data allow (stage 24 with its boss against ten quality-5 heroes at their
// top level, with passives and weapon skills, and the top city's army cap of
// 4900 level-10 soldiers, 1225 a type).
#include <benchmark/benchmark.h>

#include "BenchEngine.h"

#include <filesystem>
#include <memory>
#include <string>

#include "army/HeroData.h"
#include "army/battle/StageBattle.h"
#include "core/GameDataManager.h"
#include "core/GameMain.h"
#include "core/PlayerDataHooks.h"
#include "core/SceneSingleton.h"
#include "data/GameConfig.h"
#include "data/GameSkillTemplate.h"
#include "data/LocalizationManager.h"
#include "data/MapcopyLevelTemplate.h"
#include "data/RolePropertyTemplate.h"
#include "data/TemplateDataManager.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/storage/Files.h"
#include "engine/storage/KeyValueStore.h"

namespace {

namespace fs = std::filesystem;

// The game's tables over a scratch copy of the content; the save it writes lands in memory
// where the system has a memory-backed folder.
class BattleData {
public:
    BattleData() {
        fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        path_ = base / "quorvane-battle-bench";
        fs::remove_all(path_);
        engine::Files::CopyFolder(QUORVANE_DEFAULT_CONTENT_DIR, path_.string());
        engine::Application::SetPersistentDataPath(path_.string());
        engine::KeyValueStore::Load((path_ / "keyvalues.json").string());
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
        engine::KeyValueStore::SetInt(LocalizationManager::LASTLANGUAGE, LocalizationManager::English);
        ok_ = TemplateDataManager::LoadAllTemplateData() && GameConfig::LoadConfig();
        PlayerDataHooks::HoldClock(1700000000);
        SceneSingletonRoot::Place();
    }
    ~BattleData() {
        GameMain::player.reset();
        TemplateDataManager::ClearAllTemplateData();
        GameConfig::ResetConfig();
        PlayerDataHooks::HoldClock(std::nullopt);
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    bool ok() const { return ok_; }

private:
    fs::path path_;
    bool ok_ = false;
};

PlayerData Barracks(int32_t level, int32_t perType) {
    PlayerData player;
    player.bag.InitBagGrids();
    for (int32_t i = 0; i < 4; ++i) {
        SoldierUpgradeInstance r = SoldierUpgradeInstance::Make(i, GameConfig::SoldierIds[i]);
        r.Level = level;
        r.soldierCount = perType;
        player.soldierUpgradeInstances.push_back(r);
    }
    for (const MapcopyLevelTemplate& t : MapcopyLevelTemplateManager::mapcopyLevels)
        player.mapcopylevels.push_back(std::make_shared<MapcopyLevelInstance>(t.id));
    return player;
}

PlayerData FixturePlayer() {
    PlayerData player = Barracks(1, 10);
    auto hero = std::make_shared<HeroData>();
    hero->templateId = 1000;
    hero->instanceId = 1;
    hero->level = 1;
    hero->quality = 3;
    hero->hp = 420;
    hero->attack = 34;
    hero->defense = 22;
    hero->crit = 10;
    hero->critSub = 8;
    hero->strength = hero->strengthMax = 100;
    player.herosData.push_back(hero);
    return player;
}

// A quality-5 hero of a kind at the level cap of its highest star, grown a step a level.
std::shared_ptr<HeroData> TopHero(int32_t kind, int32_t instanceId, int32_t weaponSkill) {
    const RolePropertyTemplate* t = RolePropertyTemplateManager::GetRoleInfoTemplate(kind);
    auto hero = std::make_shared<HeroData>(t->GetRoleData());
    hero->instanceId = instanceId;
    hero->stars = std::min<int32_t>(hero->starsLimit + 1,
                                    static_cast<int32_t>(GameConfig::HeroStarWithLevel.size()) - 1);
    int32_t steps = GameConfig::HeroStarWithLevel[static_cast<size_t>(hero->stars)] - hero->level;
    hero->level += steps;
    hero->hp += steps * hero->upgradeHp;
    hero->attack += steps * hero->upgradeAttack;
    hero->defense += steps * hero->upgradeDefense;
    hero->crit += steps * hero->upgradeCrit;
    hero->critSub += steps * hero->upgradeCritSub;
    // the first buff and debuff of its class, so every run fights with the same passives
    const auto& buffs = GameSkillTemplateManager::buffs[hero->clazz];
    const auto& debuffs = GameSkillTemplateManager::debuffs[hero->clazz];
    hero->skill1 = buffs.empty() ? 0 : buffs.front()->id;
    hero->skill2 = debuffs.empty() ? 0 : debuffs.front()->id;
    hero->skill3 = weaponSkill;
    return hero;
}

PlayerData LargestPlayer() {
    PlayerData player = Barracks(10, 1225);
    // four heroes lead the infantry, two each the other lines
    const int32_t kinds[] = {20050, 20150, 20050, 20150, 20250, 20250, 20350, 20450, 20550, 20550};
    const int32_t weapons[] = {3201, 3204, 3202, 3205, 3207, 3208, 3210, 3213, 3216, 3217};
    for (int32_t i = 0; i < 10; ++i) player.herosData.push_back(TopHero(kinds[i], i + 1, weapons[i]));
    return player;
}

void RunBattles(benchmark::State& state, PlayerData (*make)(), int32_t stageId,
                const std::map<int32_t, int32_t>& soldiers) {
    if (!benchsupport::StartHeadless()) {
        state.SkipWithError("no headless engine");
        return;
    }
    {
        BattleData data;
        if (!data.ok()) {
            state.SkipWithError("the content does not load");
            engine::Engine::Shutdown();
            return;
        }
        const PlayerData pristine = make();
        const MapcopyLevelTemplate* stage = MapcopyLevelTemplateManager::GetMapcopyLevelTemplate(stageId);
        std::vector<int32_t> team;
        for (const auto& hero : pristine.herosData) team.push_back(hero->instanceId);
        int64_t fights = 0, won = 0, saves = 0;
        for (auto _ : state) {
            GameMain::player = std::make_unique<PlayerData>(pristine);
            StageBattle battle(*GameMain::player);
            battle.savePlayer = [&saves] { ++saves; };
            if (!battle.Open(*stage, team, soldiers)) {
                state.SkipWithError("the battle does not open");
                break;
            }
            won += battle.RunToEnd() ? 1 : 0;
            fights += battle.CurrFigfhtIndex();
        }
        state.SetItemsProcessed(state.iterations());
        state.counters["battles/s"] =
            benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
        state.counters["fights"] =
            benchmark::Counter(static_cast<double>(fights), benchmark::Counter::kAvgIterations);
        state.counters["won"] =
            benchmark::Counter(static_cast<double>(won), benchmark::Counter::kAvgIterations);
        state.counters["saves"] =
            benchmark::Counter(static_cast<double>(saves), benchmark::Counter::kAvgIterations);
    }
    engine::Engine::Shutdown();
}

void BM_FixtureBattle(benchmark::State& state) { RunBattles(state, FixturePlayer, 2, {{0, 10}}); }
BENCHMARK(BM_FixtureBattle)->Unit(benchmark::kMicrosecond);

void BM_LargestBattle(benchmark::State& state) {
    RunBattles(state, LargestPlayer, 24, {{0, 1225}, {1, 1225}, {2, 1225}, {3, 1225}});
}
BENCHMARK(BM_LargestBattle)->Unit(benchmark::kMicrosecond);

}  // namespace
