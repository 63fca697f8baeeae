/*
 * Turns taps and drags on the map into edits of a pending road, or into picks of laid tiles to
 * remove. OnTap and OnDrag convert the gesture to a grid cell; EditRoadStart takes the first touch
 * and EditRoad the moves after it, and both test the deleting flag before the drawing flag. The
 * pending chain lives in the bottom bar, so drawing needs that bar, while this object holds the
 * marker that follows the chain's end. A live marker is also the sign that a chain has been
 * started.
 */
#include "city/RoadControl.h"

#include <cstdlib>

#include "city/CameraControl.h"
#include "city/ControlManager.h"
#include "city/MapBuildingManager.h"
#include "city/RoadList.h"
#include "city/RoadNode.h"
#include "city/RoadSignCheck.h"
#include "core/GameDataManager.h"
#include "core/GameMain.h"
#include "core/LoadedGame.h"
#include "core/ResourcesManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "mainscreen/UI_Guide.h"
#include "mainscreen/UI_MainMenu_Bottom.h"

using engine::Gesture;
using engine::GesturePhase;
using engine::Vector2;
using engine::Vector2Int;

namespace {

// The casts drop the fraction: (3.7, 5.2) becomes (3, 5).
Vector2Int CellOf(Vector2 cell) { return {static_cast<int>(cell.x), static_cast<int>(cell.y)}; }

}  // namespace

RoadControl& RoadControl::Instance() {
    auto& control = LoadedGame::Current().roadControl;
    if (!control) control = std::make_unique<RoadControl>();
    return *control;
}

// A forgotten game takes its modes with it: the hub no longer holds this one.
RoadControl::~RoadControl() { ControlManager::Forget(this); }

RoadSignCheck* RoadControl::roadFlag() const { return roadFlag_.Get(); }

RoadList* RoadControl::Chain() {
    UI_MainMenu_Bottom* bar = UI_MainMenu_Bottom::Instance();
    return bar ? &bar->roadList : nullptr;
}

void RoadControl::IsCreate(bool on) {
    // Turning drawing on leaves a present marker alone. Turning it off also empties the handle,
    // which lets the next touch in drawing mode go through StartChain again.
    isCreatingRoad_ = on;
    if (on) return;
    if (RoadSignCheck* marker = roadFlag_.Get()) engine::GameObject::Destroy(marker->gameObject());
    roadFlag_ = nullptr;
}

void RoadControl::Attach() {
    // Both modes are cleared before the hub takes this object, so no gesture arrives with an old
    // mode still on.
    IsCreate(false);
    isDeleteRoad = false;
    if (ControlManager* hub = ControlManager::Instance()) hub->ControlAttach(this);
}

void RoadControl::Detach() {
    IsCreate(false);
    isDeleteRoad = false;
}

bool RoadControl::hadEnoughMoney() const {
    UI_MainMenu_Bottom* bar = UI_MainMenu_Bottom::Instance();
    if (!bar) return true;
    // Without a player the gold counts as 0. It is compared with the price of the whole pending
    // road, and holding exactly that price is enough.
    const int64_t gold = GameMain::player ? GameMain::player->goldCoin : 0;
    return gold >= bar->GetCurRoadListPrice();
}

void RoadControl::OnTap(const Gesture& gesture) {
    Vector2 cell = GameMain::MouseGridCoOrds(gesture);
    if (!MapBuildingManager::Instance().InMap(cell)) return;
    EditRoadStart(gesture, cell);
}

void RoadControl::OnDrag(const Gesture& gesture) {
    MapBuildingManager& map = MapBuildingManager::Instance();
    const bool editing = isCreatingRoad_ || isDeleteRoad;
    CameraControl* camera = CameraControl::Instance();
    if (gesture.phase == GesturePhase::Ended) {
        // A drag ends wherever the finger lifts, beyond the map's edge too: nothing
        // stays half dragged (the camera's drag, the finger, the moving view).
        if (camera && (!editing || camera->IsDragging())) camera->OnMove(gesture);
        dragFingerIndex = -1;
        map.IsDragMap = false;
        return;
    }
    const Vector2 cell = GameMain::MouseGridCoOrds(gesture);
    // A drag that starts off the map returns here, before its finger is recorded.
    if (!map.InMap(cell)) return;
    if (!editing) {
        if (camera) camera->OnMove(gesture);
        return;
    }
    if (gesture.phase == GesturePhase::Started) {
        // The finger is kept even if this cell takes no tile: EditRoad can then start the chain on
        // the first buildable cell the drag reaches. Updates from another finger do not match and
        // are ignored.
        dragFingerIndex = gesture.fingerIndex();
        EditRoadStart(gesture, cell);
    } else if (gesture.phase == GesturePhase::Updated && gesture.fingerIndex() == dragFingerIndex &&
               ((isCreatingRoad_ && hadEnoughMoney()) || isDeleteRoad)) {
        EditRoad(gesture, cell);
    }
}

