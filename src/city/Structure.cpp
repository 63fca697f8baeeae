// The building base: creation, building states, the countdown and its
// speed-ups, completion and level-up, the answer to a tap, per-frame work,
// depth, selection and effects.
#include "city/Structure.h"

#include "city/TechCenter.h"

#include <algorithm>
#include <cmath>

#include "city/Build_productionStates.h"
#include "city/BuildingActions.h"
#include "city/MapBuildingManager.h"
#include "core/AnalyticsEvents.h"
#include "core/EventCenter.h"
#include "core/GameDataManager.h"
#include "core/GameMain.h"
#include "core/LocalDataManager.h"
#include "core/MathTools.h"
#include "core/ResourcesManager.h"
#include "core/TextFormat.h"
#include "core/ui/UIManager.h"
#include "core/ui/UI_hint_common.h"
#include "data/BuildingTemplate.h"
#include "data/GameConfig.h"
#include "data/GameItemTemplate.h"
#include "data/TextConstant.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "mainscreen/QuestionManager.h"
#include "mainscreen/UI_Guide.h"
#include "mainscreen/UI_HeadInfo.h"
#include "panels/UI_build_SpeedupAndEnter.h"
#include "panels/UI_build_submenu_speedup.h"
#include "panels/UI_building_time.h"
#include "panels/heroes/UI_map.h"

using engine::GameObject;
using engine::Handle;
using engine::Log;
using engine::Routine;
using engine::Routines;
using engine::Vector3;
using EventType = EventCenter::EventType;
using SmallType = GameConfig::SMALLTYPES;

namespace {

// True also proves that the guide exists, so callers then use UI_Guide::Instance() without a null
// check. While it holds, TimerForBuildOrUpdate takes no seconds off, and a completion moves the
// guide on.
bool GuideWaitsForBuilding() {
    UI_Guide* guide = UI_Guide::Instance();
    return guide && guide->isGuide && guide->waitStructureComplate;
}

void SetActive(const Handle<GameObject>& obj, bool active) {
    if (GameObject* o = obj.Get()) o->SetActive(active);
}

void SetAllActive(const std::vector<Handle<GameObject>>& objs, bool active) {
    for (const auto& o : objs) SetActive(o, active);
}

// Plays an object's animation from its start: its skeleton's default, else its animator's.
void PlayFromStart(GameObject* obj) {
    if (!obj) return;
    // The skeleton goes first: when an object has both, its animator is left alone.
    if (auto* skeleton = obj->GetComponent<engine::Skeleton>()) {
        skeleton->PlayDefault(false);
        return;
    }
    if (auto* anim = obj->GetComponent<engine::Animator>()) {
        auto state = anim->GetCurrentStateInfo();
        if (state.valid) anim->Play(state.name, -1, 0);
    }
}

// Waits the seconds, or one frame when there are none.
engine::detail::WaitAwaiter WaitAtLeastAFrame(float seconds) {
    return seconds > 0 ? engine::WaitSeconds(seconds) : engine::WaitFrames(1);
}

// Restarts whatever state the animator is in now. An unset handle or an animator without a valid
// state is skipped, so callers need not check.
void PlayAnimator(const Handle<engine::Animator>& animator) {
    if (engine::Animator* anim = animator.Get()) {
        auto state = anim->GetCurrentStateInfo();
        if (state.valid) anim->Play(state.name, -1, 0);
    }
}

std::string BuildingTitle(const BuildingTemplate* t) { return t ? t->GetName() : std::string(); }

bool IsKind(const BuildingTemplate* t, SmallType kind) { return t && t->smallType == EnumValue(kind); }

}  // namespace

// Returns the Structure of a freshly loaded model without giving it a record; that is left to the
// caller. An object that carries no Structure is destroyed here, so a null result leaves nothing
// behind in the scene.
Structure* Structure::CreateModel(const std::string& sceneModel) {
    GameObject* obj = ResourcesManager::LoadBuilding_Map(sceneModel);
    if (!obj) return nullptr;
    Structure* structure = obj->GetComponent<Structure>();
    if (!structure) {
        Log::Error("建筑创建失败：" + sceneModel);
        GameObject::Destroy(obj);
        return nullptr;
    }
    return structure;
}

// ---------------------------------------------------------------- lifecycle

void Structure::Awake() {
    mTransform = gameObject();
    // What belongs to a single moment, such as hints, walls, fireworks and effects, starts hidden,
    // whatever the template left switched on.
    SetActive(structureState, false);
    SetAllActive(okHints, false);
    SetAllActive(shadows, false);
    SetAllActive(Fireworks, false);
    // The completion walls stand only while a completion shows them.
    SetAllActive(walls, false);
    SetClickEffectEnable(false);
    SetBuildingEffectEnable(false);
    SetAllActive(hideFlag, false);

    // Collects the sprites of both the finished and the construction model, inactive ones
    // included, because either model may be hidden at this point. SetOutlineEnabled later works
    // from this list without searching again.
    outlines.clear();
    for (GameObject* model : {buildingObject.Get(), building_CreatingObj.Get()}) {
        if (!model) continue;
        std::vector<engine::SpriteRenderer*> renderers;
        model->GetComponentsInChildren<engine::SpriteRenderer>(renderers, true);
        for (auto* r : renderers) outlines.emplace_back(r);
    }
    SetOutlineEnabled(false);
    IsFocus = false;

    wallsAnimations.clear();
    for (const auto& wall : walls)
        if (GameObject* w = wall.Get())
            if (auto* anim = w->GetComponent<engine::Animator>()) wallsAnimations.emplace_back(anim);

    EventCenter::AddListener(EventType::RewardedAdClosed, this, &Structure::CheckAdsEvent);
    EventCenter::AddListener(EventType::MoveMap, this, &Structure::MoveMapProcess);
    // Start's listener has a flag of its own, so OnDestroy takes off only what was really added,
    // even if Start never ran.
    listensToEvents = true;

    buildingArmatures.clear();
    if (GameObject* model = buildingObject.Get()) {
        std::vector<engine::Skeleton*> skeletons;
        model->GetComponentsInChildren<engine::Skeleton>(skeletons, false);
        for (auto* s : skeletons) buildingArmatures.emplace_back(s);
        // A skeleton already set is kept; the first one found is only the fallback.
        if (!buildingArmature && !skeletons.empty()) buildingArmature = skeletons.front();
    }
    okHintPos.clear();
    for (const auto& hint : okHints)
        if (GameObject* h = hint.Get()) okHintPos.emplace_back(h->localPosition().x, h->localPosition().y);
}

