/*
 * Lists the player's buildings by tab and jumps to the one that is tapped. Start wires the toggles
 * and calls Init, which creates a pool of rows and shows tab 0; each tab change runs
 * OnValueChange, which gathers and sorts the buildings and refills the rows. allItems and
 * rowInsIds are parallel arrays, so a row's index leads to the building it shows at that moment. A
 * tap passes that instance id to ClickStructure, which scrolls the map, moves the selection and
 * closes the panel.
 */
#include "panels/UI_BuildingNav.h"

#include <algorithm>

#include "army/HeroData.h"
#include "city/MapBuildingManager.h"
#include "city/MapControl.h"
#include "city/Structure.h"
#include "city/StructureData.h"
#include "core/GameDataManager.h"
#include "core/GameMain.h"
#include "core/TextFormat.h"
#include "core/ui/UIManager.h"
#include "data/BuildingTemplate.h"
#include "data/GameConfig.h"
#include "data/TextConstant.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/SoleInstance.h"
#include "engine/ui/Builder.h"

using namespace engine;
using namespace engine::ui;
using BT = GameConfig::BUILDINGTYPE;

namespace {

// A key without a text gives an empty string, so a label goes blank instead of failing.
std::string Key(const std::string& key) { return TextConstant::Text(key).value_or(""); }

// Gives -1 for a building without a template, and InTab is written on the assumption that no tab
// matches it.
int32_t TypeOf(const StructureData& b) {
    const BuildingTemplate* t = b.GetBuildingTemplate();
    return t ? t->buildingType : -1;
}

bool InTab(const StructureData& b, int32_t tab) {
    const int32_t type = TypeOf(b);
    switch (tab) {
        case 0:
            return type == EnumValue(BT::Produce);
        case 1:
            return type == EnumValue(BT::Factory);
        case 2:
            return type == EnumValue(BT::Business);
        // The fourth tab gathers two building types; the other three take one each.
        case 3:
            return type == EnumValue(BT::BaseBuilding) || type == EnumValue(BT::Military);
        default:
            return false;
    }
}

}  // namespace

UI_BuildingNav* UI_BuildingNav::Instance() { return SoleInstance<UI_BuildingNav>::Get(); }

void UI_BuildingNav::Build(GameObject& root) {
    const Theme& th = Theme::Get();
    root.SetLayer(Layers::UI);
    root.AddComponent<RectTransform>()->Apply(Place::Fill());
    auto* nav = root.AddComponent<UI_BuildingNav>();
    MakeImage(&root, "Dim", Place::Fill(), Color(0.03f, 0.05f, 0.06f, 0.45f));
    GameObject* p = MakePanel(&root, "Body", Place::At(Anchor::Right, 760, 940, -40))->gameObject();
    Text* title = MakeText(p, "txtTitle", Place::TopStrip(70, 0, -12), "", th.titleSize, th.parchment);
    AddOutline(title);
    nav->txtTitle = title;
    nav->BtnCloseBack =
        MakeButton(p, "BtnCloseBack", Place::At(Anchor::TopRight, 80, 80, -10, -10), "X", "ui_round");
    RectTransform* tabs = MakeNode(p, "toggleGroup", Place::TopStrip(64, 20, -90));
    ToggleGroup* group = AddToggleGroup(tabs->gameObject());
    nav->toggleGroup = tabs->gameObject();
    // The toggles are made without an initial choice, and Init later switches on the first one.
    for (int i = 0; i < 4; ++i)
        nav->toggles.emplace_back(MakeToggle(tabs->gameObject(), std::to_string(i),
                                             Place::At(Anchor::Left, 170, 60, 6.0f + 180.0f * i), "", group));
    ScrollRect* list = MakeScrollList(p, "List", Place::Fill(20, 20, 20, 170), true, 8);  // below the tabs
    nav->scroll = list;
    GameObject* content = list->content->gameObject();
    nav->List = content;
    // A row: 0 running, 1 stopped, 2 hero working, 3 hero tired, 4 no hero, 5 the name.
    Button* row = MakeButton(content, "navItem", Place::Center(700, 84), "", "ui_panel_dark");
    GameObject* r = row->gameObject();
    if (Text* label = LabelOf(row)) GameObject::DestroyImmediate(label->gameObject());
    const char* signs[5][2] = {{"run", "ui_nav_run"},
                               {"stop", "ui_nav_stop"},
                               {"heroWork", "ui_nav_hero"},
                               {"heroTired", "ui_nav_tired"},
                               {"noHero", "ui_nav_nohero"}};
    // Signs 0 and 1 share one position and signs 2 to 4 share another, because FillRow shows at
    // most one of each set. FillRow addresses them by child index, so this order and the name as
    // child 5 must stay.
    for (int k = 0; k < 5; ++k) {
        Image* sign =
            MakeImage(r, signs[k][0], Place::At(Anchor::Right, 56, 56, k < 2 ? -20.0f : -90.0f), signs[k][1]);
        sign->raycastTarget = false;
    }
    MakeText(r, "name", Place::Fill(24, 0, 170, 0), "", 30, th.textLight, Anchor::Left);
    r->SetActive(false);
    nav->navItem = r;
}

