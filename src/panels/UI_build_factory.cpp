/*
 * Runs the panels of two kinds of production building, one for factories and one for shops, on a
 * common base that gives both their recipe rows, material counts and working hero. Build makes the
 * widget tree, Start wires the hero buttons, and Init(structure) binds a building and hands its
 * template to Init(template), which rebuilds the rows. Rows come from maxBuildTemp, while
 * templateData, the bound building's own template, decides which of them are locked. A tap on a
 * choose button stores nextToggleIndex and asks for the switch; SwitchProduct then writes that
 * index into the building's data and saves. Callbacks hold handles and look their objects up again
 * when they run, since a panel or button may be gone by then.
 */
#include "panels/UI_build_factory.h"

#include <algorithm>

#include "army/ActorsManager.h"
#include "army/HeroData.h"
#include "city/Bank.h"
#include "city/Structure.h"
#include "core/GameDataManager.h"
#include "core/GameMain.h"
#include "core/ResourcesManager.h"
#include "core/TextFormat.h"
#include "core/ui/UIManager.h"
#include "data/BuildingTemplate.h"
#include "data/GameConfig.h"
#include "data/GameItemTemplate.h"
#include "data/SpecialitySkillTemplate.h"
#include "data/TemplateDataManager.h"
#include "data/TextConstant.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/SoleInstance.h"
#include "engine/Time.h"
#include "engine/motion/Skeleton.h"
#include "engine/ui/Builder.h"
#include "panels/UI_build_inventory_common.h"
#include "panels/UI_build_select_hero.h"

using namespace engine;
using namespace engine::ui;

namespace {

// The offsets in MaterialRow are worked out against this size: the materials block starts at 10
// and is 540 wide, so it ends at 550 of 560.
constexpr float kRowWidth = 560, kRowHeight = 150;

// A missing key gives an empty string, so callers can join the result to other text without
// testing it.
std::string T(const std::string& key) { return TextConstant::Text(key).value_or(""); }

// Without a UI manager the message is dropped silently.
void Toast(const std::string& key) {
    if (UIManager* ui = UIManager::Instance()) ui->ShowRemind(T(key));
}

// Linear search whose fallback is 0, so a caller can't tell a miss from a hit on the first entry.
// With the factory table {7, 9, 8}, type 9 gives 1, type 8 gives 2, and both 7 and 21 give 0.
template <size_t N>
int32_t IndexIn(const std::array<int32_t, N>& table, int32_t smallType) {
    for (size_t k = 0; k < N; ++k)
        if (table[k] == smallType) return static_cast<int32_t>(k);
    return 0;
}

Vector3 ScreenCentre() {
    // The cast comes before the division, which keeps the half pixel: a width of 1125 gives 562.5,
    // not 562.
    return {static_cast<float>(Screen::width()) / 2, static_cast<float>(Screen::height()) / 2, 0};
}

}  // namespace

// ---------------------------------------------------------------- the shared parts

GameObject* HeroWorkPanel::MaterialRow(GameObject* parent, bool lockTakesTaps) {
    // FillRow and FillMaterials find these children by name ("lock/text", "materials", "0" and so
    // on), so a rename here must be made there too.
    const Theme& th = Theme::Get();
    GameObject* row = MakeNode(parent, "item", Place::Center(kRowWidth, kRowHeight))->gameObject();
    MakeToggle(row, "toggle", Place::Fill(), "");
    Image* current = MakeImage(row, "current", Place::Fill(-4), "ui_frame");
    // The marker lies over the toggle's area; as a raycast target it would take the taps meant for
    // the toggle.
    current->raycastTarget = false;
    Image* icon = MakeImage(row, "icon", Place::At(Anchor::TopLeft, 72, 72, 10, -8), "ui_icon_item");
    icon->raycastTarget = false;
    icon->preserveAspect = true;
    MakeText(row, "name", Place::At(Anchor::TopLeft, 250, 40, 90, -6), "", 26, th.textLight, Anchor::Left);
    MakeText(row, "time", Place::At(Anchor::TopLeft, 160, 34, 90, -46), "", 22, th.brassLight, Anchor::Left);
    // The choose button takes up 10 to 160 from the right edge, so the price ends at 170 to stay
    // clear of it.
    MakeText(row, "price", Place::At(Anchor::TopRight, 150, 40, -170, -6), "", 24, th.brassLight,
             Anchor::Right);
    MakeButton(row, "choose", Place::At(Anchor::TopRight, 150, 44, -10, -8), "");
    // The materials: a label, then the slots (need, held when enough, held when short, icon).
    GameObject* materials =
        MakeNode(row, "materials", Place::At(Anchor::BottomLeft, 540, 64, 10, 6))->gameObject();
    MakeText(materials, "label", Place::At(Anchor::Left, 90, 40), "", 20, th.parchment, Anchor::Left);
    // Slots start at 96, 206, 316 and 426. Each is 104 wide, which leaves a gap of 6, and the last
    // ends at 530 within the block's 540. A fifth slot would not fit without a new layout.
    for (int k = 0; k < kMaterialSlots; ++k) {
        Button* slot = MakeButton(materials, std::to_string(k),
                                  Place::At(Anchor::Left, 104, 60, 96.0f + 110.0f * k), "", "ui_panel_dark");
        GameObject* s = slot->gameObject();
        // The button's own label is switched off because the slot has its own three texts.
        if (Text* label = LabelOf(slot)) label->gameObject()->SetActive(false);
        Image* picture = MakeImage(s, "icon", Place::At(Anchor::Left, 44, 44, 4), "ui_icon_item");
        picture->raycastTarget = false;
        picture->preserveAspect = true;
        // "enough" and "short" share one rectangle and differ in colour; FillMaterials keeps
        // exactly one of them active.
        MakeText(s, "enough", Place::At(Anchor::Right, 56, 28, -4, 12), "", 18, th.textLight, Anchor::Right);
        MakeText(s, "short", Place::At(Anchor::Right, 56, 28, -4, 12), "", 18, Color::FromHex(0xFF5A4A),
                 Anchor::Right);
        MakeText(s, "need", Place::At(Anchor::Right, 56, 28, -4, -14), "", 18, th.parchment, Anchor::Right);
    }
    // The opening text over the lock cover; a factory's cover lets taps through.
    Image* lock = MakeImage(row, "lock", Place::Fill(), Color(0.05f, 0.06f, 0.07f, 0.6f));
    // The cover is the last child made and fills the whole row, choose button included. When it
    // takes taps, Click_ChooseItem doesn't run for a locked row.
    lock->raycastTarget = lockTakesTaps;
    MakeText(lock->gameObject(), "text", Place::Fill(90, 4, 170, 60), "", 22, th.parchment, Anchor::Left);
    return row;
}

