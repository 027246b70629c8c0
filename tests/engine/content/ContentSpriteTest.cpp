/*
 * Loads pictures from a downloaded pack as sprites, once with a PNG encoded in memory and once
 * with plain text under a .png name. Both tests publish a pack of one entry, initialize and
 * download it, then check the handle and the loaded count.
 */
#include "engine/content/ContentTestFixture.h"
#include "engine/render/Png.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

using testkit::PackBuilder;

class ContentSpriteTest : public testkit::ContentTest {};

TEST_F(ContentSpriteTest, ASpriteDownloadedInAPackLoadsAndIsShared) {
    // Width 4 by height 2 with 4 bytes a pixel makes 32 bytes, each 200. The sides differ so that
    // swapped dimensions would show.
    const std::vector<std::uint8_t> pixels(4 * 2 * 4, 200);
    const auto png = Png::Encode(4, 2, pixels);
    ASSERT_FALSE(png.empty());
    Publish(PackBuilder("game_memory")
                .Add("memory/sprites/cat.png", "sprite", std::string(png.begin(), png.end())),
            "game_memory", "game_memory.zip");
    PublishCatalog();
    Initialize();
    // The same address loads after the download below, so this early failure must not be
    // remembered.
    EXPECT_EQ(Finish(ContentSystem::LoadAsset<Sprite>("memory/sprites/cat.png")).Status(),
              OperationStatus::Failed);
    ASSERT_TRUE(Finish(ContentSystem::DownloadDependencies("game_memory")).Succeeded());

    auto first = Finish(ContentSystem::LoadAsset<Sprite>("memory/sprites/cat.png"));
    auto second = Finish(ContentSystem::LoadAsset<Sprite>("memory/sprites/cat.png"));
    ASSERT_EQ(first.Status(), OperationStatus::Succeeded) << first.Error();
    ASSERT_TRUE(first.Result() && first.Result()->GetTexture());
    EXPECT_EQ(first.Result()->GetTexture()->Width(), 4);
    EXPECT_EQ(first.Result()->GetTexture()->Height(), 2);
    // The first handle is still held when the second load runs, so both share one sprite.
    EXPECT_EQ(first.Result(), second.Result());
    first.Release();
    second.Release();
    EXPECT_EQ(ContentSystem::LoadedCount(), 0u);
}

TEST_F(ContentSpriteTest, APictureThatIsNotPngFailsWithAnEmptyResult) {
    Publish(PackBuilder("game_memory").Add("memory/sprites/bad.png", "sprite", "not a png"),
            "game_memory", "game_memory.zip");
    PublishCatalog();
    Initialize();
    // The download succeeds because the bad bytes are a valid pack entry; only decoding them as a
    // picture fails.
    ASSERT_TRUE(Finish(ContentSystem::DownloadDependencies("game_memory")).Succeeded());
    auto load = Finish(ContentSystem::LoadAsset<Sprite>("memory/sprites/bad.png"));
    EXPECT_EQ(load.Status(), OperationStatus::Failed);
    EXPECT_FALSE(load.Result());
    EXPECT_EQ(ContentSystem::LoadedCount(), 0u);
}

} // namespace
} // namespace engine
