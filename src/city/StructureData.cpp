/*
 * Keeps one building's record in step with its template, its map component and the player's data.
 * InitBuildData fills a fresh record, and ComputeOfflineGain later applies the seconds between
 * LogoutTime and LoginTime to its countdowns. Most paths go through GetBuildingTemplate, which
 * follows `id`, and GetStructure, which gives null while the record is off the map. Stock changes
 * go through AddDepot and DeleteDepot, so that the full sign on the map component follows the
 * count.
 */
#include "city/StructureData.h"

#include "city/TechCenter.h"

#include "city/BuildingKinds.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "army/HeroData.h"
#include "army/SoldierUpgradeInstance.h"
#include "city/BuildingActions.h"
#include "city/Structure.h"
#include "core/LoadedGame.h"
#include "core/PlayerDataHooks.h"
#include "data/BuildingTemplate.h"
#include "data/GameConfig.h"
#include "data/GameItemTemplate.h"
#include "engine/Log.h"

using SmallType = GameConfig::SMALLTYPES;

namespace {

// A missing template matches no kind, so callers need no null check of their own.
bool IsKind(const BuildingTemplate* t, SmallType kind) { return t && t->smallType == EnumValue(kind); }

// The three reports of a finished construction, by the template now in force.
void ReportConstruction(const BuildingTemplate* t) {
    if (!t) return;
    PlayerDataHooks::Quests::AddStructure(t->smallType, t->Level, 1);
    // The same building is counted under its own level and again under level 0: a level 3 building
    // reports (type, 3, 1) and then (type, 0, 1).
    PlayerDataHooks::Quests::AddStructure(t->smallType, 0, 1);
    PlayerDataHooks::Quests::AddCreateStructure(t->smallType, 1);
}

// The first of the player's heroes without a house, or null.
std::shared_ptr<HeroData> FindNoHouseHero() {
    PlayerData* player = LoadedGame::Current().player.get();
    if (!player) return nullptr;
    // List order decides which hero is picked, and null entries are skipped.
    for (const auto& hero : player->herosData)
        if (hero && hero->heroHouseInsId == -1) return hero;
    return nullptr;
}

}  // namespace

Structure* StructureData::GetStructure() const { return building.Get(); }
void StructureData::SetStructure(Structure* structure) { building = structure; }

void StructureData::InitBuildData(int32_t templateId) {
    instanceId = LoadedGame::Current().city.GetStructureNewInstanceId();
    id = templateId;
    const BuildingTemplate* t = StructureTemplateManager::GetBuildingData(templateId);
    // With an unknown template the record keeps its new instance id and the given id, but time,
    // level and capacities stay as they were.
    if (!t) {
        engine::Log::Error("InitBuildData: no building template " + std::to_string(templateId));
        return;
    }
    SetBuildingTemplate(t);
    BuildingTime = t->upgradeTime;
    level = t->Level;
    // The cycle length is read from the template named by produceAllItemsBuildingLevelId, not from
    // this level's own. The index is checked against that list, and a missing template or entry
    // leaves curItemProduceTimeMax untouched.
    if (t->canProduce == 1 && t->produceAllItemsBuildingLevelId > 0) {
        const BuildingTemplate* full =
            StructureTemplateManager::GetBuildingData(t->produceAllItemsBuildingLevelId);
        if (full && CurrentProduceItemIndex >= 0 &&
            static_cast<size_t>(CurrentProduceItemIndex) < full->produceTime.size())
            curItemProduceTimeMax = static_cast<float>(full->produceTime[CurrentProduceItemIndex]);
    }
    PlayerData* player = LoadedGame::Current().player.get();
    if (t->smallType == EnumValue(SmallType::Barrack) && player) {
        // Only the soldier types the player lacks: a placement cursor, a cancelled one and
        // a second barracks bring no second record of a type.
        auto& soldiers = player->soldierUpgradeInstances;
        for (size_t i = 0; i < GameConfig::SoldierIds.size(); ++i) {
            const int32_t first = GameConfig::SoldierIds[i];
            bool had = std::any_of(soldiers.begin(), soldiers.end(),
                                   [&](const SoldierUpgradeInstance& s) { return s.templateId == first; });
            // The record is made from both the position in SoldierIds and the id found there, so
            // reordering that list changes what new records receive.
            if (!had) soldiers.push_back(SoldierUpgradeInstance::Make(static_cast<int32_t>(i), first));
        }
    }
}

void StructureData::InitStructure() {
    // The building object comes from the city's side: the record only asks for it.
    Structure::PlaceForRecord(*this);
}

