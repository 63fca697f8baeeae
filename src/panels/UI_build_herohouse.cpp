/*
 * Lays out the hero house panel, fills it from one house record and the hero lodged there, and
 * carries out the dismissal and the demolition once they are confirmed. Build creates the widgets
 * and stores their handles, which Awake needs to wire the buttons and Start to write the fixed
 * labels. Init picks the house and hero and passes the hero to SetInfo, which calls SetHeroModel
 * for the figure; Update then refreshes the countdown. The house is held weakly and locked again
 * at each use. Dismissal and demolition check their conditions, hand a callback to the shared
 * confirm dialog, and act when that callback finds the panel again.
 */
#include "panels/UI_build_herohouse.h"

#include "army/ActorsManager.h"
#include "army/HeroData.h"
#include "army/HeroStrengthRefill.h"
#include "city/Structure.h"
#include "city/StructureData.h"
#include "core/GameDataManager.h"
#include "core/GameMain.h"
#include "core/PlayerData.h"
#include "core/ui/UIManager.h"
#include "data/BuildingTemplate.h"
#include "data/TextConstant.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/SoleInstance.h"
#include "engine/motion/Skeleton.h"
#include "mainscreen/QuestionManager.h"
#include "panels/BuildingPanelRules.h"
#include "panels/HeroBuildingParts.h"
#include "panels/UI_build_hh_submenu_warm.h"

using namespace engine;
using namespace engine::ui;
using namespace herobuildings;

namespace {

// Number of backdrop pictures built. Init matches them to levels 1 to 5, so a level outside that
// range shows none.
constexpr int kHouseLevels = 5;

// Without a UI manager the message is dropped silently.
void Toast(const std::optional<std::string>& text) {
    if (UIManager* ui = UIManager::Instance()) ui->ShowRemind(Key(text));
}

}  // namespace

UI_build_herohouse* UI_build_herohouse::Instance() { return SoleInstance<UI_build_herohouse>::Get(); }

// Static, because the panel component does not exist yet: it is added to `root` here, and the
// handles are then stored in its public fields.
void UI_build_herohouse::Build(GameObject& root) {
    const Theme& th = Theme::Get();
    root.SetLayer(Layers::UI);
    root.AddComponent<RectTransform>()->Apply(Place::Fill());
    auto* panel = root.AddComponent<UI_build_herohouse>();
    MakeImage(&root, "Dim", Place::Fill(), Color(0.03f, 0.05f, 0.06f, 0.5f));
    GameObject* body = Obj(MakePanel(&root, "Body", Place::Center(1400, 860)));
    GameObject* backs = Obj(MakeNode(body, "backGos", Place::At(Anchor::Left, 560, 640, 40, -20)));
    // The pictures lie on top of one another in the same node, so one at most should be active.
    // Index 0 holds the picture for level 1, index 4 the one for level 5.
    for (int i = 0; i < kHouseLevels; ++i)
        panel->backGos.emplace_back(Obj(MakeImage(backs, std::to_string(i + 1), Place::Fill(),
                                                  "ui_herohouse_back_" + std::to_string(i + 1))));
    // Holder for the hero's figure. SetInfo and SetHeroModel destroy whatever is parented here, so
    // nothing permanent belongs under it.
    panel->heroPos = Obj(MakeNode(body, "heroPos", Place::At(Anchor::Left, 10, 10, 320, -160)));
    panel->txt_title = Label(body, "txt_title", Place::At(Anchor::Top, 600, 60, 300, -110), 36);
    AddOutline(panel->txt_title.Get());
    // This title and txt_title_nohero occupy the same strip; SetInfo switches between them by
    // whether a hero lodges.
    panel->txt_title1 = MakeText(body, "txt_title1", Place::TopStrip(70, 30, -14), "", th.titleSize);
    panel->txt_title_nohero =
        MakeText(body, "txt_title_nohero", Place::TopStrip(70, 30, -14), "", th.titleSize);
    // Builds a label and its value at the same height and binds both fields through the reference
    // parameters. The calls below step down by 50, from -190 to -390.
    auto row = [&](const char* label, const char* value, float y, Handle<Text>& lbl, Handle<Text>& val) {
        lbl = Label(body, label, Place::At(Anchor::TopRight, 220, 44, -520, y), 28, Anchor::Right);
        val = Label(body, value, Place::At(Anchor::TopRight, 460, 44, -50, y), 28, Anchor::Left);
    };
    row("lbl_clazz", "txt_clazz", -190, panel->lbl_clazz, panel->txt_clazz);
    row("lbl_race", "txt_race", -240, panel->lbl_race, panel->txt_race);
    row("lbl_level", "txt_heroLevel", -290, panel->lbl_level, panel->txt_heroLevel);
    row("lbl_state", "txt_heroState", -340, panel->lbl_state, panel->txt_heroState);
    row("lbl_exp", "txt_heroExp", -390, panel->lbl_exp, panel->txt_heroExp);
    // Starts empty; SetInfo later writes the fill as a fraction of the experience needed.
    panel->img_exp = MakeFill(body, "img_exp", Place::At(Anchor::TopRight, 460, 20, -50, -440), "ui_bar_fill",
                              Image::FillMethod::Horizontal, 0);
    panel->txt_strength = Label(body, "txt_strength", Place::At(Anchor::TopRight, 300, 44, -210, -480), 28);
    panel->txt_strengthRevoveryTime =
        Label(body, "txt_strengthRevoveryTime", Place::At(Anchor::TopRight, 200, 44, -50, -480), 28);
    panel->txt_Combatpower =
        Label(body, "txt_Combatpower", Place::At(Anchor::TopRight, 460, 44, -50, -530), 28);
    panel->txt_houseLevel = Label(body, "txt_houseLevel", Place::At(Anchor::TopLeft, 200, 44, 40, -30), 28);
    panel->txt_Prosperity = Label(body, "txt_Prosperity", Place::At(Anchor::TopLeft, 200, 44, 240, -30), 28);
    panel->go_remind = Obj(Label(body, "go_remind", Place::TopStrip(40, 40, -80), 24));
    panel->BtnExpelHero =
        MakeButton(body, "BtnExpelHero", Place::At(Anchor::BottomRight, 260, 96, -340, 30), "");
    panel->Btn_Upgrade =
        MakeButton(body, "Btn_Upgrade", Place::At(Anchor::BottomRight, 260, 96, -50, 30), "");
    panel->BtnDestroy = MakeButton(body, "BtnDestroy", Place::At(Anchor::BottomLeft, 260, 96, 50, 30), "");
    panel->btnClose_Back =
        MakeButton(body, "btnClose_Back", Place::At(Anchor::TopRight, 84, 84, 24, 24), "X", "ui_round");
    SetActive(panel->go_remind.Get(), false);
}

