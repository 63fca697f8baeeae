/*
 * Holds three panels that work together: the town hall's own view, a chooser for the player's head
 * icon and a dialog for renaming the city. The town hall panel opens the other two and hands each
 * a callback through Init; the result comes back through it, to ResetHead or Rename. The head
 * chooser stores and saves its choice itself, while the rename dialog leaves storing and saving to
 * the town hall panel. The name goes through TrimName, and the small UTF-8 helpers at the end
 * serve that step.
 */
#include "panels/UI_build_townhall.h"

#include "city/Structure.h"
#include "city/StructureData.h"
#include "core/GameDataManager.h"
#include "core/GameMain.h"
#include "core/PlayerData.h"
#include "core/ResourcesManager.h"
#include "core/ui/UIManager.h"
#include "data/GameConfig.h"
#include "data/GameItemTemplate.h"
#include "data/TextConstant.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/SoleInstance.h"
#include "engine/ui/Builder.h"
#include "mainscreen/UI_Guide.h"
#include "panels/BuildingPanelRules.h"
#include "panels/HeroBuildingParts.h"
#include "panels/UI_build_submenu_speedup.h"

using namespace engine;
using namespace engine::ui;
using herobuildings::Entry;
using herobuildings::Key;
using herobuildings::Label;
using herobuildings::Obj;

namespace {

// Gives null both when the city has no town hall data and when that data has no structure
// attached, so one check covers both.
Structure* TownHall() {
    StructureData* hall = GameDataManager::GetTownHall();
    return hall ? hall->GetStructure() : nullptr;
}

void Close(const std::string& name) {
    if (UIManager* ui = UIManager::Instance()) ui->CloseUI(name);
}

void Toast(const std::optional<std::string>& text) {
    if (UIManager* ui = UIManager::Instance()) ui->ShowRemind(Key(text));
}

// A button that closes its panel when a tap lands beside it.
Button* Backdrop(GameObject& root) {
    // Each Build creates this before its Body, so it comes earlier among the root's children. It
    // fills the whole root, and the panels bind it to the same action as their close or cancel
    // button.
    Button* back = MakeButton(&root, "btnClose_Back", Place::Fill(), "", "ui_dim");
    // The button comes with a label even for an empty text, so the label is switched off.
    Obj(LabelOf(back))->SetActive(false);
    return back;
}

}  // namespace

// ================================================================ the town hall's panel

UI_build_townhall* UI_build_townhall::Instance() { return SoleInstance<UI_build_townhall>::Get(); }

