/*
 * Keeps a doubly linked chain of road tiles, with handles to both ends and a count. MakeTile
 * creates a tile with its record, Appended links it, and Refresh chooses the sprites again and, if
 * asked, tells the bottom bar. Delete unlinks a tile, frees its cell and repeats those updates.
 * Links, end handles and count_ must change together, because the walks over the chain go through
 * Tiles, which follows the links and stops at count_.
 */
#include "city/RoadList.h"

#include "city/MapBuildingManager.h"
#include "city/RoadControl.h"
#include "city/RoadNode.h"
#include "core/GameDataManager.h"
#include "data/GameConfig.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "mainscreen/UI_MainMenu_Bottom.h"

RoadNode* RoadList::First() const { return first_.Get(); }
RoadNode* RoadList::Last() const { return last_.Get(); }

// Returns a snapshot, so a caller's loop does not depend on the links while it works. The bound by
// count_ ends the walk even if the links formed a ring.
std::vector<RoadNode*> RoadList::Tiles() const {
    std::vector<RoadNode*> out;
    for (RoadNode* t = First(); t && out.size() < static_cast<size_t>(count_); t = t->NextNode.Get())
        out.push_back(t);
    return out;
}

bool RoadList::Contains(const RoadNode* tile) const {
    if (!tile) return false;
    for (RoadNode* t : Tiles())
        if (t == tile) return true;
    return false;
}

// Creating the tile already flags its cell as road on the grid, before it is linked into the
// chain. The record is not registered with the city here.
RoadNode* RoadList::MakeTile(int32_t level, const std::string& code, engine::Vector2Int cell) {
    const std::string name = MapBuildingManager::Instance().GetRoadSpriteName(level, code);
    auto record = std::make_shared<RoadNodeSerialize>(RoadNodeSerialize::Make(cell.x, cell.y, level, name));
    RoadNode* tile = RoadNode::Create(name, record);
    if (!tile) {
        engine::Log::Error("road: no tile made at (" + std::to_string(cell.x) + ", " +
                           std::to_string(cell.y) + "): no road sprite \"" + name + "\"");
        return nullptr;
    }
    tile->SetBuildState();
    return tile;
}

RoadNode* RoadList::AddLast(const std::string& code, engine::Vector2Int cell) {
    RoadNode* tile = MakeTile(RoadControl::Instance().CurrentRoadLevel, code, cell);
    if (tile) AddLast(tile);
    return tile;
}

RoadNode* RoadList::AddLastForInit(const std::string& code, engine::Vector2Int cell) {
    // Starting roads have level 0 whatever CurrentRoadLevel says.
    RoadNode* tile = MakeTile(0, code, cell);
    if (!tile) return nullptr;
    tile->UpdateRoadNodeData();
    Appended(tile, false);
    return tile;
}

void RoadList::AddLast(RoadNode* tile) {
    if (!tile) return;
    tile->UpdateRoadNodeData();
    Appended(tile, true);
}

void RoadList::Appended(RoadNode* tile, bool tellBar) {
    RoadNode* last = Last();
    // Links left from an earlier place are overwritten here. The old last tile must point to the
    // new one before CheckFirstState runs, since the first tile's arrow is taken from its
    // NextNode.
    tile->NextNode = nullptr;
    tile->PreviousNode = last;
    if (last)
        last->NextNode = tile;
    else
        first_ = tile;
    last_ = tile;
    ++count_;
    if (RoadNode* first = First()) first->CheckFirstState();
    Refresh(tellBar);
}

void RoadList::Refresh(bool tellBar) {
    // Both calls are needed: the chain's pending tiles are not registered yet, and registered
    // roads beside them may gain a join.
    CheckAllRoads();
    GameDataManager::CheckAllRoadsState();
    if (!tellBar) return;
    if (UI_MainMenu_Bottom* bar = UI_MainMenu_Bottom::Instance()) bar->RefreshCreateRoadPanel();
}

