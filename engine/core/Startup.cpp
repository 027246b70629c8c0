/*
 * Collects named functions per phase and runs those of one phase in registration order, logging a
 * std::exception so that later hooks still run.
 */
#include "engine/core/Startup.h"

#include "engine/core/Log.h"

#include <vector>

namespace engine {
namespace {

struct Hook {
    StartupPhase phase;
    std::string name;
    std::function<void()> function;
};

// A function-local static, so registrations made during static initialisation find a constructed
// vector.
std::vector<Hook>& Hooks() {
    static std::vector<Hook> hooks;
    return hooks;
}

} // namespace

// The constant true lets ENGINE_STARTUP_HOOK register through a variable's initialiser.
bool StartupHooks::Register(StartupPhase phase, std::string name, std::function<void()> hook) {
    Hooks().push_back(Hook{phase, std::move(name), std::move(hook)});
    return true;
}

void StartupHooks::Run(StartupPhase phase) {
    const auto hooks = Hooks(); // a hook may register more; they run from the next phase on
    for (const auto& hook : hooks) {
        if (hook.phase != phase) {
            continue;
        }
        try {
            hook.function();
        } catch (const std::exception& e) {
            Log::ErrorF("Start-up hook {} failed: {}", hook.name, e.what());
        }
    }
}

} // namespace engine
