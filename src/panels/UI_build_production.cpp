/*
 * Builds and runs the panel of a producing building: its current product, a list of products to
 * switch to, its carrier's load and state, and the speed-up, upgrade, demolish and store buttons.
 * Build lays out the widgets once, Start binds them, and Init attaches one building and fills
 * everything from it. From then on Update polls progress and delivery time each frame, while the
 * building reports changes through two callbacks that Init registers and closing removes. Clicks
 * that cost or change something go through a confirm panel, whose callbacks hold handles to this
 * panel and re-read the building, since either may be gone by then.
 */
#include "panels/UI_build_production.h"

#include <algorithm>

#include "city/MapBuildingManager.h"
#include "city/Structure.h"
#include "core/GameDataManager.h"
#include "core/GameMain.h"
#include "core/ResourcesManager.h"
#include "core/TextFormat.h"
#include "core/ui/UIManager.h"
#include "core/ui/UI_hint_common.h"
#include "data/BuildingTemplate.h"
#include "data/GameConfig.h"
#include "data/GameItemTemplate.h"
#include "data/TextConstant.h"
#include "engine/Layers.h"
#include "engine/SoleInstance.h"
#include "engine/Time.h"
#include "engine/ui/Builder.h"
#include "mainscreen/QuestionManager.h"
#include "panels/BuildingPanelRules.h"
#include "panels/UI_build_hh_submenu_warm.h"
#include "panels/UI_build_inventory_common.h"
#include "panels/UI_build_submenu_speedup.h"
#include "panels/heroes/UI_Ads_Button.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Products of each kind's background group (one child each, and one more left alone).
constexpr std::array<int, 4> kBackgroundProducts = {8, 5, 6, 3};
// The row's texts are laid out against these: with a height of 96, the insets 6 and 48 leave the
// name and the text one band of 42 each, so a change of height moves both.
constexpr float kRowWidth = 560, kRowHeight = 96;

// A key with no text yields an empty string, so a missing entry shows as a blank label and callers
// need no check of their own.
std::string T(const std::string& key) { return TextConstant::Text(key).value_or(""); }

// A row: its toggle (the row's frame), the current marker, icon, name, text, batch time,
// the choose button, and last the lock cover, which takes the taps while it shows.
GameObject* RowTemplate(GameObject* parent) {
    const Theme& th = Theme::Get();
    RectTransform* node = MakeNode(parent, "item", Place::Center(kRowWidth, kRowHeight));
    GameObject* row = node->gameObject();
    // The toggle fills the whole row and is made first; the pictures laid over it have
    // raycastTarget off so that a tap on them still reaches it.
    MakeToggle(row, "toggle", Place::Fill(), "");
    Image* current = MakeImage(row, "current", Place::Fill(-4), "ui_frame");
    current->raycastTarget = false;
    Image* icon = MakeImage(row, "icon", Place::At(Anchor::Left, 80, 80, 10), "ui_icon_item");
    icon->raycastTarget = false;
    icon->preserveAspect = true;
    // The 180 kept free on the right is for the batch time and the choose button, which are 160
    // and 150 wide and stand 10 in from the edge.
    MakeText(row, "name", Place::Fill(100, 6, 180, 48), "", 26, th.textLight, Anchor::Left);
    MakeText(row, "text", Place::Fill(100, 48, 180, 6), "", 20, th.parchment, Anchor::Left);
    MakeText(row, "time", Place::At(Anchor::Right, 160, 40, -10, 20), "", 22, th.brassLight, Anchor::Right);
    MakeButton(row, "choose", Place::At(Anchor::Right, 150, 44, -10, -22), "");
    Image* lock = MakeImage(row, "lock", Place::Fill(), Color(0.05f, 0.06f, 0.07f, 0.6f));
    lock->raycastTarget = true;  // a locked product cannot be chosen
    return row;
}

Text* RowText(GameObject* row, const char* child) { return FindIn<Text>(row, child); }

}  // namespace

// The panel becomes reachable here through its claim in Awake.
UI_build_production* UI_build_production::Instance() { return SoleInstance<UI_build_production>::Get(); }

// The component is added before BuildFrame runs, because BuildFrame writes each widget it makes
// straight into the panel's fields. The group order matters too: ShowBackground picks a group by
// the position of the building's smallType in ProductType, so bgAnimations has to follow the same
// order.
void UI_build_production::Build(GameObject& root) {
    auto* panel = root.AddComponent<UI_build_production>();
    GameObject* backgrounds =
        BuildFrame(root, panel, RowTemplate, "bgAnimations", GameConfig::ADSTYPE_CARTIME_PRODUCE);
    // The kind's backgrounds: only the current kind's group shows, and in it the current product.
    for (size_t k = 0; k < kBackgroundProducts.size(); ++k) {
        GameObject* group = MakeNode(backgrounds, "bg" + std::to_string(k))->gameObject();
        // The loop runs one past the product count to add the scenery as the last child. For the
        // first kind, with 8 products, children 0 to 7 are the products and child 8 the scenery;
        // ShowBackground relies on that order when it leaves the last child out.
        for (int p = 0; p <= kBackgroundProducts[k]; ++p) {
            const bool scenery = p == kBackgroundProducts[k];
            Image* picture = MakeImage(group, scenery ? "scenery" : "product" + std::to_string(p),
                                       scenery ? Place::BottomStrip(40) : Place::Fill(40, 20, 40, 60),
                                       scenery ? "ui_bar" : "ui_icon_item");
            picture->raycastTarget = false;
            picture->preserveAspect = !scenery;
        }
        panel->bgAnimations.emplace_back(group);
    }
}

