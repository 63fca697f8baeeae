/*
 * Builds a road tile on the map and keeps it in step with its record. RoadNode::Create
 * instantiates a sprite template, ties tile and record to each other and flags the cell as road.
 * CheckOtherRoadTile then reads the four neighbouring cells and takes over the sprite for that
 * pattern, so the grid must be up to date before it runs. Child objects of the tile serve as
 * markers: arrows towards the next tile of a chain, and a tinted highlight. InitRoadNode makes a
 * tile again from a stored record.
 */
#include "city/RoadNode.h"

#include <algorithm>

#include "city/MapBuildingManager.h"
#include "core/ResourcesManager.h"
#include "data/GameConfig.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Log.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using engine::Vector3Int;

namespace {

using Flag = GameConfig::TileFlag;

// Direction 0 is y - 1, 1 is x + 1, 2 is y + 1 and 3 is x - 1. The neighbour code, flags,
// DirectionOf and the arrow children all use this order, so a change here must be made in each of
// them.
constexpr int32_t kDx[4] = {0, 1, 0, -1};
constexpr int32_t kDy[4] = {-1, 0, 1, 0};

Vector2 Cell(int32_t x, int32_t y) { return {static_cast<float>(x), static_cast<float>(y)}; }

}  // namespace

RoadNode* RoadNode::Create(const std::string& templateName,
                           const std::shared_ptr<RoadNodeSerialize>& record) {
    // Both refusals come before anything is instantiated or flagged, so a null result leaves the
    // map as it was.
    if (!record) return nullptr;
    GameObject* original = ResourcesManager::GetRoadSprite(templateName);
    if (!original) return nullptr;
    MapBuildingManager& map = MapBuildingManager::Instance();
    GameObject* obj = GameObject::Instantiate(original, map.GetMapParent());
    // The component comes before the copy wakes.
    auto* tile = obj->AddComponent<RoadNode>();
    // Tile and record point to each other from here on: the tile shares ownership of the record,
    // and the record is told its tile. This is done before SetActive, so the tile has its record
    // by then.
    tile->roadNodeSerialize = record;
    record->SetRoadNode(tile);
    tile->sprite = obj->GetComponent<engine::SpriteRenderer>();
    // The tile is drawn with the map's cached layers; its markers move and blink while roads are edited.
    if (engine::SpriteRenderer* r = tile->sprite.Get()) r->SetStatic(true);
    obj->SetName(record->roadName);
    Vector3 p = map.GetWorldPosByMapXY(record->mapX, record->mapY);
    // Flat on the ground: over the ground tiles, under everything that stands.
    p.z = map.MapPosition().z - 1;
    obj->SetPosition(p);
    tile->SetIgnoreLayer();
    obj->SetActive(true);
    // Pending tiles are flagged as well as registered ones, so roads join to a road still being
    // drawn. Whoever removes the tile must clear the flag.
    map.SetMapGridFlag(Cell(record->mapX, record->mapY), EnumValue(Flag::MAPFLAG_ROAD));
    return tile;
}

// ---------------------------------------------------------------- markers

engine::SpriteRenderer* RoadNode::Marker(int child) const {
    GameObject* obj = gameObject();
    // A template with fewer children simply lacks that marker; callers take null as nothing to
    // show.
    if (!obj || child >= obj->childCount()) return nullptr;
    return obj->GetChild(child)->GetComponent<engine::SpriteRenderer>();
}

void RoadNode::ShowHighlight(Color tint) {
    if (engine::SpriteRenderer* r = Marker(kHighlightChild)) {
        r->gameObject()->SetActive(true);
        r->color = tint;
    }
}

void RoadNode::SetBuildState() { ShowHighlight(kBuildColor); }
void RoadNode::SetDestroyState() { ShowHighlight(kDestroyColor); }

void RoadNode::ClearState() {
    GameObject* obj = gameObject();
    // Switches off all the children, arrows and highlight alike.
    for (int i = 0; obj && i < obj->childCount(); ++i) obj->GetChild(i)->SetActive(false);
}

