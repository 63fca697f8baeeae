/*
 * Lists the equipment that can be forged, tab by tab, and trades materials and gold for a piece.
 * Awake sorts the templates into four lists, and Init makes one pool of rows as long as the
 * longest of them, which the tabs then refill. Objects carry their data in their names: a toggle
 * its index, a row its equipment id, a material slot its item id, and the handlers read them back.
 * The class filter works on the weapons tab alone. Holding a row shows its details until release,
 * and the merge button checks materials, gold and bag space before it takes anything.
 */
#include "panels/UI_build_smithy.h"

#include <algorithm>

#include "army/Bag.h"
#include "army/OnhookGrid.h"
#include "city/Structure.h"
#include "core/GameMain.h"
#include "core/PlayerData.h"
#include "core/ResourcesManager.h"
#include "core/ui/PointerRelay.h"
#include "core/ui/UIManager.h"
#include "data/BuildingTemplate.h"
#include "data/GameEquipTemplate.h"
#include "data/GameItemTemplate.h"
#include "data/GameSkillTemplate.h"
#include "data/TextConstant.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/SoleInstance.h"
#include "panels/BuildingPanelRules.h"
#include "panels/HeroBuildingParts.h"

using namespace engine;
using namespace engine::ui;
using namespace herobuildings;

namespace {

// Both the template and SetItemInfo count by this, so a row has three material slots and those a
// recipe does not need are hidden.
constexpr int kMaterialSlots = 3;
constexpr int kStatLines = 5;

void Toast(const std::optional<std::string>& text) {
    if (UIManager* ui = UIManager::Instance()) ui->ShowRemind(Key(text));
}

// The child names are what SetItemInfo and OnPointerDown search for, so they must be kept the same
// in both places.
GameObject* BuildRowTemplate(GameObject* parent) {
    GameObject* r = Obj(MakePanel(parent, "equipItemObj", Place::Center(1100, 150), "ui_panel_dark"));
    Label(r, "LabelNeed", Place::At(Anchor::TopLeft, 200, 30, 420, -6), 22, Anchor::Left);
    Label(r, "TxtNeedNeighbour", Place::At(Anchor::TopLeft, 200, 30, 620, -6), 22, Anchor::Left);
    MakeImage(r, "Select", Place::Fill(-6), "ui_frame")->raycastTarget = false;
    MakeImage(r, "Icon", Place::At(Anchor::Left, 120, 120, 16), "ui_icon_equip")->raycastTarget = false;
    QualityFrames(Obj(MakeNode(r, "Quality", Place::At(Anchor::Left, 120, 120, 16))));
    AddOutline(Label(r, "TxtName", Place::At(Anchor::TopLeft, 260, 44, 150, -16), 30, Anchor::Left));
    Label(r, "TxtType", Place::At(Anchor::BottomLeft, 260, 40, 150, 16), 24, Anchor::Left);
    GameObject* materials = Obj(MakeNode(r, "Materials", Place::At(Anchor::Left, 400, 110, 420, -10)));
    for (int k = 0; k < kMaterialSlots; ++k) {
        // Slots are 110 wide at steps of 130, so they start at 0, 130 and 260 and the last ends at
        // 370, inside the 400 of the holder.
        Button* slot =
            MakeButton(materials, "slot" + std::to_string(k),
                       Place::At(Anchor::Left, 110, 110, static_cast<float>(k) * 130), "", "ui_slot");
        GameObject* s = Obj(slot);
        Obj(LabelOf(slot))->SetActive(false);
        MakeImage(s, "Icon", Place::Fill(8), "ui_icon_item")->raycastTarget = false;
        Label(s, "TxtOwn", Place::At(Anchor::BottomRight, 60, 30, -46, 2), 22, Anchor::Right);
        // Lies exactly over TxtOwn in red; SetItemInfo fills both and shows this one when the bag
        // holds less than the recipe needs.
        MakeText(s, "TxtOwnShort", Place::At(Anchor::BottomRight, 60, 30, -46, 2), "", 22,
                 Color::FromHex(0xE04030), Anchor::Right);
        Label(s, "TxtNeed", Place::At(Anchor::BottomRight, 46, 30, 0, 2), 22, Anchor::Left);
    }
    Button* merge = MakeButton(r, "mergebtn", Place::At(Anchor::Right, 200, 90, -20, 0), "");
    // The button's own label doubles as the price, and SetItemInfo finds it under the button by
    // this new name.
    Obj(LabelOf(merge))->SetName("TxtPrice");
    // The row takes the press and the release itself (details while held).
    r->GetComponent<Image>()->raycastTarget = true;
    r->AddComponent<PointerRelay>();
    return r;
}

}  // namespace

