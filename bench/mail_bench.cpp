// The mail box at 1000 mails of 3 attachments each: the list answer taken
// (read, sorted, counted for the red point), the mail panel's rows built on
// its first and its last page, and one claim of a 10-attachment mail with the
// save it writes at once, of a city of 300 buildings and 2000 road tiles.
#include <benchmark/benchmark.h>

#include "BenchGame.h"

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "core/GameDataManager.h"
#include "core/GameMain.h"
#include "core/GameSetup.h"
#include "core/LoadedGame.h"
#include "core/PlayerDataHooks.h"
#include "core/SceneSingleton.h"
#include "core/ui/UIManager.h"
#include "data/GameConfig.h"
#include "data/LocalizationManager.h"
#include "data/TemplateDataManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/storage/Files.h"
#include "engine/storage/KeyValueStore.h"
#include "mainscreen/MailManager.h"
#include "mainscreen/MainScreenHud.h"
#include "mainscreen/UI_mail.h"

namespace {

// 1000 mails, newest first once sorted, each with gold, a manual and a sword.
std::string LargeBox(int mails) {
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < mails; ++i)
        list.push_back(
            {{"mailId", "m" + std::to_string(i)},
             {"mailType", 1 + i % 3},
             {"mailState", i % 5},
             {"mailTime", std::to_string(1700000000000LL + (i * 7919 % mails) * 1000)},
             {"attachmentItems",
              {{{"itemId", 269}, {"count", 100}},
               {{"itemId", 401}, {"count", 2}},
               {{"itemId", 2001}, {"count", 1}}}},
             {"cdKey", i % 3 == 2 ? nlohmann::json("CODE-" + std::to_string(i)) : nlohmann::json(nullptr)},
             {"name", "n"},
             {"sender", "Town Clerk"},
             {"content", "Line one\\nline two"},
             {"title", "Mail " + std::to_string(i)}});
    return nlohmann::json{{"mailbox", list}}.dump();
}

// The town view on a headless engine with the game's content, over a city of
// 300 buildings and 2000 road tiles, posts going where nothing listens.
class MailCity {
public:
    MailCity() : path_(std::filesystem::temp_directory_path() / "quorvane-mail-bench") {
        ok_ = benchsupport::StartWithContent(path_);
        if (!ok_) return;
        engine::Settings::Set("gameServer", "http://127.0.0.1:9");
        core::RegisterGame();
        SceneSingletonRoot::Place();
        MainScreenHud::Place(UIManager::Place());
        engine::Engine::RunFrames(2);

        const int32_t kinds[] = {100011, 100225, 100227, 100030, 100040,
                                 100050, 100060, 100070, 100080, 100090};
        for (int32_t i = 0; i < 300; ++i) {
            auto building = std::make_shared<StructureData>();
            building->InitBuildData(kinds[i % 10]);
            building->mapX = i % 60;
            building->mapY = i / 60 * 3;
            building->resourceName = "building_" + std::to_string(kinds[i % 10]);
            building->depot.Add(101 + i % 5, 20 + i % 50);
            GameDataManager::buildings().push_back(building);
        }
        for (int32_t i = 0; i < 2000; ++i)
            GameDataManager::roadList().push_back(std::make_shared<RoadNodeSerialize>(
                RoadNodeSerialize::Make(i % 100, i / 100 + 40, i % 3, "road_0101")));
        GameMain::player = std::make_unique<PlayerData>();
        GameMain::player->bag.InitBagGrids();
    }
    ~MailCity() {
        if (engine::Engine::initialized()) engine::Engine::Shutdown();
        LoadedGame::Forget();
        PlayerDataHooks::HoldClock(std::nullopt);
        TemplateDataManager::ClearAllTemplateData();
        GameConfig::ResetConfig();
        LocalizationManager::ResetInstance();
        engine::Settings::Set("gameServer", "");
        std::filesystem::remove_all(path_);
    }
    bool ok() const { return ok_; }
    UI_mail* OpenPanel() {
        UIManager::Instance()->OpenUI(UI_mail::UINAME);
        engine::Engine::RunFrames(2);  // the panel's own fetch fails at once
        return UI_mail::Instance();
    }

private:
    std::filesystem::path path_;
    bool ok_ = false;
};

void BM_InitAllMaillNew(benchmark::State& state) {
    MailCity city;
    if (!city.ok()) return state.SkipWithError("content did not load");
    const std::string box = LargeBox(1000);
    for (auto _ : state) {
        if (!MailManager::InitAllMaillNew(box)) return state.SkipWithError("the box did not read");
        benchmark::DoNotOptimize(MailManager::allMaillInstance.data());
    }
    state.counters["bytes"] = static_cast<double>(box.size());
}
BENCHMARK(BM_InitAllMaillNew)->Unit(benchmark::kMillisecond);

// Page 1 or page 100 of 1000 mails.
void BM_UpdateWindow(benchmark::State& state) {
    MailCity city;
    if (!city.ok()) return state.SkipWithError("content did not load");
    UI_mail* panel = city.OpenPanel();
    if (!panel || !MailManager::InitAllMaillNew(LargeBox(1000)))
        return state.SkipWithError("no panel or box");
    panel->currPage = static_cast<int32_t>(state.range(0));
    for (auto _ : state) panel->UpdateWindow(false);
    state.counters["rows"] = static_cast<double>(panel->MailList->childCount());
}
BENCHMARK(BM_UpdateWindow)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond);

// Ten attachments claimed: the items handed over, the save of the large city written, the upload sent.
void BM_ClaimTenAttachments(benchmark::State& state) {
    MailCity city;
    if (!city.ok()) return state.SkipWithError("content did not load");
    UI_mail* panel = city.OpenPanel();
    if (!panel || !MailManager::InitAllMaillNew(LargeBox(1000)))
        return state.SkipWithError("no panel or box");
    const int32_t items[] = {269, 270, 401, 402, 403, 404, 421, 424, 2001, 2002};
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto mail = std::make_shared<MailInstance>();
        mail->mailId = "claim-" + std::to_string(n++);
        mail->mailType = 2;
        mail->mailState = 3;
        mail->mailTime = "1700000000000";
        for (int32_t id : items) mail->attachmentItems.emplace_back(id, 1);
        MailManager::allMaillInstance.push_back(mail);
        panel->currSelectMailIns = mail;
        GameMain::player->bag.InitBagGrids();
        GameMain::player->claimedMailIds.clear();
        state.ResumeTiming();
        panel->ClickGetRewardItems();
        state.PauseTiming();
        engine::Engine::RunFrame();  // the refused uploads come back
        state.ResumeTiming();
    }
    state.counters["save_bytes"] = static_cast<double>(std::filesystem::file_size(
        std::filesystem::temp_directory_path() / "quorvane-mail-bench" / "playerdata"));
}
BENCHMARK(BM_ClaimTenAttachments)->Unit(benchmark::kMillisecond);

}  // namespace
