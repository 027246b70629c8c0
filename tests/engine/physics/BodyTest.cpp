/*
 * Checks how rigid bodies, colliders and joints react when they are changed between physics steps.
 * Tests build objects through the shared fixture, change them, then either call Steps, where 50
 * steps make one second, or read back at once when the change must hold without a step. Mass is
 * checked both as the component reports it and as the solver uses it, because the two differ for
 * zero. The beam tests share a rig whose pointers are null until the test calls Build.
 */
#include "PhysicsTestKit.h"

#include "engine/core/Destroy.h"
#include "engine/physics/DistanceJoint2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PhysicsWorld2D.h"

#include <cmath>
#include <limits>

namespace engine::test {
namespace {

using BodyTest = PhysicsTest;

// Velocity change from a unit impulse: tells the mass Box2D really simulates with.
float SimulatedMass(Rigidbody2D& body) {
    // An impulse of 1 changes velocity by 1/mass, so the reciprocal of the change is the mass: 3.5
    // gives a change of about 0.2857, and 1/0.2857 is 3.5 again. The old velocity is put back so
    // the probe can run in the middle of a test. A body that does not speed up along x yields 0
    // instead of a division by zero.
    const Vector2 before = body.Velocity();
    body.AddForce({1.0f, 0.0f}, ForceMode2D::Impulse);
    const float change = body.Velocity().x - before.x;
    body.SetVelocity(before);
    return change > 0.0f ? 1.0f / change : 0.0f;
}

TEST_F(BodyTest, ExplicitMassSurvivesTypeSwitchesAndColliderChanges) {
    GameObject* container = MakeBoxObject("Container", {0.0f, 0.0f}, BodyKind::Dynamic);
    auto* body = container->GetComponent<Rigidbody2D>();
    body->SetMass(0.0f); // as the game does before adding weights
    body->SetMass(body->Mass() + 2.0f);
    // Each addition reads the stored mass back, so the sum 0 + 2 + 1.5 comes out as 3.5 only if
    // the zero set first is returned as zero and not as the minimum the solver uses.
    body->SetMass(body->Mass() + 1.5f);
    EXPECT_FLOAT_EQ(body->Mass(), 3.5f);
    EXPECT_NEAR(SimulatedMass(*body), 3.5f, 1e-3f);

    body->SetBodyType(RigidbodyType2D::Static);
    // A step runs while the body is static, so the explicit mass has to survive real simulation as
    // that type and not just a chain of setter calls.
    Steps();
    body->SetBodyType(RigidbodyType2D::Kinematic);
    body->SetBodyType(RigidbodyType2D::Dynamic);
    EXPECT_FLOAT_EQ(body->Mass(), 3.5f);
    EXPECT_NEAR(SimulatedMass(*body), 3.5f, 1e-3f);

    // A weight (a collider) moved into the container changes nothing about its mass.
    GameObject* weight = MakeBoxObject("Weight", {3.0f, 0.0f}, BodyKind::None);
    weight->GetTransform().SetParent(&container->GetTransform());
    AddBox(*container, {2.0f, 0.2f});
    Steps();
    EXPECT_EQ(weight->GetComponent<Collider2D>()->AttachedRigidbody(), body);
    // The three are the container's own box, the second box added to it and the weight's box,
    // which belongs to this body because its object is now a child.
    EXPECT_EQ(body->GetAttachedColliders().size(), 3u);
    EXPECT_NEAR(SimulatedMass(*body), 3.5f, 1e-3f);
    // Disabling a collider is another moment at which mass could be recomputed from shapes; the
    // explicit 3.5 must win here too, without a step in between.
    weight->GetComponent<Collider2D>()->SetEnabled(false);
    EXPECT_NEAR(SimulatedMass(*body), 3.5f, 1e-3f);

    // Zero mass is kept as set and simulated as the lightest mass Box2D can take.
    body->SetMass(0.0f);
    EXPECT_FLOAT_EQ(body->Mass(), 0.0f);
    // The reported mass stays 0 while the impulse probe sees the minimum, so code that adds to
    // Mass() starts from a true zero.
    EXPECT_NEAR(SimulatedMass(*body), Rigidbody2D::kMinSimulatedMass, 1e-6f);
}

TEST_F(BodyTest, AutoMassFollowsDensityAndArea) {
    GameObject* object = Make("Crate", {0.0f, 0.0f});
    auto* body = AddBody(*object, BodyKind::Dynamic);
    body->SetUseAutoMass(true);
    AddBox(*object, {2.0f, 1.0f})->SetDensity(3.0f);
    // Auto mass is area times density: 2 x 1 x 3 = 6. It is read before any step, so it has to be
    // up to date as soon as the collider and its density are set.
    EXPECT_NEAR(body->Mass(), 6.0f, 1e-3f);
    EXPECT_NEAR(SimulatedMass(*body), 6.0f, 1e-3f);
    // Doubling the x scale makes the box 4 x 1, so the mass becomes 4 x 3 = 12. Scale changes must
    // therefore reach the mass without a step.
    object->GetTransform().SetLocalScale({2.0f, 1.0f, 1.0f});
    EXPECT_NEAR(body->Mass(), 12.0f, 1e-3f);
}

TEST_F(BodyTest, DynamicBodyWritesItsPlacementBackAndKeepsDepth) {
    Physics2D::SetGravity({0.0f, -10.0f});
    GameObject* ball = Make("Ball", {1.0f, 5.0f});
    // The 2D simulation knows nothing of z, so a depth of 3 shows whether writing the body's
    // placement back overwrites it.
    ball->GetTransform().SetPosition({1.0f, 5.0f, 3.0f});
    auto* body = AddBody(*ball, BodyKind::Dynamic);
    // Any angular drag would slow the spin, and the turn would fall short of the 90 degrees that
    // 90 degrees per second give in one second.
    body->SetAngularDrag(0.0f);
    ball->AddComponent<CircleCollider2D>();
    body->SetAngularVelocity(90.0f);
    Steps(50); // one second
    const Vector3 position = ball->GetTransform().Position();
    // Free fall covers half of 10 x 1², which is 5 units, so the ball ends near 0. The tolerance
    // of 0.3 absorbs the error of integrating in steps.
    EXPECT_NEAR(position.y, 5.0f - 5.0f, 0.3f);
    EXPECT_FLOAT_EQ(position.z, 3.0f);
    EXPECT_NEAR(body->Rotation(), 90.0f, 1.0f);
    EXPECT_NEAR(ball->GetTransform().EulerAngles().z, 90.0f, 1.0f);
}

TEST_F(BodyTest, GravityScaleFreezeRotationAndVelocityReset) {
    Physics2D::SetGravity({0.0f, -10.0f});
    GameObject* feather = MakeBoxObject("Feather", {0.0f, 0.0f}, BodyKind::Dynamic);
    auto* body = feather->GetComponent<Rigidbody2D>();
    body->SetGravityScale(0.0f);
    body->SetFreezeRotation(true);
    // A large angular impulse would show at once in the angular velocity if the rotation freeze
    // did not hold.
    body->AddTorque(100.0f, ForceMode2D::Impulse);
    Steps(10);
    EXPECT_NEAR(feather->GetTransform().Position().y, 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(body->AngularVelocity(), 0.0f);
    body->SetVelocity({3.0f, 0.0f});
    Steps(5);
    // Five steps last 0.1 s, so a speed of 3 moves the body about 0.3 units; 0.2 leaves some
    // margin.
    EXPECT_GT(feather->GetTransform().Position().x, 0.2f);
    body->SetVelocity(Vector2());
    const float x = feather->GetTransform().Position().x;
    Steps(5);
    // With gravity scaled to zero and the velocity cleared nothing is left to move the body, so x
    // is compared with the value read just before.
    EXPECT_FLOAT_EQ(feather->GetTransform().Position().x, x);
}

TEST_F(BodyTest, MovePositionIsStoppedByWallsUnlessKinematic) {
    GameObject* wall = Make("Wall", {2.0f, 0.0f});
    AddBox(*wall, {0.2f, 4.0f});
    GameObject* baby = MakeBoxObject("Baby", {0.0f, 0.0f}, BodyKind::Dynamic);
    GameObject* ghost = MakeBoxObject("Ghost", {0.0f, 2.5f}, BodyKind::Kinematic);
    auto* babyBody = baby->GetComponent<Rigidbody2D>();
    auto* ghostBody = ghost->GetComponent<Rigidbody2D>();
    // The wall was 4 high and reached y = 2, just where the ghost's box begins. Scaled to 8 it
    // reaches y = 4, so the ghost really has to pass through it.
    wall->GetTransform().SetLocalScale({1.0f, 2.0f, 1.0f}); // the wall now covers the ghost too
    for (int i = 0; i < 40; ++i) {
        // The targets run from 0.1 to 4.0 and go on past the wall's left face at 1.9, so the
        // dynamic body is pushed against it for many steps while the kinematic one reaches the
        // last target.
        const float x = 0.1f * static_cast<float>(i + 1);
        babyBody->MovePosition({x, 0.0f});
        ghostBody->MovePosition({x, 2.5f});
        Steps();
    }
    EXPECT_LT(baby->GetTransform().Position().x, 1.45f); // 2 - 0.1 - 0.5 and the skins
    EXPECT_GT(baby->GetTransform().Position().x, 1.3f);
    EXPECT_NEAR(ghost->GetTransform().Position().x, 4.0f, 1e-3f);
    // The move does not leave the body drifting.
    EXPECT_NEAR(babyBody->Velocity().x, 0.0f, 1e-3f);
}

TEST_F(BodyTest, TeleportsAndTransformMovesPlaceTheBodyAtOnce) {
    GameObject* box = MakeBoxObject("Box", {0.0f, 0.0f}, BodyKind::Dynamic);
    auto* body = box->GetComponent<Rigidbody2D>();
    body->SetPosition({3.0f, 4.0f});
    EXPECT_FLOAT_EQ(box->GetTransform().Position().x, 3.0f);
    // No step has run since SetPosition, so both the transform and the world queries must already
    // see the new place.
    EXPECT_EQ(Physics2D::OverlapPoint({3.0f, 4.0f}), box->GetComponent<Collider2D>());
    body->SetRotation(45.0f);
    EXPECT_NEAR(box->GetTransform().EulerAngles().z, 45.0f, 1e-3f);
    // A unit box turned by 45 degrees reaches about 0.707 from its centre along x, against 0.5
    // unturned. The point at 0.65 is therefore hit only if the shape has really been rotated.
    EXPECT_EQ(Physics2D::OverlapPoint({3.65f, 4.0f}), box->GetComponent<Collider2D>());

    box->GetTransform().SetPosition({-2.0f, 1.0f, 0.0f});
    EXPECT_EQ(Physics2D::OverlapPoint({-2.0f, 1.0f}), box->GetComponent<Collider2D>());
    Steps();
    // The step must not write the body's old placement over the transform: the move made through
    // the transform wins.
    EXPECT_NEAR(body->Position().x, -2.0f, 1e-4f);
}

TEST_F(BodyTest, BodylessCollidersFollowTheirTransformAndScale) {
    GameObject* slot = Make("Slot", {0.0f, 0.0f});
    auto* box = AddBox(*slot, {1.0f, 1.0f});
    EXPECT_EQ(Physics2D::OverlapPoint({0.4f, 0.0f}), box);
    slot->GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    // The old place must be free as well, which shows that the shape moved and was not copied.
    EXPECT_EQ(Physics2D::OverlapPoint({0.4f, 0.0f}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({10.4f, 0.0f}), box);
    slot->GetTransform().SetLocalScale({3.0f, 1.0f, 1.0f});
    // Three times the width gives a half width of 1.5, so the box now reaches x = 11.5 and
    // contains 11.4; before scaling it ended at 10.5.
    EXPECT_EQ(Physics2D::OverlapPoint({11.4f, 0.0f}), box);
    const Rect bounds = box->Bounds();
    EXPECT_FLOAT_EQ(bounds.width, 3.0f);
    EXPECT_FLOAT_EQ(bounds.Center().x, 10.0f);
}

TEST_F(BodyTest, CollidersFollowReparentingBetweenBodies) {
    GameObject* spawner = Make("Spawner", {-5.0f, 0.0f});
    GameObject* left = Make("Left", {0.0f, 0.0f});
    auto* leftBody = AddBody(*left, BodyKind::Kinematic);
    GameObject* weight = MakeBoxObject("Weight", {-5.0f, 0.0f}, BodyKind::None);
    weight->GetTransform().SetParent(&spawner->GetTransform());
    auto* collider = weight->GetComponent<Collider2D>();
    EXPECT_EQ(collider->AttachedRigidbody(), nullptr);

    // Passing false keeps the local placement. The weight sat exactly on the spawner, so its local
    // position is zero and it jumps to the new parent's origin, where one second at speed 1 then
    // takes it to x = 1.
    weight->GetTransform().SetParent(&left->GetTransform(), false);
    EXPECT_EQ(collider->AttachedRigidbody(), leftBody);
    leftBody->SetVelocity({1.0f, 0.0f});
    Steps(50);
    EXPECT_NEAR(weight->GetTransform().Position().x, 1.0f, 1e-3f);
    EXPECT_EQ(Physics2D::OverlapPoint({1.0f, 0.0f}), collider);
    EXPECT_EQ(leftBody->GetAttachedColliders(), std::vector<Collider2D*>{collider});

    weight->GetTransform().SetParent(&spawner->GetTransform(), false);
    EXPECT_EQ(collider->AttachedRigidbody(), nullptr);
    EXPECT_TRUE(leftBody->GetAttachedColliders().empty());
    Steps(10);
    // Local zero under the spawner is x = -5 again, and the collider must stay there although the
    // body it left is still moving.
    EXPECT_EQ(Physics2D::OverlapPoint({-5.0f, 0.0f}), collider);
}

TEST_F(BodyTest, DestroyedBodyLeavesItsCollidersStatic) {
    GameObject* crate = MakeBoxObject("Crate", {0.0f, 0.0f}, BodyKind::Kinematic);
    auto* collider = crate->GetComponent<Collider2D>();
    crate->GetComponent<Rigidbody2D>()->SetVelocity({1.0f, 0.0f});
    Steps(10);
    Destroy(crate->GetComponent<Rigidbody2D>());
    Steps(10);
    EXPECT_EQ(collider->AttachedRigidbody(), nullptr);
    const float x = crate->GetTransform().Position().x;
    // Ten steps of 0.02 s at speed 1 cover 0.2 units. Destruction waits for the end of the frame,
    // so one more step of 0.02 may still move the crate, which the tolerance allows.
    EXPECT_NEAR(x, 0.2f, 0.03f);
    Steps(10);
    EXPECT_FLOAT_EQ(crate->GetTransform().Position().x, x);
    EXPECT_EQ(Physics2D::OverlapPoint({x, 0.0f}), collider);
}

// ---- joints ----

struct BeamCase {
    // Ends up in the generated test name, so it must be unique and hold only characters GoogleTest
    // accepts there.
    const char* name;
    float leftMass;
    float rightMass;
    int expectedTilt; // +1 counter-clockwise (left side down), -1 clockwise, 0 level
};

// Holds the rig for both the parameterised and the plain beam tests. Build is not run by the
// fixture, so a test calls it first and then sets the basket masses.
class BeamRig : public PhysicsTest {
protected:
    // A beam on a hinge to the world with a basket hanging from each end on a rope.
    void Build() {
        Physics2D::SetGravity({0.0f, -9.81f});
        m_beam = Make("Beam", {0.0f, 0.0f});
        m_beamBody = AddBody(*m_beam, BodyKind::Dynamic);
        AddBox(*m_beam, {4.0f, 0.2f});
        // No connected body is set, so the hinge pins the beam to the world at its centre.
        m_hinge = m_beam->AddComponent<HingeJoint2D>();
        m_left = Hang("Left", -2.0f);
        m_right = Hang("Right", 2.0f);
    }

    DistanceJoint2D* Hang(const std::string& name, float x) {
        GameObject* basket = MakeBoxObject(name, {x, -2.0f}, BodyKind::Dynamic);
        auto* rope = basket->AddComponent<DistanceJoint2D>();
        rope->SetConnectedBody(m_beamBody);
        // The anchor is given in the beam's own space. With the beam at the origin it lies
        // straight above the basket, which makes the rope 2 units long.
        rope->SetConnectedAnchor({x, 0.0f});
        // The joint then only limits the distance, so like a rope it may go slack but cannot
        // stretch.
        rope->SetMaxDistanceOnly(true);
        return rope;
    }

    GameObject* m_beam = nullptr;
    Rigidbody2D* m_beamBody = nullptr;
    HingeJoint2D* m_hinge = nullptr;
    DistanceJoint2D* m_left = nullptr;
    DistanceJoint2D* m_right = nullptr;
};

class BeamTest : public BeamRig, public ::testing::WithParamInterface<BeamCase> {};

TEST_P(BeamTest, TipsToTheHeavierSide) {
    const BeamCase& c = GetParam();
    Build();
    m_left->AttachedRigidbody()->SetMass(c.leftMass);
    m_right->AttachedRigidbody()->SetMass(c.rightMass);
    Steps(40);
    ASSERT_TRUE(m_hinge->IsActive());
    ASSERT_TRUE(m_left->IsActive());
    EXPECT_NEAR(m_left->Distance(), 2.0f, 1e-4f); // measured when the rope was made
    // Positive angles are counter-clockwise, so a heavier left basket gives a positive rotation
    // and a heavier right one a negative one.
    const float angle = m_beamBody->Rotation();
    if (c.expectedTilt > 0) {
        EXPECT_GT(angle, 5.0f);
    } else if (c.expectedTilt < 0) {
        EXPECT_LT(angle, -5.0f);
    } else {
        EXPECT_NEAR(angle, 0.0f, 0.5f);
    }
    // The other side of the hinge is the unmoving world, so the joint angle has to equal the
    // beam's own rotation.
    EXPECT_NEAR(m_hinge->JointAngle(), angle, 0.01f);
    // The pivot stays on its world anchor.
    EXPECT_NEAR(m_beam->GetTransform().Position().x, 0.0f, 0.01f);
    EXPECT_NEAR(m_beam->GetTransform().Position().y, 0.0f, 0.01f);
}

// The last case gives both baskets zero mass, so the ropes and the hinge must stay stable with the
// solver's minimum mass and leave the beam level.
INSTANTIATE_TEST_SUITE_P(Masses, BeamTest,
                         ::testing::Values(BeamCase{"LeftHeavier", 3.0f, 1.0f, 1},
                                           BeamCase{"RightHeavier", 1.0f, 3.0f, -1},
                                           BeamCase{"Equal", 2.0f, 2.0f, 0},
                                           BeamCase{"BothEmpty", 0.0f, 0.0f, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BeamRig, MassAddedToEmptyBasketsTipsIt) {
    Build();
    m_left->AttachedRigidbody()->SetMass(0.0f);
    m_right->AttachedRigidbody()->SetMass(0.0f);
    Steps(10);
    auto* right = m_right->AttachedRigidbody();
    // The mass changes while the rig is already running, so the new load must take effect without
    // rebuilding the joints by hand.
    right->SetMass(right->Mass() + 2.0f);
    Steps(40);
    EXPECT_LT(m_beamBody->Rotation(), -5.0f);
}

TEST_F(BeamRig, AnchorsChangedPerLevelRemakeTheJoints) {
    Build();
    m_left->AttachedRigidbody()->SetMass(1.0f);
    m_right->AttachedRigidbody()->SetMass(1.0f);
    Steps(5);
    // The fulcrum moves right; the beam's pivot follows its new world anchor.
    m_hinge->SetConnectedAnchor({1.0f, 0.0f});
    // Setting the connected anchor by hand switches automatic configuration off; otherwise the
    // chosen fulcrum could be replaced by a computed one.
    EXPECT_FALSE(m_hinge->AutoConfigureConnectedAnchor());
    Steps(60);
    EXPECT_NEAR(m_hinge->WorldConnectedAnchor().x, 1.0f, 1e-4f);
    EXPECT_NEAR(m_beam->GetTransform().Position().x, 1.0f, 0.05f);
    // A longer rope lets its basket down; changed in place.
    const float before = m_left->AttachedRigidbody()->Position().y;
    m_left->SetDistance(3.0f);
    Steps(60);
    EXPECT_NEAR(m_left->CurrentDistance(), 3.0f, 0.05f);
    // The rope grows from 2 to 3, so the basket can sink by about 1. Asking for half of that
    // leaves room for the beam tilting meanwhile.
    EXPECT_LT(m_left->AttachedRigidbody()->Position().y, before - 0.5f);
}

TEST_F(BodyTest, HingeBetweenBodiesAndConnectedBodyChanges) {
    Physics2D::SetGravity({0.0f, -9.81f});
    GameObject* anchor = MakeBoxObject("Anchor", {0.0f, 0.0f}, BodyKind::Static);
    GameObject* node = Make("Node", {1.0f, 0.0f});
    AddBody(*node, BodyKind::Dynamic);
    node->AddComponent<CircleCollider2D>()->SetRadius(0.2f);
    auto* hinge = node->AddComponent<HingeJoint2D>();
    hinge->SetAnchor({-1.0f, 0.0f}); // the pin sits on the anchor's centre
    hinge->SetConnectedBody(anchor->GetComponent<Rigidbody2D>());
    Steps(100);
    // Swings on its pin: still one unit from the anchor's centre.
    const Vector3 p = node->GetTransform().Position();
    // The pin is one unit from the node's centre, so whatever the swing's phase after two seconds,
    // the distance to the origin must still be 1.
    EXPECT_NEAR(std::sqrt(p.x * p.x + p.y * p.y), 1.0f, 0.02f);
    EXPECT_LT(p.y, -0.2f);

    GameObject* next = MakeBoxObject("Next", {5.0f, 5.0f}, BodyKind::Static);
    hinge->SetConnectedBody(next->GetComponent<Rigidbody2D>());
    hinge->SetAutoConfigureConnectedAnchor(true);
    Steps();
    EXPECT_TRUE(hinge->IsActive());
    Destroy(next);
    // Destroy takes effect at the end of the frame, so the second step is the first that surely
    // runs without the connected body.
    Steps(2);
    EXPECT_FALSE(hinge->IsActive()); // its connected body is gone: it idles
    // Clearing the swing's velocity leaves gravity as the only cause of motion. Ten steps of free
    // fall cover about 0.2 units, well over the 0.05 asked for, so a joint still holding the node
    // would show.
    node->GetComponent<Rigidbody2D>()->SetVelocity(Vector2());
    const float y = node->GetTransform().Position().y;
    Steps(10);
    EXPECT_LT(node->GetTransform().Position().y, y - 0.05f);
}

TEST_F(BodyTest, JointWithoutBodyWarnsAndIdles) {
    GameObject* lonely = Make("Lonely", {0.0f, 0.0f});
    auto* hinge = lonely->AddComponent<HingeJoint2D>();
    Steps(3);
    EXPECT_FALSE(hinge->IsActive());
    // Three steps ran but exactly one warning is expected, so the joint must not repeat it on
    // every step.
    EXPECT_EQ(m_harness.Log().Count(LogLevel::Warning, "needs a Rigidbody2D"), 1u);
}

TEST_F(BodyTest, HostileNumbersAreRefusedAndTheSimulationStaysFinite) {
    Physics2D::SetGravity({0.0f, -9.81f});
    GameObject* ground = Make("Ground", {0.0f, 0.0f});
    AddBox(*ground, {10.0f, 1.0f})->SetFriction(3e38f);
    GameObject* ball = Make("Ball", {0.0f, 3.0f});
    auto* body = AddBody(*ball, BodyKind::Dynamic);
    auto* circle = ball->AddComponent<CircleCollider2D>();
    circle->SetBounciness(1e9f);
    circle->SetDensity(3e38f);
    // From here to MovePosition the body gets values that are huge, infinite or not a number. A
    // refused call leaves the previous state alone, so the velocity stays 0 and the mass stays at
    // 1.
    body->SetVelocity({1e30f, 0.0f});
    body->AddForce({3e38f, 0.0f}, ForceMode2D::Impulse);
    body->SetGravityScale(std::numeric_limits<float>::infinity());
    body->SetMass(std::nanf(""));
    body->MovePosition({1e20f, 0.0f});
    EXPECT_FLOAT_EQ(body->Velocity().x, 0.0f);
    EXPECT_FLOAT_EQ(body->Mass(), 1.0f);
    auto* hinge = ball->AddComponent<HingeJoint2D>();
    hinge->SetConnectedAnchor({0.0f, 0.0f});
    hinge->SetAnchor({1e30f, 0.0f});
    // Had this upward gravity been accepted, the ball would shoot past the height limit checked
    // below; the earlier downward gravity has to stay in force.
    Physics2D::SetGravity({0.0f, 1e30f});
    Steps(100);
    const Vector3 p = ball->GetTransform().Position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    EXPECT_LT(p.y, 4.0f); // bounciness is held to 1: it never gains height
    EXPECT_FALSE(hinge->IsActive());
    EXPECT_GT(m_harness.Log().Count(LogLevel::Warning), 5u);
    // Refused values are reported as warnings, and none of them may be logged as an error.
    EXPECT_FALSE(m_harness.Log().HasErrors());
}

} // namespace
} // namespace engine::test
