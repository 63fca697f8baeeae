/*
 * Builds and drives a full-screen map of chapter slots, the stage list of a chosen chapter, the
 * list of idle battles and the reward list of one of them. A slot click fills the stage list, and
 * a stage click leads, by the stage's state, to a preview, the idle setup or the idle view behind
 * a loading window. The idle list leads through a selected record to the rewards, which are
 * collected or cancelled. Build lays out the parts, Awake finds the reward parts and hides the
 * sub-panels, and Start binds the buttons. Much of the filling addresses children by index or by
 * name, so the layout order and the names are part of the contract. Lists reuse their rows, and
 * callbacks hold handles or weak pointers that are checked again when they run.
 */
#include "panels/heroes/UI_map.h"

#include <algorithm>

#include "army/Bag.h"
#include "army/MapCopyManager.h"
#include "army/MapcopyLevelInstance.h"
#include "core/AnalyticsEvents.h"
#include "core/AudioManager.h"
#include "core/EventCenter.h"
#include "core/GameMain.h"
#include "core/ResourcesManager.h"
#include "core/ui/UIManager.h"
#include "data/GameConfig.h"
#include "data/MapcopyLevelTemplate.h"
#include "data/TextConstant.h"
#include "engine/Log.h"
#include "engine/SoleInstance.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/ui/Builder.h"
#include "panels/UI_build_hh_submenu_warm.h"
#include "panels/heroes/StageItems.h"
#include "panels/heroes/StagePreviewSeam.h"
#include "panels/heroes/UI_pve_guaji.h"
#include "panels/heroes/UI_pve_guaji_main.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Passes null through, so the object of an empty component handle can go straight into a call such
// as SetActive.
GameObject* Obj(Component* c) { return c ? c->gameObject() : nullptr; }
std::string Key(const std::optional<std::string>& text) { return text.value_or(""); }
UIManager* Ui() { return UIManager::Instance(); }

// The entry of a comma list, or "".
std::string Entry(const std::vector<std::string>& list, int32_t index) {
    // A state number without a text gives a blank label instead of reading past the list: with
    // three entries, index 3 or -1 returns "".
    return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)] : "";
}

// Row k of a holder, or a new copy of the template under it.
GameObject* RowAt(GameObject* holder, GameObject* templateRow, int k) {
    if (!holder || !templateRow) return nullptr;
    // Callers hide all children first and then ask for k = 0, 1, 2 and so on. After a list of
    // five, a list of three reuses rows 0 to 2 and leaves rows 3 and 4 hidden.
    GameObject* row = k < holder->childCount() ? holder->GetChild(k) : nullptr;
    if (!row) row = GameObject::Instantiate(templateRow, holder);
    row->SetLocalScale({1, 1, 1});
    row->SetActive(true);
    return row;
}

// Rows are hidden, not destroyed, so that RowAt can hand them out again on the next fill.
void HideChildren(GameObject* holder) {
    if (!holder) return;
    for (const auto& child : holder->children()) child->SetActive(false);
}

// Under a row's "bg": every child hidden, "bg_<chapter>" shown when there is one, the mask as asked.
void SetBackdrop(GameObject* bg, int32_t chapterNumber, bool mask) {
    if (!bg) return;
    HideChildren(bg);
    // The mask is itself a child of "bg", so it has just been hidden with the backdrops and has to
    // be set after that step.
    UIBase::SetActive(bg->Find("bg_mask"), mask);
    UIBase::SetActive(bg->Find("bg_" + std::to_string(chapterNumber)), true);
}

// A panel's sub-panel with a dark back, a title strip and a close button.
Image* SubPanel(GameObject* parent, const std::string& name, const Place& place) {
    // Only the panel itself is made here. Each caller adds its own title and close button, and in
    // the stage panel their place among the children counts.
    Image* p = MakePanel(parent, name, place);
    return p;
}

// Slots are 330 wide and start 370 apart, which leaves a gap of 40: slot 0 starts at 40, slot 1 at
// 410, slot 2 at 780. The index is only the first name of a slot; FillChapterSlots later puts the
// chapter id there, and ClickOpenLevels reads it back.
GameObject* BuildChapterSlot(GameObject* holder, int i) {
    GameObject* slot = Obj(MakeNode(holder, std::to_string(i),
                                    Place::At(Anchor::Left, 330, 420, 40 + static_cast<float>(i) * 370, 0)));
    Button* btn = MakeButton(slot, "Btn", Place::Fill(), "", "ui_panel");
    // child 0: the chapter number (the button's own label), child 1: the chapter name
    Text* number = LabelOf(btn);
    number->fontSize = 72;
    RectTransform::Of(Obj(number))->Apply(Place::TopStrip(120, 10, -30));
    MakeText(Obj(btn), "Name", Place::Fill(16, 40, 16, 160), "", 32, Theme::Get().textLight);
    return slot;
}