void UI_BuildingNav::Awake() { SoleInstance<UI_BuildingNav>::Claim(this); }

void UI_BuildingNav::Start() {
    if (GameObject* item = navItem.Get()) item->SetActive(false);
    const auto labels = TextConstant::SplitAtCommas(Key("nav_tablabels"));
    Handle<UI_BuildingNav> self(this);
    for (size_t i = 0; i < toggles.size(); ++i) {
        Toggle* t = toggles[i].Get();
        if (!t) continue;
        std::vector<Text*> texts;
        t->gameObject()->GetComponentsInChildren<Text>(texts, true);
        for (Text* text : texts) text->SetText(i < labels.size() ? labels[i] : "");
        // The state is reset without an event, so wiring the toggles can't trigger a refill before
        // Init.
        t->SetIsOnWithoutNotify(false);
        const int32_t tab = static_cast<int32_t>(i);
        t->onValueChanged.AddListener([self, tab](bool on) {
            if (UI_BuildingNav* nav = self.Get()) nav->OnValueChange(on, tab);
        });
    }
    // Either close button may be absent, so each is tested before it gets a listener.
    for (Button* b : {BtnCloseBack.Get(), btnClose_Back.Get()})
        if (b)
            b->onClick.AddListener([self] {
                if (UI_BuildingNav* nav = self.Get()) nav->Click_Close();
            });
    SetText(txtTitle.Get(), Key("nav_title"));
    Init();
}

// Adds one row to the pool and returns null when there is no template or the clone fails, which
// the calling loops use as their stop signal.
GameObject* UI_BuildingNav::MakeRow() {
    GameObject* templ = navItem.Get();
    GameObject* row = templ ? CloneRow(templ, "item" + std::to_string(allItems.size())) : nullptr;
    if (!row) return nullptr;
    row->SetLocalScale({1, 1, 1});
    row->SetActive(true);
    // The index is taken before the row is added, so it is the row's own slot. Both arrays grow
    // together here, and -1 marks a row that shows no building yet.
    const size_t index = allItems.size();
    allItems.emplace_back(row);
    rowInsIds.push_back(-1);
    if (Button* b = row->GetComponent<Button>()) {
        Handle<UI_BuildingNav> self(this);
        // The row acts for whatever building it shows when tapped.
        b->onClick.AddListener([self, index] {
            UI_BuildingNav* nav = self.Get();
            if (nav && index < nav->rowInsIds.size()) nav->ClickStructure(nav->rowInsIds[index]);
        });
    }
    return row;
}

void UI_BuildingNav::Init() {
    needShowBuildings.clear();
    // The pool is filled up to kRows the first time. Later calls find enough rows and only hide
    // them, because rows are reused and not destroyed.
    if (allItems.size() < static_cast<size_t>(kRows)) {
        while (allItems.size() < static_cast<size_t>(kRows))
            if (!MakeRow()) break;
    } else {
        for (auto& row : allItems)
            if (GameObject* r = row.Get()) r->SetActive(false);
    }
    // The toggles are set silently and the tab is filled by the direct call below, so the list is
    // built once and not again by an event.
    for (size_t i = 0; i < toggles.size(); ++i)
        if (Toggle* t = toggles[i].Get()) t->SetIsOnWithoutNotify(i == 0);
    OnValueChange(true, 0);
}

// Returns the tab's buildings in display order. The result shares ownership of the records, so
// they stay valid while the panel holds the list.
std::vector<std::shared_ptr<StructureData>> UI_BuildingNav::BuildingsOfTab(int32_t tab) {
    std::vector<std::shared_ptr<StructureData>> list;
    std::shared_ptr<StructureData> hall;
    for (const auto& b : GameDataManager::buildings()) {
        if (!b) continue;
        if (b->GetBuildingTemplate() &&
            b->GetBuildingTemplate()->smallType == EnumValue(GameConfig::SMALLTYPES::TownHall)) {
            // The town hall is set aside before the tab test, so it takes no part in sorting and
            // can't appear twice when it is put at the front.
            hall = b;
            continue;
        }
        if (InTab(*b, tab)) list.push_back(b);
    }
    auto key = [](const std::shared_ptr<StructureData>& b) {
        const BuildingTemplate* t = b->GetBuildingTemplate();
        return std::make_pair(t ? t->smallType : 0, t ? t->nextLevelId : 0);
    };
    // Tabs 0 to 2 group by smallType and put the highest level first: (type 4, level 2), (4, 5),
    // (3, 1) becomes (3, 1), (4, 5), (4, 2). The other branch orders by descending nextLevelId,
    // then by ascending level.
    if (tab <= 2) {
        std::stable_sort(list.begin(), list.end(), [&](const auto& a, const auto& b) {
            if (key(a).first != key(b).first) return key(a).first < key(b).first;
            return a->level > b->level;
        });
    } else {
        std::stable_sort(list.begin(), list.end(), [&](const auto& a, const auto& b) {
            if (key(a).second != key(b).second) return key(a).second > key(b).second;
            return a->level < b->level;
        });
        // The town hall heads the civic tab, when there is one.
        if (hall) list.insert(list.begin(), hall);
    }
    return list;
}

