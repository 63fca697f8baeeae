/*
 * Passes one shared report to each listening quest; the copied shared pointers also keep a quest
 * alive if its own Check removes it from the list.
 */
#include "mainscreen/QuestMesManager.h"

#include <memory>
#include <vector>

#include "core/GameMain.h"
#include "mainscreen/QuestEventArgs.h"
#include "mainscreen/QuestionInstance.h"

void QuestMesManager::Check(QuestEventArgs& e) {
    const PlayerData* player = GameMain::player.get();
    if (!player || player->questions.empty()) return;
    const std::vector<std::shared_ptr<QuestionInstance>> listeners = player->questions;
    for (const auto& quest : listeners)
        if (quest && quest->IsListening()) quest->Check(this, e);
}
