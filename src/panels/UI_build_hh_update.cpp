/*
 * Shows what a building gains and costs at its next level, and starts the upgrade on OK. Build
 * creates the widgets, including hidden templates for the bonus lists, and Awake wires the buttons
 * and keeps the normal outline colour that Init restores later. Init compares the present template
 * with the next one, fills a bonus panel for each, shows the town hall or prosperity requirement
 * and fills three cost cells. Each filled cell stores its item id in its object name, which
 * ClickItem reads back. Click_OK uses the structure remembered by Init and hands the upgrade to it
 * through a state change.
 */
#include "panels/UI_build_hh_update.h"

#include "city/BuildingActions.h"
#include "city/Structure.h"
#include "core/GameDataManager.h"
#include "core/GameMain.h"
#include "core/ResourcesManager.h"
#include "core/TextFormat.h"
#include "core/ui/UIManager.h"
#include "data/BuildingTemplate.h"
#include "data/GameConfig.h"
#include "data/GameItemTemplate.h"
#include "data/TavernConfig.h"
#include "data/TemplateDataManager.h"
#include "data/TextConstant.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/SoleInstance.h"
#include "engine/motion/Animator.h"
#include "engine/ui/Builder.h"
#include "engine/ui/RichText.h"
#include "mainscreen/UI_Guide.h"

using namespace engine;
using namespace engine::ui;
using SmallType = GameConfig::SMALLTYPES;

namespace {

// An absent text becomes an empty string, so the callers can join and format it without a test.
std::string Key(const std::optional<std::string>& text) { return text.value_or(""); }

// A bonus panel: child 0 the list, whose child 0 is the row template and child 1 the text-line template.
GameObject* BonusPanel(GameObject* parent, const std::string& name, float x) {
    // FillBonusPanel finds the templates by these positions and deletes everything from index 2
    // on, so a new permanent child must not be added to the list.
    const Theme& th = Theme::Get();
    Image* panel = MakePanel(parent, name, Place::Center(520, 300, x, -30), "ui_panel_dark");
    VerticalLayoutGroup* list = MakeColumn(panel->gameObject(), "list", Place::Fill(16), 6);
    // The list places its entries without resizing them, so rows and lines keep the height of 52
    // given to them.
    list->childControlHeight = false;
    list->childForceExpandHeight = false;
    Image* row = MakeImage(list->gameObject(), "row", Place::Center(480, 52), Color(0, 0, 0, 0.15f));
    row->raycastTarget = false;
    MakeText(row->gameObject(), "name", Place::Fill(64, 0, 150, 0), "", th.fontSize, th.textLight,
             Anchor::Left);
    Image* icon = MakeImage(row->gameObject(), "icon", Place::At(Anchor::Left, 44, 44, 10), "ui_icon_item");
    icon->raycastTarget = false;
    icon->preserveAspect = true;
    MakeText(row->gameObject(), "value", Place::At(Anchor::Right, 200, 52, -10), "", th.fontSize,
             th.brassLight, Anchor::Right);
    // The template stays hidden; FillBonusPanel clones it for the rows that are seen. The text
    // line below is treated the same way.
    row->gameObject()->SetActive(false);
    Text* line =
        MakeText(list->gameObject(), "line", Place::Center(480, 52), "", 24, th.parchment, Anchor::Left);
    line->gameObject()->SetActive(false);
    return panel->gameObject();
}

// A cost cell: child 0 the icon, 1 the amount when enough, 2 the amount when short.
Button* CostCell(GameObject* parent, const std::string& name, float x) {
    const Theme& th = Theme::Get();
    Button* cell = MakeButton(parent, name, Place::Center(160, 130, x, -290), "", "ui_panel_dark");
    GameObject* c = cell->gameObject();
    // The button's own label has to go at once, before the icon is made; otherwise it would still
    // be child 0 and shift the order described above.
    if (Text* label = LabelOf(cell)) GameObject::DestroyImmediate(label->gameObject());
    Image* icon = MakeImage(c, "icon", Place::At(Anchor::Top, 72, 72, 0, -10), "ui_icon_item");
    icon->raycastTarget = false;
    icon->preserveAspect = true;
    MakeText(c, "enough", Place::BottomStrip(44, 0, 6), "", 26, th.textLight);
    // Lies on the same strip as "enough". FillCostCell writes the amount into both and shows one
    // of them.
    Text* shortText = MakeText(c, "short", Place::BottomStrip(44, 0, 6), "", 26, Color::FromHex(0xE20B05));
    AddOutline(shortText, Color::FromHex(0x8F0804));
    return cell;
}

// A missing text or a text without an outline is left as it is.
void SetOutlineColor(Text* text, Color c) {
    if (!text) return;
    if (auto* outline = text->gameObject()->GetComponent<Outline>()) outline->effectColor = c;
}

}  // namespace

