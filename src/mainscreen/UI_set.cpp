/*
 * Builds and runs the settings panel. Build lays out the body, the hidden row templates and four
 * overlay windows; Awake hides the overlays; Start then fills the texts, wires the buttons and
 * copies the templates into rows. The callbacks set up here hold a Handle to the panel and look it
 * up on each tap, so one that outlives the panel does nothing. The help window uses a single list
 * for two levels: helpLevel tells whether its rows are topics or pages, and each row's object name
 * carries the number to open. Rows are read by child index, so the row builders and the code that
 * fills the rows must agree on the order.
 */
#include "mainscreen/UI_set.h"

#include <algorithm>

#include "core/GameTools.h"
#include "core/ResourcesManager.h"
#include "core/ui/UIManager.h"
#include "data/GameConfig.h"
#include "data/LocalizationManager.h"
#include "data/TextConstant.h"
#include "engine/Log.h"
#include "engine/SoleInstance.h"
#include "engine/ui/Builder.h"
#include "mainscreen/GalleryManager.h"
#include "mainscreen/GallerySDKCallBack.h"
#include "mainscreen/UI_MainMenu_Bottom.h"

using namespace engine;
using namespace engine::ui;
using SetItemType = UI_set::SetItemType;

namespace {

// Dereferences its argument without a test, so pass only a component that was just made or already
// checked.
GameObject* Obj(Component* c) { return c->gameObject(); }
// A text that is missing turns into an empty string, which leaves a blank label.
std::string Key(const std::optional<std::string>& text) { return text.value_or(""); }

// A switch whose box fills it (so a tap anywhere on it turns it), without a label.
Toggle* MakeSwitch(GameObject* parent, const std::string& name, const Place& place) {
    Toggle* toggle = MakeToggle(parent, name, place, "");
    // The box is looked up by its name; a toggle without a child called "Background" keeps the
    // layout it came with.
    if (auto* box = FindIn<Image>(Obj(toggle), "Background"))
        RectTransform::Of(box->gameObject())->Apply(Place::Fill());
    // The label is switched off and not destroyed, so the toggle's children keep their indexes.
    if (auto* label = FindIn<Text>(Obj(toggle), "Label")) label->gameObject()->SetActive(false);
    return toggle;
}

// Start makes the rows in this order, which is their order from top to bottom. SetItemTypeNone and
// SetItemTypeCount are markers and get no row.
constexpr SetItemType kRows[] = {SetItemType::SetItemTypeMusic, SetItemType::SetItemTypeSound,
                                 SetItemType::SetItemTypeGameNotice, SetItemType::SetItemTypeGamesHelp,
                                 SetItemType::SetLanguage};

// A window over the panel's body: its back takes every tap.
GameObject* Overlay(GameObject* parent, const std::string& name, const Place& place) {
    return Obj(MakePanel(parent, name, place, "ui_panel_dark"));
}

// The hidden settings row: 0 the name, 1 the icon, 2 the switch, 3 the next button.
GameObject* BuildSetRow(GameObject* parent) {
    const Theme& th = Theme::Get();
    GameObject* r = Obj(MakeImage(parent, "setList", Place::At(Anchor::TopLeft, 1000, 120), "ui_mail_row"));
    // The order of these four calls gives the indexes behind kRowName, kRowIcon, kRowSwitch and
    // kRowNext. A new child belongs after them, or SetItemInfo would write to the wrong ones.
    MakeText(r, "Name", Place::Fill(150, 0, 300, 0), "", 34, th.textLight, Anchor::Left);
    MakeImage(r, "Icon", Place::At(Anchor::Left, 90, 90, 30), "ui_icon_item")->raycastTarget = false;
    // The switch and the next button share the right edge of the row. They don't collide because
    // SetItemInfo leaves just one of them active.
    MakeSwitch(r, "Switch", Place::At(Anchor::Right, 160, 70, -40));
    MakeButton(r, "Next", Place::At(Anchor::Right, 110, 80, -40), ">", "ui_round");
    // The template stays inactive so that it never shows as an empty row; CreateItem activates
    // each copy.
    r->SetActive(false);
    return r;
}

// A help row: 0 its title, 1 its button.
GameObject* BuildHelpRow(GameObject* parent) {
    const Theme& th = Theme::Get();
    RectTransform* row = MakeNode(parent, "gameHelpList", Place::At(Anchor::TopLeft, 760, 80));
    GameObject* r = Obj(row);
    // HelpRow reads these two children by index, the title at 0 and the button at 1.
    MakeText(r, "Title", Place::Fill(30, 0, 150, 0), "", 30, th.textLight, Anchor::Left);
    MakeButton(r, "Button", Place::At(Anchor::Right, 110, 64, -20), ">", "ui_round");
    r->SetActive(false);
    return r;
}

// A language row: 0 its name, 1 its mark, 2 its toggle.
GameObject* BuildLanguageRow(GameObject* parent) {
    const Theme& th = Theme::Get();
    GameObject* r = Obj(MakeImage(parent, "lanItem", Place::At(Anchor::TopLeft, 560, 90), "ui_mail_row"));
    // Start writes the language name to child 0 and takes the toggle from child 2, so the mark has
    // to stay between them.
    MakeText(r, "Name", Place::Fill(30, 0, 160, 0), "", 32, th.textLight, Anchor::Left);
    MakeImage(r, "Mark", Place::At(Anchor::Right, 40, 40, -130), "ui_set_flag")->raycastTarget = false;
    MakeSwitch(r, "Toggle", Place::At(Anchor::Right, 80, 70, -30));
    r->SetActive(false);
    return r;
}

}  // namespace