// Fills three lists in step, so index i means the same kind in heroPosTrans, BtnAddHeroModel and
// btn_explain. Children of one parent fill the same rectangle and lie on top of each other; with a
// count above 1 the panel has to show one and hide the rest, as SetBackgroundType does.
void HeroWorkPanel::HeroParts(GameObject* plate, HeroWorkPanel* panel, int count) {
    GameObject* spots =
        MakeNode(plate, "heroPosTrans", Place::At(Anchor::TopLeft, 200, 200, 440, -120))->gameObject();
    GameObject* adds =
        MakeNode(plate, "BtnAddHeroModel", Place::At(Anchor::TopLeft, 120, 120, 480, -160))->gameObject();
    GameObject* infos =
        MakeNode(plate, "btn_explain", Place::At(Anchor::TopLeft, 60, 60, 590, -110))->gameObject();
    for (int i = 0; i < count; ++i) {
        const std::string name = std::to_string(i);
        panel->heroPosTrans.emplace_back(MakeNode(spots, name, Place::Fill())->gameObject());
        panel->BtnAddHeroModel.emplace_back(MakeButton(adds, name, Place::Fill(), "+", "ui_round"));
        panel->btn_explain.emplace_back(MakeButton(infos, name, Place::Fill(), "?", "ui_round"));
    }
}

// Wires each hero button to its handler. The lambdas capture handles instead of raw pointers, so a
// tap that arrives after the panel is destroyed finds no panel and does nothing.
void HeroWorkPanel::Start() {
    UI_build_production::Start();
    Handle<HeroWorkPanel> self(this);
    for (size_t i = 0; i < BtnAddHeroModel.size(); ++i) {
        if (Button* b = BtnAddHeroModel[i].Get()) {
            b->gameObject()->SetName(std::to_string(i));
            Handle<Button> h(b);
            SetButton(b, [self, h] {
                if (HeroWorkPanel* p = self.Get()) p->ClickAddHero(h.Get());
            });
        }
        // The loop runs over the add buttons, so the info list needs its own bounds check in case
        // it is shorter.
        if (i < btn_explain.size())
            if (Button* b = btn_explain[i].Get()) {
                b->gameObject()->SetName(std::to_string(i));
                Handle<Button> h(b);
                SetButton(b, [self, h] {
                    if (HeroWorkPanel* p = self.Get()) p->ClickCurrentHeroInfo(h.Get());
                });
            }
    }
}

// Returns null both for a missing template and for one with no products, so callers need a single
// test before they index produceItems.
const BuildingTemplate* HeroWorkPanel::Products() const {
    return maxBuildTemp && !maxBuildTemp->produceItems.empty() ? maxBuildTemp : nullptr;
}

