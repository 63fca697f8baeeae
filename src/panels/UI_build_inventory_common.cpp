/*
 * Shows the contents of one building's store as a grid of cells on a panel that is built once and
 * then hidden and shown again. Build makes the hierarchy, with one template cell as child 0 of the
 * grid, and Awake and Start hide it and wire the buttons. Init copies the template once per known
 * slot and shows the panel; Click_OK hides it and destroys the copies. Init only adds cells, so a
 * Click_OK belongs between two Inits. Cells and tabs carry their index as their object name, and
 * the tap handlers read it back from there.
 */
#include "panels/UI_build_inventory_common.h"

#include "city/StructureDepot.h"
#include "core/ResourcesManager.h"
#include "core/TextFormat.h"
#include "core/ui/UIBase.h"
#include "data/GameConfig.h"
#include "data/GameItemTemplate.h"
#include "data/TextConstant.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/SoleInstance.h"
#include "engine/ui/Builder.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Must match the size of the tabs array in the class and the indices 0 to 2 that ShowTab knows.
constexpr int kTabs = 3;

// A key without a text gives an empty string, so a label goes blank and nothing fails.
std::string T(const std::string& key) { return TextConstant::Text(key).value_or(""); }

// A cell: its button is the cell; child "icon", then the plain and the full count texts.
GameObject* CellTemplate(GameObject* parent) {
    // Both count texts take the same strip, and Init switches on one of the two in each copy. The
    // button's own label is destroyed here so that no copy carries an unused text.
    const Theme& th = Theme::Get();
    Button* cell = MakeButton(parent, "item", Place::Center(150, 150), "", "ui_frame");
    GameObject* c = cell->gameObject();
    if (Text* label = LabelOf(cell)) GameObject::DestroyImmediate(label->gameObject());
    Image* icon = MakeImage(c, "icon", Place::At(Anchor::Top, 96, 96, 0, -8), "ui_icon_item");
    icon->raycastTarget = false;
    icon->preserveAspect = true;
    MakeText(c, "count", Place::BottomStrip(36, 0, 6), "", 24, th.textLight);
    MakeText(c, "countFull", Place::BottomStrip(36, 0, 6), "", 24, Color::FromHex(0xFF5A4A));
    return c;
}

// Reads back an index stored as an object name: "3" gives 3. A null object, a name that does not
// start with a number ("item") or one too large for int gives -1, which callers treat as no index,
// so no exception leaves a tap handler.
int NameNumber(const GameObject* obj) {
    try {
        return obj ? std::stoi(obj->name()) : -1;
    } catch (...) {
        return -1;
    }
}

}  // namespace

UI_build_inventory_common* UI_build_inventory_common::Instance() {
    return SoleInstance<UI_build_inventory_common>::Get();
}

// Fills the handles that the other methods rely on. The template cell is the first thing put into
// the grid's content, and Click_OK depends on it staying child 0. The name hint is a child of the
// root, not of the plate, so it can be placed over any cell.
void UI_build_inventory_common::Build(GameObject& root) {
    const Theme& th = Theme::Get();
    root.SetLayer(Layers::UI);
    root.AddComponent<RectTransform>()->Apply(Place::Fill());
    auto* panel = root.AddComponent<UI_build_inventory_common>();
    panel->canvasGroup = AddCanvasGroup(&root);
    MakeImage(&root, "Dim", Place::Fill(), Color(0.03f, 0.05f, 0.06f, 0.55f));
    GameObject* plate = MakePanel(&root, "Plate", Place::Center(1100, 760))->gameObject();
    Text* title = MakeText(plate, "text_title", Place::At(Anchor::Top, 800, 64, 0, -20), "", th.titleSize,
                           th.parchment);
    AddOutline(title);
    panel->text_title = title;
    RectTransform* tabRow = MakeNode(plate, "tabs", Place::At(Anchor::Top, 900, 64, 0, -96));
    ToggleGroup* group = AddToggleGroup(tabRow->gameObject());
    for (int i = 0; i < kTabs; ++i) {
        Toggle* tab = MakeToggle(tabRow->gameObject(), "tab" + std::to_string(i),
                                 Place::At(Anchor::Left, 280, 60, 10.0f + 300.0f * i), "", group, i == 0);
        panel->tabs[static_cast<size_t>(i)] = tab->gameObject();
    }
    ScrollRect* cells = MakeScrollGrid(plate, "grid", Place::Fill(40, 180, 40, 150), {150, 150}, {16, 16}, 6,
                                       "ui_panel_dark");
    panel->grid = cells->content->gameObject();
    panel->item = CellTemplate(cells->content->gameObject());
    panel->capacityHint =
        MakeText(plate, "capacityHint", Place::BottomStrip(44, 40, 100), "", 24, th.textLight, Anchor::Left);
    panel->btn_Ok = MakeButton(plate, "btn_Ok", Place::At(Anchor::Bottom, 260, 80, 0, 16), "");
    panel->btnClose_Back =
        MakeButton(plate, "btnClose_Back", Place::At(Anchor::TopRight, 80, 80, -10, -10), "X", "ui_round");
    Image* hint = MakePanel(&root, "nameHint", Place::Center(320, 60), "ui_toast");
    hint->raycastTarget = false;
    MakeText(hint->gameObject(), "Text", Place::Fill(10, 2, 10, 2), "", 24, th.textLight);
    panel->nameHint = hint->gameObject();
}