UI_set* UI_set::Instance() { return SoleInstance<UI_set>::Get(); }

// Static, because it works on a bare root: it adds the panel component itself and stores a handle
// to each part that later code needs. Texts that come from TextConstant are mostly left empty here
// and filled by Start.
void UI_set::Build(GameObject& root) {
    const Theme& th = Theme::Get();
    root.AddComponent<RectTransform>()->Apply(Place::Fill());
    auto* panel = root.AddComponent<UI_set>();
    // The dim back takes the taps beside the panel: none reaches the map.
    MakeImage(&root, "Dim", Place::Fill(), "ui_dim");
    GameObject* b = Obj(MakePanel(&root, "Body", Place::Center(1200, 860, 0, -30)));
    Text* title = MakeText(b, "text_title", Place::TopStrip(80, 40, -20), "", th.titleSize, th.parchment);
    AddOutline(title);
    panel->text_title = title;
    panel->btn_Close =
        MakeButton(b, "btn_Close", Place::At(Anchor::TopRight, 84, 84, 24, 24), "X", "ui_round");

    // The column is as wide as a row: 1200 minus 100 on both sides is 1000. Five rows of 120 with
    // four gaps of 16 need 664 of the 860 - 40 - 130 = 690 available, so a sixth row would not
    // fit.
    VerticalLayoutGroup* rows = MakeColumn(b, "setScrollView", Place::Fill(100, 40, 100, 130), 16);
    // Rows keep the height of their template while the column sets their width.
    rows->childControlHeight = false;
    rows->childControlWidth = true;
    rows->childForceExpandWidth = true;
    rows->childAlignment = Anchor::Top;
    panel->setScrollView = Obj(rows);
    // The template hangs under the body and not in the column, so it is no entry of the settings
    // list.
    panel->setList = BuildSetRow(b);

    // Help: the topics or a topic's pages, and the feedback form's way in as the list's first entry.
    GameObject* help = Overlay(b, "gameHelpUIPanel", Place::Fill(60, 30, 60, 110));
    panel->gameHelpUIPanel = help;
    Text* helpTitle =
        MakeText(help, "txtHelpContentTitle", Place::TopStrip(70, 30, -10), "", th.titleSize, th.parchment);
    panel->txtHelpContentTitle = helpTitle;
    panel->btn_Close_GameHelp =
        MakeButton(help, "btn_Close_GameHelp", Place::At(Anchor::TopLeft, 84, 84, 16, -6), "<", "ui_round");
    ScrollRect* list = MakeScrollList(help, "HelpList", Place::Fill(40, 30, 40, 100), true, 10, "");
    GameObject* topics = list->content->gameObject();
    topics->SetName("gameHelpScrollView");
    panel->gameHelpScrollView = topics;
    // This entry has to be made before the topic rows: ClearHelpTitleList spares child 0 by its
    // position, not by its name.
    RectTransform* feedbackRow = MakeNode(topics, "FeedBack", Place::At(Anchor::TopLeft, 760, 80));
    panel->btn_Open_FeedBack = MakeButton(Obj(feedbackRow), "btn_Open_FeedBack",
                                          Place::At(Anchor::Left, 360, 70, 20), "", "ui_button_teal");
    // The template is kept outside the list because ClearHelpTitleList destroys the list's
    // children from index 1 on. Inside it, the template would be lost at the first rebuild.
    panel->gameHelpList = BuildHelpRow(help);

    GameObject* page = Overlay(b, "gameHelpContentUIPanel", Place::Fill(60, 30, 60, 110));
    panel->gameHelpContentUIPanel = page;
    panel->txtHelpContentTitle1 =
        MakeText(page, "txtHelpContentTitle1", Place::TopStrip(70, 30, -10), "", th.titleSize, th.parchment);
    panel->btn_Close_GameHelpContent = MakeButton(
        page, "btn_Close_GameHelpContent", Place::At(Anchor::TopLeft, 84, 84, 16, -6), "<", "ui_round");
    // One text serves every help page; GameHelpClickNextPage replaces its contents before the
    // reader sees it.
    panel->gameHelpTextContentsList = MakeText(page, "gameHelpTextContentsList", Place::Fill(50, 40, 50, 110),
                                               "", 30, th.textLight, Anchor::TopLeft);

    // The feedback form.
    GameObject* form = Overlay(b, "problemFeedBack", Place::Fill(60, 30, 60, 110));
    panel->problemFeedBack = form;
    // The title comes first in the form because Start writes the feedback caption to child 0.
    MakeText(form, "Title", Place::TopStrip(70, 30, -10), "", th.titleSize, th.parchment);
    panel->btn_Close_FeedBack =
        MakeButton(form, "btn_Close_FeedBack", Place::At(Anchor::TopRight, 84, 84, -16, -6), "X", "ui_round");
    panel->feedBack_Content =
        MakeInputField(form, "feedBack_Content", Place::At(Anchor::TopLeft, 620, 250, 40, -100), "");
    panel->feedBack_Email =
        MakeInputField(form, "feedBack_Email", Place::At(Anchor::TopLeft, 620, 70, 40, -370), "@");
    panel->feedBack_UseId =
        MakeInputField(form, "feedBack_UseId", Place::At(Anchor::TopLeft, 620, 70, 40, -460), "ID");
    // The picture starts without a texture. OpenFeedBack names it as the place where a picked
    // photo shows.
    panel->feedBack_Photo =
        MakeRawImage(form, "feedBack_Photo", Place::At(Anchor::TopRight, 300, 300, -40, -100), nullptr);
    panel->btn_Choose_FeedBack = MakeButton(
        form, "btn_Choose_FeedBack", Place::At(Anchor::TopRight, 300, 70, -40, -420), "", "ui_set_photo");
    panel->btn_Cannel_FeedBack =
        MakeButton(form, "btn_Cannel_FeedBack", Place::At(Anchor::Bottom, 240, 76, -150, 24),
                   TextConstant::commonbtn_cancel(), "ui_button_teal");
    panel->btn_Send_FeedBack = MakeButton(
        form, "btn_Send_FeedBack", Place::At(Anchor::Bottom, 240, 76, 150, 24), TextConstant::commonbtn_ok());

    // The language list.
    GameObject* languages = Overlay(b, "languagePanel", Place::Center(700, 520));
    panel->languagePanel = languages;
    panel->BtnCloseLan =
        MakeButton(languages, "BtnCloseLan", Place::At(Anchor::TopRight, 84, 84, -10, -10), "X", "ui_round");
    VerticalLayoutGroup* grid = MakeColumn(languages, "lanGrid", Place::Fill(60, 40, 60, 100), 14);
    grid->childControlHeight = false;
    grid->childAlignment = Anchor::Top;
    // Start finds this group through the grid's components and puts each language toggle into it,
    // so it must sit on the same object as lanGrid.
    AddToggleGroup(Obj(grid), true);
    panel->lanGrid = Obj(grid);
    // Kept beside the grid and not in it, so the grid holds nothing but the language rows that
    // Start makes.
    panel->lanItem = BuildLanguageRow(languages);
}

