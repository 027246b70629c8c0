/*
 * Sends simulated touches through the event system and checks which object receives which event,
 * and in what order. Recorder components write "tag:event" entries to one shared log, so the order
 * across different objects can be compared. A test builds its canvases, steps a frame, sends a
 * gesture and then takes the log, which also empties it for the next gesture. The first tests
 * cover which object is hit, the middle ones clicks, drags, hover and pointer data, and the last
 * ones a camera and a collider competing with UI.
 */
#include "UiTestSupport.h"

#include "engine/core/Destroy.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PhysicsRaycaster2D.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace engine::test {
namespace {

class EventRouting : public ::testing::Test {
protected:
    testing::Harness harness;
    // One list for the whole fixture, handed to each recorder by shared pointer. Separate lists
    // would lose the order of events between objects.
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();

    // The tag must not contain a colon, because Clicks cuts each entry at the first one. The
    // recorder is returned for tests that read the last event data from it.
    EventRecorder* Record(GameObject& object, const std::string& tag) {
        auto* recorder = object.AddComponent<EventRecorder>();
        recorder->tag = tag;
        recorder->log = log;
        return recorder;
    }
    // Tags of the objects that were clicked, in order.
    std::vector<std::string> Clicks() {
        std::vector<std::string> clicks;
        // Take empties the log, so a call reports only the clicks since the last take and drops
        // the other events with them. "front:click" gives "front".
        for (const std::string& entry : Take(*log)) {
            if (entry.ends_with(":click")) {
                clicks.push_back(entry.substr(0, entry.find(':')));
            }
        }
        return clicks;
    }
    using Clicked = std::vector<std::string>;
};

// A covers 100 to 300 on both axes and B covers 150 to 350. The point (200, 200) is therefore in
// both boxes, and (120, 120) only in A.
TEST_F(EventRouting, OverlappingCanvasesGoToTheHigherSortingOrder) {
    GameObject* back = MakeCanvas("Back", 0);
    GameObject* front = MakeCanvas("Front", 5);
    Record(MakeImageBox("A", back->GetTransform(), {100, 100}, {200, 200})->GetGameObject(),
           "back");
    Record(MakeImageBox("B", front->GetTransform(), {150, 150}, {200, 200})->GetGameObject(),
           "front");
    harness.Step();

    Tap(harness, {200, 200});
    EXPECT_EQ(Clicks(), Clicked{"front"});
    Tap(harness, {120, 120});
    EXPECT_EQ(Clicks(), Clicked{"back"});

    // Back stays at 0, so -1 moves Front beneath it and the same point now clicks the other box.
    front->GetComponent<Canvas>()->SetSortingOrder(-1);
    Tap(harness, {200, 200});
    EXPECT_EQ(Clicks(), Clicked{"back"});

    PointerEventData data;
    data.position = {200, 200};
    std::vector<RaycastResult> hits;
    // RaycastAll reports the covered box as well as the top one, with the topmost first. B comes
    // second because its canvas is still at -1.
    EventSystem::RaycastAll(data, hits);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject->Name(), "A");
    EXPECT_EQ(hits[1].gameObject->Name(), "B");
}

// First covers 0 to 300 and Second 100 to 400, so (150, 150) is in both and the later sibling
// wins. Child covers 0 to 50 inside First, and at (20, 20) it wins over its own parent.
TEST_F(EventRouting, LaterSiblingsAndChildrenAreOnTop) {
    GameObject* canvas = MakeCanvas("Canvas");
    Image* first = MakeImageBox("First", canvas->GetTransform(), {0, 0}, {300, 300});
    Image* second = MakeImageBox("Second", canvas->GetTransform(), {100, 100}, {300, 300});
    Image* child = MakeImageBox("Child", first->GetTransform(), {0, 0}, {50, 50});
    Record(first->GetGameObject(), "first");
    Record(second->GetGameObject(), "second");
    Record(child->GetGameObject(), "child");
    harness.Step();

    Tap(harness, {150, 150});
    EXPECT_EQ(Clicks(), Clicked{"second"});
    Tap(harness, {20, 20});
    EXPECT_EQ(Clicks(), Clicked{"child"});

    // Only the sibling order changes here, not the positions, so the click at the same point moves
    // from Second to First.
    first->GetTransform().SetAsLastSibling();
    Tap(harness, {150, 150});
    EXPECT_EQ(Clicks(), Clicked{"first"});
}