void UI_build_townhall::Build(GameObject& root) {
    const Theme& th = Theme::Get();
    root.SetLayer(Layers::UI);
    root.AddComponent<RectTransform>()->Apply(Place::Fill());
    auto* panel = root.AddComponent<UI_build_townhall>();
    panel->btnClose_Back = Backdrop(root);
    GameObject* body = Obj(MakePanel(&root, "Body", Place::Center(1300, 820)));
    panel->txtTitle = MakeText(body, "txtTitle", Place::TopStrip(70, 30, -14), "", th.titleSize);
    // No handle is stored for this button. Awake finds it by the path "Body/BtnClose", so both
    // names must stay as they are.
    MakeButton(body, "BtnClose", Place::At(Anchor::TopRight, 84, 84, 24, 24), "X", "ui_round");
    panel->Btn_EditHeadIcon = MakeButton(body, "Btn_EditHeadIcon",
                                         Place::At(Anchor::TopLeft, 200, 200, 60, -110), "", "ui_head_frame");
    Obj(LabelOf(panel->Btn_EditHeadIcon.Get()))->SetActive(false);
    panel->Txt_Level = Label(body, "Txt_Level", Place::At(Anchor::TopLeft, 200, 44, 60, -320), 30);
    panel->txtCityNameLabel =
        Label(body, "txtCityNameLabel", Place::At(Anchor::TopLeft, 300, 44, 300, -120), 28, Anchor::Left);
    panel->Txt_CityName =
        Label(body, "Txt_CityName", Place::At(Anchor::TopLeft, 500, 56, 300, -170), 36, Anchor::Left);
    // A city's name shows as the player typed it.
    panel->Txt_CityName->richText = false;
    panel->Btn_EditCityName = MakeButton(body, "Btn_EditCityName",
                                         Place::At(Anchor::TopLeft, 90, 70, 820, -165), "...", "ui_round");
    panel->txtCityInfoLabel =
        Label(body, "txtCityInfoLabel", Place::At(Anchor::TopLeft, 300, 44, 300, -260), 28, Anchor::Left);
    GridLayoutGroup* grid =
        MakeGrid(body, "Grid_CityInfos", Place::Fill(300, 320, 60, 150), {420, 64}, {20, 12}, 2);
    // The order of the icons is the order of the cases in Statistic and of the labels that Init
    // reads: row 3, for instance, has the hero icon and shows the hero count. A new row needs all
    // three and a larger kStatistics.
    const char* icons[kStatistics] = {"ui_info_prosperity", "ui_info_water", "ui_info_steam", "ui_icon_hero",
                                      "ui_info_soldier"};
    for (int i = 0; i < kStatistics; ++i) {
        GameObject* row = Obj(MakeImage(Obj(grid), std::to_string(i), Place::Fill(), "ui_panel_dark"));
        // Init reaches the children of a row by number, not by name, so the icon, label and value
        // must be made in this order.
        MakeImage(row, "Icon", Place::At(Anchor::Left, 52, 52, 8), icons[i])->raycastTarget = false;  // 0
        Label(row, "Label", Place::At(Anchor::Left, 200, 56, 70), 26, Anchor::Left);                  // 1
        Label(row, "Value", Place::At(Anchor::Right, 140, 56, -16), 28, Anchor::Right);               // 2
    }
    panel->Grid_CityInfos = Obj(grid);
    panel->Btn_Upgrade =
        MakeButton(body, "Btn_Upgrade", Place::At(Anchor::BottomRight, 260, 96, -50, 30), "");
}

void UI_build_townhall::Awake() {
    SoleInstance<UI_build_townhall>::Claim(this);
    // The buttons are bound as the panel is made, before its first frame: the tutorial may
    // light one of them in the frame the panel opens, and its hook must stay.
    Handle<UI_build_townhall> self(this);
    auto on = [self](void (UI_build_townhall::*fn)()) {
        return [self, fn] {
            if (UI_build_townhall* p = self.Get()) (p->*fn)();
        };
    };
    SetButton(btnClose_Back.Get(), on(&UI_build_townhall::Click_Close));
    // The lookup returns null if the path does not match, in which case the binding is skipped and
    // the backdrop still closes the panel.
    if (GameObject* close = gameObject()->Find("Body/BtnClose"))
        SetButton(close->GetComponent<Button>(), on(&UI_build_townhall::Click_Close));
    SetButton(Btn_EditHeadIcon.Get(), on(&UI_build_townhall::Click_EditHeadIcon));
    SetButton(Btn_Upgrade.Get(), on(&UI_build_townhall::Click_Upgrade));
    SetButton(Btn_EditCityName.Get(), on(&UI_build_townhall::Click_EditCityName));
}

void UI_build_townhall::Start() {
    SetText(txtTitle.Get(), Key(TextConstant::townhall_title()));
    SetText(txtCityNameLabel.Get(), Key(TextConstant::townhall_citynamelabel()));
    SetText(txtCityInfoLabel.Get(), Key(TextConstant::townhall_cityinfolabel()));
    // The default name goes in before Init, which replaces it only when the town hall has a name.
    // In the reverse order the default would overwrite the real name.
    SetText(Txt_CityName.Get(), Key(TextConstant::townhall_citynamedefault()));
    SetText(LabelOf(Btn_Upgrade.Get()), Key(TextConstant::upgrade_upgradehint()));
    Init();
}

