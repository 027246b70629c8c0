/*
 * Runs a headless App for tests against a throwaway data folder and advances it frame by frame.
 * The Harness constructor creates the folder, copies its options into AppOptions, builds the App
 * and starts it if asked. The stepping methods then drive App::Frame, and the destructor takes
 * down the app before its folder. TempFolder offers the same kind of unique folder without an app.
 */
#include "engine/testing/Harness.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Settings.h"
#include "engine/services/DataFolder.h"

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <random>
#include <unistd.h>

namespace engine::testing {
namespace {

std::filesystem::path MakeTempFolder(const std::string& prefix) {
    // The process id keeps names apart between processes, and the atomic counter keeps them apart
    // between threads of one process.
    static std::atomic<int> counter{0};
    std::error_code ec;
    auto base = std::filesystem::temp_directory_path(ec);
    if (ec) {
        base = "/tmp";
    }
    for (;;) {
        auto path =
            base / (prefix + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // True only when the directory was newly created, so a leftover folder with the same name
        // is passed over for the next counter value.
        if (std::filesystem::create_directories(path, ec)) {
            return path;
        }
    }
}

} // namespace

TempFolder::TempFolder(const std::string& prefix) : m_path(MakeTempFolder(prefix)) {}

TempFolder::~TempFolder() {
    // The error_code overload reports a failed removal without throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

std::filesystem::path TempFolder::Write(const std::string& name, std::string_view contents) const {
    const auto path = m_path / name;
    // `name` may hold subfolders, as in "a/b.txt".
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
    return path;
}

Harness::Harness(HarnessOptions options) : m_dataFolder(MakeTempFolder("pemlo-data")) {
    AppOptions app;
    app.headless = true;
    app.width = options.width;
    app.height = options.height;
    app.resourceFolder = options.resourceFolder;
    app.dataFolder = m_dataFolder;
    app.seed = options.seed;
    app.headlessFrameTime = options.frameTime;
    app.firstScene = options.firstScene;
    m_app = std::make_unique<App>(app);
    if (options.start) {
        m_app->Start();
    }
}

Harness::~Harness() {
    // Reset explicitly, because members are destroyed after this body, when the data folder would
    // already be gone.
    m_app.reset();
    ResetPersistentDataPath();
    std::error_code ec;
    std::filesystem::remove_all(m_dataFolder, ec);
}

GameObject* Harness::CreateObject(const std::string& name, Transform* parent) {
    return GameObject::Create(name, parent);
}

bool Harness::LoadScene(const std::string& name) {
    return m_app->Scenes().LoadScene(name);
}

void Harness::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        m_app->Frame();
    }
}

bool Harness::StepUntil(const std::function<bool()>& condition, int maxFrames) {
    // Tested before each frame, so a condition that already holds costs no frame; the check after
    // the loop covers the last frame.
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) {
            return true;
        }
        m_app->Frame();
    }
    return condition();
}

void Harness::StepSeconds(double seconds) {
    const double step = m_app->Options().headlessFrameTime;
    // Rounds up, but by slightly less than one so that floating-point noise adds no frame: with a
    // 1/60 step, 0.5 s gives 30 frames and 0.51 s (30.6) gives 31.
    const int frames = static_cast<int>(seconds / step + 0.999999);
    Step(frames);
}

} // namespace engine::testing
