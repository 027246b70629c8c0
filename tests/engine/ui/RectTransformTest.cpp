/*
 * Checks RectTransform's arithmetic, from anchors, pivots and offsets to world corners, and the
 * canvas scaling and screen conversions that go with it. Table rows pair inputs with expected
 * results, while the other tests move, resize, reparent or copy elements and read the placement
 * back. Tests that place a canvas call harness.Step before they read sizes or convert points, and
 * again after the resolution changes.
 */
#include "UiTestSupport.h"

#include "engine/core/Instantiate.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransformUtility.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

constexpr float kTolerance = 1e-3f;

// Checks x and y separately and without stopping the test, so one run can report several wrong
// values. The text in what tells them apart.
void ExpectNear(Vector2 actual, Vector2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
}

void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    ExpectNear(actual.Position(), expected.Position(), what + " position");
    ExpectNear(actual.Size(), expected.Size(), what + " size");
}

// The size is the anchor span plus sizeDelta. The pivot lands at its own fraction of the anchor
// span, moved by anchoredPosition. For "inner anchors, corner pivot" the span is half of 400 x
// 300, so the size is 200 - 10 by 150 - 10 and the pivot sits at (-100 + 5, -75 + 5) = (-95, -70).
struct LayoutCase {
    const char* name;
    Vector2 anchorMin;
    Vector2 anchorMax;
    Vector2 pivot;
    Vector2 anchoredPosition;
    Vector2 sizeDelta;
    // In the child's own space with its pivot at the origin, so the lower-left corner is -pivot *
    // size. For "top bar" that is (-200, -60).
    Rect rect;
    // Measured from the parent's pivot, not from the anchors.
    Vector2 localPosition;
    // From the lower anchor to the lower-left corner: anchoredPosition - sizeDelta * pivot. For
    // "top bar" y is -10 - 60 * 1 = -70.
    Vector2 offsetMin;
    // From the upper anchor to the upper-right corner: anchoredPosition + sizeDelta * (1 - pivot).
    // It follows that sizeDelta is offsetMax - offsetMin.
    Vector2 offsetMax;
};

// A child of a 400 x 300 rectangle centred on its pivot (parent rect -200, -150 .. 200, 150).
const LayoutCase kLayoutCases[] = {
    {"centred",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 0},
     {100, 50},
     {-50, -25, 100, 50},
     {0, 0},
     {-50, -25},
     {50, 25}},
    {"lower-left corner",
     {0, 0},
     {0, 0},
     {0, 0},
     {10, 20},
     {100, 50},
     {0, 0, 100, 50},
     {-190, -130},
     {10, 20},
     {110, 70}},
    {"upper-right corner",
     {1, 1},
     {1, 1},
     {1, 1},
     {-10, -20},
     {100, 50},
     {-100, -50, 100, 50},
     {190, 130},
     {-110, -70},
     {-10, -20}},
    {"stretched with margins",
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {0, 0},
     {-20, -40},
     {-190, -130, 380, 260},
     {0, 0},
     {10, 20},
     {-10, -20}},
    {"top bar",
     {0, 1},
     {1, 1},
     {0.5f, 1},
     {0, -10},
     {0, 60},
     {-200, -60, 400, 60},
     {0, 140},
     {0, -70},
     {0, -10}},
    {"inner anchors, corner pivot",
     {0.25f, 0.25f},
     {0.75f, 0.75f},
     {0, 0},
     {5, 5},
     {-10, -10},
     {0, 0, 190, 140},
     {-95, -70},
     {5, 5},
     {-5, -5}},
};

class RectTransformLayout : public ::testing::TestWithParam<LayoutCase> {
protected:
    testing::Harness harness;
};