// The index is the row's position in the grid. A number outside 0 to 4 gives 0, as does the hero
// count while there is no player.
int32_t UI_build_townhall::Statistic(int index) {
    switch (index) {
        case 0:
            return GameDataManager::ProsperityValue();
        case 1:
            return GameDataManager::WaterValue();
        case 2:
            return GameDataManager::SteamValue();
        case 3:
            return GameMain::player ? GameMain::player->GetHeroCount() : 0;
        case 4:
            return GameDataManager::SoldiersCount();
        default:
            return 0;
    }
}

void UI_build_townhall::Init() {
    Structure* hall = TownHall();
    // Stored even when null, so that Click_Upgrade does not act on a town hall from an earlier
    // call.
    curStructure = hall;
    if (hall) {
        BuildingPanelRules::SetUpgradeButton(Btn_Upgrade.Get(), hall);
        SetText(Txt_Level.Get(), hall->Data().level);
        // An empty name counts as never set and leaves the default from Start on show.
        if (!hall->Data().StructurName.empty()) SetText(Txt_CityName.Get(), hall->Data().StructurName);
    } else {
        Log::Warning("town hall panel: the city has no town hall");
    }
    const std::vector<std::string> labels = TextConstant::townhall_infotypelabels();
    if (GameObject* rows = Grid_CityInfos.Get())
        for (int i = 0; i < rows->childCount(); ++i) {
            GameObject* row = rows->GetChild(i);
            row->SetLocalScale({1, 1, 1});
            // Child 2 is read below, so a row needs at least three children; one with fewer is
            // passed over.
            if (row->childCount() > 2) {
                SetText(row->GetChild(2), Statistic(i));
                SetText(row->GetChild(1), Entry(labels, i));
            }
        }
    // The head icon is optional. While none is chosen, or if it does not load, the button keeps
    // the picture it was built with.
    if (GameMain::player && GameMain::player->playerHeadIcon)
        if (SpritePtr head = ResourcesManager::LoadIconSprite(*GameMain::player->playerHeadIcon))
            SetImage(Btn_EditHeadIcon.Get() ? Btn_EditHeadIcon->gameObject() : nullptr, head);
}

void UI_build_townhall::Click_Upgrade() { BuildingPanelRules::ClickUpgrade(curStructure.Get()); }

void UI_build_townhall::Click_EditHeadIcon() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    // The chooser has to be opened before Instance() is asked for it. If it still is not there,
    // the click ends without a callback being set.
    ui->OpenUI(UI_build_townhall_head::UINAME);
    Handle<UI_build_townhall> self(this);
    if (UI_build_townhall_head* chooser = UI_build_townhall_head::Instance())
        chooser->Init([self](SpritePtr head) {
            if (UI_build_townhall* p = self.Get()) p->ResetHead(std::move(head));
        });
}

void UI_build_townhall::Click_EditCityName() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    ui->OpenUI(UI_build_townhall_rename::UINAME);
    Handle<UI_build_townhall> self(this);
    if (UI_build_townhall_rename* rename = UI_build_townhall_rename::Instance())
        rename->Init([self](const std::string& name) {
            if (UI_build_townhall* p = self.Get()) p->Rename(name);
        });
}

void UI_build_townhall::Click_Close() { Close(UINAME); }

void UI_build_townhall::ResetHead(SpritePtr head) {
    // ClickOK of the chooser passes null when the icon has no loaded sprite. The old picture then
    // stays.
    if (!head) return;
    SetImage(Btn_EditHeadIcon.Get() ? Btn_EditHeadIcon->gameObject() : nullptr, std::move(head));
}

// Called through the rename dialog's callback with a name that is already trimmed and not empty.
// It updates the text on show, then the town hall's record, and saves last so that the new name is
// in the saved data.
void UI_build_townhall::Rename(const std::string& name) {
    SetText(Txt_CityName.Get(), name);
    if (StructureData* hall = GameDataManager::GetTownHall()) hall->StructurName = name;
    GameDataManager::SavePlayerData();
}

// ================================================================ the head chooser

UI_build_townhall_head* UI_build_townhall_head::Instance() {
    return SoleInstance<UI_build_townhall_head>::Get();
}

