#pragma once
// The saved record of one road tile. The tile object built for it on the map
// is linked here but not saved; the tile links back.
//
//   auto road = std::make_shared<RoadNodeSerialize>(RoadNodeSerialize::Make(12, 7, 0, "roadstart1"));
//   road->InitRoadNode();                // the tile rebuilt on the map, its cell laid as road
//   RoadNode* tile = road->GetRoadNode();
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Math.h"
#include "engine/Object.h"

class RoadNode;

class RoadNodeSerialize : public std::enable_shared_from_this<RoadNodeSerialize> {
public:
    std::string roadName;  // the tile object's name, "road_<x>_<y>"
    int32_t mapX = 0;
    int32_t mapY = 0;
    int32_t flipX = 0;  // 1 when the sprite is mirrored horizontally
    int32_t flipY = 0;
    std::string resourceName;  // the road template whose sprite the tile shows
    int32_t level = 0;         // road level 0, 1 or 2

    // A record for the tile at (x, y), named as the tile object is.
    static RoadNodeSerialize Make(int32_t x, int32_t y, int32_t roadLevel, std::string resource) {
        RoadNodeSerialize road;
        road.roadName = NameOf(x, y);
        road.mapX = x;
        road.mapY = y;
        road.resourceName = std::move(resource);
        road.level = roadLevel;
        return road;
    }
    static std::string NameOf(int32_t x, int32_t y) {
        return "road_" + std::to_string(x) + "_" + std::to_string(y);
    }

    // Rebuilds the tile of a saved record (held by a shared pointer) on the map: the
    // template `resourceName`, named `roadName`, mirrored as saved, on the layer taps
    // ignore; its cell laid as road. A name that is no road template gets the sprite
    // its neighbours give, with an error line. The new tile, or null (logged).
    RoadNode* InitRoadNode();

    engine::Vector3Int MapPos() const { return {mapX, mapY, 0}; }
    // The tile object on the map, or none.
    RoadNode* GetRoadNode() const;
    void SetRoadNode(RoadNode* tile);

    template <class V>
    void Visit(V& v) {
        v.Field("roadName", roadName);
        v.Field("mapX", mapX);
        v.Field("mapY", mapY);
        v.Field("flipX", flipX);
        v.Field("flipY", flipY);
        v.Field("resourceName", resourceName);
        v.Field("level", level);
    }

private:
    engine::Handle<RoadNode> roadNode;
};
