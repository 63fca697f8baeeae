/*
 * Fills a list with heroes for one building and turns taps on the rows into changes to hero and
 * building data. Build makes the widgets and Awake wires the fixed buttons; Init then binds the
 * building and makes the rows. Row i shows heros[i] and is named by that index, which is how a tap
 * finds its hero again. Choosing a row only marks it for the strength refill, while its state
 * button changes the assignment, runs the caller's callback and saves. A paid refill returns
 * through a callback that may arrive after the picker has closed or been filled anew.
 */
#include "panels/UI_build_select_hero.h"

#include "army/ActorsManager.h"
#include "army/HeroData.h"
#include "army/HeroStrengthRefill.h"
#include "city/Structure.h"
#include "core/GameDataManager.h"
#include "core/GameMain.h"
#include "core/PlayerData.h"
#include "core/ResourcesManager.h"
#include "core/ui/UIManager.h"
#include "data/BuildingTemplate.h"
#include "data/SpecialitySkillTemplate.h"
#include "data/TemplateDataManager.h"
#include "data/TextConstant.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/SoleInstance.h"
#include "mainscreen/QuestionManager.h"
#include "panels/HeroBuildingParts.h"
#include "panels/UI_build_submenu_speedup.h"

using namespace engine;
using namespace engine::ui;
using namespace herobuildings;

namespace {

constexpr float kRowW = 1300, kRowH = 150;

// SetHeroInfo looks these children up by name, so a name changed here must be changed there too.
// The row is handed back inactive because it serves only as the source of Init's copies.
GameObject* BuildRowTemplate(GameObject* parent) {
    Image* row = MakePanel(parent, "ItemTemplate", Place::Center(kRowW, kRowH), "ui_panel_dark");
    GameObject* r = Obj(row);
    MakeImage(r, "Select", Place::Fill(-6), "ui_frame")->raycastTarget = false;
    MakeImage(r, "Icon", Place::At(Anchor::Left, 120, 120, 16), "ui_icon_hero")->raycastTarget = false;
    QualityFrames(Obj(MakeNode(r, "Quality", Place::At(Anchor::Left, 120, 120, 16))));
    StarRow(r, Place::At(Anchor::BottomLeft, 120, 22, 16, 8));
    AddOutline(Label(r, "TxtName", Place::At(Anchor::TopLeft, 360, 48, 156, -14), 32, Anchor::Left));
    Label(r, "TxtSpecialLabel", Place::At(Anchor::TopLeft, 160, 40, 530, -16), 26, Anchor::Left);
    Label(r, "TxtSpecialName", Place::At(Anchor::TopLeft, 240, 40, 690, -16), 26, Anchor::Left);
    Label(r, "TxtSpecialDesc", Place::At(Anchor::BottomLeft, 560, 60, 530, 10), 22, Anchor::Left);
    // The two strength texts share one rectangle, and SetHeroInfo shows just one of them: this one
    // above zero, the red one at zero or below. Both are right-aligned and end at 156 + 90 = 246,
    // so the number meets the "/max" text that starts at 250.
    Label(r, "TxtStrength", Place::At(Anchor::BottomLeft, 90, 40, 156, 16), 26, Anchor::Right);
    MakeText(r, "TxtStrengthZero", Place::At(Anchor::BottomLeft, 90, 40, 156, 16), "", 26,
             Color::FromHex(0xE04030), Anchor::Right);
    Label(r, "TxtStrengthMax", Place::At(Anchor::BottomLeft, 110, 40, 250, 16), 26, Anchor::Left);
    MakeButton(r, "BtnChoose", Place::At(Anchor::Right, 180, 90, -230, 0), "✓");
    MakeButton(r, "BtnState", Place::At(Anchor::Right, 200, 90, -20, 0), "");
    r->SetActive(false);
    return r;
}

}  // namespace

UI_build_select_hero* UI_build_select_hero::Instance() { return SoleInstance<UI_build_select_hero>::Get(); }

