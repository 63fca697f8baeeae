// The map editor on the shipped 60 x 60 map with every layer overlay drawn,
// headless: one frame of the whole map in view, one frame of a held 9 x 9 box
// fill, a save of the map file and a load of it.
#include <benchmark/benchmark.h>

#include "BenchEngine.h"

#include <filesystem>

#include "core/GameSetup.h"
#include "core/GameTools.h"
#include "devtools/DemoScenes.h"
#include "devtools/IsometricMapGenerator.h"
#include "devtools/WallEditor.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Settings.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;

// The editor with the shipped map open, every overlay built and the whole map in view.
IsometricMapGenerator* StartEditor() {
    fs::path dir = fs::temp_directory_path() / "quorvane-editor-bench";
    benchsupport::StartHeadless(1280, 720, (dir / "data").string());
    Settings::Set("mapeditor.dir", (dir / "maps").string());
    Settings::Set("mapeditor.open", std::string(QUORVANE_DEFAULT_CONTENT_DIR) + "/map.xml");
    Settings::Set("mapeditor.zoom", "60");
    core::RegisterGame();
    devtools::RegisterDeveloperScenes();
    SceneManager::LoadScene("mapeditor");
    Engine::RunFrames(3);
    IsometricMapGenerator* gen = IsometricMapGenerator::Instance();
    WallEditor* walls = WallEditor::Instance();
    if (!gen || !walls || gen->basicMap.size() != 60) return nullptr;
    gen->ChooseTile("map_tile_water_1");
    walls->LoadAradData(WallEditor::kAreaCount - 1);
    walls->LoadWallData();
    walls->LoadCollidersData();
    walls->LoadZS();
    for (const char* name : {"area", "wall", "collider", "zhuangshi"})
        if (GameObject* o = SceneManager::FindObject(name, true)) o->SetActive(true);
    Engine::RunFrames(1);
    return gen;
}

void StopEditor() {
    Engine::Shutdown();
    GameTools::mapdata = MapData{};
    Settings::Set("mapeditor.open", "");
    Settings::Set("mapeditor.zoom", "");
}

void BM_EditorFrameWithEveryOverlay(benchmark::State& state) {
    if (!StartEditor()) state.SkipWithError("the editor did not open the shipped map");
    for (auto _ : state) Engine::RunFrames(1);
    state.counters["objects"] = static_cast<double>(ObjectRegistry::LiveCount());
    StopEditor();
}
BENCHMARK(BM_EditorFrameWithEveryOverlay)->Unit(benchmark::kMillisecond);

void BM_EditorFrameOfAHeldNineByNineFill(benchmark::State& state) {
    IsometricMapGenerator* gen = StartEditor();
    if (!gen) {
        state.SkipWithError("the editor did not open the shipped map");
        StopEditor();
        return;
    }
    gen->btnClick_Fill(gen->btnFill.Get());
    gen->ResizeBrush(8, 8);
    // The left button held over the middle of the map.
    Vector3 middle = Camera::main()->WorldToScreenPoint(IsometricMapGenerator::CellPosition(30, 30));
    InputQueue::Push(InputEvent(InputEventType::PointerMove, {middle.x, middle.y}));
    InputQueue::Push(InputEvent(InputEventType::PointerDown, {middle.x, middle.y}));
    Engine::RunFrames(1);
    for (auto _ : state) Engine::RunFrames(1);
    if (gen->basicMap[30][30].spriteName != "map_tile_water_1") state.SkipWithError("the fill did not paint");
    StopEditor();
}
BENCHMARK(BM_EditorFrameOfAHeldNineByNineFill)->Unit(benchmark::kMillisecond);

void BM_EditorSaveTheMap(benchmark::State& state) {
    IsometricMapGenerator* gen = StartEditor();
    if (!gen) state.SkipWithError("the editor did not open the shipped map");
    for (auto _ : state)
        if (gen && !GameTools::SaveEditorMap("bench", gen->basicMap)) state.SkipWithError("the save failed");
    StopEditor();
}
BENCHMARK(BM_EditorSaveTheMap)->Unit(benchmark::kMillisecond);

void BM_EditorLoadTheMap(benchmark::State& state) {
    IsometricMapGenerator* gen = StartEditor();
    if (!gen || !GameTools::SaveEditorMap("bench", gen->basicMap)) state.SkipWithError("no map to load");
    for (auto _ : state) {
        if (gen && !gen->LoadMap("bench")) state.SkipWithError("the load failed");
        Engine::RunFrames(1);  // the replaced tiles and overlays go at the end of a frame
    }
    StopEditor();
}
BENCHMARK(BM_EditorLoadTheMap)->Unit(benchmark::kMillisecond);

}  // namespace