TEST_F(EventRouting, SwitchedOffRaycasterLetsTheCanvasBelowTakeThePointer) {
    GameObject* back = MakeCanvas("Back", 0);
    GameObject* front = MakeCanvas("Front", 1);
    Record(MakeImageBox("A", back->GetTransform(), {0, 0}, {200, 200})->GetGameObject(), "back");
    Record(MakeImageBox("B", front->GetTransform(), {0, 0}, {200, 200})->GetGameObject(), "front");
    harness.Step();

    front->GetComponent<GraphicRaycaster>()->SetEnabled(false);
    Tap(harness, {50, 50});
    EXPECT_EQ(Clicks(), Clicked{"back"});
    // The point still counts as over UI, because the raycaster of the back canvas is on and hits
    // A.
    EXPECT_TRUE(EventSystem::IsScreenPointOverUI({50, 50}));

    front->GetComponent<GraphicRaycaster>()->SetEnabled(true);
    Tap(harness, {50, 50});
    EXPECT_EQ(Clicks(), Clicked{"front"});
}

// The outer group sits on the panel and the inner one on the button inside it. The last field is
// the tag expected to be clicked: "back" means that the front button let the pointer through.
struct GroupCase {
    const char* name;
    bool outerBlocks;
    bool innerBlocks;
    bool innerIgnoresParents;
    bool raycastTarget;
    const char* clicked;
};

class CanvasGroupBlocking : public EventRouting, public ::testing::WithParamInterface<GroupCase> {};

// The front button takes the click only if it is a raycast target and each group that applies to
// it blocks. With the outer group off and the inner on, the click goes to the back. If the inner
// group also ignores its parents, the outer one no longer counts and the front gets the click.
TEST_P(CanvasGroupBlocking, DecidesWhichCanvasTakesTheClick) {
    const GroupCase& c = GetParam();
    GameObject* back = MakeCanvas("Back", 0);
    GameObject* front = MakeCanvas("Front", 1);
    Record(MakeImageBox("A", back->GetTransform(), {0, 0}, {200, 200})->GetGameObject(), "back");
    // The panel is made without an image, so the button is the only graphic on the front canvas
    // and the result depends on it alone.
    GameObject* panel = MakeBox("Panel", front->GetTransform(), {0, 0}, {200, 200});
    Image* button = MakeImageBox("B", panel->GetTransform(), {0, 0}, {200, 200});
    button->SetRaycastTarget(c.raycastTarget);
    Record(button->GetGameObject(), "front");
    auto* outer = panel->AddComponent<CanvasGroup>();
    outer->SetBlocksRaycasts(c.outerBlocks);
    auto* inner = button->GetGameObject().AddComponent<CanvasGroup>();
    inner->SetBlocksRaycasts(c.innerBlocks);
    inner->SetIgnoreParentGroups(c.innerIgnoresParents);
    harness.Step();

    Tap(harness, {50, 50});
    EXPECT_EQ(Clicks(), Clicked{c.clicked});
}

const GroupCase kGroupCases[] = {
    {"both block", true, true, false, true, "front"},
    {"outer lets through", false, true, false, true, "back"},
    {"inner lets through", true, false, false, true, "back"},
    {"inner ignores a letting-through parent", false, true, true, true, "front"},
    {"not a raycast target", true, true, false, false, "back"},
};

// The case names contain spaces, which googletest does not accept in test names, so they go
// through CaseName.
INSTANTIATE_TEST_SUITE_P(Cases, CanvasGroupBlocking, ::testing::ValuesIn(kGroupCases),
                         [](const auto& info) { return CaseName(info); });

struct ThresholdCase {
    const char* name;
    float distance;
    // 0: no EventSystem component (default threshold 10).
    int threshold;
    bool clicked;
};

class ClickOrDrag : public EventRouting, public ::testing::WithParamInterface<ThresholdCase> {};

