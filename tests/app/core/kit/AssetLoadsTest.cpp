/*
 * Checks how AssetLoads counts, delivers and drops its loads, using the real ContentSystem over a
 * small temporary folder. Results arrive while ContentSystem::Update runs, so a test issues loads,
 * calls Frames and then reads the counts and what the callbacks recorded. The content system is
 * shared by the whole process; it gets its source before each test and is shut down after it.
 */
#include "app/core/kit/AssetLoads.h"

#include "engine/content/ContentSystem.h"
#include "engine/core/FolderSource.h"
#include "engine/core/Template.h"
#include "engine/render/Png.h"
#include "engine/render/Sprite.h"
#include "engine/testing/Harness.h"
#include "engine/testing/LogCapture.h"

#include <gtest/gtest.h>

#include <optional>

namespace Pemlo {
namespace {

using engine::LogLevel;

// Loads from a built-in folder holding one picture and one text file.
class AssetLoadsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A 2 by 2 picture at four bytes a pixel, 16 bytes in all, every one at its highest value.
        const std::vector<std::uint8_t> pixels(2 * 2 * 4, 255);
        const auto png = engine::Png::Encode(2, 2, pixels);
        m_folder.Write("kit/dot.png", std::string(png.begin(), png.end()));
        m_folder.Write("kit/notes.txt", "hello");
        engine::ContentSystem::SetBuiltInSource(
            std::make_shared<engine::FolderSource>(m_folder.Path(), "data"));
    }
    void TearDown() override { engine::ContentSystem::Shutdown(); }

    // Each update plays the part of one frame. The tests expect their loads to be finished after
    // five.
    static void Frames(int count = 5) {
        for (int i = 0; i < count; ++i) {
            engine::ContentSystem::Update();
        }
    }

    engine::testing::TempFolder m_folder{"pemlo-asset-loads"};
};

TEST_F(AssetLoadsTest, EveryLoadIsCountedUntilItCompletesAndFailuresAreLoggedNotDelivered) {
    engine::testing::LogCapture log;
    AssetLoads loads("Kit");
    std::shared_ptr<engine::Sprite> sprite;
    std::optional<std::string> text;
    int wrongKindCalls = 0;
    loads.Load<engine::Sprite>({"kit/dot.png"}, [&](auto loaded) { sprite = loaded; });
    loads.LoadBytes({"kit/notes.txt"}, [&](const engine::ContentBytes& bytes) {
        text = std::string(bytes->begin(), bytes->end());
    });
    loads.Load<engine::Sprite>({"kit/missing.png"}, [&](auto) { ++wrongKindCalls; });
    // This file exists but is not a template; the wrong kind has to count as a failure just like a
    // missing file.
    loads.Load<engine::Template>({"kit/notes.txt"}, [&](auto) { ++wrongKindCalls; });
    EXPECT_EQ(loads.Issued(), 4);
    EXPECT_FALSE(loads.IsDone()) << "nothing completes before the next frame";

    Frames();
    ASSERT_TRUE(loads.IsDone());
    EXPECT_EQ(loads.Failed(), 2);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->GetTexture()->Width(), 2);
    EXPECT_EQ(text, "hello");
    EXPECT_EQ(wrongKindCalls, 0);
    // The message carries the name given to the constructor and the path of the asset.
    EXPECT_EQ(log.Count(LogLevel::Error, "[Kit] 'kit/missing.png' did not load"), 1u)
        << log.Text(LogLevel::Error);
    EXPECT_EQ(log.Count(LogLevel::Error, "[Kit] 'kit/notes.txt' did not load"), 1u)
        << log.Text(LogLevel::Error);
}

// Whether a load is finished or still under way, a release or the destructor must give its content
// back, and no callback may run afterwards.
TEST_F(AssetLoadsTest, ReleasingLetsGoOfEveryResultAndDropsCompletionsStillToCome) {
    struct Case {
        const char* name;
        bool releaseBeforeCompletion;
        bool destroyInsteadOfRelease;
    };
    const Case cases[] = {{"release after loading", false, false},
                          {"release while loading", true, false},
                          {"destroyed while loading", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int calls = 0;
        {
            AssetLoads loads("Kit");
            loads.Load<engine::Sprite>({"kit/dot.png"}, [&](auto) { ++calls; });
            loads.LoadBytes({"kit/notes.txt"}, [&](const auto&) { ++calls; });
            if (!c.releaseBeforeCompletion) {
                Frames();
                EXPECT_EQ(calls, 2);
                EXPECT_EQ(engine::ContentSystem::LoadedCount(), 2u);
            }
            // In the destroyed case nothing is released by hand; the end of this block runs the
            // destructor instead.
            if (!c.destroyInsteadOfRelease) {
                loads.ReleaseAll();
                EXPECT_TRUE(loads.IsDone()) << "released loads are no longer waited for";
            }
        }
        // This is 2 where frames ran before the release and 0 in the other two cases, as nothing
        // had completed yet.
        const int callsAtRelease = calls;
        Frames();
        EXPECT_EQ(calls, callsAtRelease) << "no completion after the release";
        EXPECT_EQ(engine::ContentSystem::LoadedCount(), 0u);
    }
}

TEST_F(AssetLoadsTest, LoadsIssuedAfterAReleaseAreCountedAnew) {
    AssetLoads loads("Kit");
    // Would end as a failure if it were still tracked, so the later count of 0 failures shows that
    // the release forgot it.
    loads.Load<engine::Sprite>({"kit/missing.png"});
    loads.ReleaseAll();
    int calls = 0;
    loads.Load<engine::Sprite>({"kit/dot.png"}, [&](auto) { ++calls; });
    EXPECT_EQ(loads.Pending(), 1);
    Frames();
    EXPECT_TRUE(loads.IsDone());
    EXPECT_EQ(loads.Failed(), 0);
    EXPECT_EQ(calls, 1);
}

TEST_F(AssetLoadsTest, TheDoneActionRunsOnceAfterTheLastResultIsInPlace) {
    AssetLoads loads("Kit");
    std::vector<std::string> order;
    int doneCalls = 0;
    loads.Load<engine::Sprite>({"kit/dot.png"}, [&](auto) { order.push_back("sprite"); });
    loads.Load<engine::Sprite>({"kit/missing.png"}, [&](auto) { order.push_back("missing"); });
    loads.LoadBytes({"kit/notes.txt"}, [&](const auto&) { order.push_back("bytes"); });
    loads.WhenDone([&] {
        ++doneCalls;
        order.push_back("done");
    });
    Frames();
    EXPECT_EQ(doneCalls, 1);
    ASSERT_FALSE(order.empty());
    EXPECT_EQ(order.back(), "done");
    EXPECT_EQ(order.size(), 3u) << "the failed load delivers nothing";
    // More frames with nothing pending must not run the action a second time.
    Frames();
    EXPECT_EQ(doneCalls, 1);

    int atOnce = 0;
    loads.WhenDone([&] { ++atOnce; });
    EXPECT_EQ(atOnce, 1) << "nothing pending: the action runs at once";

    int afterRelease = 0;
    // The first result to arrive releases everything from inside its own callback, while the
    // second load and the done action are still waiting.
    loads.Load<engine::Sprite>({"kit/dot.png"}, [&](auto) { loads.ReleaseAll(); });
    loads.Load<engine::Sprite>({"kit/dot.png"});
    loads.WhenDone([&] { ++afterRelease; });
    Frames();
    EXPECT_EQ(afterRelease, 0) << "a release during a delivery drops the done action";
}

} // namespace
} // namespace Pemlo
