/*
 * Builds the construction menu as a node tree, fills its cards for one tab at a time, and turns
 * the selected card into a building being placed on the map. Build creates the nodes and stores
 * handles, Awake and Start add texts and listeners, and a tab event then runs ChooseType, which
 * orders the kinds, clones the hidden card and selects the first. The shared state is buildTemps
 * with houseIndex: a card's name is its index in buildTemps, so the list and the cards must be
 * rebuilt together. ClickCreate reads that pair, checks the conditions and hands over to the
 * placement toolbar.
 */
#include "panels/UI_BuildingList.h"

#include <algorithm>

#include "city/BuildControl.h"
#include "city/BuildingActions.h"
#include "city/MapBuildingManager.h"
#include "city/MapControl.h"
#include "city/Structure.h"
#include "core/GameDataManager.h"
#include "core/GameMain.h"
#include "core/LocalDataManager.h"
#include "core/ResourcesManager.h"
#include "core/TextFormat.h"
#include "core/ui/UIManager.h"
#include "data/BuildingTemplate.h"
#include "data/GameConfig.h"
#include "data/GameItemTemplate.h"
#include "data/TextConstant.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/SoleInstance.h"
#include "engine/ui/Builder.h"
#include "engine/ui/RichText.h"
#include "mainscreen/UI_Guide.h"
#include "mainscreen/UI_MainMenu_Bottom.h"
#include "panels/UI_BuildingOption.h"

using namespace engine;
using namespace engine::ui;

