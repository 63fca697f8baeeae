#include "army/MapCopyManager.h"

#include <string>

#include "army/MapcopyLevelInstance.h"
#include "core/GameMain.h"
#include "core/PlayerData.h"
#include "data/MapcopyLevelTemplate.h"
#include "engine/Log.h"

void MapCopyManager::InitLevels(int32_t offlinesecs) {
    PlayerData* player = GameMain::player.get();
    if (!player) return;
    if (player->mapcopylevels.empty()) {
        for (const ChapterConfig& chapter : MapcopyLevelTemplateManager::mapcopyChapters) {
            bool first = true;
            for (int32_t stageId : chapter.GetLevelIds()) {
                auto stage = std::make_shared<MapcopyLevelInstance>(stageId);
                if (first) stage->SetLockState(MapcopyLevelInstance::LOCKSTATE_UNLOCK, player->mapcopylevels);
                first = false;
                player->mapcopylevels.push_back(std::move(stage));
            }
        }
        return;
    }
    engine::Log::Info("stages: " + std::to_string(offlinesecs) +
                      " s away not handed to the stages (the idle battles are not built yet)");
}

std::shared_ptr<MapcopyLevelInstance> MapCopyManager::GetMapcopy(int32_t templateId) {
    PlayerData* player = GameMain::player.get();
    if (!player) return nullptr;
    return player->GetMapcopy(templateId);
}