// A press that has become a drag no longer clicks, so exactly one of the two is expected. Reaching
// the threshold is enough: at the default of 10, a move of 6 clicks and a move of 10 drags. Raised
// to 50, even a move of 30 is still a click.
TEST_P(ClickOrDrag, DragThresholdDecides) {
    const ThresholdCase& c = GetParam();
    if (c.threshold > 0) {
        harness.CreateObject("EventSystem")
            ->AddComponent<EventSystem>()
            ->SetPixelDragThreshold(c.threshold);
    }
    GameObject* canvas = MakeCanvas("Canvas");
    Record(MakeImageBox("Box", canvas->GetTransform(), {0, 0}, {400, 400})->GetGameObject(), "box");
    harness.Step();

    // The distance is split over three moves, so the threshold has to be measured from the press
    // and not from one move to the next. In the case of 10, no single move is that long.
    Drag(harness, {100, 100}, {100 + c.distance, 100}, 3);
    const auto events = Take(*log);
    const bool clicked = std::find(events.begin(), events.end(), "box:click") != events.end();
    const bool dragged = std::find(events.begin(), events.end(), "box:begin") != events.end();
    EXPECT_EQ(clicked, c.clicked);
    EXPECT_EQ(dragged, !c.clicked);
    if (dragged) {
        // Begin before drags, end after the release's up.
        const auto begin = std::find(events.begin(), events.end(), "box:begin");
        const auto end = std::find(events.begin(), events.end(), "box:end");
        const auto up = std::find(events.begin(), events.end(), "box:up");
        EXPECT_LT(begin, end);
        EXPECT_LT(up, end);
    }
}

