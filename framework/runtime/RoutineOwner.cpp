/*
 * Hands routine calls to the shared runtime object: starting one creates that object if needed,
 * while stopping leaves a missing one missing.
 */
#include "framework/runtime/RoutineOwner.h"

#include "framework/runtime/RuntimeManager.h"

namespace Kavri {

engine::RoutineHandle RoutineOwner::StartRoutine(engine::Routine routine) {
    return RuntimeManager::RUNTIME_MANAGER().StartRoutine(std::move(routine));
}

void RoutineOwner::StopRoutine(const engine::RoutineHandle& handle) {
    if (RuntimeManager::Exists()) {
        RuntimeManager::RUNTIME_MANAGER().StopRoutine(handle);
    }
}

void RoutineOwner::StopAllRoutines() {
    if (RuntimeManager::Exists()) {
        // No owner is passed, so the stop is not limited to this object's routines.
        RuntimeManager::RUNTIME_MANAGER().StopAllRoutines();
    }
}

} // namespace Kavri
