// The main menu at 1280x720: the carousel's own logic for one frame of a drag (finger 0
// moving, 16 panels placed and scaled), and whole headless frames with the software renderer.
// With PEMLO_SCENE_SHOT_DIR set, a frame of the menu is written there as Scene_MainMenu.png.
#include "app/core/carousel/CarouselScrollHandler.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/Harness.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The app as it starts (the base scene's chain runs to the start page), then the main menu, so
// that no connectivity notice covers it.
std::unique_ptr<engine::testing::Harness> OpenMainMenu() {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    engine::testing::HarnessOptions options;
    options.firstScene = "Scene_Base";
    options.width = 1280;
    options.height = 720;
    auto harness = std::make_unique<engine::testing::Harness>(options);
    (void)harness->StepUntil(
        [] {
            return engine::SceneManager::Get().ActiveScene() &&
                   engine::SceneManager::Get().ActiveScene()->Name() == "Scene_StartPage";
        },
        1200);
    harness->LoadScene("Scene_MainMenu");
    harness->Step(90);
    return harness;
}

void BM_CarouselDragLogic(benchmark::State& state) {
    auto harness = OpenMainMenu();
    Pemlo::CarouselScrollHandler* carousel = Pemlo::CarouselScrollHandler::GetInstance();
    if (!carousel || carousel->panelCount() == 0) {
        state.SkipWithError("the main menu has no carousel panels");
        return;
    }
    engine::Touch touch;
    touch.position = {640.0f, 360.0f};
    touch.phase = engine::TouchPhase::Began;
    carousel->StepDrag(&touch, kFrame);
    if (!carousel->isDragging()) {
        state.SkipWithError("the carousel does not take the touch (a panel or menu is open)");
        return;
    }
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
    auto harness = OpenMainMenu();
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
        harness->Step();
    }
}
BENCHMARK(BM_MainMenuFrame)->Unit(benchmark::kMillisecond);

} // namespace
