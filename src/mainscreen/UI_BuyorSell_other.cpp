/*
 * Builds and runs a dialog that sells a number of units of one thing, taken either from a bag slot
 * or from the warehouse. Build lays out the widgets and stores handles to them, and Awake wires
 * the buttons and fixed texts. Init or InitForBag must then bind the dialog to its goods before a
 * sale can succeed. The count buttons and the typed text both write sellCount, from which the
 * shown total is computed. ClickOK picks the sell routine by sourceType; that routine checks the
 * player's present stock again, removes the goods and pays the gold, and the dialog closes only if
 * it succeeded.
 */
#include "mainscreen/UI_BuyorSell_other.h"

#include <algorithm>
#include <climits>

#include "army/Bag.h"
#include "city/WareHouseDepot.h"
#include "core/GameMain.h"
#include "core/ResourcesManager.h"
#include "core/TextFormat.h"
#include "core/ui/PointerRelay.h"
#include "core/ui/UIManager.h"
#include "data/GameConfig.h"
#include "data/GameEquipTemplate.h"
#include "data/GameItemTemplate.h"
#include "data/GameSkillTemplate.h"
#include "data/TextConstant.h"
#include "engine/Log.h"
#include "engine/SoleInstance.h"
#include "engine/ui/Builder.h"
#include "engine/ui/RichText.h"

using namespace engine;
using namespace engine::ui;

namespace {

GameObject* Obj(Component* c) { return c->gameObject(); }

constexpr int kStars = 7;
// The most attributes the card can show: UpdateEquipIntroduce puts property p on child p + 1 and
// stops at the last child, so a sixth property would need a sixth line here.
constexpr int kPropertyLines = 5;

// An unset text becomes an empty one, so callers can pass the result straight to FormatText and
// SetText.
std::string Key(const std::optional<std::string>& text) { return text.value_or(""); }

// Entry `index` of a comma list text, or "" when it has none.
std::string Entry(const std::vector<std::string>& list, int32_t index) {
    // The sign is tested before the cast, because -1 as a size_t would be a huge index.
    return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)] : "";
}

// Gives the format that wraps a name in its quality colour. A quality outside the table yields the
// plain "{0}", so the name still comes through FormatText, only uncoloured.
std::string QualityFormat(int32_t quality) {
    const auto& colors = GameConfig::QualityColor;
    return quality >= 0 && static_cast<size_t>(quality) < colors.size() ? colors[static_cast<size_t>(quality)]
                                                                        : std::string("{0}");
}

// Null when the object is missing, has too few children, or the child carries no Text. Only the
// upper bound is tested, so the index must not be negative.
Text* ChildText(GameObject* obj, int child) {
    GameObject* c = obj && child < obj->childCount() ? obj->GetChild(child) : nullptr;
    return c ? c->GetComponent<Text>() : nullptr;
}

// The callers choose x so that 10 units lie between neighbours: 40 + 96 + 10 = 146 for the second
// button, and the 240 wide input at 252 ends at 492, just before the button at 502.
Button* SmallButton(GameObject* parent, const std::string& name, const std::string& label, float x) {
    return MakeButton(parent, name, Place::At(Anchor::BottomLeft, 96, 76, x, 150), label, "ui_button_brass");
}

