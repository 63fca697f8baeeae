#pragma once
// A quest of the player's that adds up what the quests hear under one key,
// for tests of the parts that report to the quests (a player record is made
// when there is none, and dropped again with the probe):
//
//   testsupport::QuestProbe research(22);
//   timer->StartTechnologyTimer(2.5f, &tech); ...
//   EXPECT_EQ(research.heard(), 1);   // one report of amount 1
//
// Totals (prosperity, water, steam) keep the largest heard instead.
#include <cstdint>
#include <limits>
#include <memory>

#include "core/GameMain.h"
#include "core/PlayerData.h"
#include "mainscreen/QuestionInstance.h"

namespace testsupport {

class QuestProbe {
public:
    explicit QuestProbe(int32_t key) : quest_(std::make_shared<QuestionInstance>()) {
        if (!GameMain::player) {
            GameMain::player = std::make_unique<PlayerData>();
            madePlayer_ = true;
        }
        quest_->questId = NextId();
        quest_->questType = 2;  // a growing quest counts its one condition
        QuestCondition c;
        c.id = key;
        c.targetAmount = std::numeric_limits<int32_t>::max();
        c.isFinish = 1;
        quest_->questConditions.push_back(c);
        GameMain::player->AddQuestion(quest_);
    }
    ~QuestProbe() {
        if (madePlayer_)
            GameMain::player.reset();
        else if (GameMain::player)
            GameMain::player->RemoveQuestion(quest_->questId);
    }
    QuestProbe(const QuestProbe&) = delete;
    QuestProbe& operator=(const QuestProbe&) = delete;
    int32_t heard() const { return quest_->questConditions[0].nowAmount; }

private:
    static int32_t NextId() {
        static int32_t next = 880000;
        return ++next;
    }
    std::shared_ptr<QuestionInstance> quest_;
    bool madePlayer_ = false;
};

}  // namespace testsupport
