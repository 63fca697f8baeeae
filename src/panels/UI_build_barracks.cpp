/*
 * Builds and drives the barracks panel, where coins buy soldiers, and the smaller army panel that
 * shows how the army splits by class. Build lays out the widgets and stores handles to them, Awake
 * wires the clicks, Start fills the fixed texts, and Init ties the panel to one structure and
 * fills the numbers. The row buttons and the typed amount all go through DrillUnitNum, which keeps
 * the amount in range, and Click_Drill then spends coins on that stored amount. Levels and counts
 * live in the player's soldier records, so both panels read the same data. Soldier figures are
 * drawn from templates registered here on first use.
 */
#include "panels/UI_build_barracks.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "army/SoldierData.h"
#include "army/SoldierUpgradeInstance.h"
#include "city/Structure.h"
#include "core/GameDataManager.h"
#include "core/GameMain.h"
#include "core/PlayerData.h"
#include "core/ResourcesManager.h"
#include "core/ui/UIManager.h"
#include "data/BuildingTemplate.h"
#include "data/GameSoldierUpgradeTemplate.h"
#include "data/TextConstant.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/SoleInstance.h"
#include "engine/Templates.h"
#include "engine/motion/Skeleton.h"
#include "mainscreen/QuestionManager.h"
#include "mainscreen/UI_Guide.h"
#include "panels/BuildingPanelRules.h"
#include "panels/HeroBuildingParts.h"

using namespace engine;
using namespace engine::ui;
using namespace herobuildings;

namespace {

// The amount the Max button gives the infantry row while the guide runs, whatever coins the player
// has.
constexpr int32_t kGuideInfantryMax = 50;
// Class index of the cavalry, the last of the four rows; SetSoldierModel shrinks its figure.
constexpr int32_t kCavalry = 3;

void Toast(const std::optional<std::string>& text) {
    if (UIManager* ui = UIManager::Instance()) ui->ShowRemind(Key(text));
}

// False also when there is no guide instance, so callers then follow the normal paid path.
bool GuideRuns() {
    UI_Guide* guide = UI_Guide::Instance();
    return guide && guide->isGuide;
}

// A soldier's figure for the panels: a drawn body and head that breathe in every one of
// the soldier's animations. Made once per model, when a panel first asks for it.
void EnsureSoldierFigure(const GameSoldierUpgradeTemplate& t) {
    // The template is registered under this path, and the Exists test on the same path keeps a
    // second call for the same model from registering it again.
    const std::string path = GameConfig::ResoucePath + GameConfig::CharactrePath + t.model + "_UI";
    if (t.model.empty() || Templates::Exists(path)) return;
    // The builder below outlives this call, so it captures its own copies of the model name and
    // actions rather than a reference to the template.
    const std::string model = t.model;
    const std::vector<std::string> actions = t.actions;
    Templates::Register(path, [model, actions](GameObject& root) {
        root.SetName(model + "_UI");
        root.AddComponent<RectTransform>()->SetSizeDelta({0, 0});
        auto data = std::make_shared<ArmatureData>(model);
        // Both slots hang on the same root, the head 0.8 above the body (1.7 against 0.9).
        data->AddSlot({"body", model + "_body", {0, 0.9f}}).AddSlot({"head", model + "_head", {0, 1.7f}});
        // A name listed twice in the actions gets one animation. Each one lifts the body by 0.03
        // and the head by 0.04 at 0.6, then returns both to their start at 1.2, so a repeat joins
        // without a jump.
        for (const std::string& a : actions)
            if (!data->FindAnimation(a))
                data->AddAnimation(SkeletonAnimation(a, 1.2f)
                                       .Slot("body", {{0, {0, 0}}, {0.6f, {0, 0.03f}}, {1.2f, {0, 0}}})
                                       .Slot("head", {{0, {0, 0}}, {0.6f, {0, 0.04f}}, {1.2f, {0, 0}}}));
        // An empty action list would make front() undefined, so the default is left as it was.
        if (!actions.empty()) data->defaultAnimation = actions.front();
        Skeleton::Create(data, &root, [](GameObject* slot, const SlotData&) -> SpriteTarget* {
            slot->AddComponent<RectTransform>()->SetSizeDelta({120, 120});
            auto* image = slot->AddComponent<Image>();
            // The figure is only decoration and must not take clicks meant for the widgets around
            // it.
            image->raycastTarget = false;
            image->preserveAspect = true;
            return image;
        });
    });
}

// Lays out one training row. The child names are a contract: Build and Awake look the parts up by
// these exact strings, so a rename here must be made there too. Rows are 150 high and 160 apart,
// which leaves a gap of 10; type 2, for example, sits at -320.
GameObject* BuildRow(GameObject* parent, int type) {
    GameObject* r =
        Obj(MakePanel(parent, "row" + std::to_string(type),
                      Place::At(Anchor::Top, 820, 150, 0, -static_cast<float>(type) * 160), "ui_panel_dark"));
    Label(r, "TxtCaption", Place::At(Anchor::TopLeft, 200, 40, 20, -10), 28, Anchor::Left);
    Label(r, "LblTotalCount", Place::At(Anchor::TopLeft, 160, 40, 230, -10), 24, Anchor::Right);
    Label(r, "TxtTotalCount", Place::At(Anchor::TopLeft, 120, 40, 400, -10), 24, Anchor::Left);
    MakeButton(r, "BtnMin", Place::At(Anchor::BottomLeft, 70, 70, 20, 14), "|<");
    MakeButton(r, "BtnReduce", Place::At(Anchor::BottomLeft, 70, 70, 96, 14), "-");
    InputField* input = MakeInputField(r, "InputNum", Place::At(Anchor::BottomLeft, 140, 70, 172, 14), "");
    input->contentType = InputField::ContentType::IntegerNumber;
    MakeButton(r, "BtnAdd", Place::At(Anchor::BottomLeft, 70, 70, 318, 14), "+");
    MakeButton(r, "BtnMax", Place::At(Anchor::BottomLeft, 70, 70, 394, 14), ">|");
    Label(r, "LblPrice", Place::At(Anchor::BottomLeft, 110, 40, 480, 30), 24, Anchor::Right);
    Label(r, "TxtPrice", Place::At(Anchor::BottomLeft, 110, 40, 596, 30), 26, Anchor::Left);
    MakeButton(r, "BtnDrill", Place::At(Anchor::Right, 150, 90, -14, 0), "");
    return r;
}

}  // namespace

