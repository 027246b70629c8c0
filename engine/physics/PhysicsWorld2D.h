#pragma once

#include "engine/core/EngineModule.h"
#include "engine/math/Vector2.h"
#include "engine/physics/Affine2D.h"
#include "engine/physics/ContactTracker2D.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class b2Body;
class b2Fixture;
class b2World;

namespace engine {

class Collider2D;
class Joint2D;
class Rigidbody2D;
class Transform;

// The 2D simulation of one app (the "physics" engine module): the Box2D world, every registered
// body, collider and joint, the layer collision matrix and the callback pairs. FixedStep runs one
// step of Time::FixedDeltaTime(); AfterFixedStep delivers the callbacks that step produced.
//
// Around a step: transforms moved by code are copied to their bodies (and body-less colliders)
// first; after it, moved bodies write their placement back to their transforms.
class PhysicsWorld2D final : public EngineModule {
public:
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

    PhysicsWorld2D();
    ~PhysicsWorld2D() override;
    PhysicsWorld2D(const PhysicsWorld2D&) = delete;
    PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

    // The current app's world, or null without an app.
    static PhysicsWorld2D* Current();

    void FixedStep(App& app) override;
    void AfterFixedStep(App& app) override;

    // One simulation step (FixedStep calls it with the fixed step); callbacks are queued.
    void Step(float deltaTime);
    void DeliverCallbacks();
    // Brings bodies and colliders up to date with transforms and hierarchy changes.
    void SyncTransforms();

    Vector2 Gravity() const;
    void SetGravity(Vector2 gravity);
    bool LayersCollide(int a, int b) const;
    void SetLayersCollide(int a, int b, bool collide);

    ContactTracker2D& Contacts() { return m_contacts; }
    b2World& World() { return *m_world; }
    // Registered colliders in no particular order.
    const std::vector<Collider2D*>& Colliders() const { return m_colliders; }
    std::size_t BodyCount() const { return m_bodies.size(); }

    static Collider2D* ColliderOf(const b2Fixture& fixture);
    // A transform's placement in the simulation plane; false when it is not a usable number.
    static bool PoseOf(const Transform& transform, Vector2& position, float& radians);

    // Called by the components.
    void Register(Rigidbody2D& body);
    void Unregister(Rigidbody2D& body);
    void Register(Collider2D& collider);
    void Unregister(Collider2D& collider, bool deliverExits);
    void Register(Joint2D& joint);
    void Unregister(Joint2D& joint);
    void MarkAttachmentsDirty() { m_attachmentsDirty = true; }
    bool AttachmentsDirty() const { return m_attachmentsDirty; }
    void ApplyMass(Rigidbody2D& body);
    void ApplyBodySettings(Rigidbody2D& body);
    void ColliderMaterialChanged(Collider2D& collider);
    void Teleport(Rigidbody2D& body, const Vector2* position, const float* degrees);

private:
    class Filter;

    void ResolveAttachments();
    void SyncBodyFromTransform(Rigidbody2D& body);
    void SyncCollider(Collider2D& collider);
    void SyncJoint(Joint2D& joint);
    void RebuildFixtures(Collider2D& collider, b2Body& target, const Affine2D& toBody);
    void DestroyFixtures(Collider2D& collider);
    void DestroyOwnBody(Collider2D& collider);
    void DestroyJointsOf(b2Body& body);
    void WakeAround(const Collider2D& collider);
    void PrepareMoves(float deltaTime);
    void FinishMoves();
    void WriteTransforms();
    void GatherContacts();
    void GatherStaticPairs();
    Vector2 StepVelocityOf(const Collider2D& collider) const;
    bool ShuttingDown() const;

    std::unique_ptr<b2World> m_world;
    std::unique_ptr<Filter> m_filter;
    b2Body* m_ground = nullptr;
    std::vector<Rigidbody2D*> m_bodies;
    std::vector<Collider2D*> m_colliders;
    std::vector<Joint2D*> m_joints;
    ContactTracker2D m_contacts;
    // Row i has bit j set when layers i and j collide.
    std::array<std::uint32_t, 32> m_layerMatrix;
    bool m_attachmentsDirty = true;
    std::uint64_t m_stepIndex = 0;
};

} // namespace engine