UI_build_smithy* UI_build_smithy::Instance() { return SoleInstance<UI_build_smithy>::Get(); }

void UI_build_smithy::Build(GameObject& root) {
    const Theme& th = Theme::Get();
    root.SetLayer(Layers::UI);
    root.AddComponent<RectTransform>()->Apply(Place::Fill());
    auto* panel = root.AddComponent<UI_build_smithy>();
    MakeImage(&root, "Dim", Place::Fill(), Color(0.03f, 0.05f, 0.06f, 0.5f));
    GameObject* body = Obj(MakePanel(&root, "Body", Place::Center(1500, 980)));
    panel->txtTitle = MakeText(body, "txtTitle", Place::TopStrip(70, 30, -14), "", th.titleSize);
    panel->txtLevel = Label(body, "txtLevel", Place::At(Anchor::TopLeft, 200, 44, 40, -24), 28, Anchor::Left);
    panel->txtExplain =
        Label(body, "txtExplain", Place::At(Anchor::Bottom, 1100, 70, -150, 20), 22, Anchor::Left);
    GameObject* tabs = Obj(MakeNode(body, "toggles", Place::TopStrip(76, 40, -90)));
    // The group makes the tabs exclude one another. The class toggles further down are given no
    // group, because several classes may be shown at once.
    ToggleGroup* group = AddToggleGroup(tabs);
    panel->Togglegroup = group;
    for (int i = 0; i < kTabs; ++i)
        panel->toggles[static_cast<size_t>(i)] =
            MakeToggle(tabs, "tab" + std::to_string(i),
                       Place::At(Anchor::Left, 250, 68, static_cast<float>(i) * 270), "", group);
    GameObject* filter = Obj(MakeNode(body, "clazzToggles", Place::TopStrip(60, 40, -170)));
    panel->clazzFilterParent = filter;
    for (int i = 0; i < kClazzes; ++i)
        panel->clazzToggles[static_cast<size_t>(i)] =
            MakeToggle(filter, "clazz" + std::to_string(i),
                       Place::At(Anchor::Left, 200, 56, static_cast<float>(i) * 210), "", nullptr, true);
    ScrollRect* list = MakeScrollList(body, "scrollView", Place::Fill(40, 110, 40, 240), true, 10);
    panel->scrollRect = list;
    GameObject* content = list->content.Get() ? list->content->gameObject() : Obj(list);
    panel->scrollView = content;
    panel->equipItemObj = BuildRowTemplate(content);

    GameObject* intro = Obj(MakePanel(&root, "equipIntroduce", Place::Center(620, 640, 420, 0)));
    // The details panel stays active and is hidden by its alpha alone. As it neither interacts nor
    // blocks raycasts, it cannot take the touch from the row being held when it appears.
    CanvasGroup* introGroup = AddCanvasGroup(intro, 0);
    introGroup->interactable = false;
    introGroup->blocksRaycasts = false;
    panel->equipIntroduce = introGroup;
    AddOutline(Label(intro, "TxtName", Place::TopStrip(50, 20, -16), 32));
    Label(intro, "TxtType", Place::TopStrip(40, 20, -70), 24, Anchor::Left);
    Label(intro, "TxtClazz", Place::TopStrip(40, 20, -110), 24, Anchor::Left);
    Label(intro, "TxtDesc", Place::TopStrip(120, 20, -150), 22, Anchor::TopLeft);
    Label(intro, "LblBase", Place::TopStrip(40, 20, -280), 26, Anchor::Left);
    GameObject* stats = Obj(MakeNode(intro, "Stats", Place::Fill(20, 20, 20, 330)));
    for (int i = 0; i < kStatLines; ++i) {
        GameObject* line =
            Obj(MakeNode(stats, std::to_string(i), Place::TopStrip(40, 0, -static_cast<float>(i) * 44)));
        Label(line, "TxtName", Place::At(Anchor::Left, 260, 40), 24, Anchor::Left);
        Label(line, "TxtValue", Place::At(Anchor::Right, 200, 40), 24, Anchor::Right);
    }
    panel->Btn_Upgrade =
        MakeButton(body, "Btn_Upgrade", Place::At(Anchor::BottomRight, 260, 90, -40, 20), "");
    panel->btnClose_Back =
        MakeButton(body, "btnClose_Back", Place::At(Anchor::TopRight, 84, 84, 24, 24), "X", "ui_round");
}