TEST_P(RectTransformLayout, MatchesTheLayoutMaths) {
    const LayoutCase& c = GetParam();
    GameObject* parent = GameObject::Create("Parent", nullptr, TransformKind::Rect);
    RectOf(*parent).SetLayout({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 300});
    GameObject* child = GameObject::Create("Child", &parent->GetTransform(), TransformKind::Rect);
    RectTransform& rect = RectOf(*child);
    rect.SetLayout(c.anchorMin, c.anchorMax, c.pivot, c.anchoredPosition, c.sizeDelta);

    ExpectRect(rect.GetRect(), c.rect, "rect");
    const Vector3 local = rect.LocalPosition();
    ExpectNear({local.x, local.y}, c.localPosition, "local position");
    ExpectNear(rect.OffsetMin(), c.offsetMin, "offset min");
    ExpectNear(rect.OffsetMax(), c.offsetMax, "offset max");

    // Setting the offsets back gives the same rectangle.
    GameObject* copy = GameObject::Create("Copy", &parent->GetTransform(), TransformKind::Rect);
    RectTransform& other = RectOf(*copy);
    // Starts from a position and size that match none of the cases, so the result can only come
    // from the two offset setters. For "centred", offsets of (-50, -25) and (50, 25) must bring
    // back size (100, 50) at (0, 0).
    other.SetLayout(c.anchorMin, c.anchorMax, c.pivot, {33, -7}, {1, 2});
    other.SetOffsetMin(c.offsetMin);
    other.SetOffsetMax(c.offsetMax);
    ExpectNear(other.AnchoredPosition(), c.anchoredPosition, "anchored from offsets");
    ExpectNear(other.SizeDelta(), c.sizeDelta, "size delta from offsets");
}

INSTANTIATE_TEST_SUITE_P(Cases, RectTransformLayout, ::testing::ValuesIn(kLayoutCases),
                         [](const auto& info) { return CaseName(info); });

class RectTransformTest : public ::testing::Test {
protected:
    testing::Harness harness;
    GameObject* parent = nullptr;

    // The parent is a root with no canvas above it, so its rectangle spans -200 to 200 and -150 to
    // 150 in world space.
    void SetUp() override {
        parent = GameObject::Create("Parent", nullptr, TransformKind::Rect);
        RectOf(*parent).SetLayout({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 300});
    }

    RectTransform& Child(const std::string& name, Transform& under) {
        return RectOf(*GameObject::Create(name, &under, TransformKind::Rect));
    }
};

TEST_F(RectTransformTest, ParentChangesReachChildrenAndGrandchildren) {
    RectTransform& right = Child("Right", parent->GetTransform());
    right.SetLayout({1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-10, 0}, {50, 50});
    RectTransform& fill = Child("Fill", parent->GetTransform());
    fill.SetLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    RectTransform& inner = Child("Inner", fill);
    inner.SetLayout({1, 1}, {1, 1}, {1, 1}, {0, 0}, {10, 10});

    // Read before the resize, because only the parent is touched afterwards: a higher version
    // shows that the change reached the grandchild through Fill.
    const std::uint64_t version = inner.RectVersion();
    RectOf(*parent).SetSizeDelta({600, 300});

    // The parent's right edge moves from 200 to 300, and the child stays 10 inside it.
    EXPECT_NEAR(right.LocalPosition().x, 290.0f, kTolerance);
    ExpectNear(right.AnchoredPosition(), {-10, 0}, "anchored kept");
    ExpectNear(fill.Size(), {600, 300}, "stretched child");
    // Inner has its anchors and pivot at Fill's upper-right corner, so its position is that
    // corner.
    EXPECT_NEAR(inner.Position().x, 300.0f, kTolerance);
    EXPECT_NEAR(inner.Position().y, 150.0f, kTolerance);
    EXPECT_GT(inner.RectVersion(), version);
}

TEST_F(RectTransformTest, WorldCornersFollowPlacementAndScale) {
    RectOf(*parent).SetAnchoredPosition({1000, 500});
    parent->GetTransform().SetLocalScale({2, 2, 1});
    RectTransform& box = Child("Box", parent->GetTransform());
    box.SetLayout({0, 0}, {0, 0}, {0, 0}, {10, 20}, {30, 40});
    // The parent's scale doubles the box's offset and size too: 600 + 10 * 2 = 620 and 200 + 20 *
    // 2 = 240, with 30 x 40 becoming 60 x 80.
    const auto corners = box.GetWorldCorners();
    // Lower-left of the parent is (1000 - 400, 500 - 300) at scale 2.
    ExpectNear({corners[0].x, corners[0].y}, {620, 240}, "bottom-left");
    ExpectNear({corners[1].x, corners[1].y}, {620, 320}, "top-left");
    ExpectNear({corners[2].x, corners[2].y}, {680, 320}, "top-right");
    ExpectNear({corners[3].x, corners[3].y}, {680, 240}, "bottom-right");
}