void RoadList::Delete(RoadNode* tile) {
    // Contains compares addresses only, so a null or foreign tile is refused before anything of it
    // is read beyond its name for the log.
    if (empty() || !Contains(tile)) {
        engine::Log::Error(std::string("road: ") + (tile ? tile->gameObject()->name() : "no tile") +
                           " is not in the road being drawn; nothing removed");
        return;
    }
    // Both neighbours are read first, because the tile's own links are cleared below. Deleting B
    // from A, B, C joins A and C; deleting the only tile leaves both ends null.
    RoadNode* previous = tile->PreviousNode.Get();
    RoadNode* next = tile->NextNode.Get();
    if (previous) previous->NextNode = next;
    if (next) next->PreviousNode = previous;
    if (First() == tile) first_ = next;
    if (Last() == tile) last_ = previous;
    tile->PreviousNode = nullptr;
    tile->NextNode = nullptr;
    // The flag is cleared before the sprites are chosen again; otherwise the neighbours would
    // still draw a join towards this cell.
    const engine::Vector3Int cell = tile->MapPos();
    MapBuildingManager::Instance().SetMapGridFlag({static_cast<float>(cell.x), static_cast<float>(cell.y)},
                                                  0);
    // The record is shared and may outlive the tile, so it must not keep pointing to the destroyed
    // one.
    tile->roadNodeSerialize->SetRoadNode(nullptr);
    engine::GameObject::Destroy(tile->gameObject());
    // Lowered before CheckAllRoads, so that Tiles walks with the new length.
    --count_;
    CheckAllRoads();
    if (RoadNode* first = First()) first->CheckFirstState();
    GameDataManager::CheckAllRoadsState();
    if (UI_MainMenu_Bottom* bar = UI_MainMenu_Bottom::Instance()) bar->RefreshCreateRoadPanel();
}

void RoadList::CheckAllRoads() {
    for (RoadNode* t : Tiles()) t->CheckOtherRoadTile();
}

void RoadList::AddAfter(RoadNode* node, RoadNode* tile) {
    if (!tile) return;
    // A null node means the end of the chain, so the tile is appended. From here on `node` has a
    // successor, and last_ need not change.
    if (!node || node == Last()) {
        AddLast(tile);
        return;
    }
    if (!Contains(node)) {
        engine::Log::Error("road: the tile to add after is not in the chain");
        return;
    }
    RoadNode* next = node->NextNode.Get();
    tile->PreviousNode = node;
    tile->NextNode = next;
    node->NextNode = tile;
    if (next) next->PreviousNode = tile;
    // Adding B after A in A, C gives A, B, C and raises the count from 2 to 3.
    ++count_;
    tile->UpdateRoadNodeData();
    if (RoadNode* first = First()) first->CheckFirstState();
    Refresh(true);
}

RoadNode* RoadList::NextNode(const RoadNode* node) { return node ? node->NextNode.Get() : nullptr; }
RoadNode* RoadList::PreviousNode(const RoadNode* node) { return node ? node->PreviousNode.Get() : nullptr; }

void RoadList::Print() const {
    std::string line = "road chain of " + std::to_string(count_) + ":";
    for (RoadNode* t : Tiles())
        line += " (" + std::to_string(t->MapPos().x) + ", " + std::to_string(t->MapPos().y) + ")";
    engine::Log::Info(line);
}

int32_t RoadList::GetProsperityValue() const {
    int32_t sum = 0;
    // Uses the level in each tile's own record, not the road mode's current level.
    for (RoadNode* t : Tiles()) sum += GameDataManager::RoadProsperity(t->Record().level);
    return sum;
}

void RoadList::ClearAllRoadsState() {
    for (RoadNode* t : Tiles()) t->ClearState();
}

void RoadList::SetDefaultLayer() {
    // RoadNode::Create puts new tiles on the IgnoreRaycast layer; this undoes it, children
    // included.
    for (RoadNode* t : Tiles()) t->gameObject()->SetLayer(engine::Layers::Default, true);
}
