// The building's side of placing and moving: the held state, the footprint
// markers and their tint, the cells the footprint and the door take, putting
// it down, cancelling a move, and the price of a new building.
#include <algorithm>
#include <cmath>

#include "city/Build_productionStates.h"
#include "city/BuildingActions.h"
#include "city/MapBuildingManager.h"
#include "city/Structure.h"
#include "core/GameDataManager.h"
#include "core/GameMain.h"
#include "core/ResourcesManager.h"
#include "core/ui/UIManager.h"
#include "data/BuildingTemplate.h"
#include "data/GameConfig.h"
#include "engine/Log.h"
#include "mainscreen/UI_Guide.h"
#include "panels/UI_building_time.h"

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using engine::Vector3Int;
using Flag = GameConfig::TileFlag;

namespace {

const engine::Color kFree(0, 1, 0, 1);
const engine::Color kTaken(1, 0, 0, 1);
constexpr int kSortFree = 2;
constexpr int kSortTaken = 10;

engine::SpriteRenderer* RendererOf(GameObject* obj) {
    return obj ? obj->GetComponent<engine::SpriteRenderer>() : nullptr;
}

void ShiftY(GameObject* obj, float dy) {
    if (!obj) return;
    Vector3 p = obj->localPosition();
    obj->SetLocalPosition({p.x, p.y + dy, p.z});
}

}  // namespace

// The tile is looked up half a tile height above the object's position. A null object gives {0,
// 0}, which reads like a real cell, so the callers here skip null markers or fall back on the
// building itself.
Vector2 Structure::GetGridPosition(const GameObject* obj) {
    if (!obj) return {0, 0};
    Vector3 p = obj->position();
    return GameMain::WorldGridCoOrds({p.x, p.y + GameConfig::TileHeightHalf, p.z});
}

void Structure::SetHintColors(bool ok, GameObject* marker) {
    const engine::Color c = ok ? kFree : kTaken;
    if (auto* r = RendererOf(marker)) r->color = c;
    if (auto* r = RendererOf(marker ? marker->GetChild(0) : nullptr)) r->color = c;
}

// There is no early exit at the first taken cell, because each marker still needs its own tint:
// with three markers and the second taken, the result is false and they show green, red, green. A
// building without markers passes.
bool Structure::IsAllTileHintOK() {
    MapBuildingManager& map = MapBuildingManager::Instance();
    bool all = true;
    for (const auto& hint : okHints) {
        GameObject* marker = hint.Get();
        if (!marker) continue;
        bool ok = map.CanBuild(GetGridPosition(marker));
        SetHintColors(ok, marker);
        all = all && ok;
    }
    return all;
}

void Structure::CheckCanPutState() {
    const int order = IsAllTileHintOK() ? kSortFree : kSortTaken;
    for (const auto& hint : okHints)
        if (auto* r = RendererOf(hint.Get())) r->sortingOrder = order;
}

// Asking also repaints the markers, since both answers come from the tint pass.
bool Structure::CanPutDown() { return IsAllTileHintOK(); }
bool Structure::CanDrop() { return IsAllTileHintOK(); }

// x and y are the door's cell, or the building's own when it has no door object, and z is the tile
// flag. Direction 1 mirrors the building, so a right door is flagged as left and the reverse; a
// doorDirection that is neither gives the plain house flag.
Vector3Int Structure::GetDoorGrid() const {
    Vector2 tile = GetGridPosition(door.Get() ? door.Get() : gameObject());
    const int32_t dir = structureData->direction;
    int32_t value = EnumValue(Flag::MAPFLAG_HOUSE);
    if (doorDirection == EnumValue(Flag::MAPFLAG_DOORRIGHT))
        value = dir == 1 ? EnumValue(Flag::MAPFLAG_DOORLEFT) : EnumValue(Flag::MAPFLAG_DOORRIGHT);
    else if (doorDirection == EnumValue(Flag::MAPFLAG_DOORLEFT))
        value = dir == 1 ? EnumValue(Flag::MAPFLAG_DOORRIGHT) : EnumValue(Flag::MAPFLAG_DOORLEFT);
    return {static_cast<int32_t>(tile.x), static_cast<int32_t>(tile.y), value};
}

