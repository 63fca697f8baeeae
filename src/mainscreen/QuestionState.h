#pragma once
// What the quest system holds for one loaded game (LoadedGame::quests): the
// registry of live quests by id and the registry's three events. The quests
// that hear reports are the player's own quest list, in its order (see
// QuestMesManager); the managers on the scene's singleton root only reach here.
#include <cstdint>
#include <map>
#include <memory>

#include "mainscreen/QuestEventArgs.h"

class QuestionInstance;

struct QuestionState {
    // The live quests by id: the same objects as PlayerData::questions.
    std::map<int32_t, std::shared_ptr<QuestionInstance>> dictionary;
    QuestEvent getEvent;     // a quest was registered
    QuestEvent finishEvent;  // raised by nothing
    QuestEvent rewardEvent;  // one reward to hand over
};