void UI_build_townhall_head::Build(GameObject& root) {
    const Theme& th = Theme::Get();
    root.SetLayer(Layers::UI);
    root.AddComponent<RectTransform>()->Apply(Place::Fill());
    auto* panel = root.AddComponent<UI_build_townhall_head>();
    panel->btnClose_Back = Backdrop(root);
    GameObject* body = Obj(MakePanel(&root, "Body", Place::Center(1200, 800)));
    panel->TxtTitle = MakeText(body, "TxtTitle", Place::TopStrip(70, 30, -14), "", th.titleSize);
    panel->ImgCurrentHeadIcon = MakeImage(body, "ImgCurrentHeadIcon",
                                          Place::At(Anchor::TopLeft, 200, 200, 50, -110), "ui_head_frame");
    panel->TxtDescript =
        MakeText(body, "TxtDescript", Place::At(Anchor::TopLeft, 260, 300, 20, -330), "", 24, th.textLight);
    ScrollRect* list = MakeScrollGrid(body, "scrollView", Place::Fill(300, 110, 40, 140), {150, 150},
                                      {16, 16}, 5, "ui_panel_dark");
    GameObject* rows = list->content->gameObject();
    panel->grid = rows;
    panel->group = AddToggleGroup(rows);
    // This toggle is the pattern that Init copies for each head. It stays inactive itself, so it
    // takes no place as a choice in the grid.
    Toggle* item = MakeToggle(rows, "HeadIconItem", Place::Center(150, 150), "");
    GameObject* background = item->gameObject()->GetChild(0);
    // The picture is added after the child the background already has, which makes it child 1.
    // Init fetches it by that number.
    MakeImage(background, "Head", Place::Fill(10), "ui_head_frame")->raycastTarget =
        false;  // child 1 of child 0
    item->gameObject()->SetActive(false);
    panel->HeadIconItem = item->gameObject();
    panel->BtnOK = MakeButton(body, "BtnOK", Place::At(Anchor::BottomRight, 260, 96, -50, 24), "");
    panel->BtnCancel = MakeButton(body, "BtnCancel", Place::At(Anchor::BottomRight, 260, 96, -340, 24), "");
    panel->btnCheat =
        MakeButton(body, "btnCheat", Place::At(Anchor::BottomLeft, 60, 60, 10, 10), "", "ui_dim");
    Obj(LabelOf(panel->btnCheat.Get()))->SetActive(false);
}

// Only the instance is claimed here; the buttons are bound in Start. Init therefore must not count
// on them, and it does not: it uses the grid, the pattern row and the toggle group from Build.
void UI_build_townhall_head::Awake() { SoleInstance<UI_build_townhall_head>::Claim(this); }

void UI_build_townhall_head::Start() {
    SetActive(HeadIconItem.Get(), false);
    Handle<UI_build_townhall_head> self(this);
    auto on = [self](void (UI_build_townhall_head::*fn)()) {
        return [self, fn] {
            if (UI_build_townhall_head* p = self.Get()) (p->*fn)();
        };
    };
    SetButton(BtnOK.Get(), on(&UI_build_townhall_head::ClickOK));
    SetButton(BtnCancel.Get(), on(&UI_build_townhall_head::ClickCancel));
    SetButton(btnClose_Back.Get(), on(&UI_build_townhall_head::ClickCancel));
    SetButton(btnCheat.Get(), on(&UI_build_townhall_head::ClickCheat));
    SetText(LabelOf(BtnCancel.Get()), Key(TextConstant::commonbtn_cancel()));
    SetText(TxtTitle.Get(), Key(TextConstant::townhall_headchoosetitle()));
    SetText(LabelOf(BtnOK.Get()), Key(TextConstant::townhall_usebtntext()));
}

// The index is the head's position in HeadIconsItemIds. A position beyond the stored states counts
// as locked: with three states, index 3 gives false, so a newly configured head stays locked for a
// player whose list is shorter.
bool UI_build_townhall_head::IsUnlocked(int32_t index) {
    const PlayerData* player = GameMain::player.get();
    return player && index >= 0 && static_cast<size_t>(index) < player->playerHeadsState.size() &&
           player->playerHeadsState[static_cast<size_t>(index)] != 0;
}

