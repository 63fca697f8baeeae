/*
 * Builds the shop panel in code, fills it from game records and turns taps into purchases. Build
 * makes the widgets and templates, Start wires the handlers, and Init switches on the first tab,
 * whose listener calls ToggleSelectHandler. That turns a pack list or the current draw into goods,
 * which RefreshShopItems lays out in reusable rows cloned from a template. A tap on a price tag
 * stores a copy of the good in currSelectData or m_selectGoodsData, and the confirm callback reads
 * it back from there to pay and deliver. The callbacks hold a Handle to the panel and do nothing
 * once it no longer resolves.
 */
#include "panels/shop/UI_shop_item.h"

#include <algorithm>

#include "army/OnhookGrid.h"
#include "core/GameMain.h"
#include "core/NetworkManager.h"
#include "core/ResourcesManager.h"
#include "core/TextFormat.h"
#include "core/ui/PointerRelay.h"
#include "core/ui/UIManager.h"
#include "data/GameConfig.h"
#include "data/GameEquipTemplate.h"
#include "data/GameItemTemplate.h"
#include "data/GameSkillTemplate.h"
#include "data/TextConstant.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/SoleInstance.h"
#include "engine/Time.h"
#include "engine/ui/Builder.h"
#include "mainscreen/UI_MainMenu_Bottom.h"
#include "panels/HeroBuildingParts.h"
#include "panels/UI_build_hh_submenu_warm.h"
#include "panels/UI_build_submenu_speedup.h"
#include "panels/shop/LimitedShop.h"

using namespace engine;
using namespace engine::ui;
using herobuildings::NameNumber;
using herobuildings::Obj;
using herobuildings::QualityColoured;
using herobuildings::QualityFrames;
using herobuildings::SetQualityName;

namespace {

// The first number of a pack triple. It only decides which table SetOneMaterialItem reads for
// display; BuyPack and buyothers go by id and count alone.
constexpr int32_t kKindItem = 0, kKindEquip = 1;
constexpr int kAttributeLines = 5;

// A key with no text gives an empty string, so callers can pass the result straight to a widget.
std::string T(const std::string& key) { return TextConstant::Text(key).value_or(""); }

// One text record holds a whole comma-separated list, such as the tab captions, so callers pass
// the list's key and an index.
std::string Part(const std::string& key, int32_t index) {
    return herobuildings::Entry(TextConstant::SplitAtCommas(T(key)), index);
}

void Toast(const std::string& key) {
    if (UIManager* ui = UIManager::Instance()) ui->ShowRemind(T(key));
}

// Only 1 means gold; every other value, 0 included, is priced in diamonds.
MoneyType Currency(int32_t type) { return type == 1 ? MoneyType::Gold : MoneyType::Diamond; }

// A price part of a tag: an icon and its number.
void PricePart(GameObject* tag, const std::string& name, const std::string& sprite) {
    // Both price parts fill the whole tag and so overlap; SetOneShopItem shows one of them at a
    // time.
    GameObject* part = Obj(MakeNode(tag, name, Place::Fill()));
    MakeImage(part, "Icon", Place::At(Anchor::Left, 36, 36, 10), sprite)->raycastTarget = false;
    MakeText(part, "Text", Place::Fill(50, 0, 8, 0), "", 24, Theme::Get().textLight, Anchor::Left);
}

// A cell: the icon on itself, the name (child 0), the price tag (child 1).
void Cell(GameObject* row, int k) {
    Image* cell = MakeImage(row, "cell" + std::to_string(k), Place::Center(300, 300), "ui_icon_item");
    cell->preserveAspect = true;
    cell->raycastTarget = true;  // pressed and released for the equipment details
    GameObject* c = Obj(cell);
    c->AddComponent<PointerRelay>();
    MakeText(c, "Name", Place::TopStrip(44, 0, 40), "", 26);
    Button* tag = MakeButton(c, "PriceTag", Place::At(Anchor::Bottom, 220, 60, 0, -40), "");
    // The order matters: SetOneShopItem picks the part by child index, 1 for diamonds and 2 for
    // gold, with the button's own label as child 0.
    PricePart(Obj(tag), "Diamond", "ui_icon_diamond");
    PricePart(Obj(tag), "Gold", "ui_icon_gold");
}

}  // namespace

UI_shop_item* UI_shop_item::Instance() { return SoleInstance<UI_shop_item>::Get(); }

