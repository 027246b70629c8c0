/*
 * Keeps a collider's authored settings and ties it to the current physics world. Enabling
 * registers it; disabling or destruction unregisters it if m_world is set. Geometry and parent
 * changes raise dirty flags, while the trigger, density, friction and bounciness setters notify
 * the world at once. Bounds works from the CollectShapes pieces and needs no world, whereas
 * OverlapPoint tests the fixtures and answers false without one.
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsQueries2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include <algorithm>
#include <cmath>

namespace engine {

// The derived part is already destroyed here, so nothing reached from this call may use
// CollectShapes, which is pure virtual at this level.
Collider2D::~Collider2D() {
    if (m_world) {
        m_world->Unregister(*this, false);
    }
}

void Collider2D::OnEnabled() {
    Component::OnEnabled();
    if (PhysicsWorld2D* world = PhysicsWorld2D::Current()) {
        world->Register(*this);
    }
}

void Collider2D::OnDisabled() {
    Component::OnDisabled();
    if (m_world) {
        m_world->Unregister(*this, true);
    }
}

void Collider2D::OnParentChanged() {
    Component::OnParentChanged();
    // Set even without a world, so AttachedRigidbody stops using the cached body and searches the
    // parents instead.
    m_attachDirty = true;
    if (m_world) {
        m_world->MarkAttachmentsDirty();
    }
}

void Collider2D::MarkShapeDirty() {
    m_shapeDirty = true;
}

bool Collider2D::PointCountUsable(std::size_t count, std::size_t limit, bool& warned) const {
    if (count <= limit) {
        return true;
    }
    if (!warned) {
        warned = true;
        Log::WarningF("{} on '{}': {} points (at most {}); no shape", GetType().simpleName,
                      GetGameObject().Name(), count, limit);
    }
    return false;
}

void Collider2D::SetIsTrigger(bool isTrigger) {
    m_isTrigger = isTrigger;
    if (m_world) {
        m_world->ColliderMaterialChanged(*this);
    }
}

void Collider2D::SetOffset(Vector2 offset) {
    m_offset = offset;
    MarkShapeDirty();
}

void Collider2D::SetDensity(float density) {
    // NaN or infinity keeps the previous density, and a negative value becomes 0.
    m_density = std::isfinite(density) ? std::max(0.0f, density) : m_density;
    if (m_world) {
        m_world->ColliderMaterialChanged(*this);
    }
}

void Collider2D::SetFriction(float friction) {
    m_friction = std::isfinite(friction) ? std::max(0.0f, friction) : m_friction;
    if (m_world) {
        m_world->ColliderMaterialChanged(*this);
    }
}

void Collider2D::SetBounciness(float bounciness) {
    m_bounciness = std::isfinite(bounciness) ? std::max(0.0f, bounciness) : m_bounciness;
    if (m_world) {
        m_world->ColliderMaterialChanged(*this);
    }
}

Rigidbody2D* Collider2D::AttachedRigidbody() const {
    // The cached body counts only while neither this collider nor the world has attachment changes
    // pending; otherwise the hierarchy is searched afresh.
    if (m_world && !m_attachDirty && !m_world->AttachmentsDirty()) {
        return m_attachedBody.Get();
    }
    return GameObjectPtr() ? GetGameObject().GetComponentInParent<Rigidbody2D>() : nullptr;
}

bool Collider2D::InSimulation() const {
    return m_world && m_fixtureBody && !m_fixtures.empty() && m_fixtureBody->IsEnabled();
}

Rect Collider2D::Bounds() const {
    std::vector<LocalShape2D> pieces;
    CollectShapes(pieces);
    const Affine2D toWorld = Affine2D::FromMatrix(GetTransform().LocalToWorldMatrix());
    bool any = false;
    Vector2 lo;
    Vector2 hi;
    auto include = [&](Vector2 p, float radius) {
        const Vector2 a(p.x - radius, p.y - radius);
        const Vector2 b(p.x + radius, p.y + radius);
        // The first point seeds both corners, so the box is not stretched to the initial values of
        // lo and hi.
        lo = any ? Vector2::Min(lo, a) : a;
        hi = any ? Vector2::Max(hi, b) : b;
        any = true;
    };
    for (const LocalShape2D& piece : pieces) {
        // A circle has only its centre as a point, so its scaled radius pads the box: radius 0.5
        // with a largest axis scale of 3 pads by 1.5.
        const float radius =
            piece.kind == LocalShape2D::Kind::Circle ? piece.radius * toWorld.MaxAxisScale() : 0.0f;
        for (const Vector2 p : piece.points) {
            include(toWorld.Apply(p), radius);
        }
    }
    // Without pieces lo and hi were never set, so the result is placed at the transformed offset.
    if (!any) {
        const Vector2 origin = toWorld.Apply(Offset());
        return Rect(origin, Vector2());
    }
    return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

bool Collider2D::OverlapPoint(Vector2 worldPoint) const {
    if (!m_world || !std::isfinite(worldPoint.x) || !std::isfinite(worldPoint.y)) {
        return false;
    }
    // Comes before the InSimulation check and the fixture tests, so both see the state the sync
    // leaves behind.
    m_world->SyncTransforms();
    if (!InSimulation()) {
        return false;
    }
    const b2Vec2 p(worldPoint.x, worldPoint.y);
    return std::any_of(m_fixtures.begin(), m_fixtures.end(),
                       [&p](const b2Fixture* fixture) { return fixture->TestPoint(p); });
}

std::vector<Collider2D*> Collider2D::Overlap(LayerMask mask) const {
    if (!m_world) {
        return {};
    }
    return PhysicsQueries2D(*m_world).OverlapCollider(*this, mask);
}

bool Collider2D::IsTouching(const Collider2D& other) const {
    return m_world && m_world->Contacts().IsTouching(*this, other);
}

bool Collider2D::IsTouchingLayers(LayerMask mask) const {
    return m_world && m_world->Contacts().IsTouchingLayers(*this, mask);
}

} // namespace engine
