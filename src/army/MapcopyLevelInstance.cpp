/*
 * Runs one stage's idle battle as a small state machine: SetOnhookState makes the changes between
 * open, running and over, along with their effects on heroes, rewards, events and the save. While
 * running, time is used up by frames, by time away or by a skip, and each way turns elapsed
 * seconds into weighted drops merged into the rewards. Whichever way uses up the last second moves
 * the battle to over, where heroes and rewards wait until it is set back to open.
 */
#include "army/MapcopyLevelInstance.h"

#include <cmath>
#include <string>

#include "army/HeroData.h"
#include "core/EventCenter.h"
#include "core/LoadedGame.h"
#include "core/MathTools.h"
#include "core/PlayerDataHooks.h"
#include "data/GameConfig.h"
#include "data/MapcopyLevelTemplate.h"
#include "engine/Log.h"

namespace {

// The whole seconds of a timer (never negative).
int64_t WholeSeconds(float seconds) { return seconds > 0 ? static_cast<int64_t>(std::floor(seconds)) : 0; }

void SetHeroesState(const std::vector<int32_t>& heroIds, GameConfig::HeroWorkState state) {
    PlayerData* player = LoadedGame::Current().player.get();
    if (!player) return;
    // Heroes that have left the player since are skipped.
    for (int32_t id : heroIds)
        if (auto hero = player->GetHero(id)) hero->SetHeroState(state);
}

}  // namespace

const MapcopyLevelTemplate* MapcopyLevelInstance::Template() const {
    return MapcopyLevelTemplateManager::GetMapcopyLevelTemplate(templateId);
}

void MapcopyLevelInstance::SetLockState(int32_t _lockstate,
                                        const std::vector<std::shared_ptr<MapcopyLevelInstance>>& stages) {
    lockState = _lockstate;
    if (_lockstate != LOCKSTATE_PASSLEVEL) return;
    engine::Log::Info("解锁一下难度关卡");
    const MapcopyLevelTemplate* t = Template();
    // An unlockLevelId of -1 means that passing this stage unlocks nothing.
    if (!t || t->unlockLevelId == -1) return;
    for (const auto& next : stages)
        if (next && next->templateId == t->unlockLevelId) {
            if (next->lockState == LOCKSTATE_LOCK) next->lockState = LOCKSTATE_UNLOCK;
            return;
        }
    // Reached only when the list holds no record of the next stage;
    // MapCopyManager::AddMissingStages unlocks it when it adds the record at a later login.
    engine::Log::Info("没有在 GameMain.player.mapcopylevels 找到关卡挂机数据");
}

void MapcopyLevelInstance::SetOnhookState(int32_t _state, int32_t _time, std::vector<int32_t> _heroIds) {
    if (lockState != LOCKSTATE_PASSLEVEL) return;
    onhookState = _state;
    switch (_state) {
        case ONHOOKSTATE_ONHOOKING:
            time = _time;
            ActionNodeTime = OnHookStartTime = PlayerDataHooks::GetCurrentTime();
            heroIds = std::move(_heroIds);
            // Reads the member, since the parameter has just been moved from.
            SetHeroesState(heroIds, GameConfig::HeroWorkState::Onhook);
            break;
        case ONHOOKSTATE_ONHOOKOVER:
            time = 0;
            ActionNodeTime = 0;
            rewardDropIntervalTime = 0;
            EventCenter::Broadcast<int32_t>(EventCenter::EventType::OnhookFinish, templateId);
            break;
        case ONHOOKSTATE_OPEN:
            time = 0;
            ActionNodeTime = 0;
            rewardDropIntervalTime = 0;
            // The heroes must be released before the list is cleared, as their ids are known only
            // from it.
            SetHeroesState(heroIds, GameConfig::HeroWorkState::Rest);
            heroIds.clear();
            rewards.clear();
            EventCenter::Broadcast<int32_t>(EventCenter::EventType::OnhookFinish, templateId);
            break;
        default:
            break;
    }
    PlayerDataHooks::SavePlayerData();
}