void Structure::Start() {
    // The warehouse, the museum and the technology centre wear the sign of their broadcasts.
    const BuildingTemplate* t = Template();
    // Only these three kinds hear ChangeStructureState. IsKind gives false for null, so a building
    // without a template is never subscribed.
    if (IsKind(t, SmallType::Depot) || IsKind(t, SmallType::Museum) ||
        IsKind(t, SmallType::TechnologyCenter)) {
        EventCenter::AddListener(EventType::ChangeStructureState, this, &Structure::StateChange);
        listensToStateChange = true;
    }
}

void Structure::OnDestroy() {
    // Undoes what the building holds outside itself: listeners, car, bubble and the borrowed
    // countdown bar, which goes back to ResourcesManager instead of being destroyed. Stopping the
    // routines keeps a waiting one from resuming for a building that is gone.
    ListenRoadChange(false);
    HideMyCar();
    if (Build_productionStates* bubble = ui_ProductionStates.Get()) bubble->Close();
    Routines::StopAll(this);
    if (UI_building_time* bar = timer.Get()) ResourcesManager::AddBuildingTimeUI(bar);
    timer = nullptr;
    if (listensToEvents) {
        EventCenter::RemoveListener(EventType::RewardedAdClosed, this, &Structure::CheckAdsEvent);
        EventCenter::RemoveListener(EventType::MoveMap, this, &Structure::MoveMapProcess);
        listensToEvents = false;
    }
    if (listensToStateChange) {
        EventCenter::RemoveListener(EventType::ChangeStructureState, this, &Structure::StateChange);
        listensToStateChange = false;
    }
    // The record may by now be linked to another building, so only a link that still points here
    // is cleared. The null test is needed too: the donor that SwapModel loads and destroys is
    // given no record.
    if (structureData && structureData->GetStructure() == this) structureData->SetStructure(nullptr);
}

void Structure::Update() {
    const float dt = engine::Time::deltaTime();
    // The countdown runs before PlaceTimer on purpose. If it ends in this frame, isTimeUpdate is
    // already false and PlaceTimer returns at once, so the bar the completion gave back is not
    // fetched again.
    if (isTimeUpdate) {
        TimerForBuildOrUpdate(dt);
        PlaceTimer();
    }
    GameMain* main = GameMain::Instance();
    const bool spawning = main && main->IsSpawnMapsStep();
    // No production in the preview, under construction or while the maps are being spawned. An
    // upgrade does not stop this call.
    if (!IsPreviewAnimState() && !IsCreatingAnimState() && !spawning) ProduceFrame(dt);
    updateOwn();
}

void Structure::LateUpdate() {
    Vector3 p = gameObject()->position();
    Vector3 d = p - lastPos;
    // A squared length, so the limit is a move of 0.01 units: a step of (0.006, 0.006, 0) gives
    // 0.000072 and is ignored, (0.01, 0.01, 0) gives 0.0002 and counts. lastPos is kept on ignored
    // steps, so a slow drift adds up until it counts.
    if (d.x * d.x + d.y * d.y + d.z * d.z <= 0.0001f) return;
    lastPos = p;
    if (IsInScreen()) UpdateZorder();
}

// ---------------------------------------------------------------- virtual operations

void Structure::ShowStructrueObject() { SetActive(buildingObject, true); }
void Structure::HideStructureObject() { SetActive(buildingObject, false); }

// ---------------------------------------------------------------- properties

int32_t Structure::BuildingType() {
    // -1 means not read yet. The type is fetched once and kept; without a template it stays -1 and
    // the next call tries again.
    if (buildingType == -1)
        if (const BuildingTemplate* t = Template()) buildingType = t->buildingType;
    return buildingType;
}

int32_t Structure::WaterValue() const {
    const BuildingTemplate* t = Template();
    return t ? t->addWater : 0;
}

int32_t Structure::SteamValue() const {
    const BuildingTemplate* t = Template();
    return t ? t->addSteam : 0;
}

int32_t Structure::ProsperityValue() const {
    const BuildingTemplate* t = Template();
    return t ? t->addProsperity : 0;
}

std::string Structure::BuildingName() const {
    std::string name = gameObject()->name();
    // Each marker is cut as often as it occurs: "House_UI(Clone)" becomes "House". The search
    // starts from the front after every cut, so pieces that join into a new match go too.
    for (const std::string cut : {"_UI", "(Clone)"}) {
        for (size_t at = name.find(cut); at != std::string::npos; at = name.find(cut))
            name.erase(at, cut.size());
    }
    return name;
}

bool Structure::IsLimitLevel() const {
    const BuildingTemplate* t = Template();
    // Compares ids, so it relies on a kind's ids rising with its levels. With limitLevelId 105, id
    // 105 is at the limit and 104 is not. Without a template the answer is false.
    return t && t->id >= t->limitLevelId;
}

