/*
 * Builds and runs the set-up screen that comes before a stage battle, where the player picks
 * heroes and sets a number of soldiers per type. Build lays out the nodes; Awake finds some of
 * them again by path, wires the buttons and runs Init, which fills the hero cards, the power
 * figure and the soldier rows. Changes end up in selectHeroList and SoliderCostDic, from which the
 * power and the totals are worked out afresh. The stage and its strength cost are read from the
 * open UI_pve_tuitu_monster panel, so that panel has to stay until the start is done.
 */
#include "panels/heroes/UI_pve_tuitu_hero.h"

#include <algorithm>
#include <limits>
#include <numeric>

#include "army/HeroData.h"
#include "army/SoldierData.h"
#include "army/SoldierUpgradeInstance.h"
#include "army/battle/BattleRecords.h"
#include "core/Debugger.h"
#include "core/EventCenter.h"
#include "core/GameMain.h"
#include "core/ResourcesManager.h"
#include "core/TextFormat.h"
#include "core/ui/UIManager.h"
#include "data/GameConfig.h"
#include "data/GameSoldierUpgradeTemplate.h"
#include "data/MapcopyLevelTemplate.h"
#include "data/TextConstant.h"
#include "engine/Log.h"
#include "engine/SoleInstance.h"
#include "engine/ui/Builder.h"
#include "panels/heroes/StageCity.h"
#include "panels/heroes/UI_pve_tuitu.h"
#include "panels/heroes/UI_pve_tuitu_hero_select.h"
#include "panels/heroes/UI_pve_tuitu_monster.h"

using namespace engine;
using namespace engine::ui;

namespace {

GameObject* Obj(Component* c) { return c->gameObject(); }
// A missing text becomes an empty string, so labels can be joined without testing each one.
std::string Key(const std::optional<std::string>& text) { return text.value_or(""); }

Text* Label(GameObject* parent, const std::string& name, const Place& place, float size,
            Anchor align = Anchor::Left) {
    Text* t = MakeText(parent, name, place, "", size, Theme::Get().textLight, align);
    AddOutline(t);
    return t;
}

// The hero row: a button holding the icon, the quality frame, the stars and the strength.
GameObject* BuildHeroRow(GameObject* parent) {
    Button* row = MakeButton(parent, "ui_hero_item", Place::Center(150, 170), "", "ui_slot");
    GameObject* r = Obj(row);
    // The row shows pictures only, so the label that comes with the button is hidden. The images
    // on it have raycastTarget off, which leaves clicks to the button itself.
    Obj(LabelOf(row))->SetActive(false);
    MakeImage(r, "icon", Place::At(Anchor::Top, 110, 110, 0, -10), "ui_icon_hero")->raycastTarget = false;
    RectTransform* quality = MakeNode(r, "quality", Place::At(Anchor::Top, 120, 120, 0, -5));
    // The six frames lie on top of each other at the same place. SetOwnHeroInfo hands their parent
    // node to SetQuality together with the hero's quality.
    for (int q = 1; q <= 6; ++q)
        MakeImage(Obj(quality), "q" + std::to_string(q), Place::Fill(), "ui_frame_q" + std::to_string(q))
            ->raycastTarget = false;
    HorizontalLayoutGroup* stars = MakeRow(r, "stars", Place::BottomStrip(18, 4, 34), 0);
    stars->childAlignment = Anchor::Center;
    for (int s = 0; s < 7; ++s)
        MakeImage(Obj(stars), "Star" + std::to_string(s), Place::Center(16, 16), "ui_star")->raycastTarget =
            false;
    Label(r, "strength", Place::BottomStrip(30, 4, 4), 22, Anchor::Center);
    // The row is a template and stays hidden; SetOwnHeroInfo clones it and switches each clone on.
    r->SetActive(false);
    return r;
}

// Row i stands for soldier type i. SetSoldierInfo looks the children up by these names, so a
// renamed node has to be renamed there too.
void BuildSoldierRow(GameObject* parent, int i) {
    RectTransform* row = MakeNode(parent, std::to_string(i), Place::Center(760, 120));
    GameObject* r = Obj(row);
    MakeImage(r, "bg", Place::Fill(), Color(0, 0, 0, 0.3f))->raycastTarget = false;
    MakeNode(r, "troops_act", Place::At(Anchor::BottomLeft, 10, 10, 60, 14));
    Label(r, "name_text", Place::At(Anchor::TopLeft, 460, 40, 140, -8), 26);
    Label(r, "count_text", Place::At(Anchor::TopRight, 240, 40, -16, -8), 26, Anchor::Right);
    Slider* slider = MakeSlider(r, "Slider", Place::At(Anchor::BottomLeft, 580, 40, 150, 16));
    // Whole steps mean that the cast to int32_t in the slider callback drops no fraction.
    slider->wholeNumbers = true;
}

// Power of one soldier of a type, with the type used as index into the player's upgrade records.
// Without a player, a record or a template it is 0, so such a type adds nothing to the sum. The
// test for a negative type comes before the cast to size_t, which would turn it into a huge index.
int32_t UnitPower(int32_t type) {
    PlayerData* player = GameMain::player.get();
    if (!player || type < 0 || static_cast<size_t>(type) >= player->soldierUpgradeInstances.size()) return 0;
    const GameSoldierUpgradeTemplate* t =
        player->soldierUpgradeInstances[static_cast<size_t>(type)].GetTemplate();
    return t ? t->GetSoldierData().GetHeroPowerValue() : 0;
}

}  // namespace