// Fills one row from the template's parallel lists: produceItems, openLevel, produceTime and
// metrails all use the same index. A product without a record still keeps its row, blank and with
// its button disabled, so row positions go on matching product indices.
void HeroWorkPanel::FillRow(GameObject* row, int32_t index) {
    Structure* s = curStructure.Get();
    const BuildingTemplate* products = Products();
    if (!row || !s || !products || !templateData) return;
    const size_t i = static_cast<size_t>(index);
    if (index < 0 || i >= products->produceItems.size()) return;
    const GameItemTemplate* product = products->produceItems[i];
    if (!product)
        Log::Warning(std::string(TypeName()) + ": product " + std::to_string(index) + " of building " +
                     std::to_string(s->Data().id) + " has no item record; its row stays empty");
    SetActive(row->Find("current"), index == s->ProductIndex());
    // A product with no openLevel entry counts as level 0. With an entry of 3, a building at level
    // 2 shows the row locked (2 < 3), and at level 3 it opens.
    const int32_t openLevel = i < products->openLevel.size() ? products->openLevel[i] : 0;
    const bool locked = templateData->Level < openLevel;
    SetActive(row->Find("lock"), locked);
    SetText(FindIn<Text>(row, "lock/text"),
            ReplaceLineBreaks(FormatText(T("openHint"), templateData->GetName(), openLevel)));
    SetImage(FindIn<Image>(row, "icon"), product ? ResourcesManager::LoadIconSprite(product->icon) : nullptr);
    SetActive(row->Find("icon"), product != nullptr);
    SetText(FindIn<Text>(row, "name"), product ? product->name() : "");
    SetText(FindIn<Text>(row, "time"),
            product ? GetTime(i < products->produceTime.size() ? products->produceTime[i] : 0) : "");
    // Hidden for both panels at first; the shop's FillRow turns it on again after calling this
    // one.
    SetActive(row->Find("price"), false);
    if (Toggle* toggle = FindIn<Toggle>(row, "toggle")) {
        toggle->SetGroup(toggleGroup.Get());
        toggle->SetIsOnWithoutNotify(false);
        // SwitchCommon looks toggles up by product index, so rows must be filled in product order
        // and once per rebuild.
        toggles.emplace_back(toggle);
    }
    if (Button* choose = FindIn<Button>(row, "choose")) {
        // The name now carries the product index. It also means a second FillRow on the same row
        // would no longer find "choose", and would add the toggle to the list again. Refreshes go
        // through RefillRows, which touches neither.
        choose->gameObject()->SetName(std::to_string(index));
        choose->interactable = product != nullptr;
        Handle<UI_build_production> self(this);
        Handle<Button> button(choose);
        SetButton(choose, [self, button] {
            if (UI_build_production* p = self.Get()) p->Click_ChooseItem(button.Get());
        });
    }
    FillMaterials(row, index, !locked && product != nullptr);
}

// Shows a recipe's materials against what the building's depot holds. metrails[index] is a flat
// list of id and need in turn: {101, 5, 102, 3} makes count 2, and slot 1 reads positions 2 and 3.
// An odd value at the end is ignored, and pairs beyond kMaterialSlots are not shown.
void HeroWorkPanel::FillMaterials(GameObject* row, int32_t index, bool open) {
    Structure* s = curStructure.Get();
    const BuildingTemplate* products = Products();
    GameObject* block = row ? row->Find("materials") : nullptr;
    if (!s || !products || !block) return;
    const size_t i = static_cast<size_t>(index);
    const std::vector<int32_t>* pairs =
        index >= 0 && i < products->metrails.size() ? &products->metrails[i] : nullptr;
    const size_t count = pairs ? pairs->size() / 2 : 0;
    // The block follows `open` alone, so an open recipe without materials still shows the label
    // over hidden slots.
    block->SetActive(open);
    SetText(FindIn<Text>(block, "label"), T("onhookmain_needexpendlabel"));
    for (int k = 0; k < kMaterialSlots; ++k) {
        GameObject* slot = block->Find(std::to_string(k));
        if (!slot) continue;
        const bool shown = open && static_cast<size_t>(k) < count;
        slot->SetActive(shown);
        // A hidden slot keeps its old texts and icon; they are written afresh when it is next
        // shown.
        if (!shown) continue;
        const int32_t id = (*pairs)[2 * static_cast<size_t>(k)],
                      need = (*pairs)[2 * static_cast<size_t>(k) + 1];
        const int32_t held = s->Data().depot.GetItemCount(id);
        SetText(FindIn<Text>(slot, "need"), "/" + std::to_string(need));
        for (const char* which : {"enough", "short"}) {
            Text* t = FindIn<Text>(slot, which);
            SetText(t, std::to_string(held));
            // Compares two truths so that one of the texts is on. Held 5 and need 5: true matches
            // "enough", which shows, and "short" hides. Held 4 and need 5: false matches "short"
            // instead.
            if (t) t->gameObject()->SetActive((held >= need) == (std::string(which) == "enough"));
        }
        const GameItemTemplate* material = ItemTemplateManager::GetGameItemTemplate(id);
        SetImage(FindIn<Image>(slot, "icon"),
                 material ? ResourcesManager::LoadIconSprite(material->icon) : nullptr);
        Handle<HeroWorkPanel> self(this);
        // The id is captured by value, because the pair list belongs to the template and the tap
        // comes much later.
        SetButton(slot->GetComponent<Button>(), [self, id] {
            if (HeroWorkPanel* p = self.Get()) p->ClickMaterial(id);
        });
    }
}

