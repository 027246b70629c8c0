/*
 * Loads data assets, templates and scenes from a published pack and checks the status, result and
 * error of the handles that come back. The first fixture publishes the pack, initializes the
 * content system and downloads the pack; tests of the not-downloaded state stop before the
 * download. The second fixture adds an application harness, and scene loads are waited for by
 * stepping that harness, while asset loads run through Finish. Loaded counts are read around the
 * releases, to show when assets leave the content system.
 */
#include "engine/content/ContentTestFixture.h"
#include "engine/core/DataAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"

#include <fstream>

namespace engine {

// A data asset that names another one by file: loaded from a pack, the reference must come
// from the same pack.
class PackTestAsset : public DataAsset {
    // The quoted name is the one AssetDocument writes under "class", so the two have to stay
    // equal.
    ENGINE_OBJECT(PackTestAsset, DataAsset, "engine::tests::PackTestAsset")
public:
    int m_count = 0;
    std::shared_ptr<PackTestAsset> m_next;
    ENGINE_FIELDS(m_count, m_next)
};
ENGINE_REGISTER(PackTestAsset)

namespace {

using testkit::PackBuilder;

std::string AssetDocument(int count, const std::string& next) {
    // The closing braces end "fields" and then the object. An empty next leaves the m_next key
    // out, so AssetDocument(7, "") ends in {"m_count": 7}}. The text of next is spliced in without
    // JSON escaping, so it must hold no quotes or backslashes.
    return R"({"class": "engine::tests::PackTestAsset", "name": "A", "fields": {"m_count": )" +
           std::to_string(count) + (next.empty() ? "" : R"(, "m_next": ")" + next + "\"") + "}}";
}

class ContentLoadTest : public testkit::ContentTest {
protected:
    void PublishGamePack() {
        // The first document points to the second, with counts 3 and 7 to tell them apart, and
        // broken.json points to an address that no entry has. The scene entry alone passes a
        // fourth argument, the scene name that goes into the manifest.
        Publish(
            PackBuilder("game_memory")
                .Add("memory/data/first.json", "data", AssetDocument(3, "memory/data/second.json"))
                .Add("memory/data/second.json", "data", AssetDocument(7, ""))
                .Add("memory/data/broken.json", "data", AssetDocument(1, "memory/data/none.json"))
                .Add("memory/templates/card.json", "template", R"({"object": {"name": "Card"}})")
                .Add("memory/scenes/Scene_PackTest.json", "scene",
                     R"({"objects": [{"name": "PackRoot"}]})", "Scene_PackTest")
                .Add("memory/readme.txt", "text", "not a scene"),
            "game_memory", "game_memory.zip");
        PublishCatalog();
    }

