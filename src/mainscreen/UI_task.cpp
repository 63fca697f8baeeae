/*
 * Lays out and runs the quest panel: the main quest has an item of its own, while the other quests
 * are rows in one scroll list, filtered by tab. Build makes the layout, Awake subscribes to quest
 * events and fills the player data hooks, and AddItem and RemoveItem keep the rows and the
 * dictionary from quest id to row in step. A tab's number is a quest type, and it also indexes the
 * red points. The panel hides through its CanvasGroup and not by deactivation, so it keeps
 * receiving quests while unseen. Showing it selects a tab, and that selection sorts and filters
 * the rows.
 */
#include "mainscreen/UI_task.h"

#include <algorithm>
#include <array>

#include "core/GameMain.h"
#include "core/PlayerDataHooks.h"
#include "core/ui/UIBase.h"
#include "core/ui/UIManager.h"
#include "data/GameConfig.h"
#include "data/GameQuestTemplate.h"
#include "data/TextConstant.h"
#include "engine/SoleInstance.h"
#include "engine/ui/Builder.h"
#include "mainscreen/QuestEventArgs.h"
#include "mainscreen/QuestUIItem.h"
#include "mainscreen/QuestUIItemMain.h"
#include "mainscreen/QuestionInstance.h"
#include "mainscreen/QuestionManager.h"
#include "mainscreen/UI_Folder_Right.h"

using namespace engine;
using namespace engine::ui;

