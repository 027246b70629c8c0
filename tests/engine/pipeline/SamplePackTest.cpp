// The content pipeline's sample pack, read through the content system from the build's
// generated content folder, the way a game reads its own pack.
#include "engine/audio/AudioClip.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Template.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class SamplePackTest : public ::testing::Test {
protected:
    template <typename T>
    ContentHandle<T> Finish(ContentHandle<T> handle) {
        // Steps the app until the operation ends, for at most 600 frames. The check is not fatal:
        // after a timeout the unfinished handle is still returned, so callers test its status
        // before they use the result.
        EXPECT_TRUE(harness.StepUntil([&handle] { return handle.IsDone(); }, 600));
        return handle;
    }
    engine::testing::Harness harness;
};

TEST_F(SamplePackTest, DownloadsAndLoadsTheSamplePack) {
    auto init = Finish(ContentSystem::Initialize());
    ASSERT_EQ(init.Status(), OperationStatus::Succeeded) << init.Error();
    auto size = Finish(ContentSystem::GetDownloadSize("sample"));
    ASSERT_EQ(size.Status(), OperationStatus::Succeeded) << size.Error();
    // A size above zero shows that the pack is not cached yet, which the failing load below
    // depends on.
    EXPECT_GT(size.Result(), 0);
    EXPECT_EQ(Finish(ContentSystem::LoadAsset<Sprite>("sample/sprites/red_panda.png")).Status(),
              OperationStatus::Failed)
        << "nothing loads from a pack that is not downloaded";
    EXPECT_TRUE(harness.Log().Contains(LogLevel::Error, "is in no cached pack"));
    // Drops the error that was just provoked, so that the check at the end sees only errors from
    // the download onwards.
    harness.Log().Clear();

    auto download = Finish(ContentSystem::DownloadDependencies("sample"));
    ASSERT_EQ(download.Status(), OperationStatus::Succeeded) << download.Error();
    // Nothing is left to fetch, which confirms that the download was stored.
    EXPECT_EQ(Finish(ContentSystem::GetDownloadSize("sample")).Result(), 0);

    auto sprite = Finish(ContentSystem::LoadAsset<Sprite>("sample/sprites/red_panda.png"));
    ASSERT_EQ(sprite.Status(), OperationStatus::Succeeded) << sprite.Error();
    ASSERT_TRUE(sprite.Result() && sprite.Result()->GetTexture());
    EXPECT_GT(sprite.Result()->GetTexture()->Width(), 16);

    auto sound = Finish(ContentSystem::LoadAsset<AudioClip>("sample/sounds/chime.ogg"));
    ASSERT_EQ(sound.Status(), OperationStatus::Succeeded) << sound.Error();
    EXPECT_GT(sound.Result()->Length(), 0.05);

    auto prefab = Finish(ContentSystem::LoadAsset<Template>("sample/templates/RedPanda.json"));
    ASSERT_EQ(prefab.Status(), OperationStatus::Succeeded) << prefab.Error();
    // The loaded template is only a source; the copy made from its root is what joins the scene.
    GameObject* panda = Instantiate(*prefab.Result()->Root());
    ASSERT_NE(panda, nullptr);
    EXPECT_NE(panda->GetComponentInChildren<SpriteRenderer>(), nullptr);
    // Runs the copy through one frame, so that errors logged by its components show up in the
    // check below.
    harness.Step();
    EXPECT_FALSE(harness.Log().HasErrors()) << harness.Log().Text(LogLevel::Error);
}

} // namespace
} // namespace engine
