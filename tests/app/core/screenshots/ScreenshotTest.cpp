// The start page and the main menu, rendered headless by the software renderer, against the
// pictures stored beside this file. A look changed on purpose is accepted by rewriting them:
//
//   PEMLO_UPDATE_SCREENSHOTS=1 ./build/tests/app_core_tests --gtest_filter='Screenshot*'
//
// then look at the new PNGs and commit them. A failing run leaves the capture and a map of the
// differing pixels in the test's temporary folder (named in the failure).
#include "app/core/startpage/AnnouncementMenu.h"
#include "engine/core/ObjectQueries.h"
#include "engine/services/ServicesTestKit.h"
#include "tests/app/core/AppTestKit.h"
#include "tests/app/core/kit/KitTestSupport.h"
#include "tests/app/core/kit/ScreenGrab.h"
#include "tests/app/core/startpage/StartPageTestKit.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace Pemlo::test {
namespace {

namespace fs = std::filesystem;

// Small enough to store, large enough to show the layout and the text.
constexpr int kWidth = 480;
constexpr int kHeight = 270;
// A pixel differs when a channel moves by more than this (of 255); a picture matches when at
// most kShare of its pixels differ (font smoothing and scaling may move an edge pixel).
constexpr int kChannel = 24;
constexpr double kShare = 0.005;

fs::path StoredFolder() {
    return fs::path(PEMLO_SOURCE_DATA_DIR).parent_path() / "tests/app/core/screenshots";
}

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// Read by libpng itself, so a fault of our own encoder shows as a bad file.
std::optional<Picture> ReadPng(const fs::path& file) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) {
        return std::nullopt;
    }
    image.format = PNG_FORMAT_RGBA;
    Picture picture{static_cast<int>(image.width), static_cast<int>(image.height), {}};
    picture.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    return picture;
}

bool WritePng(const fs::path& file, const Picture& picture) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    image.format = PNG_FORMAT_RGBA;
    return png_image_write_to_file(&image, file.c_str(), 0, picture.rgba.data(), 0, nullptr) != 0;
}

// A screen: the scene, and whether the start page's news menu is opened over it.
struct Screen {
    const char* picture;
    const char* scene;
    bool news;
};

void PrintTo(const Screen& screen, std::ostream* out) {
    *out << screen.picture;
}

class ScreenshotTest : public ::testing::TestWithParam<Screen> {
protected:
    StartPageResources resources;
};

TEST_P(ScreenshotTest, LooksAsStored) {
    const std::string scene = GetParam().scene;
    const std::string picture = GetParam().picture;
    engine::testkit::ScopedSettings settings;
    settings.Set("network.reachability", "none");
    engine::testing::HarnessOptions options = SmallHarness(resources, "Scene_Base");
    options.width = kWidth;
    options.height = kHeight;
    engine::testing::Harness harness(options);
    harness.Step(2);
    ASSERT_TRUE(harness.LoadScene(scene)) << harness.Log().Text(engine::LogLevel::Error);
    if (GetParam().news) {
        harness.Step(60);
        AnnouncementMenu::Show();
    }
    // Past every entrance tween and fade, at a fixed frame so runs compare the same moment.
    harness.Step(120);
    const fs::path capture = resources.Path() / (picture + ".png");
    ASSERT_TRUE(SaveScreen(harness, capture));
    EXPECT_FALSE(harness.Log().HasErrors()) << harness.Log().Text(engine::LogLevel::Error);

    const auto shot = ReadPng(capture);
    ASSERT_TRUE(shot) << "libpng refuses the capture " << capture;
    ASSERT_EQ(shot->width, kWidth);
    ASSERT_EQ(shot->height, kHeight);
    const fs::path stored = StoredFolder() / (picture + ".png");
    if (const char* update = std::getenv("PEMLO_UPDATE_SCREENSHOTS"); update && *update == '1') {
        ASSERT_TRUE(WritePng(stored, *shot)) << stored;
        GTEST_SKIP() << "rewrote " << stored;
    }
    const auto expected = ReadPng(stored);
    ASSERT_TRUE(expected) << "no readable stored picture " << stored
                          << " (PEMLO_UPDATE_SCREENSHOTS=1 writes it)";
    ASSERT_EQ(expected->width, shot->width);
    ASSERT_EQ(expected->height, shot->height);

    Picture diff{shot->width, shot->height, std::vector<std::uint8_t>(shot->rgba.size(), 0)};
    std::size_t differing = 0;
    const std::size_t pixels = static_cast<std::size_t>(shot->width) * shot->height;
    for (std::size_t p = 0; p < pixels; ++p) {
        bool differs = false;
        for (std::size_t ch = 0; ch < 4; ++ch) {
            const int a = shot->rgba[p * 4 + ch];
            const int b = expected->rgba[p * 4 + ch];
            differs = differs || std::abs(a - b) > kChannel;
        }
        diff.rgba[p * 4 + 0] = differs ? 255 : 0;
        diff.rgba[p * 4 + 3] = 255;
        differing += differs ? 1 : 0;
    }
    const double share = static_cast<double>(differing) / static_cast<double>(pixels);
    if (share > kShare) {
        const fs::path map = resources.Path() / (picture + "_diff.png");
        WritePng(map, diff);
        fs::copy_file(capture, fs::temp_directory_path() / (picture + "_capture.png"),
                      fs::copy_options::overwrite_existing);
        WritePng(fs::temp_directory_path() / (picture + "_diff.png"), diff);
    }
    EXPECT_LE(share, kShare) << differing << " of " << pixels << " pixels differ from " << stored
                             << "; the capture and a map of the differences are in "
                             << fs::temp_directory_path();
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenshotTest,
                         ::testing::Values(Screen{"StartPage", "Scene_StartPage", false},
                                           Screen{"StartPageNews", "Scene_StartPage", true},
                                           Screen{"MainMenu", "Scene_MainMenu", false}),
                         [](const auto& info) { return std::string(info.param.picture); });

} // namespace
} // namespace Pemlo::test
