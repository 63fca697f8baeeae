/*
 * Lists the technologies by building in rows of four slots, and opens a second panel where one
 * row's technologies are researched or sped up. A slot's position is also its kind of bonus, 0 to
 * 3, in both panels. Ids travel in object names: a slot or a study panel button is named after its
 * technology, a row's Research button after its row number, and IdOf reads them back on a tap.
 * Parts are found by child index, so the order in which Build adds them must match the indexes
 * used in FillRow, FillSlot and OnPointerDown. Closing the study panel rebuilds the list.
 */
#include "panels/UI_build_TechCenter.h"

#include "city/TechnologyInstance.h"
#include "core/EventCenter.h"
#include "core/GameDataManager.h"
#include "core/GameMain.h"
#include "core/MyTimer.h"
#include "core/ResourcesManager.h"
#include "core/TextFormat.h"
#include "core/ui/UIManager.h"
#include "core/ui/UI_hint_common.h"
#include "data/GameConfig.h"
#include "data/TechnologyTemplate.h"
#include "data/TextConstant.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/SoleInstance.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Canvas.h"
#include "panels/UI_build_submenu_speedup.h"

using namespace engine;
using namespace engine::ui;

namespace {

// A key without a text gives an empty string, so labels turn out blank rather than failing.
std::string Key(const std::string& key) { return TextConstant::Text(key).value_or(""); }

// Picks one piece of a comma-separated text. With three pieces, index 2 gives the last and index 3
// gives an empty string.
std::string Part(const std::string& key, size_t i) {
    const auto parts = TextConstant::SplitAtCommas(Key(key));
    return i < parts.size() ? parts[i] : "";
}

// Null passes straight through, so nested calls such as Child(Child(row, 3), 0) need no check at
// each step.
GameObject* Child(GameObject* obj, int i) { return obj ? obj->GetChild(i) : nullptr; }
Text* TextOf(GameObject* obj) { return obj ? obj->GetComponent<Text>() : nullptr; }

// Reads the number an object is named after: "12" gives 12, while "row2" or "(old)" makes stoi
// throw and gives -1. Callers treat -1 as no id, so an object that was never named is ignored.
int32_t IdOf(const GameObject* obj) {
    if (!obj) return -1;
    try {
        return std::stoi(obj->name());
    } catch (...) {
        return -1;
    }
}

// A nexttechid of -1 ends the chain. Null therefore means the last level, and it is also the
// answer for a missing template.
const TechnologyTemplate* NextOf(const TechnologyTemplate* t) {
    return t && t->nexttechid != -1 ? TechnologyTemplateManager::GetGameItemTemplate(t->nexttechid) : nullptr;
}

void Toast(const std::string& text) {
    if (UIManager* ui = UIManager::Instance()) ui->ShowRemind(text);
}

}  // namespace

// ---------------------------------------------------------------- values

int32_t TechFormats::Value(const TechnologyTemplate* t, int32_t kind) {
    // A missing template counts as no bonus.
    if (!t) return 0;
    // Each kind reads its own field, so a template asked for a kind it does not raise gives
    // whatever that field holds, normally 0.
    switch (kind) {
        case 0:
            return t->addcoinsproduce;
        case 1:
            return t->subcarrytime;
        case 2:
            return t->addbuildingproducecount;
        case 3:
            return t->addcarrycapacity;
        default:
            return 0;
    }
}

std::string TechFormats::Text(int32_t kind, int32_t value) {
    // Guards the index into flags, which is cast to an unsigned type and would otherwise run far
    // out of range for a negative kind.
    if (kind < 0 || kind > 3) return "";
    return FormatText(flags[static_cast<size_t>(kind)], value);
}

// Drops everything up to and including the first full-width comma: "A，B" becomes "B", and a text
// without one is returned whole. The comma takes several bytes in UTF-8, so its size is skipped
// rather than a single character.
std::string TechFormats::LastLevelDescription(const std::string& text) {
    static const std::string comma = "，";
    const size_t at = text.find(comma);
    return at == std::string::npos ? text : text.substr(at + comma.size());
}

// ---------------------------------------------------------------- the centre's panel

UI_build_TechCenter* UI_build_TechCenter::Instance() { return SoleInstance<UI_build_TechCenter>::Get(); }

