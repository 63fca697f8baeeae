/*
 * Lays out the warehouse panel, fills it from the player's depot and handles its taps. Build makes
 * the nodes and one hidden row, Start wires the buttons and tabs, and Init copies that row for
 * each depot slot with a known item. The vectors items and itemObjs run in parallel, and the same
 * position is written into the name of the row's button, where ClickItem reads it back. Tabs only
 * show or hide rows that already exist. Closing the sell dialog leads through RefreshUI to Init,
 * which throws the rows away and builds new ones.
 */
#include "panels/UI_build_warehouse.h"

#include "city/Structure.h"
#include "core/GameDataManager.h"
#include "core/GameMain.h"
#include "core/PlayerData.h"
#include "core/ResourcesManager.h"
#include "core/TextFormat.h"
#include "core/ui/UIManager.h"
#include "data/BuildingTemplate.h"
#include "data/GameConfig.h"
#include "data/GameItemTemplate.h"
#include "data/TextConstant.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/SoleInstance.h"
#include "engine/ui/Builder.h"
#include "mainscreen/UI_BuyorSell_other.h"
#include "panels/BuildingPanelRules.h"
#include "panels/HeroBuildingParts.h"

using namespace engine;
using namespace engine::ui;
using herobuildings::Entry;
using herobuildings::Key;
using herobuildings::Label;
using herobuildings::NameNumber;
using herobuildings::Obj;

namespace {

// Seven cells of 150 with six gaps of 12 take 1122 units, which fits the body's width of 1400.
constexpr float kCell = 150;
constexpr int kColumns = 7;

// The hidden row: its button (child 0) with the parts by position.
GameObject* BuildRowTemplate(GameObject* parent) {
    // The order in which the parts are made is a contract: FillRow and ClickItem find them by the
    // header's kRow positions, so a part added in between shifts the later ones.
    const Theme& th = Theme::Get();
    RectTransform* row = MakeNode(parent, "GoItem", Place::Center(kCell, kCell));
    Button* slot = MakeButton(Obj(row), "0", Place::Fill(), "", "ui_slot");
    GameObject* s = Obj(slot);
    // The unused label is hidden, not removed, because it holds position 0 and the icon has to
    // stay at 1.
    Obj(LabelOf(slot))->SetActive(false);                                          // 0
    MakeImage(s, "Icon", Place::Fill(16), "ui_icon_item")->raycastTarget = false;  // 1
    herobuildings::QualityFrames(Obj(MakeNode(s, "Quality", Place::Fill())));      // 2
    herobuildings::StarRow(s, Place::BottomStrip(22, 8, 34));                      // 3
    Text* count = MakeText(s, "Count", Place::At(Anchor::BottomRight, 130, 36, -8, 6), "", 26, th.textLight,
                           Anchor::Right);  // 4
    AddOutline(count);
    MakeImage(s, "Mark", Place::Fill(-4), "ui_frame_select")->raycastTarget = false;  // 5
    Obj(row)->SetActive(false);
    return Obj(row);
}

// Null when there is no button or it has too few children: index 5 needs at least six.
GameObject* Part(GameObject* button, int index) {
    return button && button->childCount() > index ? button->GetChild(index) : nullptr;
}

}  // namespace

UI_build_warehouse* UI_build_warehouse::Instance() { return SoleInstance<UI_build_warehouse>::Get(); }

