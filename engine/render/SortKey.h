#pragma once

#include <array>
#include <cstdint>

namespace engine {

// One step of draw order: sorting layer value, order in layer, then distance along the view
// axis (farther first).
struct SortLevel {
    int layer = 0;
    int order = 0;
    float distance = 0.0f;
};

// Where a draw item goes within one camera, outermost first: a renderer inside sorting groups
// has one level per group and then its own; a UI element has its canvas's level. Keys compare
// level by level; equal keys keep submission order.
class SortKey {
public:
    static constexpr int kMaxLevels = 8;

    SortKey() = default;
    explicit SortKey(SortLevel level) { Push(level); }

    // False (key unchanged) when the key is full.
    bool Push(SortLevel level);
    int Depth() const { return m_depth; }
    const SortLevel& Level(int index) const { return m_levels[static_cast<std::size_t>(index)]; }

    // Negative when a draws before b, positive when after, 0 when the key does not decide.
    static int Compare(const SortKey& a, const SortKey& b);

private:
    std::array<SortLevel, kMaxLevels> m_levels{};
    int m_depth = 0;
};

} // namespace engine
