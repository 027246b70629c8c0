#pragma once

#include "engine/core/Reflection.h"

namespace Pemlo::CleanUp {

// One width key of the bulge, before it is scaled to the tube's length.
struct SBulgePositions {
    ENGINE_RECORD(SBulgePositions, "Pemlo::CleanUp::SBulgePositions")
    // Time along the tube (0 at the head) for a tube m_defaultDistance long.
    float position = 0.0f;
    // Width there, before the line's width multiplier.
    float value = 0.0f;
    ENGINE_FIELDS(position, value)
};

} // namespace Pemlo::CleanUp
