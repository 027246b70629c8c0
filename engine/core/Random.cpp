/*
 * Draws random integers, floats and points from one generator shared by the whole program.
 * Everything goes through NextUInt, so each call moves the sequence on for all callers. Without a
 * call to Seed, the fixed starting state gives the same sequence on every run.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace engine {
namespace {

struct Xoshiro128 {
    std::uint32_t s[4] = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x85A308D3u};

    // k must be 1 to 31; 0 would shift by 32, which is undefined.
    static std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

    std::uint32_t Next() {
        const std::uint32_t result = Rotl(s[1] * 5, 7) * 9;
        const std::uint32_t t = s[1] << 9;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = Rotl(s[3], 11);
        return result;
    }

    void Seed(std::uint32_t seed) {
        // splitmix32 spreads one seed over the whole state; never all zero.
        std::uint32_t z = seed;
        for (auto& word : s) {
            z += 0x9E3779B9u;
            std::uint32_t x = z;
            x = (x ^ (x >> 16)) * 0x85EBCA6Bu;
            x = (x ^ (x >> 13)) * 0xC2B2AE35u;
            word = x ^ (x >> 16);
        }
        if ((s[0] | s[1] | s[2] | s[3]) == 0) {
            s[0] = 1;
        }
    }
};

Xoshiro128& Generator() {
    static Xoshiro128 generator;
    return generator;
}

} // namespace

void Random::Seed(std::uint32_t seed) {
    Generator().Seed(seed);
}

std::uint32_t Random::NextUInt() {
    return Generator().Next();
}

// An empty or reversed range gives minInclusive without a draw. For Range(0, 10), a draw of
// 0x80000000 gives 5 and the largest draw gives 9. The 64-bit span keeps the widest int range from
// overflowing.
int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Multiply-shift maps 32 random bits onto the span without a modulo bias worth noting.
    const std::uint64_t pick = (static_cast<std::uint64_t>(NextUInt()) * span) >> 32;
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(pick));
}

float Random::Value() {
    // 24 bits over [0, 2^24 - 1] divided by 2^24 - 1 gives both ends.
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

// Draws points in the square until one lies in the circle, which keeps them evenly spread. About
// 79% pass, so the number of draws varies.
Vector2 Random::InsideUnitCircle() {
    for (;;) {
        Vector2 p(Value() * 2.0f - 1.0f, Value() * 2.0f - 1.0f);
        if (p.SqrMagnitude() <= 1.0f) {
            return p;
        }
    }
}

// The same method in a cube, where about 52% pass.
Vector3 Random::InsideUnitSphere() {
    for (;;) {
        Vector3 p(Value() * 2.0f - 1.0f, Value() * 2.0f - 1.0f, Value() * 2.0f - 1.0f);
        if (p.SqrMagnitude() <= 1.0f) {
            return p;
        }
    }
}

} // namespace engine
