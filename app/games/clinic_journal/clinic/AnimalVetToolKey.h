#pragma once

#include "app/core/kit/ASpawnable.h"
#include "app/games/clinic_journal/clinic/AnimalVetTypes.h"
#include "engine/core/BoundCallList.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/render/SortingGroup.h"
#include "framework/audio/EAudioClip.h"

namespace engine {
class Transform;
}

namespace Pemlo::AnimalVet {

class AnimalVetInjurySlot;

// A tool the child drags. It lives from its pick-up until its release, unless a treatment drops
// it on a slot, where it stays as the slot's child. A tool that loops a sound stops it when it
// goes, whatever ends it.
class AnimalVetToolKey : public ASpawnable {
    ENGINE_OBJECT(AnimalVetToolKey, ASpawnable, "Pemlo::AnimalVet::AnimalVetToolKey")
public:
    AnimalVetToolKey() = default;

    void OnCreated() override;
    void OnStarted() override;
    void OnFrame() override;
    void OnDisabled() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    void ReturnToSpawnPosition();
    void ReleaseInjury();
    void SetInjury(AnimalVetInjurySlot* injury);
    void SetSpawnPosition(float x, float y);
    // Back to the scale taken at the spawn (z stays 1 so the tool keeps a depth scale).
    void ResetScale();
    engine::Transform* GetHandle() const;
    // The tool's sorting group, or its picture's order when it has none.
    void SetSortGroup(int layer);
    int GetSortGroup();
    void OnHealEvent();

    EToolType GetToolType() const { return m_toolType; }
    AnimalVetInjurySlot* GetInjury() const { return m_injury.Get(); }
    bool IsInUse() const { return m_inUse; }
    Kavri::AudioManager::EAudioClip GetInteractionSFX() const { return m_interactionSFX; }
    bool IsUsingToolSFX() const { return m_UseToolSFX; }
    bool IsUsingToolPickupSFX() const { return m_UseToolPickupSFX; }
    Kavri::AudioManager::EAudioClip GetPickupSFX() const { return m_pickupSFX; }
    Kavri::AudioManager::EAudioClip GetDropSFX() const { return m_dropSFX; }
    engine::Vector2 SpawnPosition() const { return m_spawnPosition; }

private:
    void StopLoop();

    EToolType m_toolType = EToolType::SOAP;
    engine::Vector2 m_spawnPosition;
    engine::Vector2 m_spawnScale;
    bool m_loopOnSpawned = false;
    Kavri::AudioManager::EAudioClip m_loopSFX = Kavri::AudioManager::EAudioClip::BUTTON_CAMERA;
    bool m_UseToolSFX = false;
    Kavri::AudioManager::EAudioClip m_interactionSFX =
        Kavri::AudioManager::EAudioClip::BUTTON_CAMERA;
    bool m_UseToolPickupSFX = false;
    Kavri::AudioManager::EAudioClip m_pickupSFX = Kavri::AudioManager::EAudioClip::BUTTON_POP_OPEN;
    Kavri::AudioManager::EAudioClip m_dropSFX = Kavri::AudioManager::EAudioClip::BUTTON_POP_CLOSE;
    engine::BoundCallList m_healCompleteEvents;

    // Runtime state.
    engine::Ref<engine::Collider2D> m_handleCollider;
    bool m_inUse = false;
    bool m_injuryfollowTool = false;
    engine::Ref<AnimalVetInjurySlot> m_injury;
    engine::Ref<engine::SortingGroup> m_groupSortLayer;
    bool m_looping = false;
    bool m_spawnTaken = false;

    ENGINE_FIELDS(m_toolType, m_loopOnSpawned, m_loopSFX, m_UseToolSFX, m_interactionSFX,
                  m_UseToolPickupSFX, m_pickupSFX, m_dropSFX, m_healCompleteEvents)
};

} // namespace Pemlo::AnimalVet