bool RoadNode::HighlightShown() const {
    engine::SpriteRenderer* r = Marker(kHighlightChild);
    return r && r->gameObject()->activeSelf();
}

Color RoadNode::HighlightColor() const {
    engine::SpriteRenderer* r = Marker(kHighlightChild);
    // Without a highlight child the result is a default Color, so HighlightShown is the test for
    // whether one is visible.
    return r ? r->color : Color();
}

void RoadNode::CheckFirstState() {
    // Without a next tile all four entries are 0 and the arrows go dark, as for a chain of one
    // tile.
    const std::array<int32_t, 4> next = GetNextNodeDir();
    for (int i = 0; i < 4; ++i) {
        engine::SpriteRenderer* arrow = Marker(i);
        if (!arrow) continue;
        arrow->gameObject()->SetActive(next[static_cast<size_t>(i)] == 1);
        if (next[static_cast<size_t>(i)] == 1) arrow->color = kArrowColor;
    }
}

// ---------------------------------------------------------------- record and sprite

void RoadNode::UpdateRoadNodeData() {
    if (!roadNodeSerialize) return;
    // Copies the object's name and the renderer's flips as they are at this moment.
    // CheckOtherRoadTile stores only resourceName, so a flip it changes reaches the record when
    // this is called after it.
    roadNodeSerialize->roadName = gameObject()->name();
    if (engine::SpriteRenderer* r = sprite.Get()) {
        roadNodeSerialize->flipX = r->flipX ? 1 : 0;
        roadNodeSerialize->flipY = r->flipY ? 1 : 0;
    }
}

// Gives one digit a direction, '1' where a road joins. With roads only at y - 1 and x + 1 the code
// is "1100".
std::string RoadNode::NeighbourCode(int32_t x, int32_t y) {
    MapBuildingManager& map = MapBuildingManager::Instance();
    const int32_t lastRow = std::max(map.rowCount() - 1, 0), lastColumn = std::max(map.columnCount() - 1, 0);
    std::string code(4, '0');
    for (int i = 0; i < 4; ++i) {
        // x is held within the rows and y within the columns. At (0, 5) direction 3 would be x -1;
        // it clamps back to (0, 5), the tile's own cell, and the test below skips it. Without that
        // test the tile would join to itself.
        const int32_t nx = std::clamp(x + kDx[i], 0, lastRow), ny = std::clamp(y + kDy[i], 0, lastColumn);
        if (nx == x && ny == y) continue;  // beyond the edge: no neighbour at all
        const int32_t v = map.GetMapGridFlag(Cell(nx, ny));
        // A road joins from any side, but a door only from one: DOORRIGHT when it lies at y - 1,
        // DOORLEFT when it lies at x + 1.
        const bool joins = v == EnumValue(Flag::MAPFLAG_ROAD) ||
                           (i == 0 && v == EnumValue(Flag::MAPFLAG_DOORRIGHT)) ||
                           (i == 1 && v == EnumValue(Flag::MAPFLAG_DOORLEFT));
        if (joins) code[static_cast<size_t>(i)] = '1';
    }
    return code;
}

std::string RoadNode::GetFlag() {
    if (!roadNodeSerialize) return "0000";
    std::string code = NeighbourCode(roadNodeSerialize->mapX, roadNodeSerialize->mapY);
    // Keeps the same digits as numbers in flags, so calling this also changes the tile.
    for (size_t i = 0; i < 4; ++i) flags[i] = code[i] == '1' ? 1 : 0;
    return code;
}

void RoadNode::CheckOtherRoadTile() {
    if (!roadNodeSerialize) return;
    const std::string name =
        MapBuildingManager::Instance().GetRoadSpriteName(roadNodeSerialize->level, GetFlag());
    GameObject* original = ResourcesManager::GetRoadSprite(name);
    auto* from = original ? original->GetComponent<engine::SpriteRenderer>() : nullptr;
    engine::SpriteRenderer* r = sprite.Get();
    // With no template or no renderer the tile keeps its old look, and resourceName keeps naming
    // it.
    if (!from || !r) return;
    // Only the picture and flipX are taken over. The object stays, and with it the chain links,
    // markers and record.
    r->sprite = from->sprite;
    r->flipX = from->flipX;
    roadNodeSerialize->resourceName = name;
}

