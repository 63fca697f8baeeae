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

// The block of a building without a packaged model: two tiles wide, standing on
// its front corner, in a colour of its kind, its name on the roof.
std::string BlockSprite(const BuildingTemplate* t, const std::string& model) {
    std::string name = "standin_" + (model.empty() ? std::string("building") : model);
    if (engine::Placeholders::HasRule(name)) return name;
    Color colour = engine::Placeholders::ColorFor(name);
    if (t) {
        switch (static_cast<SmallType>(t->smallType)) {
            case SmallType::TownHall:
                colour = Color::FromHex(0xB8893A);
                break;
            case SmallType::Depot:
                colour = Color::FromHex(0x8A5E3C);
                break;
            case SmallType::Bank:
                colour = Color::FromHex(0x3E7A6A);
                break;
            case SmallType::Farm:
                colour = Color::FromHex(0xC9A646);
                break;
            default:
                break;
        }
    }
    std::string label = t && !t->Name_InGameEn.empty() ? t->Name_InGameEn : model;
    const int width = static_cast<int>(2 * GameConfig::TileWidth * 100);
    engine::Placeholders::AddRule(
        name, engine::MakeStyle(engine::PlaceholderShape::Block, width, width, colour, {0.5f, 0.0f}, label));
    return name;
}

// A position in the map root's space, standing on the cell, at the depth of what stands there.
Vector3 Standing(int32_t x, int32_t y) {
    MapBuildingManager& map = MapBuildingManager::Instance();
    Vector3 p = map.GetWorldPosByMapXY(x, y);
    p.z = map.MapPosition().z + MapBuildingManager::GetZorder(p.y - map.MapPosition().y);
    return p;
}

int32_t GridFlag(int32_t x, int32_t y) {
    MapBuildingManager& map = MapBuildingManager::Instance();
    // A neighbour beyond the edge is the cell itself.
    x = std::clamp(x, 0, std::max(map.rowCount() - 1, 0));
    y = std::clamp(y, 0, std::max(map.columnCount() - 1, 0));
    return map.GetMapGridFlag({static_cast<float>(x), static_cast<float>(y)});
}

}  // namespace

GameObject* CityStandIns::MakeBuilding(StructureData& building) {
    MapBuildingManager& map = MapBuildingManager::Instance();
    const BuildingTemplate* t = building.GetBuildingTemplate();
    std::string model = building.resourceName.value_or(t ? t->sceneModel : "");
    GameObject* obj = nullptr;
    if (!model.empty() &&
        engine::Templates::Exists(GameConfig::ResoucePath + GameConfig::BuildingsPrefabPath + model))
        obj = ResourcesManager::LoadBuilding_Map(model);
    if (obj) {
        obj->SetParent(map.GetMapParent());
    } else {
        obj = GameObject::Create(model.empty() ? "building" : model, map.GetMapParent());
        auto* r = obj->AddComponent<engine::SpriteRenderer>();
        r->sprite = engine::Resources::LoadSprite(BlockSprite(t, model));
        r->sortingOrder = 1;
        r->flipX = building.direction == 1;
        r->SetStatic(true);
    }
    obj->SetName(model + "_" + std::to_string(building.instanceId));
    obj->SetActive(true);
    obj->SetPosition(Standing(building.mapX, building.mapY));
    building.SetStructure(obj);
    return obj;
}

std::vector<Vector3Int> CityStandIns::GetGridsMapPosition(const StructureData& building) {
    const int32_t x = building.mapX, y = building.mapY;
    const int32_t door =
        EnumValue(building.direction == 1 ? Flag::MAPFLAG_DOORLEFT : Flag::MAPFLAG_DOORRIGHT);
    const int32_t house = EnumValue(Flag::MAPFLAG_HOUSE);
    return {{x, y, door}, {x + 1, y, house}, {x, y - 1, house}, {x + 1, y - 1, house}};
}

GameObject* CityStandIns::MakeRoadTile(RoadNodeSerialize& road) {
    MapBuildingManager& map = MapBuildingManager::Instance();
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
    if (!r || !from) return;
    r->sprite = from->sprite;
    r->flipX = from->flipX;
    road.resourceName = name;
    road.flipX = r->flipX ? 1 : 0;
}
