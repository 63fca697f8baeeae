/*
 * Sets up an idle battle: a duration is chosen, a team is put together and the start hands both to
 * MapCopyManager. Init binds a stage by id and draws the slots, the team's strength and the
 * duration prices. From then on selectHeroList and onhookTimeIndex are the shared state: the
 * slots, the totals, the cost and the start check are worked out from them. Both ways of picking
 * heroes end in AddSelectHeroListDate, which redraws what depends on the team. ClickStartFight
 * changes heroes and quests after the stage owner has accepted the battle, not before.
 */
#include "panels/heroes/UI_pve_guaji_main.h"

#include <algorithm>
#include <cmath>

#include "army/HeroData.h"
#include "army/MapCopyManager.h"
#include "core/AnalyticsEvents.h"
#include "core/GameDataManager.h"
#include "core/GameMain.h"
#include "core/ResourcesManager.h"
#include "core/TextFormat.h"
#include "core/ui/UIManager.h"
#include "data/GameConfig.h"
#include "data/MapcopyLevelTemplate.h"
#include "data/TextConstant.h"
#include "engine/Log.h"
#include "engine/SoleInstance.h"
#include "engine/ui/Builder.h"
#include "mainscreen/QuestionManager.h"
#include "panels/heroes/StagePreviewSeam.h"
#include "panels/heroes/UI_map.h"
#include "panels/heroes/UI_pve_guaji_Produce.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Passes null through, so a missing widget gives a null object instead of a crash in the caller.
GameObject* Obj(Component* c) { return c ? c->gameObject() : nullptr; }
std::string Key(const std::optional<std::string>& text) { return text.value_or(""); }
constexpr int kQualities = 6;
constexpr int kStars = 7;

// Builds the inactive slot that SetOwnHeroInfo clones. SetHeroinfo addresses the parts by
// position: 0 is the frame (with the plus at 0 and the icon at 1), 1 the quality frames, 2 the
// stars and 3 the strength text. A change of order here must be matched there.
GameObject* BuildHeroSlot(GameObject* parent) {
    const Theme& th = Theme::Get();
    Image* bg = MakeImage(parent, "heroItems", Place::Center(150, 190), "ui_slot");
    GameObject* slot = Obj(bg);
    auto* button = slot->AddComponent<Button>();
    button->targetGraphic = bg;
    GameObject* frame = Obj(MakeNode(slot, "Frame", Place::At(Anchor::Top, 130, 130, 0, -8)));
    MakeImage(frame, "Plus", Place::Fill(20), "ui_plus")->raycastTarget = false;     // child 0
    MakeImage(frame, "Icon", Place::Fill(), "ui_icon_hero")->raycastTarget = false;  // child 1
    GameObject* quality = Obj(MakeNode(slot, "Quality", Place::At(Anchor::Top, 130, 130, 0, -8)));
    for (int q = 1; q <= kQualities; ++q)
        MakeImage(quality, "q" + std::to_string(q), Place::Fill(), "ui_frame_q" + std::to_string(q))
            ->raycastTarget = false;
    HorizontalLayoutGroup* stars = MakeRow(slot, "Stars", Place::At(Anchor::Top, 130, 20, 0, -140), 0);
    stars->childAlignment = Anchor::Center;
    for (int i = 0; i < kStars; ++i)
        MakeImage(Obj(stars), "Star" + std::to_string(i), Place::Center(16, 16), "ui_star")->raycastTarget =
            false;
    GameObject* strength = Obj(MakeNode(slot, "Strength", Place::BottomStrip(30, 0, 2)));
    MakeText(strength, "Value", Place::Fill(), "", 22, th.textLight);
    slot->SetActive(false);
    return slot;
}

}  // namespace

UI_pve_guaji_main* UI_pve_guaji_main::Instance() { return SoleInstance<UI_pve_guaji_main>::Get(); }