namespace {

constexpr float kCardWidth = 300;
constexpr float kCardHeight = 540;

// A missing guide panel counts as no guide running, so ClickCreate then applies its normal checks.
bool GuideRuns() {
    UI_Guide* guide = UI_Guide::Instance();
    return guide && guide->isGuide;
}

// Turns an absent text into an empty string, so labels go blank instead of failing on an empty
// optional.
std::string Key(const std::optional<std::string>& text) { return text.value_or(""); }

// One line of the card's bonus group: label, icon, value.
GameObject* BonusLine(GameObject* parent, const std::string& name, float y) {
    const Theme& th = Theme::Get();
    RectTransform* line = MakeNode(parent, name, Place::Center(270, 40, 0, y));
    GameObject* l = line->gameObject();
    MakeText(l, "label", Place::Fill(0, 0, 150, 0), "", 22, th.textLight, Anchor::Left);
    Image* icon = MakeImage(l, "icon", Place::At(Anchor::Right, 36, 36, -90), "ui_info_prosperity");
    icon->raycastTarget = false;
    icon->preserveAspect = true;
    MakeText(l, "value", Place::At(Anchor::Right, 86, 40), "", 22, th.brassLight, Anchor::Left);
    return l;
}

// A cost cell: child 0 icon, child 1 name, child 2 amount.
void CostCell(GameObject* parent, int index) {
    // FillCostCell reaches these three children by index, so their creation order is part of the
    // contract. A node added before any of them would shift the amount into the wrong slot.
    const Theme& th = Theme::Get();
    RectTransform* cell = MakeNode(parent, "cell" + std::to_string(index), Place::Center(130, 36));
    GameObject* c = cell->gameObject();
    Image* icon = MakeImage(c, "icon", Place::At(Anchor::Left, 30, 30), "ui_icon_item");
    icon->raycastTarget = false;
    icon->preserveAspect = true;
    MakeText(c, "name", Place::Fill(34, 0, 44, 0), "", 18, th.textLight, Anchor::Left);
    Text* amount =
        MakeText(c, "amount", Place::At(Anchor::Right, 48, 36), "", 20, th.textLight, Anchor::Right);
    AddOutline(amount);
}

// Builds the one card that ChooseType clones. FillCard finds the parts again by path, such as
// "bonus/main/value", so renaming a node here without changing the path there leaves that part
// unfilled with no error.
GameObject* CardTemplate(GameObject* parent) {
    const Theme& th = Theme::Get();
    Button* card =
        MakeButton(parent, "CardTemplate", Place::Center(kCardWidth, kCardHeight), "", "ui_panel_dark");
    GameObject* c = card->gameObject();
    // The button comes with its own label, which the card doesn't use because it has separate
    // title texts.
    if (Text* label = LabelOf(card)) GameObject::DestroyImmediate(label->gameObject());
    Image* border = MakeImage(c, "updat_present_panel", Place::Fill(-8), "ui_frame");
    // The decorations lie over the card's button, so they are kept out of hit testing and a tap
    // anywhere on the card still reaches the button.
    border->raycastTarget = false;
    border->gameObject()->SetActive(false);
    Image* picture = MakeImage(c, "picture", Place::At(Anchor::Top, 200, 170, 0, -60), "ui_icon_item");
    picture->raycastTarget = false;
    picture->preserveAspect = true;
    MakeText(c, "title_name", Place::At(Anchor::Top, 280, 44, 0, -10), "", 28, th.textDark);
    MakeText(c, "title_count", Place::At(Anchor::Top, 280, 36, 0, -232), "", 24, th.textDark);
    RectTransform* bonus = MakeNode(c, "bonus", Place::At(Anchor::Top, 280, 90, 0, -272));
    BonusLine(bonus->gameObject(), "main", 22);
    BonusLine(bonus->gameObject(), "soldier", -22);
    GridLayoutGroup* properties =
        MakeGrid(c, "Properties", Place::At(Anchor::Bottom, 280, 130, 0, 14), {134, 38}, {6, 4}, 2);
    // The number of cells made here and the size of the cost table in FillCard both come from
    // kCostCells, which keeps them in step.
    for (int i = 0; i < UI_BuildingList::kCostCells; ++i) CostCell(properties->gameObject(), i);
    Image* mask = MakeImage(c, "mask", Place::Fill(), Color(0.05f, 0.06f, 0.07f, 0.55f));
    mask->raycastTarget = false;
    mask->gameObject()->SetActive(false);
    Image* blue = MakeImage(c, "bluepoint", Place::At(Anchor::TopRight, 36, 36, -6, -6), "ui_info_new");
    blue->raycastTarget = false;
    blue->gameObject()->SetActive(false);
    return c;
}

// Does nothing when the object is null or the path has no match, so callers can pass a handle's
// result straight in, as Click_ChooseHouse does with the last selected card.
void SetChildActive(GameObject* obj, const std::string& path, bool active) {
    if (GameObject* c = obj ? obj->Find(path) : nullptr) c->SetActive(active);
}

// The player's own amount of a cost, as the cards compare it.
int32_t OwnAmount(int32_t itemId) {
    PlayerData* player = GameMain::player.get();
    if (!player) return 0;
    if (itemId == GameConfig::GOLDCOINID) return player->goldCoin;
    if (itemId == GameConfig::DIAMONDID) return player->diamond;
    if (itemId == GameConfig::STEAMID) return player->SteamValue();
    if (itemId == GameConfig::WATERID) return player->WaterValue();
    return player->bag.GetItemCountByTemplateId(itemId);
}

// Reaching the needed level is enough: at hall level 4 a kind that needs 4 is open, while one that
// needs 5 is locked.
bool IsLocked(const BuildingTemplate& t, int32_t hallLevel) { return hallLevel < t.needCitycenterLevel; }

}  // namespace

UI_BuildingList* UI_BuildingList::Instance() { return SoleInstance<UI_BuildingList>::Get(); }

const std::array<std::vector<int32_t>, UI_BuildingList::kTabCount>& UI_BuildingList::HouseIds() {
    // The outer index is the tab number, and the order inside a tab matters because SortedKinds
    // falls back on it for ties. Being a local static, the table is built once, on the first call,
    // and can be returned by reference.
    static const std::array<std::vector<int32_t>, kTabCount> ids = {{
        {100001, 100002, 100003, 100004, 100005},
        {100011, 100030, 100040, 100050},
        {100070, 100060, 100080},
        {100279, 100110, 100090, 100180, 100170, 100190, 100200, 100120, 100130, 100160, 100100},
        {100227, 100024, 100025, 100026, 100021, 100022, 100023, 100225, 100237, 100249, 100247},
        {100027, 100259, 100220},
        {100289, 100290, 100291, 100292, 100293, 100294, 100295, 100296, 100297, 100298, 100299},
    }};
    return ids;
}

