/*
 * Drives one row of the quest list: name with progress, reward buttons, and the claim button with
 * its states. Init looks the quest up in QuestionManager and links both ways, the row holding the
 * quest weakly and the quest pointing back through questUI. SetQuestPanelInfo then draws the whole
 * row, while Modify and Finish refresh the text and the state alone. A claim runs through
 * ClickGetReward, which checks state and bag room, marks the quest, pays the reward and saves.
 */
#include "mainscreen/QuestUIItem.h"

#include <algorithm>

#include "core/GameDataManager.h"
#include "core/TextFormat.h"
#include "core/ui/UIBase.h"
#include "core/ui/UIManager.h"
#include "data/GameConfig.h"
#include "data/GameItemTemplate.h"
#include "data/GameQuestTemplate.h"
#include "data/TextConstant.h"
#include "engine/ui/Image.h"
#include "mainscreen/QuestEventArgs.h"
#include "mainscreen/QuestPanelTools.h"
#include "mainscreen/QuestionInstance.h"
#include "mainscreen/QuestionManager.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Null at any step, be it the button, the child or its Text, gives null, so callers can pass on a
// button that may be gone.
Text* LabelAt(const Button* button, int index) {
    GameObject* child = button ? button->gameObject()->GetChild(index) : nullptr;
    return child ? child->GetComponent<Text>() : nullptr;
}

// The name the row shows: the template's in the language now (with the item of a
// materials goal, as the quest's own name has it), else the quest's saved name.
std::string DisplayName(const QuestionInstance& q) {
    // The saved name serves when the quest's template no longer exists.
    const GameQuestTemplate* t = GameQuestTemplateManager::GetGameQuestTemplate(q.questId);
    if (!t) return q.questName;
    // Trigger i belongs to parameter i, so the loop stops at the shorter list. The first materials
    // trigger whose parameter names a known item fills the name's placeholder; if none does, the
    // template's name is returned as it is.
    for (size_t i = 0; i < t->triggers.size() && i < t->childQuestParams.size(); ++i)
        if (t->triggers[i] == EnumValue(GameConfig::QuestTrigger::GetMaterail))
            if (const GameItemTemplate* item =
                    ItemTemplateManager::GetGameItemTemplate(t->childQuestParams[i]))
                return FormatText(t->name(), "<color=#ffff00>" + item->name() + "</color>");
    return t->name();
}

// Turns rewards into the id and amount pairs that the bag test takes, keeping order and
// duplicates.
std::vector<OnhookGrid> Pairs(const std::vector<QuestReward>& rewards) {
    std::vector<OnhookGrid> pairs;
    for (const QuestReward& r : rewards) pairs.emplace_back(r.id, r.amount);
    return pairs;
}

}  // namespace

std::string QuestUIItem::RowText(const std::string& name, const QuestionInstance& q) {
    // Progress comes from the first condition alone: 3 of 10 shows as the name followed by "3/10".
    // A quest without conditions shows just its name.
    if (q.questConditions.empty()) return name;
    const QuestCondition& c = q.questConditions[0];
    return FormatText("{0} {1}/{2}", name, c.GetNowAmount(), c.GetTargetAmount());
}

void QuestUIItem::Awake() { Wire(); }

// Callable more than once, as both Awake and Init do. The click handlers hold handles, so a click
// that outlives the row or button is ignored.
void QuestUIItem::Wire() {
    // Also from Init: a row made under a hidden tab wakes only when it is first shown.
    Handle<QuestUIItem> self(this);
    UIBase::SetButton(btnGet.Get(), [self] {
        if (QuestUIItem* row = self.Get()) row->ClickGetReward();
    });
    for (size_t i = 0; i < rewardBtns.size(); ++i) {
        Button* b = rewardBtns[i].Get();
        if (!b) continue;
        // The object's name carries the slot number, which ClickRewardItem reads back as an index
        // into questRewards. Renaming these buttons elsewhere would break the item tips.
        b->gameObject()->SetName(std::to_string(i));
        Handle<Button> button(b);
        UIBase::SetButton(b, [self, button] {
            if (QuestUIItem* row = self.Get()) row->ClickRewardItem(button.Get());
        });
    }
    if (Button* b = btnGet.Get()) {
        // Child 0 is the label for claiming, which Finish hides once the reward is taken; child 1
        // is the label for a claimed one.
        UIBase::SetText(LabelAt(b, 0), TextConstant::taskui_btnstate_get().value_or(""));
        UIBase::SetText(LabelAt(b, 1), TextConstant::taskui_btnstate_geted().value_or(""));
    }
    UIBase::SetText(gameObject(), 1, TextConstant::taskui_other_rewardlabel().value_or(""));
}