UI_build_hh_update* UI_build_hh_update::Instance() { return SoleInstance<UI_build_hh_update>::Get(); }

// Buttons and labels start with empty texts, which Awake and Init fill in. The positions are
// measured from the centre, with the present level at x = -300 and the next one at x = 300.
void UI_build_hh_update::Build(GameObject& root) {
    const Theme& th = Theme::Get();
    root.SetLayer(Layers::UI);
    root.AddComponent<RectTransform>()->Apply(Place::Fill());
    auto* panel = root.AddComponent<UI_build_hh_update>();
    MakeImage(&root, "Dim", Place::Fill(), Color(0.03f, 0.05f, 0.06f, 0.6f));
    MakePanel(&root, "Plate", Place::Center(1320, 860));
    Text* title =
        MakeText(&root, "buildingTitle", Place::Center(1100, 70, 0, 370), "", th.titleSize, th.parchment);
    AddOutline(title);
    panel->buildingTitle = title;
    panel->txtCurrentLabel =
        MakeText(&root, "txtCurrentLabel", Place::Center(520, 44, -300, 310), "", 28, th.brassLight);
    panel->txtNextLabel =
        MakeText(&root, "txtNextLabel", Place::Center(520, 44, 300, 310), "", 28, th.brassLight);
    panel->currentLevel =
        MakeText(&root, "currentLevel", Place::Center(520, 44, -300, 265), "", th.fontSize, th.textLight);
    panel->nextLevel =
        MakeText(&root, "nextLevel", Place::Center(520, 44, 300, 265), "", th.fontSize, th.textLight);
    Image* cur = MakeImage(&root, "currentBuildingPos", Place::Center(150, 150, -300, 170), "ui_icon_item");
    cur->preserveAspect = true;
    cur->raycastTarget = false;
    panel->currentBuildingPos = cur;
    Image* next = MakeImage(&root, "nextBuildingPos", Place::Center(150, 150, 300, 170), "ui_icon_item");
    next->preserveAspect = true;
    next->raycastTarget = false;
    panel->nextBuildingPos = next;
    MakeText(&root, "arrow", Place::Center(80, 80, 0, 170), ">", 60, th.brassLight);
    panel->curProspAdd = BonusPanel(&root, "curProspAdd", -300);
    panel->nextProspAdd = BonusPanel(&root, "nextProspAdd", 300);
    panel->curConditionHintText =
        MakeText(&root, "curConditionHintText", Place::Center(520, 40, -300, -195), "", 24, th.textLight);
    panel->nextConditionHintText =
        MakeText(&root, "nextConditionHintText", Place::Center(520, 40, 300, -195), "", 24, th.textLight);

    panel->txtNeedLabel = MakeText(&root, "txtNeedLabel", Place::Center(240, 44, -470, -215), "", 28,
                                   th.brassLight, Anchor::Left);
    // Shares its place with ProspRow below, so Init shows one and hides the other when it fills a
    // requirement.
    Text* hall = MakeText(&root, "txt_needCitycenterLevel", Place::Center(700, 44, -40, -215), "",
                          th.fontSize, th.textLight, Anchor::Left);
    AddOutline(hall);
    panel->txt_needCitycenterLevel = hall;
    // Init reaches this row as the parent of needProsp, so the amount must stay its direct child.
    RectTransform* prospRow = MakeNode(&root, "ProspRow", Place::Center(700, 44, -40, -215));
    panel->txtProspLabel = MakeText(prospRow->gameObject(), "label", Place::Fill(0, 0, 300, 0), "",
                                    th.fontSize, th.textLight, Anchor::Left);
    Text* prosp = MakeText(prospRow->gameObject(), "needProsp", Place::At(Anchor::Right, 280, 44), "",
                           th.fontSize, th.brassLight, Anchor::Left);
    AddOutline(prosp);
    panel->needProsp = prosp;

    panel->txtExpendLabel = MakeText(&root, "txtExpendLabel", Place::Center(240, 44, -470, -290), "", 28,
                                     th.brassLight, Anchor::Left);
    // The cells stand at x = -250, -80 and 90. Their order matches the cost table in Init: gold
    // first, then the two items.
    for (int i = 0; i < 3; ++i)
        panel->expendItems.emplace_back(
            CostCell(&root, "expendItem" + std::to_string(i), -250.0f + 170.0f * i));

    panel->btn_Cancel =
        MakeButton(&root, "btn_Cancel", Place::Center(240, 92, 300, -290), "", "ui_button_teal");
    panel->btn_Ok = MakeButton(&root, "btn_Ok", Place::Center(240, 92, 530, -290), "");
    panel->btnClose_Back =
        MakeButton(&root, "btnClose_Back", Place::Center(80, 80, 620, 390), "X", "ui_round");
    Image* remind = MakePanel(&root, "remind", Place::Center(700, 80, 0, 0), "ui_toast");
    remind->raycastTarget = false;
    MakeText(remind->gameObject(), "Text", Place::Fill(20, 4, 20, 4), "", th.fontSize, th.textLight);
    panel->remind = remind->gameObject();
}

