// The shipped 60 x 60 city map, headless: building it from map.xml (read,
// layers, tile objects, trees, masks and walls of a new player), and one
// frame of it under the city camera at the closest and the farthest zoom.
#include <benchmark/benchmark.h>

#include "BenchEngine.h"

#include <filesystem>

#include "city/CameraControl.h"
#include "city/CameraManager.h"
#include "city/MapBuildingManager.h"
#include "core/PackagedResources.h"
#include "core/ResourcesManager.h"
#include "data/AreaExtend.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RenderSystem.h"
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

bool BuildMap() {
    MapBuildingManager& map = MapBuildingManager::Instance();
    if (!ResourcesManager::LoadMapInitData()) return false;
    map.CreateMapParent();
    if (!map.LoadMapEditorData() || !map.GenerateTileMap()) return false;
    map.GenerateArea(0);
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

}  // namespace

BENCHMARK(BM_BuildCityMapFromFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CityMapFrameClosestZoom)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CityMapFrameFarthestZoom)->Unit(benchmark::kMillisecond);
