/*
 * Checks the loading panel stack kept by SO_LoadingPanels: drawing order, which panel takes
 * touches, refused closes, and recovery when a panel is destroyed without being closed. SetUp
 * writes one fixed set of templates, assets and scenes and builds the harness, so tests start
 * straight away with Show. Panels have no transitions here: the stack and its events are checked
 * right after a call, and a step is needed only for a destroyed instance to disappear. Panels
 * share the camera owned by the menu stack, which is why a menu asset is set up too.
 */
#include "engine/core/GameObject.h"
#include "engine/core/ObjectQueries.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"
#include "framework/events/FrameworkEvents.h"
#include "framework/menus/SO_Menu.h"
#include "framework/panels/ALoadingPanel.h"
#include "framework/panels/EventCarousel_DragMode.h"
#include "framework/panels/SO_LoadingPanels.h"
#include "tests/framework/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace Kavri::test {
namespace {

// Show and Hide are thin public names for Open and Close, so a test calls the stack operation
// itself. The registered string has to match the class written in the templates.
#define TEST_PANEL(Name)                                                                           \
    class Name : public ALoadingPanel<Name> {                                                      \
        ENGINE_OBJECT(Name, Kavri::ALoadingPanel<Name>, "Kavri::test::" #Name)                     \
    public:                                                                                        \
        static void Show() { Open(); }                                                             \
        static void Hide() { Close(); }                                                            \
    };                                                                                             \
    ENGINE_REGISTER(Name)

// Unlisted gets no template and no place in the prefab list, which makes its Show fail.
TEST_PANEL(PanelA)
TEST_PANEL(PanelB)
TEST_PANEL(Unlisted)

class LoadingPanelStackTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder.Write("templates/PanelA.json",
                     CanvasTemplate("PanelA", R"({ "class": "Kavri::test::PanelA" })"));
        folder.Write("templates/PanelB.json",
                     CanvasTemplate("PanelB", R"({ "class": "Kavri::test::PanelB" })"));
        folder.Write("assets/SO_LoadingPanels.json",
                     R"({ "class": "Kavri::SO_LoadingPanels", "name": "SO_LoadingPanels",
                          "fields": { "m_loadingPanelPrefabs": [ "templates/PanelA.json",
                                                                 "templates/PanelB.json" ] } })");
        // Carries no menus; it is there because the panels are drawn by the camera that SO_Menu
        // owns.
        folder.Write("assets/SO_Menu.json", R"({ "class": "Kavri::SO_Menu", "name": "SO_Menu" })");
        folder.Write(
            "assets/SO_AudioClips.json",
            R"({ "class": "Kavri::AudioManager::SO_AudioClips", "name": "SO_AudioClips" })");
        // Holder gives a panel something to be parented to, and Scene_Two is the empty scene that
        // replaces it.
        folder.Write("scenes/Scene_One.json", R"({ "objects": [ { "name": "Holder" } ] })");
        folder.Write("scenes/Scene_Two.json", R"({ "objects": [] })");
        engine::testing::HarnessOptions options;
        options.resourceFolder = folder.Path();
        options.width = 320;
        options.height = 180;
        harness = std::make_unique<engine::testing::Harness>(options);
        // Created once the harness is up, so each count starts from zero for the test body.
        opened.emplace();
        closed.emplace();
        drags.emplace();
    }

    // The counters are released before the harness they were created under.
    void TearDown() override {
        drags.reset();
        opened.reset();
        closed.reset();
        harness.reset();
    }

    SO_LoadingPanels& Panels() { return *SO_LoadingPanels::GetInstance(); }
    static int Order(ALoadingPanelBase* panel) { return panel->canvas()->SortingOrder(); }
    static bool TakesTouches(ALoadingPanelBase* panel) {
        return panel->graphicRaycaster()->Enabled();
    }

    // As a scene change would: the panel ends up in the scene that goes away.
    void LoseToSceneChange(ALoadingPanelBase* panel) {
        // Found only after Scene_One has been loaded, so the test must do that first.
        engine::GameObject* holder = engine::FindGameObject("Holder");
        ASSERT_NE(holder, nullptr);
        // Takes the panel out of the persistent group and into Scene_One, so the next load
        // destroys it. Close is never called, and the stack is left to notice the loss itself.
        panel->GetTransform().SetParent(&holder->GetTransform());
        ASSERT_TRUE(harness->LoadScene("Scene_Two"));
        harness->Step();
    }

    // Declared before the harness so that it is destroyed after it.
    engine::testing::TempFolder folder;
    std::unique_ptr<engine::testing::Harness> harness;
    std::optional<EventCounter<EventLoadingPanel_OnOpened>> opened;
    std::optional<EventCounter<EventLoadingPanel_OnClosed>> closed;
    std::optional<EventCounter<Pemlo::EventCarousel_DragMode>> drags;
};