TEST_F(RectTransformTest, DirectMovesOfTheTransformMoveTheAnchoredPosition) {
    RectTransform& box = Child("Box", parent->GetTransform());
    box.SetLayout({0, 0}, {0, 0}, {0, 0}, {10, 20}, {30, 40});
    // The anchors do not move, so the step of (5, -5) adds straight onto the anchored position of
    // (10, 20).
    box.SetLocalPosition(box.LocalPosition() + Vector3(5, -5, 0));
    ExpectNear(box.AnchoredPosition(), {15, 15}, "after a local move");

    // A later parent resize keeps the moved anchored position.
    RectOf(*parent).SetSizeDelta({200, 100});
    ExpectNear(box.AnchoredPosition(), {15, 15}, "after the parent's resize");
    EXPECT_NEAR(box.LocalPosition().x, -100.0f + 15.0f, kTolerance);

    // The world origin is the centre of the parent, now 200 x 100, and so lies (100, 50) from the
    // lower-left corner that the box is anchored to.
    box.SetPosition({0, 0, 0});
    ExpectNear(box.AnchoredPosition(), {100, 50}, "after a world move");
}

TEST_F(RectTransformTest, ReparentingKeepsWorldOrAnchoredPlacement) {
    GameObject* other = GameObject::Create("Other", nullptr, TransformKind::Rect);
    RectOf(*other).SetLayout({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0}, {100, 100});
    RectTransform& box = Child("Box", parent->GetTransform());
    box.SetLayout({0, 0}, {0, 0}, {0, 0}, {10, 20}, {30, 40});
    const Vector3 world = box.Position();

    box.SetParent(&other->GetTransform(), true);
    EXPECT_NEAR(box.Position().x, world.x, kTolerance);
    EXPECT_NEAR(box.Position().y, world.y, kTolerance);
    // (-190, -130) in the old parent is (-290, -130) from Other's centre, (-240, -80) from its
    // lower-left corner.
    ExpectNear(box.AnchoredPosition(), {-240, -80}, "keep world");

    // With false the anchored position is kept and the world position gives way: 240 left of the
    // parent's left edge at -200 is -440.
    box.SetParent(&parent->GetTransform(), false);
    ExpectNear(box.AnchoredPosition(), {-240, -80}, "keep anchored");
    EXPECT_NEAR(box.LocalPosition().x, -200.0f - 240.0f, kTolerance);
}

TEST_F(RectTransformTest, InstantiatedElementIsPlacedInItsNewParent) {
    GameObject* original = GameObject::Create("Original", nullptr, TransformKind::Rect);
    RectOf(*original).SetLayout({1, 1}, {1, 1}, {1, 1}, {-5, -5}, {20, 20});
    GameObject* copy = Instantiate(*original, &parent->GetTransform());
    ASSERT_NE(copy, nullptr);
    // The copy keeps its layout values but resolves them against the new parent, whose upper-right
    // corner (200, 150) less 5 each way gives (195, 145).
    const auto corners = RectOf(*copy).GetWorldCorners();
    ExpectNear({corners[2].x, corners[2].y}, {195, 145}, "top-right inside the parent");
}

TEST_F(RectTransformTest, InsetFromParentEdges) {
    RectTransform& box = Child("Box", parent->GetTransform());
    // Each call sets one axis and leaves the other alone, so the two combine. An inset of 10 from
    // -200 gives -190, and 20 down from 150 gives 130.
    box.SetInsetAndSizeFromParentEdge(RectEdge::Left, 10, 50);
    box.SetInsetAndSizeFromParentEdge(RectEdge::Top, 20, 40);
    const auto corners = box.GetWorldCorners();
    ExpectNear({corners[1].x, corners[1].y}, {-190, 130}, "top-left");
    ExpectNear(box.Size(), {50, 40}, "size");

    // The same axes are now fixed from the opposite edges, which replaces the earlier insets and
    // sizes.
    box.SetInsetAndSizeFromParentEdge(RectEdge::Right, 0, 100);
    box.SetInsetAndSizeFromParentEdge(RectEdge::Bottom, 0, 30);
    const auto moved = box.GetWorldCorners();
    ExpectNear({moved[3].x, moved[3].y}, {200, -150}, "bottom-right");

    box.SetSizeWithCurrentAnchors(RectAxis::Horizontal, 70);
    EXPECT_NEAR(box.Size().x, 70.0f, kTolerance);
}

