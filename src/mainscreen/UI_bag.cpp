/*
 * Lays out, fills and drives a window over the player's slots, which it filters by tab, sorts and
 * draws into reusable rows. Build creates the objects and binds the fields, Awake then wires texts
 * and buttons, and Init selects the first tab and draws. Each redraw goes through
 * UpdateWindowByType, which asks GetNewGridListBySort for slot indices and hands them to
 * SetItemInfo row by row. The tab in currBagType is shared by redraws and by the extension button,
 * so it is set before drawing. Taps lead out to the sell and pay dialogs, whose callbacks come
 * back here to redraw.
 */
#include "mainscreen/UI_bag.h"

#include <algorithm>

#include "army/Bag.h"
#include "core/EventCenter.h"
#include "core/GameDataManager.h"
#include "core/GameMain.h"
#include "core/ResourcesManager.h"
#include "core/TextFormat.h"
#include "core/ui/UIManager.h"
#include "data/BagConfig.h"
#include "data/GameConfig.h"
#include "data/GameEquipTemplate.h"
#include "data/GameItemTemplate.h"
#include "data/TemplateDataManager.h"
#include "data/TextConstant.h"
#include "engine/Log.h"
#include "engine/SoleInstance.h"
#include "engine/ui/Builder.h"
#include "mainscreen/UI_BuyorSell_other.h"
#include "panels/UI_build_submenu_speedup.h"

using namespace engine;
using namespace engine::ui;

namespace {

GameObject* Obj(Component* c) { return c->gameObject(); }

// Eight cells of 150 with seven gaps of 12 make a row 1284 wide, which fits the body's 1560. A
// change to the cell, the gap or the column count has to keep that sum within the body.
constexpr float kCell = 150;
constexpr int kColumns = 8;
constexpr int kStars = 7;

// Null while there is no player. The pointer is fetched anew in each method and callback and
// tested there, never stored.
Bag* PlayerBag() { return GameMain::player ? &GameMain::player->bag : nullptr; }

// The hidden row template: one slot (child 0) with its button and its parts by position.
GameObject* BuildRowTemplate(GameObject* parent) {
    const Theme& th = Theme::Get();
    RectTransform* row = MakeNode(parent, "GoItem", Place::Center(kCell, kCell));
    Button* slot = MakeButton(Obj(row), "Slot", Place::Fill(), "", "ui_slot");
    GameObject* s = Obj(slot);
    // The button's own label is child 0. It is unused here but must stay, because the kSlot
    // constants count the parts from it.
    Obj(LabelOf(slot))->SetActive(false);                                          // 0
    // The pictures take no raycasts, so a tap on them reaches the slot button beneath.
    MakeImage(s, "Icon", Place::Fill(16), "ui_icon_item")->raycastTarget = false;  // 1
    RectTransform* quality = MakeNode(s, "Quality", Place::Fill());                // 2
    // One frame for each quality from 1 to 6, in order, so the frame for quality 1 is child 0.
    for (int q = 1; q <= 6; ++q)
        MakeImage(Obj(quality), "q" + std::to_string(q), Place::Fill(), "ui_frame_q" + std::to_string(q))
            ->raycastTarget = false;
    HorizontalLayoutGroup* stars = MakeRow(s, "Stars", Place::BottomStrip(22, 8, 34), 0);  // 3
    stars->childAlignment = Anchor::Center;
    for (int i = 0; i < kStars; ++i)
        MakeImage(Obj(stars), "Star" + std::to_string(i), Place::Center(18, 18), "ui_star")->raycastTarget =
            false;
    Text* count = MakeText(s, "Count", Place::At(Anchor::BottomRight, 120, 36, -10, 6), "", 26, th.textLight,
                           Anchor::Right);  // 4
    AddOutline(count);
    // An empty node that holds position 5. Without it the new mark would move up from 6, and
    // kSlotNew would miss it.
    MakeNode(s, "Lock", Place::Fill());                                                                   // 5
    MakeImage(s, "NewMark", Place::At(Anchor::TopLeft, 48, 30, 4, -4), "ui_new")->raycastTarget = false;  // 6
    // Hidden at the source, so a copy also starts hidden and appears when SetItemInfo switches it
    // on.
    Obj(row)->SetActive(false);
    return Obj(row);
}

std::string Key(const std::optional<std::string>& text) { return text.value_or(""); }

}  // namespace