void UI_build_TechCenter::Build(GameObject& root) {
    const Theme& th = Theme::Get();
    root.SetLayer(Layers::UI);
    root.AddComponent<RectTransform>()->Apply(Place::Fill());
    auto* panel = root.AddComponent<UI_build_TechCenter>();
    MakeImage(&root, "Dim", Place::Fill(), Color(0.03f, 0.05f, 0.06f, 0.6f));
    GameObject* p = MakePanel(&root, "Plate", Place::Center(1500, 900))->gameObject();
    Text* title = MakeText(p, "txtTitle", Place::TopStrip(70, 0, -12), "", th.titleSize, th.parchment);
    AddOutline(title);
    panel->txtTitle = title;
    panel->BtnClose =
        MakeButton(p, "BtnClose", Place::At(Anchor::TopRight, 80, 80, -12, -12), "X", "ui_round");

    RectTransform* tabs = MakeNode(p, "Togglegroup", Place::TopStrip(64, 40, -90));
    ToggleGroup* group = AddToggleGroup(tabs->gameObject());
    panel->Togglegroup = tabs->gameObject();
    // The position in toggles is the tab number that Awake binds to each listener. The tabs start
    // at 10, 290 and 570, each 260 wide.
    for (int i = 0; i < 3; ++i)
        panel->toggles.emplace_back(MakeToggle(tabs->gameObject(), "Tab" + std::to_string(i),
                                               Place::At(Anchor::Left, 260, 60, 10.0f + 280.0f * i), "",
                                               group));

    ScrollRect* list = MakeScrollList(p, "List", Place::Fill(30, 30, 30, 170), true, 10);  // below the tabs
    GameObject* grid = list->content->gameObject();
    panel->Grid = grid;

    // A row: 0 picture (0 frame, 1 holder > 0 icon), 1 the four slots, 2 Research, 3 name and "on study".
    GameObject* row = MakeImage(grid, "BuildItem", Place::Center(1400, 150), "ui_panel_dark")->gameObject();
    GameObject* pic = MakeNode(row, "pic", Place::At(Anchor::Left, 130, 130, 10))->gameObject();
    MakeImage(pic, "frame", Place::Fill(), "ui_panel");
    GameObject* holder = MakeNode(pic, "holder", Place::Fill(8))->gameObject();
    Image* icon = MakeImage(holder, "icon", Place::Fill(), "ui_icon_item");
    icon->preserveAspect = true;
    GameObject* slots = MakeNode(row, "techs", Place::At(Anchor::Left, 760, 120, 380))->gameObject();
    // Slots are 170 wide at steps of 190, so the fourth ends at 740 within the 760 of their
    // parent.
    for (int k = 0; k < 4; ++k) {
        Button* slot =
            MakeButton(slots, "slot" + std::to_string(k),
                       Place::At(Anchor::Left, 170, 110, 190.0f * static_cast<float>(k)), "", "ui_panel");
        // Buttons report clicks, but the hint must last as long as the press, so each slot also
        // gets a component that passes on down and up.
        slot->gameObject()->AddComponent<TechSlotPress>();
    }
    MakeButton(row, "BtnStudy", Place::At(Anchor::Right, 200, 80, -20), "", "ui_button_teal");
    GameObject* info = MakeNode(row, "info", Place::At(Anchor::Left, 220, 130, 150))->gameObject();
    MakeText(info, "name", Place::TopStrip(60), "", 30, th.parchment, Anchor::Left);
    MakeText(info, "onstudy", Place::BottomStrip(50), "", 24, th.brassLight, Anchor::Left);
    // This row is just the pattern for CloneRow and is never shown itself.
    row->SetActive(false);
    panel->BuildItem = row;

    // The hint: 0 name, 1 value, 2 description, 3.. one marker per kind.
    GameObject* hint = MakePanel(&root, "hintPrefab", Place::Center(520, 240), "ui_toast")->gameObject();
    MakeText(hint, "name", Place::TopStrip(50, 16, -10), "", 30, th.parchment);
    MakeText(hint, "value", Place::TopStrip(44, 16, -64), "", 28, th.brassLight);
    MakeText(hint, "desc", Place::Fill(16, 110, 16, 10), "", 24, th.textLight);
    // The markers lie on top of each other in one place; OnPointerDown shows the one that matches
    // the kind.
    for (int k = 0; k < 4; ++k)
        MakeImage(hint, "kind" + std::to_string(k), Place::At(Anchor::TopLeft, 40, 40, 12, -12),
                  "ui_info_new");
    hint->SetActive(false);
    panel->hintPrefab = hint;
}