// Depends on the handles stored by Build; a missing widget is skipped, not treated as an error.
void UI_build_hh_update::Awake() {
    SoleInstance<UI_build_hh_update>::Claim(this);
    if (GameObject* r = remind.Get()) r->SetActive(false);
    if (auto* anim = gameObject()->GetComponent<Animator>()) anim->Play("ui_herohouse_upgrade");
    // The listeners capture this handle and test it when clicked, so a click that finds no panel
    // does nothing.
    Handle<UI_build_hh_update> self(this);
    if (Button* ok = btn_Ok.Get())
        ok->onClick.AddListener([self] {
            if (UI_build_hh_update* p = self.Get()) p->Click_OK();
        });
    if (Button* cancel = btn_Cancel.Get())
        cancel->onClick.AddListener([self] {
            if (UI_build_hh_update* p = self.Get()) p->Click_Close();
        });
    for (const auto& cell : expendItems)
        if (Button* c = cell.Get()) {
            // Each listener keeps its own cell, because ClickItem learns which item was meant from
            // the cell's name.
            Handle<Button> target(c);
            c->onClick.AddListener([self, target] {
                if (UI_build_hh_update* p = self.Get()) p->ClickItem(target.Get());
            });
        }
    // Has to be read before Init first recolours the outline for a shortage; Init goes back to
    // this colour once the requirement is met.
    if (auto* outline = txt_needCitycenterLevel.Get()
                            ? txt_needCitycenterLevel->gameObject()->GetComponent<Outline>()
                            : nullptr)
        defaultOutlineColor = outline->effectColor;
    auto set = [](const Handle<Text>& t, const std::string& text) {
        if (Text* label = t.Get()) label->SetText(text);
    };
    set(txtCurrentLabel, Key(TextConstant::upgrade_currentlevellabel()));
    set(txtNextLabel, Key(TextConstant::upgrade_nextlevellabel()));
    set(txtNeedLabel, Key(TextConstant::upgrade_needlabel()));
    set(txtExpendLabel, Key(TextConstant::upgrade_explendlabel()));
    // The prosperity label is the first entry of this list; an empty list gives an empty label
    // instead of an access out of range.
    auto infoLabels = TextConstant::townhall_infotypelabels();
    set(txtProspLabel, infoLabels.empty() ? std::string() : infoLabels[0]);
    if (Text* label = LabelOf(btn_Ok.Get())) label->SetText(TextConstant::commonbtn_ok());
    if (Text* label = LabelOf(btn_Cancel.Get())) label->SetText(TextConstant::commonbtn_cancel());
}