// Steps from the door's cell to the one in front of it. The side after mirroring decides: right
// means y + 1, left means x - 1. A right door at (10, 7) leads to (10, 8), but with direction 1 to
// (9, 7). Without a door side the door's own cell comes back; z is 0 here and carries no flag.
Vector3Int Structure::GetDoorRoadMappos() const {
    Vector3Int d = GetDoorGrid();
    const int32_t dir = structureData->direction;
    if (doorDirection == EnumValue(Flag::MAPFLAG_DOORRIGHT))
        return dir == 1 ? Vector3Int{d.x - 1, d.y, 0} : Vector3Int{d.x, d.y + 1, 0};
    if (doorDirection == EnumValue(Flag::MAPFLAG_DOORLEFT))
        return dir == 1 ? Vector3Int{d.x, d.y + 1, 0} : Vector3Int{d.x - 1, d.y, 0};
    return {d.x, d.y, 0};
}

std::vector<Vector3Int> Structure::GetGridsMapPosition() const {
    std::vector<Vector3Int> cells;
    for (const auto& hint : okHints) {
        GameObject* marker = hint.Get();
        if (!marker) continue;
        Vector2 tile = GetGridPosition(marker);
        cells.push_back(
            {static_cast<int32_t>(tile.x), static_cast<int32_t>(tile.y), EnumValue(Flag::MAPFLAG_HOUSE)});
    }
    // The door's flag replaces the house flag on the cell it shares with a marker; a door outside
    // the markers adds no cell. The test matters because GetDoorGrid falls back on the building's
    // own cell when there is no door.
    if (door.Get()) {
        Vector3Int d = GetDoorGrid();
        for (Vector3Int& c : cells)
            if (c.x == d.x && c.y == d.y) c.z = d.z;
    }
    return cells;
}

void Structure::UpdateGridFlag() { BuildingActions::Occupy(*this); }
void Structure::ClearGridFlag() { BuildingActions::Free(*this); }

void Structure::ShowMarkers(bool shown) {
    for (const auto& hint : okHints)
        if (GameObject* h = hint.Get()) h->SetActive(shown);
    for (const auto& shadow : shadows)
        if (GameObject* s = shadow.Get()) s->SetActive(shown);
}

// Models and markers are set to fixed heights, but effects are shifted from where they are. Lifts
// and drops therefore have to alternate: two lifts in a row would leave the effects one offset too
// high. The early return in SetControlState_Edit and wasHeld in SetControlState_Normal keep to
// that.
void Structure::SetEditLift(bool lifted) {
    const float dy = lifted ? EditState_OffsetY : -EditState_OffsetY;
    for (GameObject* model : {buildingObject.Get(), building_CreatingObj.Get()})
        if (model) model->SetLocalPosition({0, lifted ? EditState_OffsetY : 0, model->localPosition().z});
    for (const auto& effect : effects_Building) ShiftY(effect.Get(), dy);
    for (size_t i = 0; i < okHints.size(); ++i) {
        GameObject* marker = okHints[i].Get();
        if (!marker || i >= okHintPos.size()) continue;
        Vector3 p = marker->localPosition();
        marker->SetLocalPosition({okHintPos[i].x, okHintPos[i].y + (lifted ? EditState_OffsetY : 0), p.z});
    }
}

void Structure::SetControlState_Edit() {
    if (structureData->State_Control == STATE_CONTROL_EDITING) return;
    // Kept for CancelPutDown, which brings the building back to this cell; it has to be taken
    // before the move changes the record.
    lastNormalPos = {static_cast<float>(structureData->mapX), static_cast<float>(structureData->mapY), 0};
    structureData->State_Control = STATE_CONTROL_EDITING;
    ShowMarkers(true);
    SetEditLift(true);
    GameObject* self = gameObject();
    Vector3 p = self->localPosition();
    self->SetLocalPosition({p.x, p.y, -2});
    if (UI_building_time* bar = timer.Get()) ResourcesManager::AddBuildingTimeUI(bar);
    timer = nullptr;
    HideMyCar();
    if (Build_productionStates* bubble = ui_ProductionStates.Get()) bubble->Hide();
    SetBuildingObjActive(true);
}