// ---------------------------------------------------------------- lifecycle

void UI_set::Awake() {
    SoleInstance<UI_set>::Claim(this);
    // Build leaves the four overlays active, so these calls are what keeps them shut when the
    // panel comes up. The row templates are inactive already and are covered once more.
    SetActive(problemFeedBack.Get(), false);
    SetActive(gameHelpUIPanel.Get(), false);
    SetActive(gameHelpContentUIPanel.Get(), false);
    SetActive(languagePanel.Get(), false);
    SetActive(lanItem.Get(), false);
    SetActive(setList.Get(), false);
    SetActive(gameHelpList.Get(), false);
    // The callback gets a Handle and not `this`: the button may call it after the panel is gone,
    // and Get then yields null.
    Handle<UI_set> self(this);
    SetButton(BtnCloseLan.Get(), [self] {
        if (UI_set* p = self.Get()) p->ClickCloseLan();
    });
}

// The order matters in two places: the help tables are loaded before InitHelpTypeList reads them,
// and the language rows exist before ClickNextPage can mark one.
void UI_set::Start() {
    Handle<UI_set> self(this);
    // Wires a button to a method of the panel. The method pointer is copied into the callback, and
    // the panel is looked up again on each tap.
    auto bind = [self](Button* button, void (UI_set::*method)()) {
        SetButton(button, [self, method] {
            if (UI_set* p = self.Get()) (p->*method)();
        });
    };
    SetText(text_title.Get(), Key(TextConstant::setui_title()));
    bind(btn_Close.Get(), &UI_set::Click_Close);
    for (SetItemType type : kRows) CreateItem(type);

    // Starting from an empty configuration keeps entries of an earlier load from mixing with the
    // new ones.
    gameHelpConfig = GameHelpConfig{};
    // A failed load is logged and Start goes on. The help list then shows whatever topics the
    // tables hold, possibly just the way to the feedback form.
    if (auto read = gameHelpConfig.LoadPackaged(); !read)
        Log::Error("settings: the help pages: " + read.error());
    bind(btn_Send_FeedBack.Get(), &UI_set::SendFeedBack);
    bind(btn_Cannel_FeedBack.Get(), &UI_set::CannelFeedBack);
    bind(btn_Close_FeedBack.Get(), &UI_set::CloseFeedBack);
    bind(btn_Choose_FeedBack.Get(), &UI_set::ChooseFeedBack);
    bind(btn_Open_FeedBack.Get(), &UI_set::OpenFeedBack);
    bind(btn_Close_GameHelp.Get(), &UI_set::CloseGameHelp);
    bind(btn_Close_GameHelpContent.Get(), &UI_set::CloseGameHelpContent);
    SetText(txtHelpContentTitle.Get(), Key(TextConstant::GamesHelp()));
    SetText(txtHelpContentTitle1.Get(), Key(TextConstant::GamesHelp()));
    // The caption is written to the button's child 0, so the label must remain its first child.
    if (Button* open = btn_Open_FeedBack.Get())
        SetText(open->gameObject(), 0, Key(TextConstant::setui_feedback()));
    if (GameObject* form = problemFeedBack.Get()) SetText(form, 0, Key(TextConstant::setui_feedback()));
    InitHelpTypeList();

    // Emptied before the rows are made, so that positions in it count from the first language row.
    lantoggles.clear();
    GameObject* grid = lanGrid.Get();
    auto* group = grid ? grid->GetComponent<ToggleGroup>() : nullptr;
    // The loop also stops when the grid or the template is gone, which leaves the language panel
    // without rows.
    for (size_t i = 0; i < lanNames.size() && grid && lanItem; ++i) {
        GameObject* row = GameObject::Instantiate(lanItem.Get(), grid);
        // The row is named by its index in lanNames: "0", "1" and "2".
        row->SetName(std::to_string(i));
        row->SetActive(true);
        row->SetLocalScale({1, 1, 1});
        SetText(row, 0, lanNames[i]);
        GameObject* t = GameTools::GetChildTrans(row, 2);
        Toggle* toggle = t ? t->GetComponent<Toggle>() : nullptr;
        if (!toggle) continue;
        // The toggle joins the group before it gets a listener, so nothing that joining does can
        // reach OnValueChangeForLanguage and store a language.
        toggle->SetGroup(group);
        const auto index = static_cast<int32_t>(i);
        // The index is captured by value, so each listener keeps its own row. Row 2 reports 2,
        // which LanguageOfEntry turns into ChineseTraditional.
        toggle->onValueChanged.AddListener([self, index](bool on) {
            if (UI_set* p = self.Get()) p->OnValueChangeForLanguage(index, on);
        });
        // ClickNextPage uses a row number as the position in this vector, so the toggles are added
        // in row order.
        lantoggles.emplace_back(toggle);
    }
}

