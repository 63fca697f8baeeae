/*
 * Subscribes to quest rewards for as long as the component lives and puts each one into the
 * current player's bag; without a player the reward is dropped.
 */
#include "mainscreen/QuestNotification.h"

#include "core/GameMain.h"
#include "data/GameEquipTemplate.h"
#include "data/GameItemTemplate.h"
#include "engine/Log.h"
#include "mainscreen/QuestEventArgs.h"
#include "mainscreen/QuestionManager.h"

namespace {
// Awake and OnDestroy both build their delegate here, since listeners are matched by equality:
// removal needs the same object and method that were added.
QuestEvent::Listener Listener(QuestNotification* self) {
    return QuestEvent::Listener::Member(self, &QuestNotification::OnReward);
}
}  // namespace

void QuestNotification::Awake() { QuestionManager::AddRewardListener(Listener(this)); }

void QuestNotification::OnDestroy() { QuestionManager::RemoveRewardListener(Listener(this)); }

void QuestNotification::OnReward(const void*, QuestEventArgs& e) {
    PlayerData* player = GameMain::player.get();
    if (!player) return;
    if (!ItemTemplateManager::GetGameItemTemplate(e.id) &&
        !GameEquipTemplateManager::GetGameEquipTemplate(e.id))
        engine::Log::Warning("quest reward " + std::to_string(e.id) + " x" + std::to_string(e.amount) +
                             " names no item or equipment; nothing handed over");
    player->AddBag(e.id, e.amount, true, true);
}