// The corner button closes the panel just as Cancel does.
void UI_build_hh_update::Start() {
    Handle<UI_build_hh_update> self(this);
    if (Button* back = btnClose_Back.Get())
        back->onClick.AddListener([self] {
            if (UI_build_hh_update* p = self.Get()) p->Click_Close();
        });
}

// May be called again for another building: earlier bonus rows are removed and the cost cells are
// filled anew.
void UI_build_hh_update::Init(StructureData& buildingData) {
    const BuildingTemplate* cur = buildingData.GetBuildingTemplate();
    const BuildingTemplate* next = cur ? BuildingActions::NextLevel(*cur) : nullptr;
    // Set before the bonus panels are filled, because FillBonusPanel asks this structure for its
    // produce. Click_OK uses it later as well.
    currentStructure = buildingData.GetStructure();
    // A building without a template is handled like one at its highest level: a message appears
    // and the panel closes before any widget is filled.
    if (!cur || !next) {
        // The top of its kind: nothing to show.
        if (UIManager* ui = UIManager::Instance()) {
            ui->ShowRemind(Key(TextConstant::StructureLimitLevel()));
            ui->CloseUI(UINAME);
        }
        return;
    }
    if (Text* t = buildingTitle.Get()) t->SetText(cur->GetName() + Key(TextConstant::upgrade_upgradehint()));
    const std::string lv = Key(TextConstant::herohouse_levellabel());
    if (GameObject* p = curProspAdd.Get()) {
        p->SetActive(true);
        FillBonusPanel(p, *cur);
    }
    if (Text* t = curConditionHintText.Get()) t->gameObject()->SetActive(false);
    // The present level comes from the building's record, the next one from the template.
    if (Text* t = currentLevel.Get()) t->SetText(lv + std::to_string(buildingData.level));
    if (Text* t = nextLevel.Get()) t->SetText(lv + std::to_string(next->Level));
    if (GameObject* p = nextProspAdd.Get()) {
        p->SetActive(true);
        FillBonusPanel(p, *next);
    }
    if (Text* t = nextConditionHintText.Get()) t->gameObject()->SetActive(false);

    Text* hall = txt_needCitycenterLevel.Get();
    // The whole row is switched, label included, not just the amount.
    GameObject* prospRow = needProsp.Get() ? needProsp->gameObject()->parent() : nullptr;
    Color shortOutline;
    // The outline for a missing requirement is the entry at index 5 of the quality outline
    // colours.
    RichText::ParseColor(GameConfig::QualityOutlineColor[5], shortOutline);
    // Reaching the level is enough: with a need of 4, a town hall at 3 gives red text and the
    // shortage outline, while one at 4 gives plain text and the default outline.
    if (next->needCitycenterLevel > 0 && hall) {
        std::string text = FormatText(Key(TextConstant::NeedCitycenterLevel()), next->needCitycenterLevel);
        const bool lacking = BuildingActions::TownHallLevel() < next->needCitycenterLevel;
        hall->SetText(lacking ? FormatText(GameConfig::RedColorStr, text) : text);
        SetOutlineColor(hall, lacking ? shortOutline : defaultOutlineColor);
        hall->gameObject()->SetActive(true);
        if (prospRow) prospRow->SetActive(false);
    }
    // For a town hall the requirement is prosperity. This block stands after the town hall level
    // check so that it wins when both apply: it hides that line and shows the prosperity row.
    if (next->smallType == EnumValue(SmallType::TownHall)) {
        if (Text* amount = needProsp.Get()) {
            const bool lacking = GameDataManager::ProsperityValue() < next->needProsperity;
            std::string text = std::to_string(next->needProsperity);
            amount->SetText(lacking ? FormatText(GameConfig::RedColorStr, text) : text);
            SetOutlineColor(amount, lacking ? shortOutline : defaultOutlineColor);
        }
        if (hall) hall->gameObject()->SetActive(false);
        if (prospRow) prospRow->SetActive(true);
    }
    // Gold is treated as an item with its own id, so one routine can fill all three cells. An id
    // without an item template leaves its cell blank.
    const std::pair<int32_t, int32_t> costs[3] = {{GameConfig::GOLDCOINID, next->payMoney},
                                                  {next->needItem1Id, next->needItem1Count},
                                                  {next->needItem2Id, next->needItem2Count}};
    // Bounded by both the cells built and the three costs, so a change to one of them does not
    // read past the other.
    for (size_t i = 0; i < expendItems.size() && i < 3; ++i)
        FillCostCell(expendItems[i].Get(), costs[i].first, costs[i].second);
    // The picture is replaced only when the sprite loads; otherwise the one already there stays.
    if (Image* img = currentBuildingPos.Get())
        if (SpritePtr s = ResourcesManager::LoadIconSprite(cur->icon)) img->sprite = s;
    if (Image* img = nextBuildingPos.Get())
        if (SpritePtr s = ResourcesManager::LoadIconSprite(next->icon)) img->sprite = s;
}

