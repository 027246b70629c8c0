/*
 * Checks what the physics queries find, in which order, and how they treat unusual shapes or
 * input. The order tests stack three cards on one spot, so that depth, sorting source and age
 * alone decide the answer. The ray tests place shapes at known coordinates and compare hits with
 * distances worked out by hand. The last test feeds in unusable outlines, steps the world, and
 * then reads the log as well as the query results. Most checks compare object names through the
 * kit's Names().
 */
#include "PhysicsTestKit.h"

#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"

#include <cmath>

namespace engine::test {
namespace {

using Strings = std::vector<std::string>;

// Overlapping cards on a table, as the games stack them: three at the origin.
class QueryOrderTest : public PhysicsTest {
protected:
    QueryOrderTest() {
        // The order of these three calls is part of the test: Back and Front share z 0, so only
        // their age separates them.
        m_back = Card("Back", 0.0f);   // oldest
        m_front = Card("Front", 0.0f); // newer, same depth
        m_near = Card("Near", -1.0f);  // nearer the camera
    }

    // Make() places objects at z 0, so the depth is set in a second call. The 2x2 box spans -1 to
    // 1 on both axes, and the card has no body.
    GameObject* Card(const std::string& name, float z) {
        GameObject* card = Make(name, {0.0f, 0.0f});
        card->GetTransform().SetPosition({0.0f, 0.0f, z});
        AddBox(*card, {2.0f, 2.0f});
        return card;
    }

    GameObject* m_back;
    GameObject* m_front;
    GameObject* m_near;
};

TEST_F(QueryOrderTest, NearestThenSortingOrderThenNewest) {
    // The point lies inside all three cards. Near wins by depth at z -1, then Front precedes Back
    // because it was created later.
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({0.5f, 0.5f})), (Strings{"Near", "Front", "Back"}));
    EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0.5f}), m_near->GetComponent<Collider2D>());

    // A higher sorting order lifts the old card above the newer one at the same depth.
    m_back->AddComponent<FixedSortingOrder>()->order = 5;
    // Back now has order 5 against Front's default 0. Near still leads, as depth is compared
    // before sorting order.
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({0.5f, 0.5f})), (Strings{"Near", "Back", "Front"}));
    // The sorting layer counts before the order; a parent's source serves its children.
    GameObject* group = Make("Group", {0.0f, 0.0f});
    // Only the layer is raised. Once Front is under the group it has layer 1 and order 0, which
    // beats Back's layer 0 and order 5.
    group->AddComponent<FixedSortingOrder>()->layer = 1;
    m_front->GetTransform().SetParent(&group->GetTransform());
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({0.5f, 0.5f})), (Strings{"Near", "Front", "Back"}));
}

TEST_F(QueryOrderTest, EveryQueryKindAnswersInTheSameOrder) {
    const Strings expected{"Near", "Front", "Back"};
    // The centre is outside the cards, whose right edge is at x 1, but the circle reaches back to
    // 0.9.
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({1.5f, 0.0f}, 0.6f)), expected);
    EXPECT_EQ(Names(Physics2D::OverlapBoxAll({0.0f, 0.0f}, {0.5f, 0.5f}, 30.0f)), expected);
    // A zero direction is a point test at the origin.
    EXPECT_EQ(Names(Physics2D::RaycastAll({0.5f, 0.5f}, Vector2(), 100.0f)), expected);
    const RaycastHit2D hit = Physics2D::Raycast({0.5f, 0.5f}, Vector2());
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.GetCollider(), m_near->GetComponent<Collider2D>());
    EXPECT_FLOAT_EQ(hit.distance, 0.0f);
    // Along the view axis from the camera: crossing order is depth order.
    const auto crossings =
        Physics2D::GetRayIntersectionAll({0.5f, 0.5f, -10.0f}, {0.0f, 0.0f, 1.0f});
    EXPECT_EQ(Names(crossings), expected);
    ASSERT_EQ(crossings.size(), 3u);
    // From z -10 the ray meets Near at z -1 after 9 units, and the two cards at z 0 after 10.
    EXPECT_FLOAT_EQ(crossings[0].distance, 9.0f);
    EXPECT_FLOAT_EQ(crossings[1].distance, 10.0f);
    // A ray from the camera that starts past a card does not see it.
    EXPECT_EQ(Names(Physics2D::GetRayIntersectionAll({0.5f, 0.5f, -0.5f}, {0.0f, 0.0f, 1.0f})),
              (Strings{"Front", "Back"}));
}