// Creates the widgets and stores handles to them; fixed texts and listeners follow in Start. The
// order in which children are made is part of the contract, because later methods fetch many of
// them by index.
void UI_shop_item::Build(GameObject& root) {
    const Theme& th = Theme::Get();
    root.SetLayer(Layers::UI);
    root.AddComponent<RectTransform>()->Apply(Place::Fill());
    auto* panel = root.AddComponent<UI_shop_item>();
    MakeImage(&root, "Dim", Place::Fill(), Color(0.03f, 0.05f, 0.06f, 0.6f));  // takes every tap
    GameObject* plate = Obj(MakePanel(&root, "Plate", Place::Center(1400, 900)));
    Text* title =
        MakeText(plate, "shopTitle_Text", Place::TopStrip(70, 0, -14), "", th.titleSize, th.parchment);
    AddOutline(title);
    panel->shopTitle_Text = title;
    panel->close_Button =
        MakeButton(plate, "close_Button", Place::At(Anchor::TopRight, 80, 80, -10, -10), "X", "ui_round");
    panel->btnClose_Back =
        MakeButton(plate, "btnClose_Back", Place::At(Anchor::TopLeft, 120, 64, 16, -16), "<", "ui_round");

    // Tabs; each one's caption sits under its first child.
    GameObject* tabs = Obj(MakeRow(plate, "toggleGroup", Place::At(Anchor::TopLeft, 900, 70, 150, -96), 12));
    panel->toggleGroup = AddToggleGroup(tabs);
    for (int i = 0; i < kTabs; ++i) {
        Toggle* t = MakeToggle(tabs, "Toggle" + std::to_string(i), Place::Center(280, 64), "",
                               panel->toggleGroup.Get());
        if (GameObject* back = t->gameObject()->childCount() > 0 ? t->gameObject()->GetChild(0) : nullptr)
            MakeText(back, "Text", Place::Fill(), "", 26, th.textLight);
        panel->arr_Toggle[static_cast<size_t>(i)] = t;
    }

    // The refresh button (price, icon, label) and the countdown (time, label).
    Button* refresh =
        MakeButton(plate, "limitTimeShopTimeButton", Place::At(Anchor::TopRight, 260, 70, -30, -96), "");
    // The button's own label stays child 0 and takes the price. The icon becomes child 1 and the
    // text child 2, the index to which Start writes the caption.
    MakeImage(Obj(refresh), "Icon", Place::At(Anchor::Left, 36, 36, 12), "ui_icon_diamond")->raycastTarget =
        false;
    MakeText(Obj(refresh), "Text", Place::At(Anchor::Right, 150, 60, -10), "", 24, th.textLight,
             Anchor::Right);
    panel->limitTimeShopTimeButton = refresh;
    Text* countdown =
        MakeText(plate, "limitTimeShopTimeText", Place::At(Anchor::TopRight, 300, 50, -300, -106), "", 24,
                 th.brassLight, Anchor::Right);
    MakeText(Obj(countdown), "Label", Place::At(Anchor::Left, 240, 50, -240), "", 24, th.textLight,
             Anchor::Right);
    panel->limitTimeShopTimeText = countdown;

    // The goods: rows of three cells.
    ScrollRect* list =
        MakeScrollList(plate, "content_Grid", Place::Fill(30, 30, 30, 180), true, 16, "ui_panel_dark");
    panel->content_Grid = list->content->gameObject();
    // The template row lives in the list itself. Start hides it, and shopItemList holds only its
    // clones, so Init can destroy that whole list without losing the template.
    GameObject* row =
        Obj(MakeRow(list->content->gameObject(), "itemPanelTemplate", Place::Center(1300, 320), 40));
    for (int k = 0; k < kCellsPerRow; ++k) Cell(row, k);
    panel->itemPanelTemplate = row;

    // The pack window: its background closes it.
    GameObject* pack = Obj(MakeNode(&root, "item_buy_Obj", Place::Fill()));
    // Made before the window so that it lies behind it; a tap beside the window reaches this
    // button and closes the pack.
    Button* packBack = MakeButton(pack, "item_buyBg_Button", Place::Fill(), "", "ui_dim");
    Obj(LabelOf(packBack))->SetActive(false);
    panel->item_buyBg_Button = packBack;
    GameObject* window = Obj(MakePanel(pack, "Window", Place::Center(900, 760)));
    panel->item_Title_Text =
        MakeText(window, "item_Title_Text", Place::TopStrip(64, 0, -12), "", th.titleSize);
    Image* packIcon =
        MakeImage(window, "supply_Icon_Img", Place::At(Anchor::TopLeft, 120, 120, 30, -90), "ui_icon_item");
    packIcon->preserveAspect = true;
    packIcon->raycastTarget = false;
    panel->supply_Icon_Img = packIcon;
    panel->supply_Description_Text =
        MakeText(window, "supply_Description_Text", Place::At(Anchor::TopLeft, 680, 120, 170, -90), "", 28,
                 th.parchment, Anchor::Left);
    VerticalLayoutGroup* contents = MakeColumn(window, "contentObj", Place::Fill(30, 130, 30, 230), 8);
    contents->childAlignment = Anchor::Top;
    panel->contentObj = Obj(contents);
    GameObject* line = Obj(MakeNode(Obj(contents), "materials_PanelObj", Place::Center(820, 90)));
    MakeImage(line, "Back", Place::Fill(), "ui_panel_dark")->raycastTarget = false;
    // Must stay child 1, after the backing image, since SetOneMaterialItem takes it by index. The
    // widgets inside it are found by name, so their order is free.
    GameObject* parts = Obj(MakeNode(line, "Parts", Place::Fill()));
    MakeImage(parts, "Icon", Place::At(Anchor::Left, 72, 72, 10), "ui_icon_item")->raycastTarget = false;
    MakeText(parts, "Name", Place::At(Anchor::TopLeft, 460, 40, 100, -4), "", 26, th.textLight, Anchor::Left);
    MakeText(parts, "Desc", Place::At(Anchor::BottomLeft, 560, 40, 100, 4), "", 20, th.parchment,
             Anchor::Left);
    MakeText(parts, "Count", Place::At(Anchor::Right, 140, 60, -16), "", 30, th.brassLight, Anchor::Right);
    QualityFrames(Obj(MakeNode(parts, "Quality", Place::At(Anchor::Left, 80, 80, 6))));
    panel->materials_PanelObj = line;
    panel->item_Buy_Diamond_Button = MakeButton(
        window, "item_Buy_Diamond_Button", Place::At(Anchor::Bottom, 280, 84, 0, 30), "", "ui_button_teal");
    panel->item_buy_Obj = pack;

    // The equipment details: attributes, description, type, class, name.
    Image* intro = MakePanel(&root, "equipIntroduce", Place::Center(560, 520));
    // With raycasts off, the plate cannot take the pointer from the cell that is being held down.
    intro->raycastTarget = false;
    GameObject* info = Obj(intro);
    // UpdateEquipIntroduce addresses the five children of this plate by index, 0 to 4. Keep the
    // order of creation, even though the name, made last, is placed at the top.
    GameObject* lines = Obj(MakeColumn(info, "Attributes", Place::Fill(24, 20, 24, 250), 4));
    for (int i = 0; i <= kAttributeLines; ++i)
        MakeText(lines, "Line" + std::to_string(i), Place::Center(500, 34), "", 22, th.textLight,
                 Anchor::Left);
    MakeText(info, "Desc", Place::At(Anchor::Top, 500, 80, 0, -120), "", 22, th.parchment, Anchor::Left);
    MakeText(info, "Type", Place::At(Anchor::Top, 500, 34, 0, -60), "", 22, th.textLight, Anchor::Left);
    MakeText(info, "Class", Place::At(Anchor::Top, 500, 34, 0, -90), "", 22, th.textLight, Anchor::Left);
    AddOutline(MakeText(info, "Name", Place::TopStrip(50, 0, -8), "", 30));
    panel->equipIntroduce = info;
}