void UI_build_herohouse::Awake() {
    SoleInstance<UI_build_herohouse>::Claim(this);
    Handle<UI_build_herohouse> self(this);
    // Turns a member function into a button callback. It captures a handle instead of `this` and
    // tests it at the moment of the click, so a click that finds no panel does nothing.
    auto on = [self](void (UI_build_herohouse::*fn)()) {
        return [self, fn] {
            if (UI_build_herohouse* p = self.Get()) (p->*fn)();
        };
    };
    SetButton(btnClose_Back.Get(), on(&UI_build_herohouse::Click_Close));
    SetButton(Btn_Upgrade.Get(), on(&UI_build_herohouse::Click_Upgrade));
    SetButton(BtnExpelHero.Get(), on(&UI_build_herohouse::Click_ExpelHero));
    SetButton(BtnDestroy.Get(), on(&UI_build_herohouse::Click_Destroy));
}

// Writes the texts that do not depend on the house shown, which is why Init never touches them.
// The colons are appended here, after the looked-up text.
void UI_build_herohouse::Start() {
    SetText(LabelOf(BtnExpelHero.Get()), Key(TextConstant::herohouse_expelherobtnlabel()));
    SetText(LabelOf(Btn_Upgrade.Get()), Key(TextConstant::upgrade_upgradehint()));
    SetText(LabelOf(BtnDestroy.Get()), Key(TextConstant::common_destroybuildhinttitle()));
    SetText(lbl_clazz.Get(), Key(TextConstant::herohouse_clazzlabel()) + ":");
    SetText(lbl_race.Get(), Key(TextConstant::herohouse_persontypelabel()) + ":");
    SetText(lbl_level.Get(), Key(TextConstant::herohouse_levellabel()) + ":");
    SetText(lbl_exp.Get(), Key(TextConstant::herohouse_explabel()) + ":");
    SetText(lbl_state.Get(), Key(TextConstant::herohouse_herostatelabel()) + ":");
    SetText(txt_title1.Get(), Key(TextConstant::herohouse_titlelabel()));
}

// Null when the house record has gone or has no structure in the city, so callers must be ready
// for both.
Structure* UI_build_herohouse::Building() const {
    std::shared_ptr<StructureData> house = data.lock();
    return house ? house->GetStructure() : nullptr;
}