// ---------------------------------------------------------------- the barracks

UI_build_barracks* UI_build_barracks::Instance() { return SoleInstance<UI_build_barracks>::Get(); }

// Creates the whole layout under root and stores a handle to each widget that later code fills or
// wires. It sets no captions: the empty strings are filled by Start and Init.
void UI_build_barracks::Build(GameObject& root) {
    const Theme& th = Theme::Get();
    root.SetLayer(Layers::UI);
    root.AddComponent<RectTransform>()->Apply(Place::Fill());
    auto* panel = root.AddComponent<UI_build_barracks>();
    MakeImage(&root, "Dim", Place::Fill(), Color(0.03f, 0.05f, 0.06f, 0.5f));
    GameObject* body = Obj(MakePanel(&root, "Body", Place::Center(1700, 960)));
    panel->txtTitle = MakeText(body, "txtTitle", Place::TopStrip(70, 30, -14), "", th.titleSize);
    panel->txtLevel = Label(body, "txtLevel", Place::At(Anchor::TopLeft, 200, 44, 40, -24), 28, Anchor::Left);
    panel->txtProsperity =
        Label(body, "txtProsperity", Place::At(Anchor::TopLeft, 200, 44, 240, -24), 28, Anchor::Left);
    panel->txtCapacityHint = Label(body, "txtCapacityHint", Place::TopStrip(44, 40, -90), 26);
    GameObject* rows = Obj(MakeNode(body, "Rows", Place::At(Anchor::TopLeft, 820, 660, 40, -150)));
    GameObject* tabs = Obj(MakeNode(body, "Tabs", Place::At(Anchor::TopRight, 760, 90, -40, -150)));
    ToggleGroup* group = AddToggleGroup(tabs);
    for (int i = 0; i < kClasses; ++i) {
        const size_t k = static_cast<size_t>(i);
        GameObject* r = BuildRow(rows, i);
        // Slot k of each per-class array belongs to class k; the handlers index by class alone and
        // depend on this order.
        panel->drill_dismiss_pnls[k] = r;
        panel->inputNums[k] = FindIn<InputField>(r, "InputNum");
        panel->txtPrices[k] = FindIn<Text>(r, "TxtPrice");
        panel->txtTotalCounts[k] = FindIn<Text>(r, "TxtTotalCount");
        panel->lblTotalCounts[k] = FindIn<Text>(r, "LblTotalCount");
        panel->lblPrices[k] = FindIn<Text>(r, "LblPrice");
        panel->txtCaptions[k] = FindIn<Text>(r, "TxtCaption");
        const Place at = Place::At(Anchor::Left, 180, 80, static_cast<float>(i) * 190);
        // Each tab is three widgets stacked on one spot: the button, the selection frame and the
        // toggle. Tabs are 180 wide and 190 apart, so tab 3 starts at 570.
        panel->buttonBg[k] = MakeButton(tabs, "tab" + std::to_string(i), at, "", "ui_panel_dark");
        Obj(LabelOf(panel->buttonBg[k].Get()))->SetActive(false);
        panel->occBgArr[k] = Obj(MakeImage(tabs, "occBg" + std::to_string(i), at, "ui_frame"));
        // The frame lies over the button, so it must let clicks pass through.
        panel->occBgArr[k]->GetComponent<Image>()->raycastTarget = false;
        panel->occupation_toggle_Arr[k] =
            MakeToggle(tabs, "toggle" + std::to_string(i),
                       Place::At(Anchor::Left, 180, 80, static_cast<float>(i) * 190), "", group);
    }
    GameObject* detail = Obj(MakePanel(body, "Detail", Place::At(Anchor::TopRight, 760, 640, -40, -250)));
    // Makes a caption and its value at the same height and writes both handles through the
    // references, which keeps each pair on one line of the detail area.
    auto line = [&](const char* label, const char* value, float y, Handle<Text>& lbl, Handle<Text>& val) {
        lbl = Label(detail, label, Place::At(Anchor::TopRight, 200, 44, -300, y), 28, Anchor::Right);
        val = Label(detail, value, Place::At(Anchor::TopRight, 260, 44, -30, y), 28, Anchor::Left);
    };
    line("lblLevel", "txtClassLevel", -30, panel->lblLevel, panel->txtClassLevel);
    line("lblHp", "txtHp", -80, panel->lblHp, panel->txtHp);
    line("lblAttack", "txtAttack", -130, panel->lblAttack, panel->txtAttack);
    line("lblDefense", "txtDefense", -180, panel->lblDefense, panel->txtDefense);
    line("txtPowerLabel", "txtPower", -230, panel->txtPowerLabel, panel->txtPower);
    panel->txtBarracksLv = Label(detail, "txtBarracksLv", Place::At(Anchor::TopLeft, 200, 44, 30, -30), 28);
    panel->soldierModelPos =
        Obj(MakeNode(detail, "soldierModelPos", Place::At(Anchor::Left, 10, 10, 180, -120)));
    panel->BtnShowProperty = MakeButton(detail, "BtnShowProperty",
                                        Place::At(Anchor::BottomRight, 80, 80, -20, 20), "i", "ui_round");
    panel->Btn_Upgrade =
        MakeButton(body, "Btn_Upgrade", Place::At(Anchor::BottomRight, 260, 90, -40, 20), "");
    panel->BtnHelp = MakeButton(body, "BtnHelp", Place::At(Anchor::BottomRight, 260, 90, -320, 20), "");
    panel->btnClose_Back =
        MakeButton(body, "btnClose_Back", Place::At(Anchor::TopRight, 84, 84, 24, 24), "X", "ui_round");
}