void UI_shop_item::Awake() { SoleInstance<UI_shop_item>::Claim(this); }

void UI_shop_item::Start() {
    Handle<UI_shop_item> self(this);
    // Wraps a member handler in a callback that holds only a handle, so a tap that arrives after
    // the panel is gone does nothing.
    auto bind = [self](Button* b, void (UI_shop_item::*handler)()) {
        SetButton(b, [self, handler] {
            if (UI_shop_item* p = self.Get()) (p->*handler)();
        });
    };
    SetText(shopTitle_Text.Get(), T("specialshopui_title"));
    bind(close_Button.Get(), &UI_shop_item::Click_Close);
    for (size_t i = 0; i < arr_Toggle.size(); ++i) {
        Toggle* t = arr_Toggle[i].Get();
        if (!t) continue;
        if (GameObject* first = t->gameObject()->childCount() > 0 ? t->gameObject()->GetChild(0) : nullptr) {
            std::vector<Text*> labels;
            first->GetComponentsInChildren<Text>(labels, true);
            for (Text* label : labels)
                label->SetText(Part("specialshopui_tablabels", static_cast<int32_t>(i)));
        }
        // The tabs start off, and silently, so that switching the first one on in Init is a real
        // change that reaches the listener.
        t->SetIsOnWithoutNotify(false);
        const int32_t index = static_cast<int32_t>(i);
        t->onValueChanged.AddListener([self, index](bool on) {
            // Changing tabs also notifies the toggle that goes off. Only the one going on may load
            // goods, or the old tab would be filled as well.
            if (UI_shop_item* p = self.Get(); p && on) p->ToggleSelectHandler(index);
        });
    }
    if (Button* refresh = limitTimeShopTimeButton.Get()) {
        SetText(refresh->gameObject(), 2, T("specialshopui_refreshbtntext"));
        // The same constant is passed to the payment window in EnterUpdateShop, so the price shown
        // and the price asked stay equal.
        SetText(refresh->gameObject(), 0, std::to_string(GameConfig::CostLimitShopTime));
    }
    if (Text* countdown = limitTimeShopTimeText.Get())
        SetText(countdown->gameObject(), 0, T("specialshopui_refreshtimelabel"));
    bind(item_buyBg_Button.Get(), &UI_shop_item::Click_itemBuBg);
    bind(item_Buy_Diamond_Button.Get(), &UI_shop_item::BuyPack);
    bind(limitTimeShopTimeButton.Get(), &UI_shop_item::EnterUpdateShop);
    // The two templates are hidden along with the two windows. Clones are therefore switched on
    // explicitly when they are filled.
    for (GameObject* o :
         {itemPanelTemplate.Get(), item_buy_Obj.Get(), equipIntroduce.Get(), materials_PanelObj.Get()})
        SetActive(o, false);
    bind(btnClose_Back.Get(), &UI_shop_item::Click_Close);
    // Must come last: Init switches the first tab on and relies on the listener added above to
    // fill the panel.
    Init();
}

