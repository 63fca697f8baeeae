/*
 * Builds the hero multi-select dialog and runs it from opening to OK or Cancel. Opening it fixes
 * the strength a hero needs, copies the caller's line-up into the set of ticked heroes and fills
 * the list for the current tab. That set is the shared state: rows read it to draw their ticks, a
 * tick or untick changes it, and OK turns it into the list given back. Since it is kept apart from
 * the rows, switching tabs can rebuild the list without losing a choice.
 */
#include "panels/heroes/UI_pve_tuitu_hero_select.h"

#include <algorithm>

#include "army/HeroData.h"
#include "core/GameMain.h"
#include "core/ResourcesManager.h"
#include "core/TextFormat.h"
#include "core/ui/UIManager.h"
#include "data/MapcopyLevelTemplate.h"
#include "data/TextConstant.h"
#include "engine/Log.h"
#include "engine/SoleInstance.h"
#include "engine/ui/Builder.h"
#include "panels/heroes/UI_pve_guaji_main.h"
#include "panels/heroes/UI_pve_tuitu_hero.h"
#include "panels/heroes/UI_pve_tuitu_monster.h"

using namespace engine;
using namespace engine::ui;

namespace {

GameObject* Obj(Component* c) { return c->gameObject(); }
// A missing text becomes an empty string, so callers can join or show it without a check.
std::string Key(const std::optional<std::string>& text) { return text.value_or(""); }

Text* Label(GameObject* parent, const std::string& name, const Place& place, float size,
            Anchor align = Anchor::Left) {
    Text* t = MakeText(parent, name, place, "", size, Theme::Get().textLight, align);
    AddOutline(t);
    return t;
}

// Makes the hidden template that ShowHeroList copies for each list row. SetHeroInfo finds the
// parts again by the names given here, so a renamed node must be renamed there too. The tick is
// the exception: it is found by its component type, because its name is overwritten with a hero
// id.
GameObject* BuildRow(GameObject* parent) {
    RectTransform* row = MakeNode(parent, "HeroItem", Place::Center(1300, 110));
    GameObject* r = Obj(row);
    MakeImage(r, "bg", Place::Fill(), "ui_panel_dark")->raycastTarget = false;
    MakeToggle(r, "Toggle", Place::At(Anchor::Left, 60, 60, 20), "");
    MakeImage(r, "icon", Place::At(Anchor::Left, 90, 90, 100), "ui_icon_hero")->raycastTarget = false;
    RectTransform* quality = MakeNode(r, "quality", Place::At(Anchor::Left, 96, 96, 97));
    for (int q = 1; q <= 6; ++q)
        MakeImage(Obj(quality), "q" + std::to_string(q), Place::Fill(), "ui_frame_q" + std::to_string(q))
            ->raycastTarget = false;
    HorizontalLayoutGroup* stars = MakeRow(r, "stars", Place::At(Anchor::BottomLeft, 110, 16, 92, 4), 0);
    for (int s = 0; s < 7; ++s)
        MakeImage(Obj(stars), "Star" + std::to_string(s), Place::Center(15, 15), "ui_star")->raycastTarget =
            false;
    Label(r, "name", Place::At(Anchor::Left, 300, 44, 220, 18), 30);
    Label(r, "level", Place::At(Anchor::Left, 160, 36, 220, -24), 24);
    Label(r, "strength", Place::At(Anchor::Left, 160, 40, 560), 26);
    Label(r, "clazz", Place::At(Anchor::Left, 300, 40, 740), 26);
    Label(r, "power", Place::At(Anchor::Right, 200, 40, -30), 28, Anchor::Right);
    // The template stays inactive, so each copy has to be switched on before it shows.
    r->SetActive(false);
    return r;
}

}  // namespace

UI_pve_tuitu_hero_select* UI_pve_tuitu_hero_select::Instance() {
    return SoleInstance<UI_pve_tuitu_hero_select>::Get();
}

