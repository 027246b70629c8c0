/*
 * Checks two pieces of the start page's look. The first test builds a harness per screen shape and
 * compares the world sprite's scaled size with the camera's view. The second writes a small scene
 * of its own, reloads it once per language in a single harness and reads which image shows which
 * thumbnail. The language has to be set before each load, and warnings are counted from that point
 * on.
 */
#include "app/core/startpage/AnnouncementNewVideoCustomDisplay.h"
#include "app/core/startpage/WorldCoverFit.h"
#include "engine/core/ObjectQueries.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/services/localization/Localization.h"
#include "engine/ui/Image.h"
#include "tests/app/core/startpage/StartPageTestKit.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Pemlo::test {
namespace {

// The default world on screens of several shapes: it covers the whole view, cut at two edges
// at most, never with a bar.
TEST(WorldCoverFitTest, TheWorldCoversScreensOfEveryShape) {
    struct Case {
        int width, height;
    };
    // The shapes are 16:9, 4:3, 2:1 and an upright 9:16, so the view is wider than the default in
    // one case and narrower in others.
    for (const Case c : {Case{1920, 1080}, Case{2048, 1536}, Case{2160, 1080}, Case{1080, 1920}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        StartPageResources resources;
        engine::testkit::ScopedSettings settings;
        settings.Set("network.reachability", "none");
        engine::testing::HarnessOptions options = SmallHarness(resources, "Scene_StartPage");
        // A quarter of the size keeps the shape and leaves less to render: 1920 by 1080 becomes
        // 480 by 270.
        options.width = c.width / 4;
        options.height = c.height / 4;
        engine::testing::Harness harness(options);
        harness.Step(2);
        engine::Camera* camera = engine::Camera::Main();
        ASSERT_NE(camera, nullptr);
        // The orthographic size is half the view's height. A size of 5 gives a view 10 units high
        // and, at 480 by 270, 10 * 480 / 270 = 17.78 wide.
        const float viewHeight = camera->OrthographicSize() * 2.0f;
        const float viewWidth = viewHeight * static_cast<float>(options.width) / options.height;
        auto* fit = engine::FindObjectOfType<WorldCoverFit>();
        ASSERT_NE(fit, nullptr);
        const auto* renderer = fit->GetGameObject().GetComponent<engine::SpriteRenderer>();
        // The x scale is used for both sides, which relies on the sprite being scaled evenly.
        const float scale = fit->GetTransform().LocalScale().x;
        const float width = renderer->GetSprite()->Size().x * scale;
        const float height = renderer->GetSprite()->Size().y * scale;
        EXPECT_GE(width, viewWidth - 0.01f);
        EXPECT_GE(height, viewHeight - 0.01f);
        // Covering alone would also accept a world that is far too large, so one side must fit
        // exactly. A sprite of 20 by 10 over a view of 17.78 by 10 passes on its height and is cut
        // only at the left and right.
        EXPECT_TRUE(std::abs(width - viewWidth) < 0.01f || std::abs(height - viewHeight) < 0.01f)
            << "no bigger than it must be";
        EXPECT_FALSE(harness.Log().HasErrors()) << harness.Log().Text(engine::LogLevel::Error);
    }
}

// A new-video page with three images: the thumbnails of the current language's entry.
TEST(NewVideoPageTest, ImagesShowTheCurrentLanguagesThumbnailsAndHideTheMissingOnes) {
    const std::string thumbs = "media/images/videos/";
    // The entries "#a", "#b" and "#c" in m_images refer to the ids of the three Image components
    // further down, so the two sets must be changed together. English has a thumbnail for each
    // image, Spanish has one for three, and Indonesian has no entry.
    const std::string page = R"({ "objects": [ { "name": "Main Camera", "tag": "MainCamera",
      "transform": { "position": [0, 0, -10] }, "components": [ { "class": "engine::Camera" } ] },
      { "name": "Canvas", "layer": "UI", "rectTransform": {}, "components": [ { "class": "engine::Canvas" } ],
        "children": [ { "name": "Page", "layer": "UI", "rectTransform": {}, "components": [
          { "class": "Pemlo::AnnouncementNewVideoCustomDisplay", "fields": {
            "m_videoAnnouncementLocalizedDatas": [
              { "language": "English", "videoThumbnails": [ ")" +
                             thumbs + R"(VIDEO_PQT_KIWI.png", ")" + thumbs +
                             R"(VIDEO_PQT_LLAMA.png", ")" + thumbs + R"(VIDEO_PQT_EMU.png" ] },
              { "language": "Spanish", "videoThumbnails": [ ")" +
                             thumbs + R"(VIDEO_PQT_KIWI_SPA.png" ] } ],
            "m_images": [ "#a", "#b", "#c" ] } } ],
          "children": [
            { "name": "A", "layer": "UI", "rectTransform": {}, "components": [ { "class": "engine::Image", "id": "a" } ] },
            { "name": "B", "layer": "UI", "rectTransform": {}, "components": [ { "class": "engine::Image", "id": "b" } ] },
            { "name": "C", "layer": "UI", "rectTransform": {}, "components": [ { "class": "engine::Image", "id": "c" } ] } ] } ] } ] })";
    StartPageResources resources;
    resources.WriteScene("Page", page);
    engine::testkit::ScopedSettings settings;
    settings.Set("network.reachability", "none");
    engine::testing::Harness harness(SmallHarness(resources, "Scene_Base"));
    struct Case {
        const char* language;
        std::vector<std::string> shown; // the images' sprite names, "" for a hidden image
        bool warned;
    };
    // Spanish fills the first image and hides the other two with a warning; a language without an
    // entry warns as well.
    const Case cases[] = {
        {"English", {"VIDEO_PQT_KIWI", "VIDEO_PQT_LLAMA", "VIDEO_PQT_EMU"}, false},
        {"Spanish", {"VIDEO_PQT_KIWI_SPA", "", ""}, true},
        {"Indonesian", {"", "", ""}, true}, // no entry: left as authored (no sprites)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        engine::Localization::SetCurrentLanguage(c.language);
        // The log keeps growing over all the cases, so only a rise during this case counts as its
        // warning.
        const std::size_t warnings = harness.Log().Count(engine::LogLevel::Warning);
        ASSERT_TRUE(harness.LoadScene("Page"));
        harness.Step();
        std::vector<std::string> shown;
        for (const char* name : {"A", "B", "C"}) {
            auto* image = engine::FindGameObject(name)->GetComponent<engine::Image>();
            // A disabled image and an enabled one without a sprite both count as hidden, so the
            // Spanish and the Indonesian cases can share the empty name.
            const bool visible = image->Enabled() && image->GetSprite();
            // Reduces the asset path to the bare file name:
            // "media/images/videos/VIDEO_PQT_KIWI.png" becomes "VIDEO_PQT_KIWI".
            shown.push_back(
                visible ? std::filesystem::path(image->GetSprite()->AssetName()).stem().string()
                        : "");
        }
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(harness.Log().Count(engine::LogLevel::Warning) > warnings, c.warned);
    }
    // The language is static and would otherwise stay Indonesian for the tests that run after this
    // one.
    engine::Localization::SetCurrentLanguage("English");
    EXPECT_FALSE(harness.Log().HasErrors()) << harness.Log().Text(engine::LogLevel::Error);
}

} // namespace
} // namespace Pemlo::test
