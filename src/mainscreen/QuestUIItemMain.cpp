/*
 * Shows one main quest at a time and turns the player's clicks on it into claims or into opening
 * another panel. Init binds a registered quest by weak reference and fills the goal rows and final
 * rewards from it; afterwards the quest calls Modify, SetChildItemState and Finish when its counts
 * change. The click handlers lock the reference again and do nothing when the quest is gone. A
 * claim marks the state on the quest, lets the quest hand over the reward and then saves. Index i
 * has to mean the same goal in the rows, the state buttons, the quest's conditions and the
 * template's lists.
 */
#include "mainscreen/QuestUIItemMain.h"

#include "city/Bank.h"
#include "city/Structure.h"
#include "city/StructureData.h"
#include "core/GameDataManager.h"
#include "core/GameMain.h"
#include "core/TextFormat.h"
#include "core/ui/UIBase.h"
#include "core/ui/UIManager.h"
#include "data/BuildingTemplate.h"
#include "data/GameConfig.h"
#include "data/GameQuestTemplate.h"
#include "data/TextConstant.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "mainscreen/QuestEventArgs.h"
#include "mainscreen/QuestPanelTools.h"
#include "mainscreen/QuestionInstance.h"
#include "mainscreen/QuestionManager.h"
#include "mainscreen/UI_MainMenu_Bottom.h"
#include "mainscreen/UI_task.h"
#include "panels/UI_BuildingList.h"
#include "panels/UI_build_bank.h"
#include "panels/UI_build_barracks.h"
#include "panels/UI_build_hh_update.h"
#include "panels/UI_build_smithy.h"
#include "panels/UI_build_tavern.h"

using namespace engine;
using namespace engine::ui;
using Trigger = GameConfig::QuestTrigger;

namespace {

// Children of a goal row and of its state button.
constexpr int kName = 0, kAmount = 1, kCaption = 2, kRewardBtn = 3, kStateBtn = 4, kFrames = 5;
constexpr int kGotoLabel = 0, kClaimLabel = 1, kStateText = 2;

// Gives null when the parent, the child or its Text is missing, so callers need not check each
// level of the row themselves.
Text* TextAt(const GameObject* obj, int index) {
    GameObject* child = obj ? obj->GetChild(index) : nullptr;
    return child ? child->GetComponent<Text>() : nullptr;
}

// An unset text constant becomes an empty string, so the result can go straight into a label or a
// format call.
std::string Key(const std::optional<std::string>& text) { return text.value_or(""); }

// Three of five done reads "(3/5)". SetChildQuest and Modify both use this, so a refreshed amount
// looks the same as the first one.
std::string AmountText(const QuestCondition& c) {
    return FormatText("({0}/{1})", c.GetNowAmount(), c.GetTargetAmount());
}

// The first building of that small type in the city, or null.
StructureData* BuildingOfType(int32_t smallType) {
    // Goes by list order: with several buildings of the kind, the go-to button lands on the first
    // one, whatever its level. Empty entries and buildings without a template are passed over.
    for (const auto& b : GameDataManager::buildings()) {
        if (!b) continue;
        const BuildingTemplate* t = b->GetBuildingTemplate();
        if (t && t->smallType == smallType) return b.get();
    }
    return nullptr;
}

// Puts the final rewards in the form BagTakes asks for, so the bag is tested against the whole
// claim in one call and not reward by reward.
std::vector<OnhookGrid> Pairs(const std::vector<QuestReward>& rewards) {
    std::vector<OnhookGrid> pairs;
    for (const QuestReward& r : rewards) pairs.emplace_back(r.id, r.amount);
    return pairs;
}

// The task panel may not exist when a claim or a go-to ends, hence the test.
void Close(UI_task* panel) {
    if (panel) panel->Click_Close();
}

}  // namespace

