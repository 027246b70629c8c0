#pragma once

#include "app/core/kit/ASpawnable.h"
#include "app/games/clinic_journal/clinic/AnimalVetTypes.h"
#include "app/games/clinic_journal/clinic/RandomSpriteList.h"
#include "engine/anim/Animation.h"
#include "engine/core/BoundCallList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/SortingGroup.h"
#include "framework/audio/EAudioClip.h"

#include <memory>
#include <vector>

namespace Pemlo::AnimalVet {

class AnimalVetToolKey;

// One injury of a clinic animal or one piece of a close-up: a picture, a trigger collider and
// the current injury kind, which only moves forward (dirt -> soap bubbles -> wet -> healed, trap
// -> wound -> healed, any other kind straight to healed). A healed slot takes no tool and raises
// its count event once.
class AnimalVetInjurySlot : public ASpawnable {
    ENGINE_OBJECT(AnimalVetInjurySlot, ASpawnable, "Pemlo::AnimalVet::AnimalVetInjurySlot")
public:
    AnimalVetInjurySlot() = default;

    void OnCreated() override;
    void OnStarted() override;
    void OnFrame() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

    void ToolInteraction(AnimalVetToolKey* toolUsed);
    void InjuryInteraction();
    void HealInjury(bool inMinigame);
    // Home again; with `isFixed` the slot is healed at once (the close-up behind it is done).
    void ResetInjury(bool isFixed);
    void SetFollowInput(bool enabled);
    void SetSortGroup(int layer);
    void ChangeEffects(bool forceOff);
    void SetSpawnPosition(const engine::Transform& at);
    void SpawnPopup();

    EInjuryType GetInjuryType() const { return m_injuryType; }
    EInteractionType GetInteractionType() const { return m_interactionType; }
    bool GetHealBool() const { return m_isHealed; }
    Kavri::AudioManager::EAudioClip GetInteractionSFX() const { return m_interactionSFX; }
    Kavri::AudioManager::EAudioClip GetFailedSFX() const { return m_failedSFX; }
    bool GetActionRequired() const { return m_otherActionRequired; }
    void SetActionRequired(bool required) { m_otherActionRequired = required; }
    // Bound on the tranquilliser spot: once its dart is gone, the antidote is what it needs.
    void ClearActionRequired() { m_otherActionRequired = false; }
    engine::Vector3 GetInjuryOffset() const { return {m_injuryOffset.x, m_injuryOffset.y, 0.0f}; }
    void SetInjuryOffset(engine::Vector2 offset) { m_injuryOffset = offset; }
    bool IsFollowingInput() const { return m_followInput; }
    bool IsDrilling() const { return m_process; }
    float HealAmount() const { return m_healAmount; }
    int TapsRecorded() const { return m_clicksRecoreded; }
    int TapsRequired() const { return m_clicksRequired; }
    // Whether this slot's heal was already counted (a close-up piece counted on leaving).
    bool CountRaised() const { return m_countRaised; }
    void MarkCountRaised() { m_countRaised = true; }
    const engine::Vector3& Home() const { return m_spawnPosition; }
    engine::Animation* TrapAnimation() const { return m_trapAnimation.Get(); }

private:
    void NextHealStage();
    engine::Routine HealStageCO(std::shared_ptr<engine::Sprite> sprite);
    engine::Routine InjuryClearCO(float delay, bool toolIncluded);
    engine::Routine TrapTimerCO();
    void DropToolOnSlot(AnimalVetToolKey* tool);
    void StopDrilling();
    void StopTrapWarning();
    void MoveIntoTrash();
    void PutHome();
    void InvokeHealEvents();
    void SetPictureColour(const engine::Color& colour);

    EInjuryType m_injuryType = EInjuryType::DIRT;
    EInteractionType m_interactionType = EInteractionType::NONE;
    bool m_isHealed = false;
    bool m_otherActionRequired = false;
    bool m_showOnStart = false;
    bool m_randomRotation = false;
    bool m_randomScale = false;
    float m_minScaleRange = 1.0f;
    float m_maxScaleRange = 1.0f;
    engine::Vector2 m_injuryOffset;
    bool m_followInput = false;
    // Fade and shrink progress per frame, and so far (0..1).
    float m_healRate = 0.01f;
    float m_healAmount = 0.0f;
    std::shared_ptr<engine::Template> m_healingEffect;
    std::vector<engine::Ref<engine::GameObject>> m_externalEffectList;
    engine::Ref<engine::Transform> m_finishedWrapBandageTransform;
    engine::BoundCallList m_healCompleteEvent;
    // Trap: its clip is sampled from 0 (closed) to 1 (open).
    engine::Ref<engine::Animation> m_trapAnimation;
    float m_trapShakeIntensity = 0.1f;
    int m_clicksRequired = 10;
    int m_clicksRecoreded = 0;
    float m_clicksRatio = 0.0f;
    // Seconds without a tap before the trap closes again.
    float m_timer = 5.0f;
    std::shared_ptr<engine::Template> m_miniGamePrefab;
    std::shared_ptr<engine::Template> m_miniGameTools;
    Kavri::AudioManager::EAudioClip m_interactionSFX =
        Kavri::AudioManager::EAudioClip::BUTTON_CAMERA;
    Kavri::AudioManager::EAudioClip m_failedSFX = Kavri::AudioManager::EAudioClip::VO_TITLE_CLEANUP;
    Kavri::AudioManager::EAudioClip m_completionSFX =
        Kavri::AudioManager::EAudioClip::VO_TITLE_COLORING;
    std::vector<std::shared_ptr<engine::Sprite>> m_injuryStartStage;
    std::vector<RandomSpriteList> m_healSpriteStageList;
    int m_currentHealStage = 0;

    // Runtime state.
    engine::Vector3 m_spawnPosition;
    engine::Vector2 m_spawnScale{1.0f, 1.0f};
    bool m_process = false;
    engine::Ref<engine::SortingGroup> m_groupSortLayer;
    engine::Ref<AnimalVetToolKey> m_drill;
    engine::RoutineHandle m_currentRoutine;
    engine::RoutineHandle m_clearRoutine;
    engine::Ref<engine::Transform> m_trapObject;
    engine::Vector3 m_trapHome;
    bool m_trapWarning = false;
    bool m_countRaised = false;
    bool m_started = false;

    ENGINE_FIELDS(m_injuryType, m_interactionType, m_isHealed, m_otherActionRequired, m_showOnStart,
                  m_randomRotation, m_randomScale, m_minScaleRange, m_maxScaleRange, m_injuryOffset,
                  m_followInput, m_healRate, m_healingEffect, m_externalEffectList,
                  m_finishedWrapBandageTransform, m_healCompleteEvent, m_trapAnimation,
                  m_trapShakeIntensity, m_clicksRequired, m_timer, m_miniGamePrefab,
                  m_miniGameTools, m_interactionSFX, m_failedSFX, m_completionSFX,
                  m_injuryStartStage, m_healSpriteStageList)
    ENGINE_METHODS(ClearActionRequired)
};

} // namespace Pemlo::AnimalVet