const ThresholdCase kThresholdCases[] = {
    {"small move clicks", 6, 0, true},
    {"long move drags", 30, 0, false},
    {"exactly the threshold drags", 10, 0, false},
    {"long move under a raised threshold clicks", 30, 50, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, ClickOrDrag, ::testing::ValuesIn(kThresholdCases),
                         [](const auto& info) { return CaseName(info); });

// Where each drag event saw the pointer, and in which frame.
class DragTrail : public Component, public IBeginDragHandler, public IDragHandler {
    ENGINE_OBJECT(DragTrail, Component, "engine::test::DragTrail")
public:
    struct Seen {
        std::string event;
        Vector2 position;
        Vector2 delta;
        std::uint64_t frame;
    };
    std::vector<Seen> seen;
    void OnBeginDrag(PointerEventData& d) override { Note("begin", d); }
    void OnDrag(PointerEventData& d) override { Note("drag", d); }

private:
    // Copies the values out at once, because the event data arrives by reference and describes the
    // pointer only at this moment. The frame number lets a test prove that two events came in the
    // same frame.
    void Note(const char* event, const PointerEventData& d) {
        seen.push_back({event, d.position, d.delta, Time::FrameCount()});
    }
};
ENGINE_REGISTER(DragTrail)

// The move that crosses the threshold is the drag's first movement, however many motion events
// the gesture has: begin at the position before it, then a drag carrying it, in the same frame.
TEST_F(EventRouting, NoMovementIsLostToTheDragThreshold) {
    GameObject* canvas = MakeCanvas("Canvas");
    auto* trail = MakeImageBox("Box", canvas->GetTransform(), {0, 0}, {400, 400})
                      ->GetGameObject()
                      .AddComponent<DragTrail>();
    harness.Step();
    // The 200 pixels are covered in moves of 200, 100 or 25. Each is above the default threshold
    // of 10, so the first move already starts the drag.
    for (int steps : {1, 2, 8}) {
        SCOPED_TRACE(std::to_string(steps) + " motion events");
        trail->seen.clear();
        Drag(harness, {100, 100}, {300, 100}, steps);
        // One begin, plus one drag for each motion event.
        ASSERT_EQ(trail->seen.size(), static_cast<std::size_t>(steps) + 1);
        const DragTrail::Seen& begin = trail->seen[0];
        EXPECT_EQ(begin.event, "begin");
        EXPECT_EQ(begin.position, Vector2(100, 100));
        // Begin reports no movement of its own. The move that crossed the threshold is carried by
        // the drag that follows, so it is neither lost nor counted twice.
        EXPECT_EQ(begin.delta, Vector2());
        EXPECT_EQ(trail->seen[1].event, "drag");
        EXPECT_EQ(trail->seen[1].frame, begin.frame);
        // Adding up the drags must give the full distance, for example 8 x 25 = 200. A drag that
        // started only from the threshold onward would come out short.
        Vector2 travelled;
        for (std::size_t i = 1; i < trail->seen.size(); ++i) {
            travelled += trail->seen[i].delta;
        }
        EXPECT_EQ(travelled, Vector2(200, 0));
        EXPECT_EQ(trail->seen.back().position, Vector2(300, 100));
    }
}

// The window losing focus cancels the touches: the drag ends without a click or a drop, and the
// next gesture starts clean.
TEST_F(EventRouting, FocusLossMidDragEndsTheDrag) {
    GameObject* canvas = MakeCanvas("Canvas");
    Record(MakeImageBox("Box", canvas->GetTransform(), {0, 0}, {400, 400})->GetGameObject(), "box");
    harness.Step();
    Press({100, 100});
    harness.Step();
    MoveTo({200, 100});
    harness.Step();
    // Drops the entries from the press and the start of the drag, so that the comparison below
    // sees only what the focus loss causes.
    Take(*log);
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
    // number on error, so only 1 means the focus loss will arrive.
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    harness.Step(2);
    // The full list is compared, so an extra click or drop entry would fail the test.
    EXPECT_EQ(Take(*log), (std::vector<std::string>{"box:up", "box:end", "box:exit"}));
    Tap(harness, {50, 50});
    EXPECT_EQ(Clicks(), (Clicked{"box"}));
    EXPECT_FALSE(harness.Log().HasErrors()) << harness.Log().Text(LogLevel::Error);
}

TEST_F(EventRouting, DragStartingOnAChildWithoutDragHandlersGoesToTheParent) {
    GameObject* canvas = MakeCanvas("Canvas");
    Image* list = MakeImageBox("List", canvas->GetTransform(), {0, 0}, {400, 400});
    Record(list->GetGameObject(), "list");
    Image* item = MakeImageBox("Item", list->GetTransform(), {50, 50}, {100, 100});
    // This recorder takes presses and clicks but has no drag handlers, so the drag has to look for
    // a handler further up and finds the list.
    auto* clicks = item->GetGameObject().AddComponent<ClickRecorder>();
    clicks->tag = "item";
    clicks->log = log;
    harness.Step();

    Drag(harness, {100, 100}, {100, 200}, 4);
    const auto events = Take(*log);
    // The item is entered too, but its recorder logs no enter event, so the list's entry comes
    // first.
    EXPECT_EQ(events.front(), "list:enter");
    EXPECT_NE(std::find(events.begin(), events.end(), "item:down"), events.end());
    EXPECT_NE(std::find(events.begin(), events.end(), "list:begin"), events.end());
    // Once the list has taken the drag, the release clicks neither the item that was pressed nor
    // the list.
    EXPECT_EQ(std::find(events.begin(), events.end(), "item:click"), events.end());
    EXPECT_EQ(std::find(events.begin(), events.end(), "list:click"), events.end());

    // A child with drag handlers of its own keeps the drag.
    Record(item->GetGameObject(), "own");
    Drag(harness, {100, 100}, {100, 200}, 4);
    const auto second = Take(*log);
    EXPECT_NE(std::find(second.begin(), second.end(), "own:begin"), second.end());
    EXPECT_EQ(std::find(second.begin(), second.end(), "list:begin"), second.end());
}

// Left covers x from 0 to 100 and Right from 200 to 300, with bare panel between them. The finger
// goes from one child over the panel to the other child.
TEST_F(EventRouting, EnterAndExitFollowTheFingerAcrossNestedObjects) {
    GameObject* canvas = MakeCanvas("Canvas");
    Image* panel = MakeImageBox("Panel", canvas->GetTransform(), {0, 0}, {400, 200});
    Image* left = MakeImageBox("Left", panel->GetTransform(), {0, 0}, {100, 100});
    Image* right = MakeImageBox("Right", panel->GetTransform(), {200, 0}, {100, 100});
    Record(panel->GetGameObject(), "panel");
    Record(left->GetGameObject(), "left");
    Record(right->GetGameObject(), "right");
    harness.Step();

    Press({50, 50});
    harness.Step();
    // Entering runs from the innermost object outward, and the press follows only after both have
    // been entered.
    EXPECT_EQ(Take(*log), (std::vector<std::string>{"left:enter", "panel:enter", "left:down"}));
    // Moving onto the panel itself leaves only the child.
    MoveTo({150, 50});
    harness.Step();
    auto moved = Take(*log);
    ASSERT_FALSE(moved.empty());
    EXPECT_EQ(moved[0], "left:exit");
    // The panel was already entered as the parent of Left, so moving onto its bare area must not
    // enter it again.
    EXPECT_EQ(std::count(moved.begin(), moved.end(), "panel:enter"), 0);
    MoveTo({250, 50});
    harness.Step();
    moved = Take(*log);
    ASSERT_FALSE(moved.empty());
    EXPECT_EQ(moved[0], "right:enter");
    // A lifted finger hovers over nothing, so the release also exits the child and the panel. Left
    // gets no click, because the finger was lifted over Right.
    Release({250, 50});
    harness.Step();
    const auto released = Take(*log);
    EXPECT_NE(std::find(released.begin(), released.end(), "right:exit"), released.end());
    EXPECT_NE(std::find(released.begin(), released.end(), "panel:exit"), released.end());
    EXPECT_EQ(std::find(released.begin(), released.end(), "left:click"), released.end());
}

TEST_F(EventRouting, EventDataCarriesPointerPositions) {
    GameObject* canvas = MakeCanvas("Canvas");
    EventRecorder* box = Record(
        MakeImageBox("Box", canvas->GetTransform(), {0, 0}, {400, 400})->GetGameObject(), "box");
    harness.Step();

    // Touches are numbered by the lowest free finger id: the first finger down is 0.
    Press({100, 100}, 0);
    harness.Step();
    // This point is outside the box, which ends at 400. The second finger is therefore tracked
    // without being over UI, and its press must not disturb the data of the first.
    Press({600, 600}, 1);
    MoveTo({140, 100}, 0);
    harness.Step();
    const PointerEventData& data = box->lastData;
    EXPECT_EQ(data.pointerId, 0);
    EXPECT_EQ(data.pressPosition, Vector2(100, 100));
    EXPECT_EQ(data.position, Vector2(140, 100));
    // The pointer moved from 100 to 140 within this one frame. That is past the default threshold
    // of 10, so it also counts as dragging.
    EXPECT_EQ(data.delta, Vector2(40, 0));
    EXPECT_TRUE(data.dragging);
    // The canvas is a screen overlay, so no camera was involved in the press.
    EXPECT_EQ(data.PressEventCamera(), nullptr);
    EXPECT_TRUE(EventSystem::IsPointerOverUI(0));
    EXPECT_FALSE(EventSystem::IsPointerOverUI(1));
    EXPECT_TRUE(EventSystem::IsPointerOverUI());
    ASSERT_NE(EventSystem::FindPointer(1), nullptr);
    EXPECT_EQ(EventSystem::FindPointer(1)->position, Vector2(600, 600));
    Release({140, 100}, 0);
    Release({600, 600}, 1);
    harness.Step();
}

TEST_F(EventRouting, IsPointerOverUiOnlyWhereThereIsUi) {
    GameObject* canvas = MakeCanvas("Canvas");
    MakeImageBox("Box", canvas->GetTransform(), {0, 0}, {100, 100});
    harness.Step();

    Press({500, 500});
    harness.Step();
    EXPECT_FALSE(EventSystem::IsPointerOverUI());
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(0));
    Release({500, 500});
    harness.Step();
    Press({50, 50});
    harness.Step();
    EXPECT_TRUE(EventSystem::IsPointerOverUI());
    EXPECT_TRUE(EventSystem::IsPointerOverUI(0));
    Release({50, 50});
    harness.Step();
    // The released pointer is still readable in its last frame.
    EXPECT_TRUE(EventSystem::IsPointerOverUI(0));
    // One more frame removes the pointer, and a query for an id that is no longer tracked gives
    // false.
    harness.Step();
    EXPECT_FALSE(EventSystem::IsPointerOverUI(0));
}

