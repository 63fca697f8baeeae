#pragma once
// The quest panel's main tab: the current main quest's title, one row per
// goal (its name, progress, own reward and a button that claims it or takes
// the player where the goal is worked on) and the quest's final rewards with
// the claim-all button. Bound again to each main quest as the chain goes on;
// goal rows are made as needed and reused, surplus rows hidden.
//
// A goal row (a copy of `childQuestItem`, the grid's first child, named by
// its index): child 0 the numbered name, 1 the amount, 2 the reward caption,
// 3 the reward button (icon 0, amount 1), 4 the state button "btnMain"<i>
// (labels: 0 go-to, 1 claim, 2 state text), 5 the reward's quality frames.
// A final reward button: icon 0, amount 1, quality frames 2.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "mainscreen/QuestViews.h"

class QuestEventArgs;
class QuestionInstance;
class QuestCondition;

class QuestUIItemMain : public engine::Component, public QuestMainView {
public:
    const char* TypeName() const override { return "QuestUIItemMain"; }

    std::weak_ptr<QuestionInstance> quest;
    engine::Handle<engine::ui::Text> questName_Main;
    std::vector<engine::Handle<engine::ui::Button>> rewardBtns_Main;
    engine::Handle<engine::ui::Button> btnGetMain;
    engine::Handle<engine::GameObject> childQuestItem;  // the hidden goal row
    engine::Handle<engine::GameObject> childQuestGrid;
    engine::Handle<engine::GameObject> AwardPanel;

    void Awake() override;

    void Init(const QuestEventArgs& e);
    void SetChildQuest(engine::GameObject* row, const QuestCondition& condition, int32_t index);
    void SetChildItemState(int32_t index) override;
    void Modify(int32_t id, int32_t amount) override;
    void Finish(int32_t isFinish) override;
    void ClickChildRewardItem(int32_t index, const engine::ui::Button* button);
    void ClickRewardItem(int32_t index, const engine::ui::Button* button);
    void ClickGetReward();
    void ClickGetChildReward(int32_t index);
    // Opens the place where goal `index` is worked on; false when nothing opened.
    bool ProcessChildGotoUI(int32_t index);

    static bool CanGoToUI(int32_t triggerId);
    static bool CanGotoUISingleStructure(int32_t triggerId, int32_t param);

    // The goal rows made so far, in order, and their state buttons.
    const std::vector<engine::Handle<engine::GameObject>>& Rows() const { return childQuestItems; }
    engine::ui::Button* StateButton(int32_t index) const;

private:
    // The template's trigger and parameter of goal `index`; false without them.
    bool GoalTrigger(int32_t index, int32_t& trigger, int32_t& param) const;
    bool HasGoTo(int32_t index) const;
    void ShowFinalRewards(const QuestionInstance& q);

    std::vector<engine::Handle<engine::GameObject>> childQuestItems;
    std::vector<engine::Handle<engine::ui::Button>> btnsChildGetReward;
};
