#pragma once

#include <functional>

namespace engine {

// The engine's online-services core. Starting it succeeds, unless the setting "services.fail"
// is on, so that the app's failure path can be tried.
class EngineServices {
public:
    // `done` runs at the next PlatformServices::Update with whether the start succeeded.
    static void Initialize(std::function<void(bool)> done);
    static bool IsInitialized();
    static void Reset();
};

} // namespace engine
