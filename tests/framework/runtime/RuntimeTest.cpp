/*
 * Runs lazily created singletons, data assets and scene singletons inside an app built by a test
 * harness. A test first writes its asset and scene JSON into a temporary folder, then calls Start,
 * which builds the harness on that folder. The small classes below append their lifecycle calls to
 * one shared journal, so a test can compare both the calls and their order. Destroying the harness
 * ends the app, which lets a test look at shutdown or begin a second app in the same process.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/Harness.h"
#include "framework/runtime/RuntimeInitializer.h"
#include "framework/runtime/RuntimeManager.h"
#include "framework/runtime/SO_Loadable.h"
#include "framework/runtime/SceneSingleton.h"
#include "framework/runtime/Singleton.h"

#include <gtest/gtest.h>

namespace Kavri::test {
namespace {

// The list is a function-local static, so it belongs to the process and not to an app. Entries
// written while a harness shuts down are still readable afterwards, and Start has to clear what an
// earlier test left.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// Entries carry the asset name instead of the class name, because several Palette assets can live
// in one app.
class Palette : public SO_Loadable<Palette> {
    ENGINE_OBJECT(Palette, SO_Loadable<Palette>, "Kavri::test::Palette")
public:
    int initializeCount = 0;
    int pauseCount = 0;
    int focusCount = 0;
    std::string colour;
    // Both directions raise the same counter, so one pause followed by one resume gives pauseCount
    // 2; only the journal tells them apart.
    void OnApplicationPause(bool paused) override {
        ++pauseCount;
        Journal().push_back(AssetName() + (paused ? ".pause" : ".resume"));
    }
    void OnApplicationFocus(bool) override { ++focusCount; }

protected:
    void Initialize() override {
        ++initializeCount;
        Journal().push_back(AssetName() + ".Initialize");
    }
    void UnInitialize() override { Journal().push_back(AssetName() + ".UnInitialize"); }

private:
    ENGINE_FIELDS(colour)
};
ENGINE_REGISTER(Palette)

class Other : public SO_Loadable<Other> {
    ENGINE_OBJECT(Other, SO_Loadable<Other>, "Kavri::test::Other")
protected:
    void Initialize() override { Journal().push_back("Other.Initialize"); }
    void UnInitialize() override {}
};
ENGINE_REGISTER(Other)

class Counter : public Singleton<Counter> {
public:
    int updates = 0;
    int initializeCount = 0;
    // Address that GetInstance gave while Initialize was still running.
    Counter* seenInsideInitialize = nullptr;
    void Update() override {
        Singleton::Update();
        ++updates;
    }

protected:
    void Initialize() override {
        ++initializeCount;
        // Asks for the instance from within its own initialisation. This gives the same object
        // only if the instance is stored before Initialize is called.
        seenInsideInitialize = &GetInstance();
        Journal().push_back("Counter.Initialize");
    }
    void UnInitialize() override { Journal().push_back("Counter.UnInitialize"); }
};

class GameManager : public SceneSingleton<GameManager> {
    ENGINE_OBJECT(GameManager, SceneSingleton<GameManager>, "Kavri::test::GameManager")
};
ENGINE_REGISTER(GameManager)

class RuntimeTest : public ::testing::Test {
protected:
    // Not a gtest hook: each test calls it by hand once its files are written, since the harness
    // is built on the folder as it stands then. It may be called again after harness.reset() to
    // begin another app.
    void Start() {
        Journal().clear();
        engine::testing::HarnessOptions options;
        options.resourceFolder = folder.Path();
        harness = std::make_unique<engine::testing::Harness>(options);
    }
    // A test may already have reset the harness; resetting an empty unique_ptr does nothing.
    void TearDown() override { harness.reset(); }

    engine::testing::TempFolder folder;
    std::unique_ptr<engine::testing::Harness> harness;
};

TEST_F(RuntimeTest, DataAssetsOfAPhaseInitialiseAtStartUpOthersOnFirstUse) {
    folder.Write("assets/a.json", R"({ "class": "Kavri::test::Palette", "name": "Early",
        "fields": { "loadOption": "BEFORE_SCENE_LOAD" } })");
    folder.Write("assets/b.json", R"({ "class": "Kavri::test::Other", "name": "Lazy" })");
    Start();
    // Only the asset with a loadOption has run Initialize by now; Lazy names none and waits for
    // the first GetInstance.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Early.Initialize"}));
    auto lazy = Other::GetInstance();
    ASSERT_NE(lazy, nullptr);
    Other::GetInstance();
    // The second GetInstance call must add no further Other.Initialize entry.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Early.Initialize", "Other.Initialize"}));
    EXPECT_EQ(RuntimeManager::RUNTIME_MANAGER().loadableList().size(), 2u);
    EXPECT_EQ(RuntimeManager::RUNTIME_MANAGER().GetGameObject().Name(), "Runtime Manager");
    EXPECT_TRUE(RuntimeManager::RUNTIME_MANAGER().GetGameObject().GetScene()->IsPersistent());
}

TEST_F(RuntimeTest, TwoAssetsOfOneClassByTypeAndByName) {
    folder.Write("assets/a.json", R"({ "class": "Kavri::test::Palette", "name": "Warm" })");
    folder.Write("assets/b.json", R"({ "class": "Kavri::test::Palette", "name": "Cold" })");
    folder.Write("assets/c.json", R"({ "class": "Kavri::test::Other", "name": "Stranger" })");
    Start();
    auto first = Palette::GetInstance();
    ASSERT_NE(first, nullptr);
    // Two assets fit the type, and the one from a.json is expected.
    EXPECT_EQ(first->AssetName(), "Warm");
    Palette::GetInstance();
    // The warning comes with every ambiguous lookup, not just the first: two calls by type, two
    // warnings.
    EXPECT_EQ(harness->Log().Count(engine::LogLevel::Warning, "More than one Palette"), 2u);
    // Drops those two warnings, so the zero below speaks for the lookup by name alone.
    harness->Log().Clear();
    EXPECT_EQ(Palette::GetInstance("Cold")->AssetName(), "Cold");
    EXPECT_EQ(harness->Log().Count(engine::LogLevel::Warning), 0u);
    // The name exists but belongs to an Other, so asking for it as a Palette gives null and two
    // errors.
    EXPECT_EQ(Palette::GetInstance("Stranger"), nullptr);
    EXPECT_EQ(harness->Log().Count(engine::LogLevel::Error), 2u);
    EXPECT_TRUE(harness->Log().Contains(engine::LogLevel::Error, "Kavri::test::Palette"));
}

TEST_F(RuntimeTest, DuplicateAssetNameStopsTheTable) {
    folder.Write("assets/a.json", R"({ "class": "Kavri::test::Palette", "name": "Same" })");
    folder.Write("assets/b.json", R"({ "class": "Kavri::test::Other", "name": "Same" })");
    folder.Write("assets/c.json", R"({ "class": "Kavri::test::Other", "name": "After" })");
    Start();
    // The first Same stays. After has a unique name but is missing as well, because filling the
    // table ends at the duplicate.
    EXPECT_EQ(SO_LoadableBase::LOADABLE_DICT().size(), 1u);
    EXPECT_TRUE(harness->Log().Contains(engine::LogLevel::Error, "Two data assets are named Same"));
}

TEST_F(RuntimeTest, SingletonIsStoredBeforeInitialiseAndRegisteredOnce) {
    Start();
    Counter& counter = Counter::GetInstance();
    EXPECT_EQ(counter.seenInsideInitialize, &counter);
    EXPECT_EQ(counter.initializeCount, 1);
    harness->Step(3);
    // Three steps must give exactly three updates; an instance registered twice would be updated
    // more often.
    EXPECT_EQ(counter.updates, 3);
    const auto& list = RuntimeManager::RUNTIME_MANAGER().singletonList();
    EXPECT_EQ(std::count(list.begin(), list.end(), &counter), 1);
}

TEST_F(RuntimeTest, PauseAndFocusReachRegisteredAssetsAndEndOfAppUnInitialises) {
    folder.Write("assets/a.json", R"({ "class": "Kavri::test::Palette", "name": "P" })");
    Start();
    auto palette = Palette::GetInstance();
    harness->Step();
    harness->GetApp().SetPaused(true);
    harness->GetApp().SetPaused(false);
    harness->GetApp().SetFocused(false);
    EXPECT_EQ(palette->pauseCount, 2);
    EXPECT_EQ(palette->focusCount, 1);
    // Removes the Initialize, pause and resume entries, leaving only what the end of the app
    // writes.
    Journal().clear();
    harness.reset();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"P.UnInitialize"}));
}

TEST_F(RuntimeTest, SceneSingletonIsFoundCachedAndSearchedAgain) {
    folder.Write(
        "scenes/One.json",
        R"({ "objects": [ { "name": "M", "components": [ { "class": "Kavri::test::GameManager" } ] } ] })");
    folder.Write("scenes/Two.json", R"({ "objects": [ { "name": "Empty" } ] })");
    Start();
    // No scene holding a GameManager has been loaded yet.
    EXPECT_EQ(GameManager::GetInstance(), nullptr);
    EXPECT_TRUE(harness->Log().Contains(engine::LogLevel::Error,
                                        "GameManager instance has not been created"));
    ASSERT_TRUE(harness->LoadScene("One"));
    GameManager* first = GameManager::GetInstance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GameManager::GetInstance(), first);
    // Scene Two has no GameManager, so the pointer cached from scene One must not be handed out
    // again. From here on first is not used.
    ASSERT_TRUE(harness->LoadScene("Two"));
    // The lookup before scene One already logged this error; without clearing, the count below
    // would not be 1.
    harness->Log().Clear();
    EXPECT_EQ(GameManager::GetInstance(), nullptr);
    EXPECT_EQ(harness->Log().Count(engine::LogLevel::Error), 1u);
    harness->CreateObject("A")->AddComponent<GameManager>();
    harness->CreateObject("B")->AddComponent<GameManager>();
    // With two candidates an instance is still returned along with the warning; which of the two
    // is left open.
    EXPECT_NE(GameManager::GetInstance(), nullptr);
    EXPECT_TRUE(harness->Log().Contains(engine::LogLevel::Warning, "More than one GameManager"));
}

TEST_F(RuntimeTest, AFreshAppGetsFreshSingletons) {
    Start();
    // A value that would still be there if the instance outlived its app.
    Counter::GetInstance().updates = 42;
    harness.reset();
    Start();
    EXPECT_EQ(Counter::GetInstance().updates, 0);
    EXPECT_EQ(Counter::GetInstance().initializeCount, 1);
}

} // namespace
} // namespace Kavri::test