void UI_build_TechCenter::Awake() {
    SoleInstance<UI_build_TechCenter>::Claim(this);
    Handle<UI_build_TechCenter> self(this);
    for (size_t p = 0; p < toggles.size(); ++p) {
        Toggle* t = toggles[p].Get();
        if (!t) continue;
        if (Text* label = FindIn<Text>(t->gameObject(), "Label"))
            label->SetText(Part("techcenter_tablabels", p));
        t->gameObject()->SetName(std::to_string(p));
        // Tabs start switched off without an event. Init turns the first one on once there are
        // rows to filter.
        t->SetIsOnWithoutNotify(false);
        const int32_t tab = static_cast<int32_t>(p);
        t->onValueChanged.AddListener([self, tab](bool on) {
            if (UI_build_TechCenter* panel = self.Get()) panel->OnValueChange(on, tab);
        });
    }
    SetText(txtTitle.Get(), Key("techcenter_title"));
}

void UI_build_TechCenter::Start() {
    if (GameObject* item = BuildItem.Get()) item->SetActive(false);
    Handle<UI_build_TechCenter> self(this);
    // Either button may be absent from the scene, and both do the same thing.
    for (Button* b : {BtnClose.Get(), btnClose_Back.Get()}) {
        if (!b) continue;
        b->onClick.AddListener([self] {
            if (UI_build_TechCenter* panel = self.Get()) panel->ClickClose();
        });
    }
    if (GameObject* prefab = hintPrefab.Get()) {
        // The hint hangs under the UI manager's object when there is one, outside this panel, and
        // otherwise under the panel itself.
        GameObject* uiRoot = UIManager::Instance() ? UIManager::Instance()->gameObject() : gameObject();
        GameObject* hint = GameObject::Instantiate(prefab, uiRoot);
        hint->SetName("HintIns");
        hint->SetActive(true);
        auto* group = hint->AddComponent<CanvasGroup>();
        // The hint is hidden by its alpha and stays active. It blocks no raycasts, so while it is
        // shown it does not cover the slot being pressed.
        group->alpha = 0;
        group->interactable = false;
        group->blocksRaycasts = false;
        HintIns = hint;
    }
    EventCenter::Broadcast(EventCenter::EventType::ChangeStructureState,
                           {EnumValue(GameConfig::SMALLTYPES::TechnologyCenter), 0});
}

void UI_build_TechCenter::OnDisable() {
    UIBase::OnDisable();
    // The hint may live outside the panel, so it does not go away with it and has to be destroyed
    // here.
    if (GameObject* hint = HintIns.Get()) GameObject::Destroy(hint);
    HintIns = nullptr;
}

// Builds the whole list afresh, on first opening and on every refresh. techList, techTypes,
// buildNames and TabList all share the row number as index, so they are renewed together.
void UI_build_TechCenter::Init(TechCenter* structure) {
    for (auto& row : TabList)
        if (GameObject* r = row.Get()) {
            // Old rows are hidden and renamed before being destroyed, so that one which lingers is
            // neither seen nor mistaken for a new row of the same name.
            r->SetActive(false);
            r->SetName("(old)");
            GameObject::Destroy(r);
        }
    TabList.clear();
    buildNames.clear();
    curStructure = structure;
    center = structure;
    techList = TechCenter::GetTechListForView();
    techTypes = TechCenter::GetTechTypes();
    GameObject* templateRow = BuildItem.Get();
    // Without a template row the list stays empty.
    for (size_t r = 0; r < techList.size() && templateRow; ++r) {
        GameObject* row = CloneRow(templateRow, "row" + std::to_string(r));
        if (!row) break;
        row->SetLocalScale({1, 1, 1});
        FillRow(row, r);
        TabList.emplace_back(row);
    }
    if (!toggles.empty())
        if (Toggle* first = toggles[0].Get()) {
            // The toggle is set silently and the filter called by hand, so it runs exactly once,
            // even if the first tab was already on. A refresh therefore shows the first tab's rows
            // again.
            first->SetIsOnWithoutNotify(true);
            OnValueChange(true, 0);
        }
    GameDataManager::SavePlayerData();
}