// Makes the hidden template that RowAt copies for each stage. SetCurrentChapterLevels writes texts
// to children 1 to 3 and SetLevelIdleText uses child 4, so a new part must be added after these or
// the indexes there must change too.
GameObject* BuildLevelRow(GameObject* parent) {
    const Theme& th = Theme::Get();
    Image* bg = MakeImage(parent, "LevelItem", Place::Center(1200, 120), "ui_panel_dark");
    GameObject* row = Obj(bg);
    auto* button = row->AddComponent<Button>();
    button->targetGraphic = bg;
    // child 0: the backdrop, by chapter, and the lock mask
    GameObject* back = Obj(MakeNode(row, "bg", Place::Fill()));
    // Backdrops exist for chapters 1 to 4 only; another number leaves the row without one. They
    // ignore raycasts so that a click reaches the row's button.
    for (int c = 1; c <= 4; ++c)
        MakeImage(back, "bg_" + std::to_string(c), Place::Fill(4), "ui_stage_bg_" + std::to_string(c))
            ->raycastTarget = false;
    MakeImage(back, "bg_mask", Place::Fill(), Color(0, 0, 0, 0.55f))->raycastTarget = false;
    // children 1..4: "1-1", the name, the lock state, the idle state
    MakeText(row, "TxtNum", Place::At(Anchor::Left, 140, 90, 20), "", 40, th.textLight, Anchor::Left);
    MakeText(row, "TxtName", Place::At(Anchor::Left, 480, 90, 170), "", 36, th.textLight, Anchor::Left);
    MakeText(row, "TxtLock", Place::At(Anchor::Right, 220, 90, -360), "", 30, th.textLight);
    MakeText(row, "TxtOnhook", Place::At(Anchor::Right, 330, 90, -20), "", 28, th.brassLight);
    row->SetActive(false);
    return row;
}

// Makes the hidden template of an idle-battle row. The part names matter: Bind and
// UpdateOnHookList find the parts by name in every copy. The running and the finished parts share
// the same places, and SetOnHookEnd shows one set at a time.
GameObject* BuildOnhookRow(GameObject* parent) {
    const Theme& th = Theme::Get();
    GameObject* row = Obj(MakeNode(parent, "OnhookItem", Place::Center(1200, 170)));
    auto* scr = row->AddComponent<OnHookItemScr>();
    GameObject* body = Obj(MakeImage(row, "ui_gps_sence_1", Place::Fill(), "ui_panel_dark"));
    GameObject* back = Obj(MakeNode(body, "bg", Place::Fill()));
    for (int c = 1; c <= 4; ++c)
        MakeImage(back, "bg_" + std::to_string(c), Place::Fill(4), "ui_stage_bg_" + std::to_string(c))
            ->raycastTarget = false;
    MakeImage(back, "bg_mask", Place::Fill(), Color(0, 0, 0, 0.35f))->raycastTarget = false;
    scr->Name = MakeText(body, "Name", Place::At(Anchor::TopLeft, 600, 56, 130, -12), "", 34, th.textLight,
                         Anchor::Left);
    scr->Story = MakeText(body, "Story", Place::At(Anchor::BottomLeft, 640, 70, 130, 14), "", 24,
                          th.textLight, Anchor::Left);
    Image* endBg = MakeImage(body, "endBG", Place::At(Anchor::Left, 96, 96, 16), "ui_round");
    Image* doingBg = MakeImage(body, "doingBG", Place::At(Anchor::Left, 96, 96, 16), "ui_round");
    // The stage number is child 0 here but child 1 under doingBG, because the ring is made first
    // there. InitDate writes to exactly these indexes.
    MakeText(Obj(endBg), "Num", Place::Fill(), "", 40, th.textLight);                    // endBG child 0
    MakeImage(Obj(doingBg), "Ring", Place::Fill(6), "ui_frame")->raycastTarget = false;  // child 0
    MakeText(Obj(doingBg), "Num", Place::Fill(), "", 40, th.brassLight);                 // doingBG child 1
    scr->endBG = Obj(endBg);
    scr->doingBG = Obj(doingBg);
    // This text is fixed when the row is built; afterwards only its visibility changes, while
    // doingTimeText gets a new time every second or so.
    scr->endTime = Obj(MakeText(body, "endTime", Place::At(Anchor::Right, 260, 50, -260, 30),
                                Key(TextConstant::onhook_reward()), 28, th.brassLight));
    scr->doingTimeText =
        MakeText(body, "doingTimeText", Place::At(Anchor::Right, 260, 50, -260, 30), "", 28, th.textLight);
    Button* collect =
        MakeButton(body, "stopAndcollect_Button", Place::At(Anchor::Right, 220, 70, -20, 30), "");
    scr->BtnObj = Obj(collect);
    Button* skip = MakeButton(body, "abs_speedup_button", Place::At(Anchor::Right, 220, 60, -20, -45),
                              Key(TextConstant::common_speeduptext()), "ui_button_green");
    (void)skip;
    row->SetActive(false);
    return row;
}

}  // namespace

// ---------------------------------------------------------------- the idle row

void OnHookItemScr::Awake() { Bind(); }

// Looks the parts up by name under this row's own object, so that a copied row works on its own
// parts and not on the template's. InitDate calls it again, so filling a row does not depend on
// Awake having run. A missing text part leaves an empty handle.
void OnHookItemScr::Bind() {
    GameObject* body = gameObject()->Find("ui_gps_sence_1");
    if (!body) return;
    auto text = [body](const char* name) {
        GameObject* o = body->Find(name);
        return Handle<Text>(o ? o->GetComponent<Text>() : nullptr);
    };
    Name = text("Name");
    Story = text("Story");
    doingTimeText = text("doingTimeText");
    endTime = body->Find("endTime");
    endBG = body->Find("endBG");
    doingBG = body->Find("doingBG");
    BtnObj = body->Find("stopAndcollect_Button");
}