// Lays out the parts that do not depend on the kind of panel and stores them in the panel's
// fields. What differs comes in as arguments: the function that makes the row template, the name
// of the backgrounds node and the advert type of the car button. The backgrounds node is returned
// empty for the caller to fill.
GameObject* UI_build_production::BuildFrame(GameObject& root, UI_build_production* panel,
                                            GameObject* (*rowTemplate)(GameObject* parent),
                                            const std::string& backgroundsName, int32_t carTimeAdvert) {
    const Theme& th = Theme::Get();
    root.SetLayer(Layers::UI);
    root.AddComponent<RectTransform>()->Apply(Place::Fill());
    MakeImage(&root, "Dim", Place::Fill(), Color(0.03f, 0.05f, 0.06f, 0.5f));
    GameObject* plate = MakePanel(&root, "Plate", Place::Center(1500, 900))->gameObject();

    // Heading: name, level, prosperity.
    Text* title = MakeText(plate, "text_title", Place::At(Anchor::Top, 800, 64, 0, -20), "", th.titleSize,
                           th.parchment);
    AddOutline(title);
    panel->text_title = title;
    panel->text_level = MakeText(plate, "text_level", Place::At(Anchor::TopLeft, 200, 50, 40, -30), "",
                                 th.fontSize, th.textLight, Anchor::Left);
    panel->text_AddProsperity =
        MakeText(plate, "text_AddProsperity", Place::At(Anchor::TopRight, 200, 50, -120, -30), "",
                 th.fontSize, th.brassLight, Anchor::Right);

    // The kind's backgrounds, added by each panel.
    GameObject* backgrounds =
        MakeNode(plate, backgroundsName, Place::At(Anchor::TopLeft, 620, 260, 30, -100))->gameObject();

    // The current product: icon, name and batch, state labels, progress, times and buff line.
    GameObject* current =
        MakeNode(plate, "current", Place::At(Anchor::TopLeft, 620, 300, 30, -380))->gameObject();
    Image* icon = MakeImage(current, "sprite_icon", Place::At(Anchor::TopLeft, 90, 90, 0, 0), "ui_icon_item");
    icon->raycastTarget = false;
    icon->preserveAspect = true;
    panel->sprite_icon = icon;
    panel->text_name = MakeText(current, "text_name", Place::At(Anchor::TopLeft, 380, 50, 100, 0), "", 30,
                                th.textLight, Anchor::Left);
    RectTransform* states = MakeNode(current, "productState", Place::At(Anchor::TopLeft, 380, 40, 100, -50));
    panel->productState[0] = MakeText(states->gameObject(), "running", Place::Fill(), "", 24,
                                      Color::FromHex(0x8FE388), Anchor::Left);
    panel->productState[1] = MakeText(states->gameObject(), "stopped", Place::Fill(), "", 24,
                                      Color::FromHex(0xFF8A6A), Anchor::Left);
    MakeImage(current, "progressBack", Place::At(Anchor::TopLeft, 600, 36, 0, -110), "ui_bar")
        ->raycastTarget = false;
    // The fill lies exactly over progressBack and under the time texts, which share its position
    // and size, so the three have to be moved together and made in this order.
    Image* fill = MakeFill(current, "image_progress", Place::At(Anchor::TopLeft, 600, 36, 0, -110),
                           "ui_bar_fill", Image::FillMethod::Horizontal, 1);
    fill->raycastTarget = false;
    panel->image_progress = fill;
    // Two texts lie on the same spot, one plain and one green. RefreshProgress shows one of them
    // at a time, by whether a production buff runs.
    RectTransform* times = MakeNode(current, "text_progress", Place::At(Anchor::TopLeft, 600, 36, 0, -110));
    panel->text_progress[0] = MakeText(times->gameObject(), "plain", Place::Fill(), "", 24, th.textLight);
    panel->text_progress[1] =
        MakeText(times->gameObject(), "buffed", Place::Fill(), "", 24, Color::FromHex(0x8FE388));
    panel->speedUpHint = MakeText(current, "speedUpHint", Place::At(Anchor::TopLeft, 400, 36, 0, -156), "",
                                  22, Color::FromHex(0x8FE388), Anchor::Left);
    panel->speedUp = MakeButton(current, "speedUp", Place::At(Anchor::TopRight, 200, 70, 0, -150), "");

    // The product list.
    ScrollRect* list = MakeScrollList(plate, "scrollView", Place::At(Anchor::TopRight, 600, 560, -30, -100),
                                      true, 8, "ui_panel_dark");
    panel->scrollView = list;
    panel->toggleGroup = AddToggleGroup(list->content->gameObject());
    // This row is a pattern, not a product: Start hides it and BuildRows clones it once per
    // product. FillRow finds the parts by child name, so names in the row template and there must
    // agree.
    panel->item = rowTemplate(list->content->gameObject());

    // The store and the car.
    GameObject* car = MakeNode(plate, "car", Place::At(Anchor::BottomLeft, 900, 200, 30, 120))->gameObject();
    panel->txt_depotName = MakeText(car, "txt_depotName", Place::At(Anchor::TopLeft, 200, 40, 0, 0), "", 24,
                                    th.parchment, Anchor::Left);
    panel->btn_ViewDepot = MakeButton(car, "btn_ViewDepot", Place::At(Anchor::TopLeft, 200, 56, 210, 0), "");
    panel->txtCapacityLabel = MakeText(car, "txtCapacityLabel", Place::At(Anchor::TopLeft, 200, 40, 0, -60),
                                       "", 22, th.textLight, Anchor::Left);
    // Each slot is 120 wide and steps by 130, leaving a gap of 10: slot 0 starts at 210, slot 1 at
    // 340. InitCarryItems looks up the children "icon" and "count" by name.
    for (int i = 0; i < kCarrySlots; ++i) {
        GameObject* slot = MakeNode(car, "carry" + std::to_string(i),
                                    Place::At(Anchor::TopLeft, 120, 90, 210.0f + 130.0f * i, -56))
                               ->gameObject();
        Image* slotIcon = MakeImage(slot, "icon", Place::At(Anchor::Top, 56, 56), "ui_icon_item");
        slotIcon->raycastTarget = false;
        slotIcon->preserveAspect = true;
        MakeText(slot, "count", Place::BottomStrip(32), "", 20, th.textLight);
        panel->carryItems.emplace_back(slot);
    }
    panel->txtCarStatuLabel = MakeText(car, "txtCarStatuLabel", Place::At(Anchor::BottomLeft, 200, 40, 0, 0),
                                       "", 22, th.textLight, Anchor::Left);
    panel->info_state = MakeText(car, "info_state", Place::At(Anchor::BottomLeft, 300, 40, 210, 0), "", 22,
                                 th.brassLight, Anchor::Left);
    panel->txt_carryTime = MakeText(car, "txt_carryTime", Place::At(Anchor::BottomLeft, 160, 40, 520, 0), "",
                                    22, th.textLight, Anchor::Left);
    panel->txtCarhintForDis =
        MakeText(car, "txtCarhintForDis", Place::At(Anchor::BottomLeft, 880, 36, 0, -44), "", 18,
                 th.parchment, Anchor::Left);
    // The advert that shortens the family's delivery time.
    Button* carAdvert = MakeButton(car, UI_AdsSpeedupBtn::UINAME, Place::At(Anchor::TopLeft, 64, 64, 420, 4),
                                   "", "ui_ads_cartime");
    auto* carAdvertButton = carAdvert->gameObject()->AddComponent<UI_AdsSpeedupBtn>();
    carAdvertButton->BtnSpeedup = carAdvert;
    carAdvertButton->structureType = carTimeAdvert;
    carAdvert->gameObject()->SetActive(GameConfig::ShowAds);

    // Buttons.
    panel->btn_Upgrade =
        MakeButton(plate, "btn_Upgrade", Place::At(Anchor::BottomRight, 220, 80, -280, 30), "");
    panel->btn_Destroy = MakeButton(plate, "btn_Destroy", Place::At(Anchor::BottomRight, 220, 80, -40, 30),
                                    "", "ui_button_red");
    panel->btn_Close = MakeButton(plate, "btn_Close", Place::At(Anchor::BottomRight, 220, 80, -520, 30), "");
    panel->btnClose_Back =
        MakeButton(plate, "btnClose_Back", Place::At(Anchor::TopRight, 80, 80, -10, -10), "X", "ui_round");
    // The message plate takes no taps, so buttons under it stay usable while it shows. Its text is
    // read by position in ShowRemind, as child 0, so nothing should be put before it.
    Image* remind = MakePanel(plate, "go_Remind", Place::Center(700, 90), "ui_toast");
    remind->raycastTarget = false;
    MakeText(remind->gameObject(), "Text", Place::Fill(20, 4, 20, 4), "", th.fontSize, th.textLight);
    panel->go_Remind = remind->gameObject();
    return backgrounds;
}

