// A menu canvas of 40 buttons (image and text label) in a grid, laid out and drawn each frame.

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

// Builds one menu and measures it at two depths: as whole application frames, and as canvas work
// alone, where UpdateCanvases, DrawOverlay and Sort are called by hand. MakeMenu gives every
// benchmark the same starting state, with one frame already run. The canvas work is timed both
// with the menu left alone and with its grid resized, which separates the steady cost from the
// cost of a new layout.
constexpr int kButtons = 40;

// Only for objects created with TransformKind::Rect. For a plain transform the cast gives null,
// and the result must not be dereferenced.
engine::RectTransform& RectOf(engine::GameObject& object) {
    return *dynamic_cast<engine::RectTransform*>(&object.GetTransform());
}

// The app is owned here, while grid is a plain pointer to an object in its scene, so use grid only
// while the app is alive.
struct Menu {
    std::unique_ptr<engine::App> app;
    engine::GameObject* grid = nullptr;
};

Menu MakeMenu() {
    Menu menu;
    engine::AppOptions options;
    options.headless = true;
    options.width = 1280;
    options.height = 720;
    menu.app = std::make_unique<engine::App>(options);
    menu.app->Start();
    engine::GameObject* eye = engine::GameObject::Create("Main Camera");
    eye->SetTag(engine::Camera::kMainCameraTag);
    eye->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    eye->AddComponent<engine::Camera>();

    engine::GameObject* canvas =
        engine::GameObject::Create("Menu", nullptr, engine::TransformKind::Rect);
    canvas->AddComponent<engine::Canvas>();
    auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
    scaler->SetScaleMode(engine::ScaleMode::ScaleWithScreenSize);
    // The window has the same 16:9 shape as this reference, so the scale is 1280 / 1920 = 2/3 and
    // a 300-unit cell is 200 pixels wide.
    scaler->SetReferenceResolution({1920, 1080});
    canvas->AddComponent<engine::GraphicRaycaster>();

    menu.grid =
        engine::GameObject::Create("Grid", &canvas->GetTransform(), engine::TransformKind::Rect);
    // Stretched over the whole canvas, less 80 units in each direction: a margin of 40 on every
    // side, leaving 1840 by 1000.
    RectOf(*menu.grid).SetLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-80, -80});
    auto* layout = menu.grid->AddComponent<engine::GridLayoutGroup>();
    layout->SetCellSize({300, 90});
    layout->SetSpacing({20, 20});
    layout->SetConstraint(engine::GridConstraint::FixedColumnCount);
    // Five columns make 40 buttons into 8 rows. The block is 5 * 300 + 4 * 20 = 1580 wide and 8 *
    // 90 + 7 * 20 = 860 high, so it fits the grid.
    layout->SetConstraintCount(5);
    layout->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    for (int i = 0; i < kButtons; ++i) {
        engine::GameObject* button = engine::GameObject::Create(
            "Button " + std::to_string(i), &menu.grid->GetTransform(), engine::TransformKind::Rect);
        button->AddComponent<engine::Image>()->SetColor({0.2f, 0.6f, 0.3f, 1.0f});
        button->AddComponent<engine::Button>();
        engine::GameObject* label = engine::GameObject::Create("Label", &button->GetTransform(),
                                                               engine::TransformKind::Rect);
        RectOf(*label).SetLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-10, -10});
        auto* text = label->AddComponent<engine::Text>();
        text->SetText("Game " + std::to_string(i + 1));
        text->SetFontSize(32);
        text->SetAlignment(engine::TextAnchor::MiddleCenter);
        // Keeps the label from catching pointer hits meant for the button under it.
        text->SetRaycastTarget(false);
    }
    // One untimed frame, so that first-time set-up and layout do not count in the benchmarks.
    menu.app->Frame();
    return menu;
}

// Whole frames: events, layout, canvas geometry and the software renderer's drawing.
void BM_MenuFrame(benchmark::State& state) {
    Menu menu = MakeMenu();
    for (auto _ : state) {
        menu.app->Frame();
    }
    state.counters["items"] = engine::RenderModule::Current()->LastFrameStats().items;
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMillisecond);

// The UI's own work per frame: layout of the canvas and its draw list, without rasterising.
// With `resize` the grid changes size every frame, so every button is placed again.
void RunCanvasWork(benchmark::State& state, bool resize) {
    Menu menu = MakeMenu();
    engine::UiModule& ui = *engine::UiModule::Current();
    engine::DrawList list;
    int frame = 0;
    for (auto _ : state) {
        if (resize) {
            // The width alternates between 1840 and 1839 units. A constant value would stop being
            // a change after the first pass, and there would be no new layout to time.
            RectOf(*menu.grid).SetSizeDelta({-80.0f - static_cast<float>(frame++ % 2), -80.0f});
        }
        ui.UpdateCanvases();
        // The list is reused between passes, so without this the items of earlier frames would
        // pile up in it.
        list.Clear();
        ui.DrawOverlay(list);
        list.Sort();
        benchmark::DoNotOptimize(list.Size());
    }
    state.counters["items"] = static_cast<double>(list.Size());
    // Counts buttons, 40 a pass, and not the draw items reported above.
    state.SetItemsProcessed(state.iterations() * kButtons);
}

// The baseline for the relayout figure: nothing in the menu changes between passes.
void BM_MenuCanvasStill(benchmark::State& state) {
    RunCanvasWork(state, false);
}
BENCHMARK(BM_MenuCanvasStill)->Unit(benchmark::kMicrosecond);

void BM_MenuCanvasRelayout(benchmark::State& state) {
    RunCanvasWork(state, true);
}
BENCHMARK(BM_MenuCanvasRelayout)->Unit(benchmark::kMicrosecond);

} // namespace