// Row r of techList holds four ids, with -1 for an empty slot. The picture and name come from the
// row's first known technology, the slots from the centre's research records.
void UI_build_TechCenter::FillRow(GameObject* row, size_t r) {
    TechCenter* centre = center.Get();
    const TechCenter::Row& ids = techList[r];
    GameObject* picture = Child(Child(Child(row, 0), 1), 0);
    GameObject* nameObj = Child(Child(row, 3), 0);
    const TechnologyTemplate* first = nullptr;
    // With ids {-1, 12, 13, -1} the row is named after 12. If 12 has no template, first stays null
    // and 13 is tried next.
    for (int32_t id : ids)
        if (id != -1 && !first) first = TechnologyTemplateManager::GetGameItemTemplate(id);
    if (first) {
        SetText(TextOf(nameObj), first->buildName());
        SetImage(picture, ResourcesManager::LoadIconSprite(first->icon));
    } else if (picture) {
        picture->SetActive(false);
    }
    // One name is added per row, even an empty one, because ClickStudy looks it up by row number.
    buildNames.push_back(TextOf(nameObj) ? TextOf(nameObj)->text() : "");
    GameObject* onStudy = Child(Child(row, 3), 1);
    SetText(TextOf(onStudy), Key("techcenter_onstudy"));
    bool studying = false;
    GameObject* slots = Child(row, 1);
    for (int k = 0; k < 4; ++k) {
        GameObject* slot = Child(slots, k);
        if (!slot) continue;
        const int32_t id = ids[static_cast<size_t>(k)];
        // A record is looked up only for a real id and a living centre; in the remaining cases the
        // slot is hidden.
        TechnologyInstance* tech = centre && id != -1 ? centre->GetTechnologyInstance(id) : nullptr;
        if (id != -1 && !tech)
            Log::Warning("technology centre: technology " + std::to_string(id) +
                         " has no research record (added to the data later?); its slot is hidden");
        slot->SetActive(tech != nullptr);
        if (!tech) continue;
        // The name gives OnPointerDown the technology's id. Renaming is harmless to the layout,
        // since slots are fetched by index.
        slot->SetName(std::to_string(id));
        const TechnologyTemplate* t = TechnologyTemplateManager::GetGameItemTemplate(tech->templateId);
        // At level 0 the template already carries a bonus that the player does not have yet, so 0
        // is shown.
        const int32_t value = tech->level == 0 ? 0 : TechFormats::Value(t, k);
        SetText(TextOf(Child(slot, 0)), TechFormats::Text(k, value));
        // One running research is enough to mark the entire row as on study.
        if (tech->upgradeSeconds > 0) {
            studying = true;
            if (MyTimer* timer = TechCenter::GetMyTimerByTechInsId(id)) {
                Handle<GameObject> label(onStudy);
                // When the research ends, the label disappears without rebuilding the row. The
                // label is held by handle, as a refresh may have destroyed it by then.
                timer->RegisterEndAction(Delegate<>::Lambda([label] {
                    if (GameObject* l = label.Get()) l->SetActive(false);
                }));
            }
        }
    }
    if (onStudy) onStudy->SetActive(studying);
    GameObject* study = Child(row, 2);
    SetText(TextOf(Child(study, 0)), Key("techcenter_study"));
    // Unlike the slots, this button carries the row number, which ClickStudy uses as an index into
    // techList.
    if (study) study->SetName(std::to_string(r));
    if (Button* b = study ? study->GetComponent<Button>() : nullptr) {
        b->onClick.RemoveAllListeners();
        Handle<UI_build_TechCenter> self(this);
        Handle<GameObject> target(study);
        b->onClick.AddListener([self, target] {
            if (UI_build_TechCenter* panel = self.Get()) panel->ClickStudy(target.Get());
        });
    }
}

void UI_build_TechCenter::RefreshUI() {
    // Once the centre is gone the list is left as it is.
    if (TechCenter* centre = center.Get()) Init(centre);
}

void UI_build_TechCenter::OnValueChange(bool isOn, int32_t tab) {
    // Switching tabs can report both the tab going off and the one coming on; only the latter
    // filters the rows.
    if (TabList.empty() || !isOn) return;
    int32_t type = 0;
    if (tab == 0)
        type = EnumValue(GameConfig::BUILDINGTYPE::Produce);
    else if (tab == 1)
        type = EnumValue(GameConfig::BUILDINGTYPE::Factory);
    else if (tab == 2)
        type = EnumValue(GameConfig::BUILDINGTYPE::Business);
    else
        return;
    // With types {Produce, Factory, Factory}, tab 1 shows rows 1 and 2. A row without a type is
    // hidden on every tab.
    for (size_t r = 0; r < TabList.size(); ++r)
        if (GameObject* row = TabList[r].Get()) row->SetActive(r < techTypes.size() && techTypes[r] == type);
}

void UI_build_TechCenter::ClickStudy(GameObject* button) {
    const int32_t r = IdOf(button);
    UIManager* ui = UIManager::Instance();
    // Rejects an unreadable name, which IdOf gives as -1, as well as a row number beyond the
    // current list.
    if (!ui || r < 0 || static_cast<size_t>(r) >= techList.size()) return;
    // The panel is opened before Instance is asked for, and Init then fills it with the chosen
    // row.
    ui->OpenUI(UI_build_TechCenter_study::UINAME);
    if (UI_build_TechCenter_study* study = UI_build_TechCenter_study::Instance())
        study->Init(static_cast<size_t>(r) < buildNames.size() ? buildNames[static_cast<size_t>(r)] : "",
                    techList[static_cast<size_t>(r)], center.Get());
}

