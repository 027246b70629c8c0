#pragma once

#include "engine/core/EngineModule.h"

namespace engine {

// Starts the audio system with the app and, when no device pulls the mixer (headless runs,
// the dummy driver), advances it by each frame's time.
class AudioModule : public EngineModule {
public:
    void OnAppStart(App& app) override;
    void EndFrame(App& app) override;
    void OnAppShutdown(App& app) override;

private:
    double m_lastTime = 0.0;
};

} // namespace engine