// The form is hidden first, so that the photo receiver lets go of this panel's picture before the
// base class finishes.
void UI_set::OnDestroy() {
    HideFeedBack();
    UIBase::OnDestroy();
}

// ---------------------------------------------------------------- the rows

std::string UI_set::ItemName(SetItemType type) {
    // The result serves as the visible text and as the object name of both the row and its switch.
    // A type without a row gives an empty string.
    switch (type) {
        case SetItemType::SetItemTypeMusic:
            return Key(TextConstant::Music());
        case SetItemType::SetItemTypeSound:
            return Key(TextConstant::Sound());
        case SetItemType::SetItemTypeGameNotice:
            return Key(TextConstant::GameNotice());
        case SetItemType::SetItemTypeGamesHelp:
            return Key(TextConstant::GamesHelp());
        case SetItemType::SetLanguage:
            return Key(TextConstant::ChooseLanguage());
        default:
            return "";
    }
}

// Gives the sprite name that SetItemInfo hands to LoadIconSprite. A new row type needs a case
// here, in ItemName and in kRows, or it shows without an icon or text.
std::string UI_set::GetItemSprite(SetItemType type) {
    switch (type) {
        case SetItemType::SetItemTypeMusic:
            return "ui_set_music_icon";
        case SetItemType::SetItemTypeSound:
            return "ui_set_sound_icon";
        case SetItemType::SetItemTypeGameNotice:
            return "ui_set_inform_icon";
        case SetItemType::SetItemTypeGamesHelp:
            return "ui_set_help_icon";
        case SetItemType::SetLanguage:
            return "ui_set_language_icon";
        default:
            return "";
    }
}