// Renews the material counts without rebuilding the rows. The two lists named produceItems differ:
// the panel's own holds row objects, the template's holds products. The open test here must agree
// with the one in FillRow, or a refresh would show materials on a row that is still locked.
void HeroWorkPanel::RefillRows() {
    const BuildingTemplate* products = Products();
    Structure* s = curStructure.Get();
    if (!products || !s || !templateData) return;
    for (size_t i = 0; i < produceItems.size(); ++i) {
        GameObject* row = produceItems[i].Get();
        if (!row || i >= products->produceItems.size()) continue;
        const int32_t openLevel = i < products->openLevel.size() ? products->openLevel[i] : 0;
        FillMaterials(row, static_cast<int32_t>(i),
                      templateData->Level >= openLevel && products->produceItems[i] != nullptr);
    }
    MarkCurrentRows();
}

// Steps in for the base version when production is stopped; a running building, or none at all, is
// left to the base.
void HeroWorkPanel::RefreshProgress() {
    Structure* s = curStructure.Get();
    if (!s || !s->IsProduceStop()) {
        UI_build_production::RefreshProgress();
        return;
    }
    // A stopped factory or shop shows an empty bar and no time.
    if (Image* fill = image_progress.Get()) fill->fillAmount = 0;
    // Goes through GetTime even for zero, so the text keeps the format of a running countdown.
    for (auto& t : text_progress) SetText(t.Get(), Structure::GetTime(0));
}

void HeroWorkPanel::ResetCar() {
    Structure* s = curStructure.Get();
    if (!s) return;
    // Must be a reference: the state change has to land in the building's data, not in a copy. A
    // car in a state other than returning carries on as it is.
    Car& car = s->Data().car;
    if (car.IsReturnState()) car.SetUnloadState();
}

// The part of a switch that both panels share; nextToggleIndex must already hold the chosen
// product. It doesn't save. Each SwitchProduct makes its own changes and resets the car
// afterwards, then saves once, so the saved data holds the whole switch.
void HeroWorkPanel::SwitchCommon() {
    Structure* s = curStructure.Get();
    if (!s) return;
    // A negative index turns into a huge value here and fails the size test, so no toggle is
    // touched.
    const size_t next = static_cast<size_t>(nextToggleIndex);
    if (next < toggles.size())
        if (Toggle* t = toggles[next].Get()) {
            // The toggle is turned on without notifying, so its group has to be told separately,
            // again without callbacks.
            t->SetIsOnWithoutNotify(true);
            if (ToggleGroup* g = toggleGroup.Get()) g->NotifyToggleOn(t, false);
        }
    // Written before the calls below so that the display and the materials check work on the new
    // product.
    s->Data().CurrentProduceItemIndex = nextToggleIndex;
    s->StopCurrentCropAnimation();
    ShowCurrentProduct();
    // The running batch is dropped with the materials it took.
    s->SetProduceState(s->CanProduce() ? Structure::PRODUCESTATE_RUN : Structure::PRODUCESTATE_STOP);
}

void HeroWorkPanel::SetHeroModel() {
    // A factory has one spot per kind and uses KindIndex; a shop has a single spot, for which
    // SpotIndex gives 0 whatever its kind.
    const int32_t spotIndex = SpotIndex();
    GameObject* spot = spotIndex >= 0 && static_cast<size_t>(spotIndex) < heroPosTrans.size()
                           ? heroPosTrans[spotIndex].Get()
                           : nullptr;
    Structure* s = curStructure.Get();
    if (!spot || !s) return;
    // Clearing comes before the hero lookup. A second call, such as the picker's callback, thus
    // replaces the figure instead of adding one, and a hero who has left leaves the spot empty.
    for (auto& child : spot->children()) GameObject::Destroy(child.get());
    // -1 means that no hero works here.
    const int32_t id = s->Data().EnterHeroInsId;
    if (id == -1) return;
    std::shared_ptr<HeroData> hero = ActorsManager::GetHeroData(id);
    if (!hero) return;
    Skeleton* figure = ActorsManager::SpawnActorModel(hero->roleModelId, true, hero.get());
    if (!figure) return;
    GameObject* f = figure->gameObject();
    f->SetParent(spot, false);
    f->SetLayer(spot->layer(), true);
    f->SetLocalPosition({0, 0, 0});
    f->SetLocalScale({-1, 1, 1});  // facing into the works
    const auto& animations = hero->animationsName();
    // The first listed animation is played; with an empty list the figure is placed but not
    // animated.
    if (!animations.empty()) figure->Play(animations[0], Skeleton::kFromData);
}

