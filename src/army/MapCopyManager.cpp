#include "army/MapCopyManager.h"

#include <string>

#include "engine/Log.h"

void MapCopyManager::InitLevels(int32_t offlinesecs) {
    engine::Log::Info("stages: " + std::to_string(offlinesecs) +
                      " s away not handed to the stages (the stages are not built yet)");
}