void UI_build_smithy::Awake() {
    SoleInstance<UI_build_smithy>::Claim(this);
    // Must run before Init, which takes the number of rows to make from itemCount.
    CheckEquips();
    Handle<UI_build_smithy> self(this);
    SetButton(btnClose_Back.Get(), [self] {
        if (UI_build_smithy* p = self.Get()) p->Click_Close();
    });
    SetButton(Btn_Upgrade.Get(), [self] {
        if (UI_build_smithy* p = self.Get()) p->Click_Upgrade();
    });
}

void UI_build_smithy::Start() {
    SetActive(equipItemObj.Get(), false);
    Handle<UI_build_smithy> self(this);
    const auto tabLabels = TextConstant::smithy_tablabels();
    for (int i = 0; i < kTabs; ++i) {
        Toggle* t = toggles[static_cast<size_t>(i)].Get();
        if (!t) continue;
        // The handlers find out which toggle was tapped from this number, so the renaming has to
        // come before the first tab is switched on below.
        t->gameObject()->SetName(std::to_string(i));
        if (Text* label = FindIn<Text>(t->gameObject(), "Label")) label->SetText(Entry(tabLabels, i));
        Handle<Toggle> h(t);
        t->onValueChanged.AddListener([self, h](bool on) {
            if (UI_build_smithy* p = self.Get()) p->OnToggleValueChange(h.Get(), on);
        });
    }
    const auto clazzLabels = TextConstant::smithy_togglelabels();
    for (int i = 0; i < kClazzes; ++i) {
        Toggle* t = clazzToggles[static_cast<size_t>(i)].Get();
        if (!t) continue;
        t->gameObject()->SetName(std::to_string(i));
        if (Text* label = FindIn<Text>(t->gameObject(), "Label")) label->SetText(Entry(clazzLabels, i));
        Handle<Toggle> h(t);
        t->onValueChanged.AddListener([self, h](bool on) {
            if (UI_build_smithy* p = self.Get()) p->OnClazzValueChange(h.Get(), on);
        });
    }
    if (Toggle* first = toggles[0].Get()) {
        // Switched off silently first, so that switching it on is a real change and reaches the
        // listener added above. That call selects tab 0 and fills whatever rows exist by then.
        first->SetIsOnWithoutNotify(false);
        first->SetIsOn(true);
    }
    SetText(txtTitle.Get(), Key(TextConstant::smithy_title()));
    SetText(LabelOf(Btn_Upgrade.Get()), Key(TextConstant::upgrade_upgradehint()));
}

// Sorts the forgeable templates by equipType: up to 6 are weapons, 7 clothes, 8 hats and 9 shoes,
// and other types are left out. The lists hold pointers into equiptemplates, so that container
// must not be reallocated while the panel uses them.
void UI_build_smithy::CheckEquips() {
    weapons.clear();
    clothes.clear();
    shoes.clear();
    hats.clear();
    for (const GameEquipTemplate& t : GameEquipTemplateManager::equiptemplates) {
        if (t.canMerge != 1) continue;
        std::vector<const GameEquipTemplate*>* list = t.equipType <= 6   ? &weapons
                                                      : t.equipType == 7 ? &clothes
                                                      : t.equipType == 8 ? &hats
                                                      : t.equipType == 9 ? &shoes
                                                                         : nullptr;
        if (list && std::find(list->begin(), list->end(), &t) == list->end()) list->push_back(&t);
    }
    // Lower quality comes first and the id settles ties: pieces of quality 2 id 10, quality 1 id
    // 30 and quality 1 id 20 end up as 20, 30, 10.
    auto order = [](const GameEquipTemplate* a, const GameEquipTemplate* b) {
        return a->quality != b->quality ? a->quality < b->quality : a->id < b->id;
    };
    for (auto* list : {&weapons, &clothes, &shoes, &hats}) std::sort(list->begin(), list->end(), order);
    // The rows are shared by the tabs, so the longest list decides. With 12 weapons, 5 clothes, 4
    // shoes and 3 hats, 12 rows serve them all.
    itemCount = static_cast<int32_t>(std::max({weapons.size(), clothes.size(), shoes.size(), hats.size()}));
}

