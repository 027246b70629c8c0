/*
 * Lays out a straight line and edits its width curve from the keyboard so that a thick spot
 * travels along it. AddBulge puts the bulge into the curve, then MoveBulge shifts the keys by hand
 * or MoveBulgeCO carries its own copy of them frame by frame. Each path writes m_animationCurve to
 * the renderer. m_prevScaleFactor remembers the last ratio of default distance to line length, so
 * that existing keys can be refitted when the line's length changes.
 */
#include "app/games/physics/cleanup/prototypes/LineRendererCurveTest.h"

#include "app/games/physics/cleanup/LineRendererBulgeScript.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

#include <SDL_keycode.h>

#include <algorithm>

ENGINE_REGISTER(SPositionValues)
ENGINE_REGISTER(LineRendererCurveTest)

using Pemlo::CleanUp::LineRendererBulgeScript;

void LineRendererCurveTest::OnStarted() {
    Component::OnStarted();
    if (!m_lineRenderer) {
        // A renderer set in the scene is kept, and the object's own is only the fallback.
        m_lineRenderer = engine::Ref<engine::LineRenderer>(GetComponent<engine::LineRenderer>());
    }
    if (m_lineRenderer) {
        // A count outside 0 to 1024 is pulled into that range. The default 12 points, half a unit
        // apart, span 5.5 units.
        const int count = std::clamp(m_pointsCount, 0, 1024);
        m_lineRenderer->SetPositionCount(count);
        for (int i = 0; i < count; ++i) {
            m_lineRenderer->SetPosition(i, {static_cast<float>(i) * 0.5f, 0.0f, 0.0f});
        }
    }
}

float LineRendererCurveTest::LineLength() const {
    if (!m_lineRenderer || m_lineRenderer->PositionCount() == 0) {
        return 0.0f;
    }
    const auto world = m_lineRenderer->WorldPositions();
    // This is the straight distance between the two end points, so bends in between do not count.
    return engine::Vector3::Distance(world.back(), world.front());
}

std::vector<Pemlo::CleanUp::SBulgePositions> LineRendererCurveTest::Points() const {
    std::vector<Pemlo::CleanUp::SBulgePositions> points;
    for (const SPositionValues& p : m_posPoints) {
        points.push_back({.position = p.position, .value = p.value});
    }
    return points;
}

void LineRendererCurveTest::AddBulge() {
    if (!m_lineRenderer) {
        return;
    }
    m_lineLength = LineLength();
    // A line of no length keeps the last scale rather than divide by nothing.
    const float scale = m_lineLength > 1e-4f ? m_defaultDistance / m_lineLength : m_prevScaleFactor;
    m_prevScaleFactor = scale;
    engine::Log::InfoF("Scale: {}", scale);
    m_animationCurve = LineRendererBulgeScript::WithBulge(m_lineRenderer->WidthCurve(), Points(),
                                                          m_regularWidth, scale);
    m_lineRenderer->SetWidthCurve(m_animationCurve);
    m_lineRenderer->SetWidthMultiplier(m_maxWidth);
}

void LineRendererCurveTest::OnFrame() {
    Component::OnFrame();
    // While a bulge is still near the start, Space and Left are ignored. Left adds a bulge on each
    // frame it is held, Space only on the frame it goes down.
    if (!m_isMovingBulge) {
        if (engine::Input::GetKeyDown(SDLK_SPACE)) {
            AddBulge();
            // The flag is raised before the routine starts, because a routine that finds no line
            // renderer ends at once and lowers it.
            m_isMovingBulge = true;
            StartRoutine(MoveBulgeCO(m_animationCurve.Keys()));
        } else if (engine::Input::GetKey(SDLK_LEFT)) {
            AddBulge();
        }
    }
    if (engine::Input::GetKey(SDLK_RIGHT)) {
        MoveBulge();
    }
    if (engine::Input::GetKeyDown(SDLK_DOWN)) {
        AdjustCurve();
    }
    if (m_StartPoint && engine::Input::GetKeyDown(SDLK_q)) {
        m_StartPoint->SetPosition(m_StartPoint->Position() + engine::Vector3{-1.0f, 0.0f, 0.0f});
    }
    if (m_StartPoint && engine::Input::GetKeyDown(SDLK_e)) {
        m_StartPoint->SetPosition(m_StartPoint->Position() + engine::Vector3{1.0f, 0.0f, 0.0f});
    }
}