void UI_pve_tuitu_hero_select::Build(GameObject& root) {
    root.AddComponent<RectTransform>()->Apply(Place::Fill());
    auto* d = root.AddComponent<UI_pve_tuitu_hero_select>();
    MakeImage(&root, "dim", Place::Fill(), Color(0, 0, 0, 0.6f));
    Image* body = MakePanel(&root, "Body", Place::Center(1440, 940));
    GameObject* b = Obj(body);
    d->txtTitle = Label(b, "txtTitle", Place::At(Anchor::Top, 700, 60, 0, -16), 40, Anchor::Center);
    RectTransform* tabs = MakeNode(b, "Tabs", Place::TopStrip(70, 30, -84));
    ToggleGroup* group = AddToggleGroup(Obj(tabs));
    // Tab i stands for the HeroClazzTgl value i, so the order here must match the enum. Tabs are
    // 240 wide at a step of 260, which leaves a gap of 20: tab 2 starts at 20 + 520 = 540. Tab 0,
    // the one for all classes, starts switched on.
    for (int i = 0; i < kTabs; ++i)
        d->toggles.emplace_back(MakeToggle(Obj(tabs), "tab" + std::to_string(i),
                                           Place::At(Anchor::Left, 240, 64, 20 + 260.0f * i), "", group,
                                           i == 0));
    ScrollRect* list = MakeScrollList(b, "List", Place::Fill(30, 120, 30, 170), true, 8, "ui_panel_dark");
    d->ItemList = list->content->gameObject();
    d->HeroItem = BuildRow(b);
    d->txtHeroCountLabel = Label(b, "txtHeroCountLabel", Place::At(Anchor::BottomLeft, 220, 60, 40, 30), 28);
    d->TxtHeroCount = Label(b, "TxtHeroCount", Place::At(Anchor::BottomLeft, 160, 60, 260, 30), 30);
    d->BtnCancel = MakeButton(b, "BtnCancel", Place::At(Anchor::BottomRight, 240, 80, -300, 24), "");
    d->BtnOK = MakeButton(b, "BtnOK", Place::At(Anchor::BottomRight, 240, 80, -40, 24), "", "ui_button_teal");
}

void UI_pve_tuitu_hero_select::Awake() {
    // Claims the single-instance slot that Instance() reads, which is how the set-ups reach this
    // dialog after opening it.
    SoleInstance<UI_pve_tuitu_hero_select>::Claim(this);
    if (Button* b = BtnCancel.Get()) SetText(LabelOf(b), TextConstant::commonbtn_cancel());
    if (Button* b = BtnOK.Get()) SetText(LabelOf(b), TextConstant::commonbtn_ok());
    SetText(txtTitle.Get(), Key(TextConstant::selecthero_title()));
    SetText(txtHeroCountLabel.Get(), Key(TextConstant::tuitu_herocountlabel()));
}

// The order matters: the strength cost and the ticked set must be in place before the list is
// drawn, because the cost decides which heroes get a row and the set decides which rows show a
// tick.
void UI_pve_tuitu_hero_select::OnOpenWindow(const std::vector<std::shared_ptr<HeroData>>& listData,
                                            GameConfig::SelectHeroUIType selectType) {
    Init();
    SelectType = selectType;
    if (SelectType == GameConfig::SelectHeroUIType::GuaJi) {
        // IsEligible accepts a strength equal to the cost, so the added 1 means a hero must be
        // above the limit. With a limit of 20, a hero at 20 is left out and one at 21 is listed.
        strengtCost = GameConfig::Hong_Strength_Limit + 1;
    } else {
        UI_pve_tuitu_monster* preview = UI_pve_tuitu_monster::Instance();
        // A stage's cost comes from the preview panel. Without a preview or its template the cost
        // is 0, and a hero with zero strength or more passes that half of the test.
        strengtCost = preview && preview->template_ ? preview->template_->fightStrengthUse : 0;
    }
    selectHeroDic.clear();
    // Empty entries and repeated ids are skipped, so a hero counts once towards the maximum. The
    // caller's order is kept as the tick order.
    for (const auto& hero : listData)
        if (hero && !IsTicked(hero->instanceId)) selectHeroDic.emplace_back(hero->instanceId, hero);
    currSlectType = HeroClazzTgl::All;
    UpdateHeroListUI();
    UpdateheroCountText();
}