// The equipment card: 0 the attribute list, 1 description, 2 kind, 3 class, 4 name.
GameObject* BuildCard(GameObject* parent) {
    const Theme& th = Theme::Get();
    Image* card = MakePanel(parent, "equipIntroduce", Place::At(Anchor::TopRight, 460, 560, 480, -40),
                            "ui_panel_parchment");
    card->raycastTarget = false;
    GameObject* c = Obj(card);
    // The order of creation sets the child indexes that UpdateEquipIntroduce reads, so the list
    // has to be made first and the name last.
    VerticalLayoutGroup* list = MakeColumn(c, "Attributes", Place::Fill(30, 30, 30, 250), 6);
    list->childControlHeight = false;
    list->childForceExpandHeight = false;
    MakeText(Obj(list), "Title", Place::Center(400, 40), "", 28, th.textDark, Anchor::Left);
    for (int i = 0; i < kPropertyLines; ++i) {
        Text* line = MakeText(Obj(list), "Line" + std::to_string(i), Place::Center(400, 36), "", 26,
                              th.textDark, Anchor::Left);
        // The value is child 0 of its own line, which is where UpdateEquipIntroduce looks for it.
        MakeText(Obj(line), "Value", Place::Fill(), "", 26, Color::FromHex(0x2E6B3A), Anchor::Right);
    }
    Text* desc = MakeText(c, "Desc", Place::TopStrip(90, 30, -150), "", 24, th.textDark, Anchor::TopLeft);
    desc->lineSpacing = 1.1f;
    MakeText(c, "Type", Place::TopStrip(36, 30, -70), "", 26, th.textDark, Anchor::Left);
    MakeText(c, "Clazz", Place::TopStrip(36, 30, -108), "", 26, th.textDark, Anchor::Left);
    Text* name = MakeText(c, "Name", Place::TopStrip(44, 30, -20), "", 32, th.textDark, Anchor::Left);
    AddOutline(name);
    // The card appears while the pointer is held on the icon, so none of its graphics may catch
    // the pointer. The flag true also collects inactive children.
    std::vector<Graphic*> graphics;
    c->GetComponentsInChildren<Graphic>(graphics, true);
    for (Graphic* g : graphics) g->raycastTarget = false;
    c->SetActive(false);
    return c;
}

// Points into the live player record and is null without a player; fetch it anew for each use
// instead of keeping it.
Bag* PlayerBag() { return GameMain::player ? &GameMain::player->bag : nullptr; }

}  // namespace

UI_BuyorSell_other* UI_BuyorSell_other::Instance() { return SoleInstance<UI_BuyorSell_other>::Get(); }

