#pragma once

#include "engine/core/Routine.h"

namespace Kavri {

// Timed routines of singletons and data assets: they all run on the runtime object.
class RoutineOwner {
public:
    engine::RoutineHandle StartRoutine(engine::Routine routine);
    void StopRoutine(const engine::RoutineHandle& handle);
    void StopAllRoutines();

protected:
    ~RoutineOwner() = default;
};

} // namespace Kavri
