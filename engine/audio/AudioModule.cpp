#include "engine/audio/AudioModule.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/App.h"
#include "engine/core/Time.h"
#include "engine/input/InputModule.h"

namespace engine {
namespace {

// Before content polling (900), after rendering and presenting.
constexpr int kModuleOrder = 800;

[[maybe_unused]] const bool kRegistered =
    EngineModules::Register("audio", kModuleOrder, [] { return std::make_unique<AudioModule>(); });

} // namespace

void AudioModule::OnAppStart(App& app) {
    AudioSystem::Instance().Start(app.Options().headless);
    m_lastTime = Time::UnscaledTime();
    // Output devices coming and going arrive with the window's events.
    if (auto* input = app.Module<InputModule>()) {
        input->SubscribeEvents(
            [](const SDL_Event& event) { AudioSystem::Instance().HandleEvent(event); });
    }
}

void AudioModule::EndFrame(App&) {
    // Differences of the running clock, so float frame steps never add up to drift.
    const double now = Time::UnscaledTime();
    AudioSystem::Instance().Update(now - m_lastTime);
    m_lastTime = now;
}

void AudioModule::OnAppShutdown(App&) {
    AudioSystem::Instance().Shutdown();
}

} // namespace engine
