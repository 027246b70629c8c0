#pragma once

#include <functional>
#include <string>

namespace engine {

// The app's start-up phases, run once in this order by App::Start.
enum class StartupPhase {
    SubsystemRegistration,
    AfterAssembliesLoaded,
    BeforeSplashScreen,
    BeforeSceneLoad,
    AfterSceneLoad,
};

// Any module registers hooks for a phase; the order of hooks within one phase is not fixed.
class StartupHooks {
public:
    static bool Register(StartupPhase phase, std::string name, std::function<void()> hook);
    static void Run(StartupPhase phase);
};

} // namespace engine

#define ENGINE_STARTUP_HOOK(phase, name, function)                                                 \
    namespace {                                                                                    \
    [[maybe_unused]] const bool ENGINE_STARTUP_CAT(kStartupHook_, __LINE__) =                      \
        ::engine::StartupHooks::Register(phase, name, function);                                   \
    }
#define ENGINE_STARTUP_CAT_(a, b) a##b
#define ENGINE_STARTUP_CAT(a, b) ENGINE_STARTUP_CAT_(a, b)