UI_pve_tuitu_hero* UI_pve_tuitu_hero::Instance() { return SoleInstance<UI_pve_tuitu_hero>::Get(); }

// Lays out the whole screen. Awake and SetOwnHeroInfo find several nodes again by name and path,
// so names and nesting here are part of what those methods rely on.
void UI_pve_tuitu_hero::Build(GameObject& root) {
    root.AddComponent<RectTransform>()->Apply(Place::Fill());
    auto* p = root.AddComponent<UI_pve_tuitu_hero>();
    MakeImage(&root, "dim", Place::Fill(), Color(0, 0, 0, 0.55f));
    Image* body = MakePanel(&root, "panel", Place::Center(1700, 960));
    GameObject* b = Obj(body);
    p->TxtTitle = Label(b, "TxtTitle", Place::At(Anchor::Top, 900, 64, 0, -16), 42, Anchor::Center);
    p->BtnClose = MakeButton(b, "BtnClose", Place::At(Anchor::TopRight, 84, 84, 24, 24), "X", "ui_round");

    // The heroes on the left.
    RectTransform* heroes = MakeNode(b, "hero_panel", Place::At(Anchor::TopLeft, 860, 700, 30, -90));
    GameObject* h = Obj(heroes);
    RectTransform* title = MakeNode(h, "hero_title_panel", Place::TopStrip(60));
    p->txtHerolistLabel = Label(Obj(title), "txtHerolistLabel", Place::At(Anchor::Left, 300, 50, 10), 30);
    p->txtHerocountlabel =
        Label(Obj(title), "hero_count", Place::At(Anchor::Right, 300, 50, -200), 28, Anchor::Right);
    p->BtnAutoGetHero = MakeButton(Obj(title), "BtnAutoGetHero", Place::At(Anchor::Right, 180, 56, -10), "");
    RectTransform* scroll = MakeNode(h, "Scroll View", Place::Fill(0, 0, 0, 70));
    RectTransform* viewport = MakeNode(Obj(scroll), "Viewport", Place::Fill());
    AddRectMask(Obj(viewport));
    MakeGrid(Obj(viewport), "Content", Place::Fill(), {150, 170}, {12, 14}, 5);
    // The template sits beside the viewport and not inside Content. Content therefore holds hero
    // cards only, and child i is card i.
    BuildHeroRow(Obj(scroll));

    // The soldiers on the right.
    RectTransform* troops = MakeNode(b, "troops_panel", Place::At(Anchor::TopRight, 780, 700, -30, -90));
    GameObject* t = Obj(troops);
    p->txtMySoldierslabel = Label(t, "txtMySoldierslabel", Place::At(Anchor::TopLeft, 400, 50, 10, 0), 30);
    p->txtSoldiercountlabel =
        Label(t, "troops_count", Place::At(Anchor::TopRight, 360, 50, -10, 0), 28, Anchor::Right);
    VerticalLayoutGroup* grid = MakeColumn(t, "soldierItemsGrid", Place::Fill(0, 0, 0, 70), 14);
    for (int i = 0; i < kSoldierTypes; ++i) BuildSoldierRow(Obj(grid), i);
    p->soldierItemsGrid = Obj(grid);

    // Power and start at the bottom.
    p->txtMypownerlabel = Label(b, "txtMypownerlabel", Place::At(Anchor::BottomLeft, 260, 60, 40, 40), 30);
    p->TxtAttackPower = Label(b, "TxtAttackPower", Place::At(Anchor::BottomLeft, 300, 60, 300, 40), 36);
    p->BtnStartCombat = MakeButton(b, "BtnStartCombat", Place::At(Anchor::BottomRight, 300, 90, -40, 30), "",
                                   "ui_button_teal");
}

