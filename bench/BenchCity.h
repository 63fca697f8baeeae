#pragma once
// A large city on the shipped 60 x 60 map, as the city benchmarks measure it: the
// game's content loaded as the launch loads it in a fresh folder, drawing off, a new
// player; buildings in rows of 20 three cells apart, a road row under each row and a
// road column in each gap, the rest of the road tiles a block below the last row.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BenchEngine.h"
#include "city/MapBuildingManager.h"
#include "city/RoadNode.h"
#include "city/Structure.h"
#include "city/StructureData.h"
#include "core/GameDataManager.h"
#include "core/GameMain.h"
#include "core/GameSetup.h"
#include "core/LoadedGame.h"
#include "core/PlayerDataHooks.h"
#include "core/ResourcesManager.h"
#include "core/SceneSingleton.h"
#include "data/BuildingTemplate.h"
#include "data/LocalizationManager.h"
#include "devtools/ScratchData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/storage/Files.h"
#include "engine/storage/KeyValueStore.h"

namespace benchsupport {

class LargeCity {
public:
    // `name` names the scratch folder under the temporary directory; `drawing` keeps the
    // engine drawing its frames.
    explicit LargeCity(const std::string& name, bool drawing = false)
        : dir_(std::filesystem::temp_directory_path() / name) {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        StartHeadless(1280, 720, dir_.string());
        if (!drawing) engine::Engine::SetDrawing(false);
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
    }
    ~LargeCity() {
        PlayerDataHooks::HoldClock(std::nullopt);
        devtools::ForgetLoadedGame();
        MapBuildingManager::ResetInstance();
        engine::Engine::Shutdown();
        std::filesystem::remove_all(dir_);
    }
    LargeCity(const LargeCity&) = delete;
    LargeCity& operator=(const LargeCity&) = delete;

    // Lays `tiles` road tiles for `rows` rows of buildings; `kindOf(n)` gives the n-th
    // tile's road kind. Returns false (and says why) when fewer fit.
    bool LayRoads(
        int rows, int tiles = 2000, const std::function<int(int)>& kindOf = [](int) { return 0; }) {
        MapBuildingManager& map = MapBuildingManager::Instance();
        const std::string tile = map.GetRoadSpriteName(0, "0000");
        int laid = 0;
        auto road = [&](int x, int y) {
            if (laid >= tiles || !map.CanBuild({static_cast<float>(x), static_cast<float>(y)})) return;
            auto record =
                std::make_shared<RoadNodeSerialize>(RoadNodeSerialize::Make(x, y, kindOf(laid), tile));
            if (!record->InitRoadNode()) return;
            GameDataManager::AddRoadNode(record);
            ++laid;
        };
        for (int k = 0; k < rows; ++k) {
            for (int x = 0; x < 60; ++x) road(x, 3 * k + 2);
            for (int j = 0; j < 20; ++j)
                for (int dy = 0; dy < 2; ++dy) road(3 * j + 2, 3 * k + dy);
        }
        for (int y = 3 * rows; laid < tiles && y < 60; ++y)
            for (int x = 0; x < 60; ++x) road(x, y);
        if (laid == tiles) return true;
        error_ = "only " + std::to_string(laid) + " road tiles fit";
        return false;
    }

    // Places the i-th building of the rows (20 a row) from template `templateId`.
    Structure* Place(int i, int32_t templateId) {
        return PlaceAtCell(templateId, i % 20 * 3, i / 20 * 3 + 1);
    }

    // Places a building of template `templateId` at the cell.
    Structure* PlaceAtCell(int32_t templateId, int x, int y) {
        MapBuildingManager& map = MapBuildingManager::Instance();
        const BuildingTemplate* t = StructureTemplateManager::GetBuildingData(templateId);
        Structure* s = t ? Structure::CreateModel(t->sceneModel) : nullptr;
        if (!s) {
            error_ = "no model for building " + std::to_string(templateId);
            return nullptr;
        }
        s->InitBuildData(t->id);
        const engine::Vector3 p = map.GetWorldPosByMapXY(x, y);
        s->gameObject()->SetParent(map.GetMapParent());
        s->gameObject()->SetPosition(p);
        s->Data().SetStructureData({static_cast<float>(x), static_cast<float>(y)}, p, s->BuildingName());
        s->UpdateGridFlag();
        GameDataManager::buildings().push_back(s->structureData);
        return s;
    }

    // Every building placed: the roads' state and routes as after a road change.
    void Finish() { GameDataManager::CheckAllRoadsState(); }

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    const std::filesystem::path& dir() const { return dir_; }

private:
    std::filesystem::path dir_;
    std::string error_;
};

}  // namespace benchsupport