void UI_build_select_hero::Build(GameObject& root) {
    const Theme& th = Theme::Get();
    root.SetLayer(Layers::UI);
    root.AddComponent<RectTransform>()->Apply(Place::Fill());
    auto* panel = root.AddComponent<UI_build_select_hero>();
    // The full-size button is made before the body so that it lies behind it; a tap beside the
    // body lands here and closes the picker.
    Button* back = MakeButton(&root, "btnClose_Back", Place::Fill(), "", "ui_dim");
    Obj(LabelOf(back))->SetActive(false);
    panel->btnClose_Back = back;
    GameObject* body = Obj(MakePanel(&root, "Body", Place::Center(1420, 900)));
    panel->txtTitle = MakeText(body, "txtTitle", Place::TopStrip(70, 30, -14), "", th.titleSize);
    ScrollRect* list = MakeScrollList(body, "List", Place::Fill(40, 150, 40, 110), true, 10);
    GameObject* content = list->content.Get() ? list->content->gameObject() : Obj(list);
    panel->listParent = content;
    panel->itemTemplate = BuildRowTemplate(content);
    panel->BtnCancel = MakeButton(body, "BtnCancel", Place::At(Anchor::Bottom, 300, 96, -200, 30), "");
    panel->BtnAddStrength =
        MakeButton(body, "BtnAddStrength", Place::At(Anchor::Bottom, 300, 96, 200, 30), "");
}

void UI_build_select_hero::Awake() {
    SoleInstance<UI_build_select_hero>::Claim(this);
    // The callbacks hold a handle instead of the bare pointer, so a click that outlives the panel
    // finds nothing and does nothing.
    Handle<UI_build_select_hero> self(this);
    auto close = [self] {
        if (UI_build_select_hero* p = self.Get()) p->ClickClose();
    };
    SetButton(btnClose_Back.Get(), close);
    SetButton(BtnCancel.Get(), close);
    SetButton(BtnAddStrength.Get(), [self] {
        if (UI_build_select_hero* p = self.Get()) p->BtnAddStrengthFunc();
    });
}

void UI_build_select_hero::Start() {
    // The template sits in the list's own content, so if it were active it would show as an extra,
    // empty row.
    SetActive(itemTemplate.Get(), false);
    SetText(txtTitle.Get(), Key(TextConstant::herolist_title()));
    SetText(LabelOf(BtnCancel.Get()), TextConstant::commonbtn_cancel());
    SetText(LabelOf(BtnAddStrength.Get()), Key(TextConstant::herolist_btnaddstrength()));
}

// A negative speciality is refused quietly, since such a hero simply has none, while a speciality
// number without a record is logged as a data error. The resident is refused because Init has
// already put it in the list, and a second entry would give one hero two rows.
bool UI_build_select_hero::IsOffered(const HeroData& hero, int32_t smallType, int32_t residentId) {
    if (!hero.IsRestState() || hero.specialitySkill < 0 || hero.instanceId == residentId) return false;
    const SpecialitySkillTemplate* speciality =
        TemplateDataManager::GetSpecialityTemplate(hero.specialitySkill);
    if (!speciality) {
        Log::Error("hero " + std::to_string(hero.instanceId) + ": speciality " +
                   std::to_string(hero.specialitySkill) + " has no record; the hero is not offered");
        return false;
    }
    for (int32_t type : speciality->effectBuildTypes)
        if (type == smallType) return true;
    return false;
}

// May be called again on an open picker: the old rows, the chosen hero and the index are dropped
// before the building is checked, so a failed call leaves nothing of the previous building's list
// behind.
void UI_build_select_hero::Init(Structure* structure, std::function<void()> action) {
    curStructure = structure;
    callBackAction = std::move(action);
    heros.clear();
    for (auto& row : heroItems)
        if (GameObject* r = row.Get()) GameObject::Destroy(r);
    heroItems.clear();
    curHero.reset();
    currentSelectIndex = -1;
    if (!structure || !GameMain::player) {
        Log::Error("hero picker: opened without a building; it closes");
        ClickClose();
        return;
    }
    // The resident is added without asking IsOffered, which would turn it down. Coming first, it
    // gets row 0 when its data is found; with nobody assigned, row 0 goes to the first offered
    // hero.
    const int32_t resident = structure->Data().EnterHeroInsId;
    if (resident >= 0)
        if (auto hero = ActorsManager::GetHeroData(resident)) heros.push_back(hero);
    const BuildingTemplate* t = structure->Template();
    const int32_t smallType = t ? t->smallType : -1;
    for (const auto& hero : GameMain::player->herosData)
        if (hero && IsOffered(*hero, smallType, resident)) heros.push_back(hero);
    GameObject* templ = itemTemplate.Get();
    for (size_t i = 0; i < heros.size() && templ; ++i) {
        // The name is the row's index in heros, and RowIndex reads it back on a tap. The order of
        // heros must therefore stay as it is while these rows exist.
        GameObject* row = CloneRow(templ, std::to_string(i));
        row->SetParent(listParent.Get(), false);
        row->SetActive(true);
        row->SetLocalScale({1, 1, 1});
        heroItems.emplace_back(row);
        SetHeroInfo(row, *heros[i]);
    }
}

