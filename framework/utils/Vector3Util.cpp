/*
 * Evaluates single points on quadratic and cubic Bezier curves.
 */
#include "framework/utils/Vector3Util.h"

namespace Kavri {

using engine::Vector3;

Vector3 Vector3Util::LerpQuadraticBezierMovement(float percent, Vector3 startPos,
                                                 Vector3 curvePoint, Vector3 endPos) {
    const Vector3 toCurve = Vector3::Lerp(startPos, curvePoint, percent);
    const Vector3 fromCurve = Vector3::Lerp(curvePoint, endPos, percent);
    // At 0.5 this weighs start, curve point and end as 1/4, 1/2 and 1/4.
    return Vector3::Lerp(toCurve, fromCurve, percent);
}

Vector3 Vector3Util::LerpCubicBezierMovement(float t, Vector3 p0, Vector3 p1, Vector3 p2,
                                             Vector3 p3) {
    const float u = 1.0f - t;
    // The weights add up to 1; at t 0.5 they are 1/8, 3/8, 3/8 and 1/8.
    return p0 * (u * u * u) + p1 * (3.0f * u * u * t) + p2 * (3.0f * u * t * t) + p3 * (t * t * t);
}

} // namespace Kavri