// Opens the hero picker for the bound building. The picker is fetched after OpenUI so that one
// created by that call is found, and its callback redraws the figure through SetHeroModel.
void HeroWorkPanel::ClickAddHero(Button*) {
    Structure* building = curStructure.Get();
    UIManager* ui = UIManager::Instance();
    if (!building || !ui) return;
    ui->OpenUI(UI_build_select_hero::UINAME);
    Handle<HeroWorkPanel> self(this);
    if (UI_build_select_hero* picker = UI_build_select_hero::Instance())
        picker->Init(building, [self] {
            if (HeroWorkPanel* p = self.Get()) p->SetHeroModel();
        });
}

// Tells two cases apart: with no hero assigned it shows a hint, while a hero whose data or
// speciality can't be found gives no message at all.
void HeroWorkPanel::ClickCurrentHeroInfo(Button*) {
    Structure* s = curStructure.Get();
    UIManager* ui = UIManager::Instance();
    if (!s || !ui) return;
    if (s->Data().EnterHeroInsId == -1) {
        ui->ShowTextRemind(T("common_noheroenterhint"));
        return;
    }
    std::shared_ptr<HeroData> hero = ActorsManager::GetHeroData(s->Data().EnterHeroInsId);
    const SpecialitySkillTemplate* speciality =
        hero ? TemplateDataManager::GetSpecialityTemplate(hero->specialitySkill) : nullptr;
    if (!speciality) return;
    // addPercent fills the placeholder in the speciality's description.
    ui->ShowRemind_Produce(speciality->name(), T("common_speciallabel"),
                           FormatText(speciality->description(), speciality->addPercent), ScreenCentre());
}

// Shows where a material can be obtained; an id without an item record does nothing.
void HeroWorkPanel::ClickMaterial(int32_t itemId) {
    const GameItemTemplate* item = ItemTemplateManager::GetGameItemTemplate(itemId);
    UIManager* ui = UIManager::Instance();
    if (!item || !ui) return;
    ui->ShowRemind_Produce(item->name(), T("common_getpathtitle"), item->itemFrom(), ScreenCentre());
}

// ---------------------------------------------------------------- the factory

UI_build_factory* UI_build_factory::Instance() { return SoleInstance<UI_build_factory>::Get(); }

void UI_build_factory::Build(GameObject& root) {
    auto* panel = root.AddComponent<UI_build_factory>();
    GameObject* backgrounds =
        BuildFrame(root, panel, FactoryRow, "productionTypes", GameConfig::ADSTYPE_CARTIME_FACTORY);
    // The three arrays below follow ProductType's order (7, 9, 8), and the loop runs to
    // ProductType's size, so a new kind needs an entry in each of them.
    const char* groups[] = {"packinghouse_Anims", "textileMill_Anims", "smeltery_Anims"};
    // kAnimations is ordered packing house, smeltery, textile mill, hence the swapped indices: the
    // counts come out as 8, 5, 10 next to their groups.
    const int counts[] = {kAnimations[0], kAnimations[2], kAnimations[1]};  // in background order
    std::vector<Handle<GameObject>>* lists[] = {&panel->packinghouse_Anims, &panel->textileMill_Anims,
                                                &panel->smeltery_Anims};
    for (size_t k = 0; k < ProductType.size(); ++k) {
        Image* back = MakeImage(backgrounds, std::to_string(k), Place::Fill(), "ui_panel_dark");
        back->raycastTarget = false;
        panel->productionTypes.emplace_back(back->gameObject());
        GameObject* group = MakeNode(back->gameObject(), groups[k], Place::Fill(20))->gameObject();
        for (int i = 0; i < counts[k]; ++i) {
            Image* anim = MakeImage(group, "anim" + std::to_string(i), Place::Fill(), "ui_icon_item");
            anim->raycastTarget = false;
            anim->preserveAspect = true;
            lists[k]->emplace_back(anim->gameObject());
        }
    }
    // The hero parts hang beside the backgrounds, not inside one, so hiding a background doesn't
    // hide them; SetBackgroundType switches the buttons itself.
    GameObject* plate = backgrounds->parent();
    HeroParts(plate, panel, static_cast<int>(ProductType.size()));
}

// From here on Instance() can find this panel.
void UI_build_factory::Awake() { SoleInstance<UI_build_factory>::Claim(this); }

int32_t UI_build_factory::KindOf(int32_t smallType) { return IndexIn(ProductType, smallType); }
int32_t UI_build_factory::KindIndex() const { return templateData ? KindOf(templateData->smallType) : 0; }

int32_t UI_build_factory::StoreKind() const { return UI_build_inventory_common::FACTORY; }

// Binds a building, then fills the panel. curStructure has to be set before Init(templateData),
// which refuses to run without it, and SetHeroModel needs both the building and the template, from
// which it gets the kind's spot. Null unbinds, and a building without a template stays bound but
// nothing is filled.
void UI_build_factory::Init(Structure* structure) {
    curStructure = structure;
    bound_ = structure != nullptr;
    templateData = structure ? structure->Template() : nullptr;
    if (!structure || !templateData) return;
    SetText(txt_depotName.Get(), T("common_stocklable"));
    CheckUpgradeBtnState();
    SetText(text_AddProsperity.Get(), "+" + std::to_string(templateData->addProsperity));
    Init(templateData);
    SetHeroModel();
}