std::string UI_build_townhall_head::Description(int32_t index) const {
    const auto& ids = GameConfig::HeadIconsItemIds;
    // The range check covers an index that belongs to no configured head; it gets an empty
    // description, as does a head whose item has no record.
    if (index < 0 || static_cast<size_t>(index) >= ids.size()) return "";
    const GameItemTemplate* item = ItemTemplateManager::GetGameItemTemplate(ids[static_cast<size_t>(index)]);
    return item ? item->description() : "";
}

// Fills the chooser in two passes: first the icon names and sprites of the configured heads, then
// one toggle for each. At the end the player's present head is marked and shown. Without a player,
// a grid or the pattern row it stops early, with the callback already stored.
void UI_build_townhall_head::Init(ActionOKType actionOK) {
    ActionOK = std::move(actionOK);
    heads.clear();
    toggles.clear();
    PlayerData* player = GameMain::player.get();
    GameObject* rows = grid.Get();
    GameObject* templateRow = HeadIconItem.Get();
    if (!player || !rows || !templateRow) return;
    // The configured heads by position; a head whose item is gone keeps its place, empty.
    std::vector<std::string> names;
    for (int32_t id : GameConfig::HeadIconsItemIds) {
        const GameItemTemplate* item = ItemTemplateManager::GetGameItemTemplate(id);
        if (!item) {
            Log::Warning("head chooser: head item " + std::to_string(id) + " has no record");
            // The empty name holds the position. Without it the later heads would move up by one
            // and be matched with the wrong description and the wrong unlocked state.
            names.emplace_back();
            continue;
        }
        names.push_back(item->icon);
        // Sprites are kept by icon name, so two heads with the same icon load it once. A failed
        // load is stored as null, which is why the later lookups test the sprite as well as the
        // entry.
        if (!heads.count(item->icon)) heads.emplace(item->icon, ResourcesManager::LoadIconSprite(item->icon));
    }
    UIManager* ui = UIManager::Instance();
    Handle<UI_build_townhall_head> self(this);
    int32_t marked = 0;
    std::string description;
    for (size_t index = 0; index < names.size(); ++index) {
        const std::string& icon = names[index];
        GameObject* row = GameObject::Instantiate(templateRow, rows);
        // The copy is made from an inactive pattern, so it has to be switched on.
        row->SetActive(true);
        row->SetLocalScale({1, 1, 1});
        // ClickHead takes this name as the key into heads, and ClickOK stores it as the player's
        // icon.
        row->SetName(icon);
        GameObject* background = row->childCount() > 0 ? row->GetChild(0) : nullptr;
        GameObject* picture = background && background->childCount() > 1 ? background->GetChild(1) : nullptr;
        auto found = heads.find(icon);
        if (picture && found != heads.end() && found->second) SetImage(picture, found->second);
        if (auto* image = picture ? picture->GetComponent<Image>() : nullptr; image && ui) {
            // Locked heads are greyed but can still be tapped and looked at; ClickOK is where they
            // are refused.
            if (IsUnlocked(static_cast<int32_t>(index)))
                ui->SetImageNormal(image);
            else
                ui->SetImageGray(image);
        }
        auto* toggle = row->GetComponent<Toggle>();
        if (toggle) {
            // Switched off silently, before the group and the listener are attached, so that
            // building the list does not run ClickHead.
            toggle->SetIsOnWithoutNotify(false);
            toggle->SetGroup(group.Get());
            toggles.emplace_back(toggle);
            Handle<GameObject> copy(row);
            // The position is copied for the callback, because the loop variable is gone by the
            // time of a tap.
            const auto at = static_cast<int32_t>(index);
            // The new state is ignored: ClickHead runs for whatever change a toggle reports, so
            // the row reported last is the one that counts as chosen.
            toggle->onValueChanged.AddListener([self, copy, at](bool) {
                if (UI_build_townhall_head* p = self.Get()) p->ClickHead(copy.Get(), at);
            });
        }
        // A player without a head gets the first configured one. Inside the loop names has at
        // least one entry, so front() is valid. This changes the player's record in memory; Init
        // itself does not save it.
        if (!player->playerHeadIcon) {
            player->playerHeadIcon = names.front();
            marked = 0;
        } else if (*player->playerHeadIcon == icon) {
            marked = static_cast<int32_t>(index);
            description = Description(marked);
        }
    }
    if (static_cast<size_t>(marked) < toggles.size())
        if (Toggle* on = toggles[static_cast<size_t>(marked)].Get()) {
            // Unlike the silent call above, this lets the listener run, so ClickHead records the
            // marked head as the current choice. Pressing OK without a tap then works on that
            // head.
            on->SetIsOn(true);
            if (ToggleGroup* g = group.Get()) g->NotifyToggleOn(on);
        }
    // Loaded by the stored name and not taken from heads, so the player's icon also shows when it
    // is no longer among the configured ones.
    if (player->playerHeadIcon)
        if (SpritePtr head = ResourcesManager::LoadIconSprite(*player->playerHeadIcon))
            SetImage(ImgCurrentHeadIcon.Get(), head);
    SetText(TxtDescript.Get(), description);
}