TEST_F(QueryOrderTest, MasksTriggersDisabledAndInactive) {
    // Triggers stay visible to queries, so making Front a trigger changes nothing in the result.
    m_front->GetComponent<Collider2D>()->SetIsTrigger(true);
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({0.0f, 0.0f})), (Strings{"Near", "Front", "Back"}));
    m_near->SetLayer(8);
    // A mask holds one bit per layer: bit 8 selects only Near, while bit 0 selects the two cards
    // still on the default layer.
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({0.0f, 0.0f}, LayerMask{1u << 8})), Strings{"Near"});
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({0.0f, 0.0f}, LayerMask{1u << 0})),
              (Strings{"Front", "Back"}));
    // "Ignore Raycast" is left out unless a mask asks for it.
    m_back->SetLayer(2);
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({0.0f, 0.0f})), (Strings{"Near", "Front"}));
    // Passing a mask that includes layer 2 brings Back in again, which shows that only the default
    // mask leaves it out.
    EXPECT_EQ(Physics2D::OverlapPointAll({0.0f, 0.0f}, LayerMask::Everything()).size(), 3u);
    m_front->GetComponent<Collider2D>()->SetEnabled(false);
    m_near->SetActive(false);
    // Each card is now missing for a different reason: Front's collider is disabled, Near's object
    // is inactive and Back is on the ignored layer.
    EXPECT_TRUE(Physics2D::OverlapPointAll({0.0f, 0.0f}).empty());
    m_near->SetActive(true);
    // Activating the object is enough for its collider to be found again, with no step in between.
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({0.0f, 0.0f})), Strings{"Near"});
}

using RayTest = PhysicsTest;

TEST_F(RayTest, HitsComeNearestFirstWithPointsAndNormals) {
    // Far is created before Near, so the expected order has to come from distance along the ray
    // and not from creation.
    GameObject* far = Make("Far", {6.0f, 0.0f});
    AddBox(*far);
    GameObject* near = Make("Near", {3.0f, 0.0f});
    AddBox(*near);
    GameObject* below = Make("Below", {4.5f, -3.0f});
    AddBox(*below);
    // The direction has length 2, yet distances are in world units: Near's unit box starts at x
    // 2.5 and the reported distance is 2.5. Below spans y -3.5 to -2.5 and is missed.
    const auto hits = Physics2D::RaycastAll({0.0f, 0.0f}, {2.0f, 0.0f});
    EXPECT_EQ(Names(hits), (Strings{"Near", "Far"}));
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_NEAR(hits[0].point.x, 2.5f, 1e-4f);
    EXPECT_NEAR(hits[0].distance, 2.5f, 1e-4f);
    EXPECT_NEAR(hits[0].normal.x, -1.0f, 1e-4f);
    EXPECT_EQ(Physics2D::Raycast({0.0f, 0.0f}, {1.0f, 0.0f}).GetCollider(),
              near->GetComponent<Collider2D>());
    // A limit of 2 ends the ray half a unit before Near's left side.
    EXPECT_FALSE(Physics2D::Raycast({0.0f, 0.0f}, {1.0f, 0.0f}, 2.0f));
    // Starting inside: hit at the origin, distance 0, facing back along the ray.
    const RaycastHit2D inside = Physics2D::Raycast({3.0f, 0.0f}, {1.0f, 0.0f});
    EXPECT_EQ(inside.GetCollider(), near->GetComponent<Collider2D>());
    EXPECT_FLOAT_EQ(inside.distance, 0.0f);
    EXPECT_FLOAT_EQ(inside.normal.x, -1.0f);
    // Bad numbers find nothing rather than reaching Box2D.
    EXPECT_FALSE(Physics2D::Raycast({std::nanf(""), 0.0f}, {1.0f, 0.0f}));
    EXPECT_FALSE(Physics2D::Raycast({0.0f, 0.0f}, {Mathf::kInfinity, 0.0f}));
    EXPECT_TRUE(Physics2D::OverlapPointAll({std::nanf(""), 0.0f}).empty());
}

TEST_F(RayTest, EdgesAreHitByRaysButHaveNoInside) {
    GameObject* line = Make("Line", {0.0f, 0.0f});
    auto* edge = line->AddComponent<EdgeCollider2D>();
    // An open chain: a top side at y 1 from x -2 to 2, then a right side at x 2 down to y -1. The
    // upward ray meets the first segment and the rightward ray the second.
    edge->SetPoints({{-2.0f, 1.0f}, {2.0f, 1.0f}, {2.0f, -1.0f}});
    EXPECT_EQ(Physics2D::Raycast({0.0f, 0.0f}, {0.0f, 1.0f}).GetCollider(), edge);
    EXPECT_EQ(Physics2D::Raycast({0.0f, 0.0f}, {1.0f, 0.0f}).GetCollider(), edge);
    // The point is exactly on the top segment and still finds nothing, since an edge has no area.
    EXPECT_EQ(Physics2D::OverlapPoint({0.0f, 1.0f}), nullptr);
}

TEST_F(RayTest, ConcavePolygonLeavesItsNotchEmpty) {
    GameObject* l = Make("L", {0.0f, 0.0f});
    auto* polygon = l->AddComponent<PolygonCollider2D>();
    // An L made of two arms; the missing part is the square from (1,1) to (2,2), where the third
    // point lies.
    polygon->SetPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 1.5f}), polygon);
    EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 0.5f}), polygon);
    EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 1.5f}), nullptr);
    // The closest solid points to (1.6, 1.6) are 0.6 away, at (1, 1.6) and (1.6, 1). Radius 0.5
    // therefore stays in the notch.
    EXPECT_TRUE(Physics2D::OverlapCircleAll({1.6f, 1.6f}, 0.5f).empty());
    // Radius 0.7 touches both arms, but the collider is listed once.
    EXPECT_EQ(Physics2D::OverlapCircleAll({1.6f, 1.6f}, 0.7f).size(), 1u);
}