void UI_build_production::Awake() { SoleInstance<UI_build_production>::Claim(this); }

// Does the work that is independent of the building: hides the row template and the message plate,
// binds the buttons and sets the fixed labels. Whatever depends on the building is left to Init
// and the refresh methods.
void UI_build_production::Start() {
    SetActive(item.Get(), false);
    SetActive(go_Remind.Get(), false);
    Handle<UI_build_production> self(this);
    // The click handlers keep a handle instead of a raw this, so a click that arrives after the
    // panel is destroyed finds null and does nothing.
    auto bind = [self](Button* b, void (UI_build_production::*handler)()) {
        SetButton(b, [self, handler] {
            if (UI_build_production* p = self.Get()) (p->*handler)();
        });
    };
    bind(btn_Close.Get(), &UI_build_production::Click_Close);
    bind(btnClose_Back.Get(), &UI_build_production::Click_Close);
    bind(btn_Destroy.Get(), &UI_build_production::Click_Destroy);
    bind(btn_Upgrade.Get(), &UI_build_production::Click_Upgrade);
    bind(btn_ViewDepot.Get(), &UI_build_production::Click_ViewDepot);
    // ClickSpeedup chooses between an advert and diamonds, yet with adverts switched off the
    // button is hidden altogether, so the diamond route cannot be reached from here either.
    if (GameConfig::ShowAds)
        bind(speedUp.Get(), &UI_build_production::ClickSpeedup);
    else if (Button* b = speedUp.Get())
        b->gameObject()->SetActive(false);  // no speed-up of either kind
    SetText(txtCarhintForDis.Get(), T("warehousecarhint"));
    SetText(txtCapacityLabel.Get(), T("common_capacity"));
    SetText(txtCarStatuLabel.Get(), T("common_carstatu"));
    if (Button* b = btn_ViewDepot.Get()) SetText(LabelOf(b), T("common_viewbtntext"));
    SetText(productState[0].Get(), T("common_producing"));
    SetText(productState[1].Get(), T("common_stopproduce"));
    if (Button* b = btn_Upgrade.Get()) SetText(LabelOf(b), T("upgrade_upgradehint"));
    if (Button* b = btn_Destroy.Get()) SetText(LabelOf(b), T("common_destroybuildhinttitle"));
    if (Button* b = btn_Close.Get()) SetText(LabelOf(b), TextConstant::commonbtn_ok());
}