// Numbers a building within its kind, as in "Name(2) ". The level is added unless the template is
// at level 1 with no next level, where it would carry no information.
std::string UI_BuildingNav::RowName(const StructureData& b, int32_t n) {
    const BuildingTemplate* t = b.GetBuildingTemplate();
    const std::string name = (t ? t->GetName() : std::string()) + "(" + std::to_string(n) + ") ";
    if (!t || (t->Level == 1 && t->nextLevelId == -1)) return name;
    return FormatText(Key("nav_buildname"), name, t->Level);
}

// Refills the rows for a tab; the event of the tab being switched off is ignored.
void UI_BuildingNav::OnValueChange(bool isOn, int32_t tab) {
    if (!isOn) return;
    // Counting starts again for every fill. Without this, the numbers in the names would continue
    // from the previous tab.
    buildShowIds.clear();
    needShowBuildings = BuildingsOfTab(tab);
    // The pool grows to fit the longest list seen so far: with 12 rows and 15 buildings, three are
    // added. The break prevents an endless loop when a row can't be made.
    while (allItems.size() < needShowBuildings.size())
        if (!MakeRow()) break;
    for (size_t i = 0; i < allItems.size(); ++i) {
        GameObject* row = allItems[i].Get();
        if (!row) continue;
        const bool shown = i < needShowBuildings.size();
        row->SetActive(shown);
        // Surplus rows go back to -1 as they are hidden, so no old instance id stays attached to
        // them.
        rowInsIds[i] = shown ? needShowBuildings[i]->instanceId : -1;
        if (shown) FillRow(i, *needShowBuildings[i]);
    }
    if (ScrollRect* s = scroll.Get()) s->SetVerticalNormalizedPosition(1);
}

void UI_BuildingNav::FillRow(size_t i, const StructureData& b) {
    GameObject* row = allItems[i].Get();
    const BuildingTemplate* t = b.GetBuildingTemplate();
    // The map entry starts at 0, so the first building of a kind becomes number 1. Rows must be
    // filled in list order for the numbers to rise down the list; buildings without a template
    // share the key -1.
    const int32_t n = ++buildShowIds[t ? t->smallType : -1];
    SetText(row->GetChild(5), RowName(b, n));
    const int32_t type = TypeOf(b);
    // Types 1 to 3 show a running or stopped sign, and only 2 and 3 show a hero sign as well. For
    // any other type all five signs are off.
    const bool producing = type >= 1 && type <= 3;
    const bool working = type == 2 || type == 3;
    SetActive(row->GetChild(0), producing && b.produceState == Structure::PRODUCESTATE_RUN);
    SetActive(row->GetChild(1), producing && b.produceState != Structure::PRODUCESTATE_RUN);
    // A hero is looked up only when one is assigned and a player exists. A lookup that finds
    // nobody is shown as tired, the same as a hero with strength 0, so exactly one hero sign is
    // lit for types 2 and 3.
    std::shared_ptr<HeroData> hero = working && b.EnterHeroInsId != -1 && GameMain::player
                                         ? GameMain::player->GetHero(b.EnterHeroInsId)
                                         : nullptr;
    SetActive(row->GetChild(4), working && b.EnterHeroInsId == -1);
    SetActive(row->GetChild(2), working && b.EnterHeroInsId != -1 && hero && hero->strength > 0);
    SetActive(row->GetChild(3), working && b.EnterHeroInsId != -1 && !(hero && hero->strength > 0));
}

void UI_BuildingNav::ClickStructure(int32_t insId) {
    UIManager* ui = UIManager::Instance();
    if (ui) ui->DelayClick();
    Structure* s = GameDataManager::GetStructureByInsId(insId);
    // The building may have been removed since the list was filled, so the id is resolved at the
    // moment of the tap. When nothing is found, the stale list is closed.
    if (!s) {
        engine::Log::Warning("navigator: building " + std::to_string(insId) +
                             " is gone; the navigator closes");
        if (ui) ui->CloseUI(UINAME);
        return;
    }
    // The flag is raised before the scroll starts and lowered by the callback passed along with
    // it.
    MapBuildingManager::Instance().IsDragMap = true;
    if (GameMain* main = GameMain::Instance())
        main->MoveMap2ScreenCenter(s->Data().mapX, s->Data().mapY,
                                   [] { MapBuildingManager::Instance().IsDragMap = false; });
    MapControl& control = MapControl::Instance();
    // Focus is taken from the old selection before the new one is stored. If the same building is
    // tapped again, it loses focus here and regains it below.
    if (Structure* selected = control.CurrentSelBuild()) selected->SetFocus(false);
    control.CurrentSelBuild(s);
    s->SetFocus(true);
    if (ui) ui->CloseUI(UINAME);
}

void UI_BuildingNav::Click_Close() {
    if (UIManager* ui = UIManager::Instance()) ui->CloseUI(UINAME);
}