TEST(RectTransformUtilityTest, ScreenPointsToLocalPointsOnOverlayAndCameraCanvases) {
    testing::Harness harness;
    GameObject* canvas = MakeCanvas("Canvas");
    canvas->AddComponent<CanvasScaler>()->SetConstantScaleFactor(2.0f);
    GameObject* box = MakeBox("Box", canvas->GetTransform(), {100, 100}, {200, 100});
    harness.Step();
    Vector2 local;
    // At scale 2 the screen point is (150, 130) on the canvas, and taking off the box's origin at
    // (100, 100) leaves (50, 30). No camera is passed for the overlay canvas.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(RectOf(*box), {300, 260},
                                                                         nullptr, local));
    ExpectNear(local, {50, 30}, "overlay at scale 2");
    EXPECT_TRUE(
        RectTransformUtility::RectangleContainsScreenPoint(RectOf(*box), {250, 250}, nullptr));
    // The box's left edge is at 100 * 2 = 200 on screen, so 199 lies one pixel outside.
    EXPECT_FALSE(
        RectTransformUtility::RectangleContainsScreenPoint(RectOf(*box), {199, 250}, nullptr));

    GameObject* eye = harness.CreateObject("Camera");
    eye->SetTag(Camera::kMainCameraTag);
    eye->GetTransform().SetLocalPosition({0, 0, -10});
    Camera* camera = eye->AddComponent<Camera>();
    GameObject* world = MakeCanvas("Camera canvas");
    world->GetComponent<Canvas>()->SetRenderMode(RenderMode::ScreenSpaceCamera);
    world->GetComponent<Canvas>()->SetWorldCamera(camera);
    world->GetComponent<Canvas>()->SetPlaneDistance(10);
    GameObject* centre = GameObject::Create("Centre", &world->GetTransform(), TransformKind::Rect);
    RectOf(*centre).SetLayout({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    harness.Step();
    // The screen is 1280 x 720 and the element's pivot is at its centre, (640, 360). A point 20
    // right of and 10 below that must give the same offset in local units.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(
        RectOf(*centre), {640 + 20, 360 - 10}, camera, local));
    ExpectNear(local, {20, -10}, "camera canvas: one unit per pixel");
    // Runs the conversion the other way, from the pivot's world position back to pixels.
    const Vector2 screen =
        RectTransformUtility::WorldToScreenPoint(camera, RectOf(*centre).Position());
    ExpectNear(screen, {640, 360}, "centre on screen");
}

struct ScalerCase {
    const char* name;
    ScaleMode mode;
    ScreenMatchMode match;
    // Blends between following the width at 0 and the height at 1.
    float matchValue;
    // Sets the scale directly in the constant pixel size case, where 2 halves 1280 x 720 to 640 x
    // 360.
    float constant;
    // Expected canvas size at 1280 x 720 and at 1024 x 768 for a 1920 x 1080 reference.
    Vector2 wide;
    Vector2 square;
};

// The canvas size is the screen size divided by the scale. At 1280 x 720 both ratios to the
// reference are 2/3, so the cases that scale with the screen agree. At 1024 x 768 the width ratio
// is 0.5333 and the height ratio 0.7111: Expand takes the smaller, Shrink the larger, and halfway
// gives their geometric mean, 0.6158, not the plain average of 0.6222.
const ScalerCase kScalerCases[] = {
    {"match width",
     ScaleMode::ScaleWithScreenSize,
     ScreenMatchMode::MatchWidthOrHeight,
     0,
     1,
     {1920, 1080},
     {1920, 1440}},
    {"match height",
     ScaleMode::ScaleWithScreenSize,
     ScreenMatchMode::MatchWidthOrHeight,
     1,
     1,
     {1920, 1080},
     {1440, 1080}},
    {"halfway",
     ScaleMode::ScaleWithScreenSize,
     ScreenMatchMode::MatchWidthOrHeight,
     0.5f,
     1,
     {1920, 1080},
     {1024 / 0.6158403f, 768 / 0.6158403f}},
    {"expand",
     ScaleMode::ScaleWithScreenSize,
     ScreenMatchMode::Expand,
     0,
     1,
     {1920, 1080},
     {1920, 1440}},
    {"shrink",
     ScaleMode::ScaleWithScreenSize,
     ScreenMatchMode::Shrink,
     0,
     1,
     {1920, 1080},
     {1440, 1080}},
    {"constant pixel size",
     ScaleMode::ConstantPixelSize,
     ScreenMatchMode::MatchWidthOrHeight,
     0,
     2,
     {640, 360},
     {512, 384}},
};

