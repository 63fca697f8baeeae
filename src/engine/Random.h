#pragma once
// Random numbers: four-byte draws from the system's cryptographic source and
// one shared pseudo-random generator. Seeding (for tests) turns both into a
// single repeatable stream.
#include <cstdint>
#include <optional>
#include <random>

namespace engine {

class Random {
public:
    // Four bytes from the cryptographic source (or the seeded stream).
    static uint32_t CryptoU32();
    // The shared generator: integer in [minInclusive, maxExclusive); max <= min gives min.
    static int Range(int minInclusive, int maxExclusive);
    // The same from a generator freshly seeded with four cryptographic bytes on every call.
    static int FreshRange(int minInclusive, int maxExclusive);
    // The shared generator: float in [min, max].
    static float Range(float minInclusive, float maxInclusive);
    // The shared generator: float in [0, 1).
    static float Value();
    static void InitState(uint32_t seed);  // reseeds the shared generator only
    static void Seed(uint64_t seed);       // both sources become one seeded stream
    static void Unseed();
    static bool IsSeeded();

private:
    static std::mt19937& Shared();
};

}  // namespace engine
