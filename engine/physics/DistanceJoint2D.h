#pragma once

#include "engine/physics/Joint2D.h"

namespace engine {

// Keeps the anchors m_distance apart, like a rod; with m_maxDistanceOnly like a rope (they may
// come closer, never farther). With m_autoConfigureDistance the distance is measured whenever the
// joint is made; setting it by code turns that off. The distance changes in place.
class DistanceJoint2D final : public Joint2D {
    ENGINE_OBJECT(DistanceJoint2D, Joint2D, "engine::DistanceJoint2D")
public:
    float Distance() const { return m_distance; }
    void SetDistance(float distance);
    bool MaxDistanceOnly() const { return m_maxDistanceOnly; }
    void SetMaxDistanceOnly(bool maxDistanceOnly);
    bool AutoConfigureDistance() const { return m_autoConfigureDistance; }
    void SetAutoConfigureDistance(bool autoConfigure);

    float CurrentDistance() const;

protected:
    b2Joint* CreateJoint(b2World& world, b2Body& connected, b2Body& own) override;
    void ApplyLiveSettings() override;
    void ConfigureBeforeCreate(Vector2 worldAnchor, Vector2 worldConnectedAnchor) override;

private:
    float m_distance = 1.0f;
    bool m_maxDistanceOnly = false;
    bool m_autoConfigureDistance = true;
    ENGINE_FIELDS(m_distance, m_maxDistanceOnly, m_autoConfigureDistance)
};

} // namespace engine