// Hides the award panel until Init has a quest to show, and the goal row because it is only the
// pattern that Init copies. The fixed buttons are bound here once; the buttons inside goal rows
// are bound in Init and SetChildQuest.
void QuestUIItemMain::Awake() {
    if (GameObject* a = AwardPanel.Get()) a->SetActive(false);
    if (GameObject* t = childQuestItem.Get()) t->SetActive(false);
    // The click handlers hold a Handle and not `this`, and look it up at click time, so a click
    // that comes after the item is gone does nothing.
    Handle<QuestUIItemMain> self(this);
    UIBase::SetButton(btnGetMain.Get(), [self] {
        if (QuestUIItemMain* m = self.Get()) m->ClickGetReward();
    });
    for (size_t i = 0; i < rewardBtns_Main.size(); ++i) {
        Handle<Button> button(rewardBtns_Main[i].Get());
        // The button's position is also its index into questRewards, the same pairing
        // ShowFinalRewards draws, so the tip belongs to the reward on that button.
        const auto index = static_cast<int32_t>(i);
        UIBase::SetButton(button.Get(), [self, button, index] {
            if (QuestUIItemMain* m = self.Get()) m->ClickRewardItem(index, button.Get());
        });
    }
}

// Runs again for each quest the tab is to show. An id the registry does not hold, or holds as
// null, returns before anything changes, so the quest shown before stays bound.
void QuestUIItemMain::Init(const QuestEventArgs& e) {
    auto found = QuestionManager::dictionary().find(e.questID);
    if (found == QuestionManager::dictionary().end() || !found->second) return;
    std::shared_ptr<QuestionInstance> q = found->second;
    if (q->questType == EnumValue(GameConfig::QuestType::MainQuest))
        if (UIManager* ui = UIManager::Instance()) ui->SetMainTaskContent(q.get());
    // Both links must stand before the rows are filled: SetChildQuest and SetChildItemState read
    // the quest through this weak reference, and the quest finds this item through questUIMain.
    quest = q;
    q->questUIMain = this;
    const GameQuestTemplate* t = GameQuestTemplateManager::GetGameQuestTemplate(q->questId);
    UIBase::SetText(questName_Main.Get(), t ? t->name() : q->questName);

    GameObject* grid = childQuestGrid.Get();
    GameObject* rowTemplate = childQuestItem.Get();
    const size_t goals = q->questConditions.size();
    Handle<QuestUIItemMain> self(this);
    // Rows are only added here, never removed. After a quest with 3 goals, one with 5 makes rows 3
    // and 4, and one with 2 makes none. Without the grid or the template no row is made.
    while (grid && rowTemplate && childQuestItems.size() < goals) {
        const auto index = static_cast<int32_t>(childQuestItems.size());
        GameObject* row = GameObject::Instantiate(rowTemplate, grid);
        row->SetName(std::to_string(index));
        row->SetActive(true);
        row->SetLocalScale({1, 1, 1});
        GameObject* state = row->GetChild(kStateBtn);
        auto* button = state ? state->GetComponent<Button>() : nullptr;
        if (state) state->SetName("btnMain" + std::to_string(index));
        UIBase::SetText(TextAt(state, kGotoLabel), Key(TextConstant::taskui_btnstate_goto()));
        // Bound once, when the row is made. The index stays with the row while the quest behind it
        // changes, so the handler looks the goal up at click time.
        UIBase::SetButton(button, [self, index] {
            if (QuestUIItemMain* m = self.Get()) m->ClickGetChildReward(index);
        });
        // Both lists grow together, even when the row has no button and a null handle goes in.
        // Skipping that entry would shift the buttons of all later goals.
        childQuestItems.emplace_back(row);
        btnsChildGetReward.emplace_back(button);
    }
    for (size_t i = 0; i < childQuestItems.size(); ++i) {
        GameObject* row = childQuestItems[i].Get();
        if (!row) continue;
        // With 5 rows and 2 goals, rows 2 to 4 are hidden but kept for a longer quest. The test
        // that follows also stops them from reading past the end of questConditions.
        row->SetActive(i < goals);
        if (i >= goals) continue;
        SetChildQuest(row, q->questConditions[i], static_cast<int32_t>(i));
        SetChildItemState(static_cast<int32_t>(i));
    }
    ShowFinalRewards(*q);
    if (GameObject* a = AwardPanel.Get()) a->SetActive(true);
    // Comes last and also shows the claim-all button again, which ClickGetReward hid if the
    // previous quest was claimed from here.
    Finish(q->isFinish);
}

