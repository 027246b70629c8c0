#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/ColorGradient.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace engine {

// Emission shapes, laid out in the system's local x-y plane with local +y as "up":
// Circle emits outwards from anywhere inside a disc; Box emits upwards from anywhere inside a
// box; Cone emits upwards from a base segment [-radius, radius] on x, spreading up to `angle`
// degrees towards the outside.
enum class ParticleShape { Circle, Box, Cone };
ENGINE_ENUM(ParticleShape, Circle, Box, Cone)

// Local particles move with the system's transform; world particles stay where they were born.
enum class ParticleSpace { Local, World };
ENGINE_ENUM(ParticleSpace, Local, World)

// `count` particles at `time` seconds into each cycle of the system.
struct ParticleBurst {
    ENGINE_RECORD(ParticleBurst, "engine::ParticleBurst")
    float time = 0.0f;
    int count = 10;
    ENGINE_FIELDS(time, count)
};

struct Particle {
    Vector3 position;
    Vector3 velocity;
    Color startColor = Color::White();
    Color color = Color::White();
    float size = 1.0f;
    float age = 0.0f;
    float lifetime = 1.0f;
};

// A simple particle effect: emission by rate and bursts over cycles of `duration` seconds,
// particles with a lifetime, speed, size and colour (tinted over their life), pulled by
// gravity, drawn as square quads of the texture (white squares without one). Advances with
// the scaled frame time; a system with playOnAwake starts whenever it is enabled, so effect
// templates play when instantiated. Play, Stop and Clear act on child systems too by default.
class ParticleSystem : public Renderer {
    ENGINE_OBJECT(ParticleSystem, Renderer, "engine::ParticleSystem")
public:
    static constexpr int kParticleLimit = 100000;
    static constexpr float kGravity = 9.81f;

    ParticleSystem() = default;

    void Play(bool withChildren = true);
    // Stops emitting; the particles live out their lifetime unless `clear` is set.
    void Stop(bool withChildren = true, bool clear = false);
    void Clear(bool withChildren = true);
    // Emits now, whether playing or not.
    void Emit(int count);
    // Advances by `seconds` (what each frame does with the frame time).
    void Simulate(float seconds);

    bool IsPlaying() const { return m_playing; }
    bool IsEmitting() const { return m_emitting; }
    // Playing or with live particles.
    bool IsAlive() const { return m_playing || !m_particles.empty(); }
    int ParticleCount() const { return static_cast<int>(m_particles.size()); }
    // Positions in the simulation space (local or world).
    std::span<const Particle> Particles() const { return m_particles; }
    float Time() const { return m_time; }