// Writes the whole row from the hero and can be run again on a row already filled. It also
// switches the selection frame off, so a caller that wants to keep the selection must restore it,
// as UpdateWindow does.
void UI_build_select_hero::SetHeroInfo(GameObject* row, const HeroData& hero) {
    const SpecialitySkillTemplate* speciality =
        TemplateDataManager::GetSpecialityTemplate(hero.specialitySkill);
    SetActive(row->Find("Select"), false);
    SetQualityName(FindIn<Text>(row, "TxtName"), hero.name.value_or(""), hero.quality);
    SetImage(row->Find("Icon"), ResourcesManager::LoadIconSprite(hero.icon.value_or("")));
    SetQuality(row->Find("Quality"), hero.quality);
    SetStars(row->Find("Stars"), hero.stars);
    SetText(FindIn<Text>(row, "TxtSpecialLabel"), Key(TextConstant::herolist_speciallabel()));
    SetText(FindIn<Text>(row, "TxtSpecialName"), speciality ? speciality->name() : "");
    SetText(FindIn<Text>(row, "TxtSpecialDesc"),
            speciality ? FormatText(speciality->description(), speciality->addPercent) : "");
    SetText(FindIn<Text>(row, "TxtStrengthMax"), FormatText("/{0}", hero.strengthMax));
    SetText(FindIn<Text>(row, "TxtStrength"), hero.strength);
    SetText(FindIn<Text>(row, "TxtStrengthZero"), hero.strength);
    SetActive(row->Find("TxtStrength"), hero.strength > 0);
    SetActive(row->Find("TxtStrengthZero"), hero.strength <= 0);
    Button* state = FindIn<Button>(row, "BtnState");
    SetText(LabelOf(state), Key(hero.IsWorkState() ? TextConstant::herolist_statereset()
                                                   : TextConstant::herolist_statework()));
    Handle<UI_build_select_hero> self(this);
    Handle<GameObject> r(row);
    SetButton(FindIn<Button>(row, "BtnChoose"), [self, r] {
        if (UI_build_select_hero* p = self.Get()) p->ClickChooseHero(r.Get());
    });
    SetButton(state, [self, r] {
        if (UI_build_select_hero* p = self.Get()) p->ClickChangeState(r.Get());
    });
}

// Gives -1 for a name that is no number or lies outside heros. With four heroes, "3" gives 3 and
// "4" gives -1, so callers need only test for a negative result before indexing.
int32_t UI_build_select_hero::RowIndex(GameObject* row) const {
    std::optional<int32_t> index = NameNumber(row);
    if (!index || *index < 0 || static_cast<size_t>(*index) >= heros.size()) return -1;
    return *index;
}

void UI_build_select_hero::ClickChooseHero(GameObject* row) {
    const int32_t index = RowIndex(row);
    if (index < 0) return;
    for (auto& item : heroItems)
        if (GameObject* r = item.Get()) SetActive(r->Find("Select"), r == row);
    currentSelectIndex = index;
    curHero = heros[static_cast<size_t>(index)];
}

// Keeps three values in step: the hero's work state, the hero's stayStructureInsId and the
// building's EnterHeroInsId. With hero 3 resident, a tap on hero 7 rests 3, sets 7 to work and
// stores 7 in the building; a tap on 3 itself rests it and stores -1.
void UI_build_select_hero::ClickChangeState(GameObject* row) {
    const int32_t index = RowIndex(row);
    Structure* structure = curStructure.Get();
    if (index < 0 || !structure) return;
    StructureData& building = structure->Data();
    std::shared_ptr<HeroData> tapped = heros[static_cast<size_t>(index)];
    const int32_t resident = building.EnterHeroInsId;
    // The old resident is released first in both cases. When its own row was tapped, this is also
    // the step that puts it to rest, and the else branch below has only the building's side left
    // to clear.
    if (resident != -1)
        if (auto hero = ActorsManager::GetHeroData(resident)) {
            hero->SetHeroState(GameConfig::HeroWorkState::Rest);
            hero->stayStructureInsId = -1;
        }
    if (resident == -1 || tapped->instanceId != resident) {
        tapped->SetHeroState(GameConfig::HeroWorkState::Work);
        building.EnterHeroInsId = tapped->instanceId;
        tapped->stayStructureInsId = building.instanceId;
    } else {
        building.EnterHeroInsId = -1;
    }
    currentSelectIndex = index;
    if (callBackAction) {
        // Runs a copy, because the callback may call Init and replace callBackAction, which would
        // destroy the function while it is still running.
        std::function<void()> action = callBackAction;
        action();
    }
    // Only a building that now has a hero counts for the quests; sending the resident back to rest
    // leaves EnterHeroInsId at -1 and adds nothing.
    if (building.EnterHeroInsId != -1) {
        const BuildingTemplate* t = structure->Template();
        const int32_t type = t ? t->buildingType : -1;
        if (type == 2) QuestionManager::Instance()->AddHeroEntedFactory(1);
        if (type == 3) QuestionManager::Instance()->AddHeroEntedBussiness(1);
    }
    CheckHeroState();
    // The new assignment is saved at once, as every change of the city is.
    GameDataManager::SavePlayerData();
}