void UI_pve_tuitu_hero::Awake() {
    SoleInstance<UI_pve_tuitu_hero>::Claim(this);
    // Only the object that Instance() returns after the claim takes over the configured hero
    // limit.
    if (Instance() == this) Max_Hero_Count = GameConfig::Max_Hero_Count;
    SetText(txtHerolistLabel.Get(), Key(TextConstant::onhookmain_herolistlabel()));
    SetText(txtHerocountlabel.Get(), Key(TextConstant::tuitu_herocountlabel()));
    SetText(txtMySoldierslabel.Get(), Key(TextConstant::tuitu_mysoldierslabel()));
    SetText(txtSoldiercountlabel.Get(), Key(TextConstant::tuitu_soldierscountlabel()));
    SetText(txtMypownerlabel.Get(), Key(TextConstant::tuitu_mypowerlabel()));
    if (Button* b = BtnAutoGetHero.Get()) SetText(LabelOf(b), Key(TextConstant::onhookmain_autobtn()));
    if (Button* b = BtnStartCombat.Get()) SetText(LabelOf(b), Key(TextConstant::tuitu_startbtntext()));
    GameObject* self = gameObject();
    heroItems = self->Find("panel/hero_panel/Scroll View/ui_hero_item");
    heroItemsContent = self->Find("panel/hero_panel/Scroll View/Viewport/Content");
    // These two handles point at the same texts as txtHerocountlabel and txtSoldiercountlabel. The
    // plain labels set above are soon replaced by label plus count, for example "0/5" after the
    // hero label when the limit is 5.
    heroItemsCount_text = FindIn<Text>(self, "panel/hero_panel/hero_title_panel/hero_count");
    allSoliderCountText = FindIn<Text>(self, "panel/troops_panel/troops_count");
    // The buttons keep a handle instead of the bare pointer, and each click tests it before
    // calling the method, so a click that comes after the screen is gone does nothing.
    Handle<UI_pve_tuitu_hero> me(this);
    auto bind = [me](Button* button, void (UI_pve_tuitu_hero::*method)()) {
        SetButton(button, [me, method] {
            if (UI_pve_tuitu_hero* p = me.Get()) (p->*method)();
        });
    };
    bind(BtnStartCombat.Get(), &UI_pve_tuitu_hero::ClickStartCombat);
    bind(BtnClose.Get(), &UI_pve_tuitu_hero::ClickClose);
    bind(BtnAutoGetHero.Get(), &UI_pve_tuitu_hero::ClickAutoGethero);
    // Comes last because Init needs the hero limit and the nodes found above.
    Init();
}

// Strength each hero pays for the stage. It is 0 when the preview panel or its stage is missing,
// so the value is only meaningful while that panel is open.
int32_t UI_pve_tuitu_hero::FightStrengthUse() const {
    UI_pve_tuitu_monster* preview = UI_pve_tuitu_monster::Instance();
    return preview && preview->template_ ? preview->template_->fightStrengthUse : 0;
}

