#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/ISortingOrderSource.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace engine::test {

// Writes every trigger and collision callback it receives as "TriggerEnter:Other" and so on.
class CallbackRecorder : public Component {
    ENGINE_OBJECT(CallbackRecorder, Component, "engine::test::CallbackRecorder")
public:
    std::vector<std::string> events;
    std::vector<Collision2D> collisions;

    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerStay2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;
    void OnCollisionEnter2D(const Collision2D& collision) override;
    void OnCollisionStay2D(const Collision2D& collision) override;
    void OnCollisionExit2D(const Collision2D& collision) override;

    // The events since the last call, then forgets them.
    std::vector<std::string> Take();

private:
    void Record(const char* what, const Collider2D* other);
};

// A fixed sorting order for query-order tests.
class FixedSortingOrder : public Component, public ISortingOrderSource {
    ENGINE_OBJECT(FixedSortingOrder, Component, "engine::test::FixedSortingOrder")
public:
    int layer = 0;
    int order = 0;
    int QuerySortingLayer() const override { return layer; }
    int QuerySortingOrder() const override { return order; }
};

enum class BodyKind { Dynamic, Kinematic, Static, None };
const char* BodyKindName(BodyKind kind);

// A headless app whose every frame is exactly one fixed step, with gravity off unless a test
// turns it on.
class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest();

    GameObject* Make(const std::string& name, Vector2 position, Transform* parent = nullptr);
    Rigidbody2D* AddBody(GameObject& object, BodyKind kind);
    BoxCollider2D* AddBox(GameObject& object, Vector2 size = Vector2::One(), bool trigger = false);
    // An object with a body of `kind` (or none) and a 1x1 box.
    GameObject* MakeBoxObject(const std::string& name, Vector2 position, BodyKind kind,
                              bool trigger = false);
    // Moves an object the way game code does: through its transform.
    static void MoveTo(GameObject& object, Vector2 position);
    void Steps(int count = 1) { m_harness.Step(count); }
    static std::vector<std::string> Names(const std::vector<Collider2D*>& colliders);
    static std::vector<std::string> Names(const std::vector<RaycastHit2D>& hits);

    engine::testing::Harness m_harness;
};

} // namespace engine::test
