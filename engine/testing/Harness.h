#pragma once

#include "engine/core/App.h"
#include "engine/testing/LogCapture.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace engine::testing {

struct HarnessOptions {
    // Built-in resources; empty: the build's data folder.
    std::filesystem::path resourceFolder;
    int width = 1280;
    int height = 720;
    std::uint32_t seed = 1;
    double frameTime = 1.0 / 60.0;
    // Runs the start-up phases (and loads this scene when set) on construction.
    bool start = true;
    std::string firstScene;
};

// A headless app with a temporary data folder, for tests. Log lines are captured.
class Harness {
public:
    explicit Harness(HarnessOptions options = {});
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    App& GetApp() { return *m_app; }
    LogCapture& Log() { return m_log; }
    const std::filesystem::path& DataFolder() const { return m_dataFolder; }

    GameObject* CreateObject(const std::string& name, Transform* parent = nullptr);
    bool LoadScene(const std::string& name);
    void Step(int frames = 1);
    // Steps until the condition holds; false when maxFrames passed first.
    [[nodiscard]] bool StepUntil(const std::function<bool()>& condition, int maxFrames = 600);
    // Steps frames covering at least `seconds` of (unscaled) time.
    void StepSeconds(double seconds);

private:
    LogCapture m_log;
    std::filesystem::path m_dataFolder;
    std::unique_ptr<App> m_app;
};

// A fresh empty folder under the system's temporary folder, removed with the object.
class TempFolder {
public:
    explicit TempFolder(const std::string& prefix = "pemlo-test");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& Path() const { return m_path; }
    // Writes a text file (creating folders) and returns its path.
    std::filesystem::path Write(const std::string& name, std::string_view contents) const;

private:
    std::filesystem::path m_path;
};

} // namespace engine::testing