void Structure::SetControlState_Normal() {
    // Read before the state is overwritten, otherwise the drop below could not tell a held
    // building from one already standing.
    const bool wasHeld = structureData->State_Control == STATE_CONTROL_EDITING;
    structureData->State_Control = STATE_CONTROL_NORMAL;
    ShowMarkers(false);
    // Only a building that was lifted comes down again.
    if (wasHeld) SetEditLift(false);
    ProcessCarryTimeMax();
    if (Build_productionStates* bubble = ui_ProductionStates.Get()) bubble->Show();
    GameDataManager::SavePlayerData();
}

// A preview is a new building and starts construction; anything else was moved and returns to its
// look, the complete state while the guide runs. mapX and mapY must already hold the new cell,
// since they become the place to return to.
void Structure::PutDown() {
    ProcessCarryTimeMax();
    if (IsPreviewAnimState()) {
        SetBuildingState(STATE_ANIM_CREATING);
    } else {
        UI_Guide* guide = UI_Guide::Instance();
        if (guide && guide->isGuide)
            SetCompleteState();
        else
            SetAnimState_Normal();
    }
    lastNormalPos = {static_cast<float>(structureData->mapX), static_cast<float>(structureData->mapY), 0};
    UpdateGridFlag();
    GameDataManager::SavePlayerData();
}

// A preview has no earlier place, so cancelling destroys it; a moved building gets back the cell
// kept in lastNormalPos and the direction kept in lastDirection. Does nothing unless the building
// is held.
void Structure::CancelPutDown() {
    if (structureData->State_Control != STATE_CONTROL_EDITING) return;
    if (IsPreviewAnimState()) {
        GameObject::Destroy(gameObject());
    } else {
        const int32_t x = static_cast<int32_t>(lastNormalPos.x), y = static_cast<int32_t>(lastNormalPos.y);
        Vector3 w = MapBuildingManager::Instance().GetWorldPosByMapXY(x, y);
        gameObject()->SetPosition({w.x, w.y, gameObject()->position().z});
        structureData->mapX = x;
        structureData->mapY = y;
        Vector3 p = gameObject()->localPosition();
        gameObject()->SetLocalPosition({p.x, p.y, GetZorder()});
        ApplyDirection(structureData->lastDirection);
        structureData->direction = structureData->lastDirection;
        // Needs the state to be still editing, as that is what makes it undo the lift.
        SetControlState_Normal();
        SetClickEffectEnable(true);
        if (engine::Animator* anim = animation.Get()) {
            auto state = anim->GetCurrentStateInfo();
            if (state.valid) anim->Play(state.name, -1, 0);
        }
        // The cells are taken again only after place, direction and lift are restored, because
        // GetGridsMapPosition reads them from where the markers stand.
        UpdateGridFlag();
    }
    UpdateZorder();
    // A bank puts its coin sign back here once the bank has one.
    RefreshProduceState(false);
    GameDataManager::SavePlayerData();
}

// Checks first and pays the cost that same check worked out, so a refusal takes nothing. True
// means the price is already paid.
bool Structure::ProcessPrice() {
    const BuildingTemplate* t = Template();
    if (!t) return false;
    CityCheck check = BuildingActions::CheckNewBuilding(*t);
    if (!check.ok()) {
        if (UIManager* ui = UIManager::Instance()) ui->ShowRemind(check.refusal);
        return false;
    }
    BuildingActions::Pay(check.cost);
    return true;
}

