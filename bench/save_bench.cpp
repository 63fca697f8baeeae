// The whole local save of a large city (300 buildings, 2000 road tiles) with
// a player who owns a bit of everything: the text made in memory, the save
// written to "playerdata" and waited for, a frame with three changes (one
// save, its disk work beside the frame), the save read back into both records, and a whole
// login from that file on the shipped map: read, new day and time away, the
// city rebuilt one building per frame, saved and uploaded.
#include <benchmark/benchmark.h>

#include "BenchEngine.h"

#include <filesystem>
#include <memory>
#include <string>

#include "army/HeroData.h"
#include "city/MapBuildingManager.h"
#include "city/RoadNode.h"
#include "city/Structure.h"
#include "core/GameDataManager.h"
#include "core/GameMain.h"
#include "core/GameSaveSystem.h"
#include "core/GameSetup.h"
#include "core/LocalDataManager.h"
#include "core/PlayerDataHooks.h"
#include "core/ResourcesManager.h"
#include "core/SceneSingleton.h"
#include "data/BuildingTemplate.h"
#include "data/GameConfig.h"
#include "data/GameMuseumTemplate.h"
#include "data/GameQuestTemplate.h"
#include "data/LocalizationManager.h"
#include "data/MapcopyLevelTemplate.h"
#include "data/RolePropertyTemplate.h"
#include "data/TemplateDataManager.h"
#include "devtools/CityGameDemo.h"
#include "devtools/DemoScenes.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/records/JsonText.h"
#include "engine/records/RecordJson.h"
#include "engine/storage/Files.h"
#include "engine/storage/KeyValueStore.h"

namespace {

// A persistent folder with the game's content, the tables loaded, and a city and player built in it.
class LargeCity {
public:
    // `onMap`: every building and road tile on a cell of the shipped 60 x 60 map, the first a town hall.
    explicit LargeCity(bool onMap = false)
        : path_(std::filesystem::temp_directory_path() / "quorvane-save-bench"), onMap_(onMap) {
        std::filesystem::remove_all(path_);
        engine::Files::CopyFolder(QUORVANE_DEFAULT_CONTENT_DIR, path_.string());
        engine::Application::SetPersistentDataPath(path_.string());
        engine::KeyValueStore::Load((path_ / "keyvalues.json").string());
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
        engine::KeyValueStore::SetInt(LocalizationManager::LASTLANGUAGE, LocalizationManager::English);
        ok_ = TemplateDataManager::LoadAllTemplateData() && GameConfig::LoadConfig();
        PlayerDataHooks::HoldClock(1700000000);
        if (ok_) Build();
    }
    ~LargeCity() {
        GameDataManager::gameData = GameData{};
        GameMain::player.reset();
        PlayerDataHooks::HoldClock(std::nullopt);
        TemplateDataManager::ClearAllTemplateData();
        GameConfig::ResetConfig();
        engine::KeyValueStore::Close();
        std::filesystem::remove_all(path_);
    }
    bool ok() const { return ok_; }

private:
    void Build() {
        const int32_t kinds[] = {100011, 100225, 100227, 100030, 100040,
                                 100050, 100060, 100070, 100080, 100090};
        for (int32_t i = 0; i < 300; ++i) {
            auto building = std::make_shared<StructureData>();
            building->InitBuildData(onMap_ && i == 0 ? 100210 : kinds[i % 10]);
            // On the map: 30 x 10 footprints of 2 x 2 side by side in the first 20 rows.
            building->mapX = onMap_ ? i % 30 * 2 : i % 60;
            building->mapY = onMap_ ? i / 30 * 2 + 1 : i / 60 * 3;
            if (const BuildingTemplate* t = building->GetBuildingTemplate())
                building->resourceName = t->sceneModel;
            building->curItemProduceTime = 12.5f + static_cast<float>(i) * 0.1f;
            building->depot.Add(101 + i % 5, 20 + i % 50);
            building->car.AddDepot(101 + i % 5, 7);
            GameDataManager::buildings().push_back(building);
        }
        GameDataManager::buildings()[0]->StructurName = "市政厅|Quorvane";
        for (int32_t i = 0; i < 2000; ++i)
            GameDataManager::roadList().push_back(std::make_shared<RoadNodeSerialize>(
                onMap_ ? RoadNodeSerialize::Make(i % 60, i / 60 + 20, i % 3, "road_0101")
                       : RoadNodeSerialize::Make(i % 100, i / 100 + 40, i % 3, "road_0101")));

        GameMain::player = std::make_unique<PlayerData>();
        PlayerData& player = *GameMain::player;
        player.bag.InitBagGrids();
        for (int32_t i = 0; i < 30; ++i) {
            auto hero = std::make_shared<HeroData>(
                RolePropertyTemplateManager::GetRoleInfoTemplate(1000)->GetRoleData());
            hero->instanceId = i + 1;
            hero->name = "英雄 " + std::to_string(i);
            hero->equipIds[2] = std::make_shared<GameItem>(1, 100 + i, 2003);
            player.herosData.push_back(hero);
        }
        for (size_t i = 0; i < player.bag.grids.size(); ++i) {
            player.bag.grids[i].item =
                std::make_shared<GameItem>(0, static_cast<int32_t>(i + 1), 101 + static_cast<int32_t>(i % 5));
            player.bag.grids[i].count = 999;
        }
        for (const GameQuestTemplate& quest : GameQuestTemplateManager::questtemplates)
            player.questions.push_back(std::make_shared<QuestionInstance>(quest.id));
        for (const ChapterConfig& chapter : MapcopyLevelTemplateManager::mapcopyChapters)
            for (int32_t level : chapter.GetLevelIds())
                player.mapcopylevels.push_back(std::make_shared<MapcopyLevelInstance>(level));
        for (const GameMuseumTemplate& museum : MuseumTemplateManager::gameMuseumTemplates)
            player.museumItems.push_back(MuseumItemData::Make(museum));
        player.GoldcoinAverageValue = 0.1f;
    }

