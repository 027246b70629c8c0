#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <cstdint>

namespace engine {

// The engine's seedable random source (xoshiro128**), the same sequence on every machine.
// The static functions use one shared generator; the app seeds it at start-up.
class Random {
public:
    static void Seed(std::uint32_t seed);
    // Integer in [minInclusive, maxExclusive); equal bounds give the lower one.
    static int Range(int minInclusive, int maxExclusive);
    // Float in [min, max], both inclusive.
    static float Range(float minInclusive, float maxInclusive);
    // Float in [0, 1], both inclusive.
    static float Value();
    static Vector2 InsideUnitCircle();
    static Vector3 InsideUnitSphere();
    static std::uint32_t NextUInt();
};

} // namespace engine