// Only creates nodes and records handles. Texts that come from TextConstant are left empty here
// and filled in by Awake and Start.
void UI_BuildingList::Build(GameObject& root) {
    const Theme& th = Theme::Get();
    root.SetLayer(Layers::UI);
    root.AddComponent<RectTransform>()->Apply(Place::Fill());
    auto* menu = root.AddComponent<UI_BuildingList>();
    MakeImage(&root, "Dim", Place::Fill(), Color(0.03f, 0.05f, 0.06f, 0.45f));
    Image* back = MakePanel(&root, "ListBackground", Place::Fill(40, 40, 40, 150));
    menu->listBackground = back->gameObject();

    RectTransform* tabs = MakeNode(&root, "Tabs", Place::TopStrip(70, 60, -110));
    ToggleGroup* group = AddToggleGroup(tabs->gameObject());
    for (int i = 0; i < kTabCount; ++i) {
        // Tabs are 230 wide at a step of 250, which leaves a gap of 20: tab 0 starts at 20, tab 1
        // at 270 and tab 6 at 1520. Tab 0 starts switched on, before any listener exists, so this
        // alone doesn't fill the list.
        Toggle* tab = MakeToggle(tabs->gameObject(), "Tab" + std::to_string(i),
                                 Place::At(Anchor::Left, 230, 64, 20.0f + 250.0f * i), "", group, i == 0);
        menu->tabs[static_cast<size_t>(i)] = tab;
    }
    ScrollRect* list = MakeScrollList(&root, "List", Place::Fill(60, 290, 60, 255), false, 16);
    menu->list = list;
    GameObject* content = list->content->gameObject();
    // The template sits among the cards in the scroll content, which is why ChooseType has to skip
    // it when it clears the old ones.
    menu->cardTemplate = CardTemplate(content);

    menu->txtDescription = MakeText(&root, "txtDescription", Place::BottomStrip(70, 80, 130), "", 26,
                                    th.textLight, Anchor::Left);
    menu->txtCondition = MakeText(&root, "txtCondition", Place::BottomStrip(50, 80, 80), "", 24,
                                  Color::FromHex(0xFFB454), Anchor::Left);
    menu->BtnCreate = MakeButton(&root, "BtnCreate", Place::At(Anchor::BottomRight, 300, 100, -70, 50), "");
    menu->btnClose_Back =
        MakeButton(&root, "btnClose_Back", Place::At(Anchor::TopRight, 90, 90, -50, -140), "X", "ui_round");
    Image* reminder = MakePanel(&root, "Reminder", Place::Center(800, 90), "ui_toast");
    reminder->raycastTarget = false;
    MakeText(reminder->gameObject(), "Text", Place::Fill(20, 4, 20, 4), "", th.fontSize, th.textLight);
    menu->reminder = reminder->gameObject();
}

void UI_BuildingList::Awake() {
    SoleInstance<UI_BuildingList>::Claim(this);
    // The labels that are the same on every card are written into the template once, before
    // cloning, so FillCard only has to set values and icons.
    if (GameObject* card = cardTemplate.Get()) {
        auto infoLabels = TextConstant::townhall_infotypelabels();
        if (Text* t = FindIn<Text>(card, "bonus/main/label"))
            t->SetText(infoLabels.empty() ? "" : infoLabels[0]);
        if (Text* t = FindIn<Text>(card, "bonus/soldier/label"))
            t->SetText(Key(TextConstant::buildinglist_fightsoldiercount()));
        card->SetActive(false);
    }
    auto labels = TextConstant::buildmenu_tabLabels();
    Handle<UI_BuildingList> self(this);
    for (int i = 0; i < kTabCount; ++i) {
        Toggle* tab = tabs[static_cast<size_t>(i)].Get();
        if (!tab) continue;
        std::vector<Text*> texts;
        // The flag asks for inactive children too, so a label that is currently hidden also gets
        // its text.
        tab->gameObject()->GetComponentsInChildren<Text>(texts, true);
        for (Text* t : texts)
            t->SetText(static_cast<size_t>(i) < labels.size() ? labels[static_cast<size_t>(i)] : "");
        // The listener holds a handle instead of a raw this, so an event that arrives after the
        // menu is destroyed finds null and does nothing. The index i is captured by value, giving
        // each tab its own number.
        tab->onValueChanged.AddListener([self, i](bool on) {
            if (UI_BuildingList* m = self.Get()) m->OnTabValueChange(i, on);
        });
    }
    if (GameObject* r = reminder.Get()) r->SetActive(false);
    if (ScrollRect* l = list.Get()) l->gameObject()->SetActive(true);
    if (GameObject* b = listBackground.Get()) b->SetActive(true);
}