TEST_F(LoadingPanelStackTest, PanelsLiveInTheirGroupAndAreDrawnByTheMenuCamera) {
    PanelA::Show();
    ASSERT_NE(PanelA::GetInstance(), nullptr);
    engine::Transform* group = Panels().group();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetGameObject().Name(), "Group_Loading");
    EXPECT_TRUE(group->GetGameObject().GetScene()->IsPersistent());
    EXPECT_EQ(PanelA::GetInstance()->GetTransform().Parent(), group);
    EXPECT_EQ(PanelA::GetInstance()->canvas()->WorldCamera(), SO_Menu::GetInstance()->uiCamera());
    EXPECT_EQ(opened->count(), 1);
}

TEST_F(LoadingPanelStackTest, OrdersTwoAndThreeAndClosingTheSecondGivesTheFirstItsInputBack) {
    PanelA::Show();
    PanelB::Show();
    PanelA* first = PanelA::GetInstance();
    // Orders start at 2 and grow by one. The lower panel stays visible and gives up only its
    // touches, which return as soon as PanelB is hidden.
    EXPECT_EQ(Order(first), 2);
    EXPECT_EQ(Order(PanelB::GetInstance()), 3);
    EXPECT_TRUE(first->GetGameObject().ActiveInHierarchy()); // still shown below
    EXPECT_FALSE(TakesTouches(first));
    EXPECT_TRUE(TakesTouches(PanelB::GetInstance()));

    PanelB::Hide();
    EXPECT_EQ(closed->count(), 1);
    EXPECT_TRUE(TakesTouches(first));
    EXPECT_EQ(Panels().GetTopPanel(), first);
    // The stack has already let PanelB go; the step lets its object be destroyed.
    harness->Step();
    EXPECT_EQ(PanelB::GetInstance(), nullptr);
}

TEST_F(LoadingPanelStackTest, OpeningTheSamePanelAgainKeepsOneInstanceOnTop) {
    PanelA::Show();
    PanelB::Show();
    engine::Ref<PanelA> first(PanelA::GetInstance());
    // PanelA lies under PanelB, so opening it again moves its entry to the top rather than adding
    // one: the count stays at 2 and input passes from PanelB to PanelA.
    PanelA::Show();
    EXPECT_EQ(PanelA::GetInstance(), first.Get());
    EXPECT_EQ(Panels().panelCount(), 2u);
    EXPECT_EQ(Panels().GetTopPanel(), first.Get());
    EXPECT_GT(Order(first.Get()), Order(PanelB::GetInstance()));
    EXPECT_TRUE(TakesTouches(first.Get()));
    EXPECT_FALSE(TakesTouches(PanelB::GetInstance()));
    // Being the last sibling keeps the hierarchy in line with the stack; with two children that is
    // index 1.
    EXPECT_EQ(first->GetTransform().SiblingIndex(),
              first->GetTransform().Parent()->ChildCount() - 1);
    EXPECT_TRUE(harness->Log().Contains(engine::LogLevel::Info, "Re-adjusting..."));
}