// Drops all cloned rows and starts again on tab 0. Handles that no longer resolve are skipped
// before both lists are cleared.
void UI_shop_item::Init() {
    for (auto& h : shopItemList)
        if (GameObject* o = h.Get()) GameObject::Destroy(o);
    for (auto& h : materialsList)
        if (GameObject* o = h.Get()) GameObject::Destroy(o);
    shopItemList.clear();
    materialsList.clear();
    if (Toggle* first = arr_Toggle[0].Get()) {
        // If the tab is already on, setting it on again would be no change. Turning it off
        // silently first makes the next line notify the listener and reload the goods.
        if (first->isOn()) first->SetIsOnWithoutNotify(false);
        first->SetIsOn(true);
    }
}

void UI_shop_item::ToggleSelectHandler(int32_t index) {
    // Set before any goods are laid out, because SetOneShopItem reads currType to name the cells
    // and to choose the purchase route.
    currType = index;
    SetActive(limitTimeShopTimeButton ? limitTimeShopTimeButton->gameObject() : nullptr,
              index == Toggle_battle);
    SetActive(limitTimeShopTimeText ? limitTimeShopTimeText->gameObject() : nullptr, index == Toggle_battle);
    // Closes details that may still be open from a cell held on the limited tab.
    SetActive(equipIntroduce.Get(), false);
    if (index == Toggle_battle) {
        UpdeteLimitTimeWindow(GetCurrLimitTimeItemList());
        return;
    }
    RefreshShopItems(
        PackGoods(index == Toggle_materials_ordinary ? GameConfig::shopitem1 : GameConfig::shopitem2));
}

std::vector<TestGoodsData> UI_shop_item::PackGoods(const std::vector<int32_t>& ids) {
    std::vector<TestGoodsData> goods;
    for (int32_t id : ids) {
        const GameItemTemplate* item = ItemTemplateManager::GetGameItemTemplate(id);
        if (!item) {
            Log::Warning("item shop: pack " + std::to_string(id) + " has no item record; not offered");
            continue;
        }
        TestGoodsData g;
        g.Name = item->name();
        g.IconSprite = item->icon;
        g.Description = item->description();
        g.PriceMoneyType = Currency(item->buyType);
        g.Price = item->shopPrice;
        // 0 rather than -1, since SetOneShopItem hides a good with -1 as sold. A pack is delivered
        // through its contents, not through an id of its own.
        g.itemId = 0;
        // For a pack the record's use values are a flat list of triples. For example, {0, 101, 5,
        // 1, 20, 1} means five of item 101 and one of equipment 20.
        g.materails = item->useValues;
        goods.push_back(std::move(g));
    }
    return goods;
}

std::vector<TestGoodsData> UI_shop_item::DrawGoods(const std::vector<int32_t>& limitItemIds) {
    std::vector<TestGoodsData> goods;
    // Starts at 1 because element 0 is the time of the draw, not a good. With {1000, 21, -1, 35}
    // the goods come from 21, -1 and 35.
    for (size_t i = 1; i < limitItemIds.size(); ++i) {
        const int32_t id = limitItemIds[i];
        TestGoodsData g;
        if (id == -1) {
            // A sold entry is kept as a placeholder, so the goods after it keep their grid index
            // when the draw is shown again.
            g.itemId = -1;
        } else if (const GameItemTemplate* item = ItemTemplateManager::GetGameItemTemplate(id)) {
            // The item table is asked first, so an id present in both tables is offered as an
            // item.
            g.itemType = 1;
            g.itemId = id;
            g.Name = item->name();
            g.IconSprite = item->icon;
            g.PriceMoneyType = Currency(item->buyType);
            g.Price = item->shopPrice;
            g.quality = item->quality;
        } else if (const GameEquipTemplate* equip = GameEquipTemplateManager::GetGameEquipTemplate(id)) {
            g.itemType = 2;
            g.itemId = id;
            g.Name = equip->GetName();
            g.IconSprite = equip->icon;
            g.PriceMoneyType = Currency(equip->coinType);
            g.Price = equip->shopPrice;
            g.quality = equip->quality;
        } else {
            Log::Warning("item shop: drawn id " + std::to_string(id) +
                         " names no item or equipment; skipped");
            // Unlike a sold entry, an unknown id leaves no gap; the goods after it move up by one.
            continue;
        }
        goods.push_back(std::move(g));
    }
    return goods;
}