// Shows the hint for a pressed slot. The kind is taken from the template itself, not from the
// slot's position.
void UI_build_TechCenter::OnPointerDown(GameObject* slot) {
    TechCenter* centre = center.Get();
    GameObject* hint = HintIns.Get();
    const TechnologyInstance* tech = centre ? centre->GetTechnologyInstance(IdOf(slot)) : nullptr;
    if (!hint || !tech) return;
    const TechnologyTemplate* t = TechnologyTemplateManager::GetGameItemTemplate(tech->templateId);
    if (!t) return;
    int32_t kind = 0;
    std::string value;
    // The first bonus that is not 0 decides the kind. The test uses the template's value even at
    // level 0, while the text shows 0: a template adding 2 to kind 2 gives kind 2 with the value 0
    // until it is researched.
    for (int32_t k = 0; k < 4; ++k)
        if (int32_t v = TechFormats::Value(t, k); v != 0) {
            kind = k;
            value = TechFormats::Text(k, tech->level == 0 ? 0 : v);
            break;
        }
    hint->SetPosition({static_cast<float>(Screen::width() / 2), static_cast<float>(Screen::height() / 2), 0});
    SetText(TextOf(Child(hint, 0)), t->nameingame());
    SetText(TextOf(Child(hint, 1)), value);
    SetText(TextOf(Child(hint, 2)), FormatText(t->descript(), value));
    // The markers are children 3 to 6, after the three texts. If no bonus was found, kind stays 0
    // and the value is empty.
    for (int32_t k = 0; k < 4; ++k)
        if (GameObject* marker = Child(hint, 3 + k)) marker->SetActive(k == kind);
    if (auto* group = hint->GetComponent<CanvasGroup>()) group->alpha = 1;
}

// Hides the hint by alpha alone, so the same object serves the next press.
void UI_build_TechCenter::OnPointerUp(GameObject*) {
    if (GameObject* hint = HintIns.Get())
        if (auto* group = hint->GetComponent<CanvasGroup>()) group->alpha = 0;
}

void UI_build_TechCenter::ClickClose() {
    // The centre checks its work state before the panel goes, as research may have been started or
    // finished from here.
    if (TechCenter* centre = center.Get()) centre->CheckWorkState();
    if (UIManager* ui = UIManager::Instance()) ui->CloseUI(UINAME);
}

void TechSlotPress::OnPointerDown(PointerEventData&) {
    // Passes on its own object, whose name is the technology's id.
    if (UI_build_TechCenter* panel = UI_build_TechCenter::Instance()) panel->OnPointerDown(gameObject());
}

void TechSlotPress::OnPointerUp(PointerEventData&) {
    if (UI_build_TechCenter* panel = UI_build_TechCenter::Instance()) panel->OnPointerUp(gameObject());
}

// ---------------------------------------------------------------- the study panel

UI_build_TechCenter_study* UI_build_TechCenter_study::Instance() {
    return SoleInstance<UI_build_TechCenter_study>::Get();
}