    void DownloadGamePack() {
        PublishGamePack();
        Initialize();
        auto download = Finish(ContentSystem::DownloadDependencies("game_memory"));
        // An ASSERT leaves only the function it stands in, so a failed download is recorded here
        // and the calling test still runs on.
        ASSERT_TRUE(download.Succeeded()) << download.Error();
    }
};

TEST_F(ContentLoadTest, DataAssetsResolveTheirReferencesInsideTheirPack) {
    DownloadGamePack();
    // The built-in folder has a file of the same name; the pack's one must answer.
    std::filesystem::create_directories(BuiltInFolder() / "memory" / "data");
    // The count 99 marks the built-in copy: if it answered, the check for 7 below would fail. The
    // temporary stream closes at the end of this statement, so the file is complete before the
    // load starts.
    std::ofstream(BuiltInFolder() / "memory" / "data" / "second.json") << AssetDocument(99, "");
    auto load =
        Finish(ContentSystem::LoadAsset<PackTestAsset>(ContentRef{"memory/data/first.json"}));
    ASSERT_EQ(load.Status(), OperationStatus::Succeeded) << load.Error();
    ASSERT_TRUE(load.Result());
    EXPECT_EQ(load.Result()->m_count, 3);
    ASSERT_TRUE(load.Result()->m_next);
    EXPECT_EQ(load.Result()->m_next->m_count, 7);
    // The test holds one handle for two documents, so this single release has to let go of the
    // referenced asset too.
    load.Release();
    EXPECT_EQ(ContentSystem::LoadedCount(), 0u);
}

TEST_F(ContentLoadTest, ADocumentWithAMissingReferenceFailsWithAnEmptyResult) {
    DownloadGamePack();
    testing::LogCapture log;
    auto load =
        Finish(ContentSystem::LoadAsset<PackTestAsset>(ContentRef{"memory/data/broken.json"}));
    EXPECT_EQ(load.Status(), OperationStatus::Failed);
    // The document itself exists and has a count of 1, yet the unresolved reference fails the
    // whole load; no half-filled asset is handed out.
    EXPECT_FALSE(load.Result());
    // The error names the missing reference, not just the document that was asked for.
    EXPECT_NE(load.Error().find("memory/data/none.json"), std::string::npos) << load.Error();
    EXPECT_EQ(ContentSystem::LoadedCount(), 0u);
}

TEST_F(ContentLoadTest, TemplatesLoadFromTheirPackAndAreShared) {
    DownloadGamePack();
    auto first =
        Finish(ContentSystem::LoadAsset<Template>(ContentRef{"memory/templates/card.json"}));
    auto second =
        Finish(ContentSystem::LoadAsset<Template>(ContentRef{"memory/templates/card.json"}));
    ASSERT_EQ(first.Status(), OperationStatus::Succeeded) << first.Error();
    ASSERT_TRUE(first.Result() && first.Result()->Root());
    EXPECT_EQ(first.Result()->Root()->Name(), "Card");
    // The first handle is still held during the second load, so both must point to one object. The
    // count goes by asset and not by handle, hence 1 here, and it reaches 0 once both are
    // released.
    EXPECT_EQ(first.Result(), second.Result());
    EXPECT_EQ(ContentSystem::LoadedCount(), 1u);
    first.Release();
    second.Release();
    EXPECT_EQ(ContentSystem::LoadedCount(), 0u);
}

TEST_F(ContentLoadTest, ATypedLoadFromAPackNotCachedFails) {
    PublishGamePack();
    Initialize();
    testing::LogCapture log;
    auto load =
        Finish(ContentSystem::LoadAsset<Template>(ContentRef{"memory/templates/card.json"}));
    EXPECT_EQ(load.Status(), OperationStatus::Failed);
    EXPECT_FALSE(load.Result());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "packs not downloaded: game_memory"))
        << log.Text(LogLevel::Error);
    // A typed load does not fetch its pack by itself: the server saw no request for the zip.
    EXPECT_EQ(m_server.RequestCount("/game_memory.zip"), 0);
}

class ContentSceneTest : public ContentLoadTest {
protected:
    void SetUp() override {
        ContentLoadTest::SetUp();
        // The harness is created after the base set-up and before the built-in source is set
        // again, so the test's folder is the one that stays in force.
        m_harness = std::make_unique<testing::Harness>();
        // The app's start may have set up the content system with its own built-in folder.
        ContentSystem::SetBuiltInSource(std::make_shared<FolderSource>(BuiltInFolder(), "data"));
    }
    void TearDown() override {
        // The app goes first, while the content system is still running; the base class then shuts
        // that down.
        m_harness.reset();
        ContentLoadTest::TearDown();
    }
    SceneManager& Scenes() { return m_harness->GetApp().Scenes(); }
    std::string ActiveScene() {
        Scene* scene = Scenes().ActiveScene();
        // With no active scene this gives an empty string, so tests can compare names without a
        // null check.
        return scene ? scene->Name() : std::string();
    }

    std::unique_ptr<testing::Harness> m_harness;
};

