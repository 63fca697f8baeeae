/*
 * Keeps one process-wide generator and a flag that decides where CryptoU32 gets its bytes.
 * Unseeded, it asks the kernel and leaves the generator alone; once Seed has run, it draws from
 * the generator too, so the order of calls across all methods decides each result.
 */
#include "engine/Random.h"

#include <sys/random.h>

#include <cstring>

namespace engine {
namespace {
struct RandomState {
    bool seeded = false;
    std::mt19937 shared{std::random_device{}()};
};
RandomState& State() {
    static RandomState s;
    return s;
}
}  // namespace

std::mt19937& Random::Shared() { return State().shared; }

uint32_t Random::CryptoU32() {
    if (State().seeded) return static_cast<uint32_t>(State().shared());
    uint32_t v = 0;
    unsigned char buf[4];
    size_t got = 0;
    while (got < sizeof buf) {
        // May deliver fewer bytes than asked, hence the loop. An error ends it, and random_device
        // supplies the value instead.
        ssize_t n = getrandom(buf + got, sizeof buf - got, 0);
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    if (got < sizeof buf) return static_cast<uint32_t>(std::random_device{}());
    std::memcpy(&v, buf, sizeof v);
    return v;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int64_t> dist(minInclusive, static_cast<int64_t>(maxExclusive) - 1);
    return static_cast<int>(dist(Shared()));
}

int Random::FreshRange(int minInclusive, int maxExclusive) {
    // The seed is drawn even when the range is empty, so a seeded stream moves on the same.
    std::mt19937 generator(CryptoU32());
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int> range(minInclusive, maxExclusive - 1);
    return range(generator);
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    return minInclusive + (maxInclusive - minInclusive) * (static_cast<float>(Shared()()) / 4294967295.0f);
}

// 24 bits fit a float exactly, so the largest result is 16777215/16777216. Converting all 32 bits
// could round up to 1.
float Random::Value() { return static_cast<float>(Shared()() >> 8) / 16777216.0f; }

// Leaves the seeded flag as it is.
void Random::InitState(uint32_t seed) { Shared().seed(seed); }

void Random::Seed(uint64_t seed) {
    State().seeded = true;
    Shared().seed(static_cast<uint32_t>(seed ^ (seed >> 32)));
}

void Random::Unseed() {
    State().seeded = false;
    Shared().seed(std::random_device{}());
}

bool Random::IsSeeded() { return State().seeded; }

}  // namespace engine