// The product list comes from maxBuildTemp and not from the building's present template, so rows
// appear for products that open at later levels. Null stands for no building, no such template or
// an empty list; callers test for that one case.
const BuildingTemplate* UI_build_production::Products() const {
    Structure* s = curStructure.Get();
    return s && s->maxBuildTemp && !s->maxBuildTemp->produceItems.empty() ? s->maxBuildTemp : nullptr;
}

// Takes any index, including a negative one or one past the end, and gives an empty name for it
// and for an empty entry, so the confirm text can be put together without checks.
std::string UI_build_production::ProductName(int32_t index) const {
    const BuildingTemplate* products = Products();
    if (!products || index < 0 || static_cast<size_t>(index) >= products->produceItems.size()) return "";
    const GameItemTemplate* product = products->produceItems[static_cast<size_t>(index)];
    return product ? product->name() : "";
}

// Attaches the panel to a building and fills it. The upgrade button and the rows are reset before
// the null check, so a call without a building leaves no rows of the previous one. Rows have to
// exist before SelectCurrentToggle and ShowCurrentProduct, which work on the lists BuildRows
// fills.
void UI_build_production::Init(Structure* structure) {
    curStructure = structure;
    // Remembers that a building was given, which lets Update tell a panel whose building has
    // vanished from one that never had any.
    bound_ = structure != nullptr;
    templateData = structure ? structure->Template() : nullptr;
    CheckUpgradeBtnState();
    ClearRows();
    if (!structure || !templateData) return;
    RegisterCallbacks(*structure);
    SetText(text_AddProsperity.Get(), "+" + std::to_string(templateData->addProsperity));
    SetText(text_title.Get(), templateData->GetName());
    SetText(text_level.Get(), T("herohouse_levellabel") + std::to_string(templateData->Level));
    ShowBackground();
    nextToggleIndex = structure->ProductIndex();
    BuildRows();
    SelectCurrentToggle();
    ShowCurrentProduct();
    SetText(txt_depotName.Get(), T("common_stocklable"));
    InitCarryItems();
}

// Both lists are emptied together, because they are indexed by the same product number; a stale
// entry in toggles would shift every later index.
void UI_build_production::ClearRows() {
    for (auto& row : produceItems)
        if (GameObject* r = row.Get()) GameObject::Destroy(r);
    produceItems.clear();
    toggles.clear();
}

// The building may call these at times the panel does not choose, so they go through a handle.
// updateUI redraws the car's load, refreshProduceState the running or stopped label. Click_Close
// and OnDestroy set both back to null.
void UI_build_production::RegisterCallbacks(Structure& structure) {
    Handle<UI_build_production> self(this);
    structure.updateUI = [self] {
        if (UI_build_production* p = self.Get()) p->InitCarryItems();
    };
    structure.refreshProduceState = [self] {
        if (UI_build_production* p = self.Get()) p->RefreshProduceState();
    };
}

