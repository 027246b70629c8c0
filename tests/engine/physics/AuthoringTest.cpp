/*
 * Builds physics objects from JSON templates and checks that the result is wired up and moves as
 * described. Text is parsed into a document tree, whose root is then instantiated twice, and the
 * fixture steps the simulation before the physical outcome is read. References between objects
 * must resolve inside their own copy, and a bad field value must surface as a parse error on the
 * tree.
 */
#include "PhysicsTestKit.h"

#include "engine/core/Document.h"
#include "engine/core/Instantiate.h"
#include "engine/physics/DistanceJoint2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PolygonCollider2D.h"

namespace engine::test {
namespace {

using AuthoringTest = PhysicsTest;

// The numbers fit together so that the scene starts at rest length. The beam's hinge anchor (0, 2)
// is its own position. It is 4 wide, so the rope's connected anchor (2, 0) is its right end, at
// (2, 2) in the world, and the basket at (2, 0) hangs exactly m_distance = 2 below. The rope names
// the beam's body through its id, with a leading #.
constexpr const char* kBridge = R"({
  "object": {
    "name": "Bridge",
    "children": [
      { "name": "Beam", "id": "beam",
        "transform": { "position": [0, 2, 0] },
        "components": [
          { "class": "engine::Rigidbody2D", "id": "beamBody",
            "fields": { "m_bodyType": "Dynamic", "m_mass": 2, "m_gravityScale": 1 } },
          { "class": "engine::BoxCollider2D", "fields": { "m_size": [4, 0.2], "m_offset": [0, 0] } },
          { "class": "engine::HingeJoint2D",
            "fields": { "m_autoConfigureConnectedAnchor": false, "m_connectedAnchor": [0, 2] } }
        ] },
      { "name": "Basket",
        "transform": { "position": [2, 0, 0] },
        "components": [
          { "class": "engine::Rigidbody2D", "fields": { "m_mass": 3 } },
          { "class": "engine::PolygonCollider2D",
            "fields": { "m_points": [[-0.5, -0.5], [0.5, -0.5], [0, 0.5]], "m_isTrigger": false } },
          { "class": "engine::DistanceJoint2D",
            "fields": { "m_connectedBody": "#beamBody", "m_autoConfigureConnectedAnchor": false,
                        "m_connectedAnchor": [2, 0], "m_distance": 2,
                        "m_autoConfigureDistance": false, "m_maxDistanceOnly": true } }
        ] },
      { "name": "Sensor",
        "components": [ { "class": "engine::CircleCollider2D",
                          "fields": { "m_radius": 0.25, "m_isTrigger": true } } ] }
    ]
  }
})";

TEST_F(AuthoringTest, TemplatesAuthorBodiesCollidersAndJoints) {
    Physics2D::SetGravity({0.0f, -9.81f});
    DocumentTree tree = Document::ParseTemplate(nullptr, "bridge.json", kBridge);
    // These are assertions rather than expectations because the code below dereferences the first
    // root, which would be invalid with an empty list.
    ASSERT_TRUE(tree.Ok()) << (tree.errors.empty() ? "" : tree.errors.front());
    ASSERT_EQ(tree.roots.size(), 1u);
    GameObject* bridge = Instantiate(*tree.roots.front());
    ASSERT_NE(bridge, nullptr);
    // A second copy has bodies and joints of its own.
    GameObject* second = Instantiate(*tree.roots.front());

    GameObject* basket = bridge->GetTransform().Find("Basket")->GameObjectPtr();
    auto* rope = basket->GetComponent<DistanceJoint2D>();
    ASSERT_NE(rope, nullptr);
    EXPECT_EQ(rope->ConnectedBody(),
              bridge->GetTransform().Find("Beam")->GameObjectPtr()->GetComponent<Rigidbody2D>());
    EXPECT_FLOAT_EQ(basket->GetComponent<Rigidbody2D>()->Mass(), 3.0f);
    EXPECT_TRUE(rope->MaxDistanceOnly());
    EXPECT_TRUE(bridge->GetTransform()
                    .Find("Sensor")
                    ->GameObjectPtr()
                    ->GetComponent<Collider2D>()
                    ->IsTrigger());

    // Forty steps give the basket time to pull the right end down. Turning clockwise counts as
    // negative, so the beam's rotation must fall below -5 degrees.
    Steps(40);
    auto* beam = bridge->GetTransform().Find("Beam")->GameObjectPtr()->GetComponent<Rigidbody2D>();
    EXPECT_TRUE(rope->IsActive());
    EXPECT_LT(beam->Rotation(), -5.0f); // the basket hangs on the right
    auto* otherBeam =
        second->GetTransform().Find("Beam")->GameObjectPtr()->GetComponent<Rigidbody2D>();
    EXPECT_NE(otherBeam, beam);
    EXPECT_TRUE(second->GetTransform()
                    .Find("Basket")
                    ->GameObjectPtr()
                    ->GetComponent<DistanceJoint2D>()
                    ->IsActive());
    // Both copies come from one template, so the id reference must be resolved anew for the
    // second: its rope has to hold its own beam, not the first copy's.
    EXPECT_EQ(second->GetTransform()
                  .Find("Basket")
                  ->GameObjectPtr()
                  ->GetComponent<DistanceJoint2D>()
                  ->ConnectedBody(),
              otherBeam);
}

TEST_F(AuthoringTest, BadFieldValuesAreDocumentErrors) {
    // The JSON is well formed and the class is one used above; only the enum name is unknown. The
    // failure is reported through the returned tree, so callers must check Ok() before using its
    // roots.
    const char* bad = R"({ "object": { "name": "X", "components": [
        { "class": "engine::Rigidbody2D", "fields": { "m_bodyType": "Floaty" } } ] } })";
    DocumentTree tree = Document::ParseTemplate(nullptr, "bad.json", bad);
    EXPECT_FALSE(tree.Ok());
}

} // namespace
} // namespace engine::test