bool Structure::CanDestroy() const {
    const BuildingTemplate* t = Template();
    if (!t || t->canDestroy != 1) return false;
    // A hero house cannot go while EnterHeroInsId names a hero the player has. An id that leads to
    // no hero does not hold it back.
    if (t->smallType == EnumValue(SmallType::HeroHouse) && GameMain::player &&
        GameMain::player->GetHero(structureData->EnterHeroInsId))
        return false;
    return true;
}

// ---------------------------------------------------------------- building states

void Structure::InitBuildData(int32_t id) {
    structureData->SetStructure(this);
    structureData->InitBuildData(id);
    const BuildingTemplate* t = Template();
    // A producer keeps the template that lists all its items, so those of later levels are known
    // as well. If the id leads to no template, gameItems is emptied rather than left as an earlier
    // call filled it.
    if (t && t->canProduce == 1 && t->produceAllItemsBuildingLevelId > 0) {
        maxBuildTemp = StructureTemplateManager::GetBuildingData(t->produceAllItemsBuildingLevelId);
        gameItems = maxBuildTemp ? maxBuildTemp->produceItems : std::vector<const GameItemTemplate*>{};
    }
    // Types 1 to 3 are the producing families; a change of the roads makes them refresh their
    // production state.
    if (BuildingType() >= 1 && BuildingType() <= 3) ListenRoadChange(true);
}

void Structure::ListenRoadChange(bool on) {
    // A call that changes nothing returns here, so a second InitBuildData adds no second listener,
    // and OnDestroy can switch off without asking first.
    if (on == listensToRoadChange) return;
    listensToRoadChange = on;
    if (on)
        EventCenter::AddListener(EventType::RoadChange, this, &Structure::RefreshProduceStateWithRoadchange);
    else
        EventCenter::RemoveListener(EventType::RoadChange, this,
                                    &Structure::RefreshProduceStateWithRoadchange);
}

void Structure::SetBuildingState(int32_t state) {
    // Stored before the handler runs. For a deck, SetAnimState_Creating goes on to the normal
    // state through this same method, and a later write here would put the construction state
    // back. An unknown state is stored too, with only a warning.
    structureData->State_Animation = state;
    switch (state) {
        case STATE_ANIM_NORMAL:
            SetAnimState_Normal();
            break;
        case STATE_ANIM_PREVIEW:
            SetAnimState_Preview();
            break;
        case STATE_ANIM_CREATING:
            SetAnimState_Creating();
            break;
        case STATE_ANIM_UPGRADING:
            StartUpgrade();
            break;
        default:
            Log::Warning("building " + std::to_string(structureData->instanceId) + ": no building state " +
                         std::to_string(state));
            break;
    }
}

void Structure::SetAnimState_Preview() {
    SetBuildingEffectEnable(false);
    SetClickEffectEnable(false);
    PlayWallAnims(0, false);
    SetAllActive(walls, false);
    SetActive(buildingObject, true);
    SetActive(building_CreatingObj, false);
    // Only the model is lifted, not the building object, so the building keeps its place on the
    // map. BeginCreating and SetAnimState_Normal put the model down again.
    if (GameObject* model = buildingObject.Get()) model->SetLocalPosition({0, EditState_OffsetY, 0});
    // A bank hides its coin sign here once the bank has one.
}

namespace {
// Steps 1 to 4 of entering the construction state; false when a decoration finished at once.
bool BeginCreating(Structure& s) {
    // Shared by a new and a resumed construction. After false the building is already in its
    // normal state, so the caller must not start a countdown.
    GameObject* self = s.gameObject();
    Vector3 p = self->localPosition();
    self->SetLocalPosition({p.x, p.y, s.GetZorder()});
    s.UpdateZorder();
    if (GameObject* model = s.buildingObject.Get()) {
        Vector3 m = model->localPosition();
        model->SetLocalPosition({0, 0, m.z});
    }
    if (const BuildingTemplate* t = s.Template()) s.Data().level = t->Level;
    const BuildingTemplate* t = s.Template();
    // A deck needs no construction time. The test comes before the building effects are switched
    // on, because CreateSuccWithoutEffect does not switch them off.
    if (t && t->buildingType == EnumValue(GameConfig::BUILDINGTYPE::Deck)) {
        s.CreateSuccWithoutEffect();
        return false;
    }
    s.SetBuildingEffectEnable(true);
    s.PlayWallAnims(0, false);
    SetAllActive(s.walls, false);
    SetActive(s.buildingObject, false);
    SetActive(s.building_CreatingObj, true);
    if (IsKind(t, SmallType::TechnologyCenter)) s.Data().techList = TechCenter::InitTechnologyInstances();
    return true;
}
}  // namespace

void Structure::SetAnimState_Creating() {
    if (!BeginCreating(*this)) return;
    // BuildingTime is still the full time here, so it also serves as the full length of the
    // progress bar. A resumed construction has to take that length from its template.
    maxtime = structureData->BuildingTime;
    timerOverAction = [this] { CreatSucc(); };
    isTimeUpdate = true;
    // Holds the part of the current second that has passed, not the time since the start.
    totalTime = 0;
    // A bank hides its coin sign here once the bank has one.
}