// Ties the row to one idle battle and fills it. The record is stored before SetOnHookEnd is
// called, because that method reads the remaining time through it. A null record leaves the old
// texts in place, and Update then does nothing.
void OnHookItemScr::InitDate(const std::shared_ptr<MapcopyLevelInstance>& date) {
    Bind();
    ins = date;
    if (!date) return;
    const MapcopyLevelTemplate* t = date->Template();
    if (t) {
        SetText(Name.Get(),
                t->name() + " " + std::to_string(t->ChapterNumber) + "-" + std::to_string(t->mapcopyNum));
        SetText(Story.Get(), t->description());
        SetText(endBG.Get(), 0, std::to_string(t->mapcopyNum));
        SetText(doingBG.Get(), 1, std::to_string(t->mapcopyNum));
    }
    // The remaining time alone decides how the row looks here; the record's own idle state is not
    // asked.
    SetOnHookEnd(date->time <= 0);
    if (GameObject* body = gameObject()->GetChild(0))
        if (GameObject* bg = body->Find("bg")) {
            HideChildren(bg);
            if (t) SetActive(bg->Find("bg_" + std::to_string(t->ChapterNumber)), true);
            // The mask is shown on every idle row, unlike in the stage list, where it marks a
            // locked stage.
            SetActive(bg->Find("bg_mask"), true);
        }
}

// Switches the row between its two looks and sets the button text to match: collect the reward
// when finished, stop when running. The state stored at the end is what Update checks, so a
// finished row is no longer polled until InitDate fills it again.
void OnHookItemScr::SetOnHookEnd(bool isEnd) {
    SetActive(endBG.Get(), isEnd);
    SetActive(endTime.Get(), isEnd);
    SetActive(Obj(doingTimeText.Get()), !isEnd);
    SetActive(doingBG.Get(), !isEnd);
    SetText(BtnObj.Get(), 0, Key(isEnd ? TextConstant::onhook_reward() : TextConstant::onhook_stoponhook()));
    auto record = ins.lock();
    if (!isEnd && record) SetText(doingTimeText.Get(), GetTime(record->time));
    onhookState = isEnd ? OnHook_End : OnHook_Do;
}

// Adds up frame times and acts once at least a second has gathered. The rest is dropped: with
// frames of 0.4 s it acts at 1.2 s, then at 2.4 s. The record's time is only read here, and when
// it reaches zero the row changes to its finished look by itself.
void OnHookItemScr::Update() {
    theTime += Time::deltaTime();
    if (theTime < 1) return;
    theTime = 0;
    auto record = ins.lock();
    if (onhookState != OnHook_Do || !record) return;
    if (record->time <= 0)
        SetOnHookEnd(true);
    else
        SetText(doingTimeText.Get(), GetTime(record->time));
}

// ---------------------------------------------------------------- the panel

UI_map* UI_map::Instance() { return SoleInstance<UI_map>::Get(); }