void StructureData::ComputeOfflineGain() {
    // Seconds away never count below 0: a clock that went back lengthens nothing.
    const int64_t away = static_cast<int64_t>(LoginTime) - LogoutTime;
    // The subtraction is done in 64 bits because two 32-bit clocks can differ by more than 32 bits
    // hold; the result is then cut to that range. A login at 1000 after a logout at 400 gives t =
    // 600.
    const int32_t t = static_cast<int32_t>(std::clamp<int64_t>(away, 0, std::numeric_limits<int32_t>::max()));
    engine::Log::Info("building " + std::to_string(instanceId) + " LoginTime " + std::to_string(LoginTime) +
                      " LogoutTime " + std::to_string(LogoutTime) + " state " +
                      std::to_string(State_Animation));
    Structure* structure = GetStructure();
    if (!structure) return;  // a record off the map stays as it was read
    if (State_Animation == STATE_ANIM_CREATING || State_Animation == STATE_ANIM_UPGRADING) {
        // While the city tutorial can still run, work completes at once; with the
        // tutorial switched off it counts as done, as for the game steps.
        const PlayerData* player = LoadedGame::Current().player.get();
        // All three must hold: the guide switched on, a loaded player, and that player not yet
        // guided.
        const bool tutorialPending = GameConfig::OpenGuide && player && player->isGuided == 0;
        bool completed = false;
        if (tutorialPending) {
            if (State_Animation == STATE_ANIM_UPGRADING)
                structure->SetUpgradeSucc();
            else
                structure->ResumeBuildingState(STATE_ANIM_NORMAL);
            // The template is fetched after the state change, so if an upgrade has moved `id` on,
            // the new level is the one reported.
            ReportConstruction(GetBuildingTemplate());
            completed = true;
        }
        if (t < BuildingTime) {
            // With 900 seconds left and 600 away, 300 remain. An absence exactly as long as the
            // remaining time takes the branches below instead.
            BuildingTime -= t;
        } else if (!completed && State_Animation == STATE_ANIM_CREATING) {
            ReportConstruction(GetBuildingTemplate());
            // A hero moves in only if the house has no resident yet; with no homeless hero it
            // stays empty.
            if (IsKind(GetBuildingTemplate(), SmallType::HeroHouse) && EnterHeroInsId == -1)
                if (auto hero = FindNoHouseHero()) SetHerohouseFinded(*hero);
            // One second is left rather than none, and State_Animation still says creating when
            // the component resumes below.
            BuildingTime = 1;
        } else if (!completed && State_Animation == STATE_ANIM_UPGRADING) {
            BuildingTime = 1;
        }
        structure->ResumeBuildingState(State_Animation);
        structure->CheckProducts();
        return;
    }
    const BuildingTemplate* tmpl = GetBuildingTemplate();
    // Reached only outside construction and upgrade, since that branch has returned.
    if (IsKind(tmpl, SmallType::TechnologyCenter)) TechCenter::CheckOffline(*this, t);
    if (IsKind(tmpl, SmallType::Tavern)) Jiuguan::CheckOffline(*this, t);
    // At most the cycle in production completes: its timer ends 2 s after the return.
    if (tmpl && tmpl->canProduce != 0 && tmpl->buildingType >= 1 && tmpl->buildingType <= 3) {
        // With 50 seconds left, 30 away leaves 20, while 80 away gives -30 and is set to 2. Time
        // beyond the cycle's end is dropped, not carried into another one.
        curItemProduceTime -= static_cast<float>(t);
        if (curItemProduceTime < 0) curItemProduceTime = 2;
    }
}

// This is more than a query: a true result means the cost has been paid, so call it once per
// upgrade. A refusal shows its reason and returns before Pay.
bool StructureData::CanUpgrade() {
    CityCheck check = BuildingActions::CheckUpgrade(*this);
    if (!check.ok()) {
        PlayerDataHooks::ShowRemind(check.refusal);
        return false;
    }
    BuildingActions::Pay(check.cost);
    return true;
}

// Editing blocks the panel whatever else holds. A building that is not in the normal state opens
// it even without a UIName; a normal one without a UIName, or without a template, shows the bubble
// if it is on the map.
bool StructureData::CanOpenInfoUI() {
    if (State_Control == STATE_CONTROL_EDITING) return false;
    const BuildingTemplate* t = GetBuildingTemplate();
    if ((t && !t->UIName.empty()) || State_Animation != STATE_ANIM_NORMAL) return true;
    if (Structure* s = GetStructure()) s->ShowInfoBubble();
    return false;
}

