/*
 * Each suck event adds the bulge's keys to the line's width curve near the head, and a routine
 * then slides them along the tube frame by frame. A run edits its own key list and writes it to
 * the shared m_animationCurve, which the next step reads back to see which keys have passed the
 * end. m_isMovingBulge holds off new runs until the current one has moved on, and
 * m_prevScaleFactor carries the tube's last scale from frame to frame so that key spacing can
 * follow its length.
 */
#include "app/games/physics/cleanup/LineRendererBulgeScript.h"

#include "engine/core/Time.h"
#include "engine/math/Vector3.h"
#include "framework/events/EventManager.h"

#include <algorithm>

namespace Pemlo::CleanUp {

ENGINE_REGISTER(SBulgePositions)
ENGINE_REGISTER(LineRendererBulgeScript)

// Below this a tube has no length to fit a bulge to.
constexpr float kMinLineLength = 1e-4f;

void LineRendererBulgeScript::OnCreated() {
    Component::OnCreated();
    if (!m_lineRenderer) {
        m_lineRenderer = engine::Ref<engine::LineRenderer>(GetComponent<engine::LineRenderer>());
    }
    if (m_lineRenderer) {
        m_lineRenderer->SetPositionCount(std::clamp(m_pointsCount, 0, 1024));
    }
}

void LineRendererBulgeScript::OnEnabled() {
    Component::OnEnabled();
    Kavri::EventManager::AddListener(this, &LineRendererBulgeScript::OnVacuumSuckTrash);
}

void LineRendererBulgeScript::OnDisabled() {
    Component::OnDisabled();
    Kavri::EventManager::RemoveListener(this, &LineRendererBulgeScript::OnVacuumSuckTrash);
    // The runs stop with the object; the next suck may start one at once.
    m_isMovingBulge = false;
    m_runningBulges = 0;
}

float LineRendererBulgeScript::LineLength() const {
    if (!m_lineRenderer || m_lineRenderer->PositionCount() == 0) {
        return 0.0f;
    }
    const auto world = m_lineRenderer->WorldPositions();
    // Straight distance between the two ends, not the length along the sagging curve.
    return engine::Vector3::Distance(world.back(), world.front());
}

float LineRendererBulgeScript::GetScaleFactor(float lineLength) const {
    // Written as a negated greater-than so that a NaN length takes this branch too.
    if (!(lineLength > kMinLineLength)) {
        return m_prevScaleFactor;
    }
    return m_defaultDistance / lineLength;
}

void LineRendererBulgeScript::OnVacuumSuckTrash(const EventVacuumSuckTrash&) {
    if (m_isMovingBulge || !m_lineRenderer) {
        return;
    }
    m_lineLength = LineLength();
    const float scale = GetScaleFactor(m_lineLength);
    // Stored before the run starts, so its first step re-spaces the keys only by what the tube has
    // stretched since they were placed.
    m_prevScaleFactor = scale;
    SetBulgeOnTube(scale);
    m_isMovingBulge = true;
    StartRoutine(MoveBulgeCO(m_animationCurve.Keys()));
}

engine::AnimationCurve
LineRendererBulgeScript::WithBulge(engine::AnimationCurve base,
                                   const std::vector<SBulgePositions>& points, float regularWidth,
                                   float scale) {
    base.AddKey(engine::Keyframe(0.0f, regularWidth));
    const float s = std::max(scale, 0.1f);
    for (const SBulgePositions& point : points) {
        base.AddKey(engine::Keyframe(s * point.position, point.value));
    }
    // Closes the bulge at regular width. At scale 0.5, a point authored at 0.06 lands at 0.03 and
    // this key at 0.05.
    base.AddKey(engine::Keyframe(s * 0.1f, regularWidth));
    return base;
}

void LineRendererBulgeScript::SetBulgeOnTube(float scaleFactor) {
    if (!m_lineRenderer) {
        return;
    }
    // Builds on the curve the line shows now, so keys of a bulge still under way are part of the
    // new base.
    m_animationCurve =
        WithBulge(m_lineRenderer->WidthCurve(), m_posPoints, m_regularWidth, scaleFactor);
    m_lineRenderer->SetWidthCurve(m_animationCurve);
    m_lineRenderer->SetWidthMultiplier(m_maxWidth);
}

void LineRendererBulgeScript::StepKeys(std::vector<engine::Keyframe>& keys,
                                       const std::vector<engine::Keyframe>& applied, float scale,
                                       float prevScale, float advance) {
    if (keys.empty()) {
        return;
    }
    const float base = keys.front().time;
    const float ratio = prevScale > 1e-6f ? scale / prevScale : 1.0f;
    // Goes from back to front: a step drops at most one key, so index k still lies within what
    // remains.
    for (int k = static_cast<int>(keys.size()) - 1; k >= 0; --k) {
        engine::Keyframe& key = keys[static_cast<std::size_t>(k)];
        // Spacing is measured from the first key. Keys at 0.1 and 0.2 with ratio 0.5 and advance
        // 0.05 become 0.15 and 0.2.
        key.time = base + ratio * (key.time - base) + advance;
        key.inTangent = 0.0f;
        key.outTangent = 0.0f;
        if (static_cast<std::size_t>(k) < applied.size() &&
            applied[static_cast<std::size_t>(k)].time > 1.0f) {
            keys.pop_back();
        }
    }
}

engine::Routine LineRendererBulgeScript::MoveBulgeCO(std::vector<engine::Keyframe> keys) {
    ++m_runningBulges;
    bool released = false;
    while (m_lineRenderer) {
        // Once a run has dropped its last key it applies an empty curve; the next pass finds it
        // here, puts back one regular-width key and ends the run.
        if (m_animationCurve.Length() == 0) {
            m_animationCurve.AddKey(engine::Keyframe(0.0f, m_regularWidth));
            m_lineRenderer->SetWidthCurve(m_animationCurve);
            break;
        }
        m_lineLength = LineLength();
        const float scale = GetScaleFactor(m_lineLength);
        StepKeys(keys, m_animationCurve.Keys(), scale, m_prevScaleFactor,
                 m_moveSpeed * engine::Time::DeltaTime());
        co_await engine::EndOfFrame();
        // The line may have gone during the wait, so it is checked again before use.
        if (!m_lineRenderer) {
            break;
        }
        m_prevScaleFactor = scale;
        // A new bulge may follow once this one is well on its way (or gone).
        if (!released && (keys.empty() || keys.front().time > 0.15f)) {
            released = true;
            m_isMovingBulge = false;
        }
        m_animationCurve.SetKeys(keys);
        m_lineRenderer->SetWidthCurve(m_animationCurve);
    }
    --m_runningBulges;
}

} // namespace Pemlo::CleanUp