// Claims the single instance that Instance() returns, then wires the buttons. The callbacks hold a
// handle to the panel instead of a bare pointer, so a click that arrives after the panel is gone
// does nothing.
void UI_build_barracks::Awake() {
    SoleInstance<UI_build_barracks>::Claim(this);
    Handle<UI_build_barracks> self(this);
    // Turns a member function without arguments into such a guarded callback.
    auto on = [self](void (UI_build_barracks::*fn)()) {
        return [self, fn] {
            if (UI_build_barracks* p = self.Get()) (p->*fn)();
        };
    };
    SetButton(btnClose_Back.Get(), on(&UI_build_barracks::Click_Close));
    SetButton(Btn_Upgrade.Get(), on(&UI_build_barracks::Click_UpdateButton));
    SetButton(BtnHelp.Get(), on(&UI_build_barracks::Click_HelpButton));
    SetButton(BtnShowProperty.Get(), on(&UI_build_barracks::ClickShowProperty));
    using RowFn = void (UI_build_barracks::*)(GameObject*);
    for (int i = 0; i < kClasses; ++i) {
        const size_t k = static_cast<size_t>(i);
        GameObject* row = drill_dismiss_pnls[k].Get();
        // A missing row skips the rest of this pass, so the amount field and tab button of that
        // class stay unwired as well.
        if (!row) continue;
        // The row was built as "row2" and becomes "2" here. RowType reads the class back from this
        // name, so the row buttons depend on the rename.
        row->SetName(std::to_string(i));
        Handle<GameObject> r(row);
        auto rowAction = [self, r](RowFn fn) {
            return [self, r, fn] {
                if (UI_build_barracks* p = self.Get()) (p->*fn)(r.Get());
            };
        };
        SetButton(FindIn<Button>(row, "BtnDrill"), rowAction(&UI_build_barracks::Click_Drill));
        SetButton(FindIn<Button>(row, "BtnMin"), rowAction(&UI_build_barracks::Click_DrillMin));
        SetButton(FindIn<Button>(row, "BtnMax"), rowAction(&UI_build_barracks::Click_DrillMax));
        SetButton(FindIn<Button>(row, "BtnAdd"), rowAction(&UI_build_barracks::Click_DrillAdd));
        SetButton(FindIn<Button>(row, "BtnReduce"), rowAction(&UI_build_barracks::Click_DrillReduce));
        // Typed text carries the class index directly, as the input event passes only the string
        // and no row.
        if (InputField* input = inputNums[k].Get())
            input->onValueChanged.AddListener([self, i](const std::string& text) {
                if (UI_build_barracks* p = self.Get()) p->OnInputChanged(i, text);
            });
        SetButton(buttonBg[k].Get(), [self, i] {
            if (UI_build_barracks* p = self.Get()) p->OccupationTabSelectHandler(i);
        });
    }
}