void Structure::MoveToTile(Vector2 tile) {
    MapBuildingManager& map = MapBuildingManager::Instance();
    // A cell beyond the map's edge is held on it, like the position that shows it.
    const int32_t rows = map.rowCount(), columns = map.columnCount();
    int32_t x = static_cast<int32_t>(tile.x), y = static_cast<int32_t>(tile.y);
    // std::clamp needs a low bound not above the high one, so a map with no rows or columns skips
    // it. With 40 rows, x 43 becomes 39.
    if (rows > 0) x = std::clamp(x, 0, rows - 1);
    if (columns > 0) y = std::clamp(y, 0, columns - 1);
    Vector3 w = map.GetWorldPosByMapXY(x, y);
    gameObject()->SetPosition({w.x, w.y, gameObject()->position().z});
    structureData->SetStructureData({static_cast<float>(x), static_cast<float>(y)}, w, BuildingName());
    CheckCanPutState();
}

void Structure::ApplyDirection(int32_t dir) {
    const Vector3 turned{0, dir == 1 ? 180.0f : 0.0f, 0};
    engine::Skeleton* skeleton = skeletalModel ? buildingArmature.Get() : nullptr;
    if (skeleton)
        skeleton->gameObject()->SetLocalEulerAngles(turned);
    else
        gameObject()->SetLocalEulerAngles(turned);
}

// Builds the scene object for a saved record and joins the two. Record and structure are linked
// first because later steps read structureData, and the grid flags wait until position and
// direction are set. Null means the building is not on the map.
Structure* Structure::PlaceForRecord(StructureData& record) {
    const std::string named =
        "building " + std::to_string(record.instanceId) + " (" + std::to_string(record.id) + ")";
    const BuildingTemplate* t = record.GetBuildingTemplate();
    if (!t) {
        engine::Log::Error(named + ": no building template; the record stays as saved, off the map");
        return nullptr;
    }
    record.SetBuildingTemplate(t);
    const std::string model = record.resourceName.value_or(t->sceneModel);
    Structure* structure = CreateModel(model);
    if (!structure) {
        engine::Log::Error(named + ": no building model \"" + model +
                           "\"; the record stays as saved, off the map");
        return nullptr;
    }
    if (record.State_Control == STATE_CONTROL_EDITING) {
        engine::Log::Warning(named + " was saved while held for a move; it stands where it was saved");
        record.State_Control = STATE_CONTROL_NORMAL;
    }
    if (std::shared_ptr<StructureData> self = record.weak_from_this().lock()) structure->structureData = self;
    record.SetStructure(structure);
    MapBuildingManager& map = MapBuildingManager::Instance();
    engine::GameObject* obj = structure->gameObject();
    obj->SetParent(map.GetMapParent());
    obj->SetPosition(map.GetWorldPosByMapXY(record.mapX, record.mapY));
    structure->lastNormalPos = {static_cast<float>(record.mapX), static_cast<float>(record.mapY), 0};
    const bool heroHouse = t->smallType == EnumValue(GameConfig::SMALLTYPES::HeroHouse);
    if (heroHouse && record.level > 1) structure->SwapModel(t->sceneModel);
    record.UpdateBuildingDirection();
    // The list must be in place before CheckProductionRecord and RefreshProduceState, which see no
    // products without it.
    if (t->canProduce == 1 && t->produceAllItemsBuildingLevelId > 0) {
        structure->maxBuildTemp =
            StructureTemplateManager::GetBuildingData(t->produceAllItemsBuildingLevelId);
        structure->gameItems = structure->maxBuildTemp ? structure->maxBuildTemp->produceItems
                                                       : std::vector<const GameItemTemplate*>{};
    }
    structure->UpdateGridFlag();
    structure->CheckCar();
    structure->CheckNpcs();
    if (heroHouse && record.EnterHeroInsId != -1) structure->PlayOccupiedLook();
    structure->CheckAnimagionStartProduceRun();
    structure->CheckProductionRecord();
    structure->RefreshProduceState(true);
    if (t->buildingType >= 1 && t->buildingType <= 3) structure->ListenRoadChange(true);
    return structure;
}

// The second animation is the occupied look; a skeleton with fewer than two keeps what it is
// playing.
void Structure::PlayOccupiedLook() {
    engine::Skeleton* skeleton = buildingArmature.Get();
    if (skeleton && skeleton->data() && skeleton->data()->animations.size() > 1)
        skeleton->Play(skeleton->data()->animations[1].name);
}
