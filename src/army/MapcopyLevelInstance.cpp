#include "army/MapcopyLevelInstance.h"

#include <string>

#include "data/MapcopyLevelTemplate.h"
#include "engine/Log.h"

const MapcopyLevelTemplate* MapcopyLevelInstance::Template() const {
    return MapcopyLevelTemplateManager::GetMapcopyLevelTemplate(templateId);
}

void MapcopyLevelInstance::SetLockState(int32_t _lockstate,
                                        const std::vector<std::shared_ptr<MapcopyLevelInstance>>& stages) {
    lockState = _lockstate;
    if (_lockstate != LOCKSTATE_PASSLEVEL) return;
    engine::Log::Info("解锁一下难度关卡");
    const MapcopyLevelTemplate* t = Template();
    if (!t || t->unlockLevelId == -1) return;
    for (const auto& next : stages)
        if (next && next->templateId == t->unlockLevelId) {
            if (next->lockState == LOCKSTATE_LOCK) next->lockState = LOCKSTATE_UNLOCK;
            return;
        }
    engine::Log::Info("没有在 GameMain.player.mapcopylevels 找到关卡挂机数据");
}

void MapcopyLevelInstance::CheckOfflineTime(int32_t seconds) {
    engine::Log::Info("stage " + std::to_string(templateId) + ": " + std::to_string(seconds) +
                      " s away, not caught up (the idle battles are not built yet)");
}
