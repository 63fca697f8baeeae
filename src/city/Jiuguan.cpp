#include "city/Jiuguan.h"

#include "army/ActorsManager.h"
#include "data/TavernConfig.h"
#include "data/TemplateDataManager.h"
#include "mainscreen/UI_Guide.h"

void Jiuguan::RandomHeros(StructureData& tavern) {
    JiuguanData& data = tavern.jiuguanData;
    data.ClearHeros();
    const TavernConfig* config = TemplateDataManager::tavernConfig.get();
    const size_t row = static_cast<size_t>(std::max(0, tavern.level - 1));
    if (!config || row >= config->qualityOpenInfo.size()) {
        engine::Log::Error("tavern " + std::to_string(tavern.instanceId) + ": no hero qualities for level " +
                           std::to_string(tavern.level));
        return;
    }
    const TavernQualityOpenInfo& info = config->qualityOpenInfo[row];
    data.currentTime = data.RefreshInterval();
    UI_Guide* guide = UI_Guide::Instance();
    const bool guideHero = guide && guide->isGuide && guide->guideProgress &&
                           guide->guideProgress->currentGuideId == kGuideHeroGuideId;
    const int32_t first = ActorsManager::GetHeroNewInstanceId();
    for (int32_t i = 0; i < kOfferedHeroes; ++i) {
        auto hero = i == 0 && guideHero ? ActorsManager::SpawnGuideHero()
                                        : ActorsManager::SpawnHero(info.qualityMin, info.ratio);
        hero->instanceId = first + i;
        data.AddHero(std::move(hero));
    }
}
