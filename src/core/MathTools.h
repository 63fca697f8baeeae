#pragma once
// Random numbers, weighted picks, quest keys and speed-up prices.
//
// GetRandom draws from a generator freshly seeded with four cryptographic
// bytes on every call; Inder draws from the engine's shared generator.
#include <cstdint>
#include <initializer_list>
#include <random>
#include <span>
#include <vector>

class MathTools {
public:
    MathTools() = delete;
    // The tangent of 36 degrees (not 30): depth of what stands on the map is y * m_tan30 + 50.
    static constexpr float m_tan30 = 0.7265425f;

    // A weighted random index over non-negative weights; -1 for none, the last index when all are 0.
    static int32_t Inder(std::span<const int32_t> ProbabilityValue);
    static int32_t Inder(std::initializer_list<int32_t> ProbabilityValue) {
        return Inder(std::span<const int32_t>(ProbabilityValue.begin(), ProbabilityValue.size()));
    }
    // The same pick drawn from a generator of the caller's (a battle's own, so that
    // nothing else that draws changes its outcome).
    static int32_t Inder(std::span<const int32_t> ProbabilityValue, std::mt19937& generator);
    static int32_t Inder(std::initializer_list<int32_t> ProbabilityValue, std::mt19937& generator) {
        return Inder(std::span<const int32_t>(ProbabilityValue.begin(), ProbabilityValue.size()), generator);
    }
    // Uniform in [0, max) and [min, max); a bound at or below the start gives the start.
    static int32_t GetRandom(int32_t max);
    static int32_t GetRandom(int32_t min, int32_t max);
    // Four bytes of the cryptographic source as a signed integer.
    static int32_t GetRandomSeed();
    // The quest key of a trigger and a parameter: low | high << 16, low not masked.
    static int32_t GetInt(int32_t high, int32_t low);
    // Diamonds that finish a wait of this many seconds now: seconds / 120 rounded up.
    static int32_t GetDiamondsSpeedup(double seconds);
    // Nearest whole number, a half going to the even neighbour (the city's and the map
    // editor's screen-to-tile rounding).
    static float RoundHalfToEven(float v);

    // The entry a draw r in [0, sum of weights) falls on: the first whose weight exceeds
    // what is left of r after the weights before it; the last when none does.
    static int32_t InderPick(std::span<const int32_t> ProbabilityValue, int64_t r);

private:
    static int64_t InderSum(std::span<const int32_t> ProbabilityValue);
};