void UI_map::Build(GameObject& root) {
    const Theme& th = Theme::Get();
    root.AddComponent<RectTransform>()->Apply(Place::Fill());
    auto* map = root.AddComponent<UI_map>();
    Button* back = MakeButton(&root, "btnClose_Back", Place::Fill(), "", "ui_dim");
    Obj(LabelOf(back))->SetActive(false);
    map->btnClose_Back = back;
    // The picture takes no raycasts, so a click beside the slots and buttons falls through to
    // btnClose_Back, which fills the root behind it and closes the panel.
    MakeImage(&root, "bg", Place::Fill(), "ui_map_bg")->raycastTarget = false;

    GameObject* chapters = Obj(MakeNode(&root, "GoChapters", Place::Center(1560, 460, 0, 40)));
    // The position in GoChapters is what pairs a slot with a chapter: FillChapterSlots gives slot
    // i the chapter at position i of the configuration.
    for (int i = 0; i < kChapterSlots; ++i) map->GoChapters.emplace_back(BuildChapterSlot(chapters, i));
    map->BtnReturn =
        MakeButton(&root, "BtnReturn", Place::At(Anchor::TopLeft, 180, 84, 24, -24), "<", "ui_round");
    map->BtnOnhook = MakeButton(&root, "BtnOnhook", Place::At(Anchor::BottomRight, 260, 96, -32, 32), "",
                                "ui_button_green");
    map->txtExplorTitle = LabelOf(map->BtnOnhook.Get());
    map->guajiRedTip = Obj(MakeImage(Obj(map->BtnOnhook.Get()), "guajiRedTip",
                                     Place::At(Anchor::TopRight, 30, 30, 6, 6), "ui_red_dot"));

    // The stage list: child 5's child 1 is the chapter's story.
    GameObject* levels = Obj(SubPanel(&root, "Go_GameInstancePanel", Place::Center(1320, 900)));
    map->Go_GameInstancePanel = levels;
    MakeText(levels, "Title", Place::TopStrip(70, 30, -10), "", th.titleSize);  // 0
    map->BtnCloseInstancePanel = MakeButton(
        levels, "BtnCloseInstancePanel", Place::At(Anchor::TopRight, 84, 84, 20, 20), "X", "ui_round");  // 1
    ScrollRect* levelScroll =
        MakeScrollList(levels, "ui_intro_ScrollView", Place::Fill(40, 200, 40, 90), true, 10, "");  // 2
    // The rows go under the scroll content, while the template LevelItem stays a direct child of
    // the panel. RowAt counts the holder's children from 0, so a template inside the holder would
    // be taken for row 0.
    map->LevelList = levelScroll->content->gameObject();
    map->LevelList.Get()->SetName("LevelList");
    map->LevelItem = BuildLevelRow(levels);                                               // 3
    // An empty node that holds index 4, so that Intro becomes child 5, where
    // SetCurrentChapterLevels looks for the story. Removing it would shift Intro to 4 and the
    // story would no longer be filled.
    MakeNode(levels, "Spare", Place::Fill());                                             // 4
    GameObject* intro = Obj(MakeNode(levels, "Intro", Place::BottomStrip(170, 40, 20)));  // 5
    MakeText(intro, "Label", Place::TopStrip(40), "", 26, th.brassLight, Anchor::Left);
    MakeText(intro, "Story", Place::Fill(0, 0, 0, 44), "", 26, th.textLight, Anchor::TopLeft);

    // The idle-battle list.
    GameObject* onhook = Obj(SubPanel(&root, "Go_OnhookPanel", Place::Center(1320, 900)));
    map->Go_OnhookPanel = onhook;
    MakeText(onhook, "Title", Place::TopStrip(70, 30, -10), Key(TextConstant::onhook_searching()),
             th.titleSize);
    map->BtnCloseOnhook =
        MakeButton(onhook, "BtnCloseOnhook", Place::At(Anchor::TopRight, 84, 84, 20, 20), "X", "ui_round");
    map->txtAdsSpeedup =
        MakeText(onhook, "txtAdsSpeedup", Place::BottomStrip(50, 40, 20), "", 24, th.textLight);
    ScrollRect* onhookScroll =
        MakeScrollList(onhook, "OnHookScroll", Place::Fill(40, 80, 40, 90), true, 10, "");
    map->OnHookList = onhookScroll->content->gameObject();
    map->OnHookList.Get()->SetName("OnHookList");
    map->OnhookItem = BuildOnhookRow(onhook);

    // The reward list of one idle battle.
    GameObject* rewards = Obj(MakeNode(&root, "Reward_ListPanel", Place::Fill()));
    map->Reward_ListPanel = rewards;
    MakeImage(rewards, "dim", Place::Fill(), "ui_dim");
    GameObject* panel = Obj(MakePanel(rewards, "panel", Place::Center(1000, 700)));
    map->txtDropTitle = MakeText(panel, "txtDropTitle", Place::TopStrip(70, 30, -10), "", th.titleSize);
    GameObject* scroll = Obj(MakeNode(panel, "ScrollView", Place::Fill(40, 40, 40, 90)));
    ScrollRect* grid = MakeScrollGrid(scroll, "Viewport", Place::Fill(), {180, 220}, {16, 16}, 5, "");
    grid->content->gameObject()->SetName("Content");
    // The reward template sits beside "Content", not in it, for the same reason as the other
    // templates. Awake finds both by path, so these names and this nesting must stay in step with
    // the paths there.
    GameObject* item = Obj(MakeNode(Obj(grid), "item", Place::Center(180, 220)));
    MakeImage(item, "obtiain_icon", Place::At(Anchor::Top, 140, 140), "ui_icon_item");
    GameObject* namePanel = Obj(MakeNode(item, "name_panel", Place::BottomStrip(80)));
    MakeText(namePanel, "name_text", Place::TopStrip(40), "", 24, th.textLight);
    MakeText(namePanel, "icon_number", Place::BottomStrip(40), "", 24, th.brassLight);
    item->SetActive(false);
    GameObject* buttons = Obj(MakeNode(rewards, "btnCancelGet", Place::At(Anchor::Bottom, 700, 100, 0, 150)));
    MakeButton(buttons, "obtainAnduse_button", Place::At(Anchor::Left, 300, 90), "", "ui_button_green");
    MakeButton(buttons, "cancel_button", Place::At(Anchor::Right, 300, 90), "");
}

void UI_map::Awake() {
    SoleInstance<UI_map>::Claim(this);
    if (GameObject* rewards = Reward_ListPanel.Get()) {
        RewardItem = rewards->Find("panel/ScrollView/Viewport/item");
        RewardContent = rewards->Find("panel/ScrollView/Viewport/Content");
        // The callbacks capture a handle instead of a bare pointer and resolve it on each click,
        // so a click that arrives after the panel is gone does nothing. The other callbacks of
        // this class follow the same pattern.
        Handle<UI_map> self(this);
        GameObject* ok = rewards->Find("btnCancelGet/obtainAnduse_button");
        GameObject* cancel = rewards->Find("btnCancelGet/cancel_button");
        SetButton(ok ? ok->GetComponent<Button>() : nullptr, [self] {
            if (UI_map* m = self.Get()) m->EnterBtnOK();
        });
        SetText(ok, 0, Key(TextConstant::onhookmain_getrewardbtn()));
        SetButton(cancel ? cancel->GetComponent<Button>() : nullptr, [self] {
            if (UI_map* m = self.Get()) m->EnterBtnCancel();
        });
        SetText(cancel, 0, TextConstant::commonbtn_cancel());
    }
    ResetFunc();
    EventCenter::AddListener(EventCenter::EventType::OnhookFinish, this, &UI_map::CheckHookRewardRedTip);
    // Remembers that the listener was added, so OnDestroy removes it only when Awake got this far.
    listening = true;
}