// Claims the instance first, so Instance() can find the panel, then hides it and writes the fixed
// texts. The panel therefore waits unseen until Init.
void UI_build_inventory_common::Awake() {
    SoleInstance<UI_build_inventory_common>::Claim(this);
    UI_PermanentBase::Awake();
    OnUIDisable();
    UIBase::SetText(text_title.Get(), T("builddepot_title"));
    if (Button* ok = btn_Ok.Get()) UIBase::SetText(LabelOf(ok), TextConstant::commonbtn_ok());
    const std::vector<std::string> titles = TextConstant::SplitAtCommas(T("builddepot_tabsTitle"));
    Handle<UI_build_inventory_common> self(this);
    for (int i = 0; i < kTabs; ++i) {
        GameObject* tab = tabs[static_cast<size_t>(i)].Get();
        if (!tab) continue;
        // Build named the tabs "tab0" to "tab2", which NameNumber would read as -1. The bare
        // number is what lets OnTabValueChange find the tab's index.
        tab->SetName(std::to_string(i));
        std::vector<Text*> texts;
        tab->GetComponentsInChildren<Text>(texts, true);
        // Each text inside the tab gets the title, inactive ones included. With fewer titles than
        // tabs, say two, the third tab gets an empty title and no read past the list.
        for (Text* t : texts)
            t->SetText(static_cast<size_t>(i) < titles.size() ? titles[static_cast<size_t>(i)] : "");
        if (Toggle* toggle = tab->GetComponent<Toggle>()) {
            Handle<GameObject> which(tab);
            toggle->onValueChanged.AddListener([self, which](bool) {
                if (UI_build_inventory_common* p = self.Get()) p->OnTabValueChange(which.Get());
            });
        }
    }
}

void UI_build_inventory_common::Start() {
    OnUIDisable();
    Handle<UI_build_inventory_common> self(this);
    // OK and the corner button share one handler, so either way of closing also clears the cells.
    for (Button* b : {btn_Ok.Get(), btnClose_Back.Get()})
        UIBase::SetButton(b, [self] {
            if (UI_build_inventory_common* p = self.Get()) p->Click_OK();
        });
    UIBase::SetActive(item.Get(), false);
    UIBase::SetActive(nameHint.Get(), false);
}

void UI_build_inventory_common::Init(int32_t depotType, const StructureDepot* store) {
    // Set before any toggle is switched, because the tab listener reads currentDepotType to decide
    // whether to filter.
    currentDepotType = depotType;
    // Only the pointer is kept, and ClickItem reads through it later, so the store must outlive
    // the time its cells can be tapped.
    depot = store;
    // A negative argument shows all tabs; otherwise only the tab of that index stays visible.
    auto showOnly = [this](int shown) {
        for (int i = 0; i < kTabs; ++i)
            UIBase::SetActive(tabs[static_cast<size_t>(i)].Get(), shown < 0 || i == shown);
    };
    auto switchOn = [this](int index) {
        GameObject* tab = tabs[static_cast<size_t>(index)].Get();
        Toggle* toggle = tab ? tab->GetComponent<Toggle>() : nullptr;
        if (!toggle) return;
        // The group is told as well, so that the chosen tab becomes the one that is on, whichever
        // was on at the last use.
        toggle->SetIsOn(true);
        if (ToggleGroup* g = toggle->group()) g->NotifyToggleOn(toggle);
    };
    if (depotType == BUSINESS) {
        showOnly(1);
        switchOn(1);
    } else if (depotType == FACTORY) {
        showOnly(-1);
        for (int i = 0; i < kTabs; ++i)
            if (GameObject* tab = tabs[static_cast<size_t>(i)].Get()) tab->SetName(std::to_string(i));
        // The filter lists belong to the previous filling and are emptied before the new cells are
        // added below.
        all.clear();
        metrails.clear();
        items.clear();
        switchOn(0);
    } else {
        showOnly(2);
        switchOn(2);
    }
    // A null store adds no cells and leaves the capacity line as it was, but the panel is still
    // shown.
    if (store) {
        const int32_t cap = store->limitCapacity();
        const auto& slots = store->Grids();
        for (size_t i = 0; i < slots.size(); ++i) {
            const GameItemTemplate* record = ItemTemplateManager::GetGameItemTemplate(slots[i].id);
            if (!record) {
                // An item the tables do not know has no cell to show.
                engine::Log::Warning("building store: item " + std::to_string(slots[i].id) +
                                     " is unknown; it gets no cell");
                continue;
            }
            // The name is the slot's index, not a running count of cells. If slot 1 of three is
            // unknown, the cells are named "0" and "2", and ClickItem still finds the right slot.
            GameObject* cell = CloneRow(item.Get(), std::to_string(i));
            // Without a template to copy, the remaining slots could get no cell either, so the
            // loop ends.
            if (!cell) break;
            UIBase::SetImage(FindIn<Image>(cell, "icon"), ResourcesManager::LoadIconSprite(record->icon));
            const std::string text = store->GetItemCountStr(slots[i].id);
            // True once the count reaches the capacity: with a capacity of 50, a count of 49 is
            // not full, while 50 and 60 both are.
            const bool full = std::min(slots[i].count, cap) >= cap;
            Text* plain = FindIn<Text>(cell, "count");
            Text* fullText = FindIn<Text>(cell, "countFull");
            UIBase::SetText(plain, text);
            UIBase::SetText(fullText, text);
            if (plain) plain->gameObject()->SetActive(!full);
            if (fullText) fullText->gameObject()->SetActive(full);
            Handle<UI_build_inventory_common> self(this);
            Handle<GameObject> which(cell);
            if (Button* b = cell->GetComponent<Button>())
                UIBase::SetButton(b, [self, which] {
                    if (UI_build_inventory_common* p = self.Get()) p->ClickItem(which.Get());
                });
            // Only a factory has tabs that filter, so only its cells are listed. An item of
            // neither type goes into the first list alone and shows only under tab 0.
            if (depotType == FACTORY) {
                all.emplace_back(cell);
                if (record->itemType == EnumValue(GameConfig::ItemTypes::Jiagongpin))
                    items.emplace_back(cell);
                if (record->itemType == EnumValue(GameConfig::ItemTypes::Yuanliao))
                    metrails.emplace_back(cell);
            }
        }
        UIBase::SetText(capacityHint.Get(), FormatText(T("builddepot_capacityhint"), cap));
    }
    OnUIEnable();
}