TEST_F(EventRouting, DisabledEventSystemSendsNothing) {
    // The component is created explicitly so that it can be switched off. Most tests here run
    // without one.
    auto* system = harness.CreateObject("EventSystem")->AddComponent<EventSystem>();
    GameObject* canvas = MakeCanvas("Canvas");
    Record(MakeImageBox("Box", canvas->GetTransform(), {0, 0}, {100, 100})->GetGameObject(), "box");
    harness.Step();
    system->SetEnabled(false);
    Tap(harness, {50, 50});
    // The log must be completely empty: a disabled system sends no enter or press events either,
    // not just no clicks.
    EXPECT_TRUE(Take(*log).empty());
    system->SetEnabled(true);
    Tap(harness, {50, 50});
    EXPECT_EQ(Clicks(), Clicked{"box"});
}

TEST_F(EventRouting, DestroyingThePressedObjectMidGestureIsSafe) {
    GameObject* canvas = MakeCanvas("Canvas");
    Image* box = MakeImageBox("Box", canvas->GetTransform(), {0, 0}, {100, 100});
    Record(box->GetGameObject(), "box");
    harness.Step();
    Press({50, 50});
    harness.Step();
    // The finger is still down on the box, so the following move and release belong to a press
    // whose target no longer exists.
    Destroy(&box->GetGameObject());
    MoveTo({80, 50});
    harness.Step();
    Release({80, 50});
    harness.Step();
    // Taps the now empty place, to show that the broken-off gesture does not upset the next one.
    Tap(harness, {50, 50});
    EXPECT_FALSE(harness.Log().HasErrors()) << harness.Log().Text(LogLevel::Error);
}