// Runs on each opening, so it has to be repeatable.
void UI_pve_tuitu_hero_select::Init() {
    Max_Hero_Count = GameConfig::Max_Hero_Count;
    std::vector<std::string> names = TextConstant::selecthero_tabnames();
    // The callbacks hold a handle and look the dialog up again when they fire, instead of keeping
    // a bare pointer to it.
    Handle<UI_pve_tuitu_hero_select> self(this);
    for (size_t i = 0; i < toggles.size(); ++i) {
        Toggle* tab = toggles[i].Get();
        if (!tab) continue;
        std::vector<Text*> texts;
        tab->gameObject()->GetComponentsInChildren<Text>(texts, true);
        // A tab with no matching name gets an empty label instead of reading past the end of the
        // names.
        for (Text* t : texts) t->SetText(i < names.size() ? names[i] : "");
        tab->gameObject()->SetName(std::to_string(i));
        // Old listeners go first; otherwise each opening would add one more and a single tab
        // change would run the handler several times.
        tab->onValueChanged.RemoveAllListeners();
        const int32_t index = static_cast<int32_t>(i);
        tab->onValueChanged.AddListener([self, index](bool on) {
            // A tab change also reports the tab being switched off; only the one switched on picks
            // the list.
            if (!on) return;
            if (UI_pve_tuitu_hero_select* d = self.Get()) d->OnValueChangeTab(index);
        });
    }
    if (GameObject* row = HeroItem.Get()) row->SetActive(false);
    SetButton(BtnOK.Get(), [self] {
        if (auto* d = self.Get()) d->ClickOK();
    });
    SetButton(BtnCancel.Get(), [self] {
        if (auto* d = self.Get()) d->ClickCancel();
    });
}

// ------------------------------------------------------------------ the list

std::vector<int32_t> UI_pve_tuitu_hero_select::TabClasses(HeroClazzTgl tab) {
    // The numbers are values of HeroData::clazz. The tab for all classes falls to the default and
    // gets an empty list, so TabList handles it separately and never asks here.
    switch (tab) {
        case HeroClazzTgl::ZhanShi:
            return {0, 1};
        case HeroClazzTgl::QiangShou:
            return {3, 4};
        case HeroClazzTgl::GongJian:
            return {2};
        case HeroClazzTgl::QiShi:
            return {5};
        default:
            return {};
    }
}

bool UI_pve_tuitu_hero_select::IsEligible(const HeroData& hero) const {
    // Strength equal to the cost is enough, but the hero must also be at rest.
    return hero.strength >= strengtCost && hero.IsRestState();
}

bool UI_pve_tuitu_hero_select::IsTicked(int32_t instanceId) const {
    // A linear search, since the ticked set is a vector that keeps tick order. The set stays small
    // enough for this because new ticks stop at the maximum.
    return std::any_of(selectHeroDic.begin(), selectHeroDic.end(),
                       [instanceId](const auto& kv) { return kv.first == instanceId; });
}

void UI_pve_tuitu_hero_select::GetHeroInfosByClazz(int32_t select,
                                                   std::vector<std::shared_ptr<HeroData>>& out) const {
    if (!GameMain::player) return;
    for (const auto& hero : GameMain::player->herosData)
        if (hero && hero->clazz == select && IsEligible(*hero)) out.push_back(hero);
}