void UI_BuildingList::Start() {
    Handle<UI_BuildingList> self(this);
    if (Button* b = btnClose_Back.Get())
        b->onClick.AddListener([self] {
            if (UI_BuildingList* m = self.Get()) m->Click_Close();
        });
    if (Button* b = BtnCreate.Get()) {
        b->onClick.AddListener([self] {
            if (UI_BuildingList* m = self.Get()) m->ClickCreate();
        });
        if (Text* label = LabelOf(b)) label->SetText(Key(TextConstant::buildinglist_createbtntext()));
    }
}

// Splits the ids into three groups and joins them at the end. The type is used only for the log
// text and for the exception of tab 5.
std::vector<const BuildingTemplate*> UI_BuildingList::SortedKinds(int32_t type,
                                                                  const std::vector<int32_t>& ids) {
    const int32_t hallLevel = BuildingActions::TownHallLevel();
    std::vector<const BuildingTemplate*> available, full, locked;
    for (int32_t id : ids) {
        const BuildingTemplate* t = StructureTemplateManager::GetBuildingData(id);
        if (!t) {
            Log::Warning("build menu: tab " + std::to_string(type) + " names building " + std::to_string(id) +
                         ", which has no record; left out");
            continue;
        }
        // The lock is tested before the count. A locked kind with 0 built and a limit of 0 would
        // otherwise match the equality below and land among the full ones.
        if (IsLocked(*t, hallLevel))
            locked.push_back(t);
        else if (GameDataManager::GetStructureCount(*t) == BuildingActions::LimitAtTownHall(*t))
            full.push_back(t);
        else
            available.push_back(t);
    }
    if (type != 5)
        std::stable_sort(
            available.begin(), available.end(), [](const BuildingTemplate* a, const BuildingTemplate* b) {
                if (a->needCitycenterLevel != b->needCitycenterLevel)
                    return a->needCitycenterLevel < b->needCitycenterLevel;
                int32_t leftA = BuildingActions::LimitAtTownHall(*a) - GameDataManager::GetStructureCount(*a);
                int32_t leftB = BuildingActions::LimitAtTownHall(*b) - GameDataManager::GetStructureCount(*b);
                return leftA > leftB;
            });
    std::vector<const BuildingTemplate*> out = available;
    out.insert(out.end(), full.begin(), full.end());
    out.insert(out.end(), locked.begin(), locked.end());
    return out;
}

// Rebuilds the whole list for a tab; a number outside 0 to kTabCount - 1 leaves the current list
// untouched. It can also be called directly, but then the tab toggles aren't changed to match.
void UI_BuildingList::ChooseType(int32_t type) {
    if (type < 0 || type >= kTabCount) return;
    ScrollRect* scroll = list.Get();
    if (scroll) scroll->SetNormalizedPosition({0, 1});
    buildingType = type;
    GameObject* content = scroll ? scroll->content->gameObject() : nullptr;
    GameObject* templateCard = cardTemplate.Get();
    if (content)
        for (const auto& child : content->children()) {
            GameObject* card = child.get();
            // The template must survive for the next cloning, and cards already waiting for
            // destruction were dealt with by an earlier call.
            if (card == templateCard || card->IsDestroying()) continue;
            // Out of the way at once: the new cards take the same names this frame.
            card->SetActive(false);
            card->SetName("(old)");
            GameObject::Destroy(card);
        }
    // The old cards are on their way out, so the lookup is emptied before the new cards are
    // entered under their template ids.
    buildingsId2Button.clear();
    buildTemps = SortedKinds(type, houseIds[static_cast<size_t>(type)]);
    Handle<UI_BuildingList> self(this);
    for (size_t i = 0; i < buildTemps.size(); ++i) {
        // The clone's name is its position in buildTemps, and Click_ChooseHouse parses it back.
        // Changing the name format here breaks selection.
        GameObject* card = CloneRow(templateCard, std::to_string(i));
        if (!card) break;
        card->SetLocalScale({1, 1, 1});
        // Filling comes before the selection below, because FillCard switches the highlight off.
        FillCard(card, *buildTemps[i]);
        buildingsId2Button[buildTemps[i]->id] = card;
        // The card is captured as a handle too, so a click on a card that has since been destroyed
        // passes null, which Click_ChooseHouse ignores.
        Handle<GameObject> target(card);
        if (Button* b = card->GetComponent<Button>())
            b->onClick.AddListener([self, target] {
                if (UI_BuildingList* m = self.Get()) m->Click_ChooseHouse(target.Get());
            });
        // The first card is selected by default, so Create has a target without a tap. On an empty
        // tab houseIndex keeps its old value, and the range check in ClickCreate rejects it
        // because buildTemps is empty.
        if (i == 0) {
            SetChildActive(card, "updat_present_panel", true);
            lastHouseInfo = card;
            houseIndex = 0;
            SetStructureTitle(buildTemps[0]->id);
        }
    }
    if (scroll) scroll->gameObject()->SetActive(true);
    if (GameObject* b = listBackground.Get()) b->SetActive(true);
}