void UI_build_inventory_common::OnTabValueChange(GameObject* tab) {
    // The other store kinds show a single tab and never fill the lists, so there is nothing to
    // filter.
    if (currentDepotType != FACTORY) return;
    ShowTab(NameNumber(tab));
}

// Switches existing cells on or off and creates none. An index other than 0, 1 or 2, such as the
// -1 of an unreadable name, leaves the cells as they are.
void UI_build_inventory_common::ShowTab(int index) {
    auto listed = [](const std::vector<Handle<GameObject>>& list, const GameObject* cell) {
        for (const auto& c : list)
            if (c.Get() == cell) return true;
        return false;
    };
    for (const auto& c : all) {
        GameObject* cell = c.Get();
        if (!cell) continue;
        if (index == 0) cell->SetActive(true);
        if (index == 1) cell->SetActive(listed(metrails, cell));
        if (index == 2) cell->SetActive(listed(items, cell));
    }
}

void UI_build_inventory_common::ClickItem(GameObject* cell) {
    const int position = NameNumber(cell);
    // The slot list is read at the time of the tap, not at Init, so the index is checked against
    // its present size.
    if (!depot || position < 0 || static_cast<size_t>(position) >= depot->Grids().size()) return;
    const GameItemTemplate* record =
        ItemTemplateManager::GetGameItemTemplate(depot->Grids()[static_cast<size_t>(position)].id);
    if (record) ShowItemName(record->name(), cell);
}

void UI_build_inventory_common::ShowItemName(const std::string& name, GameObject* cell) {
    GameObject* hint = nameHint.Get();
    if (!hint || !cell) return;
    UIBase::SetText(hint, 0, name);
    const Vector3 at = cell->position();
    // The hint sits kNameBelow units under the cell: a cell at y 500 puts it at 420. Making it the
    // last sibling draws it over the plate.
    hint->SetPosition({at.x, at.y - kNameBelow, at.z});
    hint->SetAsLastSibling();
    // Returning here also keeps a second timer from starting. After taps at 0 and 0.6 seconds the
    // hint moves to the second cell and still goes at 1 second.
    if (hint->activeSelf()) return;  // a tap while it shows moves it, no longer
    hint->SetActive(true);
    Handle<GameObject> target(hint);
    hintRoutine = Routines::Start(this, [target]() -> Routine {
        co_await WaitSeconds(1);
        if (GameObject* o = target.Get()) o->SetActive(false);
    });
}

void UI_build_inventory_common::Click_OK() {
    OnUIDisable();
    GameObject* g = grid.Get();
    if (!g) return;
    // Child 0 is the template and must survive, or the next Init has nothing to copy. Going from
    // the last child down keeps the indices valid whether or not Destroy detaches a child at once:
    // with four children it takes 3, 2 and 1.
    for (int i = g->childCount() - 1; i >= 1; --i) GameObject::Destroy(g->GetChild(i));
    all.clear();
    metrails.clear();
    items.clear();
}

// Visibility is read from the canvas group, not from the object's active state. Both a visible
// alpha and blocked raycasts are needed, and a missing group counts as hidden.
bool UI_build_inventory_common::IsShown() const {
    engine::ui::CanvasGroup* g = canvasGroup.Get();
    return g && g->alpha > 0 && g->blocksRaycasts;
}