// Binds the panel's own buttons and writes the fixed texts, then lets Init bind the chapter slots.
// The back area and the return button share one handler, so both close the whole panel.
void UI_map::Start() {
    Handle<UI_map> self(this);
    auto bind = [self](Button* b, void (UI_map::*handler)()) {
        SetButton(b, [self, handler] {
            if (UI_map* m = self.Get()) (m->*handler)();
        });
    };
    bind(BtnReturn.Get(), &UI_map::ClickReturn);
    bind(BtnOnhook.Get(), &UI_map::ClickOnhook);
    bind(BtnCloseOnhook.Get(), &UI_map::ClickCloseOnhook);
    bind(BtnCloseInstancePanel.Get(), &UI_map::ClickCloseInstancePanel);
    bind(btnClose_Back.Get(), &UI_map::ClickReturn);
    SetText(txtExplorTitle.Get(), Key(TextConstant::onhook_searching()));
    SetText(txtAdsSpeedup.Get(), Key(TextConstant::common_speeduptext()));
    SetText(txtDropTitle.Get(), Key(TextConstant::onhookmain_droptitle()));
    Init();
}

void UI_map::OnDestroy() {
    UIBase::OnDestroy();
    AudioManager::PlayBackground(AudioManager::CITYBG);
    // A backdrop load that is still running is stopped together with the panel, so it does not
    // report to the loading window afterwards.
    if (loadMap) Routines::Stop(loadMap);
    loadMap = {};
    if (listening)
        EventCenter::RemoveListener(EventCenter::EventType::OnhookFinish, this,
                                    &UI_map::CheckHookRewardRedTip);
    listening = false;
}

// Refreshes the idle texts of the stage rows about once a second. insItems and insLevels are
// parallel: entry i of one belongs to entry i of the other. A record that no longer exists locks
// to null, which hides the idle text of its row.
void UI_map::Update() {
    checkTime += Time::deltaTime();
    if (checkTime < 1) return;
    checkTime = 0;
    for (size_t i = 0; i < insLevels.size() && i < insItems.size(); ++i)
        SetLevelIdleText(insItems[i].Get(), insLevels[i].lock().get());
}

// ---------------------------------------------------------------- chapters

void UI_map::FillChapterSlots() {
    // Walks chapters and slots together and stops when either runs out. The slot is renamed to the
    // chapter id because ClickOpenLevels turns that name back into a number. Without a player only
    // the first slot is shown.
    PlayerData* player = GameMain::player.get();
    int i = 0;
    for (const ChapterConfig& chapter : MapcopyLevelTemplateManager::mapcopyChapters) {
        if (i >= static_cast<int>(GoChapters.size())) break;
        if (GameObject* slot = GoChapters[static_cast<size_t>(i)].Get()) {
            slot->SetName(std::to_string(chapter.id));
            GameObject* btn = slot->GetChild(0);
            SetText(btn, 0, std::to_string(chapter.id));
            SetText(btn, 1, chapter.mapcopyName());
            // The position, not the chapter id: a slot shows once the chapter numbered so is passed.
            slot->SetActive(player ? player->MapcopyCanShow(i) : i == 0);
        }
        ++i;
    }
}

// Puts the panel in its opening state: templates and sub-panels hidden, no idle battle selected,
// the slots filled from the current player.
void UI_map::ResetFunc() {
    SetActive(LevelItem.Get(), false);
    SetActive(Go_OnhookPanel.Get(), false);
    SetActive(Go_GameInstancePanel.Get(), false);
    SetActive(Reward_ListPanel.Get(), false);
    currSelectIns.reset();
    SetActive(OnhookItem.Get(), false);
    FillChapterSlots();
}

void UI_map::Init() {
    BtnsChapter.clear();
    Handle<UI_map> self(this);
    for (size_t i = 0; i < GoChapters.size(); ++i) {
        GameObject* slot = GoChapters[i].Get();
        if (!slot) continue;
        // A temporary name. FillChapterSlots below replaces it with the chapter id and so has to
        // run after this loop; the other way round, a click would look up a chapter by slot
        // position.
        slot->SetName(std::to_string(i));
        Button* btn = slot->GetChild(0) ? slot->GetChild(0)->GetComponent<Button>() : nullptr;
        BtnsChapter.emplace_back(btn);
        Handle<GameObject> slotHandle(slot);
        // The click passes the slot itself, not a number, so the name is read at that moment and
        // gives the id set last.
        SetButton(btn, [self, slotHandle] {
            UI_map* m = self.Get();
            if (m && slotHandle.Get()) m->ClickOpenLevels(slotHandle.Get());
        });
    }
    FillChapterSlots();
    CheckHookRewardRedTip(0);
}

// Both row lists are emptied first, so Update has nothing to refresh if the chapter cannot be
// opened. std::stoi throws on a name that is no number or is out of range, and both cases end in
// the warning.
void UI_map::ClickOpenLevels(GameObject* btn) {
    insItems.clear();
    insLevels.clear();
    if (!btn) return;
    try {
        OpenLevels(std::stoi(btn->name()));
    } catch (const std::exception&) {
        Log::Warning("chapter map: slot \"" + btn->name() + "\" names no chapter");
    }
}