// ---------------------------------------------------------------- chain

int32_t RoadNode::DirectionOf(Vector3Int from, Vector3Int to) {
    // Only the direction counts, not the distance: from (5, 5) both (5, 4) and (5, 2) give 0. A
    // diagonal or the same cell gives -1.
    if (to.x == from.x && to.y < from.y) return 0;
    if (from.x < to.x && to.y == from.y) return 1;
    if (to.x == from.x && from.y < to.y) return 2;
    if (to.x < from.x && to.y == from.y) return 3;
    return -1;
}

std::array<int32_t, 4> RoadNode::GetNextNodeDir() const {
    std::array<int32_t, 4> dir{};
    // At most one entry becomes 1. The next tile's record is tested first, because MapPos without
    // a record gives (0, 0, 0), which is also a real cell's position.
    if (RoadNode* next = NextNode.Get(); next && next->roadNodeSerialize)
        if (int32_t d = DirectionOf(MapPos(), next->MapPos()); d >= 0) dir[static_cast<size_t>(d)] = 1;
    return dir;
}

std::array<int32_t, 4> RoadNode::GetPreviousNodeDir() const {
    std::array<int32_t, 4> dir{};
    if (RoadNode* previous = PreviousNode.Get(); previous && previous->roadNodeSerialize)
        if (int32_t d = DirectionOf(MapPos(), previous->MapPos()); d >= 0) dir[static_cast<size_t>(d)] = 1;
    return dir;
}

// ---------------------------------------------------------------- place

Vector3Int RoadNode::MapPos() const {
    if (!roadNodeSerialize) return {};
    return {roadNodeSerialize->mapX, roadNodeSerialize->mapY, 0};
}

Vector3 RoadNode::WorldPos() const {
    return MapBuildingManager::Instance().GetWorldPosCenterByMapXY(MapPos());
}

void RoadNode::SetIgnoreLayer() { gameObject()->SetLayer(engine::Layers::IgnoreRaycast, true); }

// ---------------------------------------------------------------- the record's tile

// Made here, beside the tile, so the record itself needs neither the map nor the resources.
RoadNode* RoadNodeSerialize::InitRoadNode() {
    // The tile shares ownership of its record, so the record must already be held by a shared_ptr;
    // for one that is not, lock gives null.
    std::shared_ptr<RoadNodeSerialize> self = weak_from_this().lock();
    if (!self) {
        engine::Log::Error("road record " + roadName + " is not held by the city; no tile made");
        return nullptr;
    }
    std::string resource = resourceName;
    // find does not insert a missing name as operator[] would, and an entry that holds null counts
    // as unknown too.
    auto it = ResourcesManager::roads.find(resource);
    const bool known = it != ResourcesManager::roads.end() && it->second;
    if (!known) {
        // "0000" only provides a template to build from; the final sprite is chosen at the end.
        resource = MapBuildingManager::Instance().GetRoadSpriteName(level, "0000");
        engine::Log::Error("road record " + roadName + " names no road sprite \"" + resourceName +
                           "\"; it takes the one its neighbours give");
    }
    RoadNode* tile = RoadNode::Create(resource, self);
    if (!tile) return nullptr;
    if (engine::SpriteRenderer* r = tile->sprite.Get()) {
        // The stored flips replace those of the template; a value other than 1 means not flipped.
        r->flipX = flipX == 1;
        r->flipY = flipY == 1;
    }
    // Must follow Create, which sets the renderer this needs, and the stored flips, so that the
    // flipX of the newly chosen sprite wins. It also writes a valid resourceName into the record
    // when that sprite exists.
    if (!known) tile->CheckOtherRoadTile();
    return tile;
}