// Only the chooser's own fields and preview change here. The player's record waits for ClickOK,
// which is why ClickCancel has nothing to undo.
void UI_build_townhall_head::ClickHead(GameObject* head, int32_t index) {
    if (!head) return;
    CurHeadName = head->name();
    curHeadIndex = index;
    auto found = heads.find(CurHeadName);
    if (found != heads.end() && found->second) SetImage(ImgCurrentHeadIcon.Get(), found->second);
    SetText(TxtDescript.Get(), Description(index));
}

void UI_build_townhall_head::ClickOK() {
    // Uses the position kept by ClickHead, not the icon name, because two heads may share an icon
    // while only one is unlocked. A refusal leaves the chooser open for another choice.
    if (!IsUnlocked(curHeadIndex)) {
        if (UIManager* ui = UIManager::Instance()) ui->ShowTextRemind(Key(TextConstant::headlockhint()));
        return;
    }
    auto found = heads.find(CurHeadName);
    SpritePtr head = found != heads.end() ? found->second : nullptr;
    if (ActionOK) ActionOK(head);
    // A head without an item record has an empty name, which must not replace the stored icon. The
    // save comes after this line so that it includes the new choice.
    if (GameMain::player && !CurHeadName.empty()) GameMain::player->playerHeadIcon = CurHeadName;
    GameDataManager::SavePlayerData();
    Close(UINAME);
}

void UI_build_townhall_head::ClickCancel() { Close(UINAME); }

void UI_build_townhall_head::ClickCheat() {
    // The developer console's show and hide switch is reached from the programs' own scenes.
    Log::Info("head chooser: the developer console's switch is not reachable from here yet");
}

// ================================================================ the rename dialog

UI_build_townhall_rename* UI_build_townhall_rename::Instance() {
    return SoleInstance<UI_build_townhall_rename>::Get();
}

void UI_build_townhall_rename::Build(GameObject& root) {
    const Theme& th = Theme::Get();
    root.SetLayer(Layers::UI);
    root.AddComponent<RectTransform>()->Apply(Place::Fill());
    auto* panel = root.AddComponent<UI_build_townhall_rename>();
    panel->btnClose_Back = Backdrop(root);
    GameObject* body = Obj(MakePanel(&root, "Body", Place::Center(900, 480)));
    panel->text_title = MakeText(body, "text_title", Place::TopStrip(70, 30, -14), "", th.titleSize);
    InputField* input = MakeInputField(body, "Input", Place::TopStrip(90, 60, -140), "", 24);
    panel->Input = input;
    // The placeholder is held as a general Graphic, and the cast gives null if it is not a Text.
    // Start's SetText call is handed that handle's pointer as it is.
    if (Graphic* placeholder = input->placeholder.Get())
        panel->txtInputDefault = dynamic_cast<Text*>(placeholder);
    // Switched off so that markup typed into the field appears as plain characters, the same way
    // the town hall panel shows the name.
    if (Text* shown = input->textComponent.Get()) shown->richText = false;
    GameObject* remind = Obj(Label(body, "Remind", Place::TopStrip(40, 60, -240), 24));
    panel->Remind = remind;
    panel->BtnOK = MakeButton(body, "BtnOK", Place::At(Anchor::BottomRight, 260, 96, -60, 30), "");
    panel->BtnCancel = MakeButton(body, "BtnCancel", Place::At(Anchor::BottomLeft, 260, 96, 60, 30), "");
}