void MapcopyLevelInstance::ProcessDrop() {
    const MapcopyLevelTemplate* t = Template();
    if (!t || t->HangupProduceItems().empty()) {
        // The stage stays as saved; it only gives nothing until the data names its drops again.
        if (!dropRefusalLogged)
            engine::Log::Warning("stage " + std::to_string(templateId) +
                                 (t ? ": no idle drops in its data; the idle battle drops nothing"
                                    : ": no such stage in the data; the idle battle drops nothing"));
        dropRefusalLogged = true;
        return;
    }
    const std::vector<MapCopyOwn>& drops = t->HangupProduceItems();
    std::vector<int32_t> weights;
    weights.reserve(drops.size());
    for (const MapCopyOwn& d : drops) weights.push_back(d.weight);
    int32_t index = MathTools::Inder(weights);
    // A negative index means nothing was drawn, and it must not reach the cast below.
    if (index < 0) return;
    const MapCopyOwn& drawn = drops[static_cast<size_t>(index)];
    // A repeated item raises its entry's count: draws of 2 and 3 of one item leave a single entry
    // of 5.
    for (OnhookGrid& grid : rewards)
        if (grid.itemId == drawn.id) {
            grid.count += drawn.count;
            return;
        }
    rewards.emplace_back(drawn.id, drawn.count);
}

void MapcopyLevelInstance::ProcessDrops(int64_t count) {
    for (int64_t i = 0; i < count; ++i) ProcessDrop();
}

void MapcopyLevelInstance::FinishWithRest() {
    // With 40 seconds left and 5.5 on the drop timer, n is 45, which gives 3 drops at 15 seconds
    // each. The drops come before the state change because that sets both timers to 0.
    const int64_t n = static_cast<int64_t>(time) + WholeSeconds(rewardDropIntervalTime);
    ProcessDrops(n / GameConfig::OnhookIntervalTime);
    SetOnhookState(ONHOOKSTATE_ONHOOKOVER);
}

void MapcopyLevelInstance::CheckOfflineTime(int32_t offlinesecs) {
    if (offlinesecs != 0 && onhookState == ONHOOKSTATE_ONHOOKING) {
        // Widened to 64 bits so that the subtraction cannot overflow.
        if (static_cast<int64_t>(time) - offlinesecs <= 0) {
            FinishWithRest();
        } else {
            time -= offlinesecs;
            // With 100 seconds left, 50 away and 12.4 on the drop timer, e is 62: 4 drops, 2
            // seconds carried over and 50 left to run. The fraction of a second is lost.
            const int64_t e = WholeSeconds(rewardDropIntervalTime) + offlinesecs;
            ProcessDrops(e / GameConfig::OnhookIntervalTime);
            rewardDropIntervalTime = static_cast<float>(e % GameConfig::OnhookIntervalTime);
        }
    }
    PlayerDataHooks::SavePlayerData();
}

void MapcopyLevelInstance::AbsSpeedUp(int32_t addtime) {
    if (onhookState == ONHOOKSTATE_ONHOOKING) {
        if (static_cast<int64_t>(time) - addtime <= 0) {
            FinishWithRest();
        } else {
            time -= addtime;
            // Counts the skipped seconds alone, so a skip of 40 gives 2 drops and leaves the drop
            // timer as it was.
            ProcessDrops(addtime / GameConfig::OnhookIntervalTime);
        }
    }
    PlayerDataHooks::SavePlayerData();
}

bool MapcopyLevelInstance::IsCanShowAbs() const {
    // Time is 0 once the battle is over or open, so only one with seconds left gets as far as the
    // clock check.
    if (time == 0) return false;
    return static_cast<int64_t>(PlayerDataHooks::GetCurrentTime()) - OnHookStartTime >
           GameConfig::OnhookSpeedupLimit;
}

// Expects a running battle, which AdvanceOnhooks checks before each call.
void MapcopyLevelInstance::updateStateOnhooking(float deltaTime) {
    delay += deltaTime;
    if (delay >= 1.0f) {
        --time;
        // Restarts from 0 without the excess: with frames of 0.4 seconds, the third reaches 1.2
        // and counts as one second.
        delay = 0;
        ActionNodeTime = PlayerDataHooks::GetCurrentTime();
        if (time <= 0) SetOnhookState(ONHOOKSTATE_ONHOOKOVER);
    }
    rewardDropIntervalTime += deltaTime;
    if (rewardDropIntervalTime >= static_cast<float>(GameConfig::OnhookIntervalTime)) {
        rewardDropIntervalTime = 0;
        ProcessDrop();
        // Countdown steps alone do not save, so between drops the stored time lags behind the
        // running one.
        PlayerDataHooks::SavePlayerData();
    }
}
