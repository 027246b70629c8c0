#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class App;

// An engine facility that takes part in the frame loop (input, physics, audio, rendering,
// tweens, animators, content polling). Every registered module is made once per app.
class EngineModule {
public:
    virtual ~EngineModule() = default;

    virtual void OnAppStart(App&) {}
    // Step 1: read input, window and device events.
    virtual void PollInput(App&) {}
    // Step 2, each fixed step: simulate, then deliver queued callbacks.
    virtual void FixedStep(App&) {}
    virtual void AfterFixedStep(App&) {}
    // Step 5: tweens, animators and their events (after routines).
    virtual void AfterRoutines(App&) {}
    // Step 8: draw all cameras; then, after end-of-frame routines, present.
    virtual void Render(App&) {}
    virtual void Present(App&) {}
    // Once per frame after presenting (audio advance, content polling).
    virtual void EndFrame(App&) {}
    virtual void OnAppShutdown(App&) {}
};

// Modules register a factory once (at static-initialisation time) with an order; lower orders
// run first in every phase.
class EngineModules {
public:
    using Factory = std::function<std::unique_ptr<EngineModule>()>;
    static bool Register(std::string name, int order, Factory factory);
    struct Entry {
        std::string name;
        int order;
        Factory factory;
    };
    static const std::vector<Entry>& Entries();
};

} // namespace engine