void StructureData::UpdateBuildingDirection() {
    if (Structure* s = GetStructure()) s->ApplyDirection(direction);
}

const BuildingTemplate* StructureData::GetBuildingTemplate() {
    // Looked up again when the id moved on (an upgrade) without a new template.
    if (!buildingTemplate || buildingTemplate->id != id)
        buildingTemplate = StructureTemplateManager::GetBuildingData(id);
    return buildingTemplate;
}

// The const form cannot refresh the cached pointer, so while that is stale every call repeats the
// lookup.
const BuildingTemplate* StructureData::GetBuildingTemplate() const {
    if (buildingTemplate && buildingTemplate->id == id) return buildingTemplate;
    return StructureTemplateManager::GetBuildingData(id);
}

void StructureData::SetBuildingTemplate(const BuildingTemplate* t) {
    buildingTemplate = t;
    // Null clears the cached template but leaves both capacities at their last values.
    if (!t) return;
    depot.limitCapacity(t->stock);
    car.depot.limitCapacity(t->carVehicle);
}

void StructureData::SetStructureData(engine::Vector2 mapPos, engine::Vector3, std::string resname) {
    // Truncation goes towards zero: 2.9 becomes 2 and -1.5 becomes -1.
    mapX = static_cast<int32_t>(std::trunc(mapPos.x));
    mapY = static_cast<int32_t>(std::trunc(mapPos.y));
    resourceName = std::move(resname);
}

// The link is written on both sides and must stay paired: EnterHeroInsId marks the house as taken,
// and heroHouseInsId keeps FindNoHouseHero from choosing this hero again. The record needs its
// final instanceId before this call.
void StructureData::SetHerohouseFinded(HeroData& hero) {
    EnterHeroInsId = hero.instanceId;
    hero.heroHouseInsId = instanceId;
    hero.SetHeroState(GameConfig::HeroWorkState::Rest);
    if (Structure* s = GetStructure()) s->PlayOccupiedLook();
}

// Tells whether a full sign makes sense here, not whether the store is full. It takes a building
// on the map of type 1 or 2, and a current index that points at a non-null product in
// maxBuildTemp.
bool StructureData::FullSignApplies() const {
    Structure* s = GetStructure();
    const BuildingTemplate* t = GetBuildingTemplate();
    if (!s || !t || (t->buildingType != 1 && t->buildingType != 2) || !s->maxBuildTemp) return false;
    return CurrentProduceItemIndex >= 0 &&
           static_cast<size_t>(CurrentProduceItemIndex) < s->maxBuildTemp->produceItems.size() &&
           s->maxBuildTemp->produceItems[static_cast<size_t>(CurrentProduceItemIndex)];
}

namespace {
int32_t CurrentProductId(const Structure& s, int32_t index) {
    // Unchecked access: call it only after FullSignApplies has returned true, which covers the
    // pointer, the index and the product.
    return s.maxBuildTemp->produceItems[static_cast<size_t>(index)]->id;
}
}  // namespace

// The stock changes first, so the sign is judged on the new count. Adding can only switch it on,
// and only for the current product; other items leave it alone.
void StructureData::AddDepot(int32_t itemId, int32_t count) {
    depot.Add(itemId, count);
    if (!FullSignApplies()) return;
    Structure* s = GetStructure();
    const int32_t product = CurrentProductId(*s, CurrentProduceItemIndex);
    if (itemId == product && depot.GetItemCount(product) >= depot.limitCapacity()) s->StoreFullChange(true);
}

// Mirror of AddDepot: it can only switch the sign off. The depot refuses to remove more than it
// holds, and the sign is then judged on the unchanged count.
void StructureData::DeleteDepot(int32_t itemId, int32_t count) {
    depot.Delete(itemId, count);
    if (!FullSignApplies()) return;
    Structure* s = GetStructure();
    const int32_t product = CurrentProductId(*s, CurrentProduceItemIndex);
    if (itemId == product && depot.GetItemCount(product) < depot.limitCapacity()) s->StoreFullChange(false);
}

// Sets the sign either way from the current count, without needing a stock change.
void StructureData::CheckCurrentProduceItemFull() {
    if (!FullSignApplies()) return;
    Structure* s = GetStructure();
    const int32_t product = CurrentProductId(*s, CurrentProduceItemIndex);
    s->StoreFullChange(depot.GetItemCount(product) >= depot.limitCapacity());
}