void UI_build_herohouse::Init(StructureData* house) {
    if (!house) return;
    // Must come before SetInfo, which reads the template through `data`. If the record is not
    // owned by a shared_ptr, this yields an empty pointer and Building() returns null.
    data = house->weak_from_this();
    const BuildingTemplate* t = house->GetBuildingTemplate();
    SetText(txt_houseLevel.Get(), house->level);
    // A house without a template shows "+0".
    SetText(txt_Prosperity.Get(), "+" + std::to_string(t ? t->addProsperity : 0));
    BuildingPanelRules::SetUpgradeButton(Btn_Upgrade.Get(), house->GetStructure());
    // Cleared first, so that a house without a lodger does not keep the hero of the house shown
    // before.
    hero.reset();
    if (house->EnterHeroInsId >= 0 && GameMain::player)
        hero = GameMain::player->GetHero(house->EnterHeroInsId);
    // `hero` has to be set by now: SetInfo gets it as a parameter, but SetHeroModel reads the
    // member.
    SetInfo(hero);
    // Level 3 activates index 2 and hides the others.
    for (size_t i = 0; i < backGos.size(); ++i)
        SetActive(backGos[i].Get(), static_cast<int32_t>(i) == house->level - 1);
}

// Fills the hero's part of the panel; null gives the look of an empty house. The argument and the
// `hero` member must agree, since the texts come from the first and the figure from the second.
void UI_build_herohouse::SetInfo(const std::shared_ptr<HeroData>& lodged) {
    std::shared_ptr<StructureData> house = data.lock();
    const BuildingTemplate* t = house ? house->GetBuildingTemplate() : nullptr;
    SetActive(txt_title.Get() ? txt_title->gameObject() : nullptr, lodged != nullptr);
    SetActive(txt_title1.Get() ? txt_title1->gameObject() : nullptr, lodged != nullptr);
    SetActive(txt_title_nohero.Get() ? txt_title_nohero->gameObject() : nullptr, lodged == nullptr);
    if (lodged) {
        SetQualityName(txt_title.Get(), lodged->name.value_or(""), lodged->quality);
        SetHeroModel();
        SetText(txt_strength.Get(), FormatText("{0}/{1}", lodged->strength, lodged->strengthMax));
        SetText(txt_Combatpower.Get(), lodged->power());
        SetText(txt_clazz.Get(), Entry(TextConstant::ClazzDesc(), lodged->clazz));
        SetText(txt_race.Get(), Entry(TextConstant::personTypes(), lodged->personType));
        SetText(txt_heroLevel.Get(), lodged->level);
        SetText(txt_heroState.Get(), Entry(TextConstant::HeroWorkStateDesc(), lodged->state));
        // Kept in a local because it serves the text and the bar, and has to be tested before
        // dividing: 150 of 600 fills 0.25 of the bar, while a maximum of 0 leaves it empty.
        const int32_t expMax = lodged->expMax();
        SetText(txt_heroExp.Get(), FormatText("{0}/{1}", lodged->exp, expMax));
        if (Image* bar = img_exp.Get())
            bar->fillAmount = expMax > 0 ? static_cast<float>(lodged->exp) / static_cast<float>(expMax) : 0;
    } else {
        // SetHeroModel is not called on this branch, so the former lodger's figure has to be
        // removed here.
        if (GameObject* holder = heroPos.Get())
            for (auto& child : holder->children()) GameObject::Destroy(child.get());
        SetText(txt_strength.Get(), "--/--");
        SetText(txt_Combatpower.Get(), "--");
        SetText(txt_clazz.Get(), "");
        SetText(txt_race.Get(), "");
        SetText(txt_heroLevel.Get(), "");
        SetText(txt_heroState.Get(), "");
        SetText(txt_heroExp.Get(), "0/0");
        if (Image* bar = img_exp.Get()) bar->fillAmount = 0;
    }
    // Belongs to the house, not the hero, so it is written whether or not someone lodges.
    SetText(txt_Prosperity.Get(), "+" + std::to_string(t ? t->addProsperity : 0));
}

void UI_build_herohouse::SetHeroModel() {
    GameObject* holder = heroPos.Get();
    if (!holder) return;
    // Clearing comes before the rest check: a second fill does not stack figures, and a hero who
    // is not resting leaves the holder empty.
    for (auto& child : holder->children()) GameObject::Destroy(child.get());
    if (!hero || !hero->IsRestState()) return;
    Skeleton* figure = ActorsManager::SpawnActorModel(hero->roleModelId, true, hero.get());
    if (!figure) return;
    GameObject* f = figure->gameObject();
    f->SetParent(holder, false);
    f->SetLayer(holder->layer(), true);
    f->SetLocalPosition({0, 0, 0});
    // The list may be empty, in which case the figure stands without an animation being started.
    const auto& animations = hero->animationsName();
    if (!animations.empty()) figure->Play(animations[0], Skeleton::kFromData);
}