// Creates the nodes and binds them to the panel's handles. Most texts start empty: Start sets the
// fixed ones, Init those that depend on the warehouse and the limit.
void UI_build_warehouse::Build(GameObject& root) {
    const Theme& th = Theme::Get();
    root.SetLayer(Layers::UI);
    root.AddComponent<RectTransform>()->Apply(Place::Fill());
    auto* panel = root.AddComponent<UI_build_warehouse>();
    Button* back = MakeButton(&root, "btnClose_Back", Place::Fill(), "", "ui_dim");
    Obj(LabelOf(back))->SetActive(false);
    panel->btnClose_Back = back;
    GameObject* body = Obj(MakePanel(&root, "Body", Place::Center(1400, 880, 0, -30)));
    panel->txtTitle = MakeText(body, "txtTitle", Place::TopStrip(70, 30, -14), "", th.titleSize);
    panel->BtnClose =
        MakeButton(body, "BtnClose", Place::At(Anchor::TopRight, 84, 84, 24, 24), "X", "ui_round");
    panel->TxtLevel = Label(body, "TxtLevel", Place::At(Anchor::TopLeft, 200, 44, 40, -30), 28);
    panel->txtProsp = Label(body, "txtProsp", Place::At(Anchor::TopLeft, 200, 44, 240, -30), 28);

    GameObject* tabs = Obj(MakeNode(body, "Toggles", Place::TopStrip(76, 40, -100)));
    ToggleGroup* group = AddToggleGroup(tabs);
    panel->ToggGroup = group;
    // Tabs are 260 wide and start at 0, 290 and 580, which leaves gaps of 30. Their order in
    // Toggles has to match the handlers and labels paired with them in Start.
    for (int i = 0; i < kTabCount; ++i)
        panel->Toggles.emplace_back(MakeToggle(tabs, std::to_string(i),
                                               Place::At(Anchor::Left, 260, 70, static_cast<float>(i) * 290),
                                               "", group));

    ScrollRect* list = MakeScrollGrid(body, "scrollView", Place::Fill(40, 190, 40, 140), {kCell, kCell},
                                      {12, 12}, kColumns, "ui_panel_dark");
    panel->scrollView = list;
    panel->itemList = list->content->gameObject();
    // The template sits among the rows in the list's content but is never put into itemObjs, so
    // Init's clean-up leaves it in place for the next rebuild.
    panel->GoItem = BuildRowTemplate(panel->itemList.Get());

    panel->TxtHint = MakeText(body, "TxtHint", Place::At(Anchor::BottomLeft, 700, 60, 40, 40), "", 30,
                              th.textLight, Anchor::Left);
    panel->BtnUpgrade = MakeButton(body, "BtnUpgrade", Place::At(Anchor::BottomRight, 260, 96, -50, 24), "");
    GameObject* remind = Obj(Label(body, "RemindUpgrade", Place::TopStrip(40, 40, -180), 24));
    panel->RemindUpgrade = remind;
}

void UI_build_warehouse::Awake() {
    SoleInstance<UI_build_warehouse>::Claim(this);
    SetActive(GoItem.Get(), false);
}

void UI_build_warehouse::Start() {
    // Listeners hold a handle instead of the bare pointer and look the panel up on each call, so
    // one that outlives the panel does nothing.
    Handle<UI_build_warehouse> self(this);
    auto on = [self](void (UI_build_warehouse::*fn)()) {
        return [self, fn] {
            if (UI_build_warehouse* p = self.Get()) (p->*fn)();
        };
    };
    SetButton(BtnClose.Get(), on(&UI_build_warehouse::ClickClose));
    SetButton(BtnUpgrade.Get(), on(&UI_build_warehouse::ClickUpgrade));
    SetActive(RemindUpgrade.Get(), false);
    // Tab 0 on before the tabs listen: no filter runs for it.
    if (!Toggles.empty())
        if (Toggle* first = Toggles[0].Get()) {
            first->SetIsOnWithoutNotify(true);
            if (ToggleGroup* group = ToggGroup.Get()) group->NotifyToggleOn(first, false);
        }
    void (UI_build_warehouse::*actions[kTabCount])(bool) = {&UI_build_warehouse::ToggleActionAll,
                                                            &UI_build_warehouse::ToggleActionYuanliao,
                                                            &UI_build_warehouse::ToggleActionChengpin};
    const std::vector<std::string> labels = TextConstant::depot_tablabels();
    // Both limits matter: the layout may hold fewer toggles than kTabCount, and the handler array
    // has no entry beyond it.
    for (size_t i = 0; i < Toggles.size() && i < static_cast<size_t>(kTabCount); ++i) {
        Toggle* tab = Toggles[i].Get();
        if (!tab) continue;
        // Copied out because the listener runs after Start has returned, when the local array no
        // longer exists.
        auto action = actions[i];
        tab->onValueChanged.AddListener([self, action](bool value) {
            if (UI_build_warehouse* p = self.Get()) (p->*action)(value);
        });
        std::vector<Text*> texts;
        tab->gameObject()->GetComponentsInChildren<Text>(texts, true);
        for (Text* t : texts) t->SetText(Entry(labels, static_cast<int32_t>(i)));
    }
    SetButton(btnClose_Back.Get(), on(&UI_build_warehouse::ClickClose));
    SetText(txtTitle.Get(), Key(TextConstant::depot_title()));
    SetText(LabelOf(BtnUpgrade.Get()), Key(TextConstant::upgrade_upgradehint()));
}