// Does more than read: it also sets the expiry time and rewrites the countdown. The draw must hold
// at least its time at the front. A draw of second 1000 with an interval of 3600 expires at 4600.
std::vector<int32_t> UI_shop_item::GetCurrLimitTimeItemList() {
    const int32_t clock = NetworkManager::GetCurrentTime();
    std::vector<int32_t> draw = LimitedShop::Current(clock);
    currlimitUpdateTime = draw.front() + GameConfig::UpdateLimitShopTime;
    WriteCountdown();
    return draw;
}

std::vector<int32_t> UI_shop_item::GetNewRandomItemIds() {
    return LimitedShop::Renew(NetworkManager::GetCurrentTime());
}

void UI_shop_item::WriteCountdown() {
    // Keeps the shown time between zero and one full interval. With an expiry of 4600 and a clock
    // of 4700 the difference is -100 and 0 is shown; a clock behind the draw's time shows the full
    // interval.
    const int32_t left = std::clamp(currlimitUpdateTime - NetworkManager::GetCurrentTime(), 0,
                                    GameConfig::UpdateLimitShopTime);
    SetText(limitTimeShopTimeText.Get(), GetTime2(left));
}

void UI_shop_item::UpdeteLimitTimeWindow(const std::vector<int32_t>& limitItemIds) {
    RefreshShopItems(DrawGoods(limitItemIds));
}

// Hides all pooled rows before showing the ones needed, so a shorter list leaves no rows of the
// previous tab behind.
void UI_shop_item::RefreshShopItems(const std::vector<TestGoodsData>& shopListData) {
    shownGoods = shopListData;
    ResetItemList();
    // Rounds up to whole rows: 7 goods give (7 + 2) / 3 = 3 rows, and an empty list gives 2 / 3 =
    // 0, which leaves the grid blank.
    const size_t rows = (shownGoods.size() + kCellsPerRow - 1) / kCellsPerRow;
    for (size_t i = 0; i < rows; ++i) SetOneShopItem(i, shownGoods);
}

void UI_shop_item::ResetItemList() {
    for (auto& h : shopItemList) SetActive(h.Get(), false);
}

// Fills row i, reusing the pooled row when its handle still resolves. Otherwise a new clone takes
// the same slot, so an index in shopItemList stays equal to the row number.
void UI_shop_item::SetOneShopItem(size_t i, const std::vector<TestGoodsData>& data) {
    GameObject* row = i < shopItemList.size() ? shopItemList[i].Get() : nullptr;
    if (!row) {
        row = CloneRow(itemPanelTemplate.Get(), "row" + std::to_string(i));
        if (!row) return;
        row->SetLocalScale({1, 1, 1});
        if (i < shopItemList.size())
            shopItemList[i] = row;
        else
            shopItemList.emplace_back(row);
    }
    row->SetActive(true);
    Handle<UI_shop_item> self(this);
    for (int k = 0; k < row->childCount(); ++k) {
        GameObject* cell = row->GetChild(k);
        cell->SetActive(true);
        // The cell's place in the flat list: row 1, cell 2 is 1 * 3 + 2 = 5, the sixth good. Cells
        // past the end get no good and are hidden.
        const size_t at = i * kCellsPerRow + static_cast<size_t>(k);
        const TestGoodsData* good = at < data.size() ? &data[at] : nullptr;
        // OnPointerDown reads the id back from this name. Pack tabs leave an older name in place,
        // which does no harm because OnPointerDown ignores those tabs.
        if (currType == Toggle_battle && good) cell->SetName(std::to_string(good->itemId));
        if (!good || good->itemId == -1) {
            cell->SetActive(false);
            continue;
        }
        if (cell->childCount() < 2) continue;
        if (Image* icon = cell->GetComponent<Image>()) {
            icon->SetSprite(ResourcesManager::LoadIconSprite(good->IconSprite));
            icon->SetNativeSize();
        }
        SetQualityName(cell->GetChild(0)->GetComponent<Text>(), good->Name, good->quality);
        GameObject* tag = cell->GetChild(1);
        // Copied because the callback outlives this call: data normally refers to shownGoods,
        // which the next refresh overwrites, so a kept pointer or reference would go stale.
        const TestGoodsData chosen = *good;
        const bool limited = currType == Toggle_battle;
        SetButton(tag->GetComponent<Button>(), [self, chosen, limited] {
            UI_shop_item* p = self.Get();
            if (!p) return;
            if (limited)
                p->ClickBuyLimityItem(chosen);
            else
                p->Click_PriceButton(chosen);
        });
        // Hides every child of the tag, its own label included, so a reused cell cannot show its
        // former currency next to the new one.
        for (int c = 0; c < tag->childCount(); ++c) tag->GetChild(c)->SetActive(false);
        const int part = good->PriceMoneyType == MoneyType::Gold ? 2 : 1;
        if (part < tag->childCount()) {
            GameObject* shown = tag->GetChild(part);
            shown->SetActive(true);
            SetText(FindIn<Text>(shown, "Text"), std::to_string(good->Price));
        }
        if (auto* relay = cell->GetComponent<PointerRelay>()) {
            Handle<GameObject> target(cell);
            // Set again on each fill, on pack tabs too; the tab check is made in OnPointerDown at
            // the moment of the press.
            relay->onDown = [self, target] {
                if (UI_shop_item* p = self.Get()) p->OnPointerDown(target.Get());
            };
            relay->onUp = [self, target] {
                if (UI_shop_item* p = self.Get()) p->OnPointerUp(target.Get());
            };
        }
    }
}