TEST_F(LoadingPanelStackTest, APanelLostToASceneChangeEmptiesTheStackAndLetsTheCarouselDrag) {
    ASSERT_TRUE(harness->LoadScene("Scene_One"));
    PanelA::Show();
    LoseToSceneChange(PanelA::GetInstance());
    EXPECT_EQ(PanelA::GetInstance(), nullptr);
    EXPECT_TRUE(Panels().isPanelsEmpty());
    // Losing the last panel must allow dragging again, and exactly once: the second isPanelsEmpty
    // below adds no event.
    ASSERT_EQ(drags->count(), 1);
    EXPECT_TRUE(drags->heard[0].enableDrag);
    EXPECT_TRUE(Panels().isPanelsEmpty());
    EXPECT_EQ(drags->count(), 1);
}

TEST_F(LoadingPanelStackTest, AStaleTopEntryLeavesTheLivePanelsBelowIt) {
    ASSERT_TRUE(harness->LoadScene("Scene_One"));
    PanelA::Show();
    PanelB::Show();
    // Only the top panel is lost. The live one below becomes the top and takes touches again, and
    // no drag event is raised because the stack never became empty.
    LoseToSceneChange(PanelB::GetInstance());
    EXPECT_FALSE(Panels().isPanelsEmpty());
    EXPECT_EQ(Panels().GetTopPanel(), PanelA::GetInstance());
    EXPECT_TRUE(TakesTouches(PanelA::GetInstance()));
    EXPECT_EQ(drags->count(), 0);
    PanelA::Hide();
    EXPECT_TRUE(Panels().isPanelsEmpty());
}

TEST_F(LoadingPanelStackTest, ARefusedCloseRaisesNoClosedNotice) {
    PanelA::Show();
    PanelB::Show();
    PanelA::Hide();
    EXPECT_TRUE(harness->Log().Contains(
        engine::LogLevel::Error,
        "Kavri::test::PanelA cannot be closed because it is not on top of the stack"));
    // The closed event belongs to a close that really happened. PanelA is still alive after a
    // step, and closing from the top down then raises two.
    EXPECT_EQ(closed->count(), 0);
    EXPECT_EQ(Panels().panelCount(), 2u);
    harness->Step();
    EXPECT_NE(PanelA::GetInstance(), nullptr);

    PanelB::Hide();
    PanelA::Hide();
    EXPECT_EQ(closed->count(), 2);
    EXPECT_TRUE(Panels().isPanelsEmpty());
}

TEST_F(LoadingPanelStackTest, ClosingWithoutAnInstanceOnlyLogs) {
    PanelA::Hide();
    EXPECT_TRUE(harness->Log().Contains(engine::LogLevel::Error,
                                        "Trying to close menu PanelA but Instance is null"));
    EXPECT_EQ(closed->count(), 0);
    // An empty stack gives null and only an info line, so asking for the top panel is allowed at
    // any time.
    EXPECT_EQ(Panels().GetTopPanel(), nullptr);
    EXPECT_TRUE(harness->Log().Contains(engine::LogLevel::Info, "Loading Panel stack is empty"));
}

TEST_F(LoadingPanelStackTest, AMissingTemplateRaisesItsErrorAndNoNotice) {
    EXPECT_THROW(
        {
            try {
                Unlisted::Show();
            } catch (const engine::MissingReferenceError& error) {
                EXPECT_STREQ(error.what(), "Kavri::test::Unlisted : Prefab not found");
                // The inner catch checks the message and EXPECT_THROW checks the type; without the
                // rethrow the outer check would see no exception.
                throw;
            }
        },
        engine::MissingReferenceError);
    // The failure comes before the panel is pushed or announced, so the stack is left as it was.
    EXPECT_EQ(opened->count(), 0);
    EXPECT_TRUE(Panels().isPanelsEmpty());
}

} // namespace
} // namespace Kavri::test