namespace {

// There is no null test, so the argument must be a component that is known to exist.
GameObject* Obj(Component* c) { return c->gameObject(); }

constexpr float kBodyWidth = 1560, kBodyHeight = 920;
constexpr float kContentTop = 250;  // title, tabs and the caption line above the tab's content
// These counts fix how many reward buttons an item has, since the buttons are made with the layout
// and not per reward.
constexpr int kMainRewardSlots = 4;
constexpr int kRowRewardSlots = 3;

std::string Key(const std::optional<std::string>& text) { return text.value_or(""); }

// A button whose children are only the ones its layout names (no label of its own).
Button* PlainButton(GameObject* parent, const std::string& name, const Place& place,
                    const std::string& sprite) {
    // MakeButton brings a label child, which would move the children added later up by one. Here
    // the caller's first child gets index 0, as the item classes expect.
    Image* image = MakeImage(parent, name, place, sprite);
    auto* b = Obj(image)->AddComponent<Button>();
    b->targetGraphic = image;
    return b;
}

// Frame k (from 0) for quality k + 1.
GameObject* QualityFrames(GameObject* parent, const Place& place) {
    RectTransform* frames = MakeNode(parent, "Quality", place);
    // Names and sprites count from 1 while children count from 0, so quality 6 is child 5. All six
    // frames are made active on the same spot, and the code that fills the item has to choose
    // among them.
    for (int q = 1; q <= 6; ++q)
        MakeImage(Obj(frames), "q" + std::to_string(q), Place::Fill(), "ui_frame_q" + std::to_string(q))
            ->raycastTarget = false;
    return Obj(frames);
}

// A reward button: icon (child 0), amount (child 1) and, when asked, quality frames (child 2).
Button* RewardButton(GameObject* parent, const std::string& name, const Place& place, bool frames) {
    const Theme& th = Theme::Get();
    // Icon and amount have to come first, in this order, because they are read as children 0 and
    // 1. The frames come last so that leaving them out moves nothing.
    Button* b = PlainButton(parent, name, place, "ui_slot");
    MakeImage(Obj(b), "Icon", Place::Fill(12), "ui_icon_item")->raycastTarget = false;
    Text* count = MakeText(Obj(b), "Count", Place::At(Anchor::BottomRight, 110, 34, -6, 4), "", 24,
                           th.textLight, Anchor::Right);
    AddOutline(count);
    if (frames) QualityFrames(Obj(b), Place::Fill());
    return b;
}

// A goal row of the main item, children as QuestUIItemMain reads them.
GameObject* BuildGoalRow(GameObject* grid) {
    const Theme& th = Theme::Get();
    Image* row = MakeImage(grid, "childQuestItem", Place::Center(1400, 104), "ui_panel_dark");
    GameObject* r = Obj(row);
    // The trailing numbers are child indexes. Inserting a call between these would shift
    // everything after it and break the item's reading of the row.
    MakeText(r, "Name", Place::At(Anchor::Left, 640, 60, 24), "", 30, th.textLight, Anchor::Left);     // 0
    MakeText(r, "Amount", Place::At(Anchor::Left, 200, 60, 680), "", 30, th.textLight, Anchor::Left);  // 1
    MakeText(r, "RewardCaption", Place::At(Anchor::Left, 140, 60, 880), "", 26, th.parchment,
             Anchor::Right);                                                                              // 2
    // Made without frames of its own, as the goal row carries them as its child 5.
    RewardButton(r, "RewardBtn", Place::At(Anchor::Left, 88, 88, 1040), false);                           // 3
    Button* state = PlainButton(r, "btnMain", Place::At(Anchor::Right, 220, 76, -24), "ui_button_teal");  // 4
    // The three texts lie on top of each other over the whole button and are all active at first;
    // which one shows depends on the goal's state.
    GameObject* s = Obj(state);
    MakeText(s, "GotoLabel", Place::Fill(), "", 30, th.textLight);   // 0
    MakeText(s, "ClaimLabel", Place::Fill(), "", 30, th.textLight);  // 1
    // The state text takes taps too, so a locked goal still answers why.
    MakeText(s, "StateText", Place::Fill(), "", 24, th.parchment)->raycastTarget = true;  // 2
    // Same place and size as the reward button, so the frames surround it. They take no taps,
    // which lets a tap through to the button.
    QualityFrames(r, Place::At(Anchor::Left, 88, 88, 1040));                              // 5
    // The template sits in the grid that will hold its copies, so it must stay inactive to take no
    // part in the list.
    r->SetActive(false);
    return r;
}

QuestUIItemMain* BuildMainItem(GameObject* body, UI_task* panel) {
    const Theme& th = Theme::Get();
    RectTransform* node = MakeNode(body, "QuestionItemMain", Place::Fill(30, 30, 30, kContentTop));
    GameObject* m = Obj(node);
    auto* item = m->AddComponent<QuestUIItemMain>();
    item->questName_Main =
        MakeText(m, "questName_Main", Place::TopStrip(56), "", 36, th.brassLight, Anchor::Left);
    VerticalLayoutGroup* grid = MakeColumn(m, "childQuestGrid", Place::Fill(0, 190, 0, 64), 8);
    grid->childAlignment = Anchor::Top;
    item->childQuestGrid = Obj(grid);
    item->childQuestItem = BuildGoalRow(Obj(grid));

    RectTransform* award = MakeNode(m, "AwardPanel", Place::BottomStrip(180));
    GameObject* a = Obj(award);
    item->AwardPanel = a;
    // This label and the claim button's label are bound to the panel and not to the item, because
    // the panel's Start writes their texts.
    panel->txtRewardLabel = MakeText(a, "txtRewardLabel", Place::At(Anchor::Left, 220, 60, 10), "", 32,
                                     th.parchment, Anchor::Left);
    // The slots stand 150 apart, starting at 250: 250, 400, 550 and 700. At 130 wide, that leaves
    // 20 between neighbours.
    for (int i = 0; i < kMainRewardSlots; ++i)
        item->rewardBtns_Main.emplace_back(
            RewardButton(a, std::to_string(i),
                         Place::At(Anchor::Left, 130, 130, 250 + static_cast<float>(i) * 150), true));
    Button* claim = MakeButton(a, "btnGetMain", Place::At(Anchor::Right, 300, 96, -20), "", "ui_button_teal");
    item->btnGetMain = claim;
    panel->txtBtnGetallRewardText = LabelOf(claim);
    return item;
}

QuestUIItem* BuildRowTemplate(GameObject* body) {
    const Theme& th = Theme::Get();
    Image* row = MakeImage(body, "QuestionItem", Place::Center(1440, 128), "ui_panel_dark");
    GameObject* r = Obj(row);
    auto* item = r->AddComponent<QuestUIItem>();
    item->questName = MakeText(r, "questName", Place::At(Anchor::Left, 700, 70, 24), "", 30, th.textLight,
                               Anchor::Left);  // 0
    MakeText(r, "RewardCaption", Place::At(Anchor::Left, 120, 60, 740), "", 26, th.parchment,
             Anchor::Right);                                                                  // 1
    RectTransform* rewards = MakeNode(r, "Rewards", Place::At(Anchor::Left, 330, 110, 870));  // 2
    // The buttons start at 0, 110 and 220 and are 100 wide, so the last one ends at 320, inside
    // the 330 of their parent.
    for (int i = 0; i < kRowRewardSlots; ++i)
        item->rewardBtns.emplace_back(
            RewardButton(Obj(rewards), std::to_string(i),
                         Place::At(Anchor::Left, 100, 100, static_cast<float>(i) * 110), false));
    Button* get = PlainButton(r, "btnGet", Place::At(Anchor::Right, 200, 76, -24), "ui_button_teal");  // 3
    MakeText(Obj(get), "ClaimLabel", Place::Fill(), "", 30, th.textLight);                             // 0
    // Claim and claimed text share the button. The claimed one starts hidden and is handed to the
    // item as `awarded`.
    Text* claimed = MakeText(Obj(get), "ClaimedLabel", Place::Fill(), "", 30, th.parchment);           // 1
    item->btnGet = get;
    item->awarded = Obj(claimed);
    Obj(claimed)->SetActive(false);
    r->SetActive(false);
    return item;
}

}  // namespace

