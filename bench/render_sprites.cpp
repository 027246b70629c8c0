// Frames of 2,000 sprites at 1280x720 on SDL's software renderer (headless).

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>

namespace {

// Fills the view of one camera with overlapping sprites and times whole application frames.
// RunSprites does the work for both benchmarks, which differ only in the angle they pass, so the
// gap between their results is the price of turning. The scene is built before timing and not
// touched afterwards, so the frames all draw the same picture.
constexpr int kSprites = 2000;

// The clear edge is row 0 and column 0, 127 of the 4096 pixels. Apply comes after the last pixel
// write so that it covers the finished picture.
std::shared_ptr<engine::Texture2D> Picture(engine::Color32 color) {
    auto texture = engine::Texture2D::Create(64, 64, "bench");
    texture->Fill(color);
    // A transparent border so blending does real work.
    for (int i = 0; i < 64; ++i) {
        texture->SetPixel32(i, 0, engine::Color32(0, 0, 0, 0));
        texture->SetPixel32(0, i, engine::Color32(0, 0, 0, 0));
    }
    texture->Apply();
    return texture;
}

// turnedDegrees 0 keeps sprites upright (blitted); other angles go through triangles.
void RunSprites(benchmark::State& state, float turnedDegrees) {
    engine::AppOptions options;
    options.headless = true;
    options.width = 1280;
    options.height = 720;
    engine::App app(options);
    app.Start();
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag(engine::Camera::kMainCameraTag);
    // Set back to z = -10 so that the sprites, at z = 0, lie in front of the camera.
    cameraObject->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    cameraObject->AddComponent<engine::Camera>();

    // Four pictures shared by all the sprites, 500 each. The last has alpha 200, so its whole body
    // needs blending and not just its edge.
    const std::array<std::shared_ptr<engine::Sprite>, 4> sprites = {
        engine::Sprite::Create(Picture({255, 0, 0, 255})),
        engine::Sprite::Create(Picture({0, 255, 0, 255})),
        engine::Sprite::Create(Picture({0, 0, 255, 255})),
        engine::Sprite::Create(Picture({255, 255, 0, 200}))};
    for (int i = 0; i < kSprites; ++i) {
        engine::GameObject* object = engine::GameObject::Create("sprite");
        // A repeatable scatter without random numbers: sprite 30 takes slots 110 and 730 of 1000,
        // giving x = -6.63 and y = 2.208. The pattern repeats after 1000, so sprites i and i +
        // 1000 share a place and a picture but differ in sorting order.
        const float x = -8.5f + 17.0f * static_cast<float>((i * 37) % 1000) / 1000.0f;
        const float y = -4.8f + 9.6f * static_cast<float>((i * 91) % 1000) / 1000.0f;
        object->GetTransform().SetPosition({x, y, 0.0f});
        object->GetTransform().SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, turnedDegrees));
        auto* renderer = object->AddComponent<engine::SpriteRenderer>();
        renderer->SetSprite(sprites[static_cast<std::size_t>(i % 4)]);
        // 4 and 7 have no common factor, so every picture turns up in every sorting order and
        // textures are mixed within each layer.
        renderer->SetSortingOrder(i % 7);
    }
    for (auto _ : state) {
        app.Frame();
    }
    const auto& stats = engine::RenderModule::Current()->LastFrameStats();
    state.counters["items"] = stats.items;
    state.counters["batches"] = stats.batches;
    // kIsRate divides the iteration count by the measured time, which gives frames per second.
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_UprightSprites(benchmark::State& state) {
    RunSprites(state, 0.0f);
}
BENCHMARK(BM_UprightSprites)->Unit(benchmark::kMillisecond);

void BM_TurnedSprites(benchmark::State& state) {
    RunSprites(state, 30.0f);
}
BENCHMARK(BM_TurnedSprites)->Unit(benchmark::kMillisecond);

} // namespace
