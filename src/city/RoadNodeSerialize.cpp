#include "city/RoadNodeSerialize.h"

#include "city/CityStandIns.h"

// Until the road tile component exists, a copy of the road template stands for it.
void RoadNodeSerialize::InitRoadNode() { CityStandIns::MakeRoadTile(*this); }