UI_task* UI_task::Instance() { return SoleInstance<UI_task>::Get(); }

UI_task* UI_task::Build(GameObject* root) {
    const Theme& th = Theme::Get();
    AwakeBatch batch;
    RectTransform* node = MakeNode(root, UINAME, Place::Fill());
    GameObject* p = Obj(node);
    auto* panel = p->AddComponent<UI_task>();
    // Alpha 0 with input switched off is the hidden state that IsShown and SetUIEnabled work with,
    // so a new panel is neither seen nor tapped.
    CanvasGroup* group = AddCanvasGroup(p, 0);
    group->interactable = false;
    group->blocksRaycasts = false;
    panel->canvasGroup = group;
    // Taps beside the panel close it; none reaches the map.
    Button* back = MakeButton(p, "BtnCloseBack", Place::Fill(), "", "ui_dim");
    // The back is a button just for its taps, so its label is switched off.
    Obj(LabelOf(back))->SetActive(false);
    panel->BtnCloseBack = back;

    GameObject* body = Obj(MakePanel(p, "Body", Place::Center(kBodyWidth, kBodyHeight)));
    Text* title = MakeText(body, "txtTitle", Place::TopStrip(70, 0, -14), "", th.titleSize, th.textLight);
    AddOutline(title);
    panel->txtTitle = title;
    panel->BtnClose =
        MakeButton(body, "BtnClose", Place::At(Anchor::TopRight, 84, 84, 24, 24), "X", "ui_round");

    RectTransform* tabs = MakeNode(body, "Tabs", Place::TopStrip(76, 40, -92));
    ToggleGroup* toggleGroup = AddToggleGroup(Obj(tabs));
    panel->toggleGroup = toggleGroup;
    // Tab i stands for quest type i. The tabs start at 0, 330, 660 and so on, each 300 wide with a
    // gap of 30.
    for (int i = 0; i < kTabCount; ++i) {
        Toggle* tab =
            MakeToggle(Obj(tabs), std::to_string(i),
                       Place::At(Anchor::Left, 300, 72, static_cast<float>(i) * 330), "", toggleGroup);
        Image* dot =
            MakeImage(Obj(tab), "RedPoint", Place::At(Anchor::TopRight, 30, 30, 4, 4), "ui_redpoint");
        dot->raycastTarget = false;
        Obj(dot)->SetActive(false);
        // Both vectors grow together, so one index finds a tab and its red point. CheckRedPoints
        // and SetRedPoint use the quest type as that index.
        panel->toggles.emplace_back(tab);
        panel->tabRedPoints.emplace_back(Obj(dot));
    }
    panel->txtTargetTitle = MakeText(body, "txtTargetTitle", Place::At(Anchor::TopLeft, 400, 50, 40, -180),
                                     "", 30, th.brassLight, Anchor::Left);
    panel->txtDesc = MakeText(body, "txtDesc", Place::At(Anchor::TopRight, 1000, 50, -40, -180), "", 26,
                              th.parchment, Anchor::Right);

    panel->QuestionItemMain = BuildMainItem(body, panel);
    // This area covers the same space as the main item. OnToggleValueChange shows one of the two
    // and hides the other.
    RectTransform* other = MakeNode(body, "OtherQuestionParent", Place::Fill(30, 30, 30, kContentTop));
    panel->OtherQuestionParent = Obj(other);
    ScrollRect* scroll = MakeScrollList(Obj(other), "Scroll", Place::Fill(), true, 10, "");
    panel->listView = scroll;
    GameObject* list = scroll->content->gameObject();
    list->SetName("List");
    panel->List = list;
    // The template belongs to the body and not to the list, so sorting the list never has to step
    // around it.
    panel->QuestionItem = BuildRowTemplate(body);
    return panel;
}