// Rebuilds one bonus list for the given template: first the produce rows reported by the
// structure, then text lines chosen by the kind of building. It runs once for the present level
// and once for the next.
void UI_build_hh_update::FillBonusPanel(GameObject* panel, const BuildingTemplate& t) {
    GameObject* list = panel ? panel->GetChild(0) : nullptr;
    // Both templates are needed; a list without them is left alone.
    if (!list || list->childCount() < 2) return;
    GameObject* rowTemplate = list->GetChild(0);
    GameObject* lineTemplate = list->GetChild(1);
    // Goes backwards because immediate removal shifts the later children down. With five children
    // it removes 4, 3 and 2, and the templates at 0 and 1 remain.
    for (int i = list->childCount() - 1; i >= 2; --i) GameObject::DestroyImmediate(list->GetChild(i));

    // Three parallel lists: the loop runs over the names and uses the same index for icons and
    // values, so the structure must fill them to equal length. Without a structure they stay empty
    // and no rows appear.
    std::vector<std::string> names, icons;
    std::vector<int> values;
    if (Structure* s = currentStructure.Get()) s->GetCurrentLevelOpenProduceItems(t, names, icons, values);
    for (size_t i = 0; i < names.size(); ++i) {
        GameObject* row = CloneRow(rowTemplate);
        row->SetLocalScale({1, 1, 1});
        // A value of -1 means the item is opened, not increased: the left column then shows the
        // hint and the right one the item's name. Any other value, say 20, shows the name on the
        // left and "+20" on the right.
        const bool opened = values[i] == -1;
        if (Text* n = FindIn<Text>(row, "name"))
            n->SetText(opened ? Key(TextConstant::upgrade_openhint()) : names[i]);
        if (Image* icon = FindIn<Image>(row, "icon"))
            if (SpritePtr sprite = ResourcesManager::LoadIconSprite(icons[i])) icon->sprite = sprite;
        if (Text* v = FindIn<Text>(row, "value"))
            v->SetText(opened ? names[i] : "+" + std::to_string(values[i]));
    }
    // Adds one text line under the rows, cloned from the hidden template.
    auto line = [&](const std::string& text) {
        GameObject* l = CloneRow(lineTemplate);
        l->SetLocalScale({1, 1, 1});
        if (Text* txt = l->GetComponent<Text>()) txt->SetText(text);
    };
    const int32_t small = t.smallType;
    // The stock number means something different for each kind of building, so the wording is
    // chosen by type. Building types 1 to 3 are tested first and therefore win over the small
    // types. The span from Gaojigongyu to Haozhai relies on the order of the enum values, so an
    // entry inserted between them would be included.
    if (t.stock > 0) {
        std::string text;
        if (t.buildingType >= 1 && t.buildingType <= 3)
            text = FormatText(Key(TextConstant::upgrade_itemcapacityhint()), t.stock);
        else if (small == EnumValue(SmallType::House) ||
                 (small >= EnumValue(SmallType::Gaojigongyu) && small <= EnumValue(SmallType::Haozhai)))
            text = FormatText(Key(TextConstant::upgrade_soldiercounthint()), t.stock);
        else if (small == EnumValue(SmallType::Depot))
            text = FormatText(Key(TextConstant::depot_capacitylabel()), t.stock);
        else if (small == EnumValue(SmallType::Bank))
            text = FormatText(Key(TextConstant::upgrade_goldcapacityhint()), t.stock);
        line(text);
    }
    if (small == EnumValue(SmallType::Tavern)) {
        // Stays 0 when there is no tavern configuration or no entry for this level, so the first
        // quality is used.
        int32_t q = 0;
        if (TemplateDataManager::tavernConfig)
            if (const TavernQualityOpenInfo* info = TemplateDataManager::tavernConfig->GetConfig(t.Level))
                q = info->qualityMax;
        // Descriptions and colours are separate tables, so the index is checked against each. Out
        // of range, the description is empty and the colour becomes "{0}", which passes the text
        // through unchanged.
        auto descs = TextConstant::qualityColorDesc();
        std::string desc =
            q >= 0 && static_cast<size_t>(q) < descs.size() ? descs[static_cast<size_t>(q)] : "";
        std::string colour = q >= 0 && static_cast<size_t>(q) < GameConfig::QualityColor.size()
                                 ? GameConfig::QualityColor[static_cast<size_t>(q)]
                                 : "{0}";
        line(Key(TextConstant::upgrade_colorpurpleratio()) + FormatText(colour, desc));
    }
    if (small == EnumValue(SmallType::TownHall)) line(Key(TextConstant::upgrade_townhallunlockhint()));
    // One line with a break in the middle. The house soldier limit is wrapped in its colour tag
    // first and then inserted as the second value of the outer text.
    if (small == EnumValue(SmallType::Barrack))
        line(FormatText(
                 Key(TextConstant::upgrade_soldiercountlimtchange()), t.addSoldier,
                 FormatText("<color=#FFE400>{0}</color>", GameDataManager::GetSoldiersLimitCount_House())) +
             "\n" + FormatText(Key(TextConstant::upgrade_candrillsoldierlevelhint()), t.Level));
    if (small == EnumValue(SmallType::HeroHouse))
        line(FormatText(Key(TextConstant::upgrade_recoverstrengthhint()), t.recoveryHpTime,
                        t.recoveryHpValue));
}