void UI_shop_item::Update() {
    if (currType != Toggle_battle) return;
    // Frame time only paces the check to about once a second. The countdown itself comes from the
    // clock, so the fraction dropped by the reset does not add up.
    UpdateTime += Time::deltaTime();
    if (UpdateTime <= 1) return;
    UpdateTime = 0;
    // 0 means no draw has been loaded yet. The comparison is strict, so in the expiry second
    // itself the countdown still shows zero, and the new draw is fetched on a later check.
    if (currlimitUpdateTime != 0 && currlimitUpdateTime < NetworkManager::GetCurrentTime())
        UpdeteLimitTimeWindow(GetCurrLimitTimeItemList());
    else
        WriteCountdown();
}

// ---------------------------------------------------------------- buying a limited good

void UI_shop_item::ClickBuyLimityItem(const TestGoodsData& curData) {
    // Kept in the panel because the confirm callback carries no good; EnterBuyItem reads it from
    // here.
    currSelectData = curData;
    UI_build_hh_submenu_warm* confirm = UI_build_hh_submenu_warm::Instance();
    if (!confirm) return;
    Handle<UI_shop_item> self(this);
    confirm->Init(
        [self] {
            if (UI_shop_item* p = self.Get()) p->EnterBuyItem();
        },
        nullptr, TextConstant::commonbtn_ok(),
        FormatText(T("CheckBuyItem"), QualityColoured(curData.Name, curData.quality)));
}

bool UI_shop_item::EnterCheckBag(const std::vector<std::pair<int32_t, int32_t>>& reward) const {
    PlayerData* player = GameMain::player.get();
    if (!player) return false;
    std::vector<OnhookGrid> grids;
    for (const auto& [id, count] : reward) grids.push_back(OnhookGrid{id, count});
    // Despite its name, a true result is treated here as "the reward fits": only false leads to
    // the toast and the refusal.
    if (player->bag.CheckBagIsFull(grids)) return true;
    Toast("BagIsFull");
    return false;
}

bool UI_shop_item::Pay(const TestGoodsData& good) const {
    PlayerData* player = GameMain::player.get();
    if (!player) return false;
    // Without this check a negative price would pass the balance tests below: with 100 coins and a
    // price of -50, 100 < -50 is false, and -50 would go to the deduction. A price of 0 is
    // allowed.
    if (good.Price < 0) {
        Log::Warning("item shop: " + good.Name + " has the price " + std::to_string(good.Price) +
                     "; not sold");
        return false;
    }
    if (good.PriceMoneyType == MoneyType::Gold) {
        if (player->goldCoin < good.Price) {
            Toast("NotEnoughCoin");
            return false;
        }
        // The result of the deduction is passed on, so the callers deliver nothing when it reports
        // failure.
        return player->DelGoldCoin(good.Price);
    }
    if (player->diamond < good.Price) {
        Toast("NotEnoughDiamon");
        return false;
    }
    return player->DelDiamond(good.Price);
}

// The order protects the player: room in the bag is checked before the price is taken, and the
// good is marked sold only after it has been paid for and added.
void UI_shop_item::EnterBuyItem() {
    if (!currSelectData) return;
    const TestGoodsData good = *currSelectData;
    if (!EnterCheckBag({{good.itemId, 1}})) return;
    if (!Pay(good)) return;
    if (PlayerData* player = GameMain::player.get()) player->AddBag(good.itemId, 1, true, true);
    LimitedShop::MarkSold(good.itemId);
    // Clearing the selection makes a repeated confirmation stop at the first line instead of
    // selling the good twice.
    currSelectData.reset();
    // Reads the draw again, so the good just marked sold comes back as -1 and its cell disappears.
    UpdeteLimitTimeWindow(GetCurrLimitTimeItemList());
}

