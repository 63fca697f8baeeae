// The tavern's offer and its countdown.
#include <algorithm>

#include "army/ActorsManager.h"
#include "city/BuildingKinds.h"
#include "core/ui/UIManager.h"
#include "data/TavernConfig.h"
#include "data/TemplateDataManager.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "mainscreen/UI_Guide.h"
#include "panels/UI_build_tavern.h"

void Jiuguan::RandomHeros(StructureData& tavern) {
    JiuguanData& data = tavern.jiuguanData;
    // The old offer goes before the configuration is checked, so without one the tavern is left
    // with no heroes and its countdown as it was.
    data.ClearHeros();
    const TavernConfig* config = TemplateDataManager::tavernConfig.get();
    if (!config || config->qualityOpenInfo.empty()) {
        engine::Log::Error("tavern " + std::to_string(tavern.instanceId) +
                           ": no hero qualities for any level");
        return;
    }
    // Levels count from 1 and rows from 0, so level 3 reads row 2. Level 0 or below reads row 0.
    size_t row = static_cast<size_t>(std::max(0, tavern.level - 1));
    if (row >= config->qualityOpenInfo.size()) {
        engine::Log::Error("tavern " + std::to_string(tavern.instanceId) + ": no hero qualities for level " +
                           std::to_string(tavern.level) + "; the last level's are taken");
        row = config->qualityOpenInfo.size() - 1;
    }
    const TavernQualityOpenInfo& info = config->qualityOpenInfo[row];
    data.currentTime = data.RefreshInterval();
    UI_Guide* guide = UI_Guide::Instance();
    const bool guideHero = guide && guide->isGuide && guide->guideProgress &&
                           guide->guideProgress->currentGuideId == kGuideHeroGuideId;
    // Read once before the loop: if it gives 40, the three heroes become 40, 41 and 42, replacing
    // whatever id spawning set.
    const int32_t first = ActorsManager::GetHeroNewInstanceId();
    for (int32_t i = 0; i < kOfferedHeroes; ++i) {
        auto hero = i == 0 && guideHero ? ActorsManager::SpawnGuideHero()
                                        : ActorsManager::SpawnHero(info.qualityMin, info.ratio);
        hero->instanceId = first + i;
        data.AddHero(std::move(hero));
    }
}

void Jiuguan::Advance(StructureData& tavern, int32_t seconds) {
    if (seconds <= 0) return;
    JiuguanData& data = tavern.jiuguanData;
    if (seconds < data.currentTime) {
        data.currentTime -= seconds;
        return;
    }
    // Past the run-out: one new offer, and the countdown from 1200 less what went on after it.
    const int32_t interval = data.RefreshInterval();
    // With 100 seconds left and 1500 passing, 1400 remain after the run-out; 1400 % 1200 is 200,
    // so the new countdown is 1000. However many intervals went by, a single offer is rolled.
    const int64_t after = static_cast<int64_t>(seconds) - std::max(0, data.currentTime);
    RandomHeros(tavern);
    // RandomHeros restarts the full interval itself, so the shortened countdown has to be written
    // after it.
    data.currentTime = interval - static_cast<int32_t>(after % interval);
}

void Jiuguan::ChangeDayProcess(StructureData& tavern) {
    tavern.jiuguanData.refreshCount = 0;
    // RandomHeros returns before setting the countdown when the configuration is missing; setting
    // it here covers that case too.
    tavern.jiuguanData.currentTime = tavern.jiuguanData.RefreshInterval();
    RandomHeros(tavern);
}

void Jiuguan::updateOwn() {
    StructureData& data = Data();
    if (data.State_Animation != STATE_ANIM_NORMAL && data.State_Animation != STATE_ANIM_UPGRADING) return;
    delay += engine::Time::deltaTime();
    if (delay < 1) return;
    // Frame times gather until a second is full, and only whole seconds are spent: 1.3 spends 1
    // and carries 0.3 over, so no time is lost.
    const int32_t whole = static_cast<int32_t>(delay);
    delay -= static_cast<float>(whole);
    // Must be read before Advance rewrites currentTime. It is true exactly when Advance rolls a
    // new offer, so an open panel is refreshed only then.
    const bool rolls = whole >= data.jiuguanData.currentTime;
    Advance(data, whole);
    if (rolls)
        if (UI_build_tavern* panel = UI_build_tavern::Instance()) panel->SetHeroInfos();
}

void Jiuguan::OpenStructureUI() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    ui->OpenUI(UI_build_tavern::UINAME);
    if (UI_build_tavern* panel = UI_build_tavern::Instance()) panel->Init(this);
}