// Starts with no heroes chosen. The soldier limit has to be read before the rows are filled, since
// SetSoldierInfo caps each slider with it. Without a stage only the title is left unset; the rest
// is still filled.
void UI_pve_tuitu_hero::Init() {
    selectHeroList.clear();
    Max_Cost_Solider_Count = StageCity::SoldiersLimitCount();
    UI_pve_tuitu_monster* preview = UI_pve_tuitu_monster::Instance();
    if (preview && preview->template_) {
        const MapcopyLevelTemplate& stage = *preview->template_;
        SetText(TxtTitle.Get(), std::to_string(stage.ChapterNumber) + "-" + std::to_string(stage.mapcopyNum) +
                                    " " + stage.name());
    } else {
        Log::Warning("stage set-up: no stage preview to read the stage from");
    }
    SetOwnHeroInfo();
    UpdateAttackPower();
    UpdaeUISoldier();
}

// ------------------------------------------------------------------ heroes

void UI_pve_tuitu_hero::SetOwnHeroInfo() {
    GameObject* templ = heroItems.Get();
    GameObject* content = heroItemsContent.Get();
    if (!templ || !content) {
        Debugger::Log("设置我方英雄单位 展示界面heroItems = null", Debugger::DebuggerColor::Red);
        return;
    }
    Handle<UI_pve_tuitu_hero> me(this);
    for (int32_t i = 0; i < Max_Hero_Count; ++i) {
        GameObject* row = content->GetChild(i);
        if (!row) {
            row = GameObject::Instantiate(templ, content);
            row->SetName("item" + std::to_string(i));
            row->SetLocalScale({1, 1, 1});
        }
        row->SetActive(true);
        const HeroData* hero = static_cast<size_t>(i) < selectHeroList.size()
                                   ? selectHeroList[static_cast<size_t>(i)].get()
                                   : nullptr;
        GameObject* icon = row->Find("icon");
        GameObject* stars = row->Find("stars");
        GameObject* quality = row->Find("quality");
        GameObject* strength = row->Find("strength");
        for (GameObject* part : {icon, stars, quality, strength})
            if (part) part->SetActive(hero != nullptr);
        if (hero) {
            SetImage(icon, ResourcesManager::LoadIconSprite(hero->icon.value_or("")));
            SetStars(stars, hero->stars);
            SetQuality(quality, hero->quality);
            SetText(strength, hero->strength);
        }
        SetButton(row->GetComponent<Button>(), [me] {
            if (UI_pve_tuitu_hero* p = me.Get()) p->ClickAddHero();
        });
    }
    SetText(heroItemsCount_text.Get(), Key(TextConstant::tuitu_herocountlabel()) +
                                           std::to_string(selectHeroList.size()) + "/" +
                                           std::to_string(Max_Hero_Count));
}

// Replaces the whole selection with the strongest of the given heroes. The list comes in by value,
// so sorting and cutting it leaves the caller's list as it was. With a limit of 5 and 7 heroes
// given, the two weakest drop out; equal powers keep their given order.
void UI_pve_tuitu_hero::AddSelectHeroListDate(std::vector<std::shared_ptr<HeroData>> addate) {
    // Null entries must go first, because the sort below reads power() from each entry without a
    // test.
    std::erase(addate, nullptr);
    std::stable_sort(addate.begin(), addate.end(),
                     [](const auto& a, const auto& b) { return a->power() > b->power(); });
    if (static_cast<int32_t>(addate.size()) > Max_Hero_Count)
        addate.resize(static_cast<size_t>(Max_Hero_Count));
    selectHeroList = std::move(addate);
    UpdateUIView();
}

void UI_pve_tuitu_hero::UpdateUIView() {
    SetOwnHeroInfo();
    UpdateAttackPower();
}

// Opens the selection dialog and hands it the present choice, so that it can start from the heroes
// already picked.
void UI_pve_tuitu_hero::ClickAddHero() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    ui->OpenUI(UI_pve_tuitu_hero_select::UINAME);
    if (UI_pve_tuitu_hero_select* dialog = UI_pve_tuitu_hero_select::Instance())
        dialog->OnOpenWindow(selectHeroList, GameConfig::SelectHeroUIType::TuiTu);
}

