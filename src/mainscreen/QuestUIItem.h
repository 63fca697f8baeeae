#pragma once
// One row of the quest panel's daily and growing tabs: the quest's name with
// its progress, up to three rewards and the claim button. A copy of the
// panel's hidden row template, made when its quest registers and named by
// the quest's id.
//
// Layout read by position: btnGet's child 0 is the claim label and child 1
// the claimed label (`awarded`); the row's child 1 is the reward caption;
// each reward button has its icon as child 0 and its amount as child 1.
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

class QuestUIItem : public engine::ComponentT<QuestUIItem>, public QuestRowView {
public:
    const char* TypeName() const override { return "QuestUIItem"; }

    std::weak_ptr<QuestionInstance> quest;
    engine::Handle<engine::ui::Text> questName;  // name and progress
    engine::Handle<engine::GameObject> awarded;  // shown once claimed
    std::vector<engine::Handle<engine::ui::Button>> rewardBtns;
    engine::Handle<engine::ui::Button> btnGet;

    void Awake() override;

    // Binds the registered quest `e.questID`, both ways, and fills the row.
    void Init(const QuestEventArgs& e);
    void SetQuestPanelInfo() override;
    void Modify(int32_t id, int32_t amount) override;
    void Finish(int32_t isFinish) override;
    void MoveToTop() override { gameObject()->SetAsFirstSibling(); }
    void ClickRewardItem(const engine::ui::Button* button);
    void ClickGetReward();

    // "<name> <now>/<target>" of the quest's first condition.
    static std::string RowText(const std::string& name, const QuestionInstance& quest);

private:
    // Binds the buttons and writes the fixed labels.
    void Wire();
};
