/*
 * Checks how scenes replace, join and outlive one another, using small JSON scenes written to a
 * temporary folder that serves as the harness's resource folder. Component hooks and the scene
 * manager's callbacks append to one shared journal, so a single list shows how the two interleave.
 * A test usually loads a scene, calls Take to discard the records of that setup, acts, and
 * compares what Take then returns. Loads requested between frames are complete when LoadScene
 * returns; those requested within a frame or asynchronously need harness->Step.
 */
#include "HookRecorder.h"

#include "engine/core/ObjectQueries.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

using Journal = std::vector<std::string>;

constexpr const char* kSceneA = R"({ "objects": [
  { "name": "A1", "components": [ { "class": "engine::test::HookRecorder" } ] } ] })";
constexpr const char* kSceneB = R"({ "objects": [
  { "name": "B1", "components": [ { "class": "engine::test::HookRecorder" } ] } ] })";
constexpr const char* kBroken =
    R"({ "objects": [ { "name": "X", "components": [ { "class": "Nope" } ] } ] })";

// Would ask again in each frame, but the single load it requests removes its own object at the end
// of the first. The "asked" record shows that LoadScene returned to the caller with the component
// still alive.
class LoadOnFrame : public Component {
    ENGINE_OBJECT(LoadOnFrame, Component, "engine::test::LoadOnFrame")
public:
    void OnFrame() override {
        SceneManager::Get().LoadScene("SceneB");
        HookRecorder::Journal().push_back("asked");
    }
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder.Write("scenes/SceneA.json", kSceneA);
        folder.Write("scenes/SceneB.json", kSceneB);
        folder.Write("scenes/Broken.json", kBroken);
        engine::testing::HarnessOptions options;
        options.resourceFolder = folder.Path();
        harness = std::make_unique<engine::testing::Harness>(options);
        // The journal is shared by the whole process, so records from earlier tests or from
        // building the harness must go before the callbacks below start adding theirs.
        HookRecorder::Journal().clear();
        SceneManager& scenes = harness->GetApp().Scenes();
        scenes.AddSceneUnloaded(
            [](Scene& s) { HookRecorder::Journal().push_back("unloaded " + s.Name()); });
        scenes.AddSceneLoaded([](Scene& s, LoadSceneMode mode) {
            HookRecorder::Journal().push_back(
                std::string("loaded ") + s.Name() +
                (mode == LoadSceneMode::Single ? " single" : " additive"));
        });
        // Either scene can be null, which is written as "none".
        scenes.AddActiveSceneChanged([](Scene* previous, Scene* next) {
            HookRecorder::Journal().push_back("active " + (previous ? previous->Name() : "none") +
                                              " -> " + (next ? next->Name() : "none"));
        });
    }
    // Copies and empties in one go, so each call returns just what happened since the last one.
    Journal Take() {
        Journal j = HookRecorder::Journal();
        HookRecorder::Journal().clear();
        return j;
    }
    SceneManager& Scenes() { return harness->GetApp().Scenes(); }

    // Declared before the harness so that it is destroyed after it: the folder outlasts the
    // application that reads from it.
    engine::testing::TempFolder folder;
    std::unique_ptr<engine::testing::Harness> harness;
};

TEST_F(SceneTest, BuildListHoldsTheBuiltInScenesInNameOrder) {
    // Broken has index 0, SceneA 1 and SceneB 2. Broken counts although it can't be loaded, so
    // being listed says nothing about a scene's content.
    EXPECT_EQ(Scenes().SceneCountInBuildSettings(), 3);
    EXPECT_EQ(Scenes().SceneNameByBuildIndex(0), "Broken");
    EXPECT_EQ(Scenes().BuildIndexOf("SceneB"), 2);
}

TEST_F(SceneTest, SingleLoadKeepsTheContractOrder) {
    ASSERT_TRUE(Scenes().LoadScene("SceneA"));
    Take();
    ASSERT_TRUE(Scenes().LoadScene("SceneB"));
    // The old scene is gone before the new one's objects are created, and the active scene changes
    // last. OnStarted is absent because it waits for the next frame.
    EXPECT_EQ(Take(), (Journal{"A1.OnDisabled", "A1.OnDestroyed", "unloaded SceneA", "B1.OnCreated",
                               "B1.OnEnabled", "loaded SceneB single", "active SceneA -> SceneB"}));
    harness->Step();
    EXPECT_EQ(Take(), (Journal{"B1.OnStarted"}));
    EXPECT_EQ(Scenes().ActiveScene()->Name(), "SceneB");
    EXPECT_EQ(Scenes().SceneCount(), 1u);
}

