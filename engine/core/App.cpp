/*
 * Builds the engine's parts in the constructor, drives them frame by frame and takes them down in
 * Shutdown. Run calls Start and then Frame until a quit is requested or the frame limit is
 * reached; Frame advances time, then runs fixed steps, per-frame phases, scene changes and
 * rendering in a set order. Modules join in at several points of a frame through ForEachModule.
 * Quit only sets a flag, which Frame or Run later turns into the quit notices. A process-wide
 * pointer lets other code reach the one running app.
 */
#include "engine/core/App.h"

#include "engine/core/Assets.h"
#include "engine/core/EngineModule.h"
#include "engine/core/FolderSource.h"
#include "engine/core/Layers.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Startup.h"
#include "engine/core/Time.h"
#include "engine/services/DataFolder.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <stdexcept>
#include <thread>
#include <unistd.h>

namespace engine {
namespace {

// Set by the constructor and cleared as the last step of Shutdown, so code called during either
// can still reach the app.
App* g_current = nullptr;

std::filesystem::path ExecutableFolder() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // On failure the path is empty, and the caller's "data" then resolves against the working
    // directory.
    return ec ? std::filesystem::path() : exe.parent_path();
}

std::filesystem::path DefaultResourceFolder() {
    std::error_code ec;
    const auto besideExe = ExecutableFolder() / "data";
    if (std::filesystem::is_directory(besideExe, ec)) {
        return besideExe;
    }
    const auto built = std::filesystem::path(PEMLO_BUILD_DIR) / "data";
    if (std::filesystem::is_directory(built, ec)) {
        return built;
    }
    // The last resort is returned without checking that it exists.
    return PEMLO_SOURCE_DATA_DIR;
}

// data/layers.json: { "layers": { "8": "MainMenuProp", ... } }
void LoadLayerNames(const FolderSource& resources) {
    auto bytes = resources.Read("layers.json");
    if (!bytes) {
        return;
    }
    try {
        auto json = nlohmann::json::parse(bytes->begin(), bytes->end());
        for (auto& [index, name] : json.at("layers").items()) {
            // A key that is no number makes stoi throw; the names defined before it stay in place.
            Layers::Define(std::stoi(index), name.get<std::string>());
        }
    } catch (const std::exception& e) {
        Log::ErrorF("{}:layers.json is not a valid layer list: {}", resources.Label(), e.what());
    }
}

double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

App* App::Current() {
    return g_current;
}

App& App::Require() {
    if (!g_current) {
        throw std::logic_error("No app is running");
    }
    return *g_current;
}

std::filesystem::path App::BuiltinResourceFolder() {
    return DefaultResourceFolder();
}

App::App(AppOptions options) : m_options(std::move(options)) {
    if (g_current) {
        throw std::logic_error("Only one app can run at a time");
    }
    // Set before the modules are made, so their factories and OnAppStart can already use Current
    // and Require.
    g_current = this;
    Time::Reset();
    Random::Seed(m_options.seed);
    if (!m_options.dataFolder.empty()) {
        SetPersistentDataPath(m_options.dataFolder);
    }
    if (m_options.resourceFolder.empty()) {
        m_options.resourceFolder = DefaultResourceFolder();
    }
    m_resources = std::make_shared<FolderSource>(m_options.resourceFolder, "data");
    Layers::ResetToBuiltins();
    LoadLayerNames(*m_resources);
    m_lifecycle = std::make_unique<Lifecycle>();
    m_routines = std::make_unique<RoutineScheduler>();
    m_scenes = std::make_unique<SceneManager>();
    m_scenes->SetBuiltinScenes(m_resources);
    m_lastRealtime = SteadySeconds();
    m_startRealtime = m_lastRealtime;
    for (const auto& entry : EngineModules::Entries()) {
        m_modules.push_back(entry.factory());
    }
    // A second loop, so that every module exists before the first OnAppStart and one module can
    // find another through Module.
    for (auto& module : m_modules) {
        module->OnAppStart(*this);
    }
}

App::~App() {
    Shutdown();
}

// Catches per module, so one that throws is logged and the rest still get their call. Only
// std::exception and its subclasses are caught.
template <typename Fn>
void App::ForEachModule(Fn&& fn) {
    for (auto& module : m_modules) {
        try {
            fn(*module);
        } catch (const std::exception& e) {
            Log::ErrorF("Engine module failed: {}", e.what());
        }
    }
}

void App::Start() {
    if (m_started) {
        return;
    }
    // Set before the hooks run, so a hook that calls Start again returns at once instead of
    // repeating the phases.
    m_started = true;
    StartupHooks::Run(StartupPhase::SubsystemRegistration);
    StartupHooks::Run(StartupPhase::AfterAssembliesLoaded);
    StartupHooks::Run(StartupPhase::BeforeSplashScreen);
    StartupHooks::Run(StartupPhase::BeforeSceneLoad);
    if (!m_options.firstScene.empty()) {
        m_scenes->LoadScene(m_options.firstScene);
    }
    StartupHooks::Run(StartupPhase::AfterSceneLoad);
}

// Spends the frame's time in whole fixed steps and carries the rest over. With a step of 0.02, a
// 0.05 frame runs two steps and leaves 0.01 for the next frame. The 1e-9 keeps rounding from
// delaying a step that is due.
void App::RunFixedSteps() {
    m_fixedAccumulator += Time::DeltaTime();
    const double step = Time::FixedDeltaTime();
    // A long frame catches up a bounded number of steps rather than spiralling.
    for (int steps = 0; m_fixedAccumulator + 1e-9 >= step && steps < 8; ++steps) {
        m_fixedAccumulator -= step;
        Time::BeginFixedStep();
        ForEachModule([this](EngineModule& m) { m.FixedStep(*this); });
        ForEachModule([this](EngineModule& m) { m.AfterFixedStep(*this); });
        m_lifecycle->RunFixedStep();
        m_routines->ResumeFixedStep();
        Time::EndFixedStep();
    }
    // More than a step left means the limit of 8 was hit. With a step of 0.02, a 0.5 frame runs
    // 0.16 and the other 0.34 is dropped, so later frames don't inherit the backlog.
    if (m_fixedAccumulator > step) {
        m_fixedAccumulator = 0.0;
    }
}

void App::Frame() {
    if (!m_started) {
        Start();
    }
    m_inFrame = true;
    double realtime;
    double delta;
    // Headless time is a running sum of fixed deltas, independent of how long a frame really
    // takes.
    if (m_options.headless) {
        delta = m_options.headlessFrameTime;
        realtime = m_virtualRealtime + delta;
        m_virtualRealtime = realtime;
    } else {
        const double now = SteadySeconds();
        delta = now - m_lastRealtime;
        m_lastRealtime = now;
        realtime = now - m_startRealtime;
    }
    const double frameStart = SteadySeconds();
    Time::BeginFrame(delta, realtime);
    ForEachModule([this](EngineModule& m) { m.PollInput(*this); });
    RunFixedSteps();
    m_lifecycle->RunStarts();
    m_lifecycle->RunFrame();
    m_routines->ResumeFrame();
    ForEachModule([this](EngineModule& m) { m.AfterRoutines(*this); });
    m_lifecycle->RunLateFrame();
    // Objects destroyed by this frame's code go before scenes change; the second pass below takes
    // those queued by the scene change, so that neither set reaches rendering.
    m_lifecycle->ProcessDestroyQueue();
    m_scenes->ProcessPending();
    m_lifecycle->ProcessDestroyQueue();
    m_lifecycle->RunBeforeRender();
    ForEachModule([this](EngineModule& m) { m.Render(*this); });
    m_routines->ResumeEndOfFrame();
    ForEachModule([this](EngineModule& m) { m.Present(*this); });
    ForEachModule([this](EngineModule& m) { m.EndFrame(*this); });
    m_inFrame = false;
    // Waits until the frame is complete, so quit callbacks see InFrame as false.
    if (m_quitRequested && !m_quitDelivered) {
        DeliverQuit();
    }
    PaceFrame(frameStart);
}

void App::PaceFrame(double frameStart) {
    const int target = Time::TargetFrameRate();
    if (m_options.headless || target <= 0) {
        return;
    }
    // At a target of 50 a frame has 0.02 seconds; if its work took 0.015, the remaining 0.005 is
    // slept. A frame that ran over doesn't sleep.
    const double remaining = 1.0 / target - (SteadySeconds() - frameStart);
    if (remaining > 0.0) {
        std::this_thread::sleep_for(std::chrono::duration<double>(remaining));
    }
}

int App::Run() {
    Start();
    std::uint64_t frames = 0;
    while (!m_quitRequested && (m_options.maxFrames == 0 || frames < m_options.maxFrames)) {
        Frame();
        ++frames;
    }
    // Frame has already delivered a quit requested inside it. This covers a run that ended at
    // maxFrames, or a quit requested during Start, when no frame runs.
    if (!m_quitDelivered) {
        DeliverQuit();
    }
    return m_exitCode;
}

void App::Quit(int exitCode) {
    m_quitRequested = true;
    // A later plain Quit() keeps an earlier failure code, while a later non-zero code replaces it.
    if (exitCode != 0) {
        m_exitCode = exitCode;
    }
}

void App::DeliverQuit() {
    m_quitDelivered = true;
    m_lifecycle->RunQuit();
    // Iterates over a copy, so a callback may add or remove notices; such changes don't affect
    // this delivery.
    const auto quit = m_notices.quit;
    for (const auto& callback : quit) {
        callback();
    }
}

void App::SetPaused(bool paused) {
    if (m_paused == paused) {
        return;
    }
    // Stored before anyone is told, so callbacks read the new state and a repeated call with the
    // same value stops at the check above.
    m_paused = paused;
    m_lifecycle->RunPause(paused);
    const auto pause = m_notices.pause;
    for (const auto& callback : pause) {
        callback(paused);
    }
}

void App::SetFocused(bool focused) {
    if (m_focused == focused) {
        return;
    }
    m_focused = focused;
    m_lifecycle->RunFocus(focused);
    const auto focus = m_notices.focus;
    for (const auto& callback : focus) {
        callback(focused);
    }
}

// Takes things down in dependency order: scenes and routines end while the modules still live,
// modules go in reverse order of creation, and hooks run once the modules are destroyed. The
// lifecycle, routines and scene manager are freed last, so the earlier steps can still use them.
void App::Shutdown() {
    m_shuttingDown = true;
    m_scenes->UnloadEverything();
    m_routines->StopEverything();
    for (auto it = m_modules.rbegin(); it != m_modules.rend(); ++it) {
        (*it)->OnAppShutdown(*this);
    }
    m_modules.clear();
    const auto hooks = m_shutdownHooks;
    for (const auto& hook : hooks) {
        hook();
    }
    Resources::Unload();
    Assets::ClearCache();
    m_scenes.reset();
    m_routines.reset();
    m_lifecycle.reset();
    g_current = nullptr;
}

} // namespace engine
