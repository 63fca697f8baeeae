#include "city/RoadNodeSerialize.h"

#include "city/MapBuildingManager.h"
#include "city/RoadNode.h"
#include "core/ResourcesManager.h"
#include "engine/Log.h"
#include "engine/SpriteRenderer.h"

RoadNode* RoadNodeSerialize::GetRoadNode() const { return roadNode.Get(); }
void RoadNodeSerialize::SetRoadNode(RoadNode* tile) { roadNode = tile; }

RoadNode* RoadNodeSerialize::InitRoadNode() {
    std::shared_ptr<RoadNodeSerialize> self = weak_from_this().lock();
    if (!self) {
        engine::Log::Error("road record " + roadName + " is not held by the city; no tile made");
        return nullptr;
    }
    std::string resource = resourceName;
    auto it = ResourcesManager::roads.find(resource);
    const bool known = it != ResourcesManager::roads.end() && it->second;
    if (!known) {
        resource = MapBuildingManager::Instance().GetRoadSpriteName(level, "0000");
        engine::Log::Error("road record " + roadName + " names no road sprite \"" + resourceName +
                           "\"; it takes the one its neighbours give");
    }
    RoadNode* tile = RoadNode::Create(resource, self);
    if (!tile) return nullptr;
    if (engine::SpriteRenderer* r = tile->sprite.Get()) {
        r->flipX = flipX == 1;
        r->flipY = flipY == 1;
    }
    if (!known) tile->CheckOtherRoadTile();
    return tile;
}