// Fits the rewards to a fixed set of buttons: with 3 buttons and 2 rewards, buttons 0 and 1 are
// filled and button 2 is hidden. Rewards beyond the last button are not drawn, though
// ClickGetReward still counts them when it tests the bag.
void QuestUIItemMain::ShowFinalRewards(const QuestionInstance& q) {
    for (size_t i = 0; i < rewardBtns_Main.size(); ++i) {
        Button* b = rewardBtns_Main[i].Get();
        if (!b) continue;
        const bool has = i < q.questRewards.size();
        b->gameObject()->SetActive(has);
        if (has)
            QuestPanelTools::ShowReward(b->gameObject(), q.questRewards[i].id, q.questRewards[i].amount,
                                        b->gameObject()->GetChild(2));
    }
}

// Takes the name from the template and the amount and reward from the condition. Without a quest,
// template or name the row still gets its number. Indexes count from 0 but the player sees numbers
// from 1, so index 2 reads "3." before its name.
void QuestUIItemMain::SetChildQuest(GameObject* row, const QuestCondition& condition, int32_t index) {
    if (!row) return;
    std::shared_ptr<QuestionInstance> q = quest.lock();
    const GameQuestTemplate* t = q ? GameQuestTemplateManager::GetGameQuestTemplate(q->questId) : nullptr;
    const auto i = static_cast<size_t>(index);
    const std::string name = t && i < t->childQuestNams.size() ? t->childQuestNams[i] : std::string();
    UIBase::SetText(TextAt(row, kCaption), Key(TextConstant::taskui_childlabel()));
    UIBase::SetText(TextAt(row, kName), FormatText("{0}.", index + 1) + name);
    UIBase::SetText(TextAt(row, kAmount), AmountText(condition));
    GameObject* rewardButton = row->GetChild(kRewardBtn);
    if (condition.reward) {
        QuestPanelTools::ShowReward(rewardButton, condition.reward->id, condition.reward->amount,
                                    row->GetChild(kFrames));
    } else {
        // The row may have shown a goal with a reward before, so icon, amount and quality frame
        // are cleared; otherwise the old reward would stay visible.
        if (GameObject* icon = rewardButton ? rewardButton->GetChild(0) : nullptr)
            UIBase::SetImage(icon, nullptr);
        UIBase::SetText(rewardButton, 1, "");
        UIBase::SetQuality(row->GetChild(kFrames), 0);
    }
    Handle<QuestUIItemMain> self(this);
    Handle<Button> button(rewardButton ? rewardButton->GetComponent<Button>() : nullptr);
    // Bound for goals without a reward as well; ClickChildRewardItem then finds no reward and
    // shows no tip.
    UIBase::SetButton(button.Get(), [self, index, button] {
        if (QuestUIItemMain* m = self.Get()) m->ClickChildRewardItem(index, button.Get());
    });
}

// A condition keeps only its packed key, so the plain trigger and parameter are read again from
// the template. A parameter list shorter than the trigger list gives 0. On false both outputs keep
// the values the caller gave them.
bool QuestUIItemMain::GoalTrigger(int32_t index, int32_t& trigger, int32_t& param) const {
    std::shared_ptr<QuestionInstance> q = quest.lock();
    const GameQuestTemplate* t = q ? GameQuestTemplateManager::GetGameQuestTemplate(q->questId) : nullptr;
    const auto i = static_cast<size_t>(index);
    if (!t || index < 0 || i >= t->triggers.size()) return false;
    trigger = t->triggers[i];
    param = i < t->childQuestParams.size() ? t->childQuestParams[i] : 0;
    return true;
}

