/*
 * Registers one global hook for each of five startup phases, then builds a harness and checks
 * through a shared journal that the phases ran once and in order.
 */
#include "engine/core/Startup.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

std::vector<std::string>& PhaseJournal() {
    static std::vector<std::string> journal;
    return journal;
}

// The hooks are registered in a different order from the one expected below, so the test passes
// only if the phase decides when a hook runs.
ENGINE_STARTUP_HOOK(StartupPhase::AfterSceneLoad, "test after scene",
                    [] { PhaseJournal().push_back("AfterSceneLoad"); })
ENGINE_STARTUP_HOOK(StartupPhase::BeforeSceneLoad, "test before scene",
                    [] { PhaseJournal().push_back("BeforeSceneLoad"); })
ENGINE_STARTUP_HOOK(StartupPhase::SubsystemRegistration, "test subsystems",
                    [] { PhaseJournal().push_back("SubsystemRegistration"); })
ENGINE_STARTUP_HOOK(StartupPhase::BeforeSplashScreen, "test splash",
                    [] { PhaseJournal().push_back("BeforeSplashScreen"); })
ENGINE_STARTUP_HOOK(StartupPhase::AfterAssembliesLoaded, "test assemblies",
                    [] { PhaseJournal().push_back("AfterAssembliesLoaded"); })

TEST(StartupTest, PhasesRunOnceInTheirFixedOrder) {
    // The hooks are process-wide, so a harness built by an earlier test may have left entries
    // here.
    PhaseJournal().clear();
    {
        engine::testing::Harness harness;
        // Several frames, so that a phase repeated per frame would show up.
        harness.Step(3);
    }
    EXPECT_EQ(PhaseJournal(), (std::vector<std::string>{
                                  "SubsystemRegistration", "AfterAssembliesLoaded",
                                  "BeforeSplashScreen", "BeforeSceneLoad", "AfterSceneLoad"}));
}

} // namespace
} // namespace engine::test
