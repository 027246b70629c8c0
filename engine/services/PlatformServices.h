#pragma once

#include <functional>

namespace engine {

// The frame entry point of the platform services: answers of remote configuration, engine
// services, the analytics dependency check and gallery saves are delivered here, on the main
// thread, once per frame.
class PlatformServices {
public:
    static void Update();
    // Runs `task` at the next Update on the main thread. Safe to call from any thread.
    static void Post(std::function<void()> task);
    // Forgets every service's state and pending answer (tests, app shut-down). Waits for
    // gallery saves that are still being written.
    static void Shutdown();
};

} // namespace engine
