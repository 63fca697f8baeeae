/*
 * Links record and tile here, where RoadNode is a complete type.
 */
#include "city/RoadNodeSerialize.h"

#include "city/RoadNode.h"

RoadNode* RoadNodeSerialize::GetRoadNode() const { return roadNode.Get(); }
void RoadNodeSerialize::SetRoadNode(RoadNode* tile) { roadNode = tile; }