// The tab order differs from the equipType order: shoes are tab 2 and hats tab 3, though hats have
// the lower type. An unknown tab falls back to the weapons.
const std::vector<const GameEquipTemplate*>& UI_build_smithy::TabList(int32_t tab) const {
    switch (tab) {
        case 1:
            return clothes;
        case 2:
            return shoes;
        case 3:
            return hats;
        default:
            return weapons;
    }
}

// Can run again each time the panel is opened. The filter is reset, but the current tab is kept
// and its rows are filled anew, so the material counts match the bag at that moment.
void UI_build_smithy::Init(Structure* structure) {
    curStructure = structure;
    if (!structure) {
        Log::Error("smithy panel: the city has no smithy; the panel closes");
        Click_Close();
        return;
    }
    clazzTypes.fill(true);
    // Set without notifying, since the filter handler would otherwise run for a toggle while the
    // rest are still being reset. They are unlocked too, because LockLastClazz may have left one
    // disabled.
    for (auto& t : clazzToggles)
        if (Toggle* toggle = t.Get()) {
            toggle->SetIsOnWithoutNotify(true);
            toggle->interactable = true;
        }
    const BuildingTemplate* bt = structure->Template();
    SetText(txtLevel.Get(), bt ? bt->Level : structure->Data().level);
    BuildingPanelRules::SetUpgradeButton(Btn_Upgrade.Get(), structure);
    SetText(txtExplain.Get(), ReplaceLineBreaks(Key(TextConstant::smithy_Description())));
    Handle<UI_build_smithy> self(this);
    // Rows are cloned only the first time; later calls reuse them and just wire and fill them
    // again.
    if (itemObjs.empty() && itemCount > 0)
        for (int32_t i = 0; i < itemCount; ++i) {
            GameObject* row = CloneRow(equipItemObj.Get());
            itemObjs.emplace_back(row);
        }
    for (auto& h : itemObjs) {
        GameObject* row = h.Get();
        if (!row) continue;
        row->SetActive(true);
        row->SetParent(scrollView.Get(), false);
        row->SetLocalScale({1, 1, 1});
        if (GameObject* materials = row->Find("Materials"))
            for (auto& slot : materials->children()) {
                // The handler keeps the slot and not an item id, because the slot is renamed for
                // another item whenever its row shows a different piece.
                Handle<GameObject> s(slot.get());
                SetButton(slot->GetComponent<Button>(), [self, s] {
                    if (UI_build_smithy* p = self.Get()) p->ClickGameItem(s.Get());
                });
            }
        Handle<GameObject> r(row);
        if (auto* relay = row->GetComponent<PointerRelay>()) {
            relay->onDown = [self, r] {
                if (UI_build_smithy* p = self.Get()) p->OnPointerDown(r.Get());
            };
            relay->onUp = [self, r] {
                if (UI_build_smithy* p = self.Get()) p->OnPointerUp(r.Get());
            };
        }
    }
    InitEquipItems(CurrentTabIndex);
}

// Puts entry i of the tab's list into row i and hides the rows left over: with 12 rows and 5
// clothes, rows 0 to 4 are filled and 5 to 11 hidden. ApplyClazzFilter depends on this matching
// order.
void UI_build_smithy::InitEquipItems(int32_t tab) {
    const auto& list = TabList(tab);
    for (size_t i = 0; i < itemObjs.size(); ++i) {
        GameObject* row = itemObjs[i].Get();
        if (!row) continue;
        if (i < list.size()) {
            row->SetActive(true);
            SetItemInfo(row, *list[i]);
        } else {
            row->SetActive(false);
        }
    }
}

