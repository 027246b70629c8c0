#pragma once

#include "engine/content/ContentSystem.h"
#include "engine/core/Ref.h"

namespace Pemlo {

// Starts the content system for a game's manager and calls `ready` on it once the system is up
// (at once when it already is), never after the manager is gone. Keep the answered handle for as
// long as the manager lives.
template <typename Owner>
engine::ContentHandle<bool> StartContentFor(Owner& owner, void (Owner::*ready)()) {
    engine::ContentHandle<bool> handle = engine::ContentSystem::Initialize();
    handle.OnCompleted([self = engine::Ref<Owner>(&owner), ready](const auto&) {
        if (Owner* alive = self.Get()) {
            (alive->*ready)();
        }
    });
    return handle;
}

} // namespace Pemlo
