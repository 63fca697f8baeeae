// The tutorial: reading the shipped scripts and a file of 20 guides of 500 steps;
// a guide of 500 steps that go on at once (run in a loop, so the stack stays flat);
// a frame of the interface without and with the tutorial's mask, a lit
// button, its border and its finger; and the same drawn over a city of 300
// buildings on the shipped map.
#include <benchmark/benchmark.h>

#include "BenchCity.h"
#include "BenchGame.h"

#include <cstdint>
#include <filesystem>
#include <iterator>
#include <string>

#include "city/CameraControl.h"
#include "core/GameDataManager.h"
#include "core/GameSetup.h"
#include "core/SceneSingleton.h"
#include "core/ui/UIManager.h"
#include "data/GuideUnit.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "mainscreen/MainScreenHud.h"
#include "mainscreen/UI_Guide.h"

namespace {

std::string LargeScripts() {
    std::string text = "<guides><catalog>";
    for (int g = 1; g <= 20; ++g) {
        text += "<guide id=\"" + std::to_string(g) + "\" name=\"g\"><steps>";
        for (int s = 0; s < 500; ++s)
            text +=
                "<step type=\"3\" stepString=\"Some words for the player.\" direction=\"4\" showGirl=\"6\" "
                "stepAfterCondition=\"3\" mapTilePoses=\"42,30\" animationScaleType=\"0\"/>";
        text += "</steps></guide>";
    }
    return text + "</catalog></guides>";
}

// The game's data and the town view's interface, once; again after a city benchmark,
// whose city shuts its engine down when it goes.
bool Ready() {
    static bool ready = false;
    if (ready && engine::Engine::initialized()) return true;
    ready = [] {
        if (!benchsupport::StartWithContent(std::filesystem::temp_directory_path() / "quorvane-guide-bench"))
            return false;
        core::RegisterGame();
        SceneSingletonRoot::Place();
        UIManager* ui = UIManager::Place();
        return ui && MainScreenHud::Place(ui);
    }();
    return ready;
}

// The build button lit with its border and the finger on it: what the player sees while
// the tutorial waits for a click.
GuideUnit LitBuildButton() {
    GuideUnit lit;
    lit.id = 2;
    GuideStepUnit click;
    click.stepType = UI_Guide::GUIDE_STEP_CLICKBTN;
    click.stepString = "UI_MainMenu_Bottom";
    click.buttonStr = "btnStructure";
    click.animationType = static_cast<int32_t>(UI_Guide::BorderType::Normal);
    GuideStepUnit finger;
    finger.stepType = UI_Guide::GUIDE_STEP_ADDANI;
    finger.posType = 1;
    finger.stepAfterCondition = 6;
    lit.steps = {click, finger};
    return lit;
}

void BM_LoadShippedScripts(benchmark::State& state) {
    if (!Ready()) return state.SkipWithError("no engine");
    for (auto _ : state) {
        auto loaded = GameDataManager::LoadGuideData();
        if (!loaded) return state.SkipWithError(loaded.error().c_str());
        benchmark::DoNotOptimize(GameDataManager::guideUnits.size());
    }
}
BENCHMARK(BM_LoadShippedScripts)->Unit(benchmark::kMicrosecond);

void BM_ParseTwentyGuidesOf500Steps(benchmark::State& state) {
    const std::string text = LargeScripts();
    std::map<int32_t, GuideUnit> guides;
    for (auto _ : state) {
        auto parsed = GuideScripts::Parse(text, "large.xml", guides);
        if (!parsed) return state.SkipWithError(parsed.error().c_str());
        benchmark::DoNotOptimize(guides.size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseTwentyGuidesOf500Steps)->Unit(benchmark::kMillisecond);

void BM_AChainOf500Steps(benchmark::State& state) {
    if (!Ready()) return state.SkipWithError("no engine");
    GuideUnit chain;
    chain.id = 2;
    GuideStepUnit next;
    next.stepType = UI_Guide::GUIDE_STEP_REMOVEBTN;  // nothing of its own, then the next at once
    chain.steps.assign(500, next);
    chain.steps.back().stepAfterCondition = 3;  // the last waits for the board
    GameDataManager::guideUnits[2] = chain;
    UIManager::Instance()->OpenUI(UI_Guide::UINAME);
    UI_Guide* guide = UI_Guide::Instance();
    if (!guide) return state.SkipWithError("no tutorial panel");
    for (auto _ : state) {
        guide->StartGuide(2);
        if (guide->guideProgress->currentGuideStepIndex != 499)
            return state.SkipWithError("the chain stopped");
    }
    state.SetItemsProcessed(state.iterations() * 500);
    UIManager::Instance()->CloseUI(UI_Guide::UINAME);
    engine::Engine::RunFrames(1);
}
BENCHMARK(BM_AChainOf500Steps)->Unit(benchmark::kMicrosecond);

// arg 0: no tutorial; 1: the mask with the build button lit, its border and finger.
void BM_AFrameOfTheInterface(benchmark::State& state) {
    if (!Ready()) return state.SkipWithError("no engine");
    UIManager* ui = UIManager::Instance();
    if (state.range(0) == 1) {
        GameDataManager::guideUnits[2] = LitBuildButton();
        ui->OpenUI(UI_Guide::UINAME);
        if (UI_Guide* guide = UI_Guide::Instance()) guide->StartGuide(2);
    }
    engine::Engine::RunFrames(2);
    for (auto _ : state) engine::Engine::RunFrames(1);
    ui->CloseUI(UI_Guide::UINAME);
    engine::Engine::RunFrames(1);
}
BENCHMARK(BM_AFrameOfTheInterface)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// 300 standing buildings of the plain and producing kinds in rows with 2000 road tiles, the
// town view's interface over them, the camera settled; drawn each frame.
class TutorialCity {
public:
    TutorialCity() : city_("quorvane-guide-city-bench", true) {
        if (!city_.ok()) return;
        ui_ = UIManager::Place();
        if (!ui_ || !MainScreenHud::Place(ui_)) {
            error_ = "no interface";
            return;
        }
        CameraControl::CreateCityCamera();
        if (!city_.LayRoads(15)) {
            error_ = city_.error();
            return;
        }
        const int32_t kinds[] = {100011, 100090, 100100, 100110, 100120, 100001, 100002, 100003};
        for (int i = 0; i < 300; ++i) {
            Structure* s = city_.Place(i, kinds[static_cast<size_t>(i) % std::size(kinds)]);
            if (!s) {
                error_ = city_.error();
                return;
            }
            s->SetControlState_Normal();
            s->SetBuildingState(StructureData::STATE_ANIM_NORMAL);
        }
        city_.Finish();
        // The camera's zoom settles and the map's chunks are drawn once.
        engine::Engine::RunFrames(120);
    }
    const std::string& error() const { return city_.ok() ? error_ : city_.error(); }
    UIManager* ui() const { return ui_; }

private:
    benchsupport::LargeCity city_;
    std::string error_;
    UIManager* ui_ = nullptr;
};

// arg 0: the city alone; 1: the tutorial's mask over it, the build button lit, its border
// and the finger.
void BM_ACityFrameUnderTheTutorial(benchmark::State& state) {
    TutorialCity city;
    if (!city.error().empty()) return state.SkipWithError(city.error().c_str());
    if (state.range(0) == 1) {
        GameDataManager::guideUnits[2] = LitBuildButton();
        city.ui()->OpenUI(UI_Guide::UINAME);
        UI_Guide* guide = UI_Guide::Instance();
        if (!guide) return state.SkipWithError("no tutorial panel");
        guide->StartGuide(2);
        if (!guide->isMode || !guide->selBtn.Get()) return state.SkipWithError("nothing is lit");
    }
    engine::Engine::SetDrawing(true);
    engine::Engine::RunFrames(2);
    for (auto _ : state) engine::Engine::RunFrame();
    state.counters["buildings"] = 300;
}
BENCHMARK(BM_ACityFrameUnderTheTutorial)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
