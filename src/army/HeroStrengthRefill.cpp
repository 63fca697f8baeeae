/*
 * Works out how long a hero's strength recovery still takes and the diamonds that skip it, from
 * the hero's fields alone and without changing them. RecoverTime feeds both TimeToFull and Steps,
 * and Price builds on Steps.
 */
#include "army/HeroStrengthRefill.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "army/HeroData.h"
#include "data/GameConfig.h"

int32_t HeroStrengthRefill::RecoverTime(const HeroData& hero) {
    const int64_t missing = static_cast<int64_t>(hero.strengthMax) - hero.strength;
    const int64_t steps = hero.recoverStrengthValue == 0 ? 0 : missing / hero.recoverStrengthValue;
    // With 25 missing, 10 per recovery, 60 seconds each and 20 already run, this is 60 * 2 - 20 =
    // 100; 64 bits keep the product from overflowing before the clamp.
    const int64_t t = static_cast<int64_t>(hero.recoverStrengthTime) * steps - hero.restTimer;
    return static_cast<int32_t>(std::clamp<int64_t>(t, INT32_MIN, INT32_MAX));
}

int32_t HeroStrengthRefill::TimeToFull(const HeroData& hero) {
    if (hero.strength >= hero.strengthMax) return 0;
    const int32_t t = RecoverTime(hero);
    if (t > 0) return t;
    return std::max(0, hero.recoverStrengthTime - hero.restTimer);
}

int32_t HeroStrengthRefill::Steps(const HeroData& hero) {
    if (hero.strength >= hero.strengthMax) return 0;
    // Under one recovery step missing (or no recovery at all): one step.
    const int32_t t = RecoverTime(hero);
    if (t <= 0) return 1;
    const int32_t step = GameConfig::Strength_Cost_time;
    // Rounds a started step up: 100 seconds make 10 steps, 101 make 11.
    return t / step + (t % step != 0 ? 1 : 0);
}

int32_t HeroStrengthRefill::Price(const HeroData& hero) {
    const int32_t n = Steps(hero);
    if (n == 0) return 0;
    // Single precision, as the rate is written: 0.1 x 10 is 1, not a hair above it.
    const float price = std::ceil(GameConfig::StrengthCostRate * static_cast<float>(n));
    // The cap keeps the float inside the int32_t range, as casting a larger one is undefined.
    return price > 0 ? static_cast<int32_t>(std::min(price, 2.0e9f)) : 0;
}
