#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class EngineModule;
class Lifecycle;
class RoutineScheduler;
class SceneManager;
class FolderSource;

struct AppOptions {
    bool headless = false;
    int width = 1280;
    int height = 720;
    // Built-in resources (the data folder); empty: next to the executable, else the build's.
    std::filesystem::path resourceFolder;
    // Persistent data folder; empty: the default.
    std::filesystem::path dataFolder;
    // Loaded by Start after the before-scene-load phase; empty: none.
    std::string firstScene;
    std::uint32_t seed = 0;
    // Headless frames advance time by this step and never sleep.
    double headlessFrameTime = 1.0 / 60.0;
    // Run stops after this many frames (0: until quit).
    std::uint64_t maxFrames = 0;
};

// Notices the framework listens to, next to the component hooks.
struct AppNotices {
    std::vector<std::function<void(bool)>> pause;
    std::vector<std::function<void(bool)>> focus;
    std::vector<std::function<void()>> quit;
};

// One running app: the frame loop and everything it drives. One app exists at a time.
class App {
public:
    explicit App(AppOptions options);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    static App* Current();
    // The built-in data folder an app uses when its options name none.
    static std::filesystem::path BuiltinResourceFolder();
    static App& Require();

    // Runs the start-up phases and loads the first scene.
    void Start();
    // One frame in the order of the engine contract.
    void Frame();
    // Frames until quit (or maxFrames); returns the exit code.
    int Run();
    // Ends the frame loop after this frame; Run answers `exitCode` (non-zero: the run failed).
    void Quit(int exitCode = 0);
    bool QuitRequested() const { return m_quitRequested; }
    bool IsShuttingDown() const { return m_shuttingDown; }
    bool InFrame() const { return m_inFrame; }
    bool IsPaused() const { return m_paused; }
    bool HasFocus() const { return m_focused; }
    // From the window and device events (and tests).
    void SetPaused(bool paused);
    void SetFocused(bool focused);

    const AppOptions& Options() const { return m_options; }
    AppNotices& Notices() { return m_notices; }
    Lifecycle& GetLifecycle() { return *m_lifecycle; }
    RoutineScheduler& Routines() { return *m_routines; }
    SceneManager& Scenes() { return *m_scenes; }
    const FolderSource& BuiltinResources() const { return *m_resources; }
    std::shared_ptr<FolderSource> BuiltinResourcesShared() const { return m_resources; }

    template <typename T>
    T* Module() const {
        for (const auto& module : m_modules) {
            if (auto* match = dynamic_cast<T*>(module.get())) {
                return match;
            }
        }
        return nullptr;
    }

    // Called by App's destructor after every scene is gone; lets modules reset process state.
    void AddShutdownHook(std::function<void()> hook) { m_shutdownHooks.push_back(std::move(hook)); }

private:
    void RunFixedSteps();
    void PaceFrame(double frameStart);
    void Shutdown();
    void DeliverQuit();
    template <typename Fn>
    void ForEachModule(Fn&& fn);

    AppOptions m_options;
    AppNotices m_notices;
    std::unique_ptr<Lifecycle> m_lifecycle;
    std::unique_ptr<RoutineScheduler> m_routines;
    std::unique_ptr<SceneManager> m_scenes;
    std::shared_ptr<FolderSource> m_resources;
    std::vector<std::unique_ptr<EngineModule>> m_modules;
    std::vector<std::function<void()>> m_shutdownHooks;
    double m_fixedAccumulator = 0.0;
    double m_lastRealtime = 0.0;
    double m_startRealtime = 0.0;
    double m_virtualRealtime = 0.0;
    bool m_started = false;
    bool m_quitRequested = false;
    int m_exitCode = 0;
    bool m_quitDelivered = false;
    bool m_shuttingDown = false;
    bool m_inFrame = false;
    bool m_paused = false;
    bool m_focused = true;
};

} // namespace engine
