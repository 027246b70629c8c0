/*
 * Presents one answer and its outcome. The manager hands it an animal through SetAnimalReference,
 * which fills in text and picture and hides the mark of the round before. After a click the
 * manager calls ShowCorrect or ShowIncorrect, and both take their mark's sprite from the manager.
 */
#include "app/games/puzzles/guess_animal/GuessTheAnimalButton.h"

#include "app/games/puzzles/guess_animal/GuessTheAnimalGameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/services/localization/LocalizedText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace Pemlo::GuessTheAnimal {

ENGINE_REGISTER(GuessTheAnimalButton)

void GuessTheAnimalButton::OnCreated() {
    Component::OnCreated();
    // A button assigned beforehand is kept; otherwise the one on this object is used.
    if (!m_buttonComponent) {
        m_buttonComponent = GetGameObject().GetComponent<engine::Button>();
    }
}

void GuessTheAnimalButton::SetAnimalReference(const AnimalClass* animal) {
    m_animalReference = animal;
    if (engine::LocalizedText* localize = m_localize.Get()) {
        // The term is applied once; switching the component off keeps the text as it is.
        localize->SetTerm(animal ? "AnimalSound/Animal/" + animal->AnimalName : std::string());
        localize->Apply();
        localize->SetEnabled(false);
    }
    if (engine::Image* picture = m_animalImage.Get()) {
        picture->SetSprite(animal ? animal->AnimalSprite : nullptr);
    }
    // Buttons are reused between rounds, so an old tick or cross has to be hidden here.
    ResetSprite();
}

void GuessTheAnimalButton::ResetSprite() {
    if (engine::Image* answer = m_answerImage.Get()) {
        answer->GetGameObject().SetActive(false);
    }
}

void GuessTheAnimalButton::PlaySound() {
    GuessTheAnimalGameManager* manager = GuessTheAnimalGameManager::GetInstance();
    // The manager ignores the request while its m_interactable is false.
    if (manager && m_animalReference) {
        manager->PlaySound(m_animalReference->AnimalSFX);
    }
}

// Also called on a button that was not clicked, when the manager reveals the right answer after a
// wrong single try.
void GuessTheAnimalButton::ShowCorrect() {
    GuessTheAnimalGameManager* manager = GuessTheAnimalGameManager::GetInstance();
    if (engine::Image* answer = m_answerImage.Get()) {
        answer->SetSprite(manager ? manager->GetCorrectSprite() : nullptr);
        answer->GetGameObject().SetActive(true);
    }
    if (engine::ParticleSystem* particles = m_victoryParticleSystem.Get()) {
        particles->Play();
    }
}

void GuessTheAnimalButton::ShowIncorrect() {
    GuessTheAnimalGameManager* manager = GuessTheAnimalGameManager::GetInstance();
    if (engine::Image* answer = m_answerImage.Get()) {
        answer->SetSprite(manager ? manager->GetWrongSprite() : nullptr);
        answer->GetGameObject().SetActive(true);
    }
    // A shake still running is stopped first, so two routines never set the rotation in turn.
    StopRoutine(m_shake);
    m_shake = StartRoutine(ShakeCO());
}

engine::Routine GuessTheAnimalButton::ShakeCO() {
    engine::Transform& transform = GetTransform();
    transform.SetLocalEulerAngles({0.0f, 0.0f, m_maxAngle});
    co_await engine::WaitSeconds(0.1);
    transform.SetLocalEulerAngles({0.0f, 0.0f, -2.0f * m_maxAngle});
    co_await engine::WaitSeconds(0.1);
    // The angles are absolute, so this brings the button upright after 0.2 s whatever came before.
    transform.SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
}

} // namespace Pemlo::GuessTheAnimal