// Goes over the whole list because one tap can change two heroes, the one released and the one put
// to work. It touches the captions alone, so the selection frame stays.
void UI_build_select_hero::CheckHeroState() {
    for (size_t i = 0; i < heroItems.size() && i < heros.size(); ++i)
        if (GameObject* row = heroItems[i].Get())
            SetText(LabelOf(FindIn<Button>(row, "BtnState")),
                    Key(heros[i]->IsWorkState() ? TextConstant::herolist_statereset()
                                                : TextConstant::herolist_statework()));
}

void UI_build_select_hero::UpdateWindow() {
    for (size_t i = 0; i < heroItems.size() && i < heros.size(); ++i)
        if (GameObject* row = heroItems[i].Get()) {
            // Read before SetHeroInfo, which hides the frame; otherwise a refill would visibly
            // deselect the hero it was bought for.
            const bool selected = row->Find("Select") && row->Find("Select")->activeSelf();
            SetHeroInfo(row, *heros[i]);
            SetActive(row->Find("Select"), selected);
        }
}

// Works on the hero marked by ClickChooseHero, not on the building's resident. With no choice
// made, or with strength already at its maximum, it shows a hint and never reaches the payment.
void UI_build_select_hero::BtnAddStrengthFunc() {
    UIManager* ui = UIManager::Instance();
    if (!curHero) {
        if (ui) ui->ShowRemind(Key(TextConstant::NeedSelectHero()));
        return;
    }
    if (curHero->strength >= curHero->strengthMax) {
        if (ui) ui->ShowRemind(Key(TextConstant::StrengthIsFull()));
        return;
    }
    UI_build_submenu_speedup* pay = UI_build_submenu_speedup::Instance();
    if (!pay) {
        Log::Warning("hero picker: there is no pay dialog");
        return;
    }
    // Held weakly so that an open pay dialog does not keep a removed hero alive; if the hero is
    // gone by the time of payment, the callback changes nothing.
    std::weak_ptr<HeroData> paidFor = curHero;
    pay->Open(GameConfig::DIAMONDID, HeroStrengthRefill::Price(*curHero),
              FormatText(Key(TextConstant::FullHeroStrength()), curHero->name.value_or("")), [paidFor] {
                  std::shared_ptr<HeroData> h = paidFor.lock();
                  UI_build_select_hero* p = UI_build_select_hero::Instance();
                  // The picker is refreshed only if it still has this very hero chosen. Init
                  // clears curHero, so after reopening, the payment takes the other branch and
                  // fills the hero's strength without touching the rows.
                  if (p && h && h == p->curHero) {
                      p->FullStrenthOk();
                  } else if (h) {
                      // Paid is paid, also when the picker has closed meanwhile.
                      h->strength = h->strengthMax;
                      GameDataManager::SavePlayerData();
                  }
              });
}

// Saves before the rows are redrawn, so the paid strength is stored first. UpdateWindow then moves
// the row from the red zero text to the normal one where needed.
void UI_build_select_hero::FullStrenthOk() {
    if (!curHero) return;
    curHero->strength = curHero->strengthMax;
    GameDataManager::SavePlayerData();
    UpdateWindow();
    if (UIManager* ui = UIManager::Instance()) ui->ShowRemind(Key(TextConstant::StrengthIsFull()));
}

void UI_build_select_hero::ClickClose() {
    if (UIManager* ui = UIManager::Instance()) ui->CloseUI(UINAME);
}
