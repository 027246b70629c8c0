/*
 * Keeps the state of the open close-up: its record, the pieces still missing and whether it is
 * complete. A caller makes a close-up with CreateTemplate, or resumes one with EnableTemplate and
 * SetCurrentMinigameVariable. Heal events then move the counts until the completion or
 * ReturnToMainGame ends it.
 */
#pragma once

#include "app/games/clinic_journal/clinic/AnimalVetEvents.h"
#include "app/games/clinic_journal/clinic/SAnimalVetMinigameVariable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "framework/audio/EAudioClip.h"

#include <memory>
#include <vector>

namespace Pemlo::AnimalVet {

// The close-up screen: makes, shows, hides and removes the sub-games of the animal on the table
// and counts the healed pieces of the open one. The completion runs once per close-up.
class AnimalVetMiniGameManager : public engine::Component {
    ENGINE_OBJECT(AnimalVetMiniGameManager, engine::Component,
                  "Pemlo::AnimalVet::AnimalVetMiniGameManager")
public:
    AnimalVetMiniGameManager() = default;

    void OnEnabled() override;
    void OnDisabled() override;

    engine::Routine CreateTemplate(std::shared_ptr<engine::Template> levelPrefab,
                                   std::shared_ptr<engine::Template> toolsPrefab);
    void EnableTemplate(SAnimalVetMinigameVariable& record);
    void DisableTemplate(const SAnimalVetMinigameVariable& record);
    void RemoveTemplate(SAnimalVetMinigameVariable& record);
    void ClearTemplateSlots();
    bool CheckForTemplates() const;
    const SAnimalVetMinigameVariable& GetCurrentMinigameVariable() const {
        return m_currentMinigameVariables;
    }
    // Stores a copy, so later heal events do not reach the caller's record. To keep the progress,
    // read it back through GetCurrentMinigameVariable before another record takes its place.
    void SetCurrentMinigameVariable(const SAnimalVetMinigameVariable& record) {
        m_currentMinigameVariables = record;
    }
    void ReturnToMainGame();

    int PiecesMissing() const { return m_piecesMissing; }
    bool IsComplete() const { return m_isComplete; }
    engine::GameObject* ReturnButton() const { return m_returnToGame.Get(); }

private:
    void UpdateMinigameCount(const EventAnimalVet_UpdateMinigameCount& evt);
    engine::Routine CompleteCO();

    engine::Ref<engine::Transform> m_templateSlot;
    engine::Ref<engine::Transform> m_toolsSlot;
    engine::Ref<engine::GameObject> m_returnToGame;
    Kavri::AudioManager::EAudioClip m_completeSFX =
        Kavri::AudioManager::EAudioClip::SFX_CLINIC_MINIGAME_COMPLETE;
    std::vector<engine::Ref<engine::ParticleSystem>> m_ConfettiParticles;

    // Runtime state.
    SAnimalVetMinigameVariable m_currentMinigameVariables;
    // Lowered with each heal event, but completion is decided by the record's AmountHealed and
    // InjuryCount, not by this number.
    int m_piecesMissing = 0;
    // Set when the last piece is counted, before the celebration, and lowered again when a
    // close-up is created, enabled or cleared.
    bool m_isComplete = false;

    ENGINE_FIELDS(m_templateSlot, m_toolsSlot, m_returnToGame, m_completeSFX, m_ConfettiParticles)
    ENGINE_METHODS(ReturnToMainGame)
};

} // namespace Pemlo::AnimalVet