// Used both to draw an unfinished goal's button and to decide what a click on it does, so the
// go-to label and the action agree.
bool QuestUIItemMain::HasGoTo(int32_t index) const {
    int32_t trigger = 0, param = 0;
    if (!GoalTrigger(index, trigger, param)) return false;
    return CanGoToUI(trigger) || CanGotoUISingleStructure(trigger, param);
}

// Null covers an index out of range as well as a row whose button is missing or gone.
Button* QuestUIItemMain::StateButton(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= btnsChildGetReward.size()) return nullptr;
    return btnsChildGetReward[static_cast<size_t>(index)].Get();
}

// Redraws one state button from its condition. Every case sets the visibility of all three labels,
// because the button is reused and still carries what the last state or quest left on it.
void QuestUIItemMain::SetChildItemState(int32_t index) {
    std::shared_ptr<QuestionInstance> q = quest.lock();
    Button* button = StateButton(index);
    if (!q || !button || static_cast<size_t>(index) >= q->questConditions.size()) return;
    const QuestCondition& c = q->questConditions[static_cast<size_t>(index)];
    GameObject* b = button->gameObject();
    auto* image = b->GetComponent<Image>();
    Text* gotoLabel = TextAt(b, kGotoLabel);
    Text* claimLabel = TextAt(b, kClaimLabel);
    Text* stateText = TextAt(b, kStateText);
    UIManager* ui = UIManager::Instance();
    // Undoes the gray that an unfinished goal without a go-to puts on the image and labels.
    auto normal = [ui](Image* img, Text* a, Text* c2) {
        if (!ui) return;
        ui->SetImageNormal(img);
        ui->SetTextNormal(a);
        ui->SetTextNormal(c2);
    };
    auto show = [](Text* t, bool on) {
        if (t) t->gameObject()->SetActive(on);
    };
    const bool goTo = HasGoTo(index);
    const int32_t state = c.isFinish;
    // Waiting and claimed goals show plain text only, so the button's image is switched off for
    // them.
    if (image)
        image->SetEnabled(state == GameConfig::QUESTSTATE_UNFINISHED ||
                          state == GameConfig::QUESTSTATE_FINISHED);
    switch (state) {
        case GameConfig::QUESTSTATE_UNACCEPT:
            // preChildIndex counts from 0: a goal waiting on index 1 tells the player to finish
            // goal 2, matching the number SetChildQuest writes in that row.
            UIBase::SetText(stateText,
                            FormatText(Key(TextConstant::taskui_needfinishlabel()), c.preChildIndex + 1));
            show(stateText, true);
            UIBase::SetText(gotoLabel, Key(TextConstant::taskui_btnstate_goto()));
            show(gotoLabel, false);
            show(claimLabel, false);
            break;
        case GameConfig::QUESTSTATE_UNFINISHED:
            if (goTo) {
                normal(image, gotoLabel, claimLabel);
                show(gotoLabel, true);
                show(claimLabel, false);
            } else {
                // With nowhere to go, the claim label stands in gray. Its click handler stays
                // bound, and ClickGetChildReward answers it with the not-finished hint.
                UIBase::SetText(claimLabel, Key(TextConstant::taskui_btnstate_get()));
                if (ui) {
                    ui->SetImageGray(image);
                    ui->SetTextGray(gotoLabel);
                    ui->SetTextGray(claimLabel);
                }
                show(gotoLabel, false);
                show(claimLabel, true);
            }
            show(stateText, false);
            break;
        case GameConfig::QUESTSTATE_FINISHED:
            normal(image, gotoLabel, claimLabel);
            show(gotoLabel, false);
            UIBase::SetText(claimLabel, Key(TextConstant::taskui_btnstate_get()));
            show(claimLabel, true);
            show(stateText, false);
            break;
        case GameConfig::QUESTSTATE_HADGET:
            UIBase::SetText(stateText, Key(TextConstant::taskui_btnstate_geted()));
            show(stateText, true);
            // The image is already disabled, so only the labels lose their gray, ready for the
            // row's next use.
            normal(nullptr, gotoLabel, claimLabel);
            show(gotoLabel, false);
            show(claimLabel, false);
            break;
        default:  // a state no goal has (a damaged save): nothing to claim or go to
            show(gotoLabel, false);
            show(claimLabel, false);
            show(stateText, false);
            break;
    }
}

