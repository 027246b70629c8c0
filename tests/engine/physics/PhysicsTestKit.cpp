/*
 * Builds small physics scenes and turns what happens in them into strings that a test can compare.
 * The constructor configures the harness so that one frame matches one fixed step, then switches
 * gravity off. Tests create objects, give them a body and a box, and advance the harness.
 * CallbackRecorder appends each contact callback to one event list, which Take() empties between
 * phases, while the Names() overloads reduce query results to object names in the order the query
 * returned them.
 */
#include "PhysicsTestKit.h"

#include "engine/core/Time.h"

namespace engine::test {

namespace {

engine::testing::HarnessOptions OneStepPerFrame() {
    engine::testing::HarnessOptions options;
    // Equal to the fixed step that the PhysicsTest constructor checks, so Steps(3) stands for
    // three physics steps.
    options.frameTime = 0.02;
    return options;
}

} // namespace

void CallbackRecorder::Record(const char* what, const Collider2D* other) {
    // A collision whose collider reference is null is written as "CollisionExit:?" instead of
    // being dereferenced.
    events.push_back(std::string(what) + ":" + (other ? other->GetGameObject().Name() : "?"));
}

void CallbackRecorder::OnTriggerEnter2D(Collider2D& other) {
    Component::OnTriggerEnter2D(other);
    Record("TriggerEnter", &other);
}

void CallbackRecorder::OnTriggerStay2D(Collider2D& other) {
    Component::OnTriggerStay2D(other);
    Record("TriggerStay", &other);
}

void CallbackRecorder::OnTriggerExit2D(Collider2D& other) {
    Component::OnTriggerExit2D(other);
    Record("TriggerExit", &other);
}

void CallbackRecorder::OnCollisionEnter2D(const Collision2D& collision) {
    Component::OnCollisionEnter2D(collision);
    Record("CollisionEnter", collision.collider.Get());
    // Only the enter event keeps its full collision data. Take() leaves this list alone, so it
    // grows for the recorder's whole life.
    collisions.push_back(collision);
}

void CallbackRecorder::OnCollisionStay2D(const Collision2D& collision) {
    Component::OnCollisionStay2D(collision);
    Record("CollisionStay", collision.collider.Get());
}

void CallbackRecorder::OnCollisionExit2D(const Collision2D& collision) {
    Component::OnCollisionExit2D(collision);
    Record("CollisionExit", collision.collider.Get());
}

std::vector<std::string> CallbackRecorder::Take() {
    std::vector<std::string> taken;
    // Swapping with an empty vector hands over the events and leaves the member empty in one move.
    taken.swap(events);
    return taken;
}

const char* BodyKindName(BodyKind kind) {
    switch (kind) {
    case BodyKind::Dynamic:
        return "Dynamic";
    case BodyKind::Kinematic:
        return "Kinematic";
    case BodyKind::Static:
        return "Static";
    default:
        return "None";
    }
}

PhysicsTest::PhysicsTest() : m_harness(OneStepPerFrame()) {
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.02f);
    Physics2D::SetGravity(Vector2());
}

GameObject* PhysicsTest::Make(const std::string& name, Vector2 position, Transform* parent) {
    GameObject* object = m_harness.CreateObject(name, parent);
    object->GetTransform().SetPosition(Vector3(position.x, position.y, 0.0f));
    return object;
}

Rigidbody2D* PhysicsTest::AddBody(GameObject& object, BodyKind kind) {
    // Callers that may pass None must expect a null body; no component is added in that case.
    if (kind == BodyKind::None) {
        return nullptr;
    }
    auto* body = object.AddComponent<Rigidbody2D>();
    body->SetBodyType(kind == BodyKind::Dynamic     ? RigidbodyType2D::Dynamic
                      : kind == BodyKind::Kinematic ? RigidbodyType2D::Kinematic
                                                    : RigidbodyType2D::Static);
    return body;
}

BoxCollider2D* PhysicsTest::AddBox(GameObject& object, Vector2 size, bool trigger) {
    auto* box = object.AddComponent<BoxCollider2D>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return box;
}

GameObject* PhysicsTest::MakeBoxObject(const std::string& name, Vector2 position, BodyKind kind,
                                       bool trigger) {
    GameObject* object = Make(name, position);
    AddBody(*object, kind);
    AddBox(*object, Vector2::One(), trigger);
    return object;
}

void PhysicsTest::MoveTo(GameObject& object, Vector2 position) {
    // Keeps the object's z, because depth takes part in the order of query results.
    const Vector3 current = object.GetTransform().Position();
    object.GetTransform().SetPosition(Vector3(position.x, position.y, current.z));
}

std::vector<std::string> PhysicsTest::Names(const std::vector<Collider2D*>& colliders) {
    std::vector<std::string> names;
    for (const Collider2D* collider : colliders) {
        names.push_back(collider->GetGameObject().Name());
    }
    return names;
}

std::vector<std::string> PhysicsTest::Names(const std::vector<RaycastHit2D>& hits) {
    std::vector<std::string> names;
    for (const RaycastHit2D& hit : hits) {
        // An empty hit still gets an entry, so names and hits stay aligned by index.
        names.push_back(hit ? hit.GetCollider()->GetGameObject().Name() : "?");
    }
    return names;
}

} // namespace engine::test
