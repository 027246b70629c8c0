#pragma once

#include "engine/core/Random.h"

#include <cstddef>
#include <utility>

namespace Kavri {

class ListExtensions {
public:
    // Fisher-Yates, front to back, on the engine's random generator; any container with size()
    // and operator[].
    template <typename List>
    static void ShuffleList(List& ts) {
        const auto count = static_cast<int>(ts.size());
        for (int i = 0; i + 1 < count; ++i) {
            const int j = engine::Random::Range(i, count);
            using std::swap;
            swap(ts[static_cast<std::size_t>(i)], ts[static_cast<std::size_t>(j)]);
        }
    }
};

} // namespace Kavri