void UI_build_factory::Init(const BuildingTemplate* buildingTemplate) {
    Structure* s = curStructure.Get();
    if (!s || !buildingTemplate) {
        Log::Warning("factory panel: filled before a building was bound; nothing shown");
        return;
    }
    // Old rows go first, as BuildRows below makes a new set.
    ClearRows();
    RegisterCallbacks(*s);
    templateData = buildingTemplate;
    SetText(text_title.Get(), ReplaceLineBreaks(templateData->GetName()));
    SetText(text_level.Get(), T("herohouse_levellabel") + std::to_string(templateData->Level));
    SetBackgroundType();
    if (s->IsProduceStop())
        if (Image* fill = image_progress.Get()) fill->fillAmount = 0;
    // The template found here lists the products for the rows, while locking compares against
    // templateData's level. That is how products the building has not reached yet still appear, as
    // locked rows.
    maxBuildTemp = StructureTemplateManager::GetBuildingData(templateData->produceAllItemsBuildingLevelId);
    gameItems = maxBuildTemp ? maxBuildTemp->produceItems : std::vector<const GameItemTemplate*>{};
    SetActive(item.Get(), false);
    // Starts from the product being made, so a choice tapped for an earlier building doesn't carry
    // over.
    nextToggleIndex = s->ProductIndex();
    BuildRows();
    if (Image* fill = image_progress.Get()) fill->fillAmount = 1;
    ShowCurrentProduct();
    SelectCurrentToggle();
    // Has to follow BuildRows: the override also refills the materials, and for that the rows must
    // exist.
    InitCarryItems();
}

// The working animation depends on the production state, so a state change also goes through
// SetBackgroundType.
void UI_build_factory::RefreshProduceState() {
    UI_build_production::RefreshProduceState();
    Structure* s = curStructure.Get();
    if (s && s->IsProduceStop())
        if (Image* fill = image_progress.Get()) fill->fillAmount = 0;
    SetBackgroundType();
}

// The held counts come from the same depot as the carried goods, so the rows are refilled along
// with them.
void UI_build_factory::InitCarryItems() {
    UI_build_production::InitCarryItems();
    RefillRows();
    if (templateData) SetBackgroundAnimation(templateData->smallType);
}

void UI_build_factory::Click_ChooseItem(Button* btn) {
    Structure* s = curStructure.Get();
    const std::optional<int32_t> index = ChosenIndex(btn);
    if (!s || !index) return;
    // SwitchCommon reads the choice from this field, so it is set before AskSwitch.
    nextToggleIndex = *index;
    if (*index == s->ProductIndex()) {
        Toast("ItemIsProducing");
        return;
    }
    // Needed here because a factory's lock cover lets the tap through to the button.
    if (!s->CanOpenProduceItem(*index)) {
        Toast("ItemProduceNotOpen");
        return;
    }
    AskSwitch(*index);
}

// SwitchCommon comes first, because it sets the product and production state from which
// SetBackgroundType picks and starts the animation. Saving comes last so that it includes the
// car's new state.
void UI_build_factory::SwitchProduct() {
    Structure* s = curStructure.Get();
    if (!s) return;
    SwitchCommon();
    SetBackgroundType();
    ResetCar();
    GameDataManager::SavePlayerData();
}

// Shows the one background and the one pair of hero buttons that belong to the kind. Small type 8
// sits at position 2 of ProductType, so background 2 and the buttons named "2" are shown and the
// others hidden.
void UI_build_factory::SetBackgroundType() {
    const int32_t index = KindIndex();
    for (size_t k = 0; k < productionTypes.size(); ++k)
        SetActive(productionTypes[k].Get(), static_cast<int32_t>(k) == index);
    if (templateData) SetBackgroundAnimation(templateData->smallType);
    for (size_t i = 0; i < btn_explain.size(); ++i) {
        const bool shown = static_cast<int32_t>(i) == index;
        if (Button* b = btn_explain[i].Get()) b->gameObject()->SetActive(shown);
        if (i < BtnAddHeroModel.size())
            if (Button* b = BtnAddHeroModel[i].Get()) b->gameObject()->SetActive(shown);
    }
}

// Sends the current product index to the kind's animation list. A small type other than 7, 8 or 9
// changes no animation, although KindIndex still gives it background 0.
void UI_build_factory::SetBackgroundAnimation(int32_t smallType) {
    Structure* s = curStructure.Get();
    const int32_t current = s ? s->ProductIndex() : 0;
    if (smallType == 7) SetPackinghouseAnimation(current);
    if (smallType == 8) SetSmelteryAnimation(current);
    if (smallType == 9) SetTextileMillAnimation(current);
}