void UI_map::OpenLevels(int32_t chapterId) {
    const ChapterConfig* chapter = MapcopyLevelTemplateManager::mapcopyChapters.Find(chapterId);
    if (!chapter) return;
    if (UIManager* ui = Ui()) ui->ShowTitle(chapter->mapcopyName());
    SetCurrentChapterLevels(*chapter);
}

// Shows the idle state and time in child 4 of a stage row, or hides that child when there is no
// record or the stage is not idling. It also runs from Update, so visibility is set only when it
// changes.
void UI_map::SetLevelIdleText(GameObject* row, const MapcopyLevelInstance* ins) {
    GameObject* idle = row ? row->GetChild(4) : nullptr;
    if (!idle) return;
    const bool shown = ins && ins->onhookState != MapcopyLevelInstance::ONHOOKSTATE_OPEN;
    if (idle->activeSelf() != shown) idle->SetActive(shown);
    if (shown) SetText(idle, Entry(TextConstant::OnookState(), ins->onhookState) + " " + GetTime(ins->time));
}

// Rebuilds the stage list for one chapter: the old rows are hidden, then one is reused or copied
// for each level id, and the panel is shown once they are filled.
void UI_map::SetCurrentChapterLevels(const ChapterConfig& chapter) {
    GameObject* panel = Go_GameInstancePanel.Get();
    if (panel && panel->GetChild(5)) SetText(panel->GetChild(5), 1, chapter.description());
    GameObject* list = LevelList.Get();
    HideChildren(list);
    insItems.clear();
    insLevels.clear();
    Handle<UI_map> self(this);
    const std::vector<std::string> lockNames = TextConstant::MapcopyState();
    int k = 0;
    for (int32_t id : chapter.GetLevelIds()) {
        GameObject* row = RowAt(list, LevelItem.Get(), k);
        if (!row) break;
        insItems.emplace_back(row);
        std::shared_ptr<MapcopyLevelInstance> ins = MapCopyManager::GetMapcopy(id);
        // Added even when the record is null, so that the index still matches insItems.
        insLevels.emplace_back(ins);
        const MapcopyLevelTemplate* t = MapcopyLevelTemplateManager::GetMapcopyLevelTemplate(id);
        // A stage without a record counts as locked: it gets the mask and the locked text, and
        // ClickLevelInstance ignores it.
        const int32_t lock = ins ? ins->lockState : MapcopyLevelInstance::LOCKSTATE_LOCK;
        SetBackdrop(row->Find("bg"), t ? t->ChapterNumber : 0, lock == MapcopyLevelInstance::LOCKSTATE_LOCK);
        row->SetName("level" + std::to_string(t ? t->mapcopyNum : k + 1));
        // The second number is the place in this list, counted from 1: the third row of chapter 2
        // reads "2-3".
        SetText(row, 1, std::to_string(t ? t->ChapterNumber : chapter.id) + "-" + std::to_string(k + 1));
        SetText(row, 2, t ? t->name() : "");
        SetText(row, 3, Entry(lockNames, lock));
        SetLevelIdleText(row, ins.get());
        // Only the id is captured. ClickLevelInstance looks the record up again, so a click acts
        // on the state at that time, not on the one drawn.
        SetButton(row->GetComponent<Button>(), [self, id] {
            if (UI_map* m = self.Get()) m->ClickLevelInstance(id);
        });
        ++k;
    }
    SetActive(panel, true);
    // A position of 1 is the top, so a newly opened chapter does not keep the scroll offset of the
    // last one.
    if (GameObject* scroll = panel ? panel->Find("ui_intro_ScrollView") : nullptr)
        if (auto* s = scroll->GetComponent<ScrollRect>()) s->SetVerticalNormalizedPosition(1);
}

void UI_map::ClickLevelInstance(int32_t levelId) {
    std::shared_ptr<MapcopyLevelInstance> ins = MapCopyManager::GetMapcopy(levelId);
    const MapcopyLevelTemplate* t = MapcopyLevelTemplateManager::GetMapcopyLevelTemplate(levelId);
    if (!ins || !t) return;
    if (ins->lockState == MapcopyLevelInstance::LOCKSTATE_LOCK) return;
    if (ins->lockState == MapcopyLevelInstance::LOCKSTATE_UNLOCK) {
        StagePreviewSeam::OpenPreview(*t);
        return;
    }
    // Reached only by a stage that is neither locked nor in the plain unlocked state. One that can
    // start idling gets the setup panel, which is opened first so that its instance can be found
    // and given the stage. One already idling or finished goes to the idle view.
    if (ins->CanOnhook()) {
        if (UIManager* ui = Ui()) ui->OpenUI(UI_pve_guaji_main::UINAME);
        if (UI_pve_guaji_main* setup = UI_pve_guaji_main::Instance()) setup->Init(t);
        return;
    }
    if (ins->onhookState == MapcopyLevelInstance::ONHOOKSTATE_ONHOOKING ||
        ins->onhookState == MapcopyLevelInstance::ONHOOKSTATE_ONHOOKOVER)
        Init(levelId);
}

void UI_map::ClickCloseInstancePanel() {
    SetActive(Go_GameInstancePanel.Get(), false);
    if (UIManager* ui = Ui()) ui->HideTitle();
}

void UI_map::ClickReturn() {
    if (UIManager* ui = Ui()) ui->CloseUI(UINAME);
}