    std::filesystem::path path_;
    bool onMap_ = false;
    bool ok_ = false;
};

void BM_SaveText(benchmark::State& state) {
    LargeCity city;
    if (!city.ok()) {
        state.SkipWithError("content did not load");
        return;
    }
    size_t bytes = 0;
    for (auto _ : state) {
        std::string text = GameDataManager::GetStructuresJson();
        text += '|';
        engine::RecordJson::AppendTo(text, *GameMain::player);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveText)->Unit(benchmark::kMillisecond);

// The whole write, waited for: the text, the temporary file, its flush to disk and the
// rename (what quitting and losing focus wait for).
void BM_WriteSaveAndWait(benchmark::State& state) {
    LargeCity city;
    if (!city.ok()) {
        state.SkipWithError("content did not load");
        return;
    }
    for (auto _ : state) {
        GameDataManager::SavePlayerData();
        GameDataManager::FlushSave();
    }
}
BENCHMARK(BM_WriteSaveAndWait)->Unit(benchmark::kMillisecond);

// Counts the saves whose text is made (one line each).
struct WriteCounter {
    int writes = 0;
    WriteCounter() { engine::Log::SetSink(&WriteCounter::Take, this); }
    ~WriteCounter() { engine::Log::SetSink(nullptr, nullptr); }
    static void Take(engine::LogLevel, std::string_view text, void* user) {
        if (text.find("SavePlayerData <<<") != std::string_view::npos)
            ++static_cast<WriteCounter*>(user)->writes;
    }
};

// One frame of the running game with three changes in it: gold spent, the bag filled and a
// building's record changed, each asking for the save. The frame's end makes the save's text once and
// hands it to the writer; the disk work runs beside the frames (waited for between
// iterations, outside the time). writes_per_frame: 1.
void BM_FrameWithThreeChanges(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "quorvane-frame-bench";
    std::filesystem::remove_all(dir);
    benchsupport::StartHeadless(640, 360, dir.string());
    engine::Engine::SetDrawing(false);
    GameSaveSystem::Install();
    {
        LargeCity city;
        if (!city.ok()) {
            state.SkipWithError("content did not load");
        } else {
            PlayerData& player = *GameMain::player;
            StructureData& building = *GameDataManager::buildings().back();
            WriteCounter counter;
            int frames = 0;
            for (auto _ : state) {
                player.AddGoldCoin(-1, false, false);
                player.bag.AddGameItem(101, 1, false);
                ++building.TempValue;
                GameDataManager::SavePlayerData();
                engine::Engine::RunFrame();
                ++frames;
                state.PauseTiming();
                GameDataManager::WaitForSaveWrite();
                state.ResumeTiming();
            }
            state.counters["writes_per_frame"] = frames ? static_cast<double>(counter.writes) / frames : 0;
        }
    }
    engine::Engine::Shutdown();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FrameWithThreeChanges)->Unit(benchmark::kMillisecond);

void BM_LoadSave(benchmark::State& state) {
    LargeCity city;
    if (!city.ok()) {
        state.SkipWithError("content did not load");
        return;
    }
    std::string text =
        GameDataManager::GetStructuresJson() + "|" + engine::RecordJson::Write(*GameMain::player);
    for (auto _ : state) {
        size_t bar = engine::JsonText::FindOutsideStrings(text, '|');
        auto gameData = engine::RecordJson::Read<GameData>(std::string_view(text).substr(0, bar));
        auto player = engine::RecordJson::Read<PlayerData>(std::string_view(text).substr(bar + 1));
        if (!gameData || !player) {
            state.SkipWithError("the save did not read back");
            break;
        }
        benchmark::DoNotOptimize(gameData->buildings.size() + player->herosData.size());
    }
}
BENCHMARK(BM_LoadSave)->Unit(benchmark::kMillisecond);

// The objects a rebuild put on the map, removed so that the next login starts from a bare map.
void ClearCityObjects() {
    for (const auto& b : GameDataManager::buildings())
        if (Structure* object = b ? b->GetStructure() : nullptr)
            engine::GameObject::DestroyImmediate(object->gameObject());
    for (const auto& road : GameDataManager::roadList())
        if (RoadNode* tile = road ? road->GetRoadNode() : nullptr)
            engine::GameObject::DestroyImmediate(tile->gameObject());
    GameDataManager::gameData = GameData{};
    GameMain::player.reset();
}

void BM_LoginFromSave(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "quorvane-login-bench";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    benchsupport::StartHeadless(1280, 720, dir.string());
    engine::Engine::SetDrawing(false);  // the logic alone
    core::RegisterGame();
    devtools::RegisterDeveloperScenes();
    SceneSingletonRoot::Place();
    engine::Settings::Set("gameServer", "http://127.0.0.1:9");  // uploads are refused at once
    {
        LargeCity city(true);
        if (!city.ok()) {
            state.SkipWithError("content did not load");
        } else if (auto loaded = devtools::LoadLikeTheLaunch(); !loaded) {
            state.SkipWithError(("the launch's loads failed: " + loaded.error()).c_str());
        } else {
            engine::Log::SetConsoleLevel(engine::LogLevel::Error);
            // Tiles of a road template the map knows.
            const std::string straight = MapBuildingManager::Instance().GetRoadSpriteName(0, "1010");
            for (const auto& road : GameDataManager::roadList()) road->resourceName = straight;
            GameDataManager::SavePlayerData();
            GameDataManager::FlushSave();  // on disk before the login reads it
            GameDataManager::gameData = GameData{};
            GameMain::player.reset();
            int frames = 0;
            for (auto _ : state) {
                std::string text = LocalDataManager::ReadFile(GameDataManager::GAMEDATAFILENAME);
                if (!GameDataManager::InitStructureNew(text)) {
                    state.SkipWithError("the save did not read back");
                    break;
                }
                for (frames = 0; GameDataManager::IsRebuilding() && frames < 1000; ++frames)
                    engine::Engine::RunFrame();
                state.PauseTiming();
                ClearCityObjects();
                state.ResumeTiming();
            }
            state.counters["frames"] = frames;
        }
    }
    ResourcesManager::Clear();
    MapBuildingManager::ResetInstance();
    engine::Engine::Shutdown();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LoginFromSave)->Unit(benchmark::kMillisecond);

}  // namespace
