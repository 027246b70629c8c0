#pragma once

#include "app/games/physics/cleanup/CleanUpEvents.h"
#include "app/games/physics/cleanup/SBulgePositions.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/render/LineRenderer.h"

#include <vector>

namespace Pemlo::CleanUp {

// The bulge of the vacuum tube: each piece sucked in sends a wider section of the line's width
// curve from the head end (time 0) to the far end (time 1), keeping its length in world units
// while the tube stretches. A new bulge may start once the running one's first key has passed
// time 0.15; each run edits its own copy of the keys.
class LineRendererBulgeScript : public engine::Component {
    ENGINE_OBJECT(LineRendererBulgeScript, engine::Component,
                  "Pemlo::CleanUp::LineRendererBulgeScript")
public:
    LineRendererBulgeScript() = default;

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

    void OnVacuumSuckTrash(const EventVacuumSuckTrash& evt);
    void SetBulgeOnTube(float scaleFactor);
    // m_defaultDistance / lineLength; for a tube of no length (its ends together) the last
    // scale is kept, since no bulge can be fitted to nothing.
    float GetScaleFactor(float lineLength) const;

    // The width keys `base` with the bulge of `points` added at `scale` (at least 0.1).
    static engine::AnimationCurve WithBulge(engine::AnimationCurve base,
                                            const std::vector<SBulgePositions>& points,
                                            float regularWidth, float scale);
    // One frame of a bulge run: every key re-spaced for the tube's new scale and moved on by
    // `advance`, tangents flattened; a key that was past the end in `applied` drops the last.
    static void StepKeys(std::vector<engine::Keyframe>& keys,
                         const std::vector<engine::Keyframe>& applied, float scale, float prevScale,
                         float advance);

    bool isMovingBulge() const { return m_isMovingBulge; }
    int runningBulges() const { return m_runningBulges; }

private:
    engine::Routine MoveBulgeCO(std::vector<engine::Keyframe> keys);
    float LineLength() const;

    // Width at the bulge's widest, as the line's width multiplier.
    float m_maxWidth = 1.0f;
    float m_regularWidth = 0.6f;
    // Curve time per second.
    float m_moveSpeed = 3.0f;
    // Tube length, world units, for which m_posPoints are authored.
    float m_defaultDistance = 4.5f;
    int m_pointsCount = 12;
    std::vector<SBulgePositions> m_posPoints;
    engine::Ref<engine::LineRenderer> m_lineRenderer;

    // Runtime state.
    engine::AnimationCurve m_animationCurve;
    float m_lineLength = 0.0f;
    bool m_isMovingBulge = false;
    float m_prevScaleFactor = 1.0f;
    int m_runningBulges = 0;

    ENGINE_FIELDS(m_maxWidth, m_regularWidth, m_moveSpeed, m_defaultDistance, m_pointsCount,
                  m_posPoints, m_lineRenderer)
};

} // namespace Pemlo::CleanUp
