/*
 * Computes positions on Bezier curves from a progress value that the caller advances; no state is
 * kept between calls. The curves start and end at the outer points, while the inner ones only pull
 * them.
 */
#pragma once

#include "engine/math/Vector3.h"

namespace Kavri {

class Vector3Util {
public:
    // percent is clamped to 0..1.
    static engine::Vector3 LerpQuadraticBezierMovement(float percent, engine::Vector3 startPos,
                                                       engine::Vector3 curvePoint,
                                                       engine::Vector3 endPos);
    // t is not clamped.
    static engine::Vector3 LerpCubicBezierMovement(float t, engine::Vector3 p0, engine::Vector3 p1,
                                                   engine::Vector3 p2, engine::Vector3 p3);
};

} // namespace Kavri