void Structure::SetAnimState_Normal() {
    UpdateZorder();
    GameObject* self = gameObject();
    Vector3 p = self->localPosition();
    // UpdateZorder takes 1 off while the building counts as edited. This second write sets the
    // plain depth, so the normal state starts without that offset.
    self->SetLocalPosition({p.x, p.y, GetZorder()});
    PlayAnimator(animation);
    SetClickEffectEnable(true);
    ShowMarkers(false);
    // Puts down a model the preview had lifted. Only x and y are reset; the model keeps its own z.
    for (GameObject* model : {buildingObject.Get(), building_CreatingObj.Get()})
        if (model) model->SetLocalPosition({0, 0, model->localPosition().z});
    // Remembers the cell of the last normal state, taken from the record and not from the scene
    // position.
    lastNormalPos = {static_cast<float>(structureData->mapX), static_cast<float>(structureData->mapY), 0};
    RefreshProduceState(true);
}

void Structure::StartUpgrade() {
    const BuildingTemplate* t = Template();
    if (!t) return;
    // The level stays the current one during the upgrade; SetUpgradeSucc adds 1 at the end. The
    // time comes from the current level's template, so upgradeTime is the way from this level to
    // the next.
    structureData->level = t->Level;
    structureData->BuildingTime = t->upgradeTime;
    maxtime = structureData->BuildingTime;
    timerOverAction = [this] { SetUpgradeSucc(); };
    isTimeUpdate = true;
    totalTime = 0;
    // Reports the level being worked towards: from level 3 it sends 4, the number SetUpgradeSucc
    // reports again when the upgrade ends.
    if (IsKind(t, SmallType::TownHall)) AnalyticsEvents::TrackBeginCityTownLevel(structureData->level + 1);
    if (UIManager* ui = UIManager::Instance()) {
        ui->CloseUI("UI_build_herohouse");
        ui->CloseUI("UI_build_hh_update");
    }
    GameDataManager::SavePlayerData();
}

void Structure::ResumeBuildingState(int32_t state) {
    // Picks up a state already under way. Unlike StartUpgrade it leaves BuildingTime, the seconds
    // still to go, as it is and takes only the full length from the template. With upgradeTime 600
    // and 240 s left, the bar shows 240 of 600. The start of a town hall upgrade is not reported a
    // second time.
    structureData->State_Animation = state;
    const BuildingTemplate* t = Template();
    switch (state) {
        case STATE_ANIM_NORMAL:
            SetAnimState_Normal();
            break;
        case STATE_ANIM_UPGRADING:
            if (!t) return;
            structureData->level = t->Level;
            maxtime = t->upgradeTime;
            timerOverAction = [this] { SetUpgradeSucc(); };
            totalTime = 0;
            isTimeUpdate = true;
            GameDataManager::SavePlayerData();
            break;
        case STATE_ANIM_CREATING:
            if (!BeginCreating(*this)) return;
            // The record's time is only the fallback for a missing template, since it may already
            // be partly used up.
            maxtime = t ? t->upgradeTime : structureData->BuildingTime;
            timerOverAction = [this] { CreatSucc(); };
            isTimeUpdate = true;
            totalTime = 0;
            break;
        default:
            break;
    }
}

void Structure::TimerForBuildOrUpdate(float deltaTime) {
    if (!isTimeUpdate) return;
    totalTime += deltaTime;
    // With frames of 0.4 s the sum reaches 1.2 on the third one; BuildingTime then drops by 1 and
    // the sum starts again at 0. One long frame of 5 s also takes off just 1.
    if (totalTime < 1) return;
    if (!GuideWaitsForBuilding()) structureData->BuildingTime -= 1;
    totalTime = 0;  // the part over a whole second is dropped
    if (structureData->BuildingTime <= 0) {
        // Cleared before the call, so that a completion which starts another countdown keeps it
        // running. The action is copied first, because the completion may assign timerOverAction
        // while it is itself being run.
        isTimeUpdate = false;
        if (auto done = timerOverAction) done();
    }
}

void Structure::PlaceTimer() {
    if (!isTimeUpdate) return;
    // The bar is borrowed: the building takes one when it is on screen and gives it back when it
    // leaves, so bars are needed only for buildings in view. The countdown itself goes on without
    // one.
    if (UI_building_time* bar = timer.Get()) {
        bar->UpdateUI(structureData->BuildingTime, maxtime);
        engine::Camera* cam = engine::Camera::main();
        GameObject* anchor = timerPos.Get() ? timerPos.Get() : gameObject();
        if (cam) {
            // The bar hangs in the HUD, so the anchor's world position is turned into screen
            // coordinates on every frame; otherwise the bar would not follow the building when the
            // camera moves.
            Vector3 s = cam->WorldToScreenPoint(anchor->position());
            bar->gameObject()->SetPosition({s.x, s.y, 0});
        }
        if (!IsInScreen()) {
            ResourcesManager::AddBuildingTimeUI(bar);
            timer = nullptr;
        }
        return;
    }
    if (!IsInScreen()) return;
    UIManager* ui = UIManager::Instance();
    GameObject* hud = ui ? ui->HudParent.Get() : nullptr;
    if (!hud) return;
    UI_building_time* bar = ResourcesManager::GetBuildTimeUI();
    if (!bar) return;
    bar->gameObject()->SetParent(hud, false);
    bar->gameObject()->SetName(UI_building_time::UINAME);
    // Only the title is set here. Numbers and place follow on the next frame, when the branch
    // above finds the bar.
    bar->Init(BuildingTitle(Template()));
    timer = bar;
}

// ---------------------------------------------------------------- speed-ups and taps

void Structure::SpeedUp() {
    UI_build_submenu_speedup* dialog = UI_build_submenu_speedup::Instance();
    if (!dialog) {
        Log::Warning("speed-up: no pay dialog in this scene");
        return;
    }
    // The dialog may stay open longer than the building lives. The callback therefore holds a
    // handle instead of this, and paying for a building that is gone completes nothing.
    Handle<Structure> self(this);
    dialog->OpenForStructureSpeedup(this, MathTools::GetDiamondsSpeedup(structureData->BuildingTime),
                                    TextConstant::StructureSpeedUpHint().value_or(""), [self] {
                                        if (Structure* s = self.Get()) s->TimeOver();
                                    });
}