// Fills the handles that Awake reads, so Awake has to run after the widgets below exist.
void UI_BuyorSell_other::Build(GameObject& root) {
    const Theme& th = Theme::Get();
    root.AddComponent<RectTransform>()->Apply(Place::Fill());
    auto* dialog = root.AddComponent<UI_BuyorSell_other>();
    // A full-size button made before the body, so it lies behind it. Awake binds it to ClickClose,
    // which makes a press beside the panel close the dialog.
    Button* back = MakeButton(&root, "btnClose_Back", Place::Fill(), "", "ui_dim");
    Obj(LabelOf(back))->SetActive(false);
    dialog->btnClose_Back = back;

    Image* body = MakePanel(&root, "Body", Place::Center(1180, 700, -120, -20));
    GameObject* b = Obj(body);
    Text* title = MakeText(b, "TxtTitle", Place::TopStrip(70, 0, -10), "", th.titleSize, th.textLight);
    AddOutline(title);
    dialog->TxtTitle = title;
    dialog->BtnClose =
        MakeButton(b, "BtnClose", Place::At(Anchor::TopRight, 84, 84, 24, 24), "X", "ui_round");

    // The item block: 1 icon, 2 quality frame, 3 stars, 4 count; the icon shows the equipment card while
    // held.
    Image* block = MakeImage(b, "GoItem", Place::At(Anchor::TopLeft, 190, 190, 40, -100), "ui_slot");
    block->raycastTarget = false;
    GameObject* g = Obj(block);
    // An empty node that holds index 0, so that the icon is child 1 as kBlockIcon expects. Adding
    // or moving a child of this block means changing the kBlock constants as well.
    MakeNode(g, "Back", Place::Fill());                                   // 0
    Image* icon = MakeImage(g, "Icon", Place::Fill(18), "ui_icon_item");  // 1
    RectTransform* quality = MakeNode(g, "Quality", Place::Fill());       // 2
    // The frames cover the whole icon; with raycastTarget left on, they would take the press that
    // the icon's relay waits for.
    for (int q = 1; q <= 6; ++q)
        MakeImage(Obj(quality), "q" + std::to_string(q), Place::Fill(), "ui_frame_q" + std::to_string(q))
            ->raycastTarget = false;
    HorizontalLayoutGroup* stars = MakeRow(g, "Stars", Place::BottomStrip(24, 10, 40), 0);  // 3
    stars->childAlignment = Anchor::Center;
    for (int i = 0; i < kStars; ++i)
        MakeImage(Obj(stars), "Star" + std::to_string(i), Place::Center(20, 20), "ui_star")->raycastTarget =
            false;
    Text* count = MakeText(g, "Count", Place::At(Anchor::BottomRight, 150, 40, -12, 6), "", 28, th.textLight,
                           Anchor::Right);  // 4
    AddOutline(count);
    dialog->GoItem = g;
    auto* relay = Obj(icon)->AddComponent<PointerRelay>();
    // The callbacks hold a handle, not the pointer, and test it on each call, so an event that
    // comes after the dialog is destroyed does nothing.
    Handle<UI_BuyorSell_other> self(dialog);
    relay->onDown = [self] {
        if (UI_BuyorSell_other* d = self.Get()) d->OnIconDown();
    };
    relay->onUp = [self] {
        if (UI_BuyorSell_other* d = self.Get()) d->OnIconUp();
    };

    Text* name = MakeText(b, "TxtItemName", Place::At(Anchor::TopLeft, 860, 52, 260, -100), "", 36,
                          th.textLight, Anchor::Left);
    AddOutline(name);
    dialog->TxtItemName = name;
    dialog->TxtItemType = MakeText(b, "TxtItemType", Place::At(Anchor::TopLeft, 860, 40, 260, -160), "", 28,
                                   th.brassLight, Anchor::Left);
    Text* desc = MakeText(b, "TxtItemDescript", Place::At(Anchor::TopLeft, 860, 96, 260, -206), "", 26,
                          th.parchment, Anchor::TopLeft);
    desc->lineSpacing = 1.1f;
    dialog->TxtItemDescript = desc;
    ScrollRect* path = MakeScrollList(b, "GetPath", Place::At(Anchor::TopLeft, 1100, 100, 40, -320), true, 0,
                                      "ui_panel_dark");
    Text* pathText = MakeText(path->content->gameObject(), "TxtItemGetPath", Place::Center(1060, 90), "", 26,
                              th.textLight, Anchor::TopLeft);
    dialog->scrollRect = path;
    dialog->TxtItemGetPath = pathText;

    // The count row and the price.
    dialog->BtnSubMin = SmallButton(b, "BtnSubMin", "1", 40);
    dialog->BtnSubOne = SmallButton(b, "BtnSubOne", "-1", 146);
    InputField* input = MakeInputField(b, "Input", Place::At(Anchor::BottomLeft, 240, 76, 252, 150), "", 10);
    dialog->Input = input;
    dialog->BtnAddOne = SmallButton(b, "BtnAddOne", "+1", 502);
    dialog->BtnAddMax = SmallButton(b, "BtnAddMax", "MAX", 608);
    dialog->TxtPriceLabel = MakeText(b, "TxtPriceLabel", Place::At(Anchor::BottomLeft, 200, 60, 40, 50), "",
                                     30, th.textLight, Anchor::Left);
    Text* total = MakeText(b, "TxtTotalPrice", Place::At(Anchor::BottomLeft, 240, 60, 250, 50), "0", 34,
                           th.brassLight, Anchor::Left);
    AddOutline(total);
    dialog->TxtTotalPrice = total;
    MakeImage(b, "GoldIcon", Place::At(Anchor::BottomLeft, 48, 48, 496, 56), "ui_coin")->raycastTarget =
        false;
    dialog->BtnOk =
        MakeButton(b, "BtnOk", Place::At(Anchor::BottomRight, 260, 88, -40, 40), "", "ui_button_teal");

    // Added as the last child of the body, so the card draws over the other widgets when it shows.
    dialog->equipIntroduce = BuildCard(b);
}

// ---------------------------------------------------------------- lifecycle

