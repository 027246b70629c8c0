/*
 * Builds draw-order keys one level at a time and compares them from the outermost level inwards.
 */
#include "engine/render/SortKey.h"

namespace engine {

bool SortKey::Push(SortLevel level) {
    if (m_depth >= kMaxLevels) {
        return false;
    }
    // A NaN distance would break the ordering the sort relies on.
    if (level.distance != level.distance) {
        // Only NaN differs from itself, so other distances pass unchanged.
        level.distance = 0.0f;
    }
    m_levels[static_cast<std::size_t>(m_depth++)] = level;
    return true;
}

int SortKey::Compare(const SortKey& a, const SortKey& b) {
    // Only levels both keys have are compared; if those match, the result is 0 even when the
    // depths differ.
    const int common = a.m_depth < b.m_depth ? a.m_depth : b.m_depth;
    for (int i = 0; i < common; ++i) {
        const SortLevel& x = a.Level(i);
        const SortLevel& y = b.Level(i);
        if (x.layer != y.layer) {
            return x.layer < y.layer ? -1 : 1;
        }
        if (x.order != y.order) {
            return x.order < y.order ? -1 : 1;
        }
        if (x.distance != y.distance) {
            // Reversed on purpose: distance 10 draws before distance 5, so nearer items cover
            // farther ones.
            return x.distance > y.distance ? -1 : 1;
        }
    }
    return 0;
}

} // namespace engine