// Builds the four slots once; FillSlot later shows, hides and refills them without making new
// ones.
void UI_build_TechCenter_study::Build(GameObject& root) {
    const Theme& th = Theme::Get();
    root.SetLayer(Layers::UI);
    root.AddComponent<RectTransform>()->Apply(Place::Fill());
    auto* panel = root.AddComponent<UI_build_TechCenter_study>();
    MakeImage(&root, "Dim", Place::Fill(), Color(0.03f, 0.05f, 0.06f, 0.6f));
    GameObject* p = MakePanel(&root, "Plate", Place::Center(1400, 820))->gameObject();
    Text* title = MakeText(p, "TxtTitle", Place::TopStrip(70, 0, -12), "", th.titleSize, th.parchment);
    AddOutline(title);
    panel->TxtTitle = title;
    // A slot: 0 Research (1 price), 1 speed-up (0 text), 2 info (0 on study, 1 kind, 2 -, 3 duration,
    // 4 time left, 5 last level), 3 current value, 4 marker, 5 next value, 6 description.
    for (int k = 0; k < 4; ++k) {
        // Slots are 150 high at steps of 160, so they begin 100, 260, 420 and 580 below the top.
        // The last ends at 730 of 820, just above the Cancel button, whose top edge is 86 from the
        // bottom.
        GameObject* slot =
            MakeImage(p, "tech" + std::to_string(k),
                      Place::At(Anchor::Top, 1320, 150, 0, -100.0f - 160.0f * static_cast<float>(k)),
                      "ui_panel_dark")
                ->gameObject();
        Button* gold =
            MakeButton(slot, "BtnGold", Place::At(Anchor::Right, 200, 70, -20, 30), "", "ui_button_teal");
        MakeText(gold->gameObject(), "price", Place::Fill(), "", 26, th.brassLight);
        Button* speed =
            MakeButton(slot, "BtnSpeedUp", Place::At(Anchor::Right, 200, 70, -20, -40), "", "ui_button");
        (void)speed;
        GameObject* info = MakeNode(slot, "info", Place::At(Anchor::Left, 300, 140, 20))->gameObject();
        MakeText(info, "onstudy", Place::At(Anchor::TopLeft, 300, 30, 0, 0), "", 22, th.brassLight,
                 Anchor::Left);
        MakeText(info, "kind", Place::At(Anchor::TopLeft, 300, 36, 0, -30), "", 28, th.parchment,
                 Anchor::Left);
        // An empty node that holds child index 2, so that the duration stays at 3 and the texts
        // after it at 4 and 5.
        MakeNode(info, "spacer", Place::At(Anchor::TopLeft, 1, 1));
        MakeText(info, "duration", Place::At(Anchor::TopLeft, 300, 30, 0, -70), "", 24, th.textLight,
                 Anchor::Left);
        // Shares its place with the duration, as FillSlot never shows both.
        MakeText(info, "timeleft", Place::At(Anchor::TopLeft, 300, 30, 0, -70), "", 24, th.brassLight,
                 Anchor::Left);
        MakeText(info, "full", Place::At(Anchor::TopLeft, 300, 30, 0, -104), "", 24, th.brassLight,
                 Anchor::Left);
        MakeText(slot, "current", Place::At(Anchor::Left, 140, 50, 340), "", 30, th.textLight);
        MakeImage(slot, "arrow", Place::At(Anchor::Left, 40, 40, 490), "ui_info_new");
        MakeText(slot, "next", Place::At(Anchor::Left, 140, 50, 540), "", 30, th.brassLight);
        MakeText(slot, "desc", Place::At(Anchor::Left, 380, 120, 690), "", 24, th.parchment, Anchor::Left);
        panel->Teches[static_cast<size_t>(k)] = slot;
    }
    panel->BtnCancel = MakeButton(p, "BtnCancel", Place::At(Anchor::Bottom, 240, 70, 0, 16), "", "ui_button");
}

void UI_build_TechCenter_study::Awake() { SoleInstance<UI_build_TechCenter_study>::Claim(this); }

void UI_build_TechCenter_study::Start() {
    Handle<UI_build_TechCenter_study> self(this);
    for (Button* b : {BtnCancel.Get(), btnClose_Back.Get()}) {
        if (!b) continue;
        b->onClick.AddListener([self] {
            if (UI_build_TechCenter_study* panel = self.Get()) panel->ClickCancel();
        });
    }
    if (Button* cancel = BtnCancel.Get()) LabelOf(cancel)->SetText(TextConstant::commonbtn_cancel());
}

void UI_build_TechCenter_study::Init(const std::string& buildName, const TechCenter::Row& teches,
                                     TechCenter* centre) {
    // FillSlot adds the buttons again, so without clearing, each refill would lengthen both lists.
    upgradeEndNeedShowGoldBtns.clear();
    upgradeRmwBtns.clear();
    // Refill passes the panel's own members in here, so these lines may assign a value to itself.
    // Clearing the members beforehand would lose the row.
    buildingName = buildName;
    techesIns = teches;
    techCenter = centre;
    SetText(TxtTitle.Get(), buildName);
    // Comes last, because FillSlot reads the ids and the centre stored above.
    for (size_t k = 0; k < Teches.size(); ++k) FillSlot(k);
}