void UI_pve_guaji_main::Build(GameObject& root) {
    const Theme& th = Theme::Get();
    root.AddComponent<RectTransform>()->Apply(Place::Fill());
    auto* panel = root.AddComponent<UI_pve_guaji_main>();
    Button* back = MakeButton(&root, "btnClose_Back", Place::Fill(), "", "ui_dim");
    Obj(LabelOf(back))->SetActive(false);
    panel->btnClose_Back = back;
    GameObject* body = Obj(MakePanel(&root, "Body", Place::Center(1500, 920)));
    panel->TxtTitle = MakeText(body, "TxtTitle", Place::TopStrip(70, 30, -12), "", th.titleSize);
    panel->BtnClose =
        MakeButton(body, "BtnClose", Place::At(Anchor::TopRight, 84, 84, 24, 24), "X", "ui_round");
    GameObject* durations = Obj(MakeNode(body, "ExpentStrength", Place::TopStrip(110, 40, -100)));
    ToggleGroup* group = AddToggleGroup(durations);
    for (int i = 0; i < static_cast<int>(MapCopyManager::onhookTimes.size()); ++i) {
        // The toggle's name is its index into onhookTimes, which OnValueChanged reads back. The
        // first one starts switched on, in line with onhookTimeIndex starting at 0. With a step of
        // 350 the toggles sit at 0, 350, 700 and so on.
        Toggle* t =
            MakeToggle(durations, std::to_string(i),
                       Place::At(Anchor::Left, 320, 90, static_cast<float>(i) * 350), "", group, i == 0);
        // The two texts go into the toggle's first child, behind what MakeToggle has already put
        // there. SetExpentStrengthInfo relies on that and expects "Need" as child 1 and "Cost" as
        // child 2 of this box.
        GameObject* box = t->gameObject()->GetChild(0);
        MakeText(box, "Need", Place::At(Anchor::Right, 150, 30, 160, 20), "", 20, th.textLight, Anchor::Left);
        GameObject* cost = Obj(MakeNode(box, "Cost", Place::At(Anchor::Right, 150, 30, 160, -20)));
        MakeText(cost, "Value", Place::Fill(), "", 26, th.brassLight, Anchor::Left);
        panel->ExpentStrength.emplace_back(t);
    }
    panel->txtHerolistlabel =
        MakeText(body, "txtHerolistlabel", Place::At(Anchor::TopLeft, 500, 50, 40, -230), "", 28,
                 th.textLight, Anchor::Left);
    panel->heroItemsCount_text =
        MakeText(body, "heroItemsCount_text", Place::At(Anchor::TopRight, 200, 50, -40, -230), "", 28,
                 th.textLight, Anchor::Right);
    GridLayoutGroup* grid =
        MakeGrid(body, "heroGrid", Place::Fill(40, 170, 40, 290), {150, 190}, {20, 20}, 5);
    panel->heroGrid = Obj(grid);
    // The template hangs under the body and not under the grid, because SetOwnHeroInfo takes the
    // grid's child index as the slot number.
    panel->heroItems = BuildHeroSlot(body);
    panel->txtAllHeroStrength =
        MakeText(body, "txtAllHeroStrength", Place::At(Anchor::BottomLeft, 360, 60, 40, 40), "", 28,
                 th.textLight, Anchor::Left);
    panel->TxtMyAttackPower =
        MakeText(body, "TxtMyAttackPower", Place::At(Anchor::BottomLeft, 160, 60, 400, 40), "", 30,
                 th.brassLight, Anchor::Left);
    panel->BtnVeiwDrop = MakeButton(body, "BtnVeiwDrop", Place::At(Anchor::Bottom, 240, 84, -160, 30), "");
    panel->BtnAutoGetHero =
        MakeButton(body, "BtnAutoGetHero", Place::At(Anchor::Bottom, 240, 84, 110, 30), "");
    panel->BtnStart =
        MakeButton(body, "BtnStart", Place::At(Anchor::BottomRight, 280, 90, -40, 30), "", "ui_button_green");
}

void UI_pve_guaji_main::Awake() { SoleInstance<UI_pve_guaji_main>::Claim(this); }

void UI_pve_guaji_main::Start() {
    // The click handlers go through a handle, so one that outlives the panel turns into a no-op.
    Handle<UI_pve_guaji_main> self(this);
    auto bind = [self](Button* b, auto handler) {
        SetButton(b, [self, handler] {
            if (UI_pve_guaji_main* p = self.Get()) (p->*handler)();
        });
    };
    bind(BtnVeiwDrop.Get(), &UI_pve_guaji_main::ClickViewDropItems);
    bind(BtnClose.Get(), &UI_pve_guaji_main::ClickClose);
    bind(btnClose_Back.Get(), &UI_pve_guaji_main::ClickClose);
    bind(BtnAutoGetHero.Get(), &UI_pve_guaji_main::ClickAutoGethero);
    SetButton(BtnStart.Get(), [self] {
        if (UI_pve_guaji_main* p = self.Get()) p->ClickStartFight();
    });
    SetText(LabelOf(BtnVeiwDrop.Get()), Key(TextConstant::onhookmain_viewdropbtn()));
    SetText(LabelOf(BtnAutoGetHero.Get()), Key(TextConstant::onhookmain_autobtn()));
    SetText(LabelOf(BtnStart.Get()), Key(TextConstant::onhookmain_startbtn()));
    SetText(txtHerolistlabel.Get(), Key(TextConstant::onhookmain_herolistlabel()));
    SetText(txtAllHeroStrength.Get(), Key(TextConstant::onhookmain_allherostrengthlabel()));
}