// Fills the texts that do not depend on a structure and connects the tab toggles. Coin and soldier
// numbers are left to Init.
void UI_build_barracks::Start() {
    const auto props = TextConstant::barracksproplabels();
    const auto captions = TextConstant::barracksdrilllabels();
    SetText(txtTitle.Get(), Key(TextConstant::barrackstitle()));
    SetText(lblHp.Get(), Entry(props, 0));
    SetText(lblAttack.Get(), Entry(props, 1));
    SetText(lblDefense.Get(), Entry(props, 2));
    SetText(lblLevel.Get(), Entry(props, 7));
    SetText(LabelOf(Btn_Upgrade.Get()), Key(TextConstant::upgrade_upgradehint()));
    SetText(LabelOf(BtnHelp.Get()), Key(TextConstant::barracksinfo_title()));
    Handle<UI_build_barracks> self(this);
    for (int i = 0; i < kClasses; ++i) {
        const size_t k = static_cast<size_t>(i);
        SetText(lblPrices[k].Get(), Key(TextConstant::barrackspricelabel()));
        SetText(txtCaptions[k].Get(), Entry(captions, i));
        SetText(lblTotalCounts[k].Get(), Key(TextConstant::bankhadcoinslabel()));
        if (GameObject* row = drill_dismiss_pnls[k].Get())
            SetText(LabelOf(FindIn<Button>(row, "BtnDrill")), Key(TextConstant::barracksdrillbtn()));
        if (Toggle* t = occupation_toggle_Arr[k].Get()) {
            // Switched off silently and before the listener is added, so that turning on the first
            // toggle below is a real change and reaches the handler.
            t->SetIsOnWithoutNotify(false);
            t->onValueChanged.AddListener([self, i](bool on) {
                // In a toggle group a switch reports both the toggle going off and the one going
                // on; only the latter selects a class.
                if (UI_build_barracks* p = self.Get())
                    if (on) p->OccupationTabSelectHandler(i);
            });
        }
    }
    if (Toggle* t = occupation_toggle_Arr[0].Get()) t->SetIsOn(true);
}

// Finds the player's record of a class. Null without a player, for an index outside 0 to 3, or
// when no such record exists, so callers may pass RowType's -1 straight in.
SoldierUpgradeInstance* UI_build_barracks::Record(int32_t type) const {
    if (!GameMain::player || type < 0 || type >= kClasses) return nullptr;
    return SoldierUpgradeInstance::OfType(GameMain::player->soldierUpgradeInstances, type);
}

// The stats and price of a class come through its record, so this is null whenever Record is, and
// also when the record finds no template. Callers show "--" or stop in that case.
const GameSoldierUpgradeTemplate* UI_build_barracks::Template(int32_t type) const {
    const SoldierUpgradeInstance* record = Record(type);
    return record ? record->GetTemplate() : nullptr;
}

void UI_build_barracks::SyncLevels() {
    Structure* building = curStructure.Get();
    SoldierUpgradeInstance* infantry = Record(0);
    // The infantry stands for all four: when its level equals the building's, nothing is written
    // and no save is made. With the building at 5 and the infantry at 4, all four records go to 5
    // and one save follows.
    if (!building || !infantry || infantry->Level == building->Data().level) return;
    for (int i = 0; i < kClasses; ++i)
        if (SoldierUpgradeInstance* r = Record(i)) r->Level = building->Data().level;
    GameDataManager::SavePlayerData();
}

