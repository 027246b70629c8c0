/*
 * Runs the demo scene from start to finish and watches the menu, panel and audio singletons it
 * drives. The test gives no input: it steps frames until the panel exists, checks the open state,
 * then steps until menu and panel have both gone. A null instance pointer is the sign that a menu
 * or panel is closed.
 */
#include "engine/audio/AudioSource.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/Harness.h"
#include "framework/audio/AudioHandler.h"
#include "framework/audio/SingleSourceChannel.h"
#include "framework/demo/DemoMenu.h"
#include "framework/demo/DemoPanel.h"
#include "framework/menus/SO_Menu.h"
#include "framework/panels/SO_LoadingPanels.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace Kavri::test {
namespace {

// The built-in demo scene, as the app runs it: a menu, a panel over it and music, then both
// close again.
TEST(FrameworkDemoSceneTest, OpensAMenuAndAPanelAndPlaysMusicThenClosesThem) {
    engine::testing::HarnessOptions options;
    options.firstScene = "Demo_Framework";
    engine::testing::Harness harness(options);
    // Both registries are held for the whole test, so the empty checks at the end look at the same
    // objects as the open ones.
    auto menus = SO_Menu::GetInstance();
    auto panels = SO_LoadingPanels::GetInstance();
    ASSERT_TRUE(menus && panels);
    // Gives up after 120 steps, and the logged errors then explain why the panel did not open.
    ASSERT_TRUE(harness.StepUntil([] { return DemoPanel::GetInstance() != nullptr; }, 120))
        << harness.Log().Text(engine::LogLevel::Error);
    EXPECT_NE(DemoMenu::GetInstance(), nullptr);
    EXPECT_EQ(menus->menuCount(), 1u);
    EXPECT_FALSE(panels->isPanelsEmpty());
    auto& audio = AudioManager::AudioHandler::GetInstance();
    EXPECT_TRUE(audio.CheckAudioSourcePlaying(AudioManager::EAudioClip::BGM_START_SCREEN));
    // The wait stops as soon as the panel exists, so one more frame is run before the picture is
    // captured.
    harness.Step();
    const auto frame = engine::App::Current()->Module<engine::RenderModule>()->CaptureScreen();
    ASSERT_NE(frame, nullptr);
    // Setting this environment variable to a path saves the captured frame as a PNG. Without it
    // the capture is just checked for being present.
    if (const char* path = std::getenv("PEMLO_DEMO_FRAME_PNG")) {
        const auto png = frame->EncodeToPng();
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()),
                   static_cast<std::streamsize>(png.size()));
    }

    ASSERT_TRUE(harness.StepUntil(
        [&] { return DemoMenu::GetInstance() == nullptr && DemoPanel::GetInstance() == nullptr; },
        600));
    EXPECT_TRUE(menus->isMenuEmpty());
    EXPECT_TRUE(panels->isPanelsEmpty());
    EXPECT_FALSE(harness.Log().HasErrors()) << harness.Log().Text(engine::LogLevel::Error);
}

} // namespace
} // namespace Kavri::test