void UI_build_production::BuildRows() {
    const BuildingTemplate* products = Products();
    if (!products) return;
    for (size_t i = 0; i < products->produceItems.size(); ++i) {
        // The clones are appended in product order, so position i in produceItems is product i;
        // MarkCurrentRows depends on this. A failed clone ends the loop, since skipping it would
        // break that match.
        GameObject* row = CloneRow(item.Get(), "item" + std::to_string(i));
        if (!row) break;
        row->SetLocalScale({1, 1, 1});
        produceItems.emplace_back(row);
        FillRow(row, static_cast<int32_t>(i));
    }
}

void UI_build_production::SelectCurrentToggle() {
    Structure* structure = curStructure.Get();
    if (!structure) return;
    // A negative index turns into a huge unsigned number here, so the single size check below
    // rejects it as well as an index past the end.
    const size_t current = static_cast<size_t>(structure->ProductIndex());
    // The toggle is set without notifying, and the group is then told with its callback flag
    // false, so showing the current product does not count as a choice by the player.
    if (current < toggles.size())
        if (Toggle* t = toggles[current].Get()) t->SetIsOnWithoutNotify(true);
    if (ToggleGroup* g = toggleGroup.Get())
        if (current < toggles.size() && toggles[current]) g->NotifyToggleOn(toggles[current].Get(), false);
}

// The rules set up the button first and the interactable flag is written after them, so this last
// line decides. Without a building the button is grey.
void UI_build_production::CheckUpgradeBtnState() {
    Button* b = btn_Upgrade.Get();
    Structure* s = curStructure.Get();
    if (!b) return;
    BuildingPanelRules::SetUpgradeButton(b, s);
    // The last level (no next level: the data writes -1) is grey and takes no press.
    b->interactable = s && !BuildingPanelRules::IsTopLevel(s);
}

// Fills one cloned row and adds its toggle to toggles. The index must be a valid place in the
// product list and templateData must be set; Init and BuildRows see to both. An empty product
// entry still gets a row, with no name and no icon.
void UI_build_production::FillRow(GameObject* row, int32_t index) {
    Structure* s = curStructure.Get();
    const BuildingTemplate* products = Products();
    if (!s || !products) return;
    const size_t i = static_cast<size_t>(index);
    const GameItemTemplate* product = products->produceItems[i];
    SetActive(row->Find("current"), index == s->ProductIndex());
    // A product without an entry in openLevel counts as level 0. The row is locked while the
    // building's level is below the needed one: needed 3, a level 2 building shows the cover and
    // the "openHint" text, and at level 3 it opens and shows the stock.
    const int32_t openLevel = i < products->openLevel.size() ? products->openLevel[i] : 0;
    const bool locked = templateData->Level < openLevel;
    SetActive(row->Find("lock"), locked);
    const std::string name = product ? product->name() : "";
    SetText(RowText(row, "text"),
            locked
                ? FormatText(T("openHint"), templateData->GetName(), openLevel)
                : FormatText(T("stockhint"), name, s->Data().depot.GetItemCount(product ? product->id : 0)));
    if (Image* icon = FindIn<Image>(row, "icon"))
        SetImage(icon, product ? ResourcesManager::LoadIconSprite(product->icon) : nullptr);
    SetText(RowText(row, "name"), name);
    SetText(RowText(row, "time"), GetTime(i < products->produceTime.size() ? products->produceTime[i] : 0));
    if (Toggle* toggle = FindIn<Toggle>(row, "toggle")) {
        toggle->SetGroup(toggleGroup.Get());
        toggle->SetIsOnWithoutNotify(false);
        toggles.emplace_back(toggle);
    }
    if (Button* choose = FindIn<Button>(row, "choose")) {
        // The button's object name carries the product index, which ChosenIndex later parses back
        // into a number. Renaming the button would therefore break the choice.
        choose->gameObject()->SetName(std::to_string(index));
        Handle<UI_build_production> self(this);
        Handle<Button> button(choose);
        SetButton(choose, [self, button] {
            if (UI_build_production* p = self.Get()) p->Click_ChooseItem(button.Get());
        });
    }
}

// Shows the group whose place matches the building's smallType, and in it the child of the current
// product. A type not found in ProductType falls back to group 0. If the product index lies beyond
// the group's pictures, just the scenery remains visible.
void UI_build_production::ShowBackground() {
    const int32_t smallType = templateData ? templateData->smallType : -1;
    size_t index = 0;
    for (size_t k = 0; k < ProductType.size(); ++k)
        if (ProductType[k] == smallType) index = k;
    Structure* s = curStructure.Get();
    const int32_t current = s ? s->ProductIndex() : 0;
    for (size_t k = 0; k < bgAnimations.size(); ++k) {
        GameObject* group = bgAnimations[k].Get();
        if (!group) continue;
        group->SetActive(k == index);
        if (k != index) continue;
        const int last = group->childCount() - 1;  // the scenery stays as it is
        for (int c = 0; c < last; ++c) group->GetChild(c)->SetActive(c == current);
    }
}

