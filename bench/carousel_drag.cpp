// The main menu at 1280x720: the carousel's own logic for one frame of a drag (finger 0
// moving, 16 panels placed and scaled), and whole headless frames with the software renderer.
// With PEMLO_SCENE_SHOT_DIR set, a frame of the menu is written there as Scene_MainMenu.png.
#include "app/core/carousel/CarouselScrollHandler.h"
#include "engine/core/Log.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/Harness.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

engine::testing::HarnessOptions MenuOptions() {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    engine::testing::HarnessOptions options;
    options.firstScene = "Scene_MainMenu";
    options.width = 1280;
    options.height = 720;
    return options;
}

void BM_CarouselDragLogic(benchmark::State& state) {
    engine::testing::Harness harness(MenuOptions());
    harness.Step(30);
    Pemlo::CarouselScrollHandler* carousel = Pemlo::CarouselScrollHandler::GetInstance();
    if (!carousel || carousel->panelCount() == 0) {
        state.SkipWithError("the main menu has no carousel panels");
        return;
    }
    engine::Touch touch;
    touch.position = {640.0f, 360.0f};
    touch.phase = engine::TouchPhase::Began;
    carousel->StepDrag(&touch, kFrame);
    touch.phase = engine::TouchPhase::Moved;
    float direction = 1.0f;
    for (auto _ : state) {
        // Back and forth within the screen, so the drag never ends.
        touch.position.x += direction * 7.0f;
        if (touch.position.x > 1200.0f || touch.position.x < 80.0f) {
            direction = -direction;
        }
        carousel->StepDrag(&touch, kFrame);
    }
    benchmark::DoNotOptimize(carousel->isDragging());
}
BENCHMARK(BM_CarouselDragLogic)->Unit(benchmark::kMicrosecond);

void BM_MainMenuFrame(benchmark::State& state) {
    engine::testing::Harness harness(MenuOptions());
    harness.Step(90);
    if (const char* folder = std::getenv("PEMLO_SCENE_SHOT_DIR"); folder && *folder) {
        if (const auto shot = engine::RenderModule::Current()->CaptureScreen()) {
            const std::vector<std::uint8_t> png = shot->EncodeToPng();
            std::filesystem::create_directories(folder);
            std::ofstream(std::filesystem::path(folder) / "Scene_MainMenu.png", std::ios::binary)
                .write(reinterpret_cast<const char*>(png.data()),
                       static_cast<std::streamsize>(png.size()));
        }
    }
    for (auto _ : state) {
        harness.Step();
    }
}
BENCHMARK(BM_MainMenuFrame)->Unit(benchmark::kMillisecond);

} // namespace