// Runs every frame but leaves the text alone unless a resting hero is below full strength, the one
// case with a time to count down.
void UI_build_herohouse::Update() {
    if (!hero || !hero->IsRestState() || hero->strength >= hero->strengthMax) return;
    SetText(txt_strengthRevoveryTime.Get(), GetTime(HeroStrengthRefill::RecoverTime(*hero)));
}

void UI_build_herohouse::Click_Upgrade() { BuildingPanelRules::ClickUpgrade(Building()); }

// Looks the lodger up from the house record instead of using the cached `hero`, so the answer fits
// the present state. Nobody lodging and a hero not at rest get different messages.
void UI_build_herohouse::Click_ExpelHero() {
    std::shared_ptr<StructureData> house = data.lock();
    std::shared_ptr<HeroData> lodged = house && house->EnterHeroInsId != -1 && GameMain::player
                                           ? GameMain::player->GetHero(house->EnterHeroInsId)
                                           : nullptr;
    if (!lodged) {
        Toast(TextConstant::herohouse_noherodestroy());
        return;
    }
    if (!lodged->IsRestState()) {
        Toast(TextConstant::herohouse_cannotdestroy());
        return;
    }
    UI_build_hh_submenu_warm* confirm = UI_build_hh_submenu_warm::Instance();
    if (!confirm) {
        Log::Warning("hero house: there is no confirm dialog to ask");
        return;
    }
    // The callback captures nothing and asks for the panel when OK is pressed; if the panel has
    // gone by then, nothing happens. Cancel needs no action, hence the null.
    confirm->Init(
        [] {
            if (UI_build_herohouse* p = UI_build_herohouse::Instance()) p->ExpelHero();
        },
        nullptr, Key(TextConstant::herohouse_destroyherotitle()),
        Key(TextConstant::herohouse_destroyherohint()));
}

// Reads the house and its lodger again, because either may have changed while the question was on
// screen.
void UI_build_herohouse::ExpelHero() {
    std::shared_ptr<StructureData> house = data.lock();
    if (!house || !GameMain::player) return;
    const int32_t insId = house->EnterHeroInsId;
    // Refused (with the toast) when the bag cannot take back what the hero wears.
    if (insId == -1 || !GameMain::player->DelHero(insId)) return;
    // Reached only after DelHero has succeeded, so a refusal leaves the hero lodged and the house
    // record unchanged.
    house->EnterHeroInsId = -1;
    // Sets the house's model in the city to the first animation of its data. A missing model,
    // skeleton or animation list skips this without stopping the dismissal.
    if (Structure* model = house->GetStructure())
        if (Skeleton* look = model->gameObject()->GetComponentInChildren<Skeleton>())
            if (look->data() && !look->data()->animations.empty())
                look->Play(look->data()->animations[0].name, Skeleton::kFromData);
    // Dropping the member also ends the countdown in Update.
    hero.reset();
    SetInfo(nullptr);
    QuestionManager::Instance()->AddDelHero(1);
    // Saved last, so that the emptied house is part of what is stored.
    GameDataManager::SavePlayerData();
}

void UI_build_herohouse::Click_Destroy() {
    std::shared_ptr<StructureData> house = data.lock();
    Structure* building = Building();
    // The id must still lead to a hero: one that the player no longer has does not block the
    // demolition.
    const bool lodges = house && house->EnterHeroInsId != -1 && GameMain::player &&
                        GameMain::player->GetHero(house->EnterHeroInsId);
    // The null test has to stand before CanDestroy. A missing building, a lodger and a refusal by
    // the building share one message.
    if (!building || lodges || !building->CanDestroy()) {
        Toast(TextConstant::common_cannotdestroybuilding());
        return;
    }
    UI_build_hh_submenu_warm* confirm = UI_build_hh_submenu_warm::Instance();
    if (!confirm) {
        Log::Warning("hero house: there is no confirm dialog to ask");
        return;
    }
    confirm->Init(
        [] {
            if (UI_build_herohouse* p = UI_build_herohouse::Instance()) p->DestroyStructure();
        },
        nullptr, Key(TextConstant::common_destroybuildhinttitle()),
        Key(TextConstant::common_destroybuildhintcontext()));
}

void UI_build_herohouse::DestroyStructure() {
    // Fetched before the panel closes, because the lookup goes through the panel's own `data`. The
    // panel closes even when there is no building left.
    Structure* building = Building();
    Click_Close();
    if (!building) return;
    // The footprint is freed on the loaded game's grid before the building goes.
    building->ClearGridFlag();
    GameDataManager::DestroyBuilding(building);
}

void UI_build_herohouse::Click_Close() {
    if (UIManager* ui = UIManager::Instance()) ui->CloseUI(UINAME);
}