void UI_build_smithy::SetItemInfo(GameObject* row, const GameEquipTemplate& t) {
    // OnPointerDown reads the template id back from this name, so it must be set anew whenever the
    // row takes another piece.
    row->SetName(std::to_string(t.id));
    SetText(FindIn<Text>(row, "LabelNeed"), Key(TextConstant::smithy_needexplainlabel()));
    SetActive(row->Find("LabelNeed"), false);
    SetActive(row->Find("TxtNeedNeighbour"), false);
    SetActive(row->Find("Select"), false);
    SpritePtr icon = ResourcesManager::LoadIconSprite(t.icon);
    SetImage(row->Find("Icon"), icon);
    SetActive(row->Find("Icon"), icon != nullptr);
    SetQuality(row->Find("Quality"), t.quality);
    const Bag* bag = GameMain::player ? &GameMain::player->bag : nullptr;
    GameObject* materials = row->Find("Materials");
    // The materials are a flat list of item id and amount in turn. A list of {101, 4, 205, 2}
    // gives two pairs: slot 0 needs 4 of item 101, slot 1 needs 2 of item 205, and slot 2 is
    // hidden.
    const size_t pairs = t.materails.size() / 2;
    for (int k = 0; materials && k < kMaterialSlots && k < materials->childCount(); ++k) {
        GameObject* slot = materials->GetChild(k);
        const bool shown = pairs > static_cast<size_t>(k);
        slot->SetActive(shown);
        if (!shown) continue;
        const int32_t itemId = t.materails[static_cast<size_t>(k) * 2];
        const int32_t need = t.materails[static_cast<size_t>(k) * 2 + 1];
        // Without a player the count is 0, so a needed material is shown as short.
        const int32_t own = bag ? bag->GetItemCountByTemplateId(itemId) : 0;
        slot->SetName(std::to_string(itemId));
        SetText(FindIn<Text>(slot, "TxtNeed"), FormatText("/{0}", need));
        SetText(FindIn<Text>(slot, "TxtOwn"), own);
        SetText(FindIn<Text>(slot, "TxtOwnShort"), own);
        SetActive(slot->Find("TxtOwn"), own >= need);
        SetActive(slot->Find("TxtOwnShort"), own < need);
        const GameItemTemplate* item = ItemTemplateManager::GetGameItemTemplate(itemId);
        SetImage(slot->Find("Icon"), ResourcesManager::LoadIconSprite(item ? item->icon : ""));
    }
    SetText(FindIn<Text>(row, "TxtName"), t.GetName());
    SetText(FindIn<Text>(row, "TxtType"), Entry(TextConstant::equipTypesDesc_smithy(), t.equipType));
    GameObject* merge = nullptr;
    // Found by prefix because the button's name changes with its piece: "mergebtn" becomes
    // "mergebtn3012" for id 3012, and the next fill must still find it.
    for (auto& child : row->children())
        if (child->name().rfind("mergebtn", 0) == 0) merge = child.get();
    if (!merge) return;
    merge->SetName("mergebtn" + std::to_string(t.id));
    SetText(FindIn<Text>(merge, "TxtPrice"), t.makePrice);
    Handle<UI_build_smithy> self(this);
    // The handler captures the id by value and looks the piece up again on the click, so it does
    // not hold on to the template reference.
    const int32_t id = t.id;
    SetButton(merge->GetComponent<Button>(), [self, id] {
        if (UI_build_smithy* p = self.Get()) p->ClickMerge(id);
    });
}

