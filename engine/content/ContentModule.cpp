/*
 * Registers the "content" module, which updates ContentSystem and then PlatformServices at the end
 * of each frame and shuts them down in the same order.
 */
#include "engine/content/ContentModule.h"

#include "engine/content/ContentSystem.h"
#include "engine/services/PlatformServices.h"

namespace engine {
namespace {

// After the other modules' end-of-frame work (audio advance).
constexpr int kModuleOrder = 900;

// The constant exists for the side effect of its initialiser, which does the registering.
[[maybe_unused]] const bool kRegistered = EngineModules::Register(
    "content", kModuleOrder, [] { return std::make_unique<ContentModule>(); });

} // namespace

void ContentModule::EndFrame(App&) {
    ContentSystem::Update();
    PlatformServices::Update();
}

void ContentModule::OnAppShutdown(App&) {
    ContentSystem::Shutdown();
    PlatformServices::Shutdown();
}

} // namespace engine