class CanvasScalerResolutions : public ::testing::TestWithParam<ScalerCase> {};

TEST_P(CanvasScalerResolutions, CanvasSizeAtTwoResolutions) {
    const ScalerCase& c = GetParam();
    testing::Harness harness;
    GameObject* canvas = MakeCanvas("Canvas");
    auto* scaler = canvas->AddComponent<CanvasScaler>();
    scaler->SetScaleMode(c.mode);
    scaler->SetReferenceResolution({1920, 1080});
    scaler->SetScreenMatchMode(c.match);
    scaler->SetMatchWidthOrHeight(c.matchValue);
    scaler->SetConstantScaleFactor(c.constant);
    GameObject* panel = GameObject::Create("Panel", &canvas->GetTransform(), TransformKind::Rect);
    // Stretched without margins, so the panel's corners are the canvas's. In world space they must
    // match the screen in pixels, whatever the scale.
    RectOf(*panel).SetLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});

    harness.Step();
    EXPECT_NEAR(RectOf(*canvas).Size().x, c.wide.x, 0.05f);
    EXPECT_NEAR(RectOf(*canvas).Size().y, c.wide.y, 0.05f);
    auto corners = RectOf(*panel).GetWorldCorners();
    ExpectNear({corners[2].x, corners[2].y}, {1280, 720}, "panel covers the wide screen");

    // The same canvas and scaler stay in use, so the next step has to pick up the new resolution.
    ASSERT_TRUE(Screen::SetResolution(1024, 768));
    harness.Step();
    EXPECT_NEAR(RectOf(*canvas).Size().x, c.square.x, 0.05f);
    EXPECT_NEAR(RectOf(*canvas).Size().y, c.square.y, 0.05f);
    corners = RectOf(*panel).GetWorldCorners();
    ExpectNear({corners[0].x, corners[0].y}, {0, 0}, "panel from the corner");
    ExpectNear({corners[2].x, corners[2].y}, {1024, 768}, "panel covers the 4:3 screen");
}

INSTANTIATE_TEST_SUITE_P(Cases, CanvasScalerResolutions, ::testing::ValuesIn(kScalerCases),
                         [](const auto& info) { return CaseName(info); });

TEST(CanvasPlacementTest, OverlayUnderAMovedPlainParentStillCoversTheScreen) {
    testing::Harness harness;
    GameObject* group = harness.CreateObject("Group");
    group->GetTransform().SetLocalPosition({50, 50, 0});
    group->GetTransform().SetLocalScale({2, 2, 1});
    GameObject* canvas = MakeCanvas("Canvas");
    // Passing false keeps the canvas's local values, so the group's offset and scale would shift
    // and double the panel if the overlay canvas did not make up for them.
    canvas->GetTransform().SetParent(&group->GetTransform(), false);
    GameObject* panel = GameObject::Create("Panel", &canvas->GetTransform(), TransformKind::Rect);
    RectOf(*panel).SetLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    harness.Step();
    const auto corners = RectOf(*panel).GetWorldCorners();
    ExpectNear({corners[0].x, corners[0].y}, {0, 0}, "lower-left");
    ExpectNear({corners[2].x, corners[2].y}, {1280, 720}, "upper-right");
}

TEST(CanvasScalerTest, BadReferenceOrScreenGivesScaleOne) {
    // Needs no GameObject or canvas, since ComputeScaleFactor takes the screen size as an
    // argument.
    CanvasScaler scaler;
    scaler.SetScaleMode(ScaleMode::ScaleWithScreenSize);
    // A reference width of 0 would mean dividing by zero, an empty screen would give a scale of 0,
    // and a NaN factor would spread into the sizes computed from it. Each falls back to 1.
    scaler.SetReferenceResolution({0, 1080});
    EXPECT_FLOAT_EQ(scaler.ComputeScaleFactor({1280, 720}), 1.0f);
    scaler.SetReferenceResolution({1920, 1080});
    EXPECT_FLOAT_EQ(scaler.ComputeScaleFactor({0, 0}), 1.0f);
    scaler.SetScaleMode(ScaleMode::ConstantPixelSize);
    scaler.SetConstantScaleFactor(std::nanf(""));
    EXPECT_FLOAT_EQ(scaler.ComputeScaleFactor({1280, 720}), 1.0f);
}

} // namespace
} // namespace engine::test
