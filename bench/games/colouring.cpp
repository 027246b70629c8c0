// The colouring game's costs: the bucket fill on a 2048 x 2048 sheet with outlines (a large
// area and a small one, against a naive per-pixel queue fill in the same run), a fast brush
// stroke frame on such a sheet, and a typical frame of play (camera off: logic only).

#include "app/games/creative/colouring/ColoringGameManager.h"
#include "app/games/creative/colouring/ColoringSheet.h"
#include "app/games/creative/colouring/TextureFloodFill.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectQueries.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/Harness.h"
#include "games/GameTestKit.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <deque>
#include <vector>

namespace {

using Pemlo::ColoringGame::ColoringGameManager;
using Pemlo::ColoringGame::ColoringSheet;
using Pemlo::ColoringGame::EColoringTool;

constexpr int kSide = 2048;

// White paper with a square frame 6 pixels thick and a ring of radius 100 at the centre: the
// large area lies between them, the small one inside the ring.
std::vector<std::uint8_t> OutlinedSheet() {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(kSide) * kSide * 4, 255);
    const auto dark = [&](int x, int y) {
        std::uint8_t* p = &bytes[(static_cast<std::size_t>(y) * kSide + x) * 4];
        p[0] = 43, p[1] = 35, p[2] = 64;
    };
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const bool frame = (x >= 100 && x < 106) || (x >= 1942 && x < 1948) ||
                               (y >= 100 && y < 106) || (y >= 1942 && y < 1948);
            const double r = std::hypot(x - 1024.0, y - 1024.0);
            if (frame || (r >= 100.0 && r < 106.0)) {
                dark(x, y);
            }
        }
    }
    return bytes;
}

// The textbook fill: every pixel queued and tested on its own.
void NaiveQueueFill(std::vector<std::uint8_t>& bytes, int x0, int y0, engine::Color32 fill) {
    const std::uint8_t* s = &bytes[(static_cast<std::size_t>(y0) * kSide + x0) * 4];
    const int r = s[0], g = s[1], b = s[2];
    std::deque<std::pair<int, int>> queue{{x0, y0}};
    while (!queue.empty()) {
        auto [x, y] = queue.front();
        queue.pop_front();
        if (x < 0 || y < 0 || x >= kSide || y >= kSide) {
            continue;
        }
        std::uint8_t* p = &bytes[(static_cast<std::size_t>(y) * kSide + x) * 4];
        if (p[0] == fill.r && p[1] == fill.g && p[2] == fill.b && p[3] == fill.a) {
            continue;
        }
        const int dr = p[0] - r, dg = p[1] - g, db = p[2] - b;
        if (dr * dr + dg * dg + db * db > 4064) {
            continue;
        }
        p[0] = fill.r, p[1] = fill.g, p[2] = fill.b, p[3] = fill.a;
        queue.emplace_back(x + 1, y);
        queue.emplace_back(x - 1, y);
        queue.emplace_back(x, y + 1);
        queue.emplace_back(x, y - 1);
    }
}

// Alternates two fill colours so that every run fills the same area.
template <bool Naive>
void BM_BucketFill(benchmark::State& state) {
    std::vector<std::uint8_t> bytes = OutlinedSheet();
    const int x = static_cast<int>(state.range(0));
    const int y = static_cast<int>(state.range(1));
    const engine::Color32 colours[2] = {{255, 90, 95, 255}, {255, 255, 255, 255}};
    int turn = 0;
    for (auto _ : state) {
        const engine::Color32 fill = colours[turn++ & 1];
        if constexpr (Naive) {
            NaiveQueueFill(bytes, x, y, fill);
        } else {
            benchmark::DoNotOptimize(
                Pemlo::TextureFloodFill::FloodFillBytes(bytes, kSide, kSide, x, y, 0.25f, fill));
        }
    }
}
BENCHMARK(BM_BucketFill<false>)
    ->Name("BucketFill/span/large")
    ->Args({300, 300})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BucketFill<true>)
    ->Name("BucketFill/naive/large")
    ->Args({300, 300})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BucketFill<false>)
    ->Name("BucketFill/span/small")
    ->Args({1024, 1024})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BucketFill<true>)
    ->Name("BucketFill/naive/small")
    ->Args({1024, 1024})
    ->Unit(benchmark::kMillisecond);

// A fast brush stroke on a 2048 x 2048 sheet: 60 pixels a frame, back and forth.
void BM_BrushStrokeFrame(benchmark::State& state) {
    engine::testing::HarnessOptions options;
    options.width = 640;
    options.height = 360;
    engine::testing::Harness harness(options);
    auto* manager = harness.CreateObject("Manager")->AddComponent<ColoringGameManager>();
    auto picture = engine::Texture2D::Create(kSide, kSide, "bench_sheet");
    picture->LoadRawData(OutlinedSheet());
    engine::GameObject* object = harness.CreateObject("Sheet");
    object->AddComponent<engine::SpriteRenderer>()->SetSprite(engine::Sprite::Create(picture));
    object->AddComponent<engine::BoxCollider2D>();
    ColoringSheet* sheet = object->AddComponent<ColoringSheet>();
    manager->selectedTool = EColoringTool::BRUSH;
    manager->selectedColor = {255, 90, 95, 255};
    float x = 200.0f;
    float step = 60.0f;
    for (auto _ : state) {
        x += step;
        if (x > 1800.0f || x < 200.0f) {
            step = -step;
        }
        sheet->PaintAt({(x - kSide / 2.0f) / 100.0f, (1200.0f - kSide / 2.0f) / 100.0f});
    }
    benchmark::DoNotOptimize(sheet->coloringTexture()->PendingRect());
}
BENCHMARK(BM_BrushStrokeFrame)->Unit(benchmark::kMicrosecond);

// A typical frame of play: a finger painting across the open sheet.
void BM_ColouringPaintFrame(benchmark::State& state) {
    Pemlo::gametest::GameSession session(Pemlo::EMiniGame::COLORING);
    if (!session.EnterFromCarousel() ||
        !session.StepUntil([] { return ColoringGameManager::GetInstance()->AllLoaded(); })) {
        state.SkipWithError("the game did not open");
        return;
    }
    ColoringGameManager* manager = ColoringGameManager::GetInstance();
    manager->DisplaySelectedColoringSheet(0);
    session.Step(3);
    ColoringSheet* sheet = manager->OpenSheet();
    if (!sheet) {
        state.SkipWithError("no sheet opened");
        return;
    }
    const engine::Vector3 centre = sheet->GetGameObject().GetTransform().Position();
    engine::Vector2 at = Pemlo::gametest::GameSession::ScreenOf(centre);
    engine::Input::InjectTouch(engine::TouchPhase::Began, 0, at);
    session.Step(2);
    engine::Camera::Main()->SetEnabled(false);
    float direction = 1.0f;
    const float left = at.x - 200.0f, right = at.x + 200.0f;
    for (auto _ : state) {
        at.x += direction * 8.0f;
        if (at.x > right || at.x < left) {
            direction = -direction;
        }
        engine::Input::InjectTouch(engine::TouchPhase::Moved, 0, at);
        session.Step();
    }
}
BENCHMARK(BM_ColouringPaintFrame)->Unit(benchmark::kMicrosecond);

} // namespace