// Looks the stage up afresh by its id. The result can be null, for instance before Init, so
// callers have to check it.
const MapcopyLevelTemplate* UI_pve_guaji_main::mapcopyLevelTemplate() const {
    return MapcopyLevelTemplateManager::GetMapcopyLevelTemplate(mapcopyLevelTemplateId);
}

// A null template leaves the panel as it was. Otherwise the id and the hero limit must be set
// before the three updates at the end, which read them: the slots need the limit, the prices need
// the stage. The team always starts empty.
void UI_pve_guaji_main::Init(const MapcopyLevelTemplate* _template) {
    if (!_template) return;
    mapcopyLevelTemplateId = _template->id;
    Max_Hero_Count = GameConfig::Max_Hero_Count;
    selectHeroList.clear();
    SetText(TxtTitle.Get(), _template->name());
    SetOwnHeroInfo();
    UpdateMySelfStrength();
    UpdateStrengt();
}

// ---------------------------------------------------------------- durations and cost

int32_t UI_pve_guaji_main::Cost() const {
    const MapcopyLevelTemplate* t = mapcopyLevelTemplate();
    // The clamp keeps the index inside the four durations. If the chosen entry is 4 hours and the
    // stage's rate is 10, the cost is 40; without a stage it is 0, and then AutoPick takes nobody.
    const size_t i = static_cast<size_t>(std::clamp<int32_t>(onhookTimeIndex, 0, 3));
    return t ? MapCopyManager::onhookTimes[i] * t->strength2time : 0;
}

void UI_pve_guaji_main::UpdateStrengt() {
    const MapcopyLevelTemplate* t = mapcopyLevelTemplate();
    Handle<UI_pve_guaji_main> self(this);
    for (size_t i = 0; i < ExpentStrength.size() && i < MapCopyManager::onhookTimes.size(); ++i) {
        Toggle* toggle = ExpentStrength[i].Get();
        if (!toggle) continue;
        // The index is written into the name again, so that OnValueChanged can parse it whatever
        // the object was called before.
        toggle->gameObject()->SetName(std::to_string(i));
        Handle<Toggle> handle(toggle);
        // Init can run more than once on the same toggles; without this removal every run would
        // add another listener.
        toggle->onValueChanged.RemoveAllListeners();
        toggle->onValueChanged.AddListener([self, handle](bool on) {
            UI_pve_guaji_main* p = self.Get();
            if (p && handle.Get()) p->OnValueChanged(handle.Get(), on);
        });
        const int32_t hours = MapCopyManager::onhookTimes[i];
        SetExpentStrengthInfo(toggle->gameObject(), hours, hours * (t ? t->strength2time : 0));
    }
}

void UI_pve_guaji_main::OnValueChanged(Toggle* toggle, bool value) {
    // A toggle being switched off reports here too. Ignoring it leaves the choice to the toggle
    // that has been switched on.
    if (!toggle || !value) return;
    try {
        // std::stoi throws on a name that doesn't begin with a number or is out of range; the
        // previously chosen duration then stays in force.
        onhookTimeIndex = std::stoi(toggle->gameObject()->name());
    } catch (const std::exception&) {
        Log::Warning("idle set-up: duration toggle \"" + toggle->gameObject()->name() + "\" has no index");
    }
}

// The numbers are child paths below the toggle: 1 is its own label, 0-2-0 the value inside "Cost",
// 0-1 the "Need" text. They have to follow the layout made in Build.
void UI_pve_guaji_main::SetExpentStrengthInfo(GameObject* item, int32_t time, int32_t strengthValue) {
    if (!item) return;
    SetText(item, 1, FormatText(Key(TextConstant::onhookmain_hourlabel()), time));
    SetText(item, 0, 2, 0, "x" + std::to_string(strengthValue));
    SetText(item, 0, 1, Key(TextConstant::onhookmain_needexpendlabel()));
}

// ---------------------------------------------------------------- heroes