// Copies the template into the column and leaves the filling to SetItemInfo. Without the column or
// the template no row is made, and the rest of the panel still works.
void UI_set::CreateItem(SetItemType type) {
    GameObject* rows = setScrollView.Get();
    if (!rows || !setList) return;
    GameObject* row = GameObject::Instantiate(setList.Get(), rows);
    row->SetName(ItemName(type));
    row->SetLocalScale({1, 1, 1});
    row->SetActive(true);
    SetItemInfo(row, type);
}

void UI_set::SetItemInfo(GameObject* row, SetItemType type) {
    const std::string name = ItemName(type);
    SetText(row, kRowName, name);
    SetImage(row, kRowIcon, ResourcesManager::LoadIconSprite(GetItemSprite(type)));
    Handle<UI_set> self(this);
    GameObject* next = GameTools::GetChildTrans(row, kRowNext);
    // Each row gets this callback, including those whose next button is hidden below;
    // ClickNextPage ignores types that have no further page.
    SetButton(next ? next->GetComponent<Button>() : nullptr, [self, type] {
        if (UI_set* p = self.Get()) p->ClickNextPage(type);
    });
    GameObject* sw = GameTools::GetChildTrans(row, kRowSwitch);
    Toggle* toggle = sw ? sw->GetComponent<Toggle>() : nullptr;
    // The switch was found by index above, so giving it the row's name doesn't disturb the lookup.
    if (sw) sw->SetName(name);
    if (toggle) {
        // Shown as stored: showing it neither stores nor plays anything.
        bool on = true;
        // Just music and sound have a stored state to show. A row of another type keeps the
        // starting value and shows its switch as on.
        if (type == SetItemType::SetItemTypeMusic) on = GameConfig::IsMusicOn();
        if (type == SetItemType::SetItemTypeSound) on = GameConfig::IsSoundOn();
        toggle->SetIsOnWithoutNotify(on);
        toggle->onValueChanged.AddListener([self, type](bool isOn) {
            if (UI_set* p = self.Get()) p->OnValueChanged(isOn, type);
        });
    }
    // Exactly one of the two controls stays visible. Help and language get the next button, so
    // Music has hasNext false and shows its switch.
    const bool hasNext = type == SetItemType::SetItemTypeGamesHelp || type == SetItemType::SetLanguage;
    SetActive(next, hasNext);
    SetActive(sw, !hasNext);
}

