#pragma once

#include "engine/math/Vector3.h"

#include <span>
#include <vector>

namespace Kavri {

class LineSmoother {
public:
    // No segment gets more inserted points than this, whatever its length.
    static constexpr int kMaxPointsPerSegment = 10000;

    // The input points with points inserted about every `segmentSize` along a smooth curve
    // (per axis, Catmull-Rom through the points at unit time steps).
    static std::vector<engine::Vector3> SmoothLine(std::span<const engine::Vector3> inputPoints,
                                                   float segmentSize);
};

} // namespace Kavri