// One finished idle battle is enough to light the dot. The argument exists for the OnhookFinish
// event and is not used, which is why Init can pass 0.
void UI_map::CheckHookRewardRedTip(int32_t) {
    bool over = false;
    if (PlayerData* player = GameMain::player.get())
        for (const auto& stage : player->mapcopylevels)
            if (stage && stage->onhookState == MapcopyLevelInstance::ONHOOKSTATE_ONHOOKOVER) over = true;
    GameObject* dot = guajiRedTip.Get();
    if (dot && dot->activeSelf() != over) dot->SetActive(over);
}

// ---------------------------------------------------------------- the idle view behind the loading window

void UI_map::Init(int32_t levelId) {
    // Set before the loading window is shown, because OpenOnhookUI, its callback, reads this id.
    // The window is asked for before the load starts, so it is up when LoadMapDate reports to it.
    currentLevelId = levelId;
    Handle<UI_map> self(this);
    if (UIManager* ui = Ui())
        ui->ShowLoadingWindow(1, [self] {
            if (UI_map* m = self.Get()) m->OpenOnhookUI();
        });
    if (std::shared_ptr<MapcopyLevelInstance> ins = MapCopyManager::GetMapcopy(levelId)) LoadMapDate(*ins);
}

// Loads the backdrop named after the chapter; chapter 3 gives "ui_fight_map_3_guaji" after the UI
// path, and a stage without a template uses 0. An earlier load is stopped first, so it cannot
// overwrite mapRes with another chapter's name.
void UI_map::LoadMapDate(const MapcopyLevelInstance& ins) {
    const MapcopyLevelTemplate* t = ins.Template();
    const std::string mapName =
        GameConfig::UIPath + "ui_fight_map_" + std::to_string(t ? t->ChapterNumber : 0) + "_guaji";
    if (loadMap) Routines::Stop(loadMap);
    Handle<UI_map> self(this);
    loadMap = Routines::Start(this, [self, mapName]() -> Routine {
        auto request = Templates::LoadAsync(mapName);
        while (!request->isDone()) co_await WaitFrames(1);
        // The panel may have gone during the wait, so the handle is resolved only now. A missing
        // backdrop leaves mapRes empty and logs a warning, but the loading window is still
        // updated, so the idle view can open without it.
        UI_map* m = self.Get();
        if (!m) co_return;
        m->loadMap = {};
        m->mapRes = request->exists ? mapName : "";
        if (!request->exists) Log::Warning("idle view: no backdrop \"" + mapName + "\"");
        if (UIManager* ui = Ui()) ui->UpdateLoadingWindow();
    });
}

void UI_map::OpenOnhookUI() {
    if (UIManager* ui = Ui()) ui->OpenUI(UI_pve_guaji::UINAME);
    if (UI_pve_guaji* view = UI_pve_guaji::Instance()) view->Init(currentLevelId, mapRes);
}

// ---------------------------------------------------------------- the idle-battle list

void UI_map::ClickOnhook() {
    SetActive(Go_OnhookPanel.Get(), true);
    UpdateOnHookList();
}

void UI_map::ClickCloseOnhook() { SetActive(Go_OnhookPanel.Get(), false); }

std::vector<std::shared_ptr<MapcopyLevelInstance>> UI_map::GetHookListAndSort() {
    std::vector<std::shared_ptr<MapcopyLevelInstance>> list;
    if (PlayerData* player = GameMain::player.get())
        for (const auto& stage : player->mapcopylevels)
            if (stage && (stage->onhookState == MapcopyLevelInstance::ONHOOKSTATE_ONHOOKING ||
                          stage->onhookState == MapcopyLevelInstance::ONHOOKSTATE_ONHOOKOVER))
                list.push_back(stage);
    auto key = [](const MapcopyLevelInstance& s) {
        // The higher state value sorts first, then the lower id. With state 2, id 1005 gives
        // -198995; with state 1, id 1001 gives -98999, so the first one leads. The groups stay
        // apart as long as ids differ by less than 100000. The 64-bit arithmetic keeps the product
        // from overflowing.
        return static_cast<int64_t>(s.templateId) - 100000LL * s.onhookState;
    };
    std::stable_sort(list.begin(), list.end(),
                     [&](const auto& a, const auto& b) { return key(*a) < key(*b); });
    return list;
}

// Every condition must hold for the skip button to show. It is asked only when UpdateOnHookList
// runs, so an ad that becomes ready later shows the button at the next rebuild.
bool UI_map::CanOfferSkip(const MapcopyLevelInstance& ins) {
    GameMain* main = GameMain::Instance();
    return GameConfig::ShowAds && main && main->IsAdsReady() && ins.IsCanShowAbs();
}