// Ignores the reported id and amount and reads the counts from the quest, which updates them
// before it calls. There can be more rows than goals, so the loop ends with the shorter list.
void QuestUIItemMain::Modify(int32_t, int32_t) {
    std::shared_ptr<QuestionInstance> q = quest.lock();
    if (!q) return;
    for (size_t i = 0; i < childQuestItems.size() && i < q->questConditions.size(); ++i)
        UIBase::SetText(TextAt(childQuestItems[i].Get(), kAmount), AmountText(q->questConditions[i]));
}

// Any state but FINISHED is drawn gray, yet the click handler stays, so ClickGetReward can tell
// the player why nothing is claimed. For a main quest FINISHED means that the goals' own rewards
// have all been claimed.
void QuestUIItemMain::Finish(int32_t isFinish) {
    Button* b = btnGetMain.Get();
    if (!b) return;
    b->gameObject()->SetActive(true);
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    auto* image = b->gameObject()->GetComponent<Image>();
    Text* label = b->gameObject()->GetComponentInChildren<Text>(true);
    if (isFinish == GameConfig::QUESTSTATE_FINISHED) {
        ui->SetImageNormal(image);
        ui->SetTextNormal(label);
    } else {
        ui->SetImageGray(image);
        ui->SetTextGray(label);
    }
}

void QuestUIItemMain::ClickChildRewardItem(int32_t index, const Button* button) {
    std::shared_ptr<QuestionInstance> q = quest.lock();
    if (!q || index < 0 || static_cast<size_t>(index) >= q->questConditions.size()) return;
    const QuestCondition& c = q->questConditions[static_cast<size_t>(index)];
    if (c.reward) QuestPanelTools::ShowItemTip(c.reward->id, button ? button->gameObject() : nullptr);
}

void QuestUIItemMain::ClickRewardItem(int32_t index, const Button* button) {
    std::shared_ptr<QuestionInstance> q = quest.lock();
    if (!q || index < 0 || static_cast<size_t>(index) >= q->questRewards.size()) return;
    QuestPanelTools::ShowItemTip(q->questRewards[static_cast<size_t>(index)].id,
                                 button ? button->gameObject() : nullptr);
}

// Claims the final rewards. Nothing is changed until the quest is known to be finished and the bag
// to take every reward, so a refused claim can simply be tried again.
void QuestUIItemMain::ClickGetReward() {
    std::shared_ptr<QuestionInstance> q = quest.lock();
    if (!q || q->isFinish == GameConfig::QUESTSTATE_HADGET) return;
    if (q->isFinish != GameConfig::QUESTSTATE_FINISHED) {
        QuestPanelTools::Toast(TextConstant::NotFinishHint());
        return;
    }
    if (!QuestPanelTools::BagTakes(Pairs(q->questRewards), "quest " + std::to_string(q->questId))) {
        QuestPanelTools::Toast(TextConstant::BagIsFull());
        return;
    }
    if (Button* b = btnGetMain.Get()) b->gameObject()->SetActive(false);
    // Set before Reward, so another call made while the claim is running stops at the first test
    // instead of paying twice.
    q->isFinish = GameConfig::QUESTSTATE_HADGET;
    q->Reward();
    Close(UI_task::Instance());
    // Saved last, so the claimed state and whatever Reward changed go into the same save.
    GameDataManager::SavePlayerData();
}