UI_bag* UI_bag::Instance() { return SoleInstance<UI_bag>::Get(); }

void UI_bag::Build(GameObject& root) {
    const Theme& th = Theme::Get();
    root.AddComponent<RectTransform>()->Apply(Place::Fill());
    auto* bag = root.AddComponent<UI_bag>();
    // Taps beside the panel close it; none reaches the map.
    Button* back = MakeButton(&root, "btnClose_Back", Place::Fill(), "", "ui_dim");
    Obj(LabelOf(back))->SetActive(false);
    bag->btnClose_Back = back;

    Image* body = MakePanel(&root, "Body", Place::Center(1560, 860, 0, -40));
    GameObject* b = Obj(body);
    bag->BtnClose = MakeButton(b, "BtnClose", Place::At(Anchor::TopRight, 84, 84, 24, 24), "X", "ui_round");

    RectTransform* tabs = MakeNode(b, "Tabs", Place::TopStrip(80, 30, -20));
    ToggleGroup* group = AddToggleGroup(Obj(tabs));
    bag->TogGroup = group;
    for (int i = 0; i < kTabCount; ++i) {
        // Tabs are 260 wide and set 290 apart, which leaves a gap of 30: tab 2 starts at 580. The
        // order of creation is the order of BagType, and OnValueChange casts the index straight to
        // it.
        Toggle* tab = MakeToggle(Obj(tabs), std::to_string(i),
                                 Place::At(Anchor::Left, 260, 72, static_cast<float>(i) * 290), "", group);
        bag->Toggles.emplace_back(tab);
    }

    ScrollRect* list = MakeScrollGrid(b, "List", Place::Fill(30, 110, 30, 110), {kCell, kCell}, {12, 12},
                                      kColumns, "ui_panel_dark");
    bag->GoList = list->content->gameObject();
    bag->GoItem = BuildRowTemplate(b);

    // Both capacity texts lie on the same spot in different colours; SetExtendGridPrice shows one
    // of them at a time.
    Text* free = MakeText(b, "TxtCapacity0", Place::At(Anchor::BottomLeft, 520, 60, 40, 28), "", 30,
                          th.textLight, Anchor::Left);
    Text* full = MakeText(b, "TxtCapacity1", Place::At(Anchor::BottomLeft, 520, 60, 40, 28), "", 30,
                          Color::FromHex(0xE0523A), Anchor::Left);
    bag->TxtCapacity = {free, full};

    Button* add =
        MakeButton(b, "BtnAddGrid", Place::At(Anchor::BottomRight, 320, 76, -40, 20), "", "ui_button_teal");
    RectTransform::Of(Obj(LabelOf(add)))->Apply(Place::Fill(20, 0, 150, 0));  // 0
    Text* price = MakeText(Obj(add), "Price", Place::At(Anchor::Right, 90, 60, -56), "", 30, th.textLight,
                           Anchor::Right);  // 1
    AddOutline(price);
    // Made after the price, so that the price stays child 1, where SetExtendGridPrice writes it.
    MakeImage(Obj(add), "Icon", Place::At(Anchor::Right, 44, 44, -8), "ui_diamond")->raycastTarget = false;
    bag->BtnAddGrid = add;
}

// ---------------------------------------------------------------- lifecycle

