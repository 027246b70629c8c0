/*
 * Plays out the start of a service: Initialize posts a task, which reads a setting, records the
 * outcome and reports it to the callback. The flag behind IsInitialized therefore changes when the
 * task runs, not when Initialize returns.
 */
#include "engine/services/EngineServices.h"

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/services/PlatformServices.h"

#include <memory>

namespace engine {
namespace {

struct EngineServicesState {
    bool initialized = false;
    std::shared_ptr<int> generation = std::make_shared<int>(0);
};

EngineServicesState& State() {
    static EngineServicesState state;
    return state;
}

} // namespace

void EngineServices::Initialize(std::function<void(bool)> done) {
    // Reset replaces the state and with it the only lasting owner of this token, so a task posted
    // earlier finds it expired and neither sets the flag nor calls `done`.
    std::weak_ptr<int> generation = State().generation;
    PlatformServices::Post([generation, done = std::move(done)] {
        if (generation.expired()) {
            return;
        }
        const bool ok = !Settings::GetBool("services.fail", false);
        State().initialized = ok;
        if (ok) {
            Log::Info("Engine services initialised");
        } else {
            Log::Error("Engine services could not be initialised (services.fail is set)");
        }
        if (done) {
            done(ok);
        }
    });
}

bool EngineServices::IsInitialized() {
    return State().initialized;
}

void EngineServices::Reset() {
    State() = EngineServicesState{};
}

} // namespace engine