// Called by the listener that SetItemInfo adds. It writes through the same GameConfig names that
// are read there without an argument; a type other than sound and music changes nothing.
void UI_set::OnValueChanged(bool isOn, SetItemType setItemType) {
    if (setItemType == SetItemType::SetItemTypeSound)
        GameConfig::IsSoundOn(isOn);
    else if (setItemType == SetItemType::SetItemTypeMusic)
        GameConfig::IsMusicOn(isOn);
}

void UI_set::ClickNextPage(SetItemType setItemType) {
    if (setItemType == SetItemType::SetLanguage) {
        SetActive(languagePanel.Get(), true);
        // The row to mark comes from the current language at the moment of opening, not from what
        // was marked last.
        const int32_t entry = EntryOfLanguage(LocalizationManager::GetInstance().curLanguage);
        // A language without a row gives -1. The panel is already visible by then and opens with
        // its marks as they were.
        if (entry < 0 || entry >= static_cast<int32_t>(lantoggles.size())) return;
        if (Toggle* toggle = lantoggles[static_cast<size_t>(entry)].Get()) {
            // The toggle is set first and its group told afterwards, so that the group can turn
            // the other rows off and one language stays marked.
            toggle->SetIsOn(true);
            if (ToggleGroup* group = toggle->group()) group->NotifyToggleOn(toggle);
        }
    } else if (setItemType == SetItemType::SetItemTypeGamesHelp) {
        // CloseGameHelp hides this window only at level 0, so it opens on the list of topics and
        // not on the pages of an earlier one.
        SetActive(gameHelpUIPanel.Get(), true);
    }
}

