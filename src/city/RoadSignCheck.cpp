/*
 * Decides which of the marker's four direction signs show and in which tint. Awake hides them.
 * CheckSigns first opens or closes each sign by the map flag of the cell next to MapPos, then
 * repaints the one facing the chain's previous tile, so the second pass overrides the first.
 * MapPos must be set before that call.
 */
#include "city/RoadSignCheck.h"

#include <algorithm>

#include "city/MapBuildingManager.h"
#include "city/RoadControl.h"
#include "city/RoadList.h"
#include "city/RoadNode.h"
#include "engine/SpriteRenderer.h"

using engine::GameObject;

namespace {
// Indexed by direction like GetPreviousNodeDir: direction 1 steps by (1, 0).
constexpr int32_t kDx[4] = {0, 1, 0, -1};
constexpr int32_t kDy[4] = {-1, 0, 1, 0};
}  // namespace

void RoadSignCheck::Awake() {
    for (const auto& sign : signs)
        if (GameObject* s = sign.Get()) s->SetActive(false);
}

void RoadSignCheck::CheckSigns() {
    MapBuildingManager& map = MapBuildingManager::Instance();
    // Never below 0, since std::clamp needs its low bound at or under the high one even on an
    // empty map.
    const int32_t lastRow = std::max(map.rowCount() - 1, 0), lastColumn = std::max(map.columnCount() - 1, 0);
    for (size_t i = 0; i < signs.size(); ++i) {
        GameObject* sign = signs[i].Get();
        if (!sign) continue;
        const int32_t nx = std::clamp(MapPos.x + kDx[i], 0, lastRow);
        const int32_t ny = std::clamp(MapPos.y + kDy[i], 0, lastColumn);
        // Clamped onto the marker's own cell counts as open; built-up cells (above road) close a way.
        const bool onItself = nx == MapPos.x && ny == MapPos.y;
        const bool blocked =
            !onItself && map.GetMapGridFlag({static_cast<float>(nx), static_cast<float>(ny)}) > 1;
        sign->SetActive(!blocked);
        if (auto* r = sign->GetComponent<engine::SpriteRenderer>(); r && !blocked) r->color = kFreeColor;
    }
    RoadList* chain = RoadControl::Chain();
    RoadNode* last = chain ? chain->Last() : nullptr;
    if (!last) return;
    // With back = {0, 0, 0, 1} only sign 3 turns red, even if its cell was blocked above.
    const std::array<int32_t, 4> back = last->GetPreviousNodeDir();
    for (size_t i = 0; i < signs.size(); ++i) {
        GameObject* sign = signs[i].Get();
        if (!sign || back[i] != 1) continue;
        sign->SetActive(true);
        if (auto* r = sign->GetComponent<engine::SpriteRenderer>()) r->color = kBackColor;
    }
}

bool RoadSignCheck::SignShown(int i) const {
    GameObject* s = i >= 0 && i < 4 ? signs[static_cast<size_t>(i)].Get() : nullptr;
    return s && s->activeSelf();
}

engine::Color RoadSignCheck::SignColor(int i) const {
    GameObject* s = i >= 0 && i < 4 ? signs[static_cast<size_t>(i)].Get() : nullptr;
    auto* r = s ? s->GetComponent<engine::SpriteRenderer>() : nullptr;
    return r ? r->color : engine::Color();
}