// Any tab number other than 1 or 2 shows every item.
bool UI_build_warehouse::ShowsOnTab(const GameItemTemplate& item, int tab) {
    if (tab == 1) return item.itemType == EnumValue(GameConfig::ItemTypes::Yuanliao);
    if (tab == 2) return item.itemType == EnumValue(GameConfig::ItemTypes::Jiagongpin);
    return true;
}

// Safe to call repeatedly, as each call starts from an empty list. With a null warehouse the
// level, prosperity and upgrade button keep what they last showed, while the rows are still built,
// since they come from the player's depot.
void UI_build_warehouse::Init(Structure* warehouse) {
    // Read before the rows are made, because FillRow compares each count with it.
    limitCount = GameDataManager::GetWareHouseLimitCout();
    for (auto& row : itemObjs)
        if (GameObject* r = row.Get()) GameObject::Destroy(r);
    items.clear();
    itemObjs.clear();
    structure = warehouse;
    if (warehouse) {
        const BuildingTemplate* t = warehouse->Template();
        SetText(txtProsp.Get(), "+" + std::to_string(t ? t->addProsperity : 0));
        BuildingPanelRules::SetUpgradeButton(BtnUpgrade.Get(), warehouse);
        SetText(TxtLevel.Get(), warehouse->Data().level);
    }
    GameObject* list = itemList.Get();
    GameObject* templateRow = GoItem.Get();
    if (GameMain::player && list && templateRow) {
        for (const StructureDepotGrid& slot : GameMain::player->wareHouseDepot.Grids()) {
            const GameItemTemplate* item = ItemTemplateManager::GetGameItemTemplate(slot.id);
            if (!item) {
                Log::Warning("warehouse: item " + std::to_string(slot.id) + " (" +
                             std::to_string(slot.count) + " held) has no record; it gets no row");
                // A skipped slot uses up no index: with the second of three slots unknown, the
                // first and third become rows 0 and 1.
                continue;
            }
            GameObject* row = GameObject::Instantiate(templateRow, list);
            row->SetActive(true);
            row->SetLocalScale({1, 1, 1});
            // Taken before the push, so it equals the position the item gets in items and the row
            // gets in itemObjs.
            const auto index = static_cast<int32_t>(items.size());
            row->SetName("item" + std::to_string(index));  // for scripts; the button carries the index
            items.push_back(item);
            FillRow(row, *item, slot.count, index);
            itemObjs.emplace_back(row);
        }
    }
    SetText(TxtHint.Get(), FormatText(Key(TextConstant::depot_capacitylabel()), limitCount));
    // The rebuilt list follows the tab that is on.
    ApplyTab(currentTab);
}

