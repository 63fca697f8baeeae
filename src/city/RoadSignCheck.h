#pragma once
// The road marker that stands on the end of the road being drawn (a copy of
// the road template "roadsign"): four signs, one a direction, green where the
// chain may go on (a free or road cell), hidden towards what is built up, and
// red towards the tile it came from.
//
//   marker->MapPos = {12, 7, 0};
//   marker->CheckSigns();
#include <array>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

class RoadSignCheck : public engine::ComponentT<RoadSignCheck> {
public:
    const char* TypeName() const override { return "RoadSignCheck"; }
    static constexpr engine::Color kFreeColor{0, 1, 0, 0.5f};
    static constexpr engine::Color kBackColor{1, 0, 0, 0.5f};

    std::array<engine::Handle<engine::GameObject>, 4> signs;  // directions 0..3, set by the template
    engine::Vector3Int MapPos;

    // Every sign hidden when the marker is made.
    void Awake() override;
    void CheckSigns();
    // Whether sign i shows, and its tint (tests, the scene dump).
    bool SignShown(int i) const;
    engine::Color SignColor(int i) const;
};
