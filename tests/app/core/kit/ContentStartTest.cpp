/*
 * Checks that StartContentFor calls its owner back once when the content system comes up, and not
 * at all if the owner is destroyed first. Each test puts a waiter into a harness, starts it, steps
 * some frames so that the answer can arrive, and reads the counts.
 */
#include "app/core/kit/ContentStart.h"

#include "engine/core/Component.h"
#include "engine/core/Destroy.h"
#include "engine/core/FolderSource.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

namespace Pemlo {
namespace {

// Stands for a game's manager: counts the times it was told the content system is up.
class ContentWaiter : public engine::Component {
    ENGINE_OBJECT(ContentWaiter, engine::Component, "Pemlo::test::ContentWaiter")
public:
    void Start() { handle = StartContentFor(*this, &ContentWaiter::OnReady); }
    void OnReady() {
        ++readyCalls;
        ++s_readyCallsOfAll;
    }

    engine::ContentHandle<bool> handle;
    int readyCalls = 0;
    // Counted outside the object, so a call into a destroyed one shows without the sanitizers.
    inline static int s_readyCallsOfAll = 0;
};
ENGINE_REGISTER(ContentWaiter)

class ContentStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The static count outlives a test, so it starts from zero here.
        ContentWaiter::s_readyCallsOfAll = 0;
        engine::ContentSystem::SetBuiltInSource(
            std::make_shared<engine::FolderSource>(m_folder.Path(), "data"));
    }
    void TearDown() override {
        // The scene's objects go first, and with them the handles they hold, before the content
        // system is shut down.
        m_harness.reset();
        engine::ContentSystem::Shutdown();
    }

    ContentWaiter& NewWaiter() {
        return *m_harness->CreateObject("Manager")->AddComponent<ContentWaiter>();
    }

    engine::testing::TempFolder m_folder{"pemlo-content-start"};
    std::unique_ptr<engine::testing::Harness> m_harness =
        std::make_unique<engine::testing::Harness>();
};

TEST_F(ContentStartTest, TheOwnerHearsOnceWhenTheSystemIsUpAndAgainOnlyForANewStart) {
    ContentWaiter& first = NewWaiter();
    first.Start();
    m_harness->Step(5);
    EXPECT_EQ(first.readyCalls, 1);
    ContentWaiter& second = NewWaiter();
    second.Start(); // the system is up already
    // A late starter still gets its one call, and that call must not reach the first waiter again.
    m_harness->Step(5);
    EXPECT_EQ(second.readyCalls, 1);
    EXPECT_EQ(first.readyCalls, 1);
}

TEST_F(ContentStartTest, AnOwnerDestroyedBeforeTheSystemIsUpIsNeverCalled) {
    ContentWaiter& waiter = NewWaiter();
    waiter.Start();
    // No frame has run since Start, so the call is still due when the owner goes.
    engine::Destroy(&waiter.GetGameObject());
    m_harness->Step(5);
    // Shows that the system did come up, so the zero below is not just a start that never
    // happened.
    EXPECT_TRUE(engine::ContentSystem::IsInitialized());
    EXPECT_EQ(ContentWaiter::s_readyCallsOfAll, 0);
}

} // namespace
} // namespace Pemlo