void UI_build_smithy::OnToggleValueChange(Toggle* toggle, bool on) {
    // Changing tabs also reports the tab that goes off; only the one that comes on matters here.
    if (!on || !toggle) return;
    // The filter starts afresh on a tab change, so returning to the weapons shows the whole list
    // with its toggles on, in line with the rows InitEquipItems fills.
    clazzTypes.fill(true);
    for (auto& t : clazzToggles)
        if (Toggle* c = t.Get()) {
            c->SetIsOnWithoutNotify(true);
            c->interactable = true;
        }
    std::optional<int32_t> tab = NameNumber(toggle->gameObject());
    CurrentTabIndex = tab && *tab >= 0 && *tab < kTabs ? *tab : 0;
    SetActive(clazzFilterParent.Get(), CurrentTabIndex == 0);
    if (ScrollRect* scroll = scrollRect.Get()) scroll->SetVerticalNormalizedPosition(1);
    InitEquipItems(CurrentTabIndex);
}

// A class number that has no toggle cannot be filtered out, so its weapon stays visible whatever
// the toggles say.
bool UI_build_smithy::ClazzShown(int32_t clazz) const {
    if (clazz < 0 || clazz >= kClazzes) return true;
    return clazzTypes[static_cast<size_t>(clazz)];
}

// The stored flag must change first, since both following steps read clazzTypes and not the
// toggles.
void UI_build_smithy::OnClazzValueChange(Toggle* toggle, bool on) {
    std::optional<int32_t> clazz = toggle ? NameNumber(toggle->gameObject()) : std::nullopt;
    if (!clazz || *clazz < 0 || *clazz >= kClazzes) return;
    clazzTypes[static_cast<size_t>(*clazz)] = on;
    ApplyClazzFilter();
    LockLastClazz();
}

// Row i stands for weapons[i] only on tab 0, hence the early return. Rows are hidden in place, not
// refilled, and those past the end of the list stay as InitEquipItems left them.
void UI_build_smithy::ApplyClazzFilter() {
    if (CurrentTabIndex != 0) return;
    for (size_t i = 0; i < itemObjs.size() && i < weapons.size(); ++i)
        SetActive(itemObjs[i].Get(), ClazzShown(weapons[i]->clazz));
}

// Keeps at least one class on. If only class 1 is left, the count is 1 and toggle 1 is disabled
// while the others can still be switched on; as soon as one is, the count is 2 and toggle 1 is
// free again.
void UI_build_smithy::LockLastClazz() {
    const int on = static_cast<int>(std::count(clazzTypes.begin(), clazzTypes.end(), true));
    for (size_t i = 0; i < clazzToggles.size(); ++i)
        if (Toggle* t = clazzToggles[i].Get()) t->interactable = on >= 2 || !clazzTypes[i];
}

// Searches the open tab's list only, so an id that belongs to another tab gives null and its
// callers do nothing.
const GameEquipTemplate* UI_build_smithy::GetEquipTemplate(int32_t id) const {
    for (const GameEquipTemplate* t : TabList(CurrentTabIndex))
        if (t->id == id) return t;
    return nullptr;
}

// Tests first and pays last: a refusal for materials, gold or space shows its hint and returns
// with the player's bag and gold as they were. Gold equal to the price is enough.
void UI_build_smithy::ClickMerge(int32_t id) {
    const GameEquipTemplate* t = GetEquipTemplate(id);
    if (!t || !GameMain::player) return;
    PlayerData& player = *GameMain::player;
    const size_t pairs = t->materails.size() / 2;
    for (size_t k = 0; k < pairs; ++k)
        if (player.bag.GetItemCountByTemplateId(t->materails[k * 2]) < t->materails[k * 2 + 1]) {
            Toast(TextConstant::NotEnoughMaterial());
            return;
        }
    if (player.goldCoin < t->makePrice) {
        Toast(TextConstant::NotEnoughCoin());
        return;
    }
    // The piece must fit once the materials are out of the bag; else nothing is taken.
    Bag after = player.bag;
    // The trial removal matters for a full bag: using up the materials may free the very place the
    // new piece needs. The result of the check below is true when the merge may go on.
    for (size_t k = 0; k < pairs; ++k)
        after.DelGameItemByTemplateId(t->materails[k * 2], t->materails[k * 2 + 1], true);
    const OnhookGrid piece{t->id, 1};
    if (!after.CheckBagIsFull(std::span<const OnhookGrid>(&piece, 1))) {
        Toast(TextConstant::BagIsFull());
        return;
    }
    // The same removals as in the trial, now on the real bag and before the piece is added, so
    // that the space found above is there for it.
    for (size_t k = 0; k < pairs; ++k)
        player.bag.DelGameItemByTemplateId(t->materails[k * 2], t->materails[k * 2 + 1], true);
    player.DelGoldCoin(t->makePrice);
    player.bag.AddGameEquip(t->id, 1, true);
}