void UI_build_warehouse::FillRow(GameObject* row, const GameItemTemplate& item, int32_t count,
                                 int32_t index) {
    GameObject* button = row->childCount() > 0 ? row->GetChild(0) : nullptr;
    if (!button) return;
    // This number is what ClickItem parses; renaming the button breaks the tap.
    button->SetName(std::to_string(index));
    Handle<UI_build_warehouse> self(this);
    Handle<GameObject> tapped(button);
    SetButton(button->GetComponent<Button>(), [self, tapped] {
        if (UI_build_warehouse* p = self.Get()) p->ClickItem(tapped.Get());
    });
    if (GameObject* icon = Part(button, kRowIcon)) {
        SpritePtr sprite = item.icon.empty() ? nullptr : ResourcesManager::LoadIconSprite(item.icon);
        // Without a picture the icon is hidden, so the template's placeholder doesn't show.
        icon->SetActive(sprite != nullptr);
        if (sprite) SetImage(icon, sprite);
    }
    if (GameObject* frame = Part(button, kRowQuality)) {
        SetQuality(frame, item.quality);
        frame->SetActive(item.CanShowQuality());
    }
    if (GameObject* stars = Part(button, kRowStars)) {
        SetStars(stars, item.stars);
        stars->SetActive(item.CanShowStars());
    }
    if (GameObject* text = Part(button, kRowCount)) {
        const std::string shown = "x" + std::to_string(count);
        // The limit itself already counts as full: with a limit of 100, 99 is plain and 100 is
        // red.
        SetText(text, count >= limitCount ? FormatText(GameConfig::RedColorStr, shown) : shown);
    }
    // The mark goes by position, not by item. Init doesn't reset the index, so it outlasts a
    // rebuild, and its starting value 0 marks the first row before any tap.
    SetActive(Part(button, kRowMark), currentSelectIndex == index);
}

// Returns the list to the top, keeping its horizontal position, then shows the rows that belong to
// the tab. It leaves currentTab alone; the toggle handlers set that.
void UI_build_warehouse::ApplyTab(int tab) {
    if (ScrollRect* view = scrollView.Get()) {
        view->StopMovement();
        if (RectTransform* content = view->content.Get())
            content->SetAnchoredPosition({content->anchoredPosition().x, 0});
    }
    for (size_t i = 0; i < itemObjs.size() && i < items.size(); ++i)
        SetActive(itemObjs[i].Get(), items[i] && ShowsOnTab(*items[i], tab));
}

// Each tab runs on any change of its toggle; the group turns the old one off first, so
// the one turned on decides.
void UI_build_warehouse::ToggleActionAll(bool on) {
    // Going from tab 0 to tab 1, this runs with false and shows all rows while currentTab stays 0;
    // then ToggleActionYuanliao runs with true, sets 1 and filters. In the reverse order the full
    // list would remain on screen.
    if (on) currentTab = 0;
    ApplyTab(0);
}

void UI_build_warehouse::ToggleActionYuanliao(bool on) {
    if (on) currentTab = 1;
    ApplyTab(1);
}

void UI_build_warehouse::ToggleActionChengpin(bool on) {
    if (on) currentTab = 2;
    ApplyTab(2);
}

void UI_build_warehouse::ClickItem(GameObject* button) {
    std::optional<int32_t> index = NameNumber(button);
    // A name that isn't a number, or an index outside the present list, ends the tap before the
    // selection changes.
    if (!index || *index < 0 || static_cast<size_t>(*index) >= items.size() || !items[*index]) return;
    currentSelectIndex = *index;
    // Every row is visited, so the old mark goes off in the same pass that sets the new one, even
    // if no dialog can open afterwards.
    for (size_t i = 0; i < itemObjs.size(); ++i)
        if (GameObject* row = itemObjs[i].Get())
            SetActive(Part(row->childCount() > 0 ? row->GetChild(0) : nullptr, kRowMark),
                      static_cast<int32_t>(i) == currentSelectIndex);
    UIManager* ui = UIManager::Instance();
    if (!ui || !GameMain::player) return;
    // The id is copied out first, because the callback handed to OpenUI rebuilds items.
    const int32_t itemId = items[static_cast<size_t>(*index)]->id;
    ui->OpenUI(UI_BuyorSell_other::UINAME, {[] {
                   if (UI_build_warehouse* p = UI_build_warehouse::Instance()) p->RefreshUI();
               }});
    // Looked up only after OpenUI, and then given the item and the depot to work on.
    if (UI_BuyorSell_other* sell = UI_BuyorSell_other::Instance())
        sell->Init(itemId, GameMain::player->wareHouseDepot);
}

// Acts on the warehouse bound by the latest Init.
void UI_build_warehouse::ClickUpgrade() { BuildingPanelRules::ClickUpgrade(structure.Get()); }

void UI_build_warehouse::ClickClose() {
    if (UIManager* ui = UIManager::Instance()) ui->CloseUI(UINAME);
}