// Writes everything on a card that depends on the kind or on the player's progress. The values are
// read once, so later changes to counts or supplies show only when ChooseType builds the cards
// again.
void UI_BuildingList::FillCard(GameObject* card, const BuildingTemplate& t) {
    const int32_t hallLevel = BuildingActions::TownHallLevel();
    SetChildActive(card, "updat_present_panel", false);
    if (Image* picture = FindIn<Image>(card, "picture")) {
        if (t.icon.empty())
            Log::Error("Cant find icon in UI_BuildingList.InitHouseInfoItem()");
        else if (SpritePtr s = ResourcesManager::LoadIconSprite(t.icon))
            picture->sprite = s;
    }
    auto itemIcon = [](int32_t itemId) -> SpritePtr {
        const GameItemTemplate* item = ItemTemplateManager::GetGameItemTemplate(itemId);
        return item ? ResourcesManager::LoadIconSprite(item->icon) : nullptr;
    };
    // The main bonus line shows one value: prosperity unless the kind is a steam or water
    // structure. A water structure with addWater 40 shows "+40" beside the water icon, and its
    // prosperity isn't shown.
    int32_t mainValue = t.addProsperity, mainItem = GameConfig::PROSPERITYID;
    if (t.IsSteamStructure()) {
        mainValue = t.addSteam;
        mainItem = GameConfig::STEAMID;
    } else if (t.IsWaterStructure()) {
        mainValue = t.addWater;
        mainItem = GameConfig::WATERID;
    }
    if (Text* v = FindIn<Text>(card, "bonus/main/value")) v->SetText("+" + std::to_string(mainValue));
    if (Image* i = FindIn<Image>(card, "bonus/main/icon"))
        if (SpritePtr s = itemIcon(mainItem)) i->sprite = s;
    // A kind that adds no soldiers hides the whole line instead of showing "+0".
    SetChildActive(card, "bonus/soldier", t.addSoldier > 0);
    if (t.addSoldier > 0) {
        if (Text* v = FindIn<Text>(card, "bonus/soldier/value"))
            v->SetText("+" + std::to_string(t.addSoldier));
        if (Image* i = FindIn<Image>(card, "bonus/soldier/icon"))
            if (SpritePtr s = ResourcesManager::LoadIconSprite(GameConfig::SoldierIcon)) i->sprite = s;
    }
    if (Text* name = FindIn<Text>(card, "title_name"))
        name->SetText(FormatText("<color=#fff0da>{0}</color>", t.GetName()));
    const int32_t count = GameDataManager::GetStructureCount(t), limit = BuildingActions::LimitAtTownHall(t);
    // The inner call colours the count and the outer one appends the limit. With 3 built of 3 the
    // count is red, and with 2 of 3 it is white; the "/3" keeps its own colour in both cases.
    if (Text* c = FindIn<Text>(card, "title_count"))
        c->SetText(FormatText(
            "{0}<color=#ffdc62>/{1}</color>",
            FormatText(count >= limit ? "<color=#ff0000>{0}</color>" : "<color=#ffffff>{0}</color>", count),
            limit));
    if (GameObject* properties = card->Find("Properties")) {
        // The order here is the order of the cells. The last entry has id -1, which FillCostCell
        // shows as an empty cell, as it does for an item slot with a negative id. A currency cost
        // of 0 still shows its icon and "0".
        const std::pair<int32_t, int32_t> costs[kCostCells] = {
            {GameConfig::WATERID, t.water},       {GameConfig::STEAMID, t.steam},
            {GameConfig::GOLDCOINID, t.payMoney}, {t.needItem1Id, t.needItem1Count},
            {t.needItem2Id, t.needItem2Count},    {-1, 0}};
        for (int i = 0; i < kCostCells && i < properties->childCount(); ++i)
            FillCostCell(properties->GetChild(i), costs[i].first, costs[i].second);
    }
    // The mask only dims the card. It takes no pointer hits, so a locked kind can still be
    // selected to read which hall level it needs.
    SetChildActive(card, "mask", IsLocked(t, hallLevel));
    // Kinds on this list carry the marker until Click_Close empties the list.
    const auto& opened = LocalDataManager::OpenStructures();
    SetChildActive(card, "bluepoint", std::find(opened.begin(), opened.end(), t.id) != opened.end());
}