void UI_build_production::MarkCurrentRows() {
    Structure* s = curStructure.Get();
    const int32_t current = s ? s->ProductIndex() : -1;
    for (size_t i = 0; i < produceItems.size(); ++i)
        if (GameObject* row = produceItems[i].Get())
            SetActive(row->Find("current"), static_cast<int32_t>(i) == current);
}

// Redraws whatever depends on the chosen product, so it has to run after the building's index has
// changed. The batch size is written behind the name, for instance "X5", and is wrapped in green
// when the building reports an addition to it.
void UI_build_production::ShowCurrentProduct() {
    Structure* s = curStructure.Get();
    if (!s) return;
    const GameItemTemplate* product = s->CurrentProduceItem();
    SetImage(sprite_icon.Get(), product ? ResourcesManager::LoadIconSprite(product->icon) : nullptr);
    std::string batch = "X" + std::to_string(s->GetItemProcudeCount());
    if (s->isProcudeCountAddition()) batch = "<color=#00ff00>" + batch + "</color>";
    SetText(text_name.Get(), (product ? product->name() : "") + batch);
    RefreshProduceState();
    RefreshProgress();
    RefreshBuffLine();
    if (Button* b = speedUp.Get()) SetText(LabelOf(b), T("common_speeduptext"));
    MarkCurrentRows();
}

void UI_build_production::RefreshProduceState() {
    Structure* s = curStructure.Get();
    const int32_t state = s ? s->Data().produceState : -1;
    if (Text* t = productState[0].Get()) t->gameObject()->SetActive(state == Structure::PRODUCESTATE_RUN);
    if (Text* t = productState[1].Get()) t->gameObject()->SetActive(state == Structure::PRODUCESTATE_STOP);
}

// Runs every frame from Update. The buff is looked up by buildingType, so it covers the whole
// family and not this one building.
void UI_build_production::RefreshProgress() {
    Structure* s = curStructure.Get();
    if (!s || !templateData) return;
    if (Image* fill = image_progress.Get()) fill->fillAmount = s->GetProgressRate();
    PlayerData* player = GameMain::player.get();
    const bool buff = player && player->IsProduceBuffRun(templateData->buildingType);
    const std::string left = s->GetProgressRateTime();
    for (size_t i = 0; i < text_progress.size(); ++i)
        if (Text* t = text_progress[i].Get()) {
            // Index 1 is the green text: with a buff the test holds for i = 1, without one for i =
            // 0, so exactly one of the two shows.
            t->gameObject()->SetActive((i == 1) == buff);
            t->SetText(left);
        }
}

// Hides the line when no buff runs. The time left is shown in hours and minutes, which is why
// Update refreshes it once a minute and not each frame.
void UI_build_production::RefreshBuffLine() {
    PlayerData* player = GameMain::player.get();
    Text* line = speedUpHint.Get();
    if (!line || !templateData) return;
    const int32_t family = templateData->buildingType;
    const bool buff = player && player->IsProduceBuffRun(family);
    line->SetText(T("commonhint_buffspeedup") +
                  GetTimeWithHourAndMin(player ? player->GetProcudeBuffTime(family) : 0));
    line->gameObject()->SetActive(buff);
}

void UI_build_production::RefreshCarTime() {
    Structure* s = curStructure.Get();
    if (s) SetText(txt_carryTime.Get(), Structure::GetTime(s->Data().car.transportTime));
}

void UI_build_production::Update() {
    if (!curStructure) {
        // The building went (demolished elsewhere, the city forgotten): its panel goes too.
        if (bound_) Click_Close();
        return;
    }
    RefreshProgress();
    RefreshCarTime();
    // Adds up frame times until 60 seconds have passed, then starts again from zero.
    refrestSeconds += Time::deltaTime();
    if (refrestSeconds < 60) return;
    refrestSeconds = 0;
    RefreshBuffLine();
}

void UI_build_production::InitCarryItems() {
    Structure* s = curStructure.Get();
    if (!s) return;
    Car& car = s->Data().car;
    const int32_t capacity = s->GetCarLimitCapacity();
    const GameItemTemplate* product = s->CurrentProduceItem();
    // Sorting comes before the slots are read, with the current product's id as the key (0 without
    // a product), because the widgets show the slots by position.
    car.depot.Sort(product ? product->id : 0);
    const auto& slots = car.depot.Grids();
    for (size_t i = 0; i < carryItems.size(); ++i) {
        GameObject* widget = carryItems[i].Get();
        if (!widget) continue;
        Image* icon = FindIn<Image>(widget, "icon");
        Text* count = FindIn<Text>(widget, "count");
        if (i < slots.size()) {
            const std::string text = std::to_string(slots[i].count) + "/" + std::to_string(capacity);
            // A slot at its capacity is red: with a capacity of 20, "20/20" is coloured and
            // "19/20" is not. Widgets beyond the cargo slots in use show "0/20" without an icon.
            SetText(count, slots[i].count == capacity ? "<color=#ff0000>" + text + "</color>" : text);
            const GameItemTemplate* cargo = ItemTemplateManager::GetGameItemTemplate(slots[i].id);
            SetImage(icon, cargo ? ResourcesManager::LoadIconSprite(cargo->icon) : nullptr);
            if (icon) icon->gameObject()->SetActive(cargo != nullptr);
        } else {
            SetText(count, "0/" + std::to_string(capacity));
            if (icon) icon->gameObject()->SetActive(false);
        }
    }
    SetText(info_state.Get(), CarStateText());
    RefreshCarTime();
}