// Prepares the panel for one structure. The order matters: missing records are made first, then
// levels are synced, then prices are read from the templates, and only then are the amounts reset,
// because each step uses the result of the one before.
void UI_build_barracks::Init(Structure* structure) {
    curStructure = structure;
    if (!structure || !GameMain::player) {
        Log::Error("barracks panel: the city has no barracks; the panel closes");
        Click_Close();
        return;
    }
    auto& records = GameMain::player->soldierUpgradeInstances;
    if (records.size() < static_cast<size_t>(kClasses)) {
        Log::Error("barracks panel: the player has " + std::to_string(records.size()) +
                   " soldier records; the missing ones are made as a new barracks makes them");
        for (int32_t type = 0; type < kClasses; ++type)
            if (!SoldierUpgradeInstance::OfType(records, type))
                records.push_back(
                    SoldierUpgradeInstance::Make(type, GameConfig::SoldierIds.at(static_cast<size_t>(type))));
        GameDataManager::SavePlayerData();
    }
    const BuildingTemplate* t = structure->Template();
    SetText(txtProsperity.Get(), "+" + std::to_string(t ? t->addProsperity : 0));
    BuildingPanelRules::SetUpgradeButton(Btn_Upgrade.Get(), structure);
    // Without a building template the capacity counts as 0 and the panel still opens.
    maxBarracksNum = t ? t->addSoldier : 0;
    // Two parts: the barracks' own capacity put into the hint text, then the houses' share
    // appended in colour.
    SetText(txtCapacityHint.Get(),
            FormatText(Key(TextConstant::barracksfightLimitHint()), maxBarracksNum) +
                FormatText(" +<color=#FFE400>{0}</color>", GameDataManager::GetSoldiersLimitCount_House()));
    mBarracksLvNumber = structure->Data().level;
    SetText(txtLevel.Get(), mBarracksLvNumber);
    // Must run before the loop below, which reads templates and prices through the records whose
    // levels this may change.
    SyncLevels();
    for (int i = 0; i < kClasses; ++i) {
        const size_t k = static_cast<size_t>(i);
        const SoldierUpgradeInstance* record = Record(i);
        SetText(txtTotalCounts[k].Get(), record ? record->soldierCount : 0);
        const GameSoldierUpgradeTemplate* tmpl = Template(i);
        DrillUnitPrice[k] = tmpl ? tmpl->price : 0;
    }
    // A separate loop after the prices are stored, since DrillUnitNum multiplies by them; each row
    // starts at 1 soldier.
    for (int i = 0; i < kClasses; ++i) DrillUnitNum(i, 1);
    OccupationTabSelectHandler(0);
}

// The one place that changes a row's amount. It stores the clamped number, rewrites the field and
// shows the total, so the value shown and the value Click_Drill buys stay equal.
void UI_build_barracks::DrillUnitNum(int32_t type, int64_t amount) {
    if (type < 0 || type >= kClasses) return;
    const size_t k = static_cast<size_t>(type);
    // Clamped while still 64 bits wide, then narrowed, so a huge typed number becomes 999 instead
    // of wrapping. 0 and negative amounts become 1.
    const int32_t n = static_cast<int32_t>(std::clamp<int64_t>(amount, 1, maxDrillUnitNum));
    drillUnitNum[k] = n;
    // Written without notifying, otherwise the field's change event would call OnInputChanged and
    // come back here.
    if (InputField* input = inputNums[k].Get()) input->SetTextWithoutNotify(std::to_string(n));
    if (!Template(type)) {
        SetText(txtPrices[k].Get(), "--");
        return;
    }
    // Multiplied in 64 bits, as 999 times a large price can pass the 32-bit range. 12 soldiers at
    // 30 show 360.
    SetText(txtPrices[k].Get(), std::to_string(static_cast<int64_t>(n) * DrillUnitPrice[k]));
}

// Reads the class from the row's name as set in Awake; -1 when the name gives no number from 0 to
// 3.
int32_t UI_build_barracks::RowType(GameObject* row) const {
    std::optional<int32_t> type = NameNumber(row);
    return type && *type >= 0 && *type < kClasses ? *type : -1;
}

// Like the other amount buttons, this also selects the row's class, so the detail area follows the
// row being worked on.
void UI_build_barracks::Click_DrillMin(GameObject* row) {
    const int32_t type = RowType(row);
    if (type < 0) return;
    DrillUnitNum(type, 1);
    OccupationTabSelectHandler(type);
}

void UI_build_barracks::Click_DrillMax(GameObject* row) {
    const int32_t type = RowType(row);
    if (type < 0 || !GameMain::player) return;
    const int32_t price = DrillUnitPrice[static_cast<size_t>(type)];
    // The most the coins can pay for, up to 999: 1000 coins at 30 give 33. A price of 0 skips the
    // division and gives 0, which DrillUnitNum raises to 1, as it does when the coins do not cover
    // a single soldier.
    int64_t amount = price > 0 ? std::min<int64_t>(GameMain::player->goldCoin / price, maxDrillUnitNum) : 0;
    // The guide's training costs nothing in Click_Drill, so the coins do not limit the amount
    // here.
    if (GuideRuns() && type == 0) amount = kGuideInfantryMax;
    DrillUnitNum(type, amount);
    OccupationTabSelectHandler(type);
}