// Fills slot k from its technology's record and can be called repeatedly. It shows one of three
// states: idle with the price and duration, running with the speed-up and the time left, or last
// level with neither.
void UI_build_TechCenter_study::FillSlot(size_t k) {
    GameObject* slot = Teches[k].Get();
    if (!slot) return;
    GameObject* info = Child(slot, 2);
    SetText(TextOf(Child(info, 0)), Key("techcenter_onstudy"));
    SetText(TextOf(Child(info, 1)), Part("techcenter_techlabels", k));
    SetText(TextOf(Child(info, 5)), Key("techcenter_fullhint"));
    const int32_t id = techesIns[k];
    TechCenter* centre = techCenter.Get();
    TechnologyInstance* tech = centre && id != -1 ? centre->GetTechnologyInstance(id) : nullptr;
    if (id != -1 && !tech)
        Log::Warning("technology centre: technology " + std::to_string(id) +
                     " has no research record (added to the data later?); its slot is hidden");
    // No id, no centre or no record all hide the slot, and nothing below runs for it.
    slot->SetActive(tech != nullptr);
    if (!tech) return;
    const int32_t kind = static_cast<int32_t>(k);
    const TechnologyTemplate* current = TechnologyTemplateManager::GetGameItemTemplate(tech->templateId);
    // A null next stands for the last level in everything that follows.
    const TechnologyTemplate* next = NextOf(current);
    const int32_t value = tech->level == 0 ? 0 : TechFormats::Value(current, kind);
    const std::string desc = Key(TechFormats::descKeys[k]);
    if (!next) {
        // At the last level there is nothing to announce, so the text loses its first clause and
        // shows the value already reached instead of the next one.
        SetText(TextOf(Child(slot, 6)), FormatText(TechFormats::LastLevelDescription(desc), value));
    } else {
        const int32_t nextValue = TechFormats::Value(next, kind);
        SetText(TextOf(Child(slot, 6)), FormatText(desc, nextValue));
        SetText(TextOf(Child(slot, 5)), TechFormats::Text(kind, nextValue));
    }
    SetActive(Child(slot, 4), next != nullptr);
    SetActive(Child(slot, 5), next != nullptr);
    SetText(TextOf(Child(slot, 3)), TechFormats::Text(kind, value));

    Handle<UI_build_TechCenter_study> self(this);
    GameObject* goldObj = Child(slot, 0);
    if (Button* gold = goldObj ? goldObj->GetComponent<Button>() : nullptr) {
        // The same field that ClickGold charges, so the price on the button is the price paid.
        SetText(TextOf(Child(goldObj, 1)), current ? current->pricecount : 0);
        // Hidden while this technology is running or the centre allows no upgrade. ClickGold tests
        // the same conditions again.
        goldObj->SetActive(next && centre->CanUpgrade(id) && tech->upgradeSeconds == 0);
        goldObj->SetName(std::to_string(id));
        // The button is reused on each refill; without this, a second fill would make one tap call
        // ClickGold twice.
        gold->onClick.RemoveAllListeners();
        Handle<GameObject> target(goldObj);
        gold->onClick.AddListener([self, target] {
            if (UI_build_TechCenter_study* panel = self.Get()) panel->ClickGold(target.Get());
        });
        upgradeEndNeedShowGoldBtns.emplace_back(gold);
    }
    GameObject* speedObj = Child(slot, 1);
    if (Button* speed = speedObj ? speedObj->GetComponent<Button>() : nullptr) {
        SetText(TextOf(Child(speedObj, 0)), TextConstant::common_speeduptext().value_or(""));
        // Needs a running research, whereas the price button needs an idle one, so the two are not
        // shown together.
        speedObj->SetActive(next && tech->upgradeSeconds > 0);
        speedObj->SetName(std::to_string(id));
        speed->onClick.RemoveAllListeners();
        Handle<GameObject> target(speedObj);
        speed->onClick.AddListener([self, target] {
            if (UI_build_TechCenter_study* panel = self.Get()) panel->ClickSpeedUp(target.Get());
        });
        upgradeRmwBtns.emplace_back(speed);
    }
    SetActive(Child(info, 0), false);
    GameObject* duration = Child(info, 3);
    GameObject* left = Child(info, 4);
    if (!next) {
        SetActive(duration, false);
        SetActive(left, false);
    } else {
        // An unresearched technology takes its duration from its own template, and one at level 1
        // or higher from the next template.
        const TechnologyTemplate* source = tech->level == 0 ? current : next;
        // Time left goes before the full duration: with 45 seconds still to run of 60, the slot
        // shows 45.
        const int32_t t = tech->upgradeSeconds > 0 ? tech->upgradeSeconds : (source ? source->mergetime : 0);
        SetText(TextOf(duration), GetTime(t));
        SetText(TextOf(left), GetTime(t));
        SetActive(duration, tech->upgradeSeconds == 0);
        SetActive(left, tech->upgradeSeconds > 0);
    }
    if (tech->upgradeSeconds > 0)
        if (MyTimer* timer = TechCenter::GetMyTimerByTechInsId(id)) {
            // Refilling would otherwise stack another pair of actions on the same timer. This also
            // removes the list's action that hides its on-study label; the refresh in ClickCancel
            // registers it again.
            timer->ClearAllActions();
            timer->RegisterRunningAction(this, &UI_build_TechCenter_study::RefreshTimes);
            // When the research ends the whole panel is refilled, because the level, the price and
            // the buttons of other slots may have changed.
            timer->RegisterEndAction(this, &UI_build_TechCenter_study::Refill);
        }
    SetActive(Child(info, 5), next == nullptr);
}