void Structure::SpeedupByAds() {
    // This may bring the time to 0 or below without completing anything; the countdown sees it at
    // its next whole second. If 30 s are left and the cut were 60, BuildingTime becomes -30, and
    // the completion runs on the next step.
    structureData->BuildingTime -= GameConfig::AdsSpeedupUpgradeSeconds;
    structureData->AdsCanSpeedupCreateAndUpgrade += 1;
}

void Structure::TimeOver() {
    // Completes at once, however much time is left, and does not touch BuildingTime. As in the
    // countdown, the flag goes off before the action runs.
    totalTime = 0;
    isTimeUpdate = false;
    if (auto done = timerOverAction) done();
}

void Structure::OpenUI() {
    UIManager* ui = UIManager::Instance();
    if (ui && !ui->CanClickBuilding) return;
    Handle<Structure> self(this);
    auto speedUp = [self] {
        if (Structure* s = self.Get()) s->SpeedUp();
    };
    const int32_t price = MathTools::GetDiamondsSpeedup(structureData->BuildingTime);
    // A normal building opens its panel directly. An upgrading one offers its panel and the
    // speed-up; one under construction has no panel to enter yet, so that callback is null. A tap
    // in the preview does nothing.
    switch (structureData->State_Animation) {
        case STATE_ANIM_NORMAL:
            OpenStructureUI();
            break;
        case STATE_ANIM_UPGRADING:
            if (UI_build_SpeedupAndEnter* bubble = UI_build_SpeedupAndEnter::Instance())
                bubble->Open(
                    this, price,
                    [self] {
                        if (Structure* s = self.Get()) s->OpenStructureUI();
                    },
                    speedUp, gameObject()->position());
            break;
        case STATE_ANIM_CREATING:
            if (UI_build_SpeedupAndEnter* bubble = UI_build_SpeedupAndEnter::Instance())
                bubble->Open(this, price, nullptr, speedUp, gameObject()->position());
            break;
        default:
            break;
    }
}

// ---------------------------------------------------------------- completion and level-up

void Structure::CreatSucc() {
    // Ends routines left from the construction, such as one still waiting to hide the walls. It
    // must stay ahead of SetCompleteState, whose own wall and firework routines would otherwise be
    // stopped as well.
    Routines::StopAll(this);
    SetCompleteState();
    if (UI_building_time* bar = timer.Get()) ResourcesManager::AddBuildingTimeUI(bar);
    timer = nullptr;
    CheckProduceStructureState();
    // A bank shows its coin sign here once the bank has one.
    const BuildingTemplate* t = Template();
    if (!t) return;
    // No popup while UI_map exists; the counts and reports below go on regardless.
    if (!UI_map::Instance()) {
        std::vector<std::string> names, icons;
        std::vector<int> values;
        GetCurrentLevelOpenProduceItems(*t, names, icons, values);
        std::vector<engine::SpritePtr> sprites;
        for (const auto& icon : icons) sprites.push_back(ResourcesManager::LoadIconSprite(icon));
        if (UI_hint_common* popup = UI_hint_common::Instance())
            popup->Show(FormatText(TextConstant::CommHint_CreateOK().value_or(""), t->GetName()), names,
                        sprites, values);
    }
    // A new hero house takes in a hero who has no house yet. -1 means that none is assigned, so an
    // existing assignment is not overwritten.
    if (IsKind(t, SmallType::HeroHouse) && structureData->EnterHeroInsId == -1)
        if (auto hero = GameDataManager::FindNoHouseHero()) structureData->SetHerohouseFinded(*hero);
    if (t->addProsperity > 0) AnalyticsEvents::TrackProsperityValue(GameDataManager::ProsperityValue());
    if (t->addSteam > 0) AnalyticsEvents::TrackSteamValue(GameDataManager::SteamValue());
    if (t->addWater > 0) AnalyticsEvents::TrackWaterValue(GameDataManager::WaterValue());
    // The building counts once under its level and once under 0. An upgrade later adds only to its
    // new level, because the number of buildings has not grown.
    if (QuestionManager* quests = QuestionManager::Instance()) {
        quests->AddStructure(t->smallType, t->Level, 1);
        quests->AddStructure(t->smallType, 0, 1);
        quests->AddCreateStructure(t->smallType, 1);
        if (t->buildingType == EnumValue(GameConfig::BUILDINGTYPE::Business))
            quests->AddBussinessStructureCount(1);
    }
    RefreshTopBar();
}

void Structure::SetCompleteState() {
    SetBuildingEffectEnable(false);
    // Two routines run side by side: this one shows the walls a frame later, the one below hides
    // them after kCelebrationSeconds.
    PlayWallAnims(0, true);
    SetActive(buildingObject, true);
    SetActive(building_CreatingObj, false);
    PlayWallAnims(kCelebrationSeconds, false);
    SetFireWorksEnable(true);

    ProcessCarryTimeMax();
    SetBuildingState(STATE_ANIM_NORMAL);
    // Production starts with a whole cycle: the current item's time is set to its maximum.
    // ProcessCarryTimeMax has to run before this copy.
    structureData->curItemProduceTime = structureData->curItemProduceTimeMax;
    CheckCar();

    // Must come after SetBuildingState: entering the normal state switches the click effects on,
    // and a building that has just been finished would look as if it had been tapped.
    SetOutlineEnabled(false);
    IsFocus = false;
    SetClickEffectEnable(false);
    GameDataManager::SavePlayerData();

    if (GuideWaitsForBuilding()) UI_Guide::Instance()->runNextStep();
    const BuildingTemplate* t = Template();
    if (UI_HeadInfo* head = UI_HeadInfo::Instance()) {
        if (t && t->IsWaterStructure()) head->SetWaterMeter();
        if (t && t->IsSteamStructure()) head->SetSteamMeter();
    }
    CheckProducts();
    if (GameMain::player) GameMain::player->wareHouseDepot.RefreshLimitCountOneGrid();
    CloseSpeedupBubble();
}