// With the language list open, the first tap closes just that list and the second closes the
// panel. The help and feedback windows get no such step.
void UI_set::Click_Close() {
    if (GameObject* languages = languagePanel.Get(); languages && languages->activeSelf()) {
        languages->SetActive(false);
        return;
    }
    // After this call the panel's own members are not touched again; what follows goes through the
    // bottom bar's own instance.
    if (UIManager* ui = UIManager::Instance()) ui->CloseUI(UINAME);
    if (UI_MainMenu_Bottom* bottom = UI_MainMenu_Bottom::Instance()) bottom->Show();
}

void UI_set::ClickCloseLan() { SetActive(languagePanel.Get(), false); }

// ---------------------------------------------------------------- language

int32_t UI_set::LanguageOfEntry(int32_t index) {
    // Follows the order of lanNames. An index other than 0 and 2 gives English, so the function
    // has an answer for every number.
    if (index == 0) return LocalizationManager::Chinese;
    if (index == 2) return LocalizationManager::ChineseTraditional;
    return LocalizationManager::English;
}

// The reverse of LanguageOfEntry for the three rows: ChineseTraditional gives 2, and 2 gives
// ChineseTraditional again. Unlike there, an unknown value is reported, as -1.
int32_t UI_set::EntryOfLanguage(int32_t language) {
    if (language == LocalizationManager::Chinese) return 0;
    if (language == LocalizationManager::English) return 1;
    if (language == LocalizationManager::ChineseTraditional) return 2;
    return -1;
}

// Changing the language can report twice, for the row that goes off and for the one that goes on.
// Testing isOn lets just the chosen row store its language.
void UI_set::OnValueChangeForLanguage(int32_t index, bool isOn) {
    // Stored only: the texts change at the next start.
    if (isOn) LocalizationManager::GetInstance().SetCurrentLanguage(LanguageOfEntry(index));
}

// ---------------------------------------------------------------- help

void UI_set::ClearHelpTitleList() {
    GameObject* list = gameHelpScrollView.Get();
    if (!list) return;
    // The first entry stays: the way to the feedback form.
    for (int i = list->childCount() - 1; i >= 1; --i) {
        // Going from the end keeps the indexes of the remaining rows valid while rows leave the
        // list. With four children it takes 3, 2 and 1.
        GameObject* row = list->GetChild(i);
        row->SetActive(false);
        // The row leaves the list right here, whenever Destroy takes effect, so rows added
        // straight afterwards don't stand beside the old ones.
        row->SetParent(nullptr);
        GameObject::Destroy(row);
    }
}

// Adds one row for a topic or a page. The number is stored as the row's name, where
// GameHelpClickNextPage reads it back; the level it belongs to is known only from helpLevel.
// Returns null when the list or the template is gone.
GameObject* UI_set::HelpRow(int32_t number, const std::string& title) {
    GameObject* list = gameHelpScrollView.Get();
    if (!list || !gameHelpList) return nullptr;
    GameObject* row = GameObject::Instantiate(gameHelpList.Get(), list);
    row->SetName(std::to_string(number));
    row->SetLocalScale({1, 1, 1});
    row->SetActive(true);
    SetText(row, 0, title);
    Handle<UI_set> self(this);
    // The row is held by handle too. If it has been destroyed by the time of the tap, the method
    // gets null and returns.
    Handle<GameObject> rowHandle(row);
    GameObject* button = GameTools::GetChildTrans(row, 1);
    SetButton(button ? button->GetComponent<Button>() : nullptr, [self, rowHandle] {
        if (UI_set* p = self.Get()) p->GameHelpClickNextPage(rowHandle.Get());
    });
    return row;
}

// Rebuilds the list at the topic level. Start uses it for the first fill and CloseGameHelp for the
// way back from the pages.
void UI_set::InitHelpTypeList() {
    ClearHelpTitleList();
    helpLevel = 0;
    // The topics follow typeOrder and not the order of the title map. A topic without a title
    // still gets a row, with blank text.
    for (int32_t type : gameHelpConfig.typeOrder) {
        auto title = gameHelpConfig.helpTypeTitles.find(type);
        HelpRow(type, title == gameHelpConfig.helpTypeTitles.end() ? "" : title->second);
    }
}