// ---------------------------------------------------------------- lifecycle

namespace {
// OnDestroy builds the listener a second time in order to remove it, so adding and removing must
// name the same panel and method. These two helpers keep the pairs equal.
QuestEvent::Listener AddListener(UI_task* p) { return QuestEvent::Listener::Member(p, &UI_task::AddItem); }
QuestEvent::Listener RemoveListener(UI_task* p) {
    return QuestEvent::Listener::Member(p, &UI_task::RemoveItem);
}
}  // namespace

void UI_task::Awake() {
    SoleInstance<UI_task>::Claim(this);
    // Listening from the moment it is made: the quests register after it.
    QuestionManager::AddGetListener(AddListener(this));
    QuestionManager::AddRewardListener(RemoveListener(this));
    // A second panel gets its listeners but leaves the hooks to the one that holds the instance.
    if (Instance() != this) return;
    // What the quests and the player record tell the panel.
    PlayerDataHooks::Screen& hooks = PlayerDataHooks::screen;
    // The hooks capture nothing and ask for the instance on each call, so a call without a panel
    // does nothing.
    hooks.questPanelInit = [] {
        if (UI_task* p = Instance()) p->Init();
    };
    hooks.questRedPoint = [](int32_t questType, bool show) {
        if (UI_task* p = Instance()) p->SetRedPoint(questType, show);
    };
    hooks.questRedPoints = [] {
        if (UI_task* p = Instance()) p->CheckRedPoints();
    };
}

void UI_task::OnDestroy() {
    // The listeners are removed first and in every case, because a panel that never held the
    // instance added them too.
    QuestionManager::RemoveGetListener(AddListener(this));
    QuestionManager::RemoveRewardListener(RemoveListener(this));
    // While another panel holds the instance, the hooks serve that one and must stay. They are
    // cleared when this panel holds it or nobody does.
    if (Instance() != this && Instance()) return;
    PlayerDataHooks::Screen& hooks = PlayerDataHooks::screen;
    hooks.questPanelInit = nullptr;
    hooks.questRedPoint = nullptr;
    hooks.questRedPoints = nullptr;
}