void UI_BuyorSell_other::Awake() {
    // Makes this object the one that Instance() returns; openers rely on that to call Init or
    // InitForBag.
    SoleInstance<UI_BuyorSell_other>::Claim(this);
    Handle<UI_BuyorSell_other> self(this);
    // Ties a button to a member function through a handle, so a click that arrives after the
    // dialog is gone is dropped.
    auto bind = [self](Button* button, void (UI_BuyorSell_other::*method)()) {
        SetButton(button, [self, method] {
            if (UI_BuyorSell_other* d = self.Get()) (d->*method)();
        });
    };
    bind(BtnOk.Get(), &UI_BuyorSell_other::ClickOK);
    bind(BtnClose.Get(), &UI_BuyorSell_other::ClickClose);
    bind(btnClose_Back.Get(), &UI_BuyorSell_other::ClickClose);
    bind(BtnAddOne.Get(), &UI_BuyorSell_other::ClickAddOne);
    bind(BtnAddMax.Get(), &UI_BuyorSell_other::ClickAddMax);
    bind(BtnSubMin.Get(), &UI_BuyorSell_other::ClickSubMin);
    bind(BtnSubOne.Get(), &UI_BuyorSell_other::ClickSubOne);
    // One text serves as both the title and the label of the OK button.
    const std::string sell = Key(TextConstant::sellui_title());
    SetText(TxtTitle.Get(), sell);
    if (Button* ok = BtnOk.Get()) SetText(LabelOf(ok), sell);
    SetText(TxtPriceLabel.Get(), Key(TextConstant::barrackspricelabel()));
    // Only changes made by the user should arrive here: ShowCount writes the field without
    // notifying.
    if (InputField* input = Input.Get())
        input->onValueChanged.AddListener([self](const std::string& text) {
            if (UI_BuyorSell_other* d = self.Get()) d->OnInputChanged(text);
        });
}

// ---------------------------------------------------------------- binding

std::string UI_BuyorSell_other::ItemDescription(const GameItemTemplate& record) {
    // Only hero experience items have a description that is a format. With the format "{0} gives
    // {1}" and useValues[0] = 500, the coloured name goes in first and 500 second; an empty
    // useValues counts as 0. Other items return their description untouched.
    if (record.useEffect != GameConfig::ItemUseEffect::AddHeroExp) return record.description();
    const std::string name = FormatText(QualityFormat(record.quality), record.name());
    const int32_t exp = record.useValues.empty() ? 0 : record.useValues[0];
    return FormatText(record.description(), name, exp);
}

void UI_BuyorSell_other::Init(int32_t itemId, const WareHouseDepot& depot) {
    sourceType = SOURCE_WAREHOUSE;
    curItemId = itemId;
    // Clears whatever an earlier InitForBag may have left. A stale isEquip would let the icon open
    // the equipment card for a plain item.
    curEquipId = -1;
    isEquip = false;
    currGridIndex = -1;
    currGridItem.reset();
    const GameItemTemplate* record = ItemTemplateManager::GetGameItemTemplate(itemId);
    const int32_t count = depot.GetItemCount(itemId);
    // With nothing in stock the count starts at 0, so the total shows 0 as well; otherwise one
    // unit is preselected.
    sellCount = count > 0 ? 1 : 0;
    MaxCount = count;
    // The record may be missing. Each use of it below has a fallback, so the dialog still opens
    // with its count, and SellWarehouseItem refuses the sale.
    curItemPrice = record ? record->price_Coin : 0;
    if (!record) Log::Warning("sell: item " + std::to_string(itemId) + " has no record");
    SetScrollViewText(scrollRect.Get(), TxtItemGetPath.Get(),
                      FormatText(Key(TextConstant::sellui_getpath()), record ? record->itemFrom() : ""));
    SetText(TxtItemName.Get(), record ? record->name() : "", record ? record->quality : -1);
    SetText(TxtItemType.Get(),
            FormatText(Key(TextConstant::sellui_typelabel()),
                       Entry(TextConstant::itemTypeDesc(), record ? record->itemType : 0)));
    SetText(TxtItemDescript.Get(), record ? ItemDescription(*record) : "");
    SetItemIcon(record ? ResourcesManager::LoadIconSprite(record->icon) : nullptr, 0, 0, count);
    ShowCount();
}