// The short way to the normal state, without walls, fireworks, popup or meters. The quest counts
// by kind and the save are still needed, since CreatSucc does not run for such a building.
void Structure::CreateSuccWithoutEffect() {
    SetActive(buildingObject, true);
    SetActive(building_CreatingObj, false);
    if (UI_building_time* bar = timer.Get()) ResourcesManager::AddBuildingTimeUI(bar);
    timer = nullptr;
    SetBuildingState(STATE_ANIM_NORMAL);
    if (const BuildingTemplate* t = Template())
        if (QuestionManager* quests = QuestionManager::Instance()) {
            quests->AddStructure(t->smallType, t->Level, 1);
            quests->AddStructure(t->smallType, 0, 1);
            quests->AddCreateStructure(t->smallType, 1);
        }
    GameDataManager::SavePlayerData();
}

void Structure::SetUpgradeSucc() {
    // The next level is looked up before anything changes, so a missing one leaves level, id and
    // model as they were.
    const BuildingTemplate* current = Template();
    const BuildingTemplate* next = current ? BuildingActions::NextLevel(*current) : nullptr;
    if (!next) {
        // Nothing to become: the building stays at its level, normal again.
        Log::Error("building " + std::to_string(structureData->instanceId) +
                   ": an upgrade ended without a next level; it stays as it is");
        if (IsUpgradingAnimState()) SetBuildingState(STATE_ANIM_NORMAL);
        return;
    }
    SetOutlineEnabled(false);
    IsFocus = false;
    SetClickEffectEnable(false);
    HideMyCar();
    SetFireWorksEnable(true);

    // Level, id and template describe one step and change together, ahead of SetBuildingState, so
    // that the normal state is entered as the new level.
    structureData->level += 1;
    structureData->id = next->id;
    // Only a hero house changes its model here. Its direction is applied again afterwards, because
    // the model has just been replaced.
    if (IsKind(next, SmallType::HeroHouse)) {
        SwapModel(next->sceneModel);
        structureData->UpdateBuildingDirection();
    }
    structureData->SetBuildingTemplate(next);
    if (UI_building_time* bar = timer.Get()) ResourcesManager::AddBuildingTimeUI(bar);
    timer = nullptr;
    SetBuildingState(STATE_ANIM_NORMAL);

    // Already the new level: an upgrade from 3 to 4 counts, opens and reports level 4 below.
    const int32_t level = structureData->level;
    if (IsKind(next, SmallType::TownHall)) {
        if (QuestionManager* quests = QuestionManager::Instance()) quests->AddCenterLevel(level, 1);
        MapBuildingManager::Instance().CheckWallSprite();
        std::vector<int32_t> opened;
        // The tip for each newly opened kind is left out while UI_map exists, but its id is
        // collected in either case, so the stored list is complete.
        for (const BuildingTemplate* kind : GameDataManager::GetStructureOpenByCityTownLevel(level)) {
            if (!UI_map::Instance())
                if (UIManager* ui = UIManager::Instance())
                    ui->ShowTwoTextTip(TextConstant::common_openstructuretitle().value_or(""),
                                       kind->GetName());
            opened.push_back(kind->id);
        }
        LocalDataManager::OpenStructures(opened);
        AnalyticsEvents::TrackEndCityTownLevel(level);
    }
    structureData->CheckCurrentProduceItemFull();
    if (QuestionManager* quests = QuestionManager::Instance()) {
        quests->AddStructureUpgrade(next->smallType, level);
        quests->AddStructureUpgrade(EnumValue(SmallType::None), 1);
        quests->AddStructure(next->smallType, level, 1);
    }
    if (!UI_map::Instance()) {
        std::vector<std::string> names, icons;
        std::vector<int> values;
        GetCurrentLevelOpenProduceItems(*next, names, icons, values);
        std::vector<engine::SpritePtr> sprites;
        for (const auto& icon : icons) sprites.push_back(ResourcesManager::LoadIconSprite(icon));
        if (UI_hint_common* popup = UI_hint_common::Instance())
            popup->Show(
                FormatText(TextConstant::CommHint_Levelup().value_or(""), next->GetName(), next->Level),
                names, sprites, values);
        RefreshTopBar();
    }
    if (next->addProsperity > 0) AnalyticsEvents::TrackProsperityValue(GameDataManager::ProsperityValue());
    GameDataManager::SavePlayerData();
    CheckProducts();
    if (GameMain::player) GameMain::player->wareHouseDepot.RefreshLimitCountOneGrid();
    if (GuideWaitsForBuilding()) UI_Guide::Instance()->runNextStep();
    CloseSpeedupBubble();
}