void UI_task::Start() {
    if (QuestUIItem* row = QuestionItem.Get()) row->gameObject()->SetActive(false);
    Handle<UI_task> self(this);
    // The close button and the dimmed back share one callback, so a tap on either hides the panel
    // in the same way.
    for (Button* b : {BtnClose.Get(), BtnCloseBack.Get()})
        UIBase::SetButton(b, [self] {
            if (UI_task* p = self.Get()) p->Click_Close();
        });
    UIBase::SetText(txtTitle.Get(), Key(TextConstant::taskui_title()));
    UIBase::SetText(txtTargetTitle.Get(), Key(TextConstant::taskui_targettitle()));
    UIBase::SetText(txtDesc.Get(), Key(TextConstant::taskui_desc_maintask()));
    UIBase::SetText(txtRewardLabel.Get(), Key(TextConstant::taskui_rewardlabel()));
    UIBase::SetText(txtBtnGetallRewardText.Get(), Key(TextConstant::taskui_getrewardmainbtntext()));
    const std::vector<std::string> labels = TextConstant::taskui_tablabels();
    for (size_t i = 0; i < toggles.size(); ++i) {
        Toggle* tab = toggles[i].Get();
        if (!tab) continue;
        std::vector<Text*> texts;
        tab->gameObject()->GetComponentsInChildren<Text>(texts, true);
        // A tab beyond the end of the label list gets blank text.
        for (Text* t : texts) t->SetText(i < labels.size() ? labels[i] : "");
        // OnToggleValueChange reads the tab's number from this name, so renaming a tab object
        // would break the switch.
        tab->gameObject()->SetName(std::to_string(i));
        Handle<Toggle> handle(tab);
        tab->onValueChanged.AddListener([self, handle](bool on) {
            if (UI_task* p = self.Get()) p->OnToggleValueChange(handle.Get(), on);
        });
        // All tabs start off, set without a notification, so the later SetIsOn in SetUIEnabled is
        // a real change and runs OnToggleValueChange.
        tab->SetIsOnWithoutNotify(false);
    }
    // Hidden until asked (already so unless something showed it before its first frame).
    if (!IsShown()) SetUIEnabled(false);
}

// Describes the panel by visibility alone, since its object can be active while nothing is seen.
bool UI_task::DumpText(std::string& out) const {
    out = IsShown() ? "shown" : "hidden";
    return true;
}

// ---------------------------------------------------------------- showing

bool UI_task::IsShown() const {
    // The alpha is the only record of visibility; there is no separate flag. Without a canvas
    // group the panel counts as hidden.
    const CanvasGroup* g = canvasGroup.Get();
    return g && g->alpha > 0;
}

void UI_task::SetUIEnabled(bool enabled) {
    if (CanvasGroup* g = canvasGroup.Get()) {
        // The three values change together. Alpha alone would leave an unseen panel that still
        // takes the taps meant for the map.
        g->alpha = enabled ? 1.0f : 0.0f;
        g->interactable = enabled;
        g->blocksRaycasts = enabled;
    }
    // Done for hiding as well as for showing; it moves the panel to the end among its siblings.
    gameObject()->SetAsLastSibling();
    if (!enabled) return;
    const PlayerData* player = GameMain::player.get();
    // A player with a main quest starts on tab 0. Without one, or without a player record, tab 1
    // opens.
    const size_t tab = player && player->HadMainQuest() ? 0 : 1;
    if (tab >= toggles.size()) return;
    if (Toggle* t = toggles[tab].Get()) {
        // Turning the tab on is what fills the view, through OnToggleValueChange. The group is
        // told afterwards so that it can turn the other tabs off.
        t->SetIsOn(true);
        if (ToggleGroup* g = toggleGroup.Get()) g->NotifyToggleOn(t);
    }
}

void UI_task::Click_Close() {
    if (UIManager* ui = UIManager::Instance()) ui->DelayClick();
    SetUIEnabled(false);
}

// ---------------------------------------------------------------- rows