void UI_pve_guaji_main::SetOwnHeroInfo() {
    GameObject* grid = heroGrid.Get();
    GameObject* templateSlot = heroItems.Get();
    if (!templateSlot || !grid) {
        Log::Error("idle set-up: no hero slot template");
        return;
    }
    for (int s = 0; s < Max_Hero_Count; ++s) {
        // Slots from an earlier call are reused and missing ones are cloned, so redrawing after a
        // new pick doesn't pile up slots.
        GameObject* slot =
            s < grid->childCount() ? grid->GetChild(s) : GameObject::Instantiate(templateSlot, grid);
        slot->SetName("hero" + std::to_string(s));
        slot->SetActive(true);
        // Slots past the end of the team get null and show as empty. With 3 heroes and a limit of
        // 10, slots 0 to 2 are filled, 3 to 9 are open and the counter reads "3/10".
        SetHeroinfo(slot, static_cast<size_t>(s) < selectHeroList.size()
                              ? selectHeroList[static_cast<size_t>(s)].get()
                              : nullptr);
    }
    SetText(heroItemsCount_text.Get(),
            std::to_string(selectHeroList.size()) + "/" + std::to_string(Max_Hero_Count));
}

void UI_pve_guaji_main::SetHeroinfo(GameObject* heroItem, const HeroData* heroInfo) {
    if (!heroItem) return;
    Handle<UI_pve_guaji_main> self(this);
    // Filled and empty slots share this handler, so a tap on a chosen hero also opens the
    // selection dialog.
    SetButton(heroItem->GetComponent<Button>(), [self] {
        if (UI_pve_guaji_main* p = self.Get()) p->ClickAddHero();
    });
    const bool shown = heroInfo != nullptr;
    GameObject* icon = heroItem->GetChild(0) ? heroItem->GetChild(0)->GetChild(1) : nullptr;
    // The plus is never switched here. The icon is built after it and fills the whole frame, so a
    // shown icon lies over the plus and a hidden one uncovers it.
    SetActive(icon, shown);
    SetActive(heroItem->GetChild(1), shown);
    SetActive(heroItem->GetChild(2), shown);
    SetActive(heroItem->GetChild(3), shown);
    // The hiding above has to come before this exit, or a reused slot would keep the hero it
    // showed last.
    if (!heroInfo) return;
    SetStars(heroItem->GetChild(2), heroInfo->stars);
    SetQuality(heroItem->GetChild(1), heroInfo->quality);
    SetText(heroItem->GetChild(3), 0, std::to_string(heroInfo->strength));
    if (icon)
        SetImage(icon->GetComponent<Image>(), ResourcesManager::LoadIconSprite(heroInfo->icon.value_or("")));
}

int32_t UI_pve_guaji_main::GetAllCurrStrength() const {
    int32_t total = 0;
    for (const auto& hero : selectHeroList)
        if (hero) total += hero->strength;
    return total;
}

void UI_pve_guaji_main::UpdateMySelfStrength() { SetText(TxtMyAttackPower.Get(), GetAllCurrStrength()); }

// The current team goes along, so the dialog knows who is already chosen.
void UI_pve_guaji_main::ClickAddHero() { StagePreviewSeam::OpenHeroSelect(selectHeroList); }

// Despite its name this replaces the team and doesn't append to it. A list over the limit loses
// its tail: of 12 heroes with a limit of 10 the first 10 stay, so the caller's order decides who
// is dropped.
void UI_pve_guaji_main::AddSelectHeroListDate(std::vector<std::shared_ptr<HeroData>> addate) {
    if (static_cast<int32_t>(addate.size()) > Max_Hero_Count)
        addate.resize(static_cast<size_t>(Max_Hero_Count));
    selectHeroList = std::move(addate);
    SetOwnHeroInfo();
    UpdateMySelfStrength();
}

std::vector<std::shared_ptr<HeroData>> UI_pve_guaji_main::AutoPick(
    const std::vector<std::shared_ptr<HeroData>>& sorted, int32_t cost, int32_t maxCount) {
    // The sum is tested before a hero is added, so the last one may carry it past the cost.
    // Suppose the cost is 100 and three rested heroes above the limit have 60, 50 and 40: 60 is
    // taken at sum 0, 50 at sum 60, and 40 is refused at 110. The team can also fall short when
    // heroes or places run out; ClickStartFight checks for that.
    std::vector<std::shared_ptr<HeroData>> taken;
    double sum = 0;
    for (const auto& hero : sorted) {
        if (!hero) continue;
        // A hero who is tired or busy is passed over without ending the scan, so weaker ones
        // further down still get their turn.
        if (hero->strength > GameConfig::Hong_Strength_Limit && hero->IsRestState() && sum < cost &&
            static_cast<int32_t>(taken.size()) < maxCount) {
            taken.push_back(hero);
            sum += hero->strength;
        }
    }
    return taken;
}

