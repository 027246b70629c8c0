/*
 * Builds a temporary resource folder out of the build's data and a test's own scenes, and provides
 * the means to run a small app over it. AppResources fills the folder in its constructor and
 * SmallHarness points a harness at it, so the resources come first and the harness second.
 * SceneLoads and ActiveSceneName then ask the running app's scene manager, while
 * StepUntilOverNetwork alternates frames with waits for transfers.
 */
#include "tests/app/core/AppTestKit.h"

#include "engine/content/ContentSystem.h"

#include "engine/core/App.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

#include <algorithm>

namespace Pemlo::test {

namespace fs = std::filesystem;

namespace {
fs::path BuildData() {
    return fs::path(PEMLO_BUILD_DIR) / "data";
}
} // namespace

AppResources::AppResources(const std::map<std::string, std::string>& scenes, bool fullClipTable)
    : m_folder("pemlo-app-test") {
    const fs::path root = m_folder.Path();
    // Documents are copied (the resource list names files relative to the real folder, so a
    // linked file would not be found); the media folder is only read by name and is linked.
    fs::create_directory_symlink(BuildData() / "media", root / "media");
    for (const char* folder : {"templates", "anims", "localization"}) {
        fs::copy(BuildData() / folder, root / folder, fs::copy_options::recursive);
    }
    fs::copy_file(BuildData() / "layers.json", root / "layers.json");
    fs::create_directories(root / "assets");
    // The walk does not descend and copy_file reports an error for a directory, so this expects
    // the assets folder to hold plain files only.
    for (const auto& entry : fs::directory_iterator(BuildData() / "assets")) {
        const std::string name = entry.path().filename().string();
        // Left out because the short table is written under this same name below.
        if (name == "SO_AudioClips.json" && !fullClipTable) {
            continue;
        }
        fs::copy_file(entry.path(), root / "assets" / name);
    }
    if (!fullClipTable) {
        // Only the clips the shell plays itself; the full table decodes hundreds of clips.
        m_folder.Write("assets/SO_AudioClips.json", R"({
  "class": "Kavri::AudioManager::SO_AudioClips", "name": "SO_AudioClips",
  "fields": { "channelList": [ { "channelName": "BGM", "type": "SINGLE_SOURCE_LOOP" },
                               { "channelName": "SFX", "type": "MULTI_SOURCE" },
                               { "channelName": "VOICE", "type": "SINGLE_SOURCE_NO_LOOP" },
                               { "channelName": "SFX_LOOP", "type": "SINGLE_SOURCE_LOOP" } ],
              "clipList": [ { "name": "LOGO_SCREEN", "clip": "media/audio/LOGO_SCREEN.ogg",
                              "channel": "SFX" } ] } })");
    }
    // The build's own scenes are not copied: a test that wants a real one passes its text in the
    // map.
    fs::create_directories(root / "scenes");
    for (const auto& [name, document] : scenes) {
        WriteScene(name, document);
    }
}

void AppResources::WriteScene(const std::string& name, const std::string& document) const {
    m_folder.Write("scenes/" + name + ".json", document);
}

engine::testing::HarnessOptions SmallHarness(const AppResources& resources,
                                             const std::string& firstScene) {
    engine::testing::HarnessOptions options;
    options.resourceFolder = resources.Path();
    options.firstScene = firstScene;
    options.width = 320;
    options.height = 180;
    return options;
}

std::string EmptyScene() {
    return R"({ "objects": [ { "name": "Main Camera", "tag": "MainCamera",
  "transform": { "position": [0, 0, -10] },
  "components": [ { "class": "engine::Camera", "fields": { "m_orthographicSize": 5.4, "m_depth": -1 } } ] } ] })";
}

SceneLoads::SceneLoads() {
    // The callback holds `this`, so the id is kept for the destructor to unsubscribe with.
    m_id = engine::SceneManager::Get().AddSceneLoaded(
        [this](engine::Scene& scene, engine::LoadSceneMode) { m_loaded.push_back(scene.Name()); });
}

SceneLoads::~SceneLoads() {
    // Once the app is gone there is no subscription left to end, and the scene manager is not
    // asked for.
    if (engine::App::Current()) {
        engine::SceneManager::Get().RemoveSceneLoaded(m_id);
    }
}

int SceneLoads::Count(const std::string& name) const {
    return static_cast<int>(std::count(m_loaded.begin(), m_loaded.end(), name));
}

std::string ActiveSceneName() {
    engine::Scene* scene = engine::SceneManager::Get().ActiveScene();
    return scene ? scene->Name() : "";
}

bool StepUntilOverNetwork(engine::testing::Harness& harness, const std::function<bool()>& condition,
                          int maxFrames, int networkMs) {
    // The condition is tested before each frame, so one that already holds costs no frame. It is
    // called once more for the answer, so it should have no side effects: with maxFrames 3 and a
    // condition that stays false it runs four times.
    for (int i = 0; i < maxFrames && !condition(); ++i) {
        harness.Step();
        engine::ContentSystem::WaitForNetwork(networkMs);
    }
    return condition();
}

} // namespace Pemlo::test