// ---------------------------------------------------------------- a new draw for diamonds

void UI_shop_item::EnterUpdateShop() {
    UI_build_submenu_speedup* pay = UI_build_submenu_speedup::Instance();
    if (!pay) return;
    Handle<UI_shop_item> self(this);
    // The window receives currency and cost. EnterUpdateShopOk takes no diamonds itself, so the
    // callback must run only once the price has been paid.
    pay->Open(GameConfig::DIAMONDID, GameConfig::CostLimitShopTime, T("UpdateLimiliTimeShop"), [self] {
        if (UI_shop_item* p = self.Get()) p->EnterUpdateShopOk();
    });
}

void UI_shop_item::EnterUpdateShopOk() {
    const std::vector<int32_t> draw = GetNewRandomItemIds();
    // This path does not go through GetCurrLimitTimeItemList, so the expiry has to be set here
    // from the new draw's time; otherwise Update would go on counting toward the old one.
    currlimitUpdateTime = draw.front() + GameConfig::UpdateLimitShopTime;
    WriteCountdown();
    UpdeteLimitTimeWindow(draw);
}

// ---------------------------------------------------------------- packs

void UI_shop_item::Click_PriceButton(const TestGoodsData& data) {
    // Stored first because SetOneMaterialItem below, and later BuyPack and buyothers, read the
    // pack from here rather than from a parameter.
    m_selectGoodsData = data;
    SetActive(item_buy_Obj.Get(), true);
    if (GameObject* o = item_buy_Obj.Get()) o->SetAsLastSibling();
    SetText(item_Title_Text.Get(), T("specialshopui_btnbuytext"));
    SetImage(supply_Icon_Img.Get(), ResourcesManager::LoadIconSprite(data.IconSprite));
    SetText(supply_Description_Text.Get(), data.Name);
    if (Button* buy = item_Buy_Diamond_Button.Get()) {
        const bool diamonds = data.PriceMoneyType == MoneyType::Diamond;
        buy->gameObject()->SetActive(diamonds);
        if (diamonds) SetText(LabelOf(buy), std::to_string(data.Price));
    }
    ResetMaterialList();
    // Written as j + 2 < size so that an empty list cannot underflow the unsigned size and an
    // incomplete triple at the end is ignored. Seven numbers give j = 0 and 3, so two lines.
    for (size_t j = 0; j + 2 < data.materails.size(); j += 3) SetOneMaterialItem(j / 3);
}

void UI_shop_item::ResetMaterialList() {
    for (auto& h : materialsList) SetActive(h.Get(), false);
}

void UI_shop_item::SetOneMaterialItem(size_t j) {
    if (!m_selectGoodsData) return;
    const std::vector<int32_t>& v = m_selectGoodsData->materails;
    if (j * 3 + 2 >= v.size()) return;
    GameObject* row = j < materialsList.size() ? materialsList[j].Get() : nullptr;
    if (!row) {
        row = CloneRow(materials_PanelObj.Get(), "material" + std::to_string(j));
        if (!row) return;
        row->SetLocalScale({1, 1, 1});
        if (j < materialsList.size())
            materialsList[j] = row;
        else
            materialsList.emplace_back(row);
    }
    row->SetActive(true);
    const int32_t kind = v[j * 3], id = v[j * 3 + 1], count = v[j * 3 + 2];
    SpritePtr icon;
    std::string name, desc;
    // An unknown kind or id leaves these defaults. They are still written to the widgets, so a
    // reused row drops its former icon and name and shows just the count.
    int32_t quality = 0;
    if (kind == kKindItem) {
        if (const GameItemTemplate* item = ItemTemplateManager::GetGameItemTemplate(id)) {
            icon = ResourcesManager::LoadIconSprite(item->icon);
            name = item->name();
            desc = item->description();
            // The description of an experience item is a format that takes its name and the
            // amount. The emptiness test guards front().
            if (item->useEffect == GameConfig::ItemUseEffect::AddHeroExp && !item->useValues.empty())
                desc = FormatText(desc, item->name(), item->useValues.front());
            quality = item->quality;
        }
    } else if (kind == kKindEquip) {
        if (const GameEquipTemplate* equip = GameEquipTemplateManager::GetGameEquipTemplate(id)) {
            icon = ResourcesManager::LoadIconSprite(equip->icon);
            name = equip->GetName();
            quality = equip->quality;
        }
    }
    GameObject* parts = row->childCount() > 1 ? row->GetChild(1) : nullptr;
    if (!parts) return;
    SetImage(FindIn<RectTransform>(parts, "Icon"), icon);
    SetText(FindIn<Text>(parts, "Name"), name);
    SetText(FindIn<Text>(parts, "Desc"), desc);
    SetText(FindIn<Text>(parts, "Count"), FormatText("x{0}", count));
    SetQuality(parts->Find("Quality"), quality);
}