// Replaces the canvas with a 2 by 2 collider at the origin, seen by a camera 10 units in front of
// it. The raycaster on the camera is what lets the collider receive pointer events.
class WorldEvents : public EventRouting {
protected:
    Camera* camera = nullptr;
    GameObject* thing = nullptr;

    void SetUp() override {
        GameObject* eye = harness.CreateObject("Main Camera");
        eye->SetTag(Camera::kMainCameraTag);
        eye->GetTransform().SetLocalPosition({0, 0, -10});
        camera = eye->AddComponent<Camera>();
        eye->AddComponent<PhysicsRaycaster2D>();
        thing = harness.CreateObject("Thing");
        thing->AddComponent<BoxCollider2D>()->SetSize({2, 2});
        Record(*thing, "thing");
        harness.Step();
    }
    // Projects the collider's centre to the screen and drops the depth, so tests can aim at it
    // without depending on the screen size or the camera's settings.
    Vector2 ScreenOfThing() const {
        const Vector3 p = camera->WorldToScreenPoint(thing->GetTransform().Position());
        return {p.x, p.y};
    }
};

TEST_F(WorldEvents, CollidersReceivePointerAndDragEvents) {
    const Vector2 at = ScreenOfThing();
    Tap(harness, at);
    EXPECT_EQ(Clicks(), Clicked{"thing"});
    // The two queries differ here: a collider counts as a game object under the pointer but not as
    // UI.
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject(0));
    EXPECT_FALSE(EventSystem::IsPointerOverUI(0));

    Drag(harness, at, at + Vector2(40, 0), 4);
    const auto events = Take(*log);
    EXPECT_NE(std::find(events.begin(), events.end(), "thing:begin"), events.end());
    EXPECT_NE(std::find(events.begin(), events.end(), "thing:end"), events.end());
    EXPECT_EQ(Take(*log).size(), 0u);
    const PointerEventData& data = thing->GetComponent<EventRecorder>()->lastData;
    // A press found through a camera's raycaster reports that camera, while a press on an overlay
    // canvas reports null.
    EXPECT_EQ(data.PressEventCamera(), camera);
}

TEST_F(WorldEvents, OverlayUiIsAboveTheWorld) {
    // Even an order of -100 does not put an overlay canvas behind the world. Sorting order counts
    // only among things drawn by a camera, or among overlays.
    GameObject* canvas = MakeCanvas("Canvas", -100);
    const Vector2 at = ScreenOfThing();
    Record(MakeImageBox("Cover", canvas->GetTransform(), at - Vector2(10, 10), {20, 20})
               ->GetGameObject(),
           "cover");
    harness.Step();
    Tap(harness, at);
    EXPECT_EQ(Clicks(), Clicked{"cover"});
    EXPECT_TRUE(EventSystem::IsPointerOverUI(0));
}

TEST_F(WorldEvents, CameraCanvasSortsWithTheWorldBySortingOrder) {
    GameObject* canvasObject = MakeCanvas("Camera canvas");
    Canvas* canvas = canvasObject->GetComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    canvas->SetPlaneDistance(5);
    const Vector2 at = ScreenOfThing();
    GameObject* panel =
        GameObject::Create("Panel", &canvasObject->GetTransform(), TransformKind::Rect);
    // Anchors at (0, 0) and (1, 1) with no extra size stretch the panel over the whole canvas, so
    // it is sure to cover the collider.
    RectOf(*panel).SetLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    panel->AddComponent<Image>();
    Record(*panel, "panel");
    harness.Step();

    // Same sorting layer and order: the nearer plane (the canvas at 5 units, the collider at 10).
    Tap(harness, at);
    EXPECT_EQ(Clicks(), Clicked{"panel"});
    // Sorting order is compared before distance, so at -1 the panel falls behind the collider
    // although its plane is still nearer.
    canvas->SetSortingOrder(-1);
    Tap(harness, at);
    EXPECT_EQ(Clicks(), Clicked{"thing"});
}

} // namespace
} // namespace engine::test