std::vector<std::shared_ptr<HeroData>> UI_pve_tuitu_hero_select::TabList() const {
    std::vector<std::shared_ptr<HeroData>> list;
    // This tab walks the player's heroes directly, so it also shows a hero whose class no other
    // tab lists.
    if (currSlectType == HeroClazzTgl::All) {
        if (GameMain::player)
            for (const auto& hero : GameMain::player->herosData)
                if (hero && IsEligible(*hero)) list.push_back(hero);
    } else {
        for (int32_t clazz : TabClasses(currSlectType)) GetHeroInfosByClazz(clazz, list);
    }
    // The sort is stable, so heroes of equal power stay in the order they were gathered. On the
    // tab for classes 0 and 1, a class 0 hero of power 200 comes before a class 1 hero of power
    // 200, and a class 1 hero of 300 comes before both.
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return a->power() > b->power(); });
    return list;
}

void UI_pve_tuitu_hero_select::UpdateHeroListUI() { ShowHeroList(TabList()); }

void UI_pve_tuitu_hero_select::ShowHeroList(const std::vector<std::shared_ptr<HeroData>>& heroList) {
    GameObject* list = ItemList.Get();
    GameObject* templ = HeroItem.Get();
    if (!list || !templ) return;
    // Rows are reused, not destroyed. All are hidden first, then row i is switched on for hero i,
    // and a copy is made only when there is no such child. Going from eight heroes to three shows
    // rows 0 to 2 and leaves 3 to 7 hidden.
    for (const auto& row : list->children()) row->SetActive(false);
    for (size_t i = 0; i < heroList.size(); ++i) {
        GameObject* row = list->GetChild(static_cast<int>(i));
        if (!row) {
            row = GameObject::Instantiate(templ, list);
            row->SetLocalScale({1, 1, 1});
            row->SetName("HeroItem" + std::to_string(i));
        }
        row->SetActive(true);
        SetHeroInfo(row, heroList[i]);
    }
}

void UI_pve_tuitu_hero_select::SetHeroInfo(GameObject* item, const std::shared_ptr<HeroData>& heroDate) {
    const HeroData& hero = *heroDate;
    // The row's tick, named after its hero (a reused row's tick carries the last one's id).
    if (Toggle* tick = item->GetComponentInChildren<Toggle>(true)) {
        tick->gameObject()->SetName(std::to_string(hero.instanceId));
        // A reused row still has the listener of the hero it showed before, and without this a
        // click would change that hero's tick as well.
        tick->onValueChanged.RemoveAllListeners();
        Handle<UI_pve_tuitu_hero_select> self(this);
        Handle<Toggle> click(tick);
        // The listener shares ownership of the hero, so the hero data lives at least as long as
        // the listener does.
        std::shared_ptr<HeroData> keep = heroDate;
        tick->onValueChanged.AddListener([self, keep, click](bool on) {
            if (auto* d = self.Get()) d->OnValueChangeHeroSelected(on, keep, click.Get());
        });
        // Set without notifying, because drawing a row must not count as the player ticking it.
        tick->SetIsOnWithoutNotify(IsTicked(hero.instanceId));
    }
    SetQuality(item->Find("quality"), hero.quality);
    SetStars(item->Find("stars"), hero.stars);
    // Keeps the colour index inside the table: with seven colours, quality 9 uses entry 6 and a
    // negative quality uses entry 0.
    const int q = std::clamp(hero.quality, 0, static_cast<int>(GameConfig::QualityColor.size()) - 1);
    SetText(FindIn<Text>(item, "name"), hero.name.value_or(""), q);
    SetText(item->Find("level"), FormatText(Key(TextConstant::XLevel()), hero.level));
    SetText(item->Find("strength"), hero.strength);
    std::vector<std::string> classes = TextConstant::ClazzDesc();
    SetText(
        item->Find("clazz"),
        Key(TextConstant::tavern_heroclazz()) +
            (hero.clazz >= 0 && static_cast<size_t>(hero.clazz) < classes.size() ? classes[hero.clazz] : ""));
    SetText(item->Find("power"), hero.power());
    SetImage(item->Find("icon"), ResourcesManager::LoadIconSprite(hero.icon.value_or("")));
}