void UI_build_smithy::ClickGameItem(GameObject* slot) {
    std::optional<int32_t> id = NameNumber(slot);
    const GameItemTemplate* item = id ? ItemTemplateManager::GetGameItemTemplate(*id) : nullptr;
    UIManager* ui = UIManager::Instance();
    if (!item || !ui) {
        Log::Error("smithy: no item to show for material slot " + (slot ? slot->name() : std::string("?")));
        return;
    }
    Vector3 at = slot->position();
    // Raises the hint 260 units above the slot, so it does not open right over the icon that was
    // tapped.
    at.y += 260;
    ui->ShowCommonRemind(QualityColoured(item->name(), item->quality), item->quality,
                         FormatText(Key(TextConstant::GetPathTitleWithColor()), ""), item->itemFrom(), at);
}

void UI_build_smithy::SetHintEnabled(bool on) {
    if (CanvasGroup* group = equipIntroduce.Get()) group->alpha = on ? 1 : 0;
}

// Fills the shared details panel from the row's template before showing it. If the name gives no
// piece of the current tab, it returns and leaves the panel as it is.
void UI_build_smithy::OnPointerDown(GameObject* row) {
    GameObject* intro = equipIntroduce.Get() ? equipIntroduce->gameObject() : nullptr;
    std::optional<int32_t> id = NameNumber(row);
    const GameEquipTemplate* t = id ? GetEquipTemplate(*id) : nullptr;
    if (!intro || !t) return;
    const GameSkillTemplate* skill =
        t->skillId > 0 ? GameSkillTemplateManager::GetGameSkillTemplate(t->skillId) : nullptr;
    // A piece with a skill is described by that skill; without one, or when the skill has no
    // record, its own description is used.
    SetText(FindIn<Text>(intro, "TxtDesc"), skill ? skill->description() : t->GetDesc());
    SetText(FindIn<Text>(intro, "TxtType"),
            FormatText(Key(TextConstant::TypeLabel()),
                       Entry(TextConstant::equipTypesDesc_smithy(), t->equipType)));
    SetText(FindIn<Text>(intro, "TxtClazz"),
            FormatText(Key(TextConstant::ClazzLabel()), Entry(TextConstant::ClazzDesc(), t->clazz)));
    SetQualityName(FindIn<Text>(intro, "TxtName"), t->GetName(), t->quality);
    SetText(FindIn<Text>(intro, "LblBase"), Key(TextConstant::BaseAttributeLabel()));
    const auto names = TextConstant::RolePropertyDesc();
    if (GameObject* stats = intro->Find("Stats"))
        for (int i = 0; i < stats->childCount(); ++i) {
            GameObject* line = stats->GetChild(i);
            const int32_t value =
                static_cast<size_t>(i) < t->Properties.size() ? t->Properties[static_cast<size_t>(i)] : 0;
            SetText(FindIn<Text>(line, "TxtName"), Entry(names, i));
            SetText(FindIn<Text>(line, "TxtValue"), "+" + std::to_string(value));
            line->SetActive(value > 0 && i < static_cast<int>(names.size()));
        }
    SetHintEnabled(true);
    // Moves the selection frame to the held row and clears it on the others. Releasing hides only
    // the details, so the frame stays until another row is pressed or the rows are filled again.
    for (auto& h : itemObjs)
        if (GameObject* r = h.Get()) SetActive(r->Find("Select"), r == row);
}

void UI_build_smithy::OnPointerUp(GameObject*) { SetHintEnabled(false); }

void UI_build_smithy::Click_Upgrade() { BuildingPanelRules::ClickUpgrade(curStructure.Get()); }

void UI_build_smithy::Click_Close() {
    if (UIManager* ui = UIManager::Instance()) ui->CloseUI(UINAME);
}