// Called by the running timer; it rewrites just the time left of running slots and leaves the
// buttons and listeners alone.
void UI_build_TechCenter_study::RefreshTimes() {
    TechCenter* centre = techCenter.Get();
    if (!centre) return;
    for (size_t k = 0; k < Teches.size(); ++k) {
        const TechnologyInstance* tech =
            techesIns[k] != -1 ? centre->GetTechnologyInstance(techesIns[k]) : nullptr;
        if (tech && tech->upgradeSeconds > 0)
            SetText(TextOf(Child(Child(Teches[k].Get(), 2), 4)), GetTime(tech->upgradeSeconds));
    }
}

void UI_build_TechCenter_study::Refill() { Init(buildingName, techesIns, techCenter.Get()); }

void UI_build_TechCenter_study::ClickGold(GameObject* button) {
    TechCenter* centre = techCenter.Get();
    PlayerData* player = GameMain::player.get();
    const int32_t id = IdOf(button);
    TechnologyInstance* tech = centre ? centre->GetTechnologyInstance(id) : nullptr;
    const TechnologyTemplate* current =
        tech ? TechnologyTemplateManager::GetGameItemTemplate(tech->templateId) : nullptr;
    if (!player || !current) return;
    // Only an idle technology below its last level of an idle set is researched.
    if (!NextOf(current) || tech->upgradeSeconds > 0 || !centre->CanUpgrade(id)) return;
    // Having exactly the price is enough: 500 coins buy a research for 500.
    if (player->goldCoin < current->pricecount) {
        Toast(TextConstant::NotEnoughCoin().value_or(""));
        return;
    }
    // Coins are taken and the research started before Refill, so the slot already shows it
    // running, and the save at the end holds both changes.
    player->DelGoldCoin(current->pricecount);
    centre->StartUpgradeTech(id);
    curUpgradeTechIns = id;
    Refill();
    GameDataManager::SavePlayerData();
}

void UI_build_TechCenter_study::ClickSpeedUp(GameObject* button) {
    TechCenter* centre = techCenter.Get();
    const int32_t id = IdOf(button);
    const TechnologyInstance* tech = centre ? centre->GetTechnologyInstance(id) : nullptr;
    UI_build_submenu_speedup* dialog = UI_build_submenu_speedup::Instance();
    // A research that ended before the tap offers nothing to buy, so no dialog opens.
    if (!tech || !dialog || tech->upgradeSeconds <= 0) return;
    // The tapped research is the one paid for.
    curUpgradeTechIns = id;
    // The dialog can outlast both this panel and the centre, so its callbacks hold handles to
    // them.
    Handle<UI_build_TechCenter_study> self(this);
    Handle<TechCenter> where(centre);
    dialog->Open(
        GameConfig::DIAMONDID, TechCenter::SpeedUpCost(tech->upgradeSeconds), Key("techspeeduphint"),
        [self] {
            if (UI_build_TechCenter_study* panel = self.Get()) panel->FinishUpgrade();
        },
        [where, id] {
            // Still running when OK is pressed: a research that ended meanwhile is not bought.
            TechCenter* c = where.Get();
            const TechnologyInstance* t = c ? c->GetTechnologyInstance(id) : nullptr;
            return t && t->upgradeSeconds > 0;
        });
}

// Runs when the speed-up dialog is accepted, for the id that ClickSpeedUp stored.
void UI_build_TechCenter_study::FinishUpgrade() {
    TechCenter* centre = techCenter.Get();
    if (!centre || curUpgradeTechIns == -1) return;
    // If the research could not be finished, there is no message, no refill and no save.
    if (!TechCenter::FinishResearch(centre->Data(), curUpgradeTechIns)) return;
    // Looked up after finishing, so the message goes by the template the record has now.
    const TechnologyInstance* tech = centre->GetTechnologyInstance(curUpgradeTechIns);
    const TechnologyTemplate* now =
        tech ? TechnologyTemplateManager::GetGameItemTemplate(tech->templateId) : nullptr;
    if (UI_hint_common* hint = UI_hint_common::Instance(); hint && now)
        hint->Show(FormatText(Key("techcompletehint"), now->buildName()), {}, {}, {});
    Refill();
    GameDataManager::SavePlayerData();
}

void UI_build_TechCenter_study::ClickCancel() {
    if (UIManager* ui = UIManager::Instance()) ui->CloseUI(UINAME);
    // Levels and timers may have changed while this panel was open, so the list behind it is
    // rebuilt.
    if (UI_build_TechCenter* panel = UI_build_TechCenter::Instance()) panel->RefreshUI();
}
