// Frame time of a full UI screen headless: 300 widgets (panels, icons in
// frames, buttons, bars) and 80 texts, drawn every frame; the same with every
// text changing each frame; the UI's own share of a frame (placing, layout,
// draw list); and one over-interface check. Headless frames are mostly the
// software rasterizer filling pixels.
#include <benchmark/benchmark.h>

#include "BenchEngine.h"

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/Builder.h"
#include "engine/ui/UISystem.h"

using namespace engine;
using namespace engine::ui;

namespace {

struct Screen {
    std::vector<Text*> texts;
    int widgets = 0;
};

// 16 cells of a grid panel (a frame, an icon, a quality border, five stars, a bar, its fill and a
// count) and 32 list rows (a row, its text, a button and its label): 306 graphics, 80 of them texts.
Screen BuildScreen() {
    Screen s;
    GameObject* root = MakeCanvas("UIRoot", 0)->gameObject();
    Image* left = MakePanel(root, "Grid", Place::At(Anchor::TopLeft, 940, 1040, 20, -20));
    GridLayoutGroup* grid = MakeGrid(left->gameObject(), "Cells", Place::Fill(20), {200, 230}, {20, 20}, 4);
    for (int i = 0; i < 16; ++i) {
        Image* cell = MakeImage(grid->gameObject(), "Cell", Place::Center(200, 230), "ui_panel_dark");
        MakeImage(cell->gameObject(), "Icon", Place::At(Anchor::Top, 120, 120, 0, -16),
                  "ui_icon_b" + std::to_string(i % 8));
        MakeImage(cell->gameObject(), "Frame", Place::At(Anchor::Top, 128, 128, 0, -12),
                  "ui_frame_q" + std::to_string(i % 6 + 1));
        MakeImage(cell->gameObject(), "Bar", Place::At(Anchor::Bottom, 170, 24, 0, 46), "ui_bar");
        MakeFill(cell->gameObject(), "Fill", Place::At(Anchor::Bottom, 170, 24, 0, 46), "ui_bar_fill",
                 Image::FillMethod::Horizontal, (i % 10) / 10.0f);
        for (int k = 0; k < 5; ++k)
            MakeImage(cell->gameObject(), "Star", Place::At(Anchor::TopLeft, 24, 24, 8 + 26.0f * k, -146),
                      "ui_toggle_check");
        s.texts.push_back(MakeText(cell->gameObject(), "Count", Place::At(Anchor::Bottom, 180, 36, 0, 6),
                                   "x" + std::to_string(i * 13), 26));
    }
    Image* right = MakePanel(root, "List", Place::At(Anchor::TopRight, 900, 1040, -20, -20));
    VerticalLayoutGroup* col = MakeColumn(right->gameObject(), "Rows", Place::Fill(20), 6);
    for (int i = 0; i < 32; ++i) {
        Image* row = MakeImage(col->gameObject(), "Row", Place::Center(0, 26), "ui_panel_parchment");
        s.texts.push_back(
            MakeText(row->gameObject(), "Name", Place::Fill(10, 0, 300, 0),
                     "Row " + std::to_string(i) + " <color=#2E7D4F>+" + std::to_string(i * 7) + "</color>",
                     20, Theme::Get().textDark, Anchor::Left));
        Button* b = MakeButton(row->gameObject(), "Go", Place::At(Anchor::Right, 120, 26, -4), "Go");
        s.texts.push_back(LabelOf(b));
    }
    std::vector<Graphic*> all;
    root->GetComponentsInChildren<Graphic>(all);
    s.widgets = static_cast<int>(all.size());
    return s;
}

void Start() { benchsupport::StartHeadless(); }

void Counters(benchmark::State& state, const Screen& s) {
    state.counters["widgets"] = s.widgets;
    state.counters["texts"] = static_cast<double>(s.texts.size());
    state.counters["graphics"] = UISystem::Instance()->lastDrawnGraphics();
    state.counters["draw_calls"] = Engine::device()->drawCallsThisFrame();
}

void BM_UiScreenStatic(benchmark::State& state) {
    Start();
    Screen s = BuildScreen();
    Engine::RunFrames(3);  // lay out, render the glyphs, upload the art
    for (auto _ : state) Engine::RunFrame();
    Counters(state, s);
    Engine::Shutdown();
}

void BM_UiScreenTextsChangingEveryFrame(benchmark::State& state) {
    Start();
    Screen s = BuildScreen();
    Engine::RunFrames(3);
    int n = 0;
    for (auto _ : state) {
        ++n;
        for (size_t i = 0; i < s.texts.size(); ++i) s.texts[i]->SetText(std::to_string((n + i) % 1000));
        Engine::RunFrame();
    }
    Counters(state, s);
    Engine::Shutdown();
}

// The UI's own work of a frame without the drawing: placing, layout, the draw list.
void BM_UiPrepare(benchmark::State& state) {
    Start();
    BuildScreen();
    Engine::RunFrames(3);
    for (auto _ : state) Canvas::ForceUpdateCanvases();
    Engine::Shutdown();
}

void BM_UiPointerOverCheck(benchmark::State& state) {
    Start();
    BuildScreen();
    Engine::RunFrames(3);
    float x = 0;
    for (auto _ : state) {
        x = x > 1270 ? 0 : x + 7;
        benchmark::DoNotOptimize(EventSystem::IsPointerOverUI({x, 300}));
    }
    Engine::Shutdown();
}

}  // namespace

BENCHMARK(BM_UiScreenStatic)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UiScreenTextsChangingEveryFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UiPrepare)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UiPointerOverCheck)->Unit(benchmark::kMicrosecond);