// Fills one cost cell and decides whether the player has enough. It can run repeatedly on the same
// cell, so it switches parts on as well as off.
void UI_build_hh_update::FillCostCell(Button* cell, int32_t itemId, int32_t need) {
    if (!cell) return;
    GameObject* c = cell->gameObject();
    const GameItemTemplate* item = ItemTemplateManager::GetGameItemTemplate(itemId);
    Image* icon = FindIn<Image>(c, "icon");
    Text* enough = FindIn<Text>(c, "enough");
    Text* lacking = FindIn<Text>(c, "short");
    // No such item means this cost does not exist: the icon and both amounts are hidden and the
    // cell stops taking clicks.
    if (!item) {
        // The casts bring the different widget types to one pointer type, which the braced list
        // needs.
        for (Component* part : {static_cast<Component*>(icon), static_cast<Component*>(enough),
                                static_cast<Component*>(lacking)})
            if (part) part->gameObject()->SetActive(false);
        cell->interactable = false;
        return;
    }
    // Turned on again because an earlier fill may have blanked this cell.
    cell->interactable = true;
    // ClickItem parses this name back into the item id, so it must stay a plain number.
    c->SetName(std::to_string(itemId));
    if (icon) {
        icon->gameObject()->SetActive(true);
        if (SpritePtr s = ResourcesManager::LoadIconSprite(item->icon)) icon->sprite = s;
    }
    // Without a player the amount owned stays 0, so any cost above 0 is shown as short.
    int32_t own = 0;
    if (PlayerData* player = GameMain::player.get()) {
        // Diamonds and gold are counters on the player; other items are counted in the bag.
        if (itemId == GameConfig::DIAMONDID)
            own = player->diamond;
        else if (itemId == GameConfig::GOLDCOINID)
            own = player->goldCoin;
        else
            own = player->bag.GetItemCountByTemplateId(itemId);
    }
    // Owning exactly the amount is enough: 50 owned for a need of 50 shows the normal text, 49
    // shows the red one. The number displayed is the need, not what is owned.
    const bool ok = own >= need;
    if (enough) {
        enough->SetText(std::to_string(need));
        enough->gameObject()->SetActive(ok);
    }
    if (lacking) {
        lacking->SetText(std::to_string(need));
        lacking->gameObject()->SetActive(!ok);
    }
}

