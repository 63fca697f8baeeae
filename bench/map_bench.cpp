// The shipped 60 x 60 city map, headless at 1280x720: building it from map.xml
// (read, layers, tile objects, trees, masks and walls of a new player), one
// frame of it under the city camera at the closest and the farthest zoom; and
// a full city on it (every area open, 300 placeholder buildings, 2000 road
// tiles) at the closest, a middle and the farthest zoom (the city's default),
// drawn through the cached map layers and drawing everything each frame as
// before, side by side, standing still and panning by one tile a frame.
#include <benchmark/benchmark.h>

#include "BenchEngine.h"

#include <filesystem>

#include "city/CameraControl.h"
#include "city/CameraManager.h"
#include "city/MapBuildingManager.h"
#include "core/PackagedResources.h"
#include "core/ResourcesManager.h"
#include "data/AreaExtend.h"
#include "data/GameConfig.h"
#include "devtools/FullCity.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RenderSystem.h"
#include "engine/Settings.h"
#include "engine/StaticLayerCache.h"
#include "engine/storage/Files.h"

using namespace engine;

namespace {

// A headless engine whose data folder holds the shipped map and area records.
void StartEngine() {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / "quorvane-map-bench";
    Files::CopyFolder(QUORVANE_DEFAULT_CONTENT_DIR, dir.string(), {"map.xml", "areaextend.json"});
    benchsupport::StartHeadless(1280, 720, dir.string());
    ResourcesManager::Clear();
    MapBuildingManager::ResetInstance();
    PackagedResources::Register();
    AreaExtendTemplateManager::areaextends.Clear();
    AreaExtendTemplateManager::LoadAreaExtendData();
    ResourcesManager::LoadResources();
}

bool BuildMap(bool full = false) {
    MapBuildingManager& map = MapBuildingManager::Instance();
    if (!ResourcesManager::LoadMapInitData()) return false;
    map.CreateMapParent();
    if (!map.LoadMapEditorData() || !map.GenerateTileMap()) return false;
    map.GenerateArea(full ? devtools::EveryAreaOpen() : 0);
    return true;
}

void StopEngine() {
    ResourcesManager::Clear();
    MapBuildingManager::ResetInstance();
    Engine::Shutdown();
}

void BM_BuildCityMapFromFile(benchmark::State& state) {
    StartEngine();
    for (auto _ : state)
        if (!BuildMap()) state.SkipWithError("the shipped map did not build");
    state.counters["objects"] = static_cast<double>(ObjectRegistry::LiveCount());
    StopEngine();
}

void FrameAtZoom(benchmark::State& state, float size) {
    StartEngine();
    if (!BuildMap()) {
        state.SkipWithError("the shipped map did not build");
        StopEngine();
        return;
    }
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->AddComponent<Camera>();
    camObj->AddComponent<CameraControl>();
    CameraManager::Instance().Init();
    Camera::main()->orthographicSize = size;
    Engine::RunFrames(2);  // upload the art
    for (auto _ : state) Engine::RunFrame();
    state.counters["draw_calls"] = Engine::device()->drawCallsThisFrame();
    state.counters["renderers"] = RenderSystem::lastDrawnCount();
    StopEngine();
}

void BM_CityMapFrameClosestZoom(benchmark::State& state) {
    FrameAtZoom(state, CameraManager::cameraScale_Max);
}
void BM_CityMapFrameFarthestZoom(benchmark::State& state) {
    FrameAtZoom(state, CameraManager::cameraScale_Min);
}

// state.range(0): the zoom in tenths; range(1): the cache on (1) or off (0); range(2): pan (1) or stand.
void BM_FullCityFrame(benchmark::State& state) {
    const float zoom = static_cast<float>(state.range(0)) / 10;
    const bool cache = state.range(1) != 0, pan = state.range(2) != 0;
    StartEngine();
    Settings::Set("render.cacheMap", cache ? "true" : "false");
    devtools::FullCity city;
    if (!BuildMap(true) || (city = devtools::LayFullCity()).roads.size() != 2000) {
        state.SkipWithError("the full city did not build");
        StopEngine();
        return;
    }
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    Camera* camera = camObj->AddComponent<Camera>();
    camObj->AddComponent<CameraControl>();
    CameraManager::Instance().Init();
    camera->orthographicSize = zoom;
    Engine::RunFrames(2);  // upload the art, fill the cache
    // Panning: a tile's width a frame to the right across the middle of the map, over
    // and over (what it saw last has long left the cache when it comes round again).
    const Vector3 start = camObj->position();
    const float reach = 60;
    float along = -reach;
    int chunksDrawn = 0, frames = 0;
    for (auto _ : state) {
        if (pan) {
            along = along + GameConfig::TileWidth > reach ? -reach : along + GameConfig::TileWidth;
            camObj->SetPosition(start + Vector3{along, 0, 0});
        }
        Engine::RunFrame();
        chunksDrawn += StaticLayerCache::lastFrame().chunksDrawn;
        ++frames;
    }
    state.counters["renderers"] = RenderSystem::lastDrawnCount();
    state.counters["chunks_drawn_per_frame"] = frames ? static_cast<double>(chunksDrawn) / frames : 0;
    Settings::Set("render.cacheMap", "true");
    city = {};
    StopEngine();
}

void FullCityArgs(benchmark::internal::Benchmark* b) {
    b->ArgNames({"zoom10", "cache", "pan"});
    for (int pan : {0, 1})
        for (int zoom : {50, 115, 180})
            for (int cache : {0, 1}) b->Args({zoom, cache, pan});
}

}  // namespace

BENCHMARK(BM_BuildCityMapFromFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullCityFrame)->Apply(FullCityArgs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CityMapFrameClosestZoom)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CityMapFrameFarthestZoom)->Unit(benchmark::kMillisecond);