// The states are tested in order and the first that holds gives the text; if none does, the label
// is blank. The text changes when InitCarryItems runs, not every frame.
std::string UI_build_production::CarStateText() const {
    const Structure* s = curStructure.Get();
    if (!s) return "";
    const Car& car = s->Data().car;
    if (car.IsGoDepotState()) return T("carhint_trans");
    if (car.IsReturnState()) return T("carhint_return");
    if (car.IsStopState()) return T("carhint_wait");
    return "";
}

// Reads the product index back from the button's name. std::stoi throws on a name that is no
// number or too large, and that counts as no choice. The level is not tested here: the row's lock
// cover keeps taps off the button.
std::optional<int32_t> UI_build_production::ChosenIndex(const Button* btn) const {
    const BuildingTemplate* products = Products();
    if (!btn || !products) return std::nullopt;
    int32_t index = 0;
    try {
        index = std::stoi(btn->gameObject()->name());
    } catch (...) {
        return std::nullopt;
    }
    if (index < 0 || static_cast<size_t>(index) >= products->produceItems.size() ||
        !products->produceItems[static_cast<size_t>(index)])
        return std::nullopt;  // an empty row cannot be chosen
    return index;
}

void UI_build_production::Click_ChooseItem(Button* btn) {
    Structure* s = curStructure.Get();
    const std::optional<int32_t> index = ChosenIndex(btn);
    if (!s || !index) return;
    // The choice is stored before the player confirms, because SwitchProduct takes no argument and
    // reads it from here. The confirm panel's second callback sets it back to the product that is
    // running.
    nextToggleIndex = *index;
    if (*index == s->ProductIndex()) {
        ShowRemind(T("hint_producing"));
        return;
    }
    AskSwitch(*index);
}

void UI_build_production::AskSwitch(int32_t index) {
    Structure* s = curStructure.Get();
    UI_build_hh_submenu_warm* confirm = UI_build_hh_submenu_warm::Instance();
    if (!s || !confirm) return;
    Handle<UI_build_production> self(this);
    confirm->Init(
        [self] {
            if (UI_build_production* p = self.Get()) p->SwitchProduct();
        },
        [self] {
            UI_build_production* p = self.Get();
            Structure* b = p ? p->curStructure.Get() : nullptr;
            if (b) p->nextToggleIndex = b->ProductIndex();
        },
        T("title"), FormatText(T("content"), ProductName(index), ProductName(s->ProductIndex())));
}

// Runs once the player has confirmed. The new index is written to the building before the
// refreshes, which read the current product from it, and saving comes last so that the new index
// and the stopped state are both stored.
void UI_build_production::SwitchProduct() {
    Structure* s = curStructure.Get();
    if (!s) return;
    const size_t next = static_cast<size_t>(nextToggleIndex);
    if (next < toggles.size())
        if (Toggle* t = toggles[next].Get()) {
            t->SetIsOnWithoutNotify(true);
            if (ToggleGroup* g = toggleGroup.Get()) g->NotifyToggleOn(t, false);
        }
    s->Data().CurrentProduceItemIndex = nextToggleIndex;
    s->StopCurrentCropAnimation();
    // The old product's progress goes; the next tick starts the new one from its full time.
    s->SetProduceState(Structure::PRODUCESTATE_STOP);
    ShowCurrentProduct();
    ShowBackground();
    s->Data().CheckCurrentProduceItemFull();
    GameDataManager::SavePlayerData();
}

// Offers one finished batch, by advert or for diamonds. The advert is offered if one is ready and
// the building's count is below the configured maximum; otherwise the diamond panel opens. Both
// routes end in SpeedUpOK.
void UI_build_production::ClickSpeedup() {
    Structure* s = curStructure.Get();
    if (!s) return;
    const GameItemTemplate* product = s->CurrentProduceItem();
    const std::string name = product ? product->name() : "";
    // A batch the full store would throw away is not sold.
    if (product && s->Data().depot.GetItemCount(product->id) >= s->Data().depot.limitCapacity()) {
        if (UIManager* ui = UIManager::Instance()) ui->ShowRemind(T("CannotSpeedUp"));
        return;
    }
    GameMain* main = GameMain::Instance();
    Handle<UI_build_production> self(this);
    if (main && main->IsAdsReady() &&
        s->Data().AdsCanShowcountEveryDay < GameConfig::AdsSpeedupProduceMaxcount) {
        if (UI_build_hh_submenu_warm* confirm = UI_build_hh_submenu_warm::Instance())
            confirm->Init(
                [self] {
                    if (UI_build_production* p = self.Get()) p->AdsSpeedUpOk();
                },
                nullptr, "", FormatText(T("ItemSpeedUp"), name));
        return;
    }
    if (UI_build_submenu_speedup* pay = UI_build_submenu_speedup::Instance())
        pay->ShowForProduceUpdate(kSpeedUpDiamonds, FormatText(T("ItemSpeedUp"), name), [self] {
            if (UI_build_production* p = self.Get()) p->SpeedUpOK();
        });
}

