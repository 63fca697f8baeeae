/*
 * Makes weighted picks and wraps the engine's random sources. Both Inder overloads total the
 * weights, draw below that total and let InderPick find the entry, so they differ only in the
 * generator used.
 */
#include "core/MathTools.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <random>

#include "engine/Random.h"

int64_t MathTools::InderSum(std::span<const int32_t> ProbabilityValue) {
    int64_t sum = 0;
    for (int32_t w : ProbabilityValue) sum += w;
    // Capped because the engine's Range takes an int.
    return std::min<int64_t>(sum, INT_MAX);
}

int32_t MathTools::InderPick(std::span<const int32_t> ProbabilityValue, int64_t r) {
    for (size_t i = 0; i < ProbabilityValue.size(); ++i) {
        // With weights 2, 3, 5 and r = 4, the first leaves 2, which is below 3: index 1.
        if (r < ProbabilityValue[i]) return static_cast<int32_t>(i);
        r -= ProbabilityValue[i];
    }
    return static_cast<int32_t>(ProbabilityValue.size()) - 1;
}

int32_t MathTools::Inder(std::span<const int32_t> ProbabilityValue) {
    if (ProbabilityValue.empty()) return -1;
    int64_t sum = InderSum(ProbabilityValue);
    int64_t r = sum > 0 ? engine::Random::Range(0, static_cast<int>(sum)) : 0;
    return InderPick(ProbabilityValue, r);
}

int32_t MathTools::Inder(std::span<const int32_t> ProbabilityValue, std::mt19937& generator) {
    if (ProbabilityValue.empty()) return -1;
    int64_t sum = InderSum(ProbabilityValue);
    int64_t r = 0;
    // This distribution includes its upper bound, hence sum - 1.
    if (sum > 0) r = std::uniform_int_distribution<int64_t>(0, sum - 1)(generator);
    return InderPick(ProbabilityValue, r);
}

int32_t MathTools::GetRandom(int32_t max) { return GetRandom(0, max); }

int32_t MathTools::GetRandom(int32_t min, int32_t max) { return engine::Random::FreshRange(min, max); }

int32_t MathTools::GetRandomSeed() { return static_cast<int32_t>(engine::Random::CryptoU32()); }

int32_t MathTools::GetInt(int32_t high, int32_t low) {
    // GetInt(2, 5) gives 131077; the unsigned casts keep the shift free of sign trouble.
    return static_cast<int32_t>(static_cast<uint32_t>(low) | (static_cast<uint32_t>(high) << 16));
}

int32_t MathTools::GetDiamondsSpeedup(double seconds) {
    // 120 seconds cost 1, 121 cost 2.
    return static_cast<int32_t>(std::ceil(seconds / 120.0));
}

float MathTools::RoundHalfToEven(float v) {
    float lower = std::floor(v);
    float rest = v - lower;
    if (rest > 0.5f) return lower + 1;
    if (rest < 0.5f) return lower;
    // 2.5 gives 2, 3.5 gives 4 and -1.5 gives -2.
    return std::fmod(lower, 2.0f) == 0 ? lower : lower + 1;
}