void QuestUIItem::Init(const QuestEventArgs& e) {
    auto found = QuestionManager::dictionary().find(e.questID);
    // An unknown or empty entry leaves the row as it was, still tied to any quest it showed
    // before.
    if (found == QuestionManager::dictionary().end() || !found->second) return;
    Wire();
    quest = found->second;
    // The back link lets the quest reach its row; it has to be set together with the weak pointer
    // above so that both sides name the same pair.
    found->second->questUI = this;
    SetQuestPanelInfo();
}

void QuestUIItem::SetQuestPanelInfo() {
    std::shared_ptr<QuestionInstance> q = quest.lock();
    if (!q) return;
    UIBase::SetText(questName.Get(), RowText(DisplayName(*q), *q));
    for (size_t i = 0; i < rewardBtns.size(); ++i) {
        Button* b = rewardBtns[i].Get();
        if (!b) continue;
        // Buttons beyond the number of rewards are hidden. With four buttons and two rewards,
        // slots 2 and 3 go dark; rewards past the last button are not shown.
        const bool has = i < q->questRewards.size();
        b->gameObject()->SetActive(has);
        if (has)
            QuestPanelTools::ShowReward(b->gameObject(), q->questRewards[i].id, q->questRewards[i].amount);
    }
    Finish(q->isFinish);
}

// The arguments are not used: the amounts are read from the quest, which must therefore be updated
// before this call.
void QuestUIItem::Modify(int32_t, int32_t) {
    std::shared_ptr<QuestionInstance> q = quest.lock();
    if (q) UIBase::SetText(questName.Get(), RowText(q->questName, *q));
}

// Sets the look for one of three states: claimed shows the awarded mark and hides the button's
// face, finished shows a normal button, anything else a grey one.
void QuestUIItem::Finish(int32_t isFinish) {
    const bool claimed = isFinish == GameConfig::QUESTSTATE_HADGET;
    if (GameObject* a = awarded.Get()) a->SetActive(claimed);
    Button* b = btnGet.Get();
    if (!b) return;
    Text* label = LabelAt(b, 0);
    if (label) label->gameObject()->SetActive(!claimed);
    auto* image = b->gameObject()->GetComponent<Image>();
    // A claimed button is made transparent instead of inactive, so its object and other children
    // stay active. White restores it when the row is reused for an unclaimed quest.
    if (image) image->color = claimed ? Color(1, 1, 1, 0) : Color::White();
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    if (isFinish == GameConfig::QUESTSTATE_FINISHED) {
        ui->SetImageNormal(image);
        ui->SetTextNormal(label);
    } else if (!claimed) {
        ui->SetImageGray(image);
        ui->SetTextGray(label);
    }
}

void QuestUIItem::ClickRewardItem(const Button* button) {
    std::shared_ptr<QuestionInstance> q = quest.lock();
    if (!q || !button) return;
    const std::string& name = button->gameObject()->name();
    // A name that is empty or not all digits is no slot number and is ignored, because stoul would
    // throw on text without leading digits.
    if (name.empty() || !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return;
    const size_t index = std::stoul(name);
    if (index < q->questRewards.size())
        QuestPanelTools::ShowItemTip(q->questRewards[index].id, button->gameObject());
}

// The state is tested before the bag, so a quest already claimed or not yet finished gets its own
// hint whatever room there is.
void QuestUIItem::ClickGetReward() {
    std::shared_ptr<QuestionInstance> q = quest.lock();
    if (!q) return;
    if (q->isFinish == GameConfig::QUESTSTATE_HADGET) {
        QuestPanelTools::Toast(TextConstant::QuestHaveGetHint());
        return;
    }
    if (q->isFinish != GameConfig::QUESTSTATE_FINISHED) {
        QuestPanelTools::Toast(TextConstant::NotFinishHint());
        return;
    }
    // Room is tested for all rewards together before anything changes, so a full bag leaves the
    // quest finished and claimable later.
    if (!QuestPanelTools::BagTakes(Pairs(q->questRewards), "quest " + std::to_string(q->questId))) {
        QuestPanelTools::Toast(TextConstant::BagIsFull());
        return;
    }
    // Draws the claimed look directly, matching what Finish does for that state.
    if (Button* b = btnGet.Get()) {
        if (auto* image = b->gameObject()->GetComponent<Image>()) image->color = Color(1, 1, 1, 0);
        if (Text* label = LabelAt(b, 0)) label->gameObject()->SetActive(false);
    }
    if (GameObject* a = awarded.Get()) a->SetActive(true);
    // Marked as claimed before Reward runs, so that anything it sets off already sees the claimed
    // state and a repeated click stops at the first test.
    q->isFinish = GameConfig::QUESTSTATE_HADGET;
    if (!q->questConditions.empty()) q->questConditions[0].isFinish = GameConfig::QUESTSTATE_HADGET;
    q->Reward();
    // Saved last, so the claimed state goes into the save along with whatever Reward has changed
    // by then.
    GameDataManager::SavePlayerData();
}
