#pragma once

#include "engine/core/EngineModule.h"

namespace engine {

// Takes the content system and the platform services into the frame loop: both are polled
// once per frame after presenting; at shut-down both let go of everything.
class ContentModule : public EngineModule {
public:
    void EndFrame(App& app) override;
    void OnAppShutdown(App& app) override;
};

} // namespace engine