// One button serves every state of a goal: waiting gives a hint, unfinished goes to the place of
// work, finished claims, and claimed does nothing.
void QuestUIItemMain::ClickGetChildReward(int32_t index) {
    std::shared_ptr<QuestionInstance> q = quest.lock();
    if (!q || index < 0 || static_cast<size_t>(index) >= q->questConditions.size()) return;
    QuestCondition& c = q->questConditions[static_cast<size_t>(index)];
    if (c.isFinish == GameConfig::QUESTSTATE_HADGET) return;
    if (c.isFinish == GameConfig::QUESTSTATE_UNACCEPT) {
        QuestPanelTools::Toast(
            FormatText(Key(TextConstant::QuestNeedFinishPreQuestHint()), c.preChildIndex + 1));
        return;
    }
    if (c.reward) {
        const std::vector<OnhookGrid> reward{{c.reward->id, c.reward->amount}};
        if (!QuestPanelTools::BagTakes(reward, "quest " + std::to_string(q->questId))) {
            QuestPanelTools::Toast(TextConstant::BagIsFull());
            return;
        }
    }
    if (c.isFinish == GameConfig::QUESTSTATE_UNFINISHED) {
        if (HasGoTo(index)) {
            // The task panel closes only when another panel really opened; otherwise the player
            // would be left with neither.
            if (ProcessChildGotoUI(index)) Close(UI_task::Instance());
        } else {
            QuestPanelTools::Toast(TextConstant::NotFinishHint());
        }
        return;
    }
    if (c.isFinish != GameConfig::QUESTSTATE_FINISHED) {
        QuestPanelTools::Toast(TextConstant::NotFinishHint());
        return;
    }
    // The state changes first because RewardChild looks for goals that are still unclaimed. With 3
    // goals, claiming the third one makes the quest FINISHED only if this goal already counts as
    // claimed.
    c.isFinish = GameConfig::QUESTSTATE_HADGET;
    SetChildItemState(index);
    q->RewardChild(index);
    GameDataManager::SavePlayerData();
}

// Must agree with the switch in ProcessChildGotoUI: a trigger listed here without a case there
// would show a go-to button that opens nothing. StructureUpgrade is left out because it also
// depends on the building kind.
bool QuestUIItemMain::CanGoToUI(int32_t triggerId) {
    switch (static_cast<Trigger>(triggerId)) {
        case Trigger::HeroUpgrade:
        case Trigger::BankGetCount:
        case Trigger::DrillSoldierCount:
        case Trigger::DrillCount:
        case Trigger::MakeArmor:
        case Trigger::MakeHat:
        case Trigger::MakeShoes:
        case Trigger::MakeWeapon:
        case Trigger::BankGetGoldCoin:
        case Trigger::GetHeroCount:
        case Trigger::TechStudiedCount:
        case Trigger::HaveHeroCount_Quality:
        case Trigger::HaveHeroCount_Stars:
        case Trigger::HaveWeaponCount:
        case Trigger::CreateStrcuture:
        case Trigger::WearEquip:
            return true;
        default:
            return false;
    }
}

// Upgrade goals can go only to these kinds. An upgrade goal for another kind, or for no particular
// kind, gets the gray claim label instead.
bool QuestUIItemMain::CanGotoUISingleStructure(int32_t triggerId, int32_t param) {
    if (triggerId != EnumValue(Trigger::StructureUpgrade)) return false;
    using S = GameConfig::SMALLTYPES;
    for (S kind : {S::TechnologyCenter, S::TownHall, S::Barrack, S::Bank, S::Tavern, S::Tiejiangpu})
        if (EnumValue(kind) == param) return true;
    return false;
}

