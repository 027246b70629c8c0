#pragma once

#include "engine/core/ObjectQueries.h"
#include "engine/core/Ref.h"

namespace Pemlo::DressUp {

// The room's singletons, found without an error when they are gone: the pieces also run while
// the scene is torn down, when the manager may already have left.
template <typename T>
T* Find() {
    static engine::Ref<T> cached;
    if (!cached) {
        auto found = engine::FindObjectsOfType<T>();
        cached = engine::Ref<T>(found.empty() ? nullptr : found.front());
    }
    return cached.Get();
}

} // namespace Pemlo::DressUp
