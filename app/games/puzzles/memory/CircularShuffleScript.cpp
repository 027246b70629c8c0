/*
 * Moves one object to a centre point and then swings it round that point in a widening circle, one
 * step per frame.
 */
#include "app/games/puzzles/memory/CircularShuffleScript.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

#include <cmath>

ENGINE_REGISTER(CircularShuffleScript)

void CircularShuffleScript::OnStarted() {
    engine::Component::OnStarted();
    m_rotationSpeed = engine::Random::Range(2.0f, 4.0f);
    m_targetRadius = engine::Random::Range(0.5f, 1.5f);
    StartRoutine(Whirl());
}

engine::Routine CircularShuffleScript::Whirl() {
    engine::Transform& transform = GetTransform();
    // Squared distance, so the move ends within 0.00001 units of the centre.
    while ((transform.Position() - m_shuffleCentre).SqrMagnitude() >= 1e-10f) {
        transform.SetPosition(
            engine::Vector3::MoveTowards(transform.Position(), m_shuffleCentre,
                                         m_moveToCentreSpeed * engine::Time::DeltaTime()));
        co_await engine::NextFrame();
    }
    float angle = 0.0f;
    float radius = 0.0f;
    for (float time = 0.0f; time < 5.0f; time += engine::Time::DeltaTime()) {
        angle += m_rotationSpeed * engine::Time::DeltaTime();
        // The radius grows by one unit per second, so a target of 1.5 is reached after about 1.5 s
        // of the 5.
        radius = engine::Mathf::MoveTowards(radius, m_targetRadius, engine::Time::DeltaTime());
        // Sine drives x and cosine y, so angle 0 lies straight above the centre.
        transform.SetPosition(engine::Vector3(m_shuffleCentre.x + radius * std::sin(angle),
                                              m_shuffleCentre.y + radius * std::cos(angle),
                                              m_shuffleCentre.z));
        co_await engine::NextFrame();
    }
}