void UI_BuyorSell_other::InitForBag(int32_t gridIndex) {
    sourceType = SOURCE_BAG;
    // The ids start at -1 and change only once a template is found. SellBagItem takes both being
    // -1 to mean that there is nothing to sell.
    curItemId = -1;
    curEquipId = -1;
    isEquip = false;
    curItemPrice = 0;
    Bag* bag = PlayerBag();
    // The index is checked against the present size of the bag. The pointer serves this call only;
    // what outlives it is the index and a weak reference to the item.
    const BagGrid* grid = bag && gridIndex >= 0 && static_cast<size_t>(gridIndex) < bag->grids.size()
                              ? &bag->grids[static_cast<size_t>(gridIndex)]
                              : nullptr;
    if (!grid || !grid->item) {
        Close();
        return;
    }
    // The two are kept as a pair: the index says where to look at the sale, and the item proves
    // that the slot still holds the same thing.
    currGridIndex = gridIndex;
    currGridItem = grid->item;
    // The total is price times count, so ShowCount is called only after the template below has set
    // curItemPrice.
    sellCount = 1;
    MaxCount = grid->count;

    std::string source, name, desc, icon;
    int32_t quality = 0, stars = 0, kind = 0;
    const GameItem& item = *grid->item;
    // The item's type decides which template table applies. The kind shown is the record's own
    // itemType for an item, but the constant ITEMTYPE_EQUIP for equipment.
    if (item.itemType == GameConfig::ITEMTYPE_ITEM) {
        if (const GameItemTemplate* record = item.GetItemTemplate()) {
            source = record->itemFrom();
            icon = record->icon;
            name = record->name();
            kind = record->itemType;
            desc = ItemDescription(*record);
            quality = record->quality;
            stars = record->stars;
            curItemId = record->id;
            curItemPrice = record->price_Coin;
        }
    } else if (item.itemType == GameConfig::ITEMTYPE_EQUIP) {
        // The dialog shows the ClickEquipIcon text in place of a description; the equipment's own
        // description appears on the card that isEquip enables.
        if (const GameEquipTemplate* record = item.GetEquipTemplate()) {
            source = record->GetFromPath();
            icon = record->icon;
            name = record->GetName();
            desc = Key(TextConstant::ClickEquipIcon());
            quality = record->quality;
            kind = GameConfig::ITEMTYPE_EQUIP;
            curEquipId = record->id;
            curItemPrice = record->sellingPrice;
            isEquip = true;
        }
    }
    // A slot whose template is gone draws icon-less with its count, and OK sells nothing.
    ShowCount();
    SetScrollViewText(scrollRect.Get(), TxtItemGetPath.Get(),
                      FormatText(Key(TextConstant::sellui_getpath()), source));
    SetText(TxtItemName.Get(), name, quality);
    SetText(TxtItemType.Get(),
            FormatText(Key(TextConstant::sellui_typelabel()), Entry(TextConstant::itemTypeDesc(), kind)));
    SetText(TxtItemDescript.Get(), desc);
    // No icon name means no load; SetItemIcon then hides the image.
    SetItemIcon(icon.empty() ? nullptr : ResourcesManager::LoadIconSprite(icon), quality, stars, grid->count);
}

void UI_BuyorSell_other::SetItemIcon(SpritePtr icon, int32_t quality, int32_t stars, int32_t count) {
    GameObject* block = GoItem.Get();
    // kBlockCount is the highest index used, so the block needs at least five children, 0 to 4, or
    // nothing is drawn.
    if (!block || block->childCount() <= kBlockCount) return;
    GameObject* image = block->GetChild(kBlockIcon);
    // Without a sprite the image is switched off, so the icon of an earlier binding does not stay
    // visible.
    image->SetActive(icon != nullptr);
    if (icon) SetImage(image, std::move(icon));
    SetQuality(block->GetChild(kBlockQuality), quality);
    SetStars(block->GetChild(kBlockStars), stars);
    SetText(block->GetChild(kBlockCount)->GetComponent<Text>(), FormatText("X{0}", count));
}

// ---------------------------------------------------------------- the count

void UI_BuyorSell_other::ShowCount() {
    // Written without notifying, otherwise OnInputChanged would parse the number that was just set
    // and compute the total a second time.
    if (InputField* input = Input.Get()) input->SetTextWithoutNotify(std::to_string(sellCount));
    SetText(TxtTotalPrice.Get(), std::to_string(TotalPrice()));
}