void UI_bag::Awake() {
    // Needs the fields that Build binds, since it walks the tabs and buttons to label and wire
    // them.
    SoleInstance<UI_bag>::Claim(this);
    // Done once the panel is made, before its opener binds it.
    std::vector<std::string> names = TextConstant::bagtapnames();
    for (size_t i = 0; i < Toggles.size(); ++i)
        if (Toggle* tab = Toggles[i].Get())
            for (auto& child : tab->gameObject()->children())
                if (auto* label = child->GetComponent<Text>())
                    label->SetText(i < names.size() ? names[i] : "");
    if (Button* add = BtnAddGrid.Get()) SetText(add->gameObject(), 0, Key(TextConstant::extendstext()));
    // The callbacks hold a handle, not this, and so do nothing once the panel is gone.
    Handle<UI_bag> self(this);
    auto bind = [self](Button* button, void (UI_bag::*method)()) {
        SetButton(button, [self, method] {
            if (UI_bag* p = self.Get()) (p->*method)();
        });
    };
    bind(BtnClose.Get(), &UI_bag::ClickClose);
    bind(btnClose_Back.Get(), &UI_bag::ClickClose);
    bind(BtnAddGrid.Get(), &UI_bag::ClickAddGrid);
    for (size_t i = 0; i < Toggles.size(); ++i) {
        Toggle* tab = Toggles[i].Get();
        if (!tab) continue;
        tab->gameObject()->SetName(std::to_string(i));
        // Switched off before the listener is added and without notice, so wiring the tabs draws
        // nothing. Init turns the first one on.
        tab->SetIsOnWithoutNotify(false);
        const int index = static_cast<int>(i);
        tab->onValueChanged.AddListener([self, index](bool on) {
            if (UI_bag* p = self.Get()) p->OnValueChange(on, index);
        });
    }
}

void UI_bag::Start() {
    // An opener that has already called Init filled the panel, and a second run would draw it
    // again and throw the player back to the first tab.
    if (!initialised_) Init();
}

void UI_bag::Init() {
    initialised_ = true;
    currBagType = BagType::ALL;
    if (!Toggles.empty())
        if (Toggle* first = Toggles[0].Get()) {
            // The tab is turned on silently and the group told by hand, so that OnValueChange does
            // not run and the list is drawn once, by the call at the end. Calling Init again
            // resets the panel to the tab of all items.
            first->SetIsOnWithoutNotify(true);
            if (ToggleGroup* group = TogGroup.Get()) group->NotifyToggleOn(first, false);
        }
    UpdateWindowByType(BagType::ALL);
}

void UI_bag::OnValueChange(bool isOpen, int index) {
    // A change of tab reports the old one going off as well as the new one coming on; only the
    // second redraws. The range test guards the cast to BagType.
    if (!isOpen || index < 0 || index >= kTabCount) return;
    currBagType = static_cast<BagType>(index);
    UpdateWindowByType(currBagType);
}

// ---------------------------------------------------------------- the rules

bool UI_bag::CheckBagType(const GameItem* item, BagType type) {
    if (!item) return false;
    // Under All, anything that has an item passes, even one whose type fits none of the other
    // tabs.
    if (type == BagType::ALL) return true;
    if (type == BagType::Equip) return item->itemType == GameConfig::ITEMTYPE_EQUIP;
    // What is neither equipment nor a plain item stops here, so the Other tab collects leftover
    // kinds of plain items alone.
    if (item->itemType != GameConfig::ITEMTYPE_ITEM) return false;
    const GameItemTemplate* t = item->GetItemTemplate();
    if (!t) return false;  // a gone template is listed under All only
    const int32_t material = EnumValue(GameConfig::ItemTypes::Material);
    const int32_t daoju = EnumValue(GameConfig::ItemTypes::Daoju);
    switch (type) {
        case BagType::Material:
            return t->itemType == material;
        case BagType::Item:
            return t->itemType == daoju;
        case BagType::Other:
            return t->itemType != material && t->itemType != daoju;
        default:
            return false;
    }
}

// Builds one number that sorts by quality first, then weapon, other equipment and plain item, then
// template id. For quality 3 and id 1001 that gives 350001001 for a weapon, 310001001 for other
// equipment and 300001001 for an item. The order holds as long as ids stay below 10000000, the
// smallest step between the groups.
std::optional<int64_t> UI_bag::LawKey(const GameItem& item) {
    if (item.itemType == GameConfig::ITEMTYPE_EQUIP) {
        const GameEquipTemplate* e = item.GetEquipTemplate();
        if (!e) return std::nullopt;
        auto pos = GameConfig::EquipPos.find(e->equipType);
        // An equipment type missing from the position table counts as other equipment.
        const bool weapon = pos != GameConfig::EquipPos.end() && (pos->second == 2 || pos->second == 3);
        return int64_t{e->quality} * 100000000 + item.templateId + (weapon ? 50000000 : 10000000);
    }
    const GameItemTemplate* t = item.GetItemTemplate();
    if (!t) return std::nullopt;
    return int64_t{t->quality} * 100000000 + item.templateId;
}