// `type` is a product index: product 3 shows entry 3 and hides the rest, and an index past the end
// hides them all. The shown entry stops when production is stopped, or also for lack of a road if
// stopsWithoutRoad is set, and plays when it runs. In other states its skeleton is left as it was.
void UI_build_factory::PlayAnimation(const std::vector<Handle<GameObject>>& anims, int32_t type,
                                     bool stopsWithoutRoad) {
    Structure* s = curStructure.Get();
    for (size_t i = 0; i < anims.size(); ++i) {
        GameObject* anim = anims[i].Get();
        if (!anim) continue;
        anim->SetActive(static_cast<int32_t>(i) == type);
        if (static_cast<int32_t>(i) != type || !s) continue;
        Skeleton* skeleton = anim->GetComponent<Skeleton>();
        // An entry without a skeleton is still shown, as a still picture.
        if (!skeleton) continue;
        const int32_t state = s->Data().produceState;
        if (state == Structure::PRODUCESTATE_STOP ||
            (stopsWithoutRoad && state == Structure::PRODUCESTATE_NOROAD))
            skeleton->Stop();
        else if (state == Structure::PRODUCESTATE_RUN)
            skeleton->Play(skeleton->defaultAnimation(), Skeleton::kFromData);
    }
}

// ---------------------------------------------------------------- the shop

UI_build_business* UI_build_business::Instance() { return SoleInstance<UI_build_business>::Get(); }

void UI_build_business::Build(GameObject& root) {
    const Theme& th = Theme::Get();
    auto* panel = root.AddComponent<UI_build_business>();
    GameObject* backgrounds =
        BuildFrame(root, panel, ShopRow, "ProductionBackImgs", GameConfig::ADSTYPE_CARTIME_BUSSINESS);
    for (size_t k = 0; k < ProductType.size(); ++k) {
        Image* back = MakeImage(backgrounds, std::to_string(k), Place::Fill(), "ui_panel_dark");
        back->raycastTarget = false;
        panel->ProductionBackImgs.emplace_back(back->gameObject());
    }
    GameObject* plate = backgrounds->parent();
    // One set of hero parts serves all shop kinds, unlike the factory's set per kind.
    HeroParts(plate, panel, 1);
    panel->text_currentProductItemCount =
        MakeText(plate, "text_currentProductItemCount", Place::At(Anchor::TopLeft, 300, 40, 30, -620), "", 24,
                 th.brassLight, Anchor::Left);
}

void UI_build_business::Awake() { SoleInstance<UI_build_business>::Claim(this); }

// Type 21, for example, is at position 5, so it gets background 5; a type not in the table gets
// background 0.
int32_t UI_build_business::KindOf(int32_t smallType) { return IndexIn(ProductType, smallType); }
int32_t UI_build_business::KindIndex() const { return templateData ? KindOf(templateData->smallType) : 0; }

int32_t UI_build_business::StoreKind() const { return UI_build_inventory_common::BUSINESS; }

// Callbacks are registered here and not in Init(template) as the factory does, so refilling a
// bound shop from a template doesn't register them again. On null it returns at once and leaves
// the rows as they are; Update then sees that no building is bound.
void UI_build_business::Init(Structure* structure) {
    curStructure = structure;
    bound_ = structure != nullptr;
    if (!structure) return;
    RegisterCallbacks(*structure);
    templateData = structure->Template();
    if (!templateData) return;
    SetText(txt_depotName.Get(), T("common_stocklable"));
    CheckUpgradeBtnState();
    SetText(text_AddProsperity.Get(), "+" + std::to_string(templateData->addProsperity));
    Init(templateData);
    SetHeroModel();
}

void UI_build_business::Init(const BuildingTemplate* buildingTemplate) {
    Structure* s = curStructure.Get();
    if (!s || !buildingTemplate) {
        Log::Warning("shop panel: filled before a building was bound; nothing shown");
        return;
    }
    // TempValue is the building's running count of goods sold, so a reopened panel shows the
    // stored figure.
    RefreshProduceItemCount(s->Data().TempValue);
    ClearRows();
    templateData = buildingTemplate;
    RefreshProgress();
    SetText(text_title.Get(), ReplaceLineBreaks(templateData->GetName()));
    SetText(text_level.Get(), T("herohouse_levellabel") + std::to_string(templateData->Level));
    ShowBackground();
    // The shop takes the product template and items already held by the building, where the
    // factory looks its template up by id.
    maxBuildTemp = s->maxBuildTemp;
    gameItems = s->gameItems;
    SetActive(item.Get(), false);
    nextToggleIndex = s->ProductIndex();
    BuildRows();
    ShowCurrentProduct();
    SelectCurrentToggle();
    InitCarryItems();
}

// Changes the text alone; the count itself stays in the building's data.
void UI_build_business::RefreshProduceItemCount(int32_t count) {
    SetText(text_currentProductItemCount.Get(), T("common_sellcountlable") + std::to_string(count));
}

