#pragma once
// The saved record of one registered road tile. The tile object built for it
// on the map is linked here but not saved.
#include <cstdint>
#include <string>

#include "engine/GameObject.h"

class RoadNodeSerialize {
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
        road.roadName = "road_" + std::to_string(x) + "_" + std::to_string(y);
        road.mapX = x;
        road.mapY = y;
        road.resourceName = std::move(resource);
        road.level = roadLevel;
        return road;
    }

    // Rebuilds the tile of a saved record on the map, on the layer taps ignore;
    // its cell becomes road in the occupancy grid.
    void InitRoadNode();
    // The tile object on the map, or none.
    engine::GameObject* GetRoadNode() const { return roadNode.Get(); }
    void SetRoadNode(engine::GameObject* tile) { roadNode = tile; }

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
    engine::Handle<engine::GameObject> roadNode;
};
