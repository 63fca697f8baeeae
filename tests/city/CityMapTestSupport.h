#pragma once
// A headless engine with the game's packaged resources and a city map built
// the way the launch builds it: from the shipped content (map.xml and the
// area records copied into the data folder) or from a small map made in the
// test. Every table of the map and the resources starts empty and is emptied
// again afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "city/MapBuildingManager.h"
#include "city/MapData.h"
#include "core/PackagedResources.h"
#include "core/ResourcesManager.h"
#include "data/AreaExtend.h"
#include "engine/storage/Files.h"
#include "support/HeadlessEngine.h"

namespace testsupport {

class CityMapTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ResetTables();
        PackagedResources::Register();
    }
    void TearDown() override {
        ResetTables();
        EngineTest::TearDown();
    }
    static void ResetTables() {
        ResourcesManager::Clear();
        MapBuildingManager::ResetInstance();
        AreaExtendTemplateManager::areaextends.Clear();
    }
    std::filesystem::path DataFolder() const { return engine_->dir().path(); }
    void CopyContentFile(const std::string& name) {
        engine::Files::CopyFolder(QUORVANE_DEFAULT_CONTENT_DIR, DataFolder().string(), {name});
    }
    // The launch's map steps over the data folder's files; false (with the reason logged by gtest) on a
    // failure.
    bool LoadMapSteps() {
        if (auto s = ResourcesManager::LoadResources(); !s) return Fail(s.error());
        if (auto s = ResourcesManager::LoadMapInitData(); !s) return Fail(s.error());
        MapBuildingManager& map = MapBuildingManager::Instance();
        map.CreateMapParent();
        if (auto s = map.LoadMapEditorData(); !s) return Fail(s.error());
        if (auto s = map.GenerateTileMap(); !s) return Fail(s.error());
        return true;
    }
    // The shipped map with the shipped area records, laid out for an open-area index.
    bool BuildContentMap(int32_t openAreaIndex) {
        CopyContentFile("map.xml");
        CopyContentFile("areaextend.json");
        if (auto s = AreaExtendTemplateManager::LoadAreaExtendData(); !s) return Fail(s.error());
        if (!LoadMapSteps()) return false;
        MapBuildingManager::Instance().GenerateArea(openAreaIndex);
        return true;
    }
    // A map record of R x C grass tiles, everything in area 0, no walls, colliders or trees.
    static MapData SmallMap(int rows, int columns, int wallLayers = 1) {
        MapData m;
        auto grid = [&](int32_t v) { return MapData::Grid<int32_t>(rows, std::vector<int32_t>(columns, v)); };
        m.map =
            MapData::Grid<TileInfo>(rows, std::vector<TileInfo>(columns, TileInfo("map_tile_ground_1", 0)));
        m.areaData = grid(0);
        m.wallsData = std::vector<MapData::Grid<int32_t>>(wallLayers, grid(-1));
        m.colliders = grid(0);
        m.buildings = "100210," + std::to_string(rows / 2) + "," + std::to_string(columns / 2);
        m.zhuangshi = grid(-1);
        return m;
    }
    // Writes the record as the data folder's "map.xml" and builds it (no area records).
    bool BuildMap(const MapData& m, int32_t openAreaIndex = 0) {
        WriteFile(DataFolder() / "map.xml", m.Write());
        if (!LoadMapSteps()) return false;
        MapBuildingManager::Instance().GenerateArea(openAreaIndex);
        return true;
    }

private:
    static bool Fail(const std::string& error) {
        ADD_FAILURE() << error;
        return false;
    }
};

}  // namespace testsupport
