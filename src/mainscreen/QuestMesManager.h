#pragma once
// The message hub of the quests: a report goes to every quest that hears
// reports, which are the player's quests in the order of the player's list
// (a quest joins it with the save or PlayerData::AddQuestion and leaves it
// with PlayerData::RemoveQuestion):
//
//   QuestEventArgs e; e.id = 16; e.amount = 1;
//   QuestMesManager::Instance()->Check(e);   // every quest's Check, in list order
//
// Delivery walks a copy of the list taken when it begins, so a quest added or
// removed on the way neither hears the rest of this report twice nor is lost
// while it is being counted.
#include "core/SceneSingleton.h"

class QuestEventArgs;

class QuestMesManager : public SceneSingleton<QuestMesManager> {
public:
    const char* TypeName() const override { return "QuestMesManager"; }
    void Check(QuestEventArgs& e);
};