void UI_task::AddItem(const void*, QuestEventArgs& e) {
    // The quest record is only a fallback for the type, so an id that is missing here is no error.
    auto found = QuestionManager::dictionary().find(e.questID);
    const QuestionInstance* quest =
        found == QuestionManager::dictionary().end() ? nullptr : found->second.get();
    const GameQuestTemplate* t = GameQuestTemplateManager::GetGameQuestTemplate(e.questID);
    // A quest without its template is shown from its record.
    const int32_t type = t ? t->questType : quest ? quest->questType : -1;
    // The main quest goes to its fixed item and never into the dictionary. A quest of unknown
    // type, -1, passes this test and gets an ordinary row.
    if (type == EnumValue(GameConfig::QuestType::MainQuest)) {
        if (QuestUIItemMain* item = QuestionItemMain.Get()) item->Init(e);
        return;
    }
    QuestUIItem* rowTemplate = QuestionItem.Get();
    GameObject* list = List.Get();
    if (!rowTemplate || !list) return;
    // The same quest can be announced again. Its old row goes first, so that one id never has two
    // rows.
    if (QuestUIItem* old = RowOf(e.questID)) GameObject::Destroy(old->gameObject());
    GameObject* row = GameObject::Instantiate(rowTemplate->gameObject(), list);
    row->SetName(std::to_string(e.questID));
    row->SetActive(true);
    row->SetLocalScale({1, 1, 1});
    auto* item = row->GetComponent<QuestUIItem>();
    // Entered before Init runs, so RowOf already finds the row while it is being filled.
    dictionary[e.questID] = item;
    if (item) item->Init(e);
}

void UI_task::RemoveItem(const void*, QuestEventArgs& e) {
    auto row = dictionary.find(e.questID);
    // Main quests end here too, because AddItem keeps them out of the dictionary.
    if (row == dictionary.end()) return;
    const GameQuestTemplate* t = GameQuestTemplateManager::GetGameQuestTemplate(e.questID);
    if (!t) return;  // a quest without its template keeps its record, and its row
    // Daily quests and repeatable growup quests keep their row after the reward is claimed; the
    // tab code then sorts it to the end. A growup quest that can't repeat loses its row.
    const bool stays = t->questType == EnumValue(GameConfig::QuestType::Daily) ||
                       (t->questType == EnumValue(GameConfig::QuestType::Growup) && t->CanRepeat());
    if (stays) return;
    if (QuestUIItem* item = row->second.Get()) GameObject::Destroy(item->gameObject());
    // The entry goes together with the row, so a later AddItem for this id starts afresh.
    dictionary.erase(row);
}

// Null means either that the id has no entry or that its row object is gone; callers need not tell
// these apart.
QuestUIItem* UI_task::RowOf(int32_t questId) const {
    auto row = dictionary.find(questId);
    return row == dictionary.end() ? nullptr : row->second.Get();
}

void UI_task::Init() {
    // Hides the rows but keeps them and their entries. Selecting a tab shows those that still
    // belong to the player.
    for (auto& [id, row] : dictionary)
        if (QuestUIItem* item = row.Get()) item->gameObject()->SetActive(false);
    CheckRedPoints();
}

// ---------------------------------------------------------------- red points

void UI_task::CheckRedPoints() {
    // One flag for each tab, all false at first. Without a player they stay so, and every dot goes
    // out.
    std::array<bool, kTabCount> waiting{};
    // A quest counts when it is finished and its reward not yet claimed. The range test protects
    // the array index: a finished quest of type 1 sets waiting[1], while one of type -1 is passed
    // over.
    if (const PlayerData* player = GameMain::player.get())
        for (const auto& q : player->questions)
            if (q && q->isFinish == GameConfig::QUESTSTATE_FINISHED && q->questType >= 0 &&
                q->questType < kTabCount)
                waiting[static_cast<size_t>(q->questType)] = true;
    for (size_t i = 0; i < tabRedPoints.size() && i < waiting.size(); ++i)
        if (GameObject* dot = tabRedPoints[i].Get()) dot->SetActive(waiting[i]);
    // The menu's dot stands for all tabs together, so a single waiting tab lights it and it goes
    // out only when none waits.
    const bool any = std::any_of(waiting.begin(), waiting.end(), [](bool w) { return w; });
    if (UI_Folder_Right* menu = UI_Folder_Right::Instance()) menu->SetTaskRedpoint(any);
}