void UI_map::UpdateOnHookList() {
    GameObject* list = OnHookList.Get();
    HideChildren(list);
    Handle<UI_map> self(this);
    int k = 0;
    for (const auto& record : GetHookListAndSort()) {
        GameObject* row = RowAt(list, OnhookItem.Get(), k);
        if (!row) break;
        row->SetName(std::to_string(k));
        if (auto* scr = row->GetComponent<OnHookItemScr>()) scr->InitDate(record);
        // The collect button holds the record weakly, so a row does not keep a removed idle battle
        // alive; its click then does nothing.
        std::weak_ptr<MapcopyLevelInstance> weak = record;
        const int32_t id = record->templateId;
        GameObject* collect = row->Find("ui_gps_sence_1/stopAndcollect_Button");
        SetButton(collect ? collect->GetComponent<Button>() : nullptr, [self, weak] {
            UI_map* m = self.Get();
            if (auto r = weak.lock(); m && r) m->ClickStopHook(r);
        });
        GameObject* skip = row->Find("ui_gps_sence_1/abs_speedup_button");
        SetButton(skip ? skip->GetComponent<Button>() : nullptr, [self, id] {
            if (UI_map* m = self.Get()) m->ClickAbsSpeedUpTime(id);
        });
        // Set both ways, because a reused row may still show the button of the battle it held
        // before.
        SetActive(skip, CanOfferSkip(*record));
        ++k;
    }
}

// ---------------------------------------------------------------- rewards and collecting

void UI_map::ClickStopHook(const std::shared_ptr<MapcopyLevelInstance>& ins) {
    // Selects the battle that the OK button will act on, then only displays its rewards. Nothing
    // is collected or stopped until EnterBtnOK.
    currSelectIns = ins;
    ShowHookReward(true, ins ? ins->rewards : std::vector<OnhookGrid>{});
}

// Opening fills the grid from the given rewards; closing also clears the selection, so a later
// confirmation finds nothing to collect. The old rows may stay as they are, since the next opening
// hides them first.
void UI_map::ShowHookReward(bool isOpen, const std::vector<OnhookGrid>& rewards) {
    SetActive(Reward_ListPanel.Get(), isOpen);
    if (!isOpen) {
        currSelectIns.reset();
        return;
    }
    GameObject* content = RewardContent.Get();
    HideChildren(content);
    int k = 0;
    for (const OnhookGrid& grid : rewards) {
        GameObject* row = RowAt(content, RewardItem.Get(), k++);
        if (!row) break;
        StageItems::Fill(row->Find("obtiain_icon"), row->Find("name_panel/name_text"), grid.itemId);
        SetText(row->Find("name_panel/icon_number"), "x " + std::to_string(grid.count));
    }
}

// A finished battle is collected at once. One still running would be cut short, so the player is
// asked first; the selection is read again after the confirmation.
void UI_map::EnterBtnOK() {
    std::shared_ptr<MapcopyLevelInstance> ins = currSelectIns.lock();
    if (!ins) return;
    if (ins->time <= 0) {
        EnterGetAllReward();
        return;
    }
    Handle<UI_map> self(this);
    if (UI_build_hh_submenu_warm* dialog = UI_build_hh_submenu_warm::Instance())
        dialog->Init(
            [self] {
                if (UI_map* m = self.Get()) m->EnterGetAllReward();
            },
            nullptr, Key(TextConstant::onhook_stop()), Key(TextConstant::OnookCancel()));
}

void UI_map::EnterGetAllReward() {
    std::shared_ptr<MapcopyLevelInstance> ins = currSelectIns.lock();
    PlayerData* player = GameMain::player.get();
    if (!ins || !player) return;
    // The result is read as "the rewards fit": on false the player gets the bag-full reminder, and
    // the battle, its rewards and the open list stay untouched.
    if (!player->bag.CheckBagIsFull(ins->rewards)) {
        if (UIManager* ui = Ui()) ui->ShowRemind(Key(TextConstant::BagIsFull()));
        return;
    }
    // The rewards go to the bag before the battle is stopped, and the list is rebuilt last, so it
    // shows the state after the stop. The local pointer carries the record through, because
    // ShowHookReward(false) clears the selection.
    MapCopyManager::GetOnHookRewardToBag(ins->templateId);
    MapCopyManager::StopOnhook(ins->templateId);
    ShowHookReward(false);
    UpdateOnHookList();
}

// Leaves the idle battle and its rewards as they are and only drops the selection.
void UI_map::EnterBtnCancel() { ShowHookReward(false); }

// Asks before an ad is shown. The id is captured rather than the record, and EnterAbsSpeedUp
// passes it on to the reward callback.
void UI_map::ClickAbsSpeedUpTime(int32_t templateId) {
    Handle<UI_map> self(this);
    if (UI_build_hh_submenu_warm* dialog = UI_build_hh_submenu_warm::Instance())
        dialog->Init(
            [self, templateId] {
                if (UI_map* m = self.Get()) m->EnterAbsSpeedUp(templateId);
            },
            nullptr, Key(TextConstant::commonTip()), Key(TextConstant::OnhookSucceedShowAbs()));
}

void UI_map::EnterAbsSpeedUp(int32_t templateId) {
    GameMain* main = GameMain::Instance();
    if (!main) return;
    // Counts the request only when an ad is ready, although ShowAds is called in either case.
    if (main->IsAdsReady()) AnalyticsEvents::TrackOnhookAdsSpeedup(templateId);
    Handle<UI_map> self(this);
    // The reward looks the stage and the list up when it is earned: either may be gone by then.
    main->ShowAds(
        [self, templateId] {
            // The time is cut even if the panel has been closed during the ad; only the list
            // refresh needs the panel.
            if (auto ins = MapCopyManager::GetMapcopy(templateId))
                ins->AbsSpeedUp(GameConfig::OnhookSpeedupTime);
            if (UI_map* m = self.Get()) m->UpdateOnHookList();
        },
        -1);
}
