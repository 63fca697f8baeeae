/*
 * Fills a laid-out map with placeholder buildings and road tiles, up to the two counts asked for,
 * and returns what it placed. Land beyond the last wall layer is cleared first, then buildings
 * take pairs of rows, then roads take free cells. The order matters, because each placement asks
 * the shared MapBuildingManager whether a cell is free, and the buildings' flags must be set
 * before roads look for room.
 */
#include "devtools/FullCity.h"

#include <algorithm>
#include <string>

#include "city/MapBuildingManager.h"
#include "city/RoadNode.h"
#include "data/GameConfig.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Placeholders.h"
#include "engine/Resources.h"
#include "engine/SpriteRenderer.h"

namespace devtools {

namespace {

// A block two tiles wide standing on the building's front corner, its model name on the roof.
engine::GameObject* MakeBlock(const StructureData& building) {
    MapBuildingManager& map = MapBuildingManager::Instance();
    const std::string model = building.resourceName.value_or("building");
    const std::string sprite = "standin_" + model;
    // One rule serves all buildings of a model, so it is added only the first time the model turns
    // up.
    if (!engine::Placeholders::HasRule(sprite)) {
        const int width = static_cast<int>(2 * GameConfig::TileWidth * 100);
        engine::Placeholders::AddRule(
            sprite, engine::MakeStyle(engine::PlaceholderShape::Block, width, width,
                                      engine::Placeholders::ColorFor(sprite), {0.5f, 0.0f}, model));
    }
    engine::GameObject* obj =
        engine::GameObject::Create(model + "_" + std::to_string(building.instanceId), map.GetMapParent());
    auto* r = obj->AddComponent<engine::SpriteRenderer>();
    r->sprite = engine::Resources::LoadSprite(sprite);
    r->sortingOrder = 1;
    r->flipX = building.direction == 1;
    r->SetStatic(true);
    engine::Vector3 p = map.GetWorldPosByMapXY(building.mapX, building.mapY);
    // Depth comes from the height above the map's own position and is then shifted by the map's z,
    // so moving the map does not change the order of what stands on it.
    p.z = map.MapPosition().z + MapBuildingManager::GetZorder(p.y - map.MapPosition().y);
    obj->SetPosition(p);
    return obj;
}

}  // namespace

// The third component is the cell's flag, not a coordinate. A building at (3, 5) with direction 1
// gives the left door at (3, 5) and house cells at (4, 5), (3, 4) and (4, 4).
std::vector<engine::Vector3Int> Footprint(const StructureData& building) {
    using Flag = GameConfig::TileFlag;
    const int32_t x = building.mapX, y = building.mapY;
    const int32_t door =
        EnumValue(building.direction == 1 ? Flag::MAPFLAG_DOORLEFT : Flag::MAPFLAG_DOORRIGHT);
    const int32_t house = EnumValue(Flag::MAPFLAG_HOUSE);
    return {{x, y, door}, {x + 1, y, house}, {x, y - 1, house}, {x + 1, y - 1, house}};
}

int32_t EveryAreaOpen() {
    // Five wall layers give index 4. The size is made signed before the subtraction, so no layers
    // give -1, raised to 0.
    return std::max<int32_t>(0, static_cast<int32_t>(MapBuildingManager::Instance().wallData.size()) - 1);
}

FullCity LayFullCity(int32_t buildingCount, int32_t roadCount) {
    FullCity city;
    MapBuildingManager& map = MapBuildingManager::Instance();
    if (map.wallData.empty() || map.rowCount() == 0) {
        engine::Log::Error("full city: the map is not laid out");
        return city;
    }
    // The land no purchase opens (beyond the last wall layer) is cleared for the city too:
    // its trees and masks go, its cells that are not water or rock become free.
    const int32_t open = EveryAreaOpen();
    const auto& colliders = MapBuildingManager::LoadColliderData();
    for (int32_t x = 0; x < map.rowCount(); ++x)
        for (int32_t y = 0; y < map.columnCount(); ++y) {
            // Cells numbered up to the last purchase are left as they are. The object grids may be
            // smaller than the map, hence the bounds tests below.
            if (map.areaData[x][y] <= open) continue;
            for (auto* objects : {&map.GeneratedTrees, &map.GeneratedUnlockAreas})
                if (x < static_cast<int32_t>(objects->size()) &&
                    y < static_cast<int32_t>((*objects)[x].size()))
                    if (engine::GameObject* o = (*objects)[x][y].Get())
                        engine::GameObject::DestroyImmediate(o);
            // Without a collider layer no cell counts as rock, and all of this land is freed.
            bool rock = colliders && (*colliders)[x][y] != 0;
            if (!rock) map.SetMapGridFlag({static_cast<float>(x), static_cast<float>(y)}, 0);
        }
    auto free = [&](int32_t x, int32_t y) {
        return map.CanBuild({static_cast<float>(x), static_cast<float>(y)});
    };
    const int32_t rows = map.rowCount(), columns = map.columnCount();
    // Buildings on rows x, x + 1 of every three, their anchor the front corner (x, y) of a 2 x 2.
    for (int32_t x = 0; x + 1 < rows && static_cast<int32_t>(city.buildings.size()) < buildingCount; x += 3)
        for (int32_t y = 1; y < columns && static_cast<int32_t>(city.buildings.size()) < buildingCount;
             y += 2) {
            // The block reaches back to y - 1, which is why y starts at 1. Blocks take rows 0 and
            // 1, then 3 and 4, leaving rows 2, 5 and so on for roads.
            if (!free(x, y) || !free(x + 1, y) || !free(x, y - 1) || !free(x + 1, y - 1)) continue;
            auto building = std::make_shared<StructureData>();
            building->instanceId = static_cast<int32_t>(city.buildings.size()) + 1;
            building->mapX = x;
            building->mapY = y;
            // Twelve model names are reused in turn, so the thirteenth building is fullcity_0
            // again.
            building->resourceName = "fullcity_" + std::to_string(city.buildings.size() % 12);
            city.buildingObjects.emplace_back(MakeBlock(*building));
            map.SetBuildingGridFlag(Footprint(*building));
            city.buildings.push_back(std::move(building));
        }
    // Road rows first, then any cell still free.
    const std::string straight = map.GetRoadSpriteName(1, "1010");
    auto lay = [&](int32_t x, int32_t y) {
        // The limit is tested here, so the loops below may run on over the whole map without
        // laying more.
        if (static_cast<int32_t>(city.roads.size()) >= roadCount || !free(x, y)) return;
        auto road = std::make_shared<RoadNodeSerialize>(
            RoadNodeSerialize::Make(x, y, static_cast<int32_t>(city.roads.size() % 3), straight));
        // A tile that could not be created is not recorded and does not use up the count.
        if (RoadNode::Create(road->resourceName, road)) city.roads.push_back(std::move(road));
    };
    for (int32_t x = 2; x < rows; x += 3)
        for (int32_t y = 0; y < columns; ++y) lay(x, y);
    for (int32_t x = 0; x < rows; ++x)
        for (int32_t y = 0; y < columns; ++y) lay(x, y);
    // A separate pass, because a tile's neighbours may be laid after it; until now they all carry
    // the same straight sprite.
    for (const auto& road : city.roads)
        if (RoadNode* tile = road->GetRoadNode()) tile->CheckOtherRoadTile();
    engine::Log::Info("full city: " + std::to_string(city.buildings.size()) + " buildings, " +
                      std::to_string(city.roads.size()) + " road tiles");
    return city;
}

}  // namespace devtools