// Stops at MaxCount but does not pull a larger typed count down: with MaxCount 20, 19 becomes 20,
// while a typed 50 stays 50.
void UI_BuyorSell_other::ClickAddOne() {
    if (sellCount < MaxCount) ++sellCount;
    ShowCount();
}

// Never steps below 1: 5 becomes 4, and 1 stays 1.
void UI_BuyorSell_other::ClickSubOne() {
    if (sellCount > 1) --sellCount;
    ShowCount();
}

// MaxCount is the stock seen when the dialog was bound. If the stock has shrunk since, the sale
// itself refuses the count.
void UI_BuyorSell_other::ClickAddMax() {
    sellCount = MaxCount;
    ShowCount();
}

// Sets 1 without looking at MaxCount; with nothing in stock the sell routines reject it.
void UI_BuyorSell_other::ClickSubMin() {
    sellCount = 1;
    ShowCount();
}

// "007" reads as 7, while "-5" and "1 000" give none because of the sign and the space.
std::optional<int32_t> UI_BuyorSell_other::ParseCount(const std::string& text) {
    if (text.empty()) return std::nullopt;
    int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        // Capping after every digit keeps the 64-bit value from overflowing, however long the text
        // is. For "3000000000" the last step gives 3000000000, which is cut to 2147483647.
        value = std::min<int64_t>(value * 10 + (c - '0'), INT32_MAX);
    }
    return static_cast<int32_t>(value);
}

void UI_BuyorSell_other::OnInputChanged(const std::string& text) {
    std::optional<int32_t> count = ParseCount(text);
    if (!count) return;  // not a number: count and total stay
    sellCount = *count;  // not bounded here: the sale checks it
    // Only the total is refreshed. Calling ShowCount here would rewrite the field while the user
    // types, turning "007" into "7".
    SetText(TxtTotalPrice.Get(), std::to_string(TotalPrice()));
}

// ---------------------------------------------------------------- selling

bool UI_BuyorSell_other::SellWarehouseItem() {
    PlayerData* player = GameMain::player.get();
    if (!player) return false;
    WareHouseDepot& depot = player->wareHouseDepot;
    // Counts the player's own depot at this moment, not the one handed to Init, since the stock
    // may have changed while the dialog was open.
    const int32_t held = depot.GetItemCount(curItemId);
    if (held <= 0 || held < sellCount) return false;
    const GameItemTemplate* record = ItemTemplateManager::GetGameItemTemplate(curItemId);
    // The last test before anything changes: a refused sale has neither removed items nor paid
    // gold.
    if (!record) return false;
    depot.Delete(curItemId, sellCount);
    // Multiplied in 64 bits and capped before the cast: 3000000 coins times 1000 units is
    // 3000000000, which is paid as 2147483647 instead of wrapping to a negative sum.
    const int64_t gold = int64_t{record->price_Coin} * sellCount;
    player->AddGoldCoin(static_cast<int32_t>(std::min<int64_t>(gold, INT32_MAX)), true, false);
    return true;
}

bool UI_BuyorSell_other::SellBagItem() {
    PlayerData* player = GameMain::player.get();
    if (!player || (curItemId == -1 && curEquipId == -1)) return false;
    Bag& bag = player->bag;
    // Null once the item no longer exists. The test below compares object identity, so another
    // item of the same kind lying in that slot does not pass.
    std::shared_ptr<GameItem> item = currGridItem.lock();
    // The slot may have moved or changed since the dialog opened (an extension, another sale).
    if (!item || currGridIndex < 0 || static_cast<size_t>(currGridIndex) >= bag.grids.size() ||
        bag.grids[static_cast<size_t>(currGridIndex)].item != item) {
        Log::Warning("sell: the slot no longer holds what the dialog shows");
        return false;
    }
    // Taken only after the index has been checked, and not used again once the items are deleted.
    BagGrid& grid = bag.grids[static_cast<size_t>(currGridIndex)];
    const int32_t templateId = isEquip ? curEquipId : curItemId;
    // The sale draws on this slot alone: with 5 in the slot, a typed 8 is refused even if other
    // slots hold more of the same.
    if (bag.GetItemCountByTemplateId(templateId) <= 0 || grid.count < sellCount) return false;
    // Held in 64 bits so that price times count below cannot overflow before it is capped.
    int64_t price = 0;
    if (isEquip) {
        const GameEquipTemplate* record = GameEquipTemplateManager::GetGameEquipTemplate(curEquipId);
        if (!record) return false;
        // Equipment is paid by sellingPrice and items by price_Coin, the same fields from which
        // InitForBag took the shown price.
        price = record->sellingPrice;
    } else {
        const GameItemTemplate* record = ItemTemplateManager::GetGameItemTemplate(curItemId);
        if (!record) return false;
        price = record->price_Coin;
    }
    bag.DelGameItemByBagGrid(grid, sellCount);
    player->AddGoldCoin(static_cast<int32_t>(std::min<int64_t>(price * sellCount, INT32_MAX)), true, false);
    return true;
}