// The shared version must run first, since it hides the price. It returns nothing to say whether
// it filled the row, so the index and product are checked again here.
void UI_build_business::FillRow(GameObject* row, int32_t index) {
    HeroWorkPanel::FillRow(row, index);
    Structure* s = curStructure.Get();
    const BuildingTemplate* products = Products();
    if (!row || !s || !products || index < 0 || static_cast<size_t>(index) >= products->produceItems.size())
        return;
    const GameItemTemplate* good = products->produceItems[static_cast<size_t>(index)];
    Text* price = FindIn<Text>(row, "price");
    if (!price || !good) return;
    price->gameObject()->SetActive(true);
    const int32_t bonus = s->GetTechValue_Coin();
    // With a coin bonus above zero the raised price is shown in green through a rich-text tag;
    // otherwise the plain base price is shown.
    price->SetText(bonus > 0
                       ? "<color=#00ff00>" +
                             std::to_string(Structure::PriceWithBonus(good->price_Coin, bonus)) + "</color>"
                       : std::to_string(good->price_Coin));
}

// Runs after the base version and replaces the name with name and batch size: a good called Bread
// with a produceCount of 3 reads "BreadX3". A missing count reads as X0.
void UI_build_business::ShowCurrentProduct() {
    UI_build_production::ShowCurrentProduct();
    Structure* s = curStructure.Get();
    const BuildingTemplate* products = Products();
    if (!s || !products) return;
    const size_t i = static_cast<size_t>(s->ProductIndex());
    const GameItemTemplate* good = s->CurrentProduceItem();
    const int32_t count = i < products->produceCount.size() ? products->produceCount[i] : 0;
    SetText(text_name.Get(), (good ? good->name() : "") + "X" + std::to_string(count));
}

void UI_build_business::ShowBackground() {
    const int32_t index = KindIndex();
    for (size_t k = 0; k < ProductionBackImgs.size(); ++k)
        SetActive(ProductionBackImgs[k].Get(), static_cast<int32_t>(k) == index);
    // With one hero set for all kinds, the buttons are shown whichever background is chosen; a
    // button that is gone passes null.
    for (auto& b : btn_explain) SetActive(b ? b->gameObject() : nullptr, true);
    for (auto& b : BtnAddHeroModel) SetActive(b ? b->gameObject() : nullptr, true);
}

void UI_build_business::RefreshProduceState() {
    UI_build_production::RefreshProduceState();
    Structure* s = curStructure.Get();
    if (s && s->IsProduceStop())
        if (Image* fill = image_progress.Get()) fill->fillAmount = 0;
}

// Replaces the base text in one car state, the trip to the depot, and leaves the others to the
// base.
std::string UI_build_business::CarStateText() const {
    const Structure* s = curStructure.Get();
    if (s && s->Data().car.IsGoDepotState()) return T("carhint_bussiness_getting");
    return UI_build_production::CarStateText();
}

void UI_build_business::InitCarryItems() {
    UI_build_production::InitCarryItems();
    RefillRows();
}

// Has no opening-level test of its own: it relies on the lock cover, which ShopRow makes take the
// taps of a locked row.
void UI_build_business::Click_ChooseItem(Button* btn) {
    Structure* s = curStructure.Get();
    const std::optional<int32_t> index = ChosenIndex(btn);
    if (!s || !index) return;
    nextToggleIndex = *index;
    if (*index == s->ProductIndex()) {
        ShowRemind(T("ItemIsProducing"));
        return;
    }
    AskSwitch(*index);
}

void UI_build_business::SwitchProduct() {
    Structure* s = curStructure.Get();
    if (!s) return;
    SwitchCommon();
    // Cleared before the save, so the count stored with the new product starts from zero.
    s->Data().TempValue = 0;  // the counter's text stays as it was filled
    ResetCar();
    GameDataManager::SavePlayerData();
}

void UI_build_business::ClickSpeedup() {
    // A sale pays into the bank: without one, or with a full one, the coins would go nowhere.
    StructureData* bank = GameDataManager::GetBank();
    // The null test has to come first, because IsFull is given the dereferenced bank.
    if (!bank || Bank::IsFull(*bank)) {
        Toast("CannotSpeedUp");
        return;
    }
    UI_build_production::ClickSpeedup();
}

// While a building is bound, this runs in place of the base Update with two timers of its own:
// progress and car time about once a second, the buff line about once a minute.
void UI_build_business::Update() {
    if (!curStructure) {
        UI_build_production::Update();  // a building gone closes the panel
        return;
    }
    refreshProduceSeconds += engine::Time::deltaTime();
    if (refreshProduceSeconds >= 1) {
        // Set to zero instead of reduced by 1, so any overshoot is dropped. With frames of 0.3 s
        // the refresh comes at 1.2 s and counting starts again from 0; one long frame causes a
        // single refresh, not several.
        refreshProduceSeconds = 0;
        RefreshProgress();
        RefreshCarTime();
    }
    refreshBuffSeconds += engine::Time::deltaTime();
    if (refreshBuffSeconds >= 60) {
        refreshBuffSeconds = 0;
        RefreshBuffLine();
    }
}