TEST_F(RayTest, RotatedBoxQueryFindsWhatOnlyTheTurnReaches) {
    GameObject* post = Make("Post", {1.2f, 1.2f});
    AddBox(*post, {0.2f, 0.2f});
    // Unturned, the box covers only y -0.1 to 0.1, while the post starts at y 1.1.
    EXPECT_EQ(Physics2D::OverlapBox({0.0f, 0.0f}, {3.0f, 0.2f}, 0.0f), nullptr);
    // Turned by 45 degrees the box reaches 1.75 along the diagonal. The post's centre is about
    // 1.70 out and its nearest corner about 1.56, so they overlap.
    EXPECT_EQ(Physics2D::OverlapBox({0.0f, 0.0f}, {3.5f, 0.2f}, 45.0f),
              post->GetComponent<Collider2D>());
}

TEST_F(RayTest, ColliderOverlapSkipsItsOwnBody) {
    GameObject* crate = MakeBoxObject("Crate", {0.0f, 0.0f}, BodyKind::Kinematic);
    // The lid gets no body of its own and is a child of the crate, so its box belongs to the
    // crate's body.
    GameObject* lid = Make("Lid", {0.0f, 0.4f}, &crate->GetTransform());
    AddBox(*lid, {1.0f, 0.2f});
    GameObject* sticker = MakeBoxObject("Sticker", {0.8f, 0.0f}, BodyKind::None);
    GameObject* far = MakeBoxObject("Far", {5.0f, 0.0f}, BodyKind::None);
    (void)far;
    // The lid overlaps the crate's box but shares its body and is left out. Sticker spans x 0.3 to
    // 1.3 and so overlaps the crate's right side.
    EXPECT_EQ(Names(crate->GetComponent<Collider2D>()->Overlap()), Strings{"Sticker"});
    // Seen from outside that body, both boxes count, the newer Lid first.
    EXPECT_EQ(Names(sticker->GetComponent<Collider2D>()->Overlap()), (Strings{"Lid", "Crate"}));
}

using ShapeInputTest = PhysicsTest;

TEST_F(ShapeInputTest, DegenerateShapesWarnOnceAndTakeNoPart) {
    GameObject* flat = Make("Flat", {0.0f, 0.0f});
    AddBox(*flat, {0.0f, 1.0f});
    GameObject* line = Make("Line", {3.0f, 0.0f});
    line->AddComponent<PolygonCollider2D>()->SetPoints({{0, 0}, {1, 0}, {2, 0}});
    GameObject* dot = Make("Dot", {6.0f, 0.0f});
    dot->AddComponent<CircleCollider2D>()->SetRadius(0.0f);
    GameObject* bowtie = Make("Bowtie", {9.0f, 0.0f});
    bowtie->AddComponent<PolygonCollider2D>()->SetPoints({{-1, -1}, {1, 1}, {1, -1}, {-1, 1}});
    GameObject* lost = MakeBoxObject("Lost", {0.0f, 0.0f}, BodyKind::None);
    // The object is made at a valid place and loses its position before the first step. It must
    // then be absent from the origin query below.
    lost->GetTransform().SetPosition({std::nanf(""), 0.0f, 0.0f});
    // Several steps, so that a warning repeated on every step would push the count past 3.
    Steps(3);
    EXPECT_TRUE(Physics2D::OverlapPointAll({0.0f, 0.0f}).empty());
    EXPECT_TRUE(Physics2D::OverlapPointAll({6.0f, 0.0f}).empty());
    // One warning each for the zero-width box, the three points on one line and the circle of
    // radius 0.
    EXPECT_EQ(m_harness.Log().Count(LogLevel::Warning, "too small or degenerate"), 3u);
    // A self-crossing outline is replaced by its hull.
    EXPECT_EQ(Physics2D::OverlapPoint({9.0f, 0.9f}), bowtie->GetComponent<Collider2D>());
    EXPECT_EQ(m_harness.Log().Count(LogLevel::Warning, "crosses itself"), 1u);
    // Outlines too long to split are refused whole.
    GameObject* lace = Make("Lace", {12.0f, 0.0f});
    std::vector<Vector2> ring;
    // A unit circle around (12, 0), valid apart from its number of points. Its centre would be
    // found if the outline were accepted.
    for (int i = 0; i < 300; ++i) {
        const float a = 2.0f * Mathf::kPi * static_cast<float>(i) / 300.0f;
        ring.push_back({std::cos(a), std::sin(a)});
    }
    lace->AddComponent<PolygonCollider2D>()->SetPoints(ring);
    Steps(2);
    EXPECT_EQ(Physics2D::OverlapPoint({12.0f, 0.0f}), nullptr);
    EXPECT_EQ(m_harness.Log().Count(LogLevel::Warning, "300 points (at most 256)"), 1u);
    // Bad shapes are reported as warnings only; an error logged by the steps above would fail
    // here.
    EXPECT_FALSE(m_harness.Log().HasErrors());
}

} // namespace
} // namespace engine::test