bool UI_bag::SortListByTime(const BagGrid& a, const BagGrid& b) { return a.timeMark < b.timeMark; }

bool UI_bag::SortListByLaw(const BagGrid& a, const BagGrid& b) {
    std::optional<int64_t> ka = a.item ? LawKey(*a.item) : std::nullopt;
    std::optional<int64_t> kb = b.item ? LawKey(*b.item) : std::nullopt;
    // With one key missing, the slot that has a key goes first. With both missing neither precedes
    // the other, which keeps this a valid order for the sort.
    if (!ka || !kb) return ka.has_value() && !kb.has_value();
    return *ka > *kb;
}

// Splits the matching slots by their time mark, sorts the two parts by different rules and joins
// them. With marks 0, 7, 0, 5 in slots 0 to 3, the result starts 3, 1, followed by slots 0 and 2
// by key. The grids themselves are not moved, so the indices stay good for the bag.
std::vector<int32_t> UI_bag::GetNewGridListBySort(Bag& bag, BagType type) {
    std::vector<int32_t> marked, others;
    for (size_t i = 0; i < bag.grids.size(); ++i) {
        BagGrid& grid = bag.grids[i];
        // A leftover mark on an empty slot is wiped, so it cannot pass for a new arrival later. A
        // slot with a count but no item keeps its mark and is dropped by CheckBagType.
        if (grid.count == 0 && !grid.item) {
            grid.timeMark = 0;
            continue;
        }
        if (!CheckBagType(grid.item.get(), type)) continue;
        (grid.timeMark > 0 ? marked : others).push_back(static_cast<int32_t>(i));
    }
    // Lets the two grid comparisons sort lists of indices by looking both grids up in the bag.
    auto by = [&bag](bool (*less)(const BagGrid&, const BagGrid&)) {
        return [&bag, less](int32_t a, int32_t b) {
            return less(bag.grids[static_cast<size_t>(a)], bag.grids[static_cast<size_t>(b)]);
        };
    };
    std::stable_sort(marked.begin(), marked.end(), by(&SortListByTime));
    std::stable_sort(others.begin(), others.end(), by(&SortListByLaw));
    marked.insert(marked.end(), others.begin(), others.end());
    return marked;
}

// ---------------------------------------------------------------- drawing

void UI_bag::UpdateWindowByType(BagType bagType) {
    Bag* bag = PlayerBag();
    GameObject* list = GoList.Get();
    GameObject* templateRow = GoItem.Get();
    if (!bag || !list || !templateRow) return;
    std::vector<int32_t> slots = GetNewGridListBySort(*bag, bagType);
    // Goes by currBagType, not by the argument, so the tab has to be stored before this method is
    // called, as Init and OnValueChange do.
    SetExtendGridPrice();
    // Rows are reused between redraws. Hiding them all first means that those not reached below
    // stay hidden.
    for (auto& child : list->children()) child->SetActive(false);
    // All shows a row for every slot the bag has: with 40 slots and 12 filled, rows 12 to 39 are
    // drawn empty. The other tabs stop after their last match, and the rest stays hidden.
    for (size_t i = 0; i < bag->grids.size(); ++i) {
        GameObject* row =
            static_cast<int>(i) < list->childCount() ? list->GetChild(static_cast<int>(i)) : nullptr;
        if (!row) {
            row = GameObject::Instantiate(templateRow, list);
            row->SetLocalScale({1, 1, 1});
        }
        row->SetName(std::to_string(i));
        if (i < slots.size())
            SetItemInfo(row, slots[i]);
        else if (bagType != BagType::ALL)
            break;
        else
            SetItemInfo(row, -1);
    }
}