TEST_F(ContentSceneTest, ASceneWaitsForItsActivation) {
    DownloadGamePack();
    // The false holds back activation, and 100 is the priority read back from the operation below.
    auto load = ContentSystem::LoadScene(ContentRef{"memory/scenes/Scene_PackTest.json"},
                                         LoadSceneMode::Single, false, 100);
    ASSERT_TRUE(m_harness->StepUntil([&] { return load.IsDone(); }));
    ASSERT_EQ(load.Status(), OperationStatus::Succeeded) << load.Error();
    EXPECT_EQ(load.Result().name, "Scene_PackTest");
    ASSERT_TRUE(load.Result().operation);
    EXPECT_EQ(load.Result().operation->Priority(), 100);
    // The handle is already done; these extra frames show that the passing of time alone does not
    // activate the scene.
    m_harness->Step(3);
    EXPECT_NE(ActiveScene(), "Scene_PackTest");

    load.Result().Activate();
    // This waits on the scene operation and not on the handle, which completed before activation.
    ASSERT_TRUE(m_harness->StepUntil([&] { return load.Result().operation->IsDone(); }));
    EXPECT_EQ(ActiveScene(), "Scene_PackTest");
    ASSERT_EQ(Scenes().ActiveScene()->Roots().size(), 1u);
    EXPECT_EQ(Scenes().ActiveScene()->Roots()[0]->Name(), "PackRoot");
}

TEST_F(ContentSceneTest, ASceneActivatedOnLoadIsActiveWhenTheHandleCompletes) {
    DownloadGamePack();
    // Activation is left at its default here, so the handle may complete only once the scene is
    // active; no Activate call or further frames follow.
    auto load = ContentSystem::LoadScene(ContentRef{"memory/scenes/Scene_PackTest.json"},
                                         LoadSceneMode::Single);
    ASSERT_TRUE(m_harness->StepUntil([&] { return load.IsDone(); }));
    ASSERT_EQ(load.Status(), OperationStatus::Succeeded) << load.Error();
    EXPECT_EQ(ActiveScene(), "Scene_PackTest");
}

TEST_F(ContentSceneTest, ScenesThatCannotLoadFailWithoutHanging) {
    PublishGamePack();
    Initialize();
    const struct {
        std::string address;
        std::string expected;
    } beforeDownload[] = {
        {"memory/scenes/Scene_PackTest.json", "packs not downloaded: game_memory"},
    };
    for (const auto& c : beforeDownload) {
        auto load = ContentSystem::LoadScene(ContentRef{c.address}, LoadSceneMode::Single, false);
        ASSERT_TRUE(m_harness->StepUntil([&] { return load.IsDone(); }));
        EXPECT_EQ(load.Status(), OperationStatus::Failed);
        EXPECT_NE(load.Error().find(c.expected), std::string::npos) << load.Error();
    }
    // With the pack now downloaded, the next load has to fail for a reason of its own and not for
    // a missing download.
    Finish(ContentSystem::DownloadDependencies("game_memory"));
    auto notAScene =
        ContentSystem::LoadScene(ContentRef{"memory/readme.txt"}, LoadSceneMode::Single);
    ASSERT_TRUE(m_harness->StepUntil([&] { return notAScene.IsDone(); }));
    EXPECT_EQ(notAScene.Status(), OperationStatus::Failed);
    EXPECT_NE(notAScene.Error().find("not a scene"), std::string::npos) << notAScene.Error();
}

TEST_F(ContentSceneTest, ClearingThePackForgetsItsScenes) {
    DownloadGamePack();
    auto load = ContentSystem::LoadScene(ContentRef{"memory/scenes/Scene_PackTest.json"},
                                         LoadSceneMode::Single);
    ASSERT_TRUE(m_harness->StepUntil([&] { return load.IsDone(); }));
    EXPECT_TRUE(Scenes().HasScene("Scene_PackTest"));
    // The load handle is still held at this point, and clearing must remove the scene's name from
    // the scene manager all the same.
    Finish(ContentSystem::ClearDependencyCache("game_memory"));
    EXPECT_FALSE(Scenes().HasScene("Scene_PackTest"));
}

} // namespace
} // namespace engine