void UI_shop_item::Click_itemBuBg() { SetActive(item_buy_Obj.Get(), false); }

// Checks room for the whole pack before asking for confirmation; nothing is paid until buyothers
// runs from the confirm window.
void UI_shop_item::BuyPack() {
    SetActive(item_buy_Obj.Get(), false);
    if (!m_selectGoodsData) return;
    const TestGoodsData pack = *m_selectGoodsData;
    std::vector<std::pair<int32_t, int32_t>> contents;
    // Steps through the triples exactly as buyothers does, so what is checked for room is what
    // will be added. The kind is left out because the bag is given ids only.
    for (size_t j = 0; j + 2 < pack.materails.size(); j += 3)
        contents.emplace_back(pack.materails[j + 1], pack.materails[j + 2]);
    if (!EnterCheckBag(contents)) return;
    UI_build_hh_submenu_warm* confirm = UI_build_hh_submenu_warm::Instance();
    if (!confirm) return;
    Handle<UI_shop_item> self(this);
    confirm->Init(
        [self] {
            if (UI_shop_item* p = self.Get()) p->buyothers();
        },
        nullptr, T("specialshopui_btnbuytext"), FormatText(T("CheckBuyItem"), pack.Name) + "?");
}

void UI_shop_item::buyothers() {
    if (!m_selectGoodsData) return;
    const TestGoodsData pack = *m_selectGoodsData;
    // Paying comes first: a refused payment leaves the bag untouched.
    if (!Pay(pack)) return;
    PlayerData* player = GameMain::player.get();
    if (!player) return;
    for (size_t j = 0; j + 2 < pack.materails.size(); j += 3)
        player->AddBag(pack.materails[j + 1], pack.materails[j + 2], true, true);
}

// ---------------------------------------------------------------- equipment details

void UI_shop_item::OnPointerDown(GameObject* obj) {
    if (currType != Toggle_battle || !obj) return;
    const std::optional<int32_t> id = NameNumber(obj);
    // A cell whose name gives no number, or whose id is not in the equipment table, such as a
    // plain item, opens no details.
    const GameEquipTemplate* equip = id ? GameEquipTemplateManager::GetGameEquipTemplate(*id) : nullptr;
    if (!equipIntroduce || !equip) return;
    UpdateEquipIntroduce(*equip);
    equipIntroduce->SetActive(true);
    equipIntroduce->SetAsLastSibling();
}

// There is one shared details window, so it closes on release whichever cell sent the event.
void UI_shop_item::OnPointerUp(GameObject*) { SetActive(equipIntroduce.Get(), false); }

void UI_shop_item::UpdateEquipIntroduce(const GameEquipTemplate& equipTemplate) {
    GameObject* info = equipIntroduce.Get();
    if (!info || info->childCount() < 5) return;
    const GameSkillTemplate* skill = GameSkillTemplateManager::GetGameSkillTemplate(equipTemplate.skillId);
    // A piece with a skill record shows the skill's description; its own description is only the
    // fallback.
    SetText(info->GetChild(1), skill ? skill->description() : equipTemplate.GetDesc());
    SetText(info->GetChild(2), FormatText(T("TypeLabel"), Part("equipTypesDesc", equipTemplate.equipType)));
    SetText(info->GetChild(3), FormatText(T("ClazzLabel"), Part("ClazzDesc", equipTemplate.clazz)));
    SetQualityName(info->GetChild(4)->GetComponent<Text>(), equipTemplate.GetName(), equipTemplate.quality);
    GameObject* lines = info->GetChild(0);
    SetText(lines, 0, T("BaseAttributeLabel"));
    const std::vector<std::string> names = TextConstant::SplitAtCommas(T("RolePropertyDesc"));
    for (int line = 1; line < lines->childCount(); ++line) {
        const size_t i = static_cast<size_t>(line - 1);
        const int32_t value = i < equipTemplate.Properties.size() ? equipTemplate.Properties[i] : 0;
        GameObject* row = lines->GetChild(line);
        row->SetActive(i < names.size() && value > 0);
        // The colour entry is used as a format around the number, so the attribute's name keeps
        // the line's normal colour.
        if (i < names.size() && value > 0)
            SetText(row, names[i] + FormatText(GameConfig::QualityColor[0], " +" + std::to_string(value)));
    }
}

// Both the X and the back button end here. The bottom menu is shown again after the panel closes,
// if it exists.
void UI_shop_item::Click_Close() {
    if (UIManager* ui = UIManager::Instance()) ui->CloseUI(UINAME);
    if (UI_MainMenu_Bottom* bottom = UI_MainMenu_Bottom::Instance()) bottom->Show();
}