void LineRendererCurveTest::MoveBulge() {
    if (!m_lineRenderer) {
        return;
    }
    std::vector<engine::Keyframe> keys = m_lineRenderer->WidthCurve().Keys();
    const float advance = m_moveSpeed * engine::Time::DeltaTime();
    std::vector<engine::Keyframe> moved;
    for (engine::Keyframe key : keys) {
        key.time += advance;
        // Keys close to the regular width, below 0.7 with the default 0.6, get flat tangents so
        // that the curve does not swing past them beside the bulge.
        if (key.value < m_regularWidth + 0.1f) {
            key.inTangent = 0.0f;
            key.outTangent = 0.0f;
        }
        // Keys pushed beyond 1, the end of the line, are dropped, so moving on for long enough
        // empties the curve.
        if (key.time <= 1.0f) {
            moved.push_back(key);
        }
    }
    if (!moved.empty() && moved.front().time > 0.15f && m_isMovingBulge) {
        engine::Log::Info("Timer Threshold Reached");
        m_isMovingBulge = false;
    }
    m_animationCurve.SetKeys(moved);
    m_lineRenderer->SetWidthCurve(m_animationCurve);
}

void LineRendererCurveTest::AdjustCurve() {
    if (!m_lineRenderer) {
        return;
    }
    m_lineLength = LineLength();
    const float scale = m_lineLength > 1e-4f ? m_defaultDistance / m_lineLength : m_prevScaleFactor;
    std::vector<engine::Keyframe> keys = m_lineRenderer->WidthCurve().Keys();
    // This is the routine's own step with an advance of zero, so the keys are refitted to the new
    // scale without travelling. It needs the old factor too, which is why m_prevScaleFactor is
    // replaced only afterwards.
    LineRendererBulgeScript::StepKeys(keys, {}, scale, m_prevScaleFactor, 0.0f);
    m_prevScaleFactor = scale;
    m_animationCurve.SetKeys(keys);
    m_lineRenderer->SetWidthCurve(m_animationCurve);
}

// The keys are a copy that lives as long as the routine, while m_animationCurve is shared with the
// key handling and is read again on each pass.
engine::Routine LineRendererCurveTest::MoveBulgeCO(std::vector<engine::Keyframe> keys) {
    engine::Log::InfoF("Base Keyframe time: {}", keys.empty() ? 0.0f : keys.front().time);
    bool released = false;
    while (m_lineRenderer) {
        // One key at the regular width replaces an empty curve, so the line is left with an even
        // width when the routine ends.
        if (m_animationCurve.Length() == 0) {
            m_animationCurve.AddKey(engine::Keyframe(0.0f, m_regularWidth));
            m_lineRenderer->SetWidthCurve(m_animationCurve);
            engine::Log::Info("Bulge routine done: the curve is empty");
            break;
        }
        m_lineLength = LineLength();
        const float scale =
            m_lineLength > 1e-4f ? m_defaultDistance / m_lineLength : m_prevScaleFactor;
        LineRendererBulgeScript::StepKeys(keys, m_animationCurve.Keys(), scale, m_prevScaleFactor,
                                          m_moveSpeed * engine::Time::DeltaTime());
        co_await engine::EndOfFrame();
        // The renderer may have gone during the wait, so it is checked again before use.
        if (!m_lineRenderer) {
            break;
        }
        m_prevScaleFactor = scale;
        // The threshold shrinks with the scale: 0.15 at scale 1, 0.075 at 0.5. Past it, Space may
        // send another bulge while this routine still moves its own keys.
        if (!released && (keys.empty() || keys.front().time > m_prevScaleFactor * 0.15f)) {
            released = true;
            engine::Log::Info("Timer Threshold Reached");
            m_isMovingBulge = false;
        }
        m_animationCurve.SetKeys(keys);
        m_lineRenderer->SetWidthCurve(m_animationCurve);
    }
    m_isMovingBulge = false;
}