// Picks a panel by the goal's trigger and reports whether it is open at the end, which
// ClickGetChildReward uses to decide about closing the task panel. Without a trigger or a
// UIManager it returns false.
bool QuestUIItemMain::ProcessChildGotoUI(int32_t index) {
    int32_t trigger = 0, param = 0;
    UIManager* ui = UIManager::Instance();
    if (!GoalTrigger(index, trigger, param) || !ui) return false;
    // Opens a panel bound to a building of the city; a city without it gets the hint, nothing opens.
    auto openFor = [ui, trigger](const std::string& name, int32_t smallType) {
        StructureData* building = BuildingOfType(smallType);
        if (!building) {
            engine::Log::Warning("quest go-to of trigger " + std::to_string(trigger) +
                                 ": the city has no building of kind " + std::to_string(smallType) + " for " +
                                 name);
            QuestPanelTools::Toast(TextConstant::NotFinishHint());
            return false;
        }
        ui->OpenUI(name);
        if (!ui->IsUIOpen(name)) return false;
        // Each panel is bound to the building it shows (a panel that cannot show it closes again).
        Structure* structure = building->GetStructure();
        if (name == UI_build_hh_update::UINAME) {
            if (UI_build_hh_update* upgrade = UI_build_hh_update::Instance()) upgrade->Init(*building);
        } else if (name == UI_build_barracks::UINANME) {
            if (UI_build_barracks* barracks = UI_build_barracks::Instance()) barracks->Init(structure);
        } else if (name == UI_build_smithy::UINAME) {
            if (UI_build_smithy* smithy = UI_build_smithy::Instance()) smithy->Init(structure);
        } else if (name == UI_build_tavern::UINAME) {
            if (UI_build_tavern* tavern = UI_build_tavern::Instance()) tavern->Init(structure);
        } else if (name == UI_build_bank::UINAME) {
            if (UI_build_bank* bank = UI_build_bank::Instance()) bank->Init(dynamic_cast<Bank*>(structure));
        }
        // Asked again because Init may have closed the panel; the first check only proved that it
        // opened.
        return ui->IsUIOpen(name);
    };
    auto open = [ui](const std::string& name) {
        ui->OpenUI(name);
        return ui->IsUIOpen(name);
    };
    using S = GameConfig::SMALLTYPES;
    switch (static_cast<Trigger>(trigger)) {
        case Trigger::HeroUpgrade:
        case Trigger::WearEquip:
            // These goals are not tied to a building, so the panel opens without a search in the
            // city.
            return open("UI_hero_mainmenu");
        case Trigger::BankGetCount:
        case Trigger::BankGetGoldCoin:
            return openFor(UI_build_bank::UINAME, EnumValue(S::Bank));
        case Trigger::DrillSoldierCount:
        case Trigger::DrillCount:
            return openFor(UI_build_barracks::UINANME, EnumValue(S::Barrack));
        case Trigger::MakeArmor:
        case Trigger::MakeHat:
        case Trigger::MakeShoes:
        case Trigger::MakeWeapon:
        case Trigger::HaveWeaponCount:
            return openFor(UI_build_smithy::UINAME, EnumValue(S::Tiejiangpu));
        case Trigger::GetHeroCount:
        case Trigger::HaveHeroCount_Quality:
        case Trigger::HaveHeroCount_Stars:
            return openFor(UI_build_tavern::UINAME, EnumValue(S::Tavern));
        case Trigger::TechStudiedCount:
            // None of the Init branches in openFor matches this name, so the panel opens without
            // being bound; the building is still required.
            return openFor("UI_build_TechCenter", EnumValue(S::TechnologyCenter));
        case Trigger::CreateStrcuture: {
            // The bottom bar's build button, then the tab that lists the goal's kind.
            UI_MainMenu_Bottom* bar = UI_MainMenu_Bottom::Instance();
            if (!bar) {
                engine::Log::Warning("quest go-to of trigger " + std::to_string(trigger) +
                                     ": no bottom bar to open the build menu from");
                return false;
            }
            bar->Click_Building();
            UI_BuildingList* menu = UI_BuildingList::Instance();
            // The tab can be chosen only once the menu is there and open, so a click on the bar
            // that opened nothing ends here with false.
            if (!menu || !ui->IsUIOpen(UI_BuildingList::uiname)) return false;
            menu->ChooseTypeForQuestUI(menu->GetTypeById(param));
            return true;
        }
        case Trigger::StructureUpgrade:
            if (!CanGotoUISingleStructure(trigger, param)) return false;
            // For upgrades the parameter is itself the building kind, so it goes directly to the
            // search; the test before it limits it to the kinds with a go-to.
            return openFor(UI_build_hh_update::UINAME, param);
        default:
            return false;
    }
}