void UI_BuildingList::FillCostCell(GameObject* cell, int32_t itemId, int32_t need) {
    if (!cell) return;
    GameObject* icon = cell->GetChild(0);
    Text* name = cell->GetChild(1) ? cell->GetChild(1)->GetComponent<Text>() : nullptr;
    Text* amount = cell->GetChild(2) ? cell->GetChild(2)->GetComponent<Text>() : nullptr;
    const GameItemTemplate* item = itemId < 0 ? nullptr : ItemTemplateManager::GetGameItemTemplate(itemId);
    // A negative id and an id without a record end up the same way: the placeholder text is
    // centred, and the icon and amount are hidden.
    if (!item) {
        if (name) {
            name->SetText(Key(TextConstant::NullText()));
            name->alignment = Anchor::Center;
        }
        if (icon) icon->SetActive(false);
        if (amount) amount->gameObject()->SetActive(false);
        return;
    }
    if (icon) {
        // Both branches set visibility and alignment in full, so the result doesn't depend on what
        // the cell showed before.
        icon->SetActive(true);
        if (Image* img = icon->GetComponent<Image>())
            if (SpritePtr s = ResourcesManager::LoadIconSprite(item->icon)) img->sprite = s;
    }
    if (name) {
        name->SetText(item->name());
        name->alignment = Anchor::Left;
    }
    if (!amount) return;
    amount->gameObject()->SetActive(true);
    // Having exactly the needed amount is enough: with 500 needed, 499 is lacking and 500 is not.
    // The amount shown is the cost, not what the player owns.
    const bool lacking = OwnAmount(itemId) < need;
    amount->SetText(lacking ? FormatText(GameConfig::ItemCountNotEnough, need) : std::to_string(need));
    if (auto* outline = amount->gameObject()->GetComponent<Outline>()) {
        // The outline starts from the theme's colour and is replaced only when the cost is
        // lacking, so text and outline change together.
        Color c = Theme::Get().outline;
        if (lacking) RichText::ParseColor(GameConfig::ItemCountNotEnoughOutline, c);
        outline->effectColor = c;
    }
}

void UI_BuildingList::Click_ChooseHouse(GameObject* card) {
    if (!card) return;
    int32_t index = 0;
    try {
        // A card being replaced is named "(old)", which makes stoi throw, so a late click on it is
        // dropped. The range check then guards against an index that doesn't fit the current list.
        index = std::stoi(card->name());
    } catch (...) {
        return;
    }
    if (index < 0 || static_cast<size_t>(index) >= buildTemps.size()) return;
    houseIndex = index;
    SetStructureTitle(buildTemps[static_cast<size_t>(index)]->id);
    // The old highlight goes off before the new one comes on. If the same card is tapped twice,
    // the reverse order would leave it unlit.
    SetChildActive(lastHouseInfo.Get(), "updat_present_panel", false);
    SetChildActive(card, "updat_present_panel", true);
    lastHouseInfo = card;
}