// Changes one tab without looking at the quests. Switching a dot off leaves the menu's dot alone,
// since another tab may still be waiting; CheckRedPoints settles that. A type without a tab can
// still light the menu.
void UI_task::SetRedPoint(int32_t questType, bool show) {
    if (questType >= 0 && static_cast<size_t>(questType) < tabRedPoints.size())
        if (GameObject* dot = tabRedPoints[static_cast<size_t>(questType)].Get()) dot->SetActive(show);
    if (show)
        if (UI_Folder_Right* menu = UI_Folder_Right::Instance()) menu->SetTaskRedpoint(true);
}

// ---------------------------------------------------------------- tabs

void UI_task::OnToggleValueChange(const Toggle* toggle, bool isOn) {
    // Choosing another tab also reports the one that goes off; only the one that goes on may
    // change the view.
    if (!isOn || !toggle) return;
    const std::string& name = toggle->gameObject()->name();
    // stoi throws on text that doesn't start with a number, so other names are turned away first.
    // The empty name needs its own test because all_of is true for an empty range.
    if (name.empty() || !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return;
    const int32_t type = std::stoi(name);
    GameObject* main = QuestionItemMain.Get() ? QuestionItemMain->gameObject() : nullptr;
    GameObject* other = OtherQuestionParent.Get();
    if (type == EnumValue(GameConfig::QuestType::MainQuest)) {
        // The main tab only swaps the two areas; the rows keep the order and visibility they had.
        if (main) main->SetActive(true);
        if (other) other->SetActive(false);
        UIBase::SetText(txtDesc.Get(), Key(TextConstant::taskui_desc_maintask()));
    } else {
        // The daily tab has a description of its own, and the remaining tabs show none.
        UIBase::SetText(txtDesc.Get(), type == EnumValue(GameConfig::QuestType::Daily)
                                           ? Key(TextConstant::taskui_desc())
                                           : "");
        if (main) main->SetActive(false);
        if (other) other->SetActive(true);
        // Claimable rows first, claimed ones last; only the tab's own quests show.
        for (auto& [id, handle] : dictionary) {
            QuestUIItem* row = handle.Get();
            // The row holds its quest weakly. If the quest is gone, the row is left where it is
            // and the next loop hides it.
            std::shared_ptr<QuestionInstance> q = row ? row->quest.lock() : nullptr;
            if (!q) continue;
            // Each finished row goes to the very front, so the one visited last ends on top. Rows
            // A finished, B open, C claimed and D finished, visited in that order, end as D, A, B,
            // C.
            if (q->isFinish == GameConfig::QUESTSTATE_FINISHED)
                row->gameObject()->SetAsFirstSibling();
            else if (q->isFinish == GameConfig::QUESTSTATE_HADGET)
                row->gameObject()->SetAsLastSibling();
        }
        // Without a player record no quest counts as current, and all the rows are hidden.
        const PlayerData* player = GameMain::player.get();
        for (auto& [id, handle] : dictionary) {
            QuestUIItem* row = handle.Get();
            if (!row) continue;
            // The comparison below is by object and not by id alone, so a row that still points to
            // a replaced quest doesn't show either.
            std::shared_ptr<QuestionInstance> q = row->quest.lock();
            // A row whose quest has left the player's list shows no more.
            const bool current = q && player && player->GetQuestion(q->questId) == q;
            // Set for each row in both directions, because the rows of all tabs share one list and
            // the previous tab's rows have to go. `current` is tested first, so a missing quest is
            // never dereferenced.
            row->gameObject()->SetActive(current && q->questType == type);
        }
    }
    // Position 1 is the top, so each tab opens at its first row, wherever the list was scrolled
    // before.
    if (ScrollRect* view = listView.Get()) view->SetVerticalNormalizedPosition(1);
}
