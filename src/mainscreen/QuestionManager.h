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
    // A hero's level rose.
    void AddHeroUpgrade(int32_t count);
    // A hero broke through to the next star.
    void AddHeroBreak(int32_t count);
    // `count` more heroes of that quality (0: any quality).
    void AddHaveHeroCount_Quality(int32_t quality, int32_t count);
    // `count` more heroes with that many stars.
    void AddHaveHeroCount_Star(int32_t star, int32_t count);
    // Items of that template went into the bag.
    void AddEventGameItem(int32_t itemId, int32_t count);
    // Equipment went into the bag: cloth, hat, shoes and weapons count apart.
    void AddEquip(int32_t equipId, int32_t count);
    // Items of that template were used from the bag.
    void AddUseBagItem(int32_t itemId, int32_t count);
};
