/*
 * Gives render tests a headless app, plain coloured sprites and ways to read back what was drawn.
 * RenderFixture starts a harness with a main camera for each test, and the Make helpers add
 * objects to that running app. Frame advances the app and captures the screen; At and the counting
 * helpers turn the capture into values to compare. The app must be running before objects are made
 * or a frame is taken, since the helpers work on the engine's current state.
 */
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Color32.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <filesystem>
#include <memory>
#include <string>

namespace engine::rendertest {

inline constexpr Color32 kRed{255, 0, 0, 255};
inline constexpr Color32 kGreen{0, 255, 0, 255};
inline constexpr Color32 kBlue{0, 0, 255, 255};
inline constexpr Color32 kWhite{255, 255, 255, 255};
inline constexpr Color32 kBlack{0, 0, 0, 255};

// Readable in assertion messages.
inline std::string Rgba(Color32 c) {
    // Two hex digits per channel, so kRed reads #FF0000FF.
    return fmt::format("#{:02X}{:02X}{:02X}{:02X}", c.r, c.g, c.b, c.a);
}

inline std::shared_ptr<Texture2D> SolidTexture(int width, int height, Color32 color) {
    auto texture = Texture2D::Create(width, height, "Solid");
    texture->Fill(color);
    // Painting on the texture later needs another Apply before the change is drawn.
    texture->Apply();
    return texture;
}

// A headless app with a black-clearing main camera of size 5 at z = -10.
class RenderFixture : public ::testing::Test {
protected:
    void StartApp(int width = 1024, int height = 768, std::filesystem::path resources = {}) {
        testing::HarnessOptions options;
        options.width = width;
        options.height = height;
        options.resourceFolder = std::move(resources);
        // Assignment builds the new harness before destroying the old one, so a test that restarts
        // the app must reset m_harness first.
        m_harness = std::make_unique<testing::Harness>(options);
        m_camera = MakeCamera("Main Camera", 0.0f);
        m_camera->GetGameObject().SetTag(Camera::kMainCameraTag);
    }
    void SetUp() override { StartApp(); }
    void TearDown() override { m_harness.reset(); }

    // The camera looks from z = -10 at sprites around z = 0, so a smaller z is nearer. The caller
    // gets a plain pointer and does not own the camera.
    Camera* MakeCamera(const std::string& name, float depth) {
        GameObject* object = GameObject::Create(name);
        object->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        auto* camera = object->AddComponent<Camera>();
        camera->SetDepth(depth);
        camera->SetBackgroundColor(Color::Black());
        return camera;
    }

    // A sprite of `units` world units square (100 pixels per unit).
    SpriteRenderer* MakeSprite(const std::string& name, Color32 color, Vector3 position,
                               float units = 1.0f) {
        // The cast drops any part of a pixel: 2 units give 200 pixels, and less than 0.01 units
        // gives none.
        const int pixels = static_cast<int>(units * 100.0f);
        GameObject* object = GameObject::Create(name);
        object->GetTransform().SetPosition(position);
        auto* renderer = object->AddComponent<SpriteRenderer>();
        renderer->SetSprite(Sprite::Create(SolidTexture(pixels, pixels, color)));
        return renderer;
    }

    RenderModule& Module() { return *RenderModule::Current(); }

    // The step comes first so that changes made since the last frame are in the captured picture.
    std::shared_ptr<Texture2D> Frame() {
        m_harness->Step();
        return Module().CaptureScreen();
    }

    // The screen pixel under a world point of the main camera.
    static Color32 At(const Texture2D& shot, const Camera& camera, Vector3 world) {
        // Screen coordinates are cut to whole pixels. At 1024x768, world x = 0.7 gives 512 + 53.76
        // and so column 565. The point must lie on the screen.
        const Vector3 screen = camera.WorldToScreenPoint(world);
        return shot.GetPixel32(static_cast<int>(screen.x), static_cast<int>(screen.y));
    }

    // How many pixels of one row are `color`.
    static int CountInRow(const Texture2D& shot, int y, Color32 color) {
        // Only exact matches count, so a blended edge pixel is left out; callers allow a small
        // margin.
        int count = 0;
        for (int x = 0; x < shot.Width(); ++x) {
            count += shot.GetPixel32(x, y) == color ? 1 : 0;
        }
        return count;
    }

    static int CountInColumn(const Texture2D& shot, int x, Color32 color) {
        int count = 0;
        for (int y = 0; y < shot.Height(); ++y) {
            count += shot.GetPixel32(x, y) == color ? 1 : 0;
        }
        return count;
    }

    std::unique_ptr<testing::Harness> m_harness;
    Ref<Camera> m_camera;
};

} // namespace engine::rendertest