void UI_pve_guaji_main::ClickAutoGethero() {
    PlayerData* player = GameMain::player.get();
    if (!player) return;
    // The player's own list is sorted, strongest first (equal strengths in no set order).
    std::stable_sort(player->herosData.begin(), player->herosData.end(), [](const auto& a, const auto& b) {
        return (a ? a->strength : 0) > (b ? b->strength : 0);
    });
    // The pick fits the duration chosen at this moment. Switching the duration afterwards changes
    // the cost but not the team.
    AddSelectHeroListDate(AutoPick(player->herosData, Cost(), Max_Hero_Count));
}

void UI_pve_guaji_main::ClickViewDropItems() {
    const MapcopyLevelTemplate* t = mapcopyLevelTemplate();
    if (!t) return;
    std::vector<int32_t> ids;
    for (const MapCopyOwn& drop : t->HangupProduceItems()) ids.push_back(drop.id);
    if (UIManager* ui = UIManager::Instance()) ui->OpenUI(UI_pve_guaji_Produce::UINAME);
    // The instance is fetched after OpenUI because the list panel has to exist before it can be
    // filled; if it could not be opened, the click has no further effect.
    if (UI_pve_guaji_Produce* list = UI_pve_guaji_Produce::Instance())
        list->Init(UI_pve_guaji_Produce::TYPE_OK, ids);
}

// ---------------------------------------------------------------- the start

bool UI_pve_guaji_main::CheckStrengthEnough() const {
    // An empty team never starts, whatever the cost.
    return !selectHeroList.empty() && GetAllCurrStrength() >= Cost();
}

int32_t UI_pve_guaji_main::StrengthShare(int32_t strength, int32_t total, int32_t cost) {
    // This guards the division: a team without strength loses nothing. Rounding down means the
    // shares may add up to less than the cost: two heroes of 50 with a cost of 25 give 12.5 each,
    // so each loses 12 and the team 24.
    if (total <= 0) return 0;
    const float share = static_cast<float>(strength) / static_cast<float>(total) * static_cast<float>(cost);
    return static_cast<int32_t>(std::floor(share));
}

void UI_pve_guaji_main::SetHeroStateOnhook() {
    for (const auto& hero : selectHeroList)
        if (hero) hero->SetHeroState(GameConfig::HeroWorkState::Onhook);
}

void UI_pve_guaji_main::DeductHeroStrength() {
    // The total is taken once, before the loop lowers any strength. Summing again inside it would
    // shrink the divisor and charge the later heroes too much.
    const int32_t total = GetAllCurrStrength();
    const int32_t cost = Cost();
    for (const auto& hero : selectHeroList)
        if (hero) hero->strength = std::max(0, hero->strength - StrengthShare(hero->strength, total, cost));
    GameDataManager::SavePlayerData();
}

bool UI_pve_guaji_main::ClickStartFight() {
    const MapcopyLevelTemplate* t = mapcopyLevelTemplate();
    if (!t) return false;
    if (!CheckStrengthEnough()) {
        if (UIManager* ui = UIManager::Instance())
            ui->ShowRemind(Key(TextConstant::HeroStrengthAllNoEnough()));
        return false;
    }
    // Instance ids are handed over instead of hero pointers; null entries are left out.
    std::vector<int32_t> ids;
    for (const auto& hero : selectHeroList)
        if (hero) ids.push_back(hero->instanceId);
    // The same clamp as in Cost, so the hours played and the hours paid for can't differ.
    const int32_t hours =
        MapCopyManager::onhookTimes[static_cast<size_t>(std::clamp<int32_t>(onhookTimeIndex, 0, 3))];
    const int32_t cost = Cost();
    const int32_t stageId = t->id;
    // A stage the owner refuses (it logs why) leaves the heroes, their strength and the quests as they were.
    if (!MapCopyManager::StartOnhook(stageId, ids, hours * 3600)) return false;
    AnalyticsEvents::TrackOnhook(stageId, hours);
    // The map is set to the stage while this panel is still open; the panel closes after that.
    if (UI_map* map = UI_map::Instance()) map->Init(stageId);
    // Closing destroys this panel at the end of the frame; the last steps still run on it.
    if (UIManager* ui = UIManager::Instance()) ui->CloseUI(UINAME);
    // The state changes first because DeductHeroStrength ends by saving the player data.
    SetHeroStateOnhook();
    DeductHeroStrength();
    if (QuestionManager* quests = QuestionManager::Instance()) {
        // Quests are credited with the full cost, not with the sum of the rounded shares taken
        // from the heroes.
        quests->AddOnhookUseStrength(cost);
        quests->AddOnhookCount(1);
        quests->AddStartOnhook(stageId, 1);
    }
    return true;
}

void UI_pve_guaji_main::ClickClose() {
    if (UIManager* ui = UIManager::Instance()) ui->CloseUI(UINAME);
}