void Structure::SwapModel(const std::string& sceneModel) {
    GameObject* holder = buildObjectParent.Get();
    if (!holder) return;
    // The level's packaged building lends its model; the rest of it goes again.
    Structure* donor = CreateModel(sceneModel);
    GameObject* model = donor ? donor->buildingObject.Get() : nullptr;
    // Nothing has been removed yet, so on failure the old model simply stays. A donor that came
    // without a model is still destroyed.
    if (!model) {
        if (donor) GameObject::Destroy(donor->gameObject());
        Log::Error("building " + std::to_string(structureData->instanceId) + ": no model " + sceneModel);
        return;
    }
    if (GameObject* old = holder->GetChild(0)) GameObject::Destroy(old);
    // The model has to leave the donor before the donor is destroyed, or it would go with it. It
    // becomes the first child because the next swap removes child 0.
    model->SetParent(holder, false);
    model->SetLocalPosition({0, 0, 0});
    model->SetAsFirstSibling();
    GameObject::Destroy(donor->gameObject());
    buildingObject = model;
    buildingArmature = model->GetComponentInChildren<engine::Skeleton>(true);
    if (engine::Skeleton* skeleton = buildingArmature.Get()) skeleton->SetSortingOrder(4);
    // The old entries belong to the destroyed model. Without a new list SetOutlineEnabled would
    // not reach the sprites now standing.
    outlines.clear();
    std::vector<engine::SpriteRenderer*> renderers;
    model->GetComponentsInChildren<engine::SpriteRenderer>(renderers, true);
    for (auto* r : renderers) outlines.emplace_back(r);
}

void Structure::RefreshTopBar() const {
    if (UI_HeadInfo* head = UI_HeadInfo::Instance()) {
        head->SetPrpsperityValue(GameDataManager::ProsperityValue());
        head->SetWaterMeter();
        head->SetSteamMeter();
    }
}

void Structure::CloseSpeedupBubble() {
    if (UI_build_SpeedupAndEnter* bubble = UI_build_SpeedupAndEnter::Instance()) bubble->Close();
}

void Structure::GetCurrentLevelOpenProduceItems(const BuildingTemplate& buildTemp,
                                                std::vector<std::string>& names,
                                                std::vector<std::string>& icons,
                                                std::vector<int>& values) const {
    // Adds to all three lists at once, so that one index names one row. An unknown item still gets
    // its row, with an empty name and icon.
    auto row = [&](int32_t itemId, int32_t value) {
        const GameItemTemplate* item = ItemTemplateManager::GetGameItemTemplate(itemId);
        names.push_back(item ? item->name() : std::string());
        icons.push_back(item ? item->icon : std::string());
        values.push_back(value);
    };
    // One of the three at most, with prosperity before water before steam: addProsperity 20
    // together with addWater 5 gives only the row with 20.
    if (buildTemp.addProsperity > 0)
        row(GameConfig::PROSPERITYID, buildTemp.addProsperity);
    else if (buildTemp.addWater > 0)
        row(GameConfig::WATERID, buildTemp.addWater);
    else if (buildTemp.addSteam > 0)
        row(GameConfig::STEAMID, buildTemp.addSteam);
    if (buildTemp.buildingType < 1 || buildTemp.buildingType > 3) return;
    // InitBuildData may have found this template already; if not, it is looked up by the id given
    // in buildTemp.
    const BuildingTemplate* full = maxBuildTemp;
    if (!full && buildTemp.produceAllItemsBuildingLevelId > 0)
        full = StructureTemplateManager::GetBuildingData(buildTemp.produceAllItemsBuildingLevelId);
    if (!full) return;
    // The two lists run in parallel and the shorter one ends the loop. With openLevel {1, 2, 2}
    // and Level 2 the second and third items are listed, the first is not. Their rows carry -1
    // where the rows above carry an amount.
    for (size_t i = 0; i < full->produceItems.size() && i < full->openLevel.size(); ++i) {
        const GameItemTemplate* item = full->produceItems[i];
        if (!item || full->openLevel[i] != buildTemp.Level) continue;
        names.push_back(item->name());
        icons.push_back(item->icon);
        values.push_back(-1);
    }
}

// ---------------------------------------------------------------- visibility

bool Structure::IsInScreen(const GameObject* obj) {
    // Tests the object's position as a point, not its whole picture, so the margin keeps in a
    // building whose middle is just past the edge. On a screen 1920 wide and with a margin of,
    // say, 100, x from -100 to 2020 passes. No object or no camera counts as off screen.
    engine::Camera* cam = engine::Camera::main();
    if (!obj || !cam) return false;
    Vector3 s = cam->WorldToScreenPoint(obj->position());
    const float w = static_cast<float>(engine::Screen::width()),
                h = static_cast<float>(engine::Screen::height());
    return s.x >= -kOnScreenMargin && s.x <= w + kOnScreenMargin && s.y >= -kOnScreenMargin &&
           s.y <= h + kOnScreenMargin;
}

void Structure::SetBuildingObjActive(bool on) {
    // Switches the model that the state shows. In the preview and during an upgrade only the hide
    // flags change, and they are set opposite to the argument.
    if (IsNormalAnimState()) SetActive(buildingObject, on);
    if (IsCreatingAnimState()) {
        SetActive(building_CreatingObj, on);
        SetBuildingEffectEnable(on);
    }
    SetAllActive(hideFlag, !on);
}

void Structure::CheckBuildingObject() {
    // Does its work only while the map is being dragged; at other times the models and flags stay
    // as they are.
    if (!MapBuildingManager::Instance().IsDragMap) return;
    UIManager* ui = UIManager::Instance();
    const bool shown = !ui || ui->isShowBuildings;
    const bool onScreen = IsInScreen();
    // With buildings shown, a model is switched off when it leaves the screen and on when it
    // returns. With buildings hidden, the flags stand in for them on screen, and the models are
    // not touched here.
    if (shown) {
        SetAllActive(hideFlag, false);
        if (IsCreatingAnimState())
            SetActive(building_CreatingObj, onScreen);
        else if (onScreen)
            ShowStructrueObject();
        else
            HideStructureObject();
    } else {
        SetAllActive(hideFlag, onScreen);
    }
}

