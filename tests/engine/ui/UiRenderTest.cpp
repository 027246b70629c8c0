/*
 * Renders whole frames to the headless screen and compares single pixels with exact colours, to
 * check sorting between canvases and sprites, group alpha, clipping and glyph drawing. The fixture
 * supplies a main camera with a black background, so black at a probed point means that nothing
 * was drawn there. Tests place solid boxes at known screen positions and probe points inside,
 * outside and where boxes overlap.
 */
#include "UiTestSupport.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};
constexpr Color32 kGreen{0, 255, 0, 255};
constexpr Color32 kBlack{0, 0, 0, 255};

// Canvases drawn through the render module, read back from the headless screen.
class UiRenderTest : public ::testing::Test {
protected:
    testing::Harness harness;
    Camera* camera = nullptr;

    void SetUp() override {
        GameObject* eye = harness.CreateObject("Main Camera");
        eye->SetTag(Camera::kMainCameraTag);
        eye->GetTransform().SetLocalPosition({0, 0, -10});
        camera = eye->AddComponent<Camera>();
        camera->SetBackgroundColor(Color::Black());
    }
    // Steps a frame before capturing, so changes made since the last call are in the picture. The
    // check is an EXPECT because a fatal assertion cannot be used in a function that returns a
    // value; without a capture the result is a default colour.
    Color32 PixelAfterFrame(int x, int y) {
        harness.Step();
        auto screen = RenderModule::Current()->CaptureScreen();
        EXPECT_NE(screen, nullptr);
        return screen ? screen->GetPixel32(x, y) : Color32();
    }
};

TEST_F(UiRenderTest, OverlayCanvasesDrawInSortingOrderOverTheCamera) {
    GameObject* back = MakeCanvas("Back", 0);
    GameObject* front = MakeCanvas("Front", 3);
    MakeImageBox("Red", back->GetTransform(), {0, 0}, {400, 400}, Color::Red());
    MakeImageBox("Blue", front->GetTransform(), {200, 0}, {400, 400}, Color::Blue());
    // Red covers x 0 to 400 and blue x 200 to 600. So 100 is red alone, 300 is the overlap and 700
    // is outside both.
    EXPECT_EQ(PixelAfterFrame(100, 100), kRed);
    EXPECT_EQ(PixelAfterFrame(300, 100), kBlue);
    EXPECT_EQ(PixelAfterFrame(700, 100), kBlack);
    // Front was created last, so it goes beneath only if the sorting order outranks the order of
    // creation.
    front->GetComponent<Canvas>()->SetSortingOrder(-3);
    EXPECT_EQ(PixelAfterFrame(300, 100), kRed);
}

TEST_F(UiRenderTest, CanvasGroupAlphaAndMasks) {
    GameObject* canvas = MakeCanvas("Canvas");
    Image* panel =
        MakeImageBox("Panel", canvas->GetTransform(), {0, 0}, {200, 200}, Color::Green());
    panel->GetGameObject().AddComponent<CanvasGroup>()->SetAlpha(0.0f);
    EXPECT_EQ(PixelAfterFrame(100, 100), kBlack);
    panel->GetGameObject().GetComponent<CanvasGroup>()->SetAlpha(1.0f);
    EXPECT_EQ(PixelAfterFrame(100, 100), kGreen);

    // A child reaching past a clipping parent is cut at the parent's edge.
    GameObject* clip = MakeBox("Clip", canvas->GetTransform(), {400, 0}, {100, 100});
    clip->AddComponent<RectMask2D>();
    MakeImageBox("Wide", clip->GetTransform(), {0, 0}, {300, 100}, Color::Red());
    // The child spans x 400 to 700 but its parent ends at 500, so 450 shows and 550 is cut.
    EXPECT_EQ(PixelAfterFrame(450, 50), kRed);
    EXPECT_EQ(PixelAfterFrame(550, 50), kBlack);

    // A mask may hide its own graphic and still clip.
    Image* masked =
        MakeImageBox("Masked", canvas->GetTransform(), {800, 0}, {100, 100}, Color::Blue());
    masked->GetGameObject().AddComponent<Mask>()->SetShowMaskGraphic(false);
    MakeImageBox("Inside", masked->GetTransform(), {50, 0}, {200, 50}, Color::Green());
    // The mask covers x 800 to 900 and the child x 850 to 1050, up to y 50. The first point is on
    // the mask alone, the second in both, and the third on the child but past the mask.
    EXPECT_EQ(PixelAfterFrame(820, 80), kBlack);
    EXPECT_EQ(PixelAfterFrame(870, 20), kGreen);
    EXPECT_EQ(PixelAfterFrame(950, 20), kBlack);
}

TEST_F(UiRenderTest, CameraCanvasSortsWithSprites) {
    GameObject* canvasObject = MakeCanvas("Camera canvas");
    Canvas* canvas = canvasObject->GetComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    canvas->SetPlaneDistance(5);
    GameObject* panel =
        GameObject::Create("Panel", &canvasObject->GetTransform(), TransformKind::Rect);
    // Anchored to all four corners with no extra size, so the panel fills the canvas.
    RectOf(*panel).SetLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    panel->AddComponent<Image>()->SetColor(Color::Blue());

    auto texture = Texture2D::Create(100, 100);
    texture->Fill(kRed);
    texture->Apply();
    GameObject* spriteObject = harness.CreateObject("Sprite");
    auto* sprite = spriteObject->AddComponent<SpriteRenderer>();
    sprite->SetSprite(Sprite::Create(texture));
    sprite->SetSortingOrder(1);
    EXPECT_EQ(PixelAfterFrame(640, 360), kRed);
    // Order 2 is above the sprite's 1, so the same pixel changes colour: canvas and sprite are
    // sorted by one common order.
    canvas->SetSortingOrder(2);
    EXPECT_EQ(PixelAfterFrame(640, 360), kBlue);
    EXPECT_EQ(PixelAfterFrame(10, 10), kBlue);
}

TEST_F(UiRenderTest, TextDrawsGlyphs) {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* label = MakeBox("Label", canvas->GetTransform(), {100, 100}, {400, 100});
    Text* text = label->AddComponent<Text>();
    text->SetText("HHHH");
    text->SetFontSize(60);
    text->SetColor(Color::White());
    harness.Step();
    // Captured once and scanned, because PixelAfterFrame would render a frame for each of the
    // 40000 pixels.
    auto screen = RenderModule::Current()->CaptureScreen();
    ASSERT_NE(screen, nullptr);
    int lit = 0;
    for (int y = 100; y < 200; ++y) {
        for (int x = 100; x < 500; ++x) {
            // White on black makes the red channel enough, and the threshold of 128 leaves out
            // faint edge pixels.
            lit += screen->GetPixel32(x, y).r > 128 ? 1 : 0;
        }
    }
    EXPECT_GT(lit, 500);
    EXPECT_EQ(screen->GetPixel32(700, 150), kBlack);
}

} // namespace
} // namespace engine::test
