#pragma once

#include "engine/testing/Harness.h"
#include "framework/events/EventManager.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Pemlo::test {

// The app's built-in resources (templates, assets, media of the build's data folder) with the
// test's own scenes beside them, so a test runs the real panels and assets over small scenes.
class AppResources {
public:
    // Scenes by name; each a scene document.
    explicit AppResources(const std::map<std::string, std::string>& scenes,
                          bool fullClipTable = false);
    const std::filesystem::path& Path() const { return m_folder.Path(); }
    void WriteScene(const std::string& name, const std::string& document) const;

private:
    engine::testing::TempFolder m_folder;
};

// A small headless window over the resources, starting in `firstScene`.
engine::testing::HarnessOptions SmallHarness(const AppResources& resources,
                                             const std::string& firstScene);

// A scene document with nothing in it but a camera.
std::string EmptyScene();

// Counts the events of one class (and keeps copies) through a persistent listener while it
// lives. Make it after the harness and drop it before.
template <typename E>
class Heard {
public:
    Heard() {
        Kavri::EventManager::AddDontDestroyListener(Kavri::GenericEventAction<E>::FromFunction(
            this, [this](const E& evt) { events.push_back(evt); }));
    }
    ~Heard() {
        Kavri::EventManager::RemoveDontDestroyListener(
            Kavri::GenericEventAction<E>::FromFunction(this, {}));
    }
    Heard(const Heard&) = delete;
    Heard& operator=(const Heard&) = delete;
    int count() const { return static_cast<int>(events.size()); }
    std::vector<E> events;
};

// Counts scene loads by name while it lives (make it after the harness, drop it before).
class SceneLoads {
public:
    SceneLoads();
    ~SceneLoads();
    SceneLoads(const SceneLoads&) = delete;
    SceneLoads& operator=(const SceneLoads&) = delete;
    int Count(const std::string& name) const;

private:
    int m_id = 0;
    std::vector<std::string> m_loaded;
};

// The name of the active scene, "" without one.
std::string ActiveSceneName();

// Steps frames until `condition` holds, letting loopback transfers run for up to `networkMs`
// between frames (headless frames take no time of their own). Answers whether it held within
// `maxFrames`.
bool StepUntilOverNetwork(engine::testing::Harness& harness, const std::function<bool()>& condition,
                          int maxFrames, int networkMs = 1);

} // namespace Pemlo::test