// Fills the two lines under the list for one kind. A template without a record leaves both lines
// as they were.
void UI_BuildingList::SetStructureTitle(int32_t templateId) {
    const BuildingTemplate* t = StructureTemplateManager::GetBuildingData(templateId);
    if (!t) return;
    if (Text* d = txtDescription.Get()) d->SetText(t->GetDesc());
    Text* condition = txtCondition.Get();
    if (!condition) return;
    const int32_t hallLevel = BuildingActions::TownHallLevel();
    // The lock takes precedence: its message names the needed hall level, and the hint about the
    // limit isn't considered.
    if (IsLocked(*t, hallLevel)) {
        condition->SetText(
            FormatText(Key(TextConstant::buildinglist_townhallopenlimit()), t->needCitycenterLevel));
        return;
    }
    std::string text;
    using S = GameConfig::SMALLTYPES;
    const bool grows = t->smallType == EnumValue(S::HeroHouse) || t->smallType == EnumValue(S::Depot) ||
                       (t->buildingType >= 1 && t->buildingType <= 3);
    // The hint appears only when the limit is reached, the kind is one of those picked above, and
    // the table has an entry at index hallLevel. At level 3 that is limitCreateCount[3], the
    // fourth entry; past the end of the table no hint is given.
    if (hallLevel >= 0 && static_cast<size_t>(hallLevel) < t->limitCreateCount.size() &&
        GameDataManager::GetStructureCount(*t) >= BuildingActions::LimitAtTownHall(*t) && grows)
        text = FormatText(Key(TextConstant::buildinglist_townhallopenlimitAdd()),
                          t->limitCreateCount[static_cast<size_t>(hallLevel)]);
    // Set even when the text is empty, which clears the message of the previously selected kind.
    condition->SetText(text);
}

void UI_BuildingList::ShowReminder(const std::string& text) {
    GameObject* r = reminder.Get();
    if (!r) return;
    if (GameObject* t = r->GetChild(0))
        if (Text* txt = t->GetComponent<Text>()) txt->SetText(text);
    r->SetActive(true);
    // The last sibling is drawn on top, so the reminder isn't covered by the list.
    r->SetAsLastSibling();
    // Stops the earlier timer so that it can't hide the newer text. With a one-second display, a
    // second reminder at 0.6 s stays until 1.6 s instead of vanishing at 1.0 s.
    if (reminderRoutine) Routines::Stop(reminderRoutine);
    Handle<GameObject> target(r);
    reminderRoutine = Routines::Start(this, [target]() -> Routine {
        co_await WaitSeconds(kReminderSeconds);
        if (GameObject* o = target.Get()) o->SetActive(false);
    });
}

// Besides answering, this tells the player why not: a refusal is displayed before false is
// returned, so call it only in response to a user action.
bool UI_BuildingList::CanCreate(int32_t templateId) {
    const BuildingTemplate* t = StructureTemplateManager::GetBuildingData(templateId);
    if (!t) return false;
    CityCheck check = BuildingActions::CheckCreate(*t);
    if (check.ok()) return true;
    PlayerData* player = GameMain::player.get();
    // A structure that supplies water isn't counted as short of water, and likewise for steam.
    // With 50 water against a cost of 80, a factory is short but a water structure is not.
    const bool supplyShort = player && ((player->WaterValue() < t->water && !t->IsWaterStructure()) ||
                                        (player->SteamValue() < t->steam && !t->IsSteamStructure()));
    // A lack of supply uses this panel's own reminder and other refusals go through UIManager.
    // Both the key and the shortage must match, because the key alone doesn't say which condition
    // failed.
    if (check.refusalKey == "hint_Lackofconditions" && supplyShort)
        ShowReminder(check.refusal);
    else if (UIManager* ui = UIManager::Instance())
        ui->ShowRemind(check.refusal);
    return false;
}

