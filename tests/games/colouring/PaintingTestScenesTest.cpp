// The painting test scenes open by name (as --scene= opens them) and their buttons work.
#include "app/games/creative/colouring/ColorUtils.h"
#include "app/games/creative/colouring/FloodFillTest.h"
#include "app/games/creative/colouring/TestMaskCombine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectQueries.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/testing/Harness.h"
#include "tests/games/GameTestKit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

using Pemlo::ColoringGame::ColorUtils;
using Pemlo::gametest::GameSession;

std::unique_ptr<engine::testing::Harness> Open(const char* scene) {
    engine::testing::HarnessOptions options;
    options.width = 960;
    options.height = 540;
    options.firstScene = scene;
    auto harness = std::make_unique<engine::testing::Harness>(options);
    harness->Step(3);
    return harness;
}

void Tap(engine::testing::Harness& harness, engine::Vector2 at) {
    engine::Input::InjectTap(0, at);
    harness.Step(3);
}

TEST(PaintingTestScenes, ThePainterFillsPaintsClearsAndSaves) {
    auto harness = Open("Test_Painting");
    auto* painter = engine::FindObjectOfType<FloodFillTest>();
    ASSERT_NE(painter, nullptr);
    ASSERT_TRUE(painter->picture());
    const auto& picture = *painter->picture();
    // The world point of picture pixel (x, y).
    const auto screenOf = [&](int x, int y) {
        const engine::Transform& t = painter->GetGameObject().GetTransform();
        return GameSession::ScreenOf(t.TransformPoint(
            {(x - picture.Width() / 2.0f) / 100.0f, (y - picture.Height() / 2.0f) / 100.0f, 0.0f}));
    };
    // The bucket inside the first ring (centre at a quarter of the width, half the height).
    Tap(*harness, GameSession::ScreenOf(*engine::FindGameObject("ButtonBucket")));
    EXPECT_EQ(painter->tool(), FloodFillTest::ETool::BUCKET);
    Tap(*harness, screenOf(200, 250));
    EXPECT_TRUE(ColorUtils::SameBytes(picture.GetPixel32(200, 250), {255, 0, 0, 255}));
    EXPECT_TRUE(ColorUtils::SameBytes(picture.GetPixel32(5, 5), {255, 255, 255, 255}));
    // The brush on the paper outside the rings.
    Tap(*harness, GameSession::ScreenOf(*engine::FindGameObject("ButtonBrush")));
    Tap(*harness, screenOf(60, 470));
    EXPECT_TRUE(ColorUtils::SameBytes(picture.GetPixel32(60, 470), {255, 0, 0, 255}));
    // Clear gives clean paper with the rings.
    Tap(*harness, GameSession::ScreenOf(*engine::FindGameObject("ButtonClear")));
    EXPECT_TRUE(ColorUtils::SameBytes(picture.GetPixel32(200, 250), {255, 255, 255, 255}));
    EXPECT_TRUE(ColorUtils::SameBytes(picture.GetPixel32(200 + 150, 250), {43, 35, 64, 255}));
    // Save writes the picture as seen into "SavedImage.png" in the working folder.
    std::filesystem::remove("SavedImage.png");
    Tap(*harness, GameSession::ScreenOf(*engine::FindGameObject("ButtonSave")));
    harness->Step(2);
    ASSERT_TRUE(painter->savedImage());
    EXPECT_EQ(std::system(
                  "/usr/bin/python3 -c \"from PIL import Image; im = Image.open('SavedImage.png'); "
                  "im.load(); assert im.size[0] > 300 and im.size[1] > 200, im.size\""),
              0);
    std::filesystem::remove("SavedImage.png");
    EXPECT_TRUE(harness->Log().Text(engine::LogLevel::Error).empty())
        << harness->Log().Text(engine::LogLevel::Error);
}

TEST(PaintingTestScenes, TheMaskTestBurnsTheLinesInAndWritesThePicture) {
    auto harness = Open("Test_MaskCombine");
    auto* test = engine::FindObjectOfType<Pemlo::ColoringGame::TestMaskCombine>();
    ASSERT_NE(test, nullptr);
    ASSERT_TRUE(test->picture());
    Tap(*harness, GameSession::ScreenOf(*engine::FindGameObject("ButtonCombine")));
    ASSERT_TRUE(std::filesystem::exists(test->filePath()));
    // Ring pixels carry the line colour now: the first ring passes (200 + 150, 250).
    EXPECT_TRUE(ColorUtils::SameBytes(test->picture()->GetPixel32(350, 250), {43, 35, 64, 255}));
    EXPECT_TRUE(harness->Log().Text(engine::LogLevel::Error).empty())
        << harness->Log().Text(engine::LogLevel::Error);
}

} // namespace
