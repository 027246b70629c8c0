/*
 * Runs a particle effect from spawning to drawing. Each frame OnFrame passes the frame time to
 * Simulate, which ages and moves the live particles and then advances the emission clock, spawning
 * from bursts and rate; Submit turns the live particles into quads. Playing and emitting are
 * separate states: a system that does not loop stops emitting at the end of its cycle, and stops
 * playing once its last particle is gone. New particles all come from EmitOne, whose random
 * numbers continue from the state PlayThis seeds.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Color32.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

namespace engine {

ENGINE_REGISTER(ParticleSystem)

namespace {

// Keeps a zero or negative duration from giving cycles that use up no time.
constexpr float kMinDuration = 0.01f;
// A long stall runs at most this many cycles of bursts at once.
constexpr int kMaxCyclesPerStep = 4;

} // namespace

template <typename Fn>
void ParticleSystem::ForSystems(bool withChildren, Fn&& fn) {
    // Without a game object there are no children to search, so the system acts alone.
    if (!withChildren || !GameObjectPtr()) {
        fn(*this);
        return;
    }
    for (ParticleSystem* system : GetGameObject().GetComponentsInChildren<ParticleSystem>(true)) {
        fn(*system);
    }
}

void ParticleSystem::Play(bool withChildren) {
    ForSystems(withChildren, [](ParticleSystem& system) { system.PlayThis(); });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    ForSystems(withChildren, [clear](ParticleSystem& system) { system.StopThis(clear); });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSystems(withChildren, [](ParticleSystem& system) { system.m_particles.clear(); });
}

void ParticleSystem::PlayThis() {
    // Playing while already emitting does not restart the cycle. A system that is only waiting for
    // its last particles does restart, and keeps them.
    if (m_playing && m_emitting) {
        return;
    }
    m_playing = true;
    m_emitting = true;
    m_time = 0.0f;
    m_rateCarry = 0.0f;
    m_freshCycle = true;
    m_randomState = m_randomSeed != 0 ? m_randomSeed : Random::NextUInt();
    // Zero must not be the state: xorshift would return zero from then on.
    if (m_randomState == 0) {
        m_randomState = 0x9E3779B9u;
    }
}

void ParticleSystem::StopThis(bool clear) {
    // Simulate does not test m_playing, so particles left after a stop go on moving and ageing.
    m_playing = false;
    m_emitting = false;
    if (clear) {
        m_particles.clear();
    }
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) {
        EmitOne();
    }
}

void ParticleSystem::Simulate(float seconds) {
    // The negated comparison also rejects NaN.
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) {
        return;
    }
    Vector3 gravity(0.0f, -kGravity * m_gravityModifier, 0.0f);
    if (m_simulationSpace == ParticleSpace::Local && GameObjectPtr()) {
        // Local particles keep their velocity in the system's axes, so gravity is turned into
        // those axes to pull down in the world even when the system is rotated.
        gravity = GetTransform().InverseTransformDirection(gravity);
    }
    // Expired particles go first, so the loop below divides by lifetime only for an age below it.
    // Particles emitted later in this call start at age 0 and first move in the next one.
    std::erase_if(m_particles, [seconds](Particle& p) {
        p.age += seconds;
        return p.age >= p.lifetime;
    });
    for (Particle& p : m_particles) {
        // Velocity changes before position and the new value is used: from rest with modifier 1, a
        // 0.1 s step gives a speed of 0.981 and a drop of 0.0981.
        p.velocity += gravity * seconds;
        p.position += p.velocity * seconds;
        p.color = p.startColor;
        if (!m_colorOverLifetime.keys.empty()) {
            // The tint starts from startColor each time, so it does not build up from step to
            // step.
            p.color = p.startColor * m_colorOverLifetime.Evaluate(p.age / p.lifetime);
        }
    }

    const float duration = std::max(m_duration, kMinDuration);
    float remaining = seconds;
    int cycles = 0;
    while (m_emitting && remaining > 0.0f && cycles < kMaxCyclesPerStep) {
        // A pass ends at the cycle's end at the latest. With duration 5 and the clock at 4.9, a
        // looping system splits 0.3 s into 0.1 and then 0.2 in a new cycle. Time left after
        // kMaxCyclesPerStep cycles is dropped.
        const float step = std::min(remaining, duration - m_time);
        EmitBurstsBetween(m_time, m_time + step, m_freshCycle);
        m_freshCycle = false;
        // The fraction carries over so that short frames still add up: at rate 10, steps of 0.016
        // s add 0.16 each, and the seventh emits one particle and leaves 0.12.
        m_rateCarry += std::max(m_rateOverTime, 0.0f) * step;
        while (m_rateCarry >= 1.0f) {
            EmitOne();
            m_rateCarry -= 1.0f;
        }
        m_time += step;
        remaining -= step;
        if (m_time >= duration) {
            if (m_looping) {
                m_time = 0.0f;
                m_freshCycle = true;
                ++cycles;
            } else {
                m_emitting = false;
            }
        }
    }
    if (m_playing && !m_emitting && m_particles.empty()) {
        m_playing = false;
    }
}

void ParticleSystem::EmitBurstsBetween(float from, float to, bool includeFrom) {
    for (const ParticleBurst& burst : m_bursts) {
        // The range leaves out its start and includes its end, so a burst on the border between
        // two steps fires once. The first step of a cycle must include its start, or a burst at
        // time 0 would not fire.
        const bool atStart = includeFrom && burst.time == from;
        if (atStart || (burst.time > from && burst.time <= to)) {
            Emit(std::min(burst.count, kParticleLimit));
        }
    }
}

float ParticleSystem::NextRandom() {
    // xorshift32: each system has its own sequence, so effects do not disturb game randomness.
    m_randomState ^= m_randomState << 13;
    m_randomState ^= m_randomState >> 17;
    m_randomState ^= m_randomState << 5;
    // The top 24 bits fit a float exactly, so the result is in 0..1 and cannot round up to 1.
    return static_cast<float>(m_randomState >> 8) * (1.0f / 16777216.0f);
}

void ParticleSystem::EmitOne() {
    const int limit = std::clamp(m_maxParticles, 0, kParticleLimit);
    // At the limit the new particle is dropped and no random numbers are used.
    if (static_cast<int>(m_particles.size()) >= limit) {
        return;
    }
    Vector3 point;
    Vector3 direction(0.0f, 1.0f, 0.0f);
    switch (m_shape) {
    case ParticleShape::Circle: {
        const float angle = NextRandom() * 2.0f * Mathf::kPi;
        // The square root spreads points evenly over the disc: half the radius holds a quarter of
        // the area, and a random value of 0.25 gives exactly half the radius.
        const float radius = m_shapeRadius * std::sqrt(NextRandom());
        direction = Vector3(std::cos(angle), std::sin(angle), 0.0f);
        point = direction * radius;
        break;
    }
    case ParticleShape::Box:
        point = Vector3((NextRandom() - 0.5f) * m_shapeBoxSize.x,
                        (NextRandom() - 0.5f) * m_shapeBoxSize.y,
                        (NextRandom() - 0.5f) * m_shapeBoxSize.z);
        break;
    case ParticleShape::Cone: {
        const float across = NextRandom() * 2.0f - 1.0f;
        point = Vector3(across * m_shapeRadius, 0.0f, 0.0f);
        // The lean grows with the distance from the middle: at across = 1 and 25 degrees the
        // direction is about (0.42, 0.91), outwards on +x, while the middle goes straight up.
        const float tilt = -across * m_shapeAngle * Mathf::kDeg2Rad;
        direction = Vector3(-std::sin(tilt), std::cos(tilt), 0.0f);
        break;
    }
    }
    // The shape scale moves the spawn point only; direction and speed are unaffected.
    point = Vector3::Scale(point, m_shapeScale);
    Particle particle;
    // The same variable is passed as input and output, so ToSimulationSpace must not read
    // localDirection after writing direction.
    particle.position = ToSimulationSpace(point, direction, direction);
    particle.velocity = direction * m_startSpeed;
    particle.startColor = m_startColor;
    particle.color = m_colorOverLifetime.keys.empty()
                         ? m_startColor
                         : m_startColor * m_colorOverLifetime.Evaluate(0.0f);
    particle.size = m_startSize;
    // The minimum keeps the age / lifetime division in Simulate valid.
    particle.lifetime = std::max(m_startLifetime, 1e-3f);
    m_particles.push_back(particle);
}

Vector3 ParticleSystem::ToSimulationSpace(const Vector3& localPoint, const Vector3& localDirection,
                                          Vector3& direction) const {
    if (m_simulationSpace == ParticleSpace::Local || !GameObjectPtr()) {
        direction = localDirection;
        return localPoint;
    }
    const Transform& transform = GetTransform();
    direction = transform.TransformDirection(localDirection);
    return transform.TransformPoint(localPoint);
}

Bounds ParticleSystem::WorldBounds() const {
    const Transform& transform = GetTransform();
    Bounds bounds(transform.Position(), Vector3::Zero());
    const bool local = m_simulationSpace == ParticleSpace::Local;
    for (const Particle& p : m_particles) {
        const Vector3 center = local ? transform.TransformPoint(p.position) : p.position;
        const float half = p.size * 0.5f;
        bounds.Encapsulate(center - Vector3(half, half, 0.0f));
        bounds.Encapsulate(center + Vector3(half, half, 0.0f));
    }
    return bounds;
}

void ParticleSystem::Submit(const Camera& camera, DrawList& list) {
    if (m_particles.empty()) {
        return;
    }
    const Transform& transform = GetTransform();
    const bool local = m_simulationSpace == ParticleSpace::Local;
    // Only the x scale is used, which keeps quads square, and its absolute value keeps a mirrored
    // system from flipping them. World particles keep their plain size.
    const float scale = local ? std::abs(transform.LossyScale().x) : 1.0f;
    std::vector<DrawVertex> vertices;
    std::vector<std::uint32_t> indices;
    vertices.reserve(m_particles.size() * 4);
    indices.reserve(m_particles.size() * 6);
    for (const Particle& p : m_particles) {
        const Vector3 c = local ? transform.TransformPoint(p.position) : p.position;
        const float h = 0.5f * p.size * scale;
        const Color32 color = Color32::FromColor(p.color);
        // Indices count from this system's first vertex, so the third particle starts at 8.
        const auto base = static_cast<std::uint32_t>(vertices.size());
        vertices.push_back({Vector3(c.x - h, c.y - h, c.z), color, {0.0f, 0.0f}});
        vertices.push_back({Vector3(c.x + h, c.y - h, c.z), color, {1.0f, 0.0f}});
        vertices.push_back({Vector3(c.x + h, c.y + h, c.z), color, {1.0f, 1.0f}});
        vertices.push_back({Vector3(c.x - h, c.y + h, c.z), color, {0.0f, 1.0f}});
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    std::shared_ptr<Texture> texture = m_texture;
    // The system's own texture takes precedence over the material's.
    if (!texture && m_material) {
        texture = m_material->MainTexture();
    }
    list.AddTriangles(MakeSortKey(camera), std::move(texture), vertices, indices);
}

void ParticleSystem::OnEnabled() {
    Renderer::OnEnabled();
    if (m_playOnAwake) {
        PlayThis();
    }
}

void ParticleSystem::OnDisabled() {
    Renderer::OnDisabled();
    // Clearing here means a system enabled again starts without old particles.
    StopThis(true);
}

void ParticleSystem::OnFrame() {
    Renderer::OnFrame();
    Simulate(Time::DeltaTime());
}

} // namespace engine