void UI_set::InitHelpSecondList() {
    // Expects helpType to hold a topic number and the list to be cleared. A topic without pages
    // adds nothing, so only the feedback entry remains.
    auto pages = gameHelpConfig.type2HelpInfo.find(helpType);
    if (pages == gameHelpConfig.type2HelpInfo.end()) return;
    for (int32_t index : pages->second) {
        const GameHelpInfo* info = gameHelpConfig.GetConfig(index);
        // A page missing from the tables keeps its row, with blank text.
        HelpRow(index, info ? info->GetName() : "");
    }
}

void UI_set::GameHelpClickNextPage(GameObject* row) {
    if (!row) return;
    try {
        // The name is read before ClearHelpTitleList destroys the tapped row. If it is no number
        // or is out of range, stoi throws, helpType keeps its old value and the tap has no effect.
        helpType = std::stoi(row->name());
    } catch (const std::exception&) {
        return;
    }
    // At level 0 a tap on row "3" makes 3 the topic and lists its pages. At level 1 a tap on row
    // "12" puts the page number 12 into the same field and shows that page's text.
    if (helpLevel == 0) {
        ClearHelpTitleList();
        helpLevel = 1;
        InitHelpSecondList();
    } else {
        const GameHelpInfo* info = gameHelpConfig.GetConfig(helpType);
        // The page opens in its own window and the list behind it is not changed, so closing the
        // page returns to the same list.
        SetActive(gameHelpContentUIPanel.Get(), true);
        SetText(gameHelpTextContentsList.Get(), info ? info->GetContents() : "");
    }
}

// The back button goes up one step at a time: from the pages to the topics, and from the topics
// out of the help.
void UI_set::CloseGameHelp() {
    if (helpLevel == 1)
        InitHelpTypeList();
    else
        SetActive(gameHelpUIPanel.Get(), false);
}

// helpLevel stays at 1, so the next step back, in CloseGameHelp, leads to the topics.
void UI_set::CloseGameHelpContent() {
    Log::Info("settings: the help page closes");
    SetActive(gameHelpContentUIPanel.Get(), false);
}

// ---------------------------------------------------------------- feedback

void UI_set::OpenFeedBack() {
    // HideFeedBack undoes both steps of this method.
    SetActive(problemFeedBack.Get(), true);
    // While the form shows, a picked picture shows in it.
    if (GallerySDKCallBack* receiver = GallerySDKCallBack::SharedInstance()) receiver->image = feedBack_Photo;
}

void UI_set::HideFeedBack() {
    SetActive(problemFeedBack.Get(), false);
    GallerySDKCallBack* receiver = GallerySDKCallBack::SharedInstance();
    // The receiver's target is cleared only while it is still this form's picture, so a target set
    // by another screen is kept.
    if (receiver && receiver->image.Get() == feedBack_Photo.Get()) receiver->image = nullptr;
}

void UI_set::SendFeedBack() {
    auto field = [](const Handle<InputField>& f) { return f ? f->text() : std::string(); };
    Log::Info("Problem FeedBack:发送");
    Log::Info("填写的内容:" + field(feedBack_Content));
    Log::Info("Email:" + field(feedBack_Email));
    Log::Info("User Id:" + field(feedBack_UseId));
    Log::Info("选择照片Url:");
}

// Cancel and the close button do the same. Neither clears the fields, so typed text is still there
// when the form opens again.
void UI_set::CannelFeedBack() { HideFeedBack(); }
void UI_set::CloseFeedBack() { HideFeedBack(); }

// The texture passed to this callback is not used: the form's picture is set through the
// receiver's image, which OpenFeedBack points at it.
void UI_set::ChooseFeedBack() {
    GalleryManager::Instance().GetPhoto(
        GetPhotoType::Gallery, [](TexturePtr) { Log::Warning("...ChooseFeedBack..."); }, false);
}
