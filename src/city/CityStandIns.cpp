/*
 * Puts road tiles on the map and matches their pictures to the neighbouring cells. Making a tile
 * clones a road template under the map root, marks its cell as road in the occupancy grid and
 * links the object to its record. Choosing a sprite reads that grid around the cell, turns the
 * four neighbours into a code of ones and zeros, and looks up a sprite name by road level and
 * code. The grid is the shared state, so a neighbour counts as road only once its cell is marked.
 */
#include "city/CityStandIns.h"

#include <algorithm>

#include "city/MapBuildingManager.h"
#include "core/ResourcesManager.h"
#include "data/BuildingTemplate.h"
#include "data/GameConfig.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/Placeholders.h"
#include "engine/Resources.h"
#include "engine/SpriteRenderer.h"
#include "engine/Templates.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using engine::Vector3Int;

namespace {

using SmallType = GameConfig::SMALLTYPES;
using Flag = GameConfig::TileFlag;

int32_t GridFlag(int32_t x, int32_t y) {
    MapBuildingManager& map = MapBuildingManager::Instance();
    // A neighbour beyond the edge is the cell itself.
    x = std::clamp(x, 0, std::max(map.rowCount() - 1, 0));
    // The inner max keeps the upper bound at 0 or more on a map without columns; std::clamp is
    // undefined when its bounds cross.
    y = std::clamp(y, 0, std::max(map.columnCount() - 1, 0));
    return map.GetMapGridFlag({static_cast<float>(x), static_cast<float>(y)});
}

}  // namespace

GameObject* CityStandIns::MakeRoadTile(RoadNodeSerialize& road) {
    MapBuildingManager& map = MapBuildingManager::Instance();
    // The template is fetched before anything changes, so a missing one leaves the grid and the
    // record untouched.
    GameObject* original = ResourcesManager::GetRoadSprite(road.resourceName);
    if (!original) return nullptr;
    GameObject* tile = GameObject::Instantiate(original, map.GetMapParent());
    tile->SetName(road.roadName);
    tile->SetActive(true);
    tile->SetLayer(engine::Layers::IgnoreRaycast, true);
    Vector3 p = map.GetWorldPosByMapXY(road.mapX, road.mapY);
    // Flat on the ground: over the ground tiles, under everything that stands.
    p.z = map.MapPosition().z - 1;
    tile->SetPosition(p);
    if (auto* r = tile->GetComponent<engine::SpriteRenderer>()) {
        r->flipX = road.flipX == 1;
        r->flipY = road.flipY == 1;
        r->SetStatic(true);  // its markers move and blink while roads are edited; the tile stays
    }
    map.SetMapGridFlag({static_cast<float>(road.mapX), static_cast<float>(road.mapY)},
                       EnumValue(Flag::MAPFLAG_ROAD));
    road.SetRoadNode(tile);
    return tile;
}

std::string CityStandIns::GetFlag(int32_t x, int32_t y) {
    const int32_t road = EnumValue(Flag::MAPFLAG_ROAD);
    const int32_t upLeft = GridFlag(x, y - 1), upRight = GridFlag(x + 1, y);
    // Roads at up-left and down-right alone give "1010"; doors count on the two upper sides only.
    // At the map's edge GridFlag answers with the cell's own flag, so a road tile there also joins
    // outward.
    std::string code;
    code += upLeft == road || upLeft == EnumValue(Flag::MAPFLAG_DOORRIGHT) ? '1' : '0';
    code += upRight == road || upRight == EnumValue(Flag::MAPFLAG_DOORLEFT) ? '1' : '0';
    code += GridFlag(x, y + 1) == road ? '1' : '0';
    code += GridFlag(x - 1, y) == road ? '1' : '0';
    return code;
}

void CityStandIns::CheckOtherRoadTile(RoadNodeSerialize& road) {
    GameObject* tile = road.GetRoadNode();
    MapBuildingManager& map = MapBuildingManager::Instance();
    if (!tile || !map.InMap({static_cast<float>(road.mapX), static_cast<float>(road.mapY)})) return;
    std::string name = map.GetRoadSpriteName(road.level, GetFlag(road.mapX, road.mapY));
    GameObject* original = name.empty() ? nullptr : ResourcesManager::GetRoadSprite(name);
    auto* r = tile->GetComponent<engine::SpriteRenderer>();
    auto* from = original ? original->GetComponent<engine::SpriteRenderer>() : nullptr;
    // Both renderers are needed before the first write, so the picture and the record change
    // together or not at all.
    if (!r || !from) return;
    r->sprite = from->sprite;
    r->flipX = from->flipX;
    road.resourceName = name;
    road.flipX = r->flipX ? 1 : 0;
}