void UI_build_barracks::Click_DrillAdd(GameObject* row) {
    const int32_t type = RowType(row);
    if (type < 0 || !GameMain::player) return;
    const size_t k = static_cast<size_t>(type);
    // The check below is on the price of the whole new amount, not of one more soldier. At 30
    // each, going from 3 to 4 needs 120 coins; with 119 the amount stays at 3.
    const int64_t next = static_cast<int64_t>(drillUnitNum[k]) + 1;
    if (drillUnitNum[k] < maxDrillUnitNum && GameMain::player->goldCoin >= DrillUnitPrice[k] * next)
        DrillUnitNum(type, next);
    OccupationTabSelectHandler(type);
}

void UI_build_barracks::Click_DrillReduce(GameObject* row) {
    const int32_t type = RowType(row);
    if (type < 0) return;
    // At 1 this passes 0, which the clamp turns back into 1, so no lower check is needed here.
    DrillUnitNum(type, static_cast<int64_t>(drillUnitNum[static_cast<size_t>(type)]) - 1);
    OccupationTabSelectHandler(type);
}

// Accepts an optional sign followed by digits only. Empty text, a lone sign, spaces or letters
// give nullopt, so "-" or "1a" reads as no number while "+7" reads as 7.
std::optional<int64_t> UI_build_barracks::ReadAmount(const std::string& text) {
    size_t start = 0;
    bool negative = false;
    if (start < text.size() && (text[start] == '-' || text[start] == '+')) {
        negative = text[start] == '-';
        ++start;
    }
    if (start >= text.size()) return std::nullopt;
    for (size_t i = start; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    // Digits past what an integer holds still read: as far beyond 999 as the sign says.
    int64_t value = 0;
    for (size_t i = start; i < text.size(); ++i) {
        value = value * 10 + (text[i] - '0');
        // Stops as soon as the value leaves the 32-bit range. Before each step the value is at
        // most 2147483647, so ten times that plus a digit still fits in 64 bits however long the
        // text is.
        if (value > std::numeric_limits<int32_t>::max()) {
            value = static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + 1;
            break;
        }
    }
    return negative ? -value : value;
}

void UI_build_barracks::OnInputChanged(int32_t type, const std::string& text) {
    std::optional<int64_t> amount = ReadAmount(text);
    // Text that is not yet a number, such as an emptied field, leaves the stored amount and the
    // field alone so the player can go on typing.
    if (!amount) return;
    // Any readable number is clamped at once and written back: typing 1500 turns into 999, and 0
    // turns into 1.
    DrillUnitNum(type, *amount);
}

// Trains the stored amount of the row's class. All refusals come before the coins are taken, so a
// failed attempt changes neither coins nor soldiers.
void UI_build_barracks::Click_Drill(GameObject* row) {
    const int32_t type = RowType(row);
    Structure* building = curStructure.Get();
    SoldierUpgradeInstance* record = Record(type);
    if (type < 0 || !record || !GameMain::player) return;
    const size_t k = static_cast<size_t>(type);
    if (!Template(type)) {
        Log::Error("barracks: soldier class " + std::to_string(type) + " has no template at level " +
                   std::to_string(record->Level) + "; nothing is trained");
        return;
    }
    const int32_t amount = drillUnitNum[k];
    const int64_t cost = static_cast<int64_t>(amount) * DrillUnitPrice[k];
    // While the guide runs, both the coin check and the payment are skipped, for every class.
    if (!GuideRuns()) {
        if (GameMain::player->goldCoin < cost) {
            Toast(TextConstant::NotEnoughCoin());
            return;
        }
        GameMain::player->DelGoldCoin(static_cast<int32_t>(cost));
    }
    record->AddCount(amount);
    OccupationTabSelectHandler(type);
    // Raises a record that lags behind the building; it is not lowered here when it is ahead.
    if (building && record->Level < building->Data().level) {
        record->Level = building->Data().level;
        GameDataManager::SavePlayerData();
    }
    SetText(txtTotalCounts[k].Get(), record->soldierCount);
    // Two separate tallies: the first grows by the soldiers trained, the second by one per press.
    // Training 50 at once adds 50 and 1.
    QuestionManager::Instance()->AddDrillSoldierCount(type, amount);
    QuestionManager::Instance()->AddDrillCount(type, 1);
}

// Shows one class in the detail area and moves the selection frame to its tab. Tab clicks,
// toggles, row buttons, training and Init all end up here, so it must cope with a missing
// structure, record or template.
void UI_build_barracks::OccupationTabSelectHandler(int32_t type) {
    if (type < 0 || type >= kClasses) return;
    for (int i = 0; i < kClasses; ++i) SetActive(occBgArr[static_cast<size_t>(i)].Get(), i == type);
    // Remembered for ClickShowProperty, which has no row or tab of its own to read the class from.
    CurrentTabIndex = type;
    const SoldierUpgradeInstance* record = Record(type);
    const GameSoldierUpgradeTemplate* t = Template(type);
    const Structure* building = curStructure.Get();
    const BuildingTemplate* bt = building ? building->Template() : nullptr;
    SetText(txtBarracksLv.Get(), bt ? bt->Level : 0);
    SetText(txtPowerLabel.Get(), Entry(TextConstant::barrackspowerlabels(), type));
    SetText(txtClassLevel.Get(), record ? record->Level : 0);
    if (!t) {
        SetText(txtHp.Get(), "--");
        SetText(txtAttack.Get(), "--");
        SetText(txtDefense.Get(), "--");
        SetText(txtPower.Get(), "--");
        SetText(txtPrices[static_cast<size_t>(type)].Get(), "--");
        // Removes the figure as well, so the previous class is not left standing beside dashes.
        if (GameObject* holder = soldierModelPos.Get())
            for (auto& child : holder->children()) GameObject::Destroy(child.get());
        return;
    }
    // Price is taken again from the template in use now, which keeps the Max and Add limits in
    // step with the class's current level.
    DrillUnitPrice[static_cast<size_t>(type)] = t->price;
    SetText(txtHp.Get(), t->hp);
    SetText(txtAttack.Get(), t->attack);
    SetText(txtDefense.Get(), t->defense);
    SetText(txtPower.Get(), t->GetSoldierData().power());
    SetSoldierModel(*t, type);
}

// Replaces the figure in the detail area with one for this class.
void UI_build_barracks::SetSoldierModel(const GameSoldierUpgradeTemplate& t, int32_t type) {
    GameObject* holder = soldierModelPos.Get();
    if (!holder) return;
    // Has to come before the figure is created, as it registers the template for a model that is
    // asked for the first time.
    EnsureSoldierFigure(t);
    GameObject* figure = ResourcesManager::CreateSoliderModle_UI(t.model);
    // Leaves before anything is destroyed, so the figure already shown stays if no new one can be
    // made.
    if (!figure) return;
    for (auto& child : holder->children()) GameObject::Destroy(child.get());
    // Attached only after the loop above, which would otherwise destroy the new figure along with
    // the old ones.
    figure->SetParent(holder, false);
    figure->SetLayer(holder->layer(), true);
    figure->SetLocalPosition({0, 0, 0});
    if (type == kCavalry) figure->SetLocalScale({0.8f, 0.8f, 0.8f});
    if (Skeleton* skeleton = figure->GetComponentInChildren<Skeleton>())
        if (t.actions.size() > 8) skeleton->Play(t.actions[8], Skeleton::kFromData);
}

// Lists the full stats of the class last selected, including four that the detail area has no line
// for: crit, critsub, hit and dodge.
void UI_build_barracks::ClickShowProperty() {
    const GameSoldierUpgradeTemplate* t = Template(CurrentTabIndex);
    UIManager* ui = UIManager::Instance();
    if (!t || !ui) return;
    ui->ShowTextRemind(FormatText(Key(TextConstant::SoldierProperties()), t->hp, t->attack, t->defense,
                                  t->crit, t->critsub, t->hit, t->dodge));
}

void UI_build_barracks::Click_UpdateButton() { BuildingPanelRules::ClickUpgrade(curStructure.Get()); }

void UI_build_barracks::Click_HelpButton() {
    if (UIManager* ui = UIManager::Instance()) ui->OpenUI(UI_build_barracks_info::UINANME);
}

void UI_build_barracks::Click_Close() {
    if (UIManager* ui = UIManager::Instance()) ui->CloseUI(UINANME);
}

// ---------------------------------------------------------------- the army panel

UI_build_barracks_info* UI_build_barracks_info::Instance() {
    return SoleInstance<UI_build_barracks_info>::Get();
}

// Lays out the army panel: one bar holding four fills, with a name and a count per class beneath.
// The fills start at 0 and get their widths in Start.
void UI_build_barracks_info::Build(GameObject& root) {
    const Theme& th = Theme::Get();
    root.SetLayer(Layers::UI);
    root.AddComponent<RectTransform>()->Apply(Place::Fill());
    auto* panel = root.AddComponent<UI_build_barracks_info>();
    MakeImage(&root, "Dim", Place::Fill(), Color(0.03f, 0.05f, 0.06f, 0.5f));
    GameObject* body = Obj(MakePanel(&root, "Body", Place::Center(1000, 640)));
    panel->txtTitle = MakeText(body, "txtTitle", Place::TopStrip(70, 30, -14), "", th.titleSize);
    panel->barracks_number_Text = Label(body, "barracks_number_Text", Place::TopStrip(40, 40, -90), 26);
    GameObject* bar = Obj(MakeImage(body, "Bar", Place::Center(860, 50, 0, 80), "ui_bar"));
    const char* sprites[] = {"ui_bar_fill", "ui_bar_fill_archer", "ui_bar_fill_gunner",
                             "ui_bar_fill_cavalry"};
    // The four fills cover the same area and are made from class 0 up, so each later one lies over
    // those before it. The widths from Fills rely on this order.
    for (size_t i = 0; i < 4; ++i) {
        panel->bars[i] = MakeFill(bar, "fill" + std::to_string(i), Place::Fill(), sprites[i],
                                  Image::FillMethod::Horizontal, 0);
        // Columns 220 apart and centred on the panel: -330, -110, 110 and 330.
        const float x = -330 + static_cast<float>(i) * 220;
        panel->soldierTypes[i] = Label(body, "type" + std::to_string(i), Place::Center(200, 40, x, -10), 26);
        panel->numbers[i] = Label(body, "number" + std::to_string(i), Place::Center(200, 40, x, -60), 28);
    }
    panel->BtnOk = MakeButton(body, "BtnOk", Place::At(Anchor::Bottom, 260, 90, 150, 30), "");
    panel->BtnCancel = MakeButton(body, "BtnCancel", Place::At(Anchor::Bottom, 260, 90, -150, 30), "");
    panel->btnClose_Back =
        MakeButton(body, "btnClose_Back", Place::At(Anchor::TopRight, 84, 84, 24, 24), "X", "ui_round");
}

void UI_build_barracks_info::Awake() {
    SoleInstance<UI_build_barracks_info>::Claim(this);
    Handle<UI_build_barracks_info> self(this);
    // OK, Cancel and the corner button all just close: the panel shows numbers and has nothing to
    // confirm.
    auto close = [self] {
        if (UI_build_barracks_info* p = self.Get()) p->Click_Close();
    };
    SetButton(BtnOk.Get(), close);
    SetButton(BtnCancel.Get(), close);
    SetButton(btnClose_Back.Get(), close);
}

// Each width covers its own class plus those drawn over it, so the part left visible is the
// class's own share. Counts of 10, 20, 30 and 40 give 1, 0.9, 0.7 and 0.4, which leaves 10, 20, 30
// and 40 percent in view.
std::array<float, 4> UI_build_barracks_info::Fills(const std::array<int32_t, 4>& c) {
    // Each count is converted before adding, so the sum cannot overflow a 32-bit integer.
    const float total = static_cast<float>(c[0]) + static_cast<float>(c[1]) + static_cast<float>(c[2]) +
                        static_cast<float>(c[3]);
    // An empty army would divide 0 by 0; the bar stays empty instead.
    if (total <= 0) return {0, 0, 0, 0};
    return {total / total,
            (static_cast<float>(c[1]) + static_cast<float>(c[2]) + static_cast<float>(c[3])) / total,
            (static_cast<float>(c[2]) + static_cast<float>(c[3])) / total, static_cast<float>(c[3]) / total};
}

// Takes the counts from the player's records once, as the panel starts; they are not refreshed
// while it stays open.
void UI_build_barracks_info::Start() {
    SetActive(barracks_number_Text.Get() ? barracks_number_Text->gameObject() : nullptr, false);
    const auto names = TextConstant::barracksinfo_soldiertypes();
    // Classes without a record, or all four without a player, keep 0 and still get their name and
    // number shown.
    std::array<int32_t, 4> counts{0, 0, 0, 0};
    if (GameMain::player)
        for (int32_t type = 0; type < 4; ++type)
            if (const SoldierUpgradeInstance* r =
                    SoldierUpgradeInstance::OfType(GameMain::player->soldierUpgradeInstances, type))
                counts[static_cast<size_t>(type)] = r->soldierCount;
    const std::array<float, 4> fills = Fills(counts);
    for (size_t i = 0; i < 4; ++i) {
        SetText(soldierTypes[i].Get(), Entry(names, static_cast<int32_t>(i)));
        SetText(numbers[i].Get(), counts[i]);
        if (Image* bar = bars[i].Get()) bar->fillAmount = fills[i];
    }
    SetText(LabelOf(BtnOk.Get()), TextConstant::commonbtn_ok());
    SetText(LabelOf(BtnCancel.Get()), TextConstant::commonbtn_cancel());
    SetText(txtTitle.Get(), Key(TextConstant::barracksinfo_title()));
}

void UI_build_barracks_info::Click_Close() {
    if (UIManager* ui = UIManager::Instance()) ui->CloseUI(UINANME);
}