// The buttons and the input's end-of-edit event are bound here, ahead of Start, each through a
// handle that is checked when the event comes.
void UI_build_townhall_rename::Awake() {
    SoleInstance<UI_build_townhall_rename>::Claim(this);
    Handle<UI_build_townhall_rename> self(this);
    auto on = [self](void (UI_build_townhall_rename::*fn)()) {
        return [self, fn] {
            if (UI_build_townhall_rename* p = self.Get()) (p->*fn)();
        };
    };
    SetButton(BtnOK.Get(), on(&UI_build_townhall_rename::ClickOK));
    SetButton(BtnCancel.Get(), on(&UI_build_townhall_rename::ClickCancel));
    SetButton(btnClose_Back.Get(), on(&UI_build_townhall_rename::ClickCancel));
    if (InputField* input = Input.Get())
        input->onEndEdit.AddListener([self](const std::string& value) {
            if (UI_build_townhall_rename* p = self.Get()) p->EndValue(value);
        });
}

void UI_build_townhall_rename::Start() {
    SetActive(Remind.Get(), false);
    SetText(text_title.Get(), Key(TextConstant::townhall_renamecitynametitle()));
    SetText(txtInputDefault.Get(), Key(TextConstant::townhall_renameinputdefaulttext()));
    SetText(LabelOf(BtnOK.Get()), Key(TextConstant::commonbtn_ok()));
    SetText(LabelOf(BtnCancel.Get()), Key(TextConstant::commonbtn_cancel()));
}

void UI_build_townhall_rename::Init(ActionOKType ok) {
    ActionOK = std::move(ok);
    StructureData* hall = GameDataManager::GetTownHall();
    // The field opens with the present name. Setting it without notifying keeps this from being
    // taken for the player's own typing. Pressing OK with the text unchanged ends at the duplicate
    // warning.
    if (InputField* input = Input.Get()) input->SetTextWithoutNotify(hall ? hall->StructurName : "");
}

void UI_build_townhall_rename::EndValue(const std::string&) {
    // The tutorial's name step waits for the end of the typing, whatever was typed.
    UI_Guide* guide = UI_Guide::Instance();
    if (guide && guide->isGuide) guide->InputExit();
}

// Checks the name before any payment is offered: an empty or unchanged one is refused with a
// message, and the dialog stays open for another try.
void UI_build_townhall_rename::ClickOK() {
    const std::string typed = Input.Get() ? Input->text() : std::string();
    // Kept in a member because Rename runs later, from the pay dialog's callback. What is typed
    // after this point has no effect until OK is pressed again.
    newName = TrimName(typed);
    if (newName.empty()) {
        Toast(TextConstant::townhall_renamewarningnull());
        return;
    }
    StructureData* hall = GameDataManager::GetTownHall();
    // The trimmed text is compared, so " Foo " is refused as a duplicate when the city is called
    // "Foo". Without a town hall there is no name to compare with.
    if (hall && newName == hall->StructurName) {
        Toast(TextConstant::townhall_renamewarningduplicate());
        return;
    }
    UI_build_submenu_speedup* pay = UI_build_submenu_speedup::Instance();
    // Without the pay dialog the rename stops here, so it never goes through unpaid.
    if (!pay) {
        Log::Warning("rename: there is no pay dialog to ask");
        return;
    }
    Handle<UI_build_townhall_rename> self(this);
    pay->Open(GameConfig::DIAMONDID, kRenamePrice, Key(TextConstant::townhall_renamehint()), [self] {
        if (UI_build_townhall_rename* p = self.Get()) p->Rename();
    });
}

