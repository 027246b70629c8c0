#pragma once

#include "framework/runtime/ERuntimeLoadOption.h"

namespace Kavri {

// The start-up hooks: in each phase, initialise the data assets whose loadOption names it.
class RuntimeInitializer {
public:
    static void LoadAndInitInstances(ERuntimeLoadOption loadOption);

private:
    static void InitSubsystemRegistration();
    static void InitAfterAssembliesLoaded();
    static void InitBeforeSplashScreen();
    static void InitBeforeSceneLoad();
    static void InitAfterSceneLoad();
    friend struct RuntimeInitializerHooks;
};

} // namespace Kavri