// ------------------------------------------------------------------ ticks, tabs and buttons

void UI_pve_tuitu_hero_select::OnValueChangeHeroSelected(bool isOn, const std::shared_ptr<HeroData>& heroDate,
                                                         Toggle* click) {
    const int32_t id = heroDate->instanceId;
    UIManager* ui = UIManager::Instance();
    // A ticked hero can only be removed and an unticked one only added; an event that matches the
    // current state changes nothing, so no hero is entered twice.
    if (IsTicked(id)) {
        if (!isOn) std::erase_if(selectHeroDic, [id](const auto& kv) { return kv.first == id; });
    } else if (isOn) {
        bool refused = false;
        std::string refusal;
        // The new hero is not in the set yet, so the test is "at least": with a maximum of ten and
        // ten ticked, the eleventh is refused. This comes before the class rule, so a full line-up
        // gives the count message.
        if (static_cast<int32_t>(selectHeroDic.size()) >= Max_Hero_Count) {
            refused = true;
            refusal = Key(TextConstant::MaxHeroCount());
        } else if (SelectType == GameConfig::SelectHeroUIType::TuiTu) {
            // For a stage, a battle line stands five heroes: no sixth of one kind.
            std::vector<std::shared_ptr<HeroData>> ticked;
            for (const auto& [key, hero] : selectHeroDic) ticked.push_back(hero);
            // The check looks at the heroes ticked so far, without the new one. With four of its
            // group ticked the new one becomes the fifth and passes; with five it is refused.
            if (!UI_pve_tuitu_hero::CheckClazzIsMax(ticked, *heroDate)) {
                refused = true;
                refusal = Key(TextConstant::tuitu_maxclazzhero());
            }
        }
        if (refused) {
            // The toggle has already switched itself on, so it is put back to match the set,
            // without notifying so that this handler is not called again.
            if (click) click->SetIsOnWithoutNotify(false);
            if (ui) ui->ShowRemind(refusal);
        } else {
            selectHeroDic.emplace_back(id, heroDate);
        }
    }
    UpdateheroCountText();
}

void UI_pve_tuitu_hero_select::UpdateheroCountText() {
    SetText(TxtHeroCount.Get(), std::to_string(selectHeroDic.size()) + "/" + std::to_string(Max_Hero_Count));
}

void UI_pve_tuitu_hero_select::OnValueChangeTab(int32_t index) {
    // Choosing the tab already shown does not rebuild the list.
    if (index == static_cast<int32_t>(currSlectType)) return;
    currSlectType = static_cast<HeroClazzTgl>(index);
    UpdateHeroListUI();
}

void UI_pve_tuitu_hero_select::ClickOK() {
    std::vector<std::shared_ptr<HeroData>> list;
    // The heroes are handed over in tick order, including those the current tab does not show.
    for (const auto& [id, hero] : selectHeroDic) list.push_back(hero);
    if (SelectType == GameConfig::SelectHeroUIType::GuaJi) {
        // If the set-up is not there, the choice goes nowhere and the dialog still closes.
        if (UI_pve_guaji_main* setup = UI_pve_guaji_main::Instance()) setup->AddSelectHeroListDate(list);
    } else if (UI_pve_tuitu_hero* setup = UI_pve_tuitu_hero::Instance())
        setup->AddSelectHeroListDate(list);
    if (UIManager* ui = UIManager::Instance()) ui->CloseUI(UINAME);
}

void UI_pve_tuitu_hero_select::ClickCancel() {
    // Nothing is handed back, and the ticks left here are cleared by the next OnOpenWindow.
    if (UIManager* ui = UIManager::Instance()) ui->CloseUI(UINAME);
}