void UI_bag::SetItemInfo(GameObject* row, int32_t gridIndex) {
    if (!row) return;
    row->SetActive(true);
    GameObject* slot = row->childCount() > 0 ? row->GetChild(0) : nullptr;
    if (!slot) return;
    Bag* bag = PlayerBag();
    const BagGrid* grid = bag && gridIndex >= 0 && static_cast<size_t>(gridIndex) < bag->grids.size()
                              ? &bag->grids[static_cast<size_t>(gridIndex)]
                              : nullptr;
    // The row keeps the slot's index and the item it showed, and checks both when tapped.
    std::weak_ptr<GameItem> shown = grid ? grid->item : nullptr;
    // Kept apart from the weak pointer because a row drawn empty and a row whose item has since
    // gone both lock to null. The first ignores the tap, while the second has to redraw.
    const bool filled = grid && grid->item;
    Handle<UI_bag> self(this);
    SetButton(slot->GetComponent<Button>(), [self, gridIndex, shown, filled] {
        UI_bag* panel = self.Get();
        Bag* b = PlayerBag();
        if (!panel || !b || !filled) return;  // a tap on an empty row does nothing
        std::shared_ptr<GameItem> item = shown.lock();
        // The index alone proves nothing after a sale or an extension, so the slot must still hold
        // the very same item object. Otherwise the tap could open the dialog for a different item.
        if (!item || gridIndex < 0 || static_cast<size_t>(gridIndex) >= b->grids.size() ||
            b->grids[static_cast<size_t>(gridIndex)].item != item) {
            Log::Warning("bag: the tapped slot has changed; the bag is drawn again");
            panel->RefreshUI();
            return;
        }
        panel->ClickItem(gridIndex);
    });
    // The row may have shown another item before, so its parts are hidden first and just those
    // that apply are switched on again below.
    for (int child : {kSlotIcon, kSlotQuality, kSlotStars, kSlotCount, kSlotNew})
        if (GameObject* part = slot->childCount() > child ? slot->GetChild(child) : nullptr)
            part->SetActive(false);
    if (!grid || !grid->item) return;

    std::string icon;
    std::optional<int32_t> quality, stars;
    // The equipment templates are asked first and the item templates when that finds nothing.
    // Stars come from item templates alone, so equipment shows none.
    if (const GameEquipTemplate* e = GameEquipTemplateManager::GetGameEquipTemplate(grid->item->templateId)) {
        icon = e->icon;
        quality = e->quality;
    } else if (const GameItemTemplate* t = ItemTemplateManager::GetGameItemTemplate(grid->item->templateId)) {
        icon = t->icon;
        quality = t->quality;
        stars = t->stars;
    }
    // A slot whose template is gone shows its count and mark without an icon.
    if (SpritePtr sprite = icon.empty() ? nullptr : ResourcesManager::LoadIconSprite(icon)) {
        SetImage(slot, kSlotIcon, sprite);
        SetActive(slot->GetChild(kSlotIcon), true);
    }
    if (grid->timeMark > 0) SetActive(slot->GetChild(kSlotNew), true);
    if (quality) {
        GameObject* frame = slot->GetChild(kSlotQuality);
        frame->SetActive(true);
        SetQuality(frame, *quality);
    }
    if (stars) {
        GameObject* row_ = slot->GetChild(kSlotStars);
        row_->SetActive(true);
        SetStars(row_, *stars);
    }
    // A count of 12 reads "X12"; a count of 0 leaves the text hidden.
    if (grid->count > 0) {
        GameObject* count = slot->GetChild(kSlotCount);
        count->SetActive(true);
        SetText(count->GetComponent<Text>(), FormatText("X{0}", grid->count));
    }
}

