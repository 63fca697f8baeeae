#pragma once
// The item shop's limited offers: twelve goods drawn from the props, the
// materials and the equipment, stored under "TimelimitedCommodityIds" as the
// draw time followed by the drawn ids (-1 for a good sold from this draw). A
// draw lasts 1800 s of the game clock; a draw dated after the clock (the clock
// was set back, or the stored value was tampered with) counts as expired, so
// the countdown never shows more than 1800 s.
//
//   std::vector<int32_t> draw = LimitedShop::Current(NetworkManager::GetCurrentTime());
//   LimitedShop::MarkSold(draw[3]);        // stored at once
#include <cstdint>
#include <functional>
#include <vector>

class LimitedShop {
public:
    LimitedShop() = delete;
    // A position in [0, size).
    using Picker = std::function<int32_t(int32_t size)>;

    // Item records of type 7 and 13, then every equipment record, each in table order.
    static std::vector<int32_t> Pool();
    // Up to twelve picks from the pool, each removing the first occurrence of its id; a
    // pool smaller than twelve gives all of it. The clock goes in front.
    static std::vector<int32_t> Draw(std::vector<int32_t> pool, int32_t clock, const Picker& pick);
    // No draw, an empty one, one older than 1800 s or one dated after the clock.
    static bool IsExpired(const std::vector<int32_t>& draw, int32_t clock);
    // Seconds until the draw expires, in [0, 1800].
    static int32_t SecondsLeft(const std::vector<int32_t>& draw, int32_t clock);

    // The stored draw, replaced by a new one (stored) when it has expired.
    static std::vector<int32_t> Current(int32_t clock);
    // A new draw from the content's pool with the game's uniform pick, stored.
    static std::vector<int32_t> Renew(int32_t clock);
    // Every entry of the stored draw equal to the id becomes -1, stored.
    static void MarkSold(int32_t id);
};