// Maps a hero class to its group. Classes absent from the table all give -1 and therefore count
// together as one group.
int32_t UI_pve_tuitu_hero::ClazzChange(int32_t clazz) {
    auto it = GameConfig::HeroClazzTypeChange.find(clazz);
    return it == GameConfig::HeroClazzTypeChange.end() ? -1 : it->second;
}

// True while the hero's group still has room for one more, false once it is full. It counts the
// group before the hero is added, so with a cap of 5 the fifth hero passes at a count of 4 and a
// sixth is refused at 5.
bool UI_pve_tuitu_hero::CheckClazzIsMax(const std::vector<std::shared_ptr<HeroData>>& autoSelect,
                                        const HeroData& addItem) {
    const int32_t group = ClazzChange(addItem.clazz);
    const auto same = std::count_if(autoSelect.begin(), autoSelect.end(),
                                    [group](const auto& h) { return h && ClazzChange(h->clazz) == group; });
    return same < kMaxOfClassGroup;
}

// Size of the largest class group: groups 1, 1, 2, 1 give 3, and an empty list gives 0. Nulls are
// skipped.
int32_t UI_pve_tuitu_hero::MostOfOneClassGroup(const std::vector<std::shared_ptr<HeroData>>& heroes) {
    std::map<int32_t, int32_t> counts;
    int32_t most = 0;
    for (const auto& h : heroes)
        if (h) most = std::max(most, ++counts[ClazzChange(h->clazz)]);
    return most;
}

// Greedy choice from strongest to weakest. A hero is taken if it can pay the cost, is resting, and
// both the team and its class group have room. One refused for a full group does not end the
// search, so a weaker hero of another group can still get in. The sort works on the caller's own
// vector, whose order changes with it.
std::vector<std::shared_ptr<HeroData>> UI_pve_tuitu_hero::AutoPick(
    std::vector<std::shared_ptr<HeroData>>& heroes, int32_t cost, int32_t maxHeroes) {
    std::stable_sort(heroes.begin(), heroes.end(), [](const auto& a, const auto& b) {
        // Puts nulls behind all heroes and treats two nulls as equal, which keeps the ordering
        // consistent as std::stable_sort demands.
        if (!a || !b) return static_cast<bool>(a);
        return a->power() > b->power();
    });
    std::vector<std::shared_ptr<HeroData>> taken;
    for (const auto& hero : heroes) {
        if (!hero) continue;
        Debugger::Log("hero " + std::to_string(hero->instanceId) + " strength " +
                          std::to_string(hero->strength) + " cost " + std::to_string(cost) + " resting " +
                          (hero->IsRestState() ? "True" : "False") + " state " + std::to_string(hero->state),
                      Debugger::DebuggerColor::Red);
        if (hero->strength >= cost && hero->IsRestState() && static_cast<int32_t>(taken.size()) < maxHeroes &&
            CheckClazzIsMax(taken, *hero))
            taken.push_back(hero);
    }
    return taken;
}

// The automatic pick replaces the present selection rather than filling its gaps. It works
// directly on the player's hero list, which is left sorted by power.
void UI_pve_tuitu_hero::ClickAutoGethero() {
    if (!GameMain::player) return;
    AddSelectHeroListDate(AutoPick(GameMain::player->herosData, FightStrengthUse(), Max_Hero_Count));
}

// ------------------------------------------------------------------ soldiers

int32_t UI_pve_tuitu_hero::GetSoldiersCount(int32_t idx) const {
    PlayerData* player = GameMain::player.get();
    if (!player || idx < 0 || static_cast<size_t>(idx) >= player->soldierUpgradeInstances.size()) return 0;
    return player->soldierUpgradeInstances[static_cast<size_t>(idx)].soldierCount;
}

