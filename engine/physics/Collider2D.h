#pragma once

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/physics/Affine2D.h"
#include "engine/physics/LocalShape2D.h"

#include <cstdint>
#include <vector>

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsWorld2D;
class Rigidbody2D;

// A shape of the 2D simulation on a game object. It belongs to the Rigidbody2D on its object or
// on the nearest parent that has one; without any it is a static shape that follows its transform.
// Geometry is authored in the transform's local x/y plane and follows the transform's scale.
//
// A trigger reports OnTriggerEnter2D/Stay2D/Exit2D and lets everything pass; other colliders
// report OnCollisionEnter2D/Stay2D/Exit2D. See docs/physics.md for the callback rules.
class Collider2D : public Component {
    ENGINE_OBJECT(Collider2D, Component, "engine::Collider2D")
public:
    Collider2D() = default;
    ~Collider2D() override;

    bool IsTrigger() const { return m_isTrigger; }
    void SetIsTrigger(bool isTrigger);
    Vector2 Offset() const { return m_offset; }
    void SetOffset(Vector2 offset);
    float Density() const { return m_density; }
    void SetDensity(float density);
    float Friction() const { return m_friction; }
    void SetFriction(float friction);
    float Bounciness() const { return m_bounciness; }
    void SetBounciness(float bounciness);

    // The body this collider belongs to now (null: static, following its transform).
    Rigidbody2D* AttachedRigidbody() const;
    // Registered with the physics world and part of a simulated body.
    bool InSimulation() const;

    // Axis-aligned world box around the shape as its transform places it now.
    Rect Bounds() const;
    bool OverlapPoint(Vector2 worldPoint) const;
    // Colliders whose shapes overlap this one's now (not those of the same body), in query order.
    std::vector<Collider2D*> Overlap(LayerMask mask = LayerMask::Everything()) const;
    // Whether a callback pair with `other` is current (as of the last fixed step).
    bool IsTouching(const Collider2D& other) const;
    bool IsTouchingLayers(LayerMask mask = LayerMask::Everything()) const;

    // The shape's convex pieces in local space, offset included.
    virtual void CollectShapes(std::vector<LocalShape2D>& out) const = 0;

    void OnEnabled() override;
    void OnDisabled() override;
    void OnParentChanged() override;

protected:
    // Subclasses call this when their geometry changes.
    void MarkShapeDirty();
    // False, with one warning per collider, when an authored point list is too long to use.
    bool PointCountUsable(std::size_t count, std::size_t limit, bool& warned) const;

private:
    friend class PhysicsWorld2D;
    friend class PhysicsQueries2D;

    bool m_isTrigger = false;
    Vector2 m_offset;
    float m_density = 1.0f;
    float m_friction = 0.4f;
    float m_bounciness = 0.0f;
    ENGINE_FIELDS(m_isTrigger, m_offset, m_density, m_friction, m_bounciness)

    // Runtime state, owned by the physics world while registered.
    PhysicsWorld2D* m_world = nullptr;
    std::size_t m_registryIndex = 0;
    Ref<Rigidbody2D> m_attachedBody;
    // The body holding the fixtures: the attached body's, or the collider's own static one.
    b2Body* m_fixtureBody = nullptr;
    b2Body* m_ownBody = nullptr;
    std::vector<b2Fixture*> m_fixtures;
    Affine2D m_toBody;
    std::uint64_t m_syncedVersion = 0;
    int m_layer = 0;
    bool m_shapeDirty = true;
    bool m_attachDirty = true;
    bool m_warnedDegenerate = false;
    bool m_badPlacement = false;
};

} // namespace engine