    float Duration() const { return m_duration; }
    void SetDuration(float seconds) { m_duration = seconds; }
    bool Looping() const { return m_looping; }
    void SetLooping(bool looping) { m_looping = looping; }
    bool PlayOnAwake() const { return m_playOnAwake; }
    void SetPlayOnAwake(bool play) { m_playOnAwake = play; }
    float StartLifetime() const { return m_startLifetime; }
    void SetStartLifetime(float seconds) { m_startLifetime = seconds; }
    float StartSpeed() const { return m_startSpeed; }
    void SetStartSpeed(float speed) { m_startSpeed = speed; }
    float StartSize() const { return m_startSize; }
    void SetStartSize(float size) { m_startSize = size; }
    const Color& StartColor() const { return m_startColor; }
    void SetStartColor(const Color& color) { m_startColor = color; }
    const ColorGradient& ColorOverLifetime() const { return m_colorOverLifetime; }
    void SetColorOverLifetime(ColorGradient gradient) { m_colorOverLifetime = std::move(gradient); }
    float GravityModifier() const { return m_gravityModifier; }
    void SetGravityModifier(float modifier) { m_gravityModifier = modifier; }
    ParticleSpace SimulationSpace() const { return m_simulationSpace; }
    void SetSimulationSpace(ParticleSpace space) { m_simulationSpace = space; }
    int MaxParticles() const { return m_maxParticles; }
    void SetMaxParticles(int count) { m_maxParticles = count; }
    float RateOverTime() const { return m_rateOverTime; }
    void SetRateOverTime(float perSecond) { m_rateOverTime = perSecond; }
    const std::vector<ParticleBurst>& Bursts() const { return m_bursts; }
    void SetBursts(std::vector<ParticleBurst> bursts) { m_bursts = std::move(bursts); }
    ParticleShape Shape() const { return m_shape; }
    void SetShape(ParticleShape shape) { m_shape = shape; }
    float ShapeRadius() const { return m_shapeRadius; }
    void SetShapeRadius(float radius) { m_shapeRadius = radius; }
    float ShapeAngle() const { return m_shapeAngle; }
    void SetShapeAngle(float degrees) { m_shapeAngle = degrees; }
    const Vector3& ShapeBoxSize() const { return m_shapeBoxSize; }
    void SetShapeBoxSize(const Vector3& size) { m_shapeBoxSize = size; }
    const Vector3& ShapeScale() const { return m_shapeScale; }
    void SetShapeScale(const Vector3& scale) { m_shapeScale = scale; }
    const std::shared_ptr<Texture2D>& GetTexture() const { return m_texture; }
    void SetTexture(std::shared_ptr<Texture2D> texture) { m_texture = std::move(texture); }
    const std::shared_ptr<Material>& GetMaterial() const { return m_material; }
    void SetMaterial(std::shared_ptr<Material> material) { m_material = std::move(material); }
    // 0 takes a seed from the engine's random source at each Play.
    std::uint32_t RandomSeed() const { return m_randomSeed; }
    void SetRandomSeed(std::uint32_t seed) { m_randomSeed = seed; }

    Bounds WorldBounds() const override;
    void Submit(const Camera& camera, DrawList& list) override;

    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;

private:
    template <typename Fn>
    void ForSystems(bool withChildren, Fn&& fn);
    void PlayThis();
    void StopThis(bool clear);
    void EmitBurstsBetween(float from, float to, bool includeFrom);
    void EmitOne();
    float NextRandom();
    Vector3 ToSimulationSpace(const Vector3& localPoint, const Vector3& localDirection,
                              Vector3& direction) const;

    float m_duration = 5.0f;
    bool m_looping = true;
    bool m_playOnAwake = true;
    float m_startLifetime = 5.0f;
    float m_startSpeed = 5.0f;
    float m_startSize = 1.0f;
    Color m_startColor = Color::White();
    ColorGradient m_colorOverLifetime;
    float m_gravityModifier = 0.0f;
    ParticleSpace m_simulationSpace = ParticleSpace::Local;
    int m_maxParticles = 1000;
    float m_rateOverTime = 10.0f;
    std::vector<ParticleBurst> m_bursts;
    ParticleShape m_shape = ParticleShape::Cone;
    float m_shapeRadius = 1.0f;
    float m_shapeAngle = 25.0f;
    Vector3 m_shapeBoxSize = Vector3::One();
    Vector3 m_shapeScale = Vector3::One();
    std::shared_ptr<Texture2D> m_texture;
    std::shared_ptr<Material> m_material;
    std::uint32_t m_randomSeed = 0;

    std::vector<Particle> m_particles;
    float m_time = 0.0f;
    float m_rateCarry = 0.0f;
    bool m_playing = false;
    bool m_emitting = false;
    bool m_freshCycle = false;
    std::uint32_t m_randomState = 1;

    ENGINE_FIELDS(m_duration, m_looping, m_playOnAwake, m_startLifetime, m_startSpeed, m_startSize,
                  m_startColor, m_colorOverLifetime, m_gravityModifier, m_simulationSpace,
                  m_maxParticles, m_rateOverTime, m_bursts, m_shape, m_shapeRadius, m_shapeAngle,
                  m_shapeBoxSize, m_shapeScale, m_texture, m_material, m_randomSeed)
};

} // namespace engine