// The most that this type may take once the other types have theirs. Its own present count is left
// out because the new value replaces it: with a limit of 1000 and 300 and 200 chosen elsewhere,
// 500 remain.
int32_t UI_pve_tuitu_hero::GetMaxCount(int32_t type) const {
    int32_t others = 0;
    for (const auto& [t, n] : SoliderCostDic)
        if (t != type) others += n;
    return Max_Cost_Solider_Count - others;
}

int32_t UI_pve_tuitu_hero::TotalChosen() const {
    int32_t total = 0;
    for (const auto& [t, n] : SoliderCostDic) total += n;
    return total;
}

void UI_pve_tuitu_hero::UpdaeUISoldier() {
    GameObject* grid = soldierItemsGrid.Get();
    if (!grid) return;
    for (int32_t i = 0; i < grid->childCount(); ++i) {
        GameObject* row = grid->GetChild(i);
        row->SetName(std::to_string(i));
        SetSoldierInfo(row, i);
    }
}

// Resets one row to zero soldiers and ties its slider to the counts. The index is both the row's
// place and the position in the player's upgrade records. Without a record the slider's maximum
// becomes 0 and no callback is added.
void UI_pve_tuitu_hero::SetSoldierInfo(GameObject* row, int32_t index) {
    // Every type has its entry, so the start always finds all four.
    SoliderCostDic[index] = 0;
    PlayerData* player = GameMain::player.get();
    const GameSoldierUpgradeTemplate* unit =
        player && static_cast<size_t>(index) < player->soldierUpgradeInstances.size()
            ? player->soldierUpgradeInstances[static_cast<size_t>(index)].GetTemplate()
            : nullptr;
    Text* count = FindIn<Text>(row, "count_text");
    Slider* slider = FindIn<Slider>(row, "Slider");
    if (!unit) {
        Log::Warning("stage set-up: no soldier record of type " + std::to_string(index) +
                     "; its row stays empty");
        if (slider) slider->maxValue = 0;
        return;
    }
    SoldierData data = unit->GetSoldierData();
    // A missing figure leaves only its holder empty; the row works all the same.
    UI_pve_tuitu_monster::CreateSoliderModle(data, row->Find("troops_act"), kModelScale);
    SetText(row->Find("name_text"),
            FormatText(data.name.value_or("") + " " + Key(TextConstant::XLevel()), data.level));
    const int32_t owned = GetSoldiersCount(index);
    if (count) {
        count->gameObject()->SetActive(true);
        count->SetText(Key(TextConstant::tuitu_soldiergolabel()) + " 0 /" + std::to_string(owned));
    }
    if (!slider) return;
    // Old callbacks go before the range changes, so they can't react to it, and a repeated fill
    // does not stack a second callback on the slider.
    slider->onValueChanged.RemoveAllListeners();
    slider->minValue = 0;
    // One type can never exceed what is owned or the overall limit: 800 owned under a limit of 500
    // gives a maximum of 500. What the other types already use is checked later, when the slider
    // moves.
    slider->maxValue = static_cast<float>(std::min(owned, Max_Cost_Solider_Count));
    slider->SetValueWithoutNotify(0);
    const int32_t type = data.clazz;
    Handle<UI_pve_tuitu_hero> me(this);
    Handle<Text> text(count);
    Handle<Slider> sd(slider);
    slider->onValueChanged.AddListener([me, type, owned, text, sd](float value) {
        if (UI_pve_tuitu_hero* p = me.Get())
            p->OnSliderValueChangeCallBack(value, type, owned, text.Get(), sd.Get());
    });
}

