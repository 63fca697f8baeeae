// Frame time of a 120x120 tile map plus 300 sprites, headless, at the
// closest and the farthest camera zoom.
#include <benchmark/benchmark.h>

#include "BenchEngine.h"

#include <filesystem>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Placeholders.h"
#include "engine/Resources.h"
#include "engine/SpriteRenderer.h"

using namespace engine;

namespace {

// Hands the camera back through the reference so that the caller can set the zoom. The placeholder
// rules are added before the sprites with those names are loaded.
void BuildCity(Camera*& cam) {
    Placeholders::AddRule("bench_tile",
                          MakeStyle(PlaceholderShape::Tile, 360, 180, Color::FromHex(0x6E8B4E)));
    Placeholders::AddRule("bench_building_*", MakeStyle(PlaceholderShape::Block, 360, 320));
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->SetLocalPosition({0, 0, -10});
    cam = camObj->AddComponent<Camera>();
    GameObject* map = GameObject::Create("Map");
    auto* batch = map->AddComponent<SpriteBatchRenderer>();
    SpritePtr tile = Resources::LoadSprite("bench_tile");
    const int n = 120;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) batch->Add({tile, {(i + j - n) * 1.8f, (i - j) * 0.9f}});
    for (int k = 0; k < 300; ++k) {
        // The pair repeats after 120 steps, so buildings share cells: k = 5 and k = 125 both give
        // (65, 95).
        int i = (k * 37) % n, j = (k * 91) % n;
        GameObject* b = GameObject::Create("b", map);
        float y = (i - j) * 0.9f - 0.9f;
        // Depth grows with height on the map: y = 0 gives z = 50 and y = 10 gives about 57.3.
        b->SetLocalPosition({(i + j - n) * 1.8f, y, y * 0.7265425f + 50});
        b->AddComponent<SpriteRenderer>()->sprite =
            Resources::LoadSprite("bench_building_" + std::to_string(k % 12));
    }
}

void FrameAtZoom(benchmark::State& state, float orthographicSize) {
    benchsupport::StartHeadless();
    Camera* cam = nullptr;
    BuildCity(cam);
    // Set before the warm-up frames, so that they already draw the view being measured.
    cam->orthographicSize = orthographicSize;
    Engine::RunFrames(2);  // upload the art
    for (auto _ : state) Engine::RunFrame();
    // Read before Shutdown, while the device still exists; it tells of the last frame only.
    state.counters["draw_calls"] = Engine::device()->drawCallsThisFrame();
    Engine::Shutdown();
}

void BM_FrameClosestZoom(benchmark::State& state) { FrameAtZoom(state, 5); }
// 18 against 5 shows 3.6 times the height, so about 13 times the area.
void BM_FrameFarthestZoom(benchmark::State& state) { FrameAtZoom(state, 18); }

}  // namespace

BENCHMARK(BM_FrameClosestZoom)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameFarthestZoom)->Unit(benchmark::kMillisecond);