// A drag calls this on each update, so one tile may be marked and handed to the bar many times
// while the finger rests on it.
void RoadControl::PickForRemoval(Vector2 cell) {
    RoadNode* tile = GameDataManager::GetRoadNode(cell);
    if (!tile) return;  // pending tiles and bare cells are not for removal
    tile->SetDestroyState();
    if (UI_MainMenu_Bottom* bar = UI_MainMenu_Bottom::Instance()) bar->AddRoadNode(tile);
}

void RoadControl::StartChain(Vector2Int cell) {
    RoadList* chain = Chain();
    if (!chain) {
        engine::Log::Warning("road: no bottom bar holds a road to draw into");
        return;
    }
    // The tile comes before the marker: if no tile can be made, roadFlag_ stays empty and a later
    // touch may try again.
    if (!chain->AddLast("0000", cell)) return;
    MapBuildingManager& map = MapBuildingManager::Instance();
    // The marker's template is looked up like a road sprite. Neighbour codes hold only the digits
    // 0 and 1, so "9999" cannot be mistaken for one.
    const std::string name = map.GetRoadSpriteName(CurrentRoadLevel, "9999");
    engine::GameObject* original = ResourcesManager::GetRoadSprite(name);
    if (!original) return;
    engine::GameObject* obj = engine::GameObject::Instantiate(original, map.GetMapParent());
    auto* marker = obj->GetComponent<RoadSignCheck>();
    if (!marker) marker = obj->AddComponent<RoadSignCheck>();
    obj->SetName(name);
    // Set before MoveMarker, which works on the marker in this handle and does nothing when it is
    // empty.
    roadFlag_ = marker;
    MoveMarker(cell);
    obj->SetActive(true);
    marker->CheckSigns();
}

void RoadControl::MoveMarker(Vector2Int cell) {
    RoadSignCheck* marker = roadFlag_.Get();
    if (!marker) return;
    MapBuildingManager& map = MapBuildingManager::Instance();
    // With the map at z 0 the marker stands at -1.5 and the tiles, placed by RoadNode::Create, at
    // -1. MapPos is set along with the position so that both name the same cell.
    engine::Vector3 p = map.GetWorldPosByMapXY(cell.x, cell.y);
    p.z = map.MapPosition().z - 1.5f;  // just over the road tiles
    marker->gameObject()->SetPosition(p);
    marker->MapPos = {cell.x, cell.y, 0};
}

void RoadControl::EditRoadStart(const Gesture&, Vector2 cell) {
    if (isDeleteRoad) {
        PickForRemoval(cell);
        return;
    }
    if (!isCreatingRoad_ || roadFlag_) return;  // the chain grows only by dragging on from its end
    if (!MapBuildingManager::Instance().CanBuild(cell)) return;
    // While a UI_Guide exists, the first tile may be laid even without enough gold.
    if (!hadEnoughMoney() && !UI_Guide::Instance()) return;
    StartChain(CellOf(cell));
}

void RoadControl::EditRoad(const Gesture&, Vector2 cell) {
    if (isDeleteRoad) {
        PickForRemoval(cell);
        return;
    }
    if (!isCreatingRoad_) return;
    RoadList* chain = Chain();
    if (!chain) return;
    MapBuildingManager& map = MapBuildingManager::Instance();
    const Vector2Int at = CellOf(cell);
    if (map.CanBuild(cell)) {
        if (!roadFlag_) {
            StartChain(at);
            return;
        }
        RoadNode* last = chain->Last();
        if (!last) return;
        // With the end at (5, 5), cell (5, 6) gives 0 and 1 and is accepted; (6, 6) gives 1 and 1,
        // and (7, 5) gives 2 and 0, so both are refused. A fast drag that skips a cell adds
        // nothing until the finger returns beside the end.
        const int32_t dx = std::abs(last->Record().mapX - at.x), dy = std::abs(last->Record().mapY - at.y);
        // Only onto one of the four neighbours of the chain's end.
        if ((dx >= 1 && dy >= 1) || dx > 1 || dy > 1) return;
        MoveMarker(at);
        chain->AddLast("0000", at);
    } else if (map.GetMapGridFlag(cell) == OccupancyGrid::kRoad) {
        // Dragging back onto the tile before the end takes the end back, down to two tiles.
        RoadNode* last = chain->Last();
        // In a chain A, B, C, going back from C to B deletes C. Going on to A changes nothing,
        // because A is the first tile.
        RoadNode* previous = last ? last->PreviousNode.Get() : nullptr;
        if (previous && previous != chain->First() &&
            previous->MapPos() == engine::Vector3Int(at.x, at.y, 0)) {
            MoveMarker(at);
            chain->Delete(last);
        }
    }
    if (RoadSignCheck* marker = roadFlag_.Get()) marker->CheckSigns();
}
