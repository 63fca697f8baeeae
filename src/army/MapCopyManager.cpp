/*
 * Keeps the player's list of stage records in step with the stage data and drives their idle
 * battles. InitLevels fills or completes the list and applies the time away, and AdvanceOnhooks
 * then moves the running battles on by frame time. Starting and stopping go through the record's
 * SetOnhookState, which does the state change and the saving. The records live in the player, so
 * the methods look them up afresh and do nothing while no player is loaded.
 */
#include "army/MapCopyManager.h"

#include <algorithm>
#include <string>

#include "army/MapcopyLevelInstance.h"
#include "core/AnalyticsEvents.h"
#include "core/EventCenter.h"
#include "core/GameDataManager.h"
#include "core/LoadedGame.h"
#include "data/MapcopyLevelTemplate.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace {

PlayerData* Player() { return LoadedGame::Current().player.get(); }

}  // namespace

void MapCopyManager::InitLevels(int32_t offlinesecs) {
    PlayerData* player = Player();
    if (!player) return;
    if (player->mapcopylevels.empty()) {
        for (const ChapterConfig& chapter : MapcopyLevelTemplateManager::mapcopyChapters) {
            bool first = true;
            for (int32_t stageId : chapter.GetLevelIds()) {
                auto stage = std::make_shared<MapcopyLevelInstance>(stageId);
                // Unlocking only sets this record's own state; the list passed along is searched
                // only when a stage is passed, so it may still be incomplete here.
                if (first) stage->SetLockState(MapcopyLevelInstance::LOCKSTATE_UNLOCK, player->mapcopylevels);
                first = false;
                player->mapcopylevels.push_back(std::move(stage));
            }
        }
        // New records have no idle battle running, so there is no time away to apply.
        return;
    }
    // Runs before the catch-up loop because it appends to the list, which would invalidate that
    // loop's iterators.
    AddMissingStages();
    for (const auto& stage : player->mapcopylevels)
        if (stage) stage->CheckOfflineTime(offlinesecs);
    // Sent once all records have caught up, with 0 in place of a stage id; a battle that ended
    // during the catch-up has already sent its own.
    EventCenter::Broadcast<int32_t>(EventCenter::EventType::OnhookFinish, 0);
}

// Needs a loaded player, which InitLevels has checked before calling.
void MapCopyManager::AddMissingStages() {
    PlayerData& player = *Player();
    // Stages the player has passed name the ones they unlock.
    std::vector<int32_t> unlockedByPassed;
    // A stage may have been passed while the one it unlocks had no record yet, so that unlock has
    // to be made up from the passed stages here.
    for (const auto& stage : player.mapcopylevels)
        if (stage && stage->lockState == MapcopyLevelInstance::LOCKSTATE_PASSLEVEL)
            if (const MapcopyLevelTemplate* t = stage->Template())
                unlockedByPassed.push_back(t->unlockLevelId);
    int32_t added = 0;
    for (const ChapterConfig& chapter : MapcopyLevelTemplateManager::mapcopyChapters) {
        bool first = true;
        for (int32_t stageId : chapter.GetLevelIds()) {
            const bool isFirst = first;
            first = false;
            bool present = false;
            // Searches the growing list, so a stage id met twice in the chapters still gets one
            // record.
            for (const auto& stage : player.mapcopylevels)
                if (stage && stage->templateId == stageId) {
                    present = true;
                    break;
                }
            if (present) continue;
            auto stage = std::make_shared<MapcopyLevelInstance>(stageId);
            if (isFirst || std::find(unlockedByPassed.begin(), unlockedByPassed.end(), stageId) !=
                               unlockedByPassed.end())
                stage->lockState = MapcopyLevelInstance::LOCKSTATE_UNLOCK;
            player.mapcopylevels.push_back(std::move(stage));
            ++added;
        }
    }
    if (added > 0)
        engine::Log::Info("stages: " + std::to_string(added) +
                          " stages of the data were not in the save; added to the player's list");
}

std::shared_ptr<MapcopyLevelInstance> MapCopyManager::GetMapcopy(int32_t templateId) {
    PlayerData* player = Player();
    if (!player) return nullptr;
    return player->GetMapcopy(templateId);
}

bool MapCopyManager::StartOnhook(int32_t templateId, std::vector<int32_t> heroIds, int32_t time) {
    auto stage = GetMapcopy(templateId);
    if (!stage) return false;
    if (!stage->CanOnhook()) {
        engine::Log::Info("当前该关卡的状态无法挂机");
        return false;
    }
    // CanOnhook has made sure the stage is passed and open; SetOnhookState would silently ignore a
    // stage not passed and would restart a running battle.
    stage->SetOnhookState(MapcopyLevelInstance::ONHOOKSTATE_ONHOOKING, time, std::move(heroIds));
    return true;
}

void MapCopyManager::StopOnhook(int32_t templateId) {
    auto stage = GetMapcopy(templateId);
    if (!stage) return;
    // Only a passed stage that is already open falls through to the log line. A stage not passed
    // goes on too, but SetOnhookState turns it away unchanged.
    if (stage->lockState != MapcopyLevelInstance::LOCKSTATE_PASSLEVEL ||
        stage->onhookState != MapcopyLevelInstance::ONHOOKSTATE_OPEN) {
        stage->SetOnhookState(MapcopyLevelInstance::ONHOOKSTATE_OPEN);
        return;
    }
    engine::Log::Info("当前该关卡并非挂机状态");
}

// Call it before StopOnhook, which empties the reward list read here.
void MapCopyManager::GetOnHookRewardToBag(int32_t insId) {
    auto stage = GetMapcopy(insId);
    PlayerData* player = Player();
    if (!stage || !player) return;
    for (const OnhookGrid& grid : stage->rewards) {
        engine::Log::Info(">>>>>>>>>>>>>>>>>>>>>>: " + std::to_string(grid.itemId) + "  " +
                          std::to_string(grid.count));
        player->AddBag(grid.itemId, grid.count, false, true);
    }
    AnalyticsEvents::TrackOnhook_GetReward(stage->templateId);
    GameDataManager::SavePlayerData();
}

void MapCopyManager::Update() { AdvanceOnhooks(engine::Time::deltaTime()); }

void MapCopyManager::AdvanceOnhooks(float deltaTime) {
    PlayerData* player = Player();
    if (!player || player->mapcopylevels.empty()) return;
    // Ending a battle broadcasts OnhookFinish from inside this loop, so a listener must not add or
    // remove stage records.
    for (const auto& stage : player->mapcopylevels)
        if (stage && stage->lockState == MapcopyLevelInstance::LOCKSTATE_PASSLEVEL &&
            stage->onhookState == MapcopyLevelInstance::ONHOOKSTATE_ONHOOKING)
            stage->updateStateOnhooking(deltaTime);
}
