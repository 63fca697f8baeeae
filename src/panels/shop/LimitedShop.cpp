/*
 * Draws, stores and ages the limited offers. Current reads the stored draw and, once IsExpired
 * says so, lets Renew make another from Pool through Draw, while MarkSold edits the stored one.
 * The first element is a time and not a good, so goods start at index 1.
 */
#include "panels/shop/LimitedShop.h"

#include <algorithm>

#include "core/LocalDataManager.h"
#include "core/MathTools.h"
#include "data/GameConfig.h"
#include "data/GameEquipTemplate.h"
#include "data/GameItemTemplate.h"
#include "engine/Log.h"

std::vector<int32_t> LimitedShop::Pool() {
    std::vector<int32_t> pool = ItemTemplateManager::GetLimitTimeitemIds();
    const std::vector<int32_t> equipment = GameEquipTemplateManager::GetLimitTimeitemIds();
    pool.insert(pool.end(), equipment.begin(), equipment.end());
    return pool;
}

std::vector<int32_t> LimitedShop::Draw(std::vector<int32_t> pool, int32_t clock, const Picker& pick) {
    std::vector<int32_t> draw{clock};
    if (pool.size() < static_cast<size_t>(GameConfig::LimitShopitemCount))
        engine::Log::Warning("item shop: only " + std::to_string(pool.size()) +
                             " goods to draw from, fewer than " +
                             std::to_string(GameConfig::LimitShopitemCount) + "; all of them are offered");
    for (int32_t n = 0; n < GameConfig::LimitShopitemCount && !pool.empty(); ++n) {
        int32_t at = pick ? pick(static_cast<int32_t>(pool.size())) : 0;
        // Keeps a picker's result inside the shrinking pool; with no picker the front entry is
        // taken each time.
        at = std::clamp(at, 0, static_cast<int32_t>(pool.size()) - 1);
        const int32_t id = pool[static_cast<size_t>(at)];
        draw.push_back(id);
        pool.erase(std::find(pool.begin(), pool.end(), id));
    }
    return draw;
}

bool LimitedShop::IsExpired(const std::vector<int32_t>& draw, int32_t clock) {
    if (draw.empty()) return true;
    const int64_t made = draw.front();
    // The sum is 64-bit, so a late draw time cannot overflow. The last second still counts: with
    // 1800 s, a draw made at 1000 is valid at 2800 and expired at 2801.
    return made > clock || made + GameConfig::UpdateLimitShopTime < clock;
}

int32_t LimitedShop::SecondsLeft(const std::vector<int32_t>& draw, int32_t clock) {
    if (draw.empty()) return 0;
    const int64_t left = static_cast<int64_t>(draw.front()) + GameConfig::UpdateLimitShopTime - clock;
    return static_cast<int32_t>(std::clamp<int64_t>(left, 0, GameConfig::UpdateLimitShopTime));
}

std::vector<int32_t> LimitedShop::Current(int32_t clock) {
    std::vector<int32_t> draw = LocalDataManager::TimelimitedShop();
    if (!draw.empty() && draw.front() > clock)
        engine::Log::Warning("item shop: the stored draw is dated " + std::to_string(draw.front()) +
                             ", after the clock " + std::to_string(clock) + "; a new one replaces it");
    if (IsExpired(draw, clock)) draw = Renew(clock);
    return draw;
}

std::vector<int32_t> LimitedShop::Renew(int32_t clock) {
    std::vector<int32_t> draw = Draw(Pool(), clock, [](int32_t size) { return MathTools::GetRandom(size); });
    LocalDataManager::TimelimitedShop(draw);
    return draw;
}

void LimitedShop::MarkSold(int32_t id) {
    std::vector<int32_t> draw = LocalDataManager::TimelimitedShop();
    if (draw.empty()) return;
    // Starts after the draw time, which would otherwise be overwritten if it happened to equal the
    // id. The empty check above keeps begin() + 1 valid.
    std::replace(draw.begin() + 1, draw.end(), id, -1);
    LocalDataManager::TimelimitedShop(draw);
}