TEST_F(SceneTest, LoadDuringAFrameWaitsForTheEndOfTheFrame) {
    ASSERT_TRUE(Scenes().LoadScene("SceneA"));
    harness->Step();
    auto* loader = harness->CreateObject("Loader")->AddComponent<HookRecorder>();
    // The load destroys the loader, so only a Ref can be asked afterwards whether it still exists;
    // the raw pointer would dangle.
    Ref<HookRecorder> loaderRef(loader);
    loader->GetGameObject().AddComponent<LoadOnFrame>();
    Take();
    harness->Step();
    const Journal journal = Take();
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal.front(), "Loader.OnStarted");
    EXPECT_NE(std::find(journal.begin(), journal.end(), "asked"), journal.end());
    EXPECT_EQ(Scenes().ActiveScene()->Name(), "SceneB");
    EXPECT_FALSE(loaderRef);
}

TEST_F(SceneTest, AdditiveLoadKeepsTheActiveScene) {
    ASSERT_TRUE(Scenes().LoadScene("SceneA"));
    Take();
    ASSERT_TRUE(Scenes().LoadScene("SceneB", LoadSceneMode::Additive));
    // No hook of A1 and no "active" record appears: the new scene is added without touching the
    // old one.
    EXPECT_EQ(Take(), (Journal{"B1.OnCreated", "B1.OnEnabled", "loaded SceneB additive"}));
    EXPECT_EQ(Scenes().ActiveScene()->Name(), "SceneA");
    EXPECT_EQ(Scenes().SceneCount(), 2u);
}

TEST_F(SceneTest, PersistentObjectsSurviveSingleLoads) {
    ASSERT_TRUE(Scenes().LoadScene("SceneA"));
    GameObject* keeper = harness->CreateObject("Keeper");
    keeper->AddComponent<HookRecorder>();
    Scenes().DontDestroyOnLoad(*keeper);
    Ref<GameObject> keeperRef(keeper);
    Take();
    ASSERT_TRUE(Scenes().LoadScene("SceneB"));
    ASSERT_TRUE(Scenes().LoadScene("SceneA"));
    EXPECT_TRUE(keeperRef);
    EXPECT_TRUE(keeper->ActiveInHierarchy());
    EXPECT_EQ(keeper->GetScene(), &Scenes().PersistentScene());
    for (const auto& line : Take()) {
        EXPECT_EQ(line.rfind("Keeper.", 0), std::string::npos) << line;
    }
    // One recorder is on the keeper and the other on the A1 created by the second load of SceneA;
    // the first A1 went when SceneB was loaded.
    EXPECT_EQ(FindObjectsOfType<HookRecorder>().size(), 2u);
}

TEST_F(SceneTest, ABadDocumentLeavesTheCurrentSceneAlone) {
    ASSERT_TRUE(Scenes().LoadScene("SceneA"));
    Take();
    EXPECT_FALSE(Scenes().LoadScene("Broken"));
    // An empty journal shows that the load failed before anything of SceneA was disabled or
    // unloaded.
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(Scenes().ActiveScene()->Name(), "SceneA");
    EXPECT_TRUE(harness->Log().Contains(LogLevel::Error, "unknown class 'Nope'"));
    EXPECT_FALSE(Scenes().LoadScene("Missing"));
    EXPECT_TRUE(harness->Log().Contains(LogLevel::Error, "Scene 'Missing' couldn't be loaded"));
}

TEST_F(SceneTest, AsyncLoadHeldBackUntilActivationIsAllowed) {
    ASSERT_TRUE(Scenes().LoadScene("SceneA"));
    auto op = Scenes().LoadSceneAsync("SceneB");
    // Set before the first step so that no frame can activate the scene. Progress then stays at
    // 0.9 for as long as activation is held back.
    op->SetAllowSceneActivation(false);
    int completions = 0;
    op->OnCompleted([&completions](SceneLoadOperation& done) {
        EXPECT_TRUE(done.Succeeded());
        ++completions;
    });
    harness->Step(3);
    EXPECT_FALSE(op->IsDone());
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_EQ(Scenes().ActiveScene()->Name(), "SceneA");
    op->SetAllowSceneActivation(true);
    harness->Step();
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Scenes().ActiveScene()->Name(), "SceneB");
}

TEST_F(SceneTest, AsyncLoadOfABadSceneCompletesAsFailed) {
    auto op = Scenes().LoadSceneAsync("Broken");
    harness->Step();
    // A failed load also counts as done, so code waiting on IsDone doesn't wait for ever;
    // Succeeded tells the outcomes apart.
    EXPECT_TRUE(op->IsDone());
    EXPECT_FALSE(op->Succeeded());
}

} // namespace
} // namespace engine::test
