/*
 * Adds points between the given ones along a Hermite curve. Tangents are computed for all points
 * first, then each segment is divided according to its straight length. The input points stay in
 * the result, unchanged and in order; an empty input gives an empty result and a single point
 * gives itself.
 */
#include "framework/utils/LineSmoother.h"

#include "engine/core/Log.h"

#include <cmath>

namespace Kavri {
namespace {

using engine::Vector3;

// Mean of the neighbouring segments' slopes; one-sided at the ends.
std::vector<Vector3> Tangents(std::span<const Vector3> points) {
    const std::size_t count = points.size();
    std::vector<Vector3> tangents(count);
    if (count < 2) {
        return tangents;
    }
    tangents.front() = points[1] - points[0];
    tangents.back() = points[count - 1] - points[count - 2];
    for (std::size_t i = 1; i + 1 < count; ++i) {
        // The sum reduces to half the distance between the two neighbours: x values 0, 2, 6 give a
        // tangent of 3 at the middle point.
        tangents[i] = ((points[i] - points[i - 1]) + (points[i + 1] - points[i])) * 0.5f;
    }
    return tangents;
}

Vector3 Hermite(Vector3 p0, Vector3 m0, Vector3 p1, Vector3 m1, float u) {
    const float u2 = u * u;
    const float u3 = u2 * u;
    return p0 * (2.0f * u3 - 3.0f * u2 + 1.0f) + m0 * (u3 - 2.0f * u2 + u) +
           p1 * (-2.0f * u3 + 3.0f * u2) + m1 * (u3 - u2);
}

} // namespace

std::vector<Vector3> LineSmoother::SmoothLine(std::span<const Vector3> inputPoints,
                                              float segmentSize) {
    const std::vector<Vector3> tangents = Tangents(inputPoints);
    std::vector<Vector3> result;
    result.reserve(inputPoints.size());
    for (std::size_t i = 0; i < inputPoints.size(); ++i) {
        result.push_back(inputPoints[i]);
        if (i + 1 == inputPoints.size()) {
            break;
        }
        const float quotient = Vector3::Distance(inputPoints[i], inputPoints[i + 1]) / segmentSize;
        // Catches the infinity or NaN of a zero segment size. A quotient below 2 leaves no room
        // for an extra point.
        if (!std::isfinite(quotient) || quotient < 2.0f) {
            continue;
        }
        int segments = kMaxPointsPerSegment;
        // Compared as a float before the cast, because converting a float too large for int is
        // undefined.
        if (quotient < static_cast<float>(kMaxPointsPerSegment)) {
            // Rounds down: length 10 at size 3 gives 3 segments, so two points are added, at u 1/3
            // and 2/3.
            segments = static_cast<int>(quotient);
        } else {
            engine::Log::WarningF("SmoothLine: a segment of {} steps was cut to {}", quotient,
                                  kMaxPointsPerSegment);
        }
        for (int s = 1; s < segments; ++s) {
            const float u = static_cast<float>(s) / static_cast<float>(segments);
            result.push_back(
                Hermite(inputPoints[i], tangents[i], inputPoints[i + 1], tangents[i + 1], u));
        }
    }
    return result;
}

} // namespace Kavri
