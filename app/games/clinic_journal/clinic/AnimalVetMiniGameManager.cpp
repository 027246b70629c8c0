/*
 * Runs the close-up screen for one sub-game at a time. CreateTemplate puts copies of a level and a
 * tool template under their slots, waits for any sorting to finish and then counts the pieces.
 * Heal events from the EventManager raise the current record's AmountHealed, and when it reaches
 * InjuryCount, CompleteCO celebrates and asks AnimalVetGameManager to close the screen.
 * EnableTemplate, DisableTemplate and RemoveTemplate work on the record they are given, while heal
 * events go to the current one, so a resumed close-up also needs SetCurrentMinigameVariable.
 */
#include "app/games/clinic_journal/clinic/AnimalVetMiniGameManager.h"

#include "app/games/clinic_journal/clinic/AnimalVetGameManager.h"
#include "app/games/clinic_journal/clinic/AnimalVetInjurySlot.h"
#include "app/games/clinic_journal/clinic/AnimalVetPuzzleSorting.h"
#include "engine/core/Destroy.h"
#include "engine/core/Instantiate.h"
#include "framework/events/EventManager.h"

namespace Pemlo::AnimalVet {

ENGINE_REGISTER(AnimalVetMiniGameManager)

namespace {
void DestroyChildren(engine::Transform* parent) {
    if (!parent) {
        return;
    }
    for (std::size_t i = 0; i < parent->ChildCount(); ++i) {
        engine::Destroy(&parent->GetChild(i)->GetGameObject());
    }
}

// The shown pieces of a close-up: slots that are direct children of the template or that a
// spawner put into one of its slots.
std::vector<AnimalVetInjurySlot*> Pieces(engine::GameObject& templateObject, bool includeHidden) {
    // Both callers pass false, so slots that a sorting has switched off are not taken for pieces
    // still to heal.
    return templateObject.GetComponentsInChildren<AnimalVetInjurySlot>(includeHidden);
}
} // namespace

void AnimalVetMiniGameManager::OnEnabled() {
    Component::OnEnabled();
    Kavri::EventManager::AddListener(this, &AnimalVetMiniGameManager::UpdateMinigameCount);
}

void AnimalVetMiniGameManager::OnDisabled() {
    Component::OnDisabled();
    Kavri::EventManager::RemoveListener(this, &AnimalVetMiniGameManager::UpdateMinigameCount);
}

engine::Routine
AnimalVetMiniGameManager::CreateTemplate(std::shared_ptr<engine::Template> levelPrefab,
                                         std::shared_ptr<engine::Template> toolsPrefab) {
    engine::GameObject* level =
        (levelPrefab && levelPrefab->Root())
            ? engine::Instantiate(*levelPrefab->Root(), m_templateSlot.Get())
            : nullptr;
    engine::GameObject* tools = (toolsPrefab && toolsPrefab->Root())
                                    ? engine::Instantiate(*toolsPrefab->Root(), m_toolsSlot.Get())
                                    : nullptr;
    // The way back is offered before the wait below, so the player can leave while the pieces are
    // still being arranged.
    if (m_returnToGame) {
        m_returnToGame->SetActive(true);
    }
    m_piecesMissing = 0;
    // This first record makes the copies reachable during the wait; its InjuryCount is
    // provisional. The name is taken from the template, not from the copy, because it serves as
    // the key for resuming.
    m_currentMinigameVariables = SAnimalVetMinigameVariable(
        levelPrefab && levelPrefab->Root() ? levelPrefab->Root()->Name() : "", level, tools);
    engine::Ref<AnimalVetPuzzleSorting> sorting(
        level ? level->GetComponent<AnimalVetPuzzleSorting>() : nullptr);
    // The level's own sorting comes first; the tools are searched only when the level has none.
    // Both lookups check the root object alone.
    if (!sorting && tools) {
        sorting =
            engine::Ref<AnimalVetPuzzleSorting>(tools->GetComponent<AnimalVetPuzzleSorting>());
    }
    // The wait ends also when the sorting goes with its template.
    auto ready = [sorting] { return !sorting || sorting->GetPuzzleReady(); };
    co_await engine::WaitUntil(ready);
    // Counted once the arrangement is final.
    m_currentMinigameVariables =
        SAnimalVetMinigameVariable(m_currentMinigameVariables.MinigameName, level, tools);
    m_isComplete = false;
    m_piecesMissing = m_currentMinigameVariables.InjuryCount;
}

// Brings a kept close-up back and recounts what is left: with 5 active pieces of which 2 are
// healed, those 2 are hidden and m_piecesMissing ends at 3. The record's own InjuryCount and
// AmountHealed stay as they were.
void AnimalVetMiniGameManager::EnableTemplate(SAnimalVetMinigameVariable& record) {
    m_piecesMissing = 0;
    if (record.TemplateObject) {
        // Shown first: the pieces of a hidden template are none of them active.
        record.TemplateObject->SetActive(true);
        for (AnimalVetInjurySlot* slot : Pieces(*record.TemplateObject, false)) {
            if (slot->GetHealBool()) {
                slot->GetGameObject().SetActive(false);
            } else {
                ++m_piecesMissing;
            }
        }
    }
    m_isComplete = false;
    if (m_returnToGame) {
        m_returnToGame->SetActive(true);
    }
    if (record.ToolObject) {
        record.ToolObject->SetActive(true);
    }
}

// Only hides the two copies; the record keeps its references and counts, so EnableTemplate can
// show them again.
void AnimalVetMiniGameManager::DisableTemplate(const SAnimalVetMinigameVariable& record) {
    if (m_returnToGame) {
        m_returnToGame->SetActive(false);
    }
    if (record.TemplateObject) {
        record.TemplateObject->SetActive(false);
    }
    if (record.ToolObject) {
        record.ToolObject->SetActive(false);
    }
}

void AnimalVetMiniGameManager::RemoveTemplate(SAnimalVetMinigameVariable& record) {
    // The objects are destroyed before ClearData, which drops the references needed to reach them.
    if (record.TemplateObject) {
        engine::Destroy(record.TemplateObject.Get());
    }
    if (record.ToolObject) {
        engine::Destroy(record.ToolObject.Get());
    }
    record.ClearData();
}

void AnimalVetMiniGameManager::ClearTemplateSlots() {
    DestroyChildren(m_templateSlot.Get());
    DestroyChildren(m_toolsSlot.Get());
    m_currentMinigameVariables.ClearData();
    m_piecesMissing = 0;
    m_isComplete = false;
}

// Hidden copies count too, since only the number of children is looked at.
bool AnimalVetMiniGameManager::CheckForTemplates() const {
    return m_templateSlot && m_templateSlot->ChildCount() > 0;
}

void AnimalVetMiniGameManager::UpdateMinigameCount(const EventAnimalVet_UpdateMinigameCount&) {
    m_piecesMissing -= 1;
    m_currentMinigameVariables.AmountHealed += 1;
    // With an InjuryCount of 3, the third event brings AmountHealed to 3 and starts the
    // completion. The flag goes up before the routine starts, so a further event during the
    // celebration cannot start a second one.
    if (m_currentMinigameVariables.AmountHealed >= m_currentMinigameVariables.InjuryCount &&
        !m_isComplete) {
        m_isComplete = true;
        StartRoutine(CompleteCO());
    }
}

engine::Routine AnimalVetMiniGameManager::CompleteCO() {
    if (m_returnToGame) {
        m_returnToGame->SetActive(false);
    }
    if (AnimalVetGameManager* manager = AnimalVetGameManager::GetInstance()) {
        manager->PlaySFX(m_completeSFX, nullptr);
    }
    for (auto& confetti : m_ConfettiParticles) {
        if (confetti) {
            confetti->Play();
        }
    }
    co_await engine::WaitSeconds(2.5);
    // The manager is fetched again because it may have gone during the wait.
    if (AnimalVetGameManager* manager = AnimalVetGameManager::GetInstance()) {
        manager->CloseScreen(true);
    }
}

void AnimalVetMiniGameManager::ReturnToMainGame() {
    AnimalVetGameManager* manager = AnimalVetGameManager::GetInstance();
    // Leaving is refused once the close-up is complete, as CompleteCO then closes the screen
    // itself, and also while the manager is zooming.
    if (!manager || m_isComplete || manager->IsZooming()) {
        return;
    }
    engine::GameObject* level = m_currentMinigameVariables.TemplateObject.Get();
    if (level && level->GetComponent<AnimalVetPuzzleSorting>()) {
        // A healed piece still shown is fading: its clearing stops with the close-up, so it is
        // counted now, once.
        for (AnimalVetInjurySlot* slot : Pieces(*level, false)) {
            if (slot->GetHealBool() && !slot->CountRaised()) {
                // Marked before the event is sent, so the same piece is skipped if the player
                // comes through here again.
                slot->MarkCountRaised();
                Kavri::EventManager::AddEvent(EventAnimalVet_UpdateMinigameCount{});
            }
        }
        // The counts just sent may have finished the close-up. CompleteCO is then running, and
        // closing here as well would cut its celebration short.
        if (m_isComplete) {
            return;
        }
    }
    manager->CloseScreen(m_isComplete);
}

} // namespace Pemlo::AnimalVet
