/*
 * Judges changes to the city's roads and carries them out. The checks fill a RoadCheck and leave
 * the city alone; the applies change tiles, grid, registered roads and gold without testing the
 * conditions again. A check must therefore have passed just before its apply, with the same tiles
 * still in hand.
 */
#include "city/RoadActions.h"

#include "city/MapBuildingManager.h"
#include "city/RoadList.h"
#include "city/RoadNode.h"
#include "core/GameDataManager.h"
#include "core/GameMain.h"
#include "core/TextFormat.h"
#include "data/GameConfig.h"
#include "data/TextConstant.h"

RoadCheck RoadActions::CheckKind(int32_t kind) {
    RoadCheck check;
    // GetRoadLeve acts as a count of open kinds: at 1, kind 0 passes while kinds 1 and 2 are
    // refused.
    if (kind < GameDataManager::GetRoadLeve()) return check;
    const int32_t level = kind == 2 ? GameConfig::RoadLevelLimit2 : GameConfig::RoadLevelLimit1;
    check.refusalKey = "NeedCitycenterLevel";
    check.refusal = FormatText(TextConstant::NeedCitycenterLevel().value_or(""), level);
    return check;
}

RoadCheck RoadActions::CheckLay(const RoadList& chain, int32_t kind) {
    RoadCheck check;
    check.tiles = chain.Count();
    check.gold = check.tiles * GameDataManager::RoadPrice(kind);
    check.prosperity = check.tiles * GameDataManager::RoadProsperity(kind);
    if (check.tiles == 0) {
        check.refusalKey = NothingDrawn;
        return check;
    }
    const int64_t gold = GameMain::player ? GameMain::player->goldCoin : 0;
    // A refused check keeps its figures, so the price can still be shown: 3 tiles at 50 give 150
    // even to a player holding 100.
    if (gold < check.gold) {
        check.refusalKey = "NotEnoughCoin";
        check.refusal = TextConstant::NotEnoughCoin().value_or("");
    }
    return check;
}

void RoadActions::ApplyLay(RoadList& chain, const RoadCheck& check) {
    for (RoadNode* tile : chain.Tiles()) {
        tile->ClearState();
        tile->UpdateRoadNodeData();
        GameDataManager::AddRoadNode(tile->roadNodeSerialize);
    }
    if (GameMain::player && check.gold > 0) GameMain::player->DelGoldCoin(check.gold);
}

RoadCheck RoadActions::CheckRemove(const std::vector<engine::Handle<RoadNode>>& picked) {
    RoadCheck check;
    for (const auto& handle : picked)
        if (RoadNode* tile = handle.Get()) {
            ++check.tiles;
            check.prosperity += GameDataManager::RoadProsperity(tile->Record().level);
        }
    return check;
}

void RoadActions::ApplyRemove(const std::vector<engine::Handle<RoadNode>>& picked) {
    MapBuildingManager& map = MapBuildingManager::Instance();
    for (auto it = picked.rbegin(); it != picked.rend(); ++it) {
        RoadNode* tile = it->Get();
        // A tile already gone or being destroyed is skipped, so its cell is not cleared again.
        if (!tile || tile->gameObject()->IsDestroying()) continue;
        const engine::Vector3Int cell = tile->MapPos();
        map.SetMapGridFlag({static_cast<float>(cell.x), static_cast<float>(cell.y)}, 0);
        GameDataManager::DeleteRoadNode(tile);
    }
    // Runs once after the loop, when the cells freed above no longer count as road neighbours.
    GameDataManager::CheckAllRoadsState();
}