void UI_BuyorSell_other::ClickOK() {
    // Any source other than SOURCE_BAG is sold from the warehouse.
    const bool sold = sourceType == SOURCE_BAG ? SellBagItem() : SellWarehouseItem();
    if (!sold) return;  // the dialog stays with what was typed
    Log::Info("sell: " + std::to_string(sellCount) + " of " +
              std::to_string(isEquip ? curEquipId : curItemId) + " sold");
    Close();
}

void UI_BuyorSell_other::ClickClose() {
    Log::Info("sell: closed");
    Close();
}

void UI_BuyorSell_other::Close() {
    // Closing goes through the manager under the name the dialog is opened with; without a manager
    // nothing happens.
    if (UIManager* ui = UIManager::Instance()) ui->CloseUI(UINAME);
}

// ---------------------------------------------------------------- the equipment card

void UI_BuyorSell_other::OnIconDown() {
    GameObject* card = equipIntroduce.Get();
    if (!isEquip || !card) return;
    // Looked up by id at each press, so the dialog keeps no template pointer. If the record is
    // missing, the card stays hidden.
    if (const GameEquipTemplate* record = GameEquipTemplateManager::GetGameEquipTemplate(curEquipId)) {
        card->SetActive(true);
        UpdateEquipIntroduce(*record);
    }
}

void UI_BuyorSell_other::OnIconUp() {
    // Hides the card without asking isEquip, so a card still open when the dialog is bound to
    // something else disappears on release.
    if (GameObject* card = equipIntroduce.Get()) card->SetActive(false);
}

void UI_BuyorSell_other::UpdateEquipIntroduce(const GameEquipTemplate& record) {
    GameObject* card = equipIntroduce.Get();
    if (!card || card->childCount() < 5) return;
    std::string desc = record.GetDesc();
    // If the equipment's skillId leads to a skill, that skill's description replaces the
    // equipment's own.
    if (const GameSkillTemplate* skill = GameSkillTemplateManager::GetGameSkillTemplate(record.skillId))
        desc = skill->description();
    SetText(ChildText(card, 1), desc);
    SetText(ChildText(card, 2), FormatText(Key(TextConstant::TypeLabel()),
                                           Entry(TextConstant::equipTypesDesc(), record.equipType)));
    SetText(ChildText(card, 3),
            FormatText(Key(TextConstant::ClazzLabel()), Entry(TextConstant::ClazzDesc(), record.clazz)));
    SetText(ChildText(card, 4), record.GetName(), record.quality);
    GameObject* list = card->GetChild(0);
    SetText(ChildText(list, 0), Key(TextConstant::BaseAttributeLabel()));
    // The labels and record.Properties share one index, so both must keep the same order.
    std::vector<std::string> labels = TextConstant::RolePropertyDesc();
    for (int i = 1; i < list->childCount(); ++i) {
        GameObject* line = list->GetChild(i);
        const size_t p = static_cast<size_t>(i - 1);
        const bool shown = p < labels.size() && p < record.Properties.size() && record.Properties[p] > 0;
        line->SetActive(shown);
        if (!shown) continue;
        SetText(line->GetComponent<Text>(), labels[p]);
        SetText(ChildText(line, 0), "+" + std::to_string(record.Properties[p]));
    }
}