void Structure::MoveMapProcess(int32_t) {
    // A building out of view gives up its car and skips the rest, so the checks below run only for
    // buildings the player can see.
    if (!IsInScreen()) {
        HideMyCar();
        return;
    }
    CheckNpcs();
    CheckCar();
}

// ---------------------------------------------------------------- depth, selection and effects

float Structure::GetZorder() const {
    // The depth follows the pivot's height in the scene: y 0 gives 50 and each unit of y adds
    // m_tan30, so a building further up gets a greater depth. Without pivotTrans the object's own
    // position is used.
    GameObject* pivot = pivotTrans.Get() ? pivotTrans.Get() : gameObject();
    return pivot->position().y * MathTools::m_tan30 + 50;
}

void Structure::UpdateZorder() {
    GameObject* self = gameObject();
    Vector3 p = self->localPosition();
    // An edited building gets 1 less than its place would give, which sets it apart from its
    // neighbours at the same height.
    float z = IsEditing() ? GetZorder() - 1 : GetZorder();
    self->SetLocalPosition({p.x, p.y, z});
}

void Structure::SetFocus(bool isfocus) {
    // Restarts the animation only on the change from unfocused to focused, so repeated calls do
    // not throw it back to its beginning.
    if (isfocus && !IsFocus) PlayAnimator(animation);
    SetOutlineEnabled(isfocus);
    IsFocus = isfocus;
    SetClickEffectEnable(isfocus);
}

void Structure::SetClickEffectEnable(bool on) {
    for (const auto& effect : effects_Click) {
        GameObject* e = effect.Get();
        if (!e) continue;
        e->SetActive(on);
        if (on) PlayFromStart(e);
    }
}

void Structure::SetBuildingEffectEnable(bool on) { SetAllActive(effects_Building, on); }

void Structure::SetOutlineEnabled(bool on) {
    for (const auto& r : outlines)
        if (engine::SpriteRenderer* renderer = r.Get()) renderer->outline = on;
}

void Structure::SetFireWorksEnable(bool on) {
    for (const auto& f : Fireworks) {
        GameObject* firework = f.Get();
        if (!firework) continue;
        firework->SetActive(on);
        if (on) PlayFromStart(firework);
    }
    // Switching off needs no routine of its own. One still waiting finds the fireworks already
    // hidden and hides them again without effect.
    if (!on) return;
    // A new completion on the same building starts its 2 s again.
    if (fireworksRoutine) Routines::Stop(fireworksRoutine);
    fireworksRoutine = Routines::Start(this, CloseFireWorks(Handle<Structure>(this)));
}

Routine Structure::CloseFireWorks(Handle<Structure> self) {
    // The building may be destroyed during the wait. The routine holds its own copy of the handle
    // and asks it again afterwards; a plain pointer could dangle by then.
    co_await engine::WaitSeconds(kCelebrationSeconds);
    if (Structure* s = self.Get()) SetAllActive(s->Fireworks, false);
}

void Structure::PlayWallAnims(float time, bool on) {
    // Each call starts a separate routine and leaves earlier ones running. SetCompleteState
    // depends on this for its pair of calls.
    Routines::Start(this, WallAnims(Handle<Structure>(this), time, on));
}

Routine Structure::WallAnims(Handle<Structure> self, float time, bool on) {
    // Switching on waits first and then shows the walls. Switching off plays their animations at
    // once and hides them after the wait, so there the time says how long the walls still stand.
    if (on) {
        // A wait of 0 s still resumes on the next frame.
        co_await WaitAtLeastAFrame(time);
        if (Structure* s = self.Get()) SetAllActive(s->walls, true);
        co_return;
    }
    if (Structure* s = self.Get())
        for (const auto& anim : s->wallsAnimations) PlayAnimator(anim);
    co_await WaitAtLeastAFrame(time);
    if (Structure* s = self.Get()) SetAllActive(s->walls, false);
}

void Structure::CheckAdsEvent(int32_t type) {
    // Production buffs only (1, 2, 3), of this building's family, where the player can see it.
    if (type > 98 || type != BuildingType() || !IsInScreen()) return;
    Routines::Start(this, PlayAdsBuffEffect(Handle<Structure>(this)));
}

Routine Structure::PlayAdsBuffEffect(Handle<Structure> self) {
    // The building is looked up only after the delay, so no effect is taken for one that has gone
    // in the meantime.
    co_await engine::WaitSeconds(kAdsEffectDelay);
    Structure* s = self.Get();
    if (!s) co_return;
    GameObject* effect = ResourcesManager::SpawnEffect("effect_speedup");
    if (!effect) co_return;
    effect->SetActive(true);
    effect->SetPosition(s->gameObject()->position());
    // Must be set before Play. The callback compares this link with the effect, and without it the
    // direct call at the end would return early and never give the effect back.
    s->structureProduceSpeedUpBuffEffect = effect;
    auto* skeleton = effect->GetComponent<engine::Skeleton>();
    Handle<GameObject> played(effect);
    // Back to the pool when its one play completes, if the building still holds it.
    auto complete = [self, played] {
        Structure* b = self.Get();
        GameObject* e = played.Get();
        if (!b || !e || b->structureProduceSpeedUpBuffEffect.Get() != e) return;
        b->structureProduceSpeedUpBuffEffect = nullptr;
        e->SetActive(false);
        ResourcesManager::RecoverEffect(e);
    };
    // Without a skeleton, or when the animation cannot start, no end of play would ever call
    // complete. It is therefore called here, and the effect goes back at once.
    if (!skeleton || !skeleton->Play("speedup", engine::Skeleton::kFromData, complete)) complete();
}
