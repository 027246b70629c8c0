/*
 * Appends start-up timings to the file named in the settings. Install adds the component to the
 * persistent scene, where it outlives scene changes, and OnFrame then writes two lines, each once:
 * one for the first frame and one for the awaited scene with peak memory. Both times come from the
 * same steady clock, so they can be subtracted.
 */
#include "app/core/diagnostics/StartupReport.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Settings.h"
#include "engine/core/Startup.h"
#include "engine/core/Time.h"

#include <fmt/format.h>

#include <chrono>
#include <fstream>

namespace Pemlo {

ENGINE_REGISTER(StartupReport)

namespace {

std::int64_t MonotonicNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Peak resident memory in KiB (VmHWM), 0 when it cannot be read.
long PeakResidentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            // Skips the six characters of the key; stol passes over the blanks and stops at the
            // unit, so "VmHWM:   51234 kB" gives 51234.
            return std::stol(line.substr(6));
        }
    }
    return 0;
}

ENGINE_STARTUP_HOOK(engine::StartupPhase::AfterSceneLoad, "Pemlo::StartupReport",
                    StartupReport::Install)

} // namespace

void StartupReport::Install() {
    const std::string path = engine::Settings::Get(kReportSetting);
    if (path.empty()) {
        return;
    }
    auto object = std::make_unique<engine::GameObject>("StartupReport");
    // Taken before the move, because the scene owns the object afterwards.
    engine::GameObject* raw = object.get();
    engine::SceneManager::Get().PersistentScene().AddRoot(std::move(object));
    StartupReport* report = raw->AddComponent<StartupReport>();
    report->m_path = path;
    report->m_untilScene = engine::Settings::Get(kUntilSceneSetting, "Scene_StartPage");
}

void StartupReport::Write(const std::string& line) const {
    // Append mode keeps earlier lines, and closing the file on return puts each line out before a
    // possible Quit.
    std::ofstream out(m_path, std::ios::app);
    out << line << '\n';
}

// Frame n's OnFrame runs after frame n-1 was presented.
void StartupReport::OnFrame() {
    engine::Component::OnFrame();
    const std::int64_t now = MonotonicNanoseconds();
    if (!m_firstFrameWritten && engine::Time::FrameCount() >= 1) {
        m_firstFrameWritten = true;
        Write(fmt::format("first_frame {}", now));
    }
    const engine::Scene* active = engine::SceneManager::Get().ActiveScene();
    if (m_sceneWritten || active == nullptr || active->Name() != m_untilScene) {
        return;
    }
    // The scene took its first frame (started components) in the frame before this one.
    if (m_sceneFrame == 0) {
        // Zero stands for not seen yet. If the scene is first seen active in frame 120, its line
        // is written in frame 121.
        m_sceneFrame = engine::Time::FrameCount();
        return;
    }
    if (engine::Time::FrameCount() <= m_sceneFrame) {
        return;
    }
    m_sceneWritten = true;
    Write(fmt::format("scene {} {} {}", m_untilScene, now, PeakResidentKiB()));
    if (engine::Settings::GetBool(kQuitSetting, false)) {
        engine::App::Current()->Quit();
    }
}

} // namespace Pemlo
