/*
 * Checks how cameras convert between world, viewport and screen positions, which camera draws
 * when, and how pixels are read back. Tests place coloured sprites at known world points, render a
 * frame, and compare single pixels with the colour expected there. Mapping tests run at several
 * screen sizes, with expected values computed from half the view height. Screen and texture
 * coordinates both start at the bottom left, and several tests exist to hold that convention
 * through render textures, screen capture and PNG.
 */
#include "RenderTestKit.h"

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Settings.h"
#include "engine/render/RenderTexture.h"

namespace engine::rendertest {
namespace {

struct ScreenCase {
    int width;
    int height;
};

class CameraMappingTest : public RenderFixture, public ::testing::WithParamInterface<ScreenCase> {
protected:
    // Each size starts its own app, so the expected values must be derived from GetParam() and not
    // from fixed pixels.
    void SetUp() override { StartApp(GetParam().width, GetParam().height); }
};

TEST_P(CameraMappingTest, WorldAndScreenPointsMapBothWays) {
    const auto [w, h] = GetParam();
    m_camera->SetOrthographicSize(4.0f);
    m_camera->GetTransform().SetPosition({1.0f, -2.0f, -10.0f});
    // The orthographic size is half the view height, so 8 units fill the screen: at 1920x1080 one
    // unit is 135 pixels.
    const float k = h / 8.0f;
    EXPECT_EQ(m_camera->PixelWidth(), w);
    EXPECT_EQ(m_camera->PixelHeight(), h);
    EXPECT_FLOAT_EQ(m_camera->Aspect(), static_cast<float>(w) / h);
    EXPECT_FLOAT_EQ(m_camera->PixelsPerUnit(), k);

    // The point is 2 units right of and 3 above the camera. At 1920x1080 that gives x 960 + 270 =
    // 1230 and y 540 + 405 = 945.
    const Vector3 screen = m_camera->WorldToScreenPoint({3.0f, 1.0f, 0.0f});
    EXPECT_NEAR(screen.x, w / 2.0f + 2.0f * k, 1e-3f);
    EXPECT_NEAR(screen.y, h / 2.0f + 3.0f * k, 1e-3f);
    EXPECT_NEAR(screen.z, 10.0f, 1e-5f) << "distance along the view axis";

    // The z passed in is the distance from the camera, so 10 lands on the plane z 0. At 1920x1080
    // the corner is at x 1 - 960 / 135, about -6.11.
    const Vector3 world = m_camera->ScreenToWorldPoint({0.0f, 0.0f, 10.0f});
    EXPECT_NEAR(world.x, 1.0f - (w / 2.0f) / k, 1e-3f);
    EXPECT_NEAR(world.y, -2.0f - 4.0f, 1e-3f) << "the bottom edge is size units below";
    EXPECT_NEAR(world.z, 0.0f, 1e-5f);

    // Viewport coordinates run from 0 to 1: the camera's own x gives 0.5, and 4 units above it is
    // the top edge, 1.
    const Vector3 viewport = m_camera->WorldToViewportPoint({1.0f, 2.0f, 0.0f});
    EXPECT_NEAR(viewport.x, 0.5f, 1e-5f);
    EXPECT_NEAR(viewport.y, 1.0f, 1e-5f);
}

TEST_P(CameraMappingTest, DrawnSpriteLandsWhereTheMappingSays) {
    m_camera->SetOrthographicSize(3.0f);
    m_camera->GetTransform().SetPosition({-1.0f, 0.5f, -10.0f});
    MakeSprite("marker", kRed, {1.0f, 1.5f, 0.0f}, 0.5f);
    auto shot = Frame();
    const Vector3 centre = m_camera->WorldToScreenPoint({1.0f, 1.5f, 0.0f});
    // Half the side of the 0.5 unit sprite in pixels. At 1080 high the view is 6 units tall, so
    // this is 0.25 * 180 = 45.
    const float half = 0.25f * m_camera->PixelsPerUnit();
    EXPECT_EQ(Rgba(shot->GetPixel32(static_cast<int>(centre.x), static_cast<int>(centre.y))),
              Rgba(kRed));
    // Samples 3 pixels beyond the edge, leaving room for rounding where the sprite ends.
    EXPECT_EQ(
        Rgba(shot->GetPixel32(static_cast<int>(centre.x + half + 3), static_cast<int>(centre.y))),
        Rgba(kBlack));
    EXPECT_EQ(
        Rgba(shot->GetPixel32(static_cast<int>(centre.x), static_cast<int>(centre.y - half - 3))),
        Rgba(kBlack));
    // The width of the red run checks the scale, which the single samples above cannot do.
    EXPECT_NEAR(CountInRow(*shot, static_cast<int>(centre.y), kRed), 2.0f * half, 2.0f);
}

INSTANTIATE_TEST_SUITE_P(Render, CameraMappingTest,
                         ::testing::Values(ScreenCase{1920, 1080}, ScreenCase{2048, 1536},
                                           ScreenCase{2160, 1080}, ScreenCase{1024, 768}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

using CameraTest = RenderFixture;

TEST_F(CameraTest, MainCameraIsTheEnabledOneTaggedMainCamera) {
    EXPECT_EQ(Camera::Main(), m_camera.Get());
    Camera* other = MakeCamera("Other", 1.0f);
    EXPECT_EQ(Camera::Main(), m_camera.Get());
    m_camera->SetEnabled(false);
    // There is no fallback to another enabled camera: Other is running but has no tag yet.
    EXPECT_EQ(Camera::Main(), nullptr);
    other->GetGameObject().SetTag(Camera::kMainCameraTag);
    EXPECT_EQ(Camera::Main(), other);
}

TEST_F(CameraTest, CamerasDrawByDepthAndDepthOnlyKeepsWhatIsBelow) {
    // A UI-style camera made at run time: depth only, sees the UI layer alone.
    const int ui = Layers::NameToLayer("UI");
    Camera* overlay = MakeCamera("UICamera", 10.0f);
    overlay->SetClearFlags(CameraClearFlags::DepthOnly);
    overlay->SetCullingLayers({"UI"});
    overlay->SetNearClipPlane(0.0f);
    overlay->SetFarClipPlane(100.0f);
    // The two masks do not overlap, so each sprite is drawn by exactly one of these cameras.
    m_camera->SetCullingMask(LayerMask{~(1u << ui)});

    MakeSprite("world", kRed, {-1.0f, 0.0f, 0.0f}, 2.0f);
    SpriteRenderer* button = MakeSprite("button", kBlue, {1.0f, 0.0f, 0.0f}, 1.0f);
    // An order far below the world sprite's, to show that camera depth is settled before sorting
    // order.
    button->SetSortingOrder(-100);
    button->GetGameObject().SetLayer(ui);

    auto shot = Frame();
    EXPECT_EQ(Rgba(At(*shot, *m_camera, {-1.5f, 0.0f, 0.0f})), Rgba(kRed)) << "kept below";
    EXPECT_EQ(Rgba(At(*shot, *m_camera, {0.75f, 0.0f, 0.0f})), Rgba(kBlue))
        << "the later camera draws over, whatever the order";

    // The overlay now draws before the main camera, whose clear wipes the button. The main camera
    // cannot draw it again because its mask leaves out the UI layer.
    overlay->SetDepth(-10.0f);
    shot = Frame();
    EXPECT_EQ(Rgba(At(*shot, *m_camera, {0.75f, 0.0f, 0.0f})), Rgba(kBlack))
        << "drawn first, then cleared by the main camera";
}

TEST_F(CameraTest, ClipPlanesCullByDistanceAlongTheViewAxis) {
    m_camera->SetNearClipPlane(5.0f);
    m_camera->SetFarClipPlane(20.0f);
    // From a camera at z -10 the three sprites are 4, 15 and 21 units away, so only the middle one
    // is between 5 and 20.
    MakeSprite("too near", kRed, {-2.0f, 0.0f, -6.0f});
    MakeSprite("inside", kGreen, {0.0f, 0.0f, 5.0f});
    MakeSprite("too far", kBlue, {2.0f, 0.0f, 11.0f});
    auto shot = Frame();
    EXPECT_EQ(Rgba(At(*shot, *m_camera, {-2.0f, 0.0f, 0.0f})), Rgba(kBlack));
    EXPECT_EQ(Rgba(At(*shot, *m_camera, {0.0f, 0.0f, 0.0f})), Rgba(kGreen));
    EXPECT_EQ(Rgba(At(*shot, *m_camera, {2.0f, 0.0f, 0.0f})), Rgba(kBlack));
}

TEST_F(CameraTest, ViewportRectLimitsDrawingAndMapping) {
    m_camera->SetViewportRect(Rect(0.5f, 0.0f, 0.5f, 1.0f));
    m_camera->SetBackgroundColor(Color::Green());
    // Larger than the view, so a black pixel on the left can only mean that drawing stopped at the
    // viewport's edge.
    MakeSprite("big", kRed, {0.0f, 0.0f, 0.0f}, 30.0f);
    auto shot = Frame();
    EXPECT_EQ(m_camera->PixelWidth(), 512);
    // The background is green, so black here also shows that the clear is limited to the viewport.
    EXPECT_EQ(Rgba(shot->GetPixel32(100, 384)), Rgba(kBlack)) << "left half untouched";
    EXPECT_EQ(Rgba(shot->GetPixel32(700, 384)), Rgba(kRed));
    const Vector3 centre = m_camera->WorldToScreenPoint({0.0f, 0.0f, 0.0f});
    // The viewport starts at pixel 512 and is 512 wide, which puts its centre at 512 + 256 = 768
    // of the full screen.
    EXPECT_NEAR(centre.x, 768.0f, 1e-3f);
}

TEST_F(CameraTest, RenderTextureHoldsTheViewBottomLeftFirst) {
    auto target = RenderTexture::Create(128, 96);
    ASSERT_TRUE(target);
    Camera* offscreen = MakeCamera("Offscreen", -5.0f);
    offscreen->SetTargetTexture(target);
    offscreen->SetOrthographicSize(1.0f);
    // Red in the bottom-left quarter of what the camera sees, blue on top.
    MakeSprite("bottom-left", kRed, {-0.5f, -0.5f, 0.0f}, 1.0f);
    // The view is 2 units high on 96 pixels, or 48 per unit. Red covers x 16 to 64 and y 0 to 48,
    // blue x 52 to 76 and y 72 to 96, so the sampled pixels are well inside.
    MakeSprite("top", kBlue, {0.0f, 0.75f, 0.0f}, 0.5f);

    EXPECT_EQ(offscreen->PixelHeight(), 96);
    offscreen->Render();
    auto copy = Texture2D::Create(128, 96);
    ASSERT_TRUE(target->ReadPixels({0, 0, 128, 96}, *copy, 0, 0));
    EXPECT_EQ(Rgba(copy->GetPixel32(20, 20)), Rgba(kRed));
    EXPECT_EQ(Rgba(copy->GetPixel32(64, 84)), Rgba(kBlue));
    EXPECT_EQ(Rgba(copy->GetPixel32(100, 20)), Rgba(kBlack));

    // The target drawn as a sprite (10 x 7.5 units) keeps its orientation.
    m_camera->SetCullingMask(LayerMask{1u << 31});
    auto* screenSprite = GameObject::Create("view")->AddComponent<SpriteRenderer>();
    // Layer 31 is all the main camera's mask now allows, so the red and blue it shows can only
    // come from the texture.
    screenSprite->GetGameObject().SetLayer(31);
    screenSprite->SetSprite(Sprite::Create(target, 12.8f));
    auto shot = Frame();
    // Turns a pixel of the target into the world point where the sprite shows it: (64, 84) becomes
    // (0, 2.8125).
    const auto worldOf = [](float px, float py) {
        return Vector3(-5.0f + 10.0f * px / 128.0f, -3.75f + 7.5f * py / 96.0f, 0.0f);
    };
    EXPECT_EQ(Rgba(At(*shot, *m_camera, worldOf(20, 20))), Rgba(kRed));
    EXPECT_EQ(Rgba(At(*shot, *m_camera, worldOf(64, 84))), Rgba(kBlue));
    EXPECT_EQ(Rgba(At(*shot, *m_camera, worldOf(100, 20))), Rgba(kBlack));
}

TEST_F(CameraTest, ReadPixelsUsesTheActiveRenderTexture) {
    auto target = RenderTexture::Create(64, 64);
    Camera* offscreen = MakeCamera("Offscreen", -5.0f);
    offscreen->SetTargetTexture(target);
    offscreen->SetBackgroundColor(Color::Green());
    offscreen->Render();
    // Texture2D::ReadPixels has no source argument; the active render texture decides where it
    // reads.
    RenderTexture::SetActive(target);
    auto copy = Texture2D::Create(8, 8);
    ASSERT_TRUE(copy->ReadPixels({10, 10, 8, 8}, 0, 0));
    EXPECT_EQ(Rgba(copy->GetPixel32(7, 7)), Rgba(kGreen));
    // The active target is shared static state, so it is cleared before another test can read from
    // it.
    RenderTexture::SetActive(nullptr);
    EXPECT_FALSE(RenderTexture::Active());
}

// Reads the screen at the end of the frame, as the screenshot and thumbnail code does.
class ScreenGrab : public Component {
    ENGINE_OBJECT(ScreenGrab, Component, "Test::ScreenGrab")
public:
    // Must be set before Grab() starts, since it sizes both the texture and the area read.
    PixelRect rect;
    std::shared_ptr<Texture2D> result;
    bool done = false;

    Routine Grab() {
        // Waits until the frame has been drawn; the read below needs finished pixels.
        co_await EndOfFrame();
        result = Texture2D::Create(rect.width, rect.height);
        result->ReadPixels(rect, 0, 0);
        result->Apply();
        // Set last, so the test can tell a finished capture from a routine that never resumed.
        done = true;
    }
};

TEST_F(CameraTest, ScreenReadBackAtEndOfFrameHasTheBottomLeftOrigin) {
    // Fill the screen's bottom-left 100x50 pixels red and its top-left corner blue.
    SpriteRenderer* red = MakeSprite("red", kRed, {}, 1.0f);
    red->GetTransform().SetPosition(m_camera->ScreenToWorldPoint({50.0f, 25.0f, 10.0f}));
    // One unit is 76.8 pixels on this screen, 768 pixels for 10 units, so this scale makes the
    // unit sprite 100x50 pixels.
    red->GetTransform().SetLocalScale({100.0f / 76.8f, 50.0f / 76.8f, 1.0f});
    SpriteRenderer* blue = MakeSprite("blue", kBlue, {}, 1.0f);
    blue->GetTransform().SetPosition(m_camera->ScreenToWorldPoint({10.0f, 758.0f, 10.0f}));
    blue->GetTransform().SetLocalScale({20.0f / 76.8f, 20.0f / 76.8f, 1.0f});

    auto* grab = GameObject::Create("grab")->AddComponent<ScreenGrab>();
    // A little larger than the red area, so that (110, 55) shows black beyond its corner.
    grab->rect = {0, 0, 120, 60};
    grab->StartRoutine(grab->Grab());
    // A single step has to carry the routine past the end of the frame.
    m_harness->Step();
    ASSERT_TRUE(grab->done);
    EXPECT_EQ(Rgba(grab->result->GetPixel32(5, 5)), Rgba(kRed));
    EXPECT_EQ(Rgba(grab->result->GetPixel32(95, 45)), Rgba(kRed));
    EXPECT_EQ(Rgba(grab->result->GetPixel32(110, 55)), Rgba(kBlack));

    // The PNG of the capture keeps the bottom-left pixel bottom-left.
    auto decoded = Texture2D::FromPng(grab->result->EncodeToPng(), "again");
    ASSERT_TRUE(decoded);
    EXPECT_EQ(Rgba(decoded->GetPixel32(5, 5)), Rgba(kRed));
    EXPECT_EQ(Rgba(decoded->GetPixel32(110, 55)), Rgba(kBlack));

    auto top = Texture2D::Create(10, 10);
    ASSERT_TRUE(
        m_harness->GetApp().Module<RenderModule>()->ReadScreenPixels({5, 753, 10, 10}, *top, 0, 0));
    // The area read starts at (5, 753), so pixel (5, 5) of the copy is (10, 758) on the screen,
    // the centre of the blue square.
    EXPECT_EQ(Rgba(top->GetPixel32(5, 5)), Rgba(kBlue));
}

TEST_F(CameraTest, ReadingOffTheScreenClipsOrFails) {
    Frame();
    auto into = Texture2D::Create(10, 10);
    // Filled with a colour that is not on the screen, so untouched pixels can be told from copied
    // black ones.
    into->Fill(kGreen);
    EXPECT_FALSE(into->ReadPixels({2000, 2000, 10, 10}, 0, 0));
    // Columns 0 to 4 fall left of the screen and keep the green fill. Column 7 comes from screen x
    // 2.
    EXPECT_TRUE(into->ReadPixels({-5, 0, 10, 10}, 0, 0));
    EXPECT_EQ(Rgba(into->GetPixel32(2, 2)), Rgba(kGreen)) << "the part off the screen is left";
    EXPECT_EQ(Rgba(into->GetPixel32(7, 2)), Rgba(kBlack));
}

TEST_F(CameraTest, ScreenSizeFollowsTheSettingAndCanChange) {
    // The fixture's first app has to be gone before a second one starts with other settings.
    m_harness.reset();
    Settings::Set("render.width", "2160");
    Settings::Set("render.height", "1080");
    StartApp(800, 600);
    // Settings outlive the app, so they are removed at once to keep them out of later tests.
    Settings::Unset("render.width");
    Settings::Unset("render.height");
    EXPECT_TRUE(Module().IsHeadless());
    // The settings win over the 800x600 passed to StartApp.
    EXPECT_EQ(Module().ScreenWidth(), 2160);
    EXPECT_EQ(m_camera->PixelHeight(), 1080);

    ASSERT_TRUE(Module().SetScreenSize(1024, 768));
    MakeSprite("s", kWhite, {});
    auto shot = Frame();
    EXPECT_EQ(shot->Width(), 1024);
    EXPECT_EQ(Rgba(At(*shot, *m_camera, {})), Rgba(kWhite));
    // A size with a zero side is refused.
    EXPECT_FALSE(Module().SetScreenSize(0, 10));
}

} // namespace
} // namespace engine::rendertest
