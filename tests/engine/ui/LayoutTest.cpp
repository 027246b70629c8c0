/*
 * Checks where layout groups place and how they size their children. The shared fixture makes a
 * canvas, and a test calls MakeGroup before AddChild or Boxes, since both use the group it stores.
 * Boxes forces a rebuild and returns the children as rectangles measured from the group's
 * upper-left corner. Two tests go through harness.Step instead, so that an ordinary frame has to
 * run the layout.
 */
#include "UiTestSupport.h"

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

// Children's rectangles as (left, top, width, height) within the group, top-down.
struct Box {
    float left;
    float top;
    float width;
    float height;
    // Compares the floats exactly, so expected boxes must be values that the layout arithmetic
    // reaches without rounding error.
    bool operator==(const Box&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << "(" << b.left << ", " << b.top << ", " << b.width << " x " << b.height << ")";
}

class LayoutTest : public ::testing::Test {
protected:
    testing::Harness harness;
    // Members initialise in declaration order, so the harness above is up before MakeCanvas runs.
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* group = nullptr;

    GameObject* MakeGroup(Vector2 size) {
        group = MakeBox("Group", canvas->GetTransform(), {0, 0}, size);
        return group;
    }
    // A negative size means not set. With both negative no LayoutElement is added, so a test that
    // fetches one later must pass at least one size of zero or more.
    GameObject* AddChild(Vector2 size, float preferredWidth = -1, float flexibleWidth = -1) {
        GameObject* child = MakeBox("Child", group->GetTransform(), {0, 0}, size);
        if (preferredWidth >= 0 || flexibleWidth >= 0) {
            auto* element = child->AddComponent<LayoutElement>();
            element->SetPreferredWidth(preferredWidth);
            element->SetFlexibleWidth(flexibleWidth);
        }
        return child;
    }
    std::vector<Box> Boxes() {
        LayoutRebuilder::ForceRebuildLayoutImmediate(RectOf(*group));
        const auto parent = RectOf(*group).GetWorldCorners();
        std::vector<Box> boxes;
        for (std::size_t i = 0; i < group->ChildCount(); ++i) {
            GameObject* child = group->Child(i);
            // Skipping inactive children shifts the boxes after them, so a box's index can differ
            // from its child's. Children that ignore layout are still active and keep their entry.
            if (!child->ActiveInHierarchy()) {
                continue;
            }
            // Corners run bottom-left, top-left, top-right, bottom-right. World y points up, so
            // the distance from the top is the group's top minus the child's.
            const auto c = RectOf(*child).GetWorldCorners();
            boxes.push_back(
                {c[0].x - parent[0].x, parent[1].y - c[1].y, c[2].x - c[0].x, c[1].y - c[0].y});
        }
        return boxes;
    }
};

TEST_F(LayoutTest, HorizontalControlledAndExpandedChildrenShareTheRow) {
    MakeGroup({400, 100});
    auto* layout = group->AddComponent<HorizontalLayoutGroup>();
    layout->SetPadding({10, 10, 5, 5});
    layout->SetSpacing(10);
    for (int i = 0; i < 3; ++i) {
        AddChild({50, 50});
    }
    // Padding takes 20 of the 400 and the two gaps another 20, which leaves 360 for three children
    // of 120. Each starts 130 after the one before.
    EXPECT_EQ(Boxes(), (std::vector<Box>{{10, 5, 120, 90}, {140, 5, 120, 90}, {270, 5, 120, 90}}));
    layout->SetReverseArrangement(true);
    EXPECT_EQ(Boxes()[0], (Box{270, 5, 120, 90}));
}

TEST_F(LayoutTest, HorizontalUncontrolledChildrenAreAligned) {
    MakeGroup({400, 100});
    auto* layout = group->AddComponent<HorizontalLayoutGroup>();
    layout->SetPadding({10, 10, 0, 0});
    layout->SetSpacing(10);
    layout->SetChildControlWidth(false);
    layout->SetChildControlHeight(false);
    layout->SetChildForceExpandWidth(false);
    layout->SetChildForceExpandHeight(false);
    layout->SetChildAlignment(TextAnchor::MiddleCenter);
    for (int i = 0; i < 3; ++i) {
        AddChild({50, 40});
    }
    // The row is 3 * 50 + 2 * 10 = 170 wide. Centring it in the 380 inside the padding leaves 105
    // before it, and the left padding makes that 115. Vertically, (100 - 40) / 2 is 30.
    EXPECT_EQ(Boxes(), (std::vector<Box>{{115, 30, 50, 40}, {175, 30, 50, 40}, {235, 30, 50, 40}}));
}

TEST_F(LayoutTest, PreferredAndFlexibleSizesFromLayoutElements) {
    MakeGroup({400, 100});
    auto* layout = group->AddComponent<HorizontalLayoutGroup>();
    layout->SetChildForceExpandWidth(false);
    AddChild({1, 1}, 50);
    AddChild({1, 1}, 100);
    GameObject* last = AddChild({1, 1}, 150);
    EXPECT_EQ(Boxes()[2], (Box{150, 0, 150, 100}));
    // The preferred widths add up to 300, so the one flexible child takes the remaining 100 and
    // grows from 150 to 250.
    last->GetComponent<LayoutElement>()->SetFlexibleWidth(1);
    EXPECT_EQ(Boxes()[2], (Box{150, 0, 250, 100}));
    // Children that ignore layout, or are inactive, are left out.
    group->Child(0)->GetComponent<LayoutElement>()->SetIgnoreLayout(true);
    group->Child(1)->SetActive(false);
    // Child 0 still has a box because it is active, and child 1 has none, so index 1 is the last
    // child, now alone in the row.
    EXPECT_EQ(Boxes()[1], (Box{0, 0, 400, 100}));
}

TEST_F(LayoutTest, VerticalStacksFromTheTop) {
    MakeGroup({200, 400});
    auto* layout = group->AddComponent<VerticalLayoutGroup>();
    layout->SetSpacing(5);
    layout->SetChildForceExpandHeight(false);
    layout->SetChildControlHeight(false);
    for (int i = 0; i < 3; ++i) {
        AddChild({10, 60});
    }
    // Each child keeps its own height of 60, so the tops are 65 apart, while the width is still
    // controlled and fills the 200.
    EXPECT_EQ(Boxes(), (std::vector<Box>{{0, 0, 200, 60}, {0, 65, 200, 60}, {0, 130, 200, 60}}));
}

struct GridCase {
    const char* name;
    GridConstraint constraint;
    int count;
    GridCorner corner;
    GridAxis axis;
    TextAnchor alignment;
    // Boxes of the first, second and last of seven 100 x 50 cells with spacing 10.
    Box first;
    Box second;
    Box last;
};

// Cells repeat every 110 across and 60 down. In the flexible case three columns take 320 of the
// 400, and a fourth would need 430. Two columns put the seventh cell in the fourth row, at 3 * 60
// = 180, and two rows need four columns. The centred block is 210 x 230 in 400 x 240, so it starts
// at (95, 5).
const GridCase kGridCases[] = {
    {"flexible fills three columns",
     GridConstraint::Flexible,
     0,
     GridCorner::UpperLeft,
     GridAxis::Horizontal,
     TextAnchor::UpperLeft,
     {0, 0, 100, 50},
     {110, 0, 100, 50},
     {0, 120, 100, 50}},
    {"two fixed columns",
     GridConstraint::FixedColumnCount,
     2,
     GridCorner::UpperLeft,
     GridAxis::Horizontal,
     TextAnchor::UpperLeft,
     {0, 0, 100, 50},
     {110, 0, 100, 50},
     {0, 180, 100, 50}},
    {"two fixed rows",
     GridConstraint::FixedRowCount,
     2,
     GridCorner::UpperLeft,
     GridAxis::Horizontal,
     TextAnchor::UpperLeft,
     {0, 0, 100, 50},
     {110, 0, 100, 50},
     {220, 60, 100, 50}},
    {"from the lower right",
     GridConstraint::FixedColumnCount,
     2,
     GridCorner::LowerRight,
     GridAxis::Horizontal,
     TextAnchor::UpperLeft,
     {110, 180, 100, 50},
     {0, 180, 100, 50},
     {110, 0, 100, 50}},
    {"columns first",
     GridConstraint::FixedRowCount,
     2,
     GridCorner::UpperLeft,
     GridAxis::Vertical,
     TextAnchor::UpperLeft,
     {0, 0, 100, 50},
     {0, 60, 100, 50},
     {330, 0, 100, 50}},
    {"centred block",
     GridConstraint::FixedColumnCount,
     2,
     GridCorner::UpperLeft,
     GridAxis::Horizontal,
     TextAnchor::MiddleCenter,
     {95, 5, 100, 50},
     {205, 5, 100, 50},
     {95, 185, 100, 50}},
};

class GridLayout : public LayoutTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(GridLayout, PlacesCells) {
    const GridCase& c = GetParam();
    MakeGroup({400, 240});
    auto* grid = group->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({100, 50});
    grid->SetSpacing({10, 10});
    grid->SetConstraint(c.constraint);
    grid->SetConstraintCount(c.count);
    grid->SetStartCorner(c.corner);
    grid->SetStartAxis(c.axis);
    grid->SetChildAlignment(c.alignment);
    for (int i = 0; i < 7; ++i) {
        AddChild({1, 1});
    }
    const auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 7u);
    EXPECT_EQ(boxes[0], c.first);
    EXPECT_EQ(boxes[1], c.second);
    EXPECT_EQ(boxes[6], c.last);
}