void UI_bag::SetExtendGridPrice() {
    Bag* bag = PlayerBag();
    if (!bag) return;
    const int32_t used = bag->GetHadItemGridsCount();
    const int32_t total = static_cast<int32_t>(bag->grids.size());
    const std::string line = Key(TextConstant::bag_capacitylabel()) + FormatText("{0}/{1}", used, total);
    for (size_t i = 0; i < TxtCapacity.size(); ++i)
        if (Text* t = TxtCapacity[i].Get()) {
            // The first text shows while a slot is free, the second from the moment the bag is
            // full: 39/40 uses the first, 40/40 the second. Both get the line, so the switch needs
            // no further work.
            t->gameObject()->SetActive(i == 0 ? used < total : used >= total);
            t->SetText(line);
        }
    Button* add = BtnAddGrid.Get();
    if (!add) return;
    const BagConfig* config = TemplateDataManager::bagConfig.get();
    // Signed, so that subtracting 1 from an empty or missing table gives -1 and not a huge number;
    // a count of 0 or more then brings no offer.
    const int64_t levels = config ? static_cast<int64_t>(config->grids.size()) : 0;
    // The level after the current one must exist. With 5 levels, numbered 0 to 4, the offer stands
    // up to a count of 3 and ends at 4.
    const bool offer = currBagType == BagType::ALL && bag->extendsCount < levels - 1;
    add->gameObject()->SetActive(offer);
    if (offer)
        SetText(add->gameObject(), 1,
                std::to_string(config->grids[static_cast<size_t>(bag->extendsCount + 1)].pricecount));
}

// ---------------------------------------------------------------- buttons

void UI_bag::ClickItem(int32_t gridIndex) {
    Bag* bag = PlayerBag();
    UIManager* ui = UIManager::Instance();
    // Repeats the index and item tests because this method is public and can be called without
    // going through a row's tap.
    if (!bag || !ui || gridIndex < 0 || static_cast<size_t>(gridIndex) >= bag->grids.size() ||
        !bag->grids[static_cast<size_t>(gridIndex)].item)
        return;  // an empty row
    Handle<UI_bag> self(this);
    // The dialog is opened first and then asked for through Instance to receive the slot index.
    // The callback redraws the current tab, and uses a handle because the panel may be gone by
    // then.
    ui->OpenUI(UI_BuyorSell_other::UINAME, {[self] {
                   if (UI_bag* p = self.Get()) p->RefreshUI();
               }});
    if (UI_BuyorSell_other* dialog = UI_BuyorSell_other::Instance()) dialog->InitForBag(gridIndex);
}

void UI_bag::ClickClose() {
    // Nothing after this call uses a member of the panel, so the rest does not depend on the panel
    // outliving its own closing.
    if (UIManager* ui = UIManager::Instance()) ui->CloseUI(UINAME);
    EventCenter::Broadcast(EventCenter::EventType::GetNewEquip, false);
    // The marks live in the bag, not in the rows. They are cleared before the save, so the saved
    // bag holds no new marks.
    if (Bag* bag = PlayerBag())
        for (BagGrid& grid : bag->grids) grid.timeMark = 0;
    GameDataManager::SavePlayerData();
}

void UI_bag::ClickAddGrid() {
    Bag* bag = PlayerBag();
    const BagConfig* config = TemplateDataManager::bagConfig.get();
    // The same limit as in SetExtendGridPrice, tested again here because the bag may have grown
    // since the button was drawn.
    if (!bag || !config || bag->extendsCount < 0 ||
        static_cast<size_t>(bag->extendsCount) + 1 >= config->grids.size())
        return;
    const BagUpgrade& next = config->grids[static_cast<size_t>(bag->extendsCount) + 1];
    UI_build_submenu_speedup* pay = UI_build_submenu_speedup::Instance();
    if (!pay) {
        Log::Warning("bag: there is no pay dialog for the extension");
        return;
    }
    // The level's gridcount is the size of the whole bag, so the text needs the difference: a
    // level of 60 with 50 slots now adds 10.
    const int64_t added = int64_t{next.gridcount} - static_cast<int64_t>(bag->grids.size());
    // Always diamonds, whatever the level's price type says.
    pay->Open(GameConfig::DIAMONDID, next.pricecount, FormatText(Key(TextConstant::ExtendBagGrids()), added),
              &UI_bag::AddGridCallback);
}

void UI_bag::AddGridCallback() {
    // Paid is paid: the bag grows even when the panel has closed meanwhile.
    Bag* bag = PlayerBag();
    if (!bag) return;
    bag->UpgradeBag();
    // Comes after the upgrade so that the new slots get rows and the next price appears. The
    // current tab is kept.
    if (UI_bag* panel = Instance()) panel->UpdateWindowByType(panel->currBagType);
    GameDataManager::SavePlayerData();
}