// Places the new building in steps that depend on each other: create the model, give it its data,
// put it on a cell, then test and record that cell. The placement is still provisional at the end,
// with the game in its edit state.
void UI_BuildingList::ClickCreate() {
    if (houseIndex < 0 || static_cast<size_t>(houseIndex) >= buildTemps.size()) return;
    const BuildingTemplate* t = buildTemps[static_cast<size_t>(houseIndex)];
    const bool guide = GuideRuns();
    // While the guide runs, CanCreate is skipped, so neither its conditions nor its messages
    // apply. The search for a free cell further down is skipped as well.
    if (!guide && !CanCreate(t->id)) return;
    // The previous selection loses focus before the new building appears. This happens even if the
    // model can't be created, in which case the menu stays open.
    if (Structure* selected = MapControl::Instance().CurrentSelBuild()) selected->SetFocus(false);
    Structure* s = Structure::CreateModel(t->sceneModel);
    if (!s) return;
    s->InitBuildData(t->id);
    MapBuildingManager& map = MapBuildingManager::Instance();
    s->gameObject()->SetParent(map.GetMapParent());
    Vector2 centre = GameMain::MouseGridCoOrds(
        {static_cast<float>(Screen::width() / 2), static_cast<float>(Screen::height() / 2)});
    s->MoveToTile(centre);
    // The search starts from the building's current cell, so the move to the screen centre has to
    // come first. If it returns another cell, the building moves there and the map follows,
    // keeping it in view.
    if (!guide) {
        Vector2Int free = UI_BuildingOption::FindFreeCellBeside(*s);
        if (free.x != s->Data().mapX || free.y != s->Data().mapY) {
            s->MoveToTile({static_cast<float>(free.x), static_cast<float>(free.y)});
            if (GameMain* main = GameMain::Instance()) main->MoveMap2ScreenCenter(free.x, free.y);
        }
    }
    // Runs after the last move, since the result depends on the cell where the building finally
    // stands.
    s->CheckCanPutState();
    s->SetControlState_Edit();
    s->SetBuildingState(Structure::STATE_ANIM_PREVIEW);
    // The cell is read back from the building's data, so the record holds the final position and
    // not the requested centre.
    const Vector2 cell{static_cast<float>(s->Data().mapX), static_cast<float>(s->Data().mapY)};
    s->Data().SetStructureData(cell, s->gameObject()->position(), s->BuildingName());

    UIManager* ui = UIManager::Instance();
    if (ui) {
        ui->OpenUI(UI_BuildingOption::UINAME, {[] {
                       if (UIManager* m = UIManager::Instance()) m->HideBuilingBtns();
                   }});
        // The toolbar's instance is looked up only after OpenUI, and Init is skipped if there is
        // none.
        if (UI_BuildingOption* toolbar = UI_BuildingOption::Instance()) toolbar->Init(false);
        ui->ShowTitle(Key(TextConstant::buildinglist_editstatetitle()));
        // From here on the code uses only locals and static calls, so it doesn't depend on this
        // panel remaining alive after it is closed.
        ui->CloseUI(uiname);
    }
    if (GameMain* main = GameMain::Instance()) main->SetGameState(GameMain::GAMESTATE_EDIT, s);
    MapControl::SetMapModleEditorState(true);
}

// Leaves the menu without building: the title goes and the bottom bar comes back. Passing an empty
// list clears the stored ids, so the markers are gone the next time cards are filled.
void UI_BuildingList::Click_Close() {
    if (UIManager* ui = UIManager::Instance()) {
        ui->CloseUI(uiname);
        ui->HideTitle();
    }
    if (UI_MainMenu_Bottom* bar = UI_MainMenu_Bottom::Instance()) bar->Show();
    LocalDataManager::OpenStructures(std::vector<int32_t>{});
}

// Selects the tab through its toggle, so the tab strip and the list change together by way of
// OnTabValueChange.
void UI_BuildingList::ChooseTypeForQuestUI(int32_t type) {
    if (type < 0 || type >= kTabCount) return;
    if (Toggle* tab = tabs[static_cast<size_t>(type)].Get()) tab->SetIsOn(true);
}

// Tabs report being switched off as well as on, and only the latter rebuilds the cards. After an
// off event alone, GetSelBtnById finds nothing.
void UI_BuildingList::OnTabValueChange(int32_t type, bool isOn) {
    buildingsId2Button.clear();
    if (isOn) ChooseType(type);
}

// Despite its name this compares smallType, not a template id. It returns the first tab that holds
// a match, skips ids without a record, and gives -1 when there is none, which ChooseTypeForQuestUI
// ignores.
int32_t UI_BuildingList::GetTypeById(int32_t smallType) const {
    for (int32_t tab = 0; tab < kTabCount; ++tab)
        for (int32_t id : houseIds[static_cast<size_t>(tab)])
            if (const BuildingTemplate* t = StructureTemplateManager::GetBuildingData(id);
                t && t->smallType == smallType)
                return tab;
    return -1;
}

// Knows only the cards of the tab now shown. It gives null for a kind in another tab or for a card
// that has been destroyed, so switch tabs before asking.
GameObject* UI_BuildingList::GetSelBtnById(int32_t templateId) const {
    auto it = buildingsId2Button.find(templateId);
    return it == buildingsId2Button.end() ? nullptr : it->second.Get();
}
