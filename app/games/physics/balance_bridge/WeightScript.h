#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/audio/EAudioClip.h"

namespace Pemlo::Balancing {

class WeightContainerScript;

// A weight the child carries between its spawner and the containers' slots. It sits either
// under its spawner or in one slot (m_weightContainer); a disabled collider marks a weight fixed
// by the level, which cannot be picked up. One slot holds at most one weight.
class WeightScript : public engine::Component {
    ENGINE_OBJECT(WeightScript, engine::Component, "Pemlo::Balancing::WeightScript")
public:
    WeightScript() = default;

    void OnCreated() override;

    // Places the weight on `slot` of `container`, or sends it back (no container). A weight
    // already in the slot goes back to its spawner; a fixed one keeps the slot and the weight
    // takes the container's first free slot, or goes back when there is none.
    void SetContainer(WeightContainerScript* container, engine::Collider2D* slot);
    // Back to its slot when in a container, then to its start position.
    void ReturnToPosition();
    void ReturnToSpawner();
    // Takes over a spawner after `oldWeight` left it (unlimited spawners).
    void CopyWeight(const WeightScript& oldWeight);
    void PlaySFXFromIndex() const;
    WeightContainerScript* GetContainer() const;

    float GetWeight() const { return m_weightValue; }
    void setWeightValue(float value) { m_weightValue = value; }
    bool IsInContainer() const { return m_isInContainer; }
    bool IsInteractable() const;
    void SetWeightCollision(bool enabled);
    engine::SpriteRenderer* GetSpriteRenderer();
    engine::Vector3 GetStartPosition() const { return m_startPosition; }
    void SetStartPosition(const engine::Vector3& position) { m_startPosition = position; }
    void SetDefaultScale();
    engine::Transform* Spawner() const { return m_spawner.Get(); }
    void SetSpawner(engine::Transform* spawner) {
        m_spawner = engine::Ref<engine::Transform>(spawner);
    }

private:
    void LeaveContainer();

    float m_weightValue = 1.0f;
    engine::Ref<engine::Collider2D> m_collider;
    Kavri::AudioManager::EAudioClip m_pickupDropSFX = Kavri::AudioManager::EAudioClip::PUZZLE_DROP;
    engine::Ref<engine::Transform> m_spawner;
    engine::Ref<engine::SpriteRenderer> m_spriteRenderer;
    engine::Vector3 m_startPosition;
    engine::Vector3 m_defaultScale = engine::Vector3::One();
    bool m_isInContainer = false;
    engine::Ref<engine::Transform> m_weightContainer;

    ENGINE_FIELDS(m_weightValue, m_collider, m_pickupDropSFX, m_spawner, m_startPosition,
                  m_defaultScale, m_isInContainer, m_weightContainer)
};

} // namespace Pemlo::Balancing