// Nothing is granted here: SpeedUpOK is handed to ShowAds as its callback, so the batch depends on
// the advert code calling back.
void UI_build_production::AdsSpeedUpOk() {
    GameMain* main = GameMain::Instance();
    if (!main) return;
    Handle<UI_build_production> self(this);
    main->ShowAds(
        [self] {
            if (UI_build_production* p = self.Get()) p->SpeedUpOK();
        },
        kAdsTypeSpeedUp);
}

void UI_build_production::SpeedUpOK() {
    Structure* s = curStructure.Get();
    if (!s) return;
    s->Data().AdsCanShowcountEveryDay += 1;
    s->SetOverState();  // one batch at once; the running cycle goes on as it was
    const GameItemTemplate* product = s->CurrentProduceItem();
    if (UI_hint_common* hint = UI_hint_common::Instance())
        hint->Show2(FormatText(T("speedupproudceitemhint"), product ? product->name() : ""), {}, {}, {});
    if (QuestionManager* quests = QuestionManager::Instance()) quests->AddProduceSpeedup(1);
}

void UI_build_production::Click_Upgrade() { BuildingPanelRules::ClickUpgrade(curStructure.Get()); }

void UI_build_production::Click_Destroy() {
    Structure* s = curStructure.Get();
    if (!s) return;
    // Asked before the confirm panel opens, so the player is told at once and is not asked to
    // confirm something that cannot be done.
    if (!s->CanDestroy()) {
        if (UIManager* ui = UIManager::Instance()) ui->ShowRemind(T("common_cannotdestroybuilding"));
        return;
    }
    Handle<UI_build_production> self(this);
    if (UI_build_hh_submenu_warm* confirm = UI_build_hh_submenu_warm::Instance())
        confirm->Init(
            [self] {
                if (UI_build_production* p = self.Get()) p->Demolish();
            },
            nullptr, T("common_destroybuildhinttitle"), T("common_destroybuildhintcontext"));
}

void UI_build_production::Demolish() {
    // The building is fetched before the panel closes, because Click_Close clears curStructure.
    // Closing first also removes the building's callbacks into the panel before it is destroyed,
    // and its grid flags are cleared while it still exists.
    Structure* s = curStructure.Get();
    Click_Close();
    if (!s) return;
    s->ClearGridFlag();
    GameDataManager::DestroyBuilding(s);
}

void UI_build_production::Click_ViewDepot() {
    Structure* s = curStructure.Get();
    UI_build_inventory_common* store = UI_build_inventory_common::Instance();
    // The store panel receives a pointer to the building's own depot and not a copy, so it works
    // on the live stock.
    if (s && store) store->Init(StoreKind(), &s->Data().depot);
}

int32_t UI_build_production::StoreKind() const { return UI_build_inventory_common::PRODUCE; }

// Removes the callbacks while the building can still be reached, then forgets it. With the handle
// empty and bound_ false, Update has nothing left to do if it runs again before the panel is gone.
// It also works with no building attached.
void UI_build_production::Click_Close() {
    if (Structure* s = curStructure.Get()) {
        s->refreshProduceState = nullptr;
        s->updateUI = nullptr;
    }
    curStructure = nullptr;
    bound_ = false;
    if (UIManager* ui = UIManager::Instance()) ui->CloseUI(PanelName());
}

// Repeats the clean-up of Click_Close without calling CloseUI, as the panel is already on its way
// out. After a normal close curStructure is null and the first step is skipped.
void UI_build_production::OnDestroy() {
    // However the panel goes (closed, its scene left), the building stops calling into it.
    if (Structure* s = curStructure.Get()) {
        s->refreshProduceState = nullptr;
        s->updateUI = nullptr;
    }
    curStructure = nullptr;
    UIBase::OnDestroy();
}

// Shows a message on the panel's own plate for one second, moved to the end of its siblings so
// that it is drawn over them.
void UI_build_production::ShowRemind(const std::string& text) {
    GameObject* r = go_Remind.Get();
    if (!r) return;
    SetText(r, 0, text);
    r->SetActive(true);
    r->SetAsLastSibling();
    // Stops the timer of the previous message. Otherwise a second message shown 0.8 seconds after
    // the first would be hidden after 0.2 seconds by the old timer.
    if (remindRoutine) Routines::Stop(remindRoutine);
    Handle<GameObject> target(r);
    remindRoutine = Routines::Start(this, [target]() -> Routine {
        co_await WaitSeconds(1);
        if (GameObject* o = target.Get()) o->SetActive(false);
    });
}