INSTANTIATE_TEST_SUITE_P(Cases, GridLayout, ::testing::ValuesIn(kGridCases),
                         [](const auto& info) { return CaseName(info); });

// A group of another layer's kind: it places its children in its horizontal input step only.
class DiagonalLayout : public LayoutGroup {
    ENGINE_OBJECT(DiagonalLayout, LayoutGroup, "engine::test::DiagonalLayout")
public:
    // One offset serves as both the x position and the distance from the top. With a left padding
    // of 5 the children land at (5, 5), (25, 25) and so on.
    void CalculateLayoutInputHorizontal() override {
        LayoutGroup::CalculateLayoutInputHorizontal();
        float offset = static_cast<float>(m_padding.left);
        for (RectTransform* child : RectChildren()) {
            SetChildAlongAxis(*child, 0, offset, 20);
            SetChildAlongAxis(*child, 1, offset, 20);
            offset += 20;
        }
    }
    void CalculateLayoutInputVertical() override {}
    void SetLayoutHorizontal() override {}
    void SetLayoutVertical() override {}
};

TEST_F(LayoutTest, DerivedGroupsRunEachFrame) {
    MakeGroup({400, 400});
    auto* layout = group->AddComponent<DiagonalLayout>();
    layout->SetPadding({5, 0, 0, 0});
    AddChild({1, 1});
    harness.Step();
    // Added after the first frame, so the next one has to lay out the new child without a forced
    // rebuild.
    AddChild({1, 1});
    harness.Step();
    const auto parent = RectOf(*group).GetWorldCorners();
    const auto second = RectOf(*group->Child(1)).GetWorldCorners();
    EXPECT_FLOAT_EQ(second[0].x - parent[0].x, 25.0f);
    EXPECT_FLOAT_EQ(parent[1].y - second[1].y, 25.0f);
}

TEST_F(LayoutTest, ContentSizeFitterTakesTheGroupsPreferredSize) {
    MakeGroup({200, 10});
    auto* layout = group->AddComponent<VerticalLayoutGroup>();
    layout->SetSpacing(10);
    layout->SetPadding({0, 0, 5, 5});
    layout->SetChildForceExpandHeight(false);
    group->AddComponent<ContentSizeFitter>()->SetVerticalFit(FitMode::PreferredSize);
    for (int i = 0; i < 4; ++i) {
        AddChild({1, 1})->AddComponent<LayoutElement>()->SetPreferredHeight(30);
    }
    harness.Step();
    // Four heights, three gaps and 5 + 5 of padding make 160, in place of the starting height of
    // 10.
    EXPECT_FLOAT_EQ(RectOf(*group).Size().y, 4 * 30 + 3 * 10 + 10);
}

} // namespace
} // namespace engine::test