// Does nothing when the structure has gone since Init.
void UI_build_hh_update::Click_OK() {
    Structure* s = currentStructure.Get();
    if (!s) return;
    // The next level is looked up again from the structure's present template, because it may have
    // changed since the panel was filled.
    const BuildingTemplate* t = s->Template();
    if (!t || !BuildingActions::NextLevel(*t)) {
        Log::Warning("upgrade panel: building " + std::to_string(s->Data().instanceId) +
                     " has no next level; nothing started");
        return;
    }
    // During the guide the upgrade starts without asking CanUpgrade; otherwise that check decides.
    // This method deducts no cost itself, it only puts the structure into the upgrading state.
    UI_Guide* guide = UI_Guide::Instance();
    if ((guide && guide->isGuide) || s->Data().CanUpgrade())
        s->SetBuildingState(Structure::STATE_ANIM_UPGRADING);
}

void UI_build_hh_update::Click_Close() {
    if (UIManager* ui = UIManager::Instance()) ui->CloseUI(UINAME);
}

void UI_build_hh_update::ClickItem(Button* cell) {
    if (!cell) return;
    int32_t id = 0;
    // std::stoi throws when the name does not begin with a number, as with the initial
    // "expendItem0", or when the number does not fit an int. In both cases the click is ignored.
    try {
        id = std::stoi(cell->gameObject()->name());
    } catch (...) {
        return;
    }
    const GameItemTemplate* item = ItemTemplateManager::GetGameItemTemplate(id);
    UIManager* ui = UIManager::Instance();
    if (!item || !ui) return;
    // The hint about where to get the item opens at the middle of the screen: 1920 by 1080 gives
    // (960, 540, 0).
    const Vector3 centre{static_cast<float>(Screen::width()) / 2, static_cast<float>(Screen::height()) / 2,
                         0};
    ui->ShowRemind_Produce(item->name(), Key(TextConstant::GetPathTitleWithColor()), item->itemFrom(),
                           centre);
}
