#pragma once
// The quest registry's progress interface: every part of the game reports the
// player's actions here as a quest key and an amount.
//
// Until the quest system exists, AddQuestEvent only logs the report.
#include <cstdint>

#include "core/SceneSingleton.h"

class QuestionManager : public SceneSingleton<QuestionManager> {
public:
    const char* TypeName() const override { return "QuestionManager"; }
    // Hands the key and the amount to every live quest.
    void AddQuestEvent(int32_t id, int32_t count);
    // A technology research has finished.
    void AddTech(int32_t count);
    // A building has unlocked the product `itemId`.
    void AddOpenProduct(int32_t itemId);
};
