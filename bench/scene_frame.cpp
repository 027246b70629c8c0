// Whole headless frames of the demo scenes at 1280x720, as the app runs them with --headless.
// With PEMLO_SCENE_SHOT_DIR set, the last frame of each scene is written there as <scene>.png,
// which bench/compare_scenes.py compares between two builds to show the look did not change.
#include "engine/core/Log.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/Harness.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Frames before timing starts: the scenes' entrance tweens settle in this time.
constexpr int kSettleFrames = 90;

void WriteShot(const std::string& scene) {
    const char* folder = std::getenv("PEMLO_SCENE_SHOT_DIR");
    if (!folder || !*folder) {
        return;
    }
    const auto shot = engine::RenderModule::Current()->CaptureScreen();
    if (!shot) {
        return;
    }
    const std::vector<std::uint8_t> png = shot->EncodeToPng();
    std::filesystem::create_directories(folder);
    std::ofstream(std::filesystem::path(folder) / (scene + ".png"), std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

void RunScene(benchmark::State& state, const std::string& scene) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    engine::testing::HarnessOptions options;
    options.firstScene = scene;
    engine::testing::Harness harness(options);
    harness.Step(kSettleFrames);
    // The capture is taken at a fixed frame, so two builds compare the same moment.
    WriteShot(scene);
    for (auto _ : state) {
        harness.Step();
    }
    const auto& stats = engine::RenderModule::Current()->LastFrameStats();
    state.counters["items"] = stats.items;
    state.counters["batches"] = stats.batches;
}

void BM_DemoUiFrame(benchmark::State& state) {
    RunScene(state, "Demo_UI");
}
BENCHMARK(BM_DemoUiFrame)->Unit(benchmark::kMillisecond);

void BM_DemoFrameworkFrame(benchmark::State& state) {
    RunScene(state, "Demo_Framework");
}
BENCHMARK(BM_DemoFrameworkFrame)->Unit(benchmark::kMillisecond);

} // namespace