// Stores the new count, held to the room the other types leave. With a limit of 1000 and 700
// chosen elsewhere, a slider moved to 450 is stored and shown as 300, and the handle is set back
// to 300.
void UI_pve_tuitu_hero::OnSliderValueChangeCallBack(float value, int32_t type, int32_t maxCount,
                                                    Text* countText, Slider* sd) {
    const int32_t room = GetMaxCount(type);
    const int32_t wanted = static_cast<int32_t>(value);
    int32_t chosen = wanted;
    if (wanted > room) {
        SoliderCostDic[type] = room;
        chosen = room;
        // The room is stored before the slider is moved back. If that move calls this method
        // again, the value equals the room, takes the other branch and goes no deeper.
        if (sd) sd->SetValue(static_cast<float>(room));
    } else {
        SoliderCostDic[type] = wanted;
    }
    if (countText)
        countText->SetText(Key(TextConstant::tuitu_soldiergolabel()) + std::to_string(chosen) + " / " +
                           std::to_string(maxCount));
    UpdateAttackPower();
    // The guide event is sent only for type 0, and only once its count reaches either all owned
    // soldiers of that type or the overall limit.
    if (type == 0 && (chosen >= GetSoldiersCount(0) || chosen >= Max_Cost_Solider_Count))
        EventCenter::Broadcast(EventCenter::EventType::ChooseSoldierForGuide,
                               EventCenter::IntArray{GameConfig::GUIDE_WAITEVENT_CHOOSESOLDIER, 1});
}

// Sums soldiers times unit power, then adds the heroes: 200 soldiers of power 50 and one hero of
// 1200 give 11200. The count is widened before multiplying and the sum is kept in 64 bits, so a
// large army is capped at the int32_t maximum instead of overflowing.
int32_t UI_pve_tuitu_hero::AttackPower() const {
    int64_t power = 0;
    for (const auto& [type, count] : SoliderCostDic) power += static_cast<int64_t>(count) * UnitPower(type);
    for (const auto& hero : selectHeroList)
        if (hero) power += hero->power();
    return static_cast<int32_t>(std::min<int64_t>(power, std::numeric_limits<int32_t>::max()));
}

void UI_pve_tuitu_hero::UpdateAttackPower() {
    SetText(TxtAttackPower.Get(), AttackPower());
    SetText(allSoliderCountText.Get(), Key(TextConstant::tuitu_soldierscountlabel()) +
                                           std::to_string(TotalChosen()) + "/" +
                                           std::to_string(Max_Cost_Solider_Count));
}

// ------------------------------------------------------------------ start and close

std::string UI_pve_tuitu_hero::CheckIsCanCombat() const {
    if (selectHeroList.empty() || TotalChosen() <= 0) return "CombatArmyIsNull";
    // A battle line stands at most five heroes.
    if (MostOfOneClassGroup(selectHeroList) > kMaxOfClassGroup) return "tuitu_maxclazzhero";
    return "";
}

void UI_pve_tuitu_hero::DeductHeroStrength() {
    BattleRecords::DeductHeroStrength(selectHeroList, FightStrengthUse());
}

// Opens the battle first and gives up the set-up only once that has worked. If the battle screen
// is missing or refuses, it is closed again, no strength is taken, and this screen stays open with
// the choice intact.
void UI_pve_tuitu_hero::ClickStartCombat() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    if (std::string why = CheckIsCanCombat(); !why.empty()) {
        ui->ShowRemind(TextConstant::Text(why).value_or(""));
        return;
    }
    UI_pve_tuitu_monster* preview = UI_pve_tuitu_monster::Instance();
    if (!preview || !preview->template_) {
        Log::Error("stage set-up: no stage to fight");
        return;
    }
    ui->OpenUI(UI_pve_tuitu::UINAME);
    UI_pve_tuitu* screen = UI_pve_tuitu::Instance();
    if (!screen || !screen->OnWindowOpen(selectHeroList, *preview->template_, SoliderCostDic)) {
        ui->CloseUI(UI_pve_tuitu::UINAME);
        return;
    }
    // Has to run before the preview panel closes: the cost is read from that panel and would come
    // out as 0 without it. Coming after OnWindowOpen, it charges only for a battle that did open.
    DeductHeroStrength();  // nothing while the tutorial panel exists
    ui->HideTitle();
    // Nothing after this call reads a field of this screen, so it does not matter whether closing
    // destroys it.
    ui->CloseUI(UINAME);
    ui->CloseUI(UI_pve_tuitu_monster::UINAME);
    ui->SetBattleNeedHideUI(false);
}

void UI_pve_tuitu_hero::ClickClose() {
    if (UIManager* ui = UIManager::Instance()) ui->CloseUI(UINAME);
}