// Hands the accepted name to the callback, which stores and saves it in the town hall panel, and
// only then closes this dialog.
void UI_build_townhall_rename::Rename() {
    if (ActionOK) ActionOK(newName);
    Close(UINAME);
}

void UI_build_townhall_rename::ClickCancel() { Close(UINAME); }

void UI_build_townhall_rename::OnInputClick() {
    Log::Info("OnInputClickOnInputClickOnInputClickOnInputClick");
}

namespace {

// One code point of UTF-8 from `at`, with its length; malformed bytes read as themselves.
char32_t Decode(const std::string& s, size_t at, size_t& length) {
    // The caller must pass a position inside the string. Going through unsigned char keeps bytes
    // from 0x80 up from turning negative in the comparisons below.
    const auto b = static_cast<unsigned char>(s[at]);
    auto cont = [&](size_t i) {
        // A continuation byte has the form 10xxxxxx. The bounds test comes first, so a sequence
        // cut off at the end of the string is not read past it.
        return at + i < s.size() && (static_cast<unsigned char>(s[at + i]) & 0xC0) == 0x80;
    };
    auto bits = [&](size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(s[at + i]) & 0x3F); };
    if (b < 0x80) {
        length = 1;
        return b;
    }
    // A lead byte 110xxxxx gives five bits and the next byte six: C3 A9 becomes (0x03 << 6) | 0x29
    // = 0xE9.
    if ((b & 0xE0) == 0xC0 && cont(1)) {
        length = 2;
        return (static_cast<char32_t>(b & 0x1F) << 6) | bits(1);
    }
    // Four bits and twice six: E3 80 80 becomes 0x3 << 12 = 0x3000, the wide space that
    // IsWhiteSpace lists.
    if ((b & 0xF0) == 0xE0 && cont(1) && cont(2)) {
        length = 3;
        return (static_cast<char32_t>(b & 0x0F) << 12) | (bits(1) << 6) | bits(2);
    }
    // Three bits and three times six: F0 9F 98 80 becomes (0x1F << 12) | (0x18 << 6) = 0x1F600.
    if ((b & 0xF8) == 0xF0 && cont(1) && cont(2) && cont(3)) {
        length = 4;
        return (static_cast<char32_t>(b & 0x07) << 18) | (bits(1) << 12) | (bits(2) << 6) | bits(3);
    }
    // A stray or broken byte counts as one unit and gives U+FFFD, the replacement character. That
    // is not white space, so TrimName keeps the byte, and its loop moves on by one.
    length = 1;
    return 0xFFFD;
}

// Unicode's white space (the separators' classes and the controls that space).
bool IsWhiteSpace(char32_t c) {
    // These are code points, not bytes, so the text must be decoded first. The letter U+00E0 is
    // stored as C3 A0, and a test on single bytes would take its second half for the space 0xA0.
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

}  // namespace

// Cuts white space from both ends in one pass and keeps what lies between. For "  New  Town "
// begin becomes 2 and end 11, so nine bytes remain, "New  Town", with the double space inside
// untouched.
std::string UI_build_townhall_rename::TrimName(const std::string& text) {
    size_t begin = 0, end = 0, at = 0;
    bool seen = false;
    while (at < text.size()) {
        size_t length = 1;
        const char32_t c = Decode(text, at, length);
        if (!IsWhiteSpace(c)) {
            // begin is fixed by the first visible character, while end moves on behind each one,
            // so trailing spaces never come to lie before end.
            if (!seen) begin = at;
            seen = true;
            end = at + length;
        }
        // Decode sets length to at least 1, so the loop ends for malformed text too.
        at += length;
    }
    // A text of nothing but spaces never sets seen and gives an empty string, which ClickOK
    // refuses.
    return seen ? text.substr(begin, end - begin) : std::string();
}
